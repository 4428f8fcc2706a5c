#pragma once

// TKategoriaWszForm: the window "Kolorowe Kategorie" that shows every
// category of a working list with its tick for the entry, and adds,
// renames, merges, recolours, re-keys, sorts and removes them.  The caller
// gives it a copy of the program's list and takes the copy back on OK
// together with the renames made (OldNames, NewNames).

#include "controls/categories/category_fields.h"
#include "controls/forms/my_form.h"
#include "model/categories/categories.h"
#include "model/categories/category_edits.h"

#include <string>

namespace orv::controls {

class CategoryTree;
class TFitButton;
class TKategoriaDodForm;
class TMyComboBox;
class TMyComboBoxEx;

class TKategoriaWszForm : public TMyForm {
    Q_OBJECT

public:
    // Works on `list` (not owned) directly; asks its questions through
    // `ask` (required).
    TKategoriaWszForm(model::TKategorieLista& list, CategoryQuestion ask, QWidget* parent = nullptr);
    ~TKategoriaWszForm() override;

    // A new category (none), or the rename of a default category on its
    // first use, through TKategoriaDodForm.  True when the dialog's result
    // was taken.
    bool EditCategory(model::TKategoria* category);

    model::TKategorieLista& List() const { return edits_.List(); }
    const model::CategoryEdits& Edits() const { return edits_; }
    bool Modified() const { return edits_.Modified; }
    model::TKategoria* Current() const;
    // The new-category dialog while it is open.
    TKategoriaDodForm* AddForm() const { return addForm_; }

    void UpdateControls();

    // How the window and its dialog ask their questions.
    CategoryQuestion Ask;

protected:
    void FormShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The check of a changed shortcut in the window's combo (dialog none)
    // or the dialog's; true when the user refused to take the shortcut from
    // the category holding it.
    bool CheckShortcut(TMyComboBox& combo, model::TKategoria& category, bool fromOk, TKategoriaDodForm* dialog);
    void Renamed(int row, const std::string& text);
    void Toggled(int row, bool checked);
    void DeleteClicked();
    void ColorChosen(int index);
    void HeaderClicked(int column);
    void OkClicked();

    model::CategoryEdits edits_;
    CategoryImages images_;
    TKategoriaDodForm* addForm_ = nullptr;
    int sortColumn_ = 0;
    bool descending_ = false;

    CategoryTree* VST_;
    TFitButton* btnNowa_;
    TFitButton* btnZmien_;
    TFitButton* btnUsun_;
    TMyComboBoxEx* cbKolor_;
    TMyComboBox* cbSkrot_;
    TFitButton* btnOK_;
    TFitButton* btnAnuluj_;
};

}  // namespace orv::controls
