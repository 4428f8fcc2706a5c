#pragma once

// TKategoriaDodForm: the dialog "Dodaj nową kategorię" (name, colour,
// shortcut), also the dialog "Zmień nazwę kategorii" that offers to rename
// a default category the first time it is used.  The all-categories window
// (TKategoriaWszForm::EditCategory) fills it and applies what it says.

#include "controls/forms/my_form.h"
#include "model/categories/categories.h"

#include <functional>
#include <string>

class QLabel;

namespace orv::controls {

class TFitButton;
class TMyComboBox;
class TMyComboBoxEx;
class TMyLabel;
class TPullMemo3;

class TKategoriaDodForm : public TMyForm {
    Q_OBJECT

public:
    explicit TKategoriaDodForm(QWidget* parent = nullptr);

    // The rename look: the caption "Zmień nazwę kategorii", the question
    // about the category's name above the fields, OK the default button,
    // the buttons "Tak" and "Nie".
    void SetRenameMode(const std::string& name);
    bool RenameMode() const { return renameMode_; }

signals:
    // Runs when the shortcut combo loses the focus to another control.
    void shortcutExited();

public:
    // Runs on OK; false keeps the dialog open.
    std::function<bool()> OnOk;

    // The category being edited, the category that loses its shortcut to
    // it on OK, the list.
    model::TKategoria* Category = nullptr;
    model::TKategoria* ShortcutLoser = nullptr;
    model::TKategorieLista* List = nullptr;

    // The fields the category window fills and reads.
    TPullMemo3* cbNazwa() const { return cbNazwa_; }
    TMyComboBoxEx* cbKolor() const { return cbKolor_; }
    TMyComboBox* cbSkrot() const { return cbSkrot_; }
    TFitButton* btnOK() const { return btnOK_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OkClicked();

    bool renameMode_ = false;

    TPullMemo3* cbNazwa_;
    TMyComboBoxEx* cbKolor_;
    TMyComboBox* cbSkrot_;
    QLabel* lbZmien_;
    TFitButton* btnOK_;
    TFitButton* btnCancel_;
};

}  // namespace orv::controls
