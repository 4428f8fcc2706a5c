#pragma once

// TImportujForm: asks for a stored document (a composite good, or a ledger
// row) by its card, month and list row.  The document editor imports the
// chosen document's positions; other callers attach or take over what was
// chosen.  The window only chooses.

#include "model/section_codes.h"
#include "store/bigger_ini_file.h"
#include "trade/imports/import_choice.h"
#include "trade/imports/import_lists.h"

#include <QDialog>

#include <functional>
#include <set>
#include <string>

class QLabel;
class QPushButton;

namespace orv::controls {
class TMonthCombo;
class TMyComboBox;
class TVSTListBox;
}  // namespace orv::controls

namespace orv::trade::ui {

struct ImportWindowSetup {
    // The cards that may be chosen.
    std::set<model::SectionCode> Offered{};
    // The go-to list, whose order the cards follow.
    SectionCodes GoToList{};
    // Key in "ostatnie" under which the chosen card is remembered; empty:
    // not remembered.
    std::string RememberedKey{};
    // Rows for which it answers false are left out; null: none is.
    std::function<bool(model::SectionCode card, const std::string& key)> Filter{};
    // The company settings holding "ostatnie"; null: nothing is remembered.
    store::TBiggerIniFile* Settings = nullptr;
    ImportListSource* Lists = nullptr;
    // Today, for the month offered when a card has none.
    DateTime Today = 0;
    // Texts the caller may set instead of the usual ones.
    std::string Caption = "Importuj pozycje";
    std::string CardLabel = "&Importuj pozycje z:";
};

class TImportujForm : public QDialog {
    Q_OBJECT

public:
    explicit TImportujForm(ImportWindowSetup setup, QWidget* parent = nullptr);

    // The card chosen; the first one when none is.
    model::SectionCode GetSelectedKind() const;
    // The document key of the row (-1: the selected row); for the goods card
    // the goods name; empty when there is no such row.
    std::string GetNumberAt(int row) const;
    // The first day of the chosen month; 0: none.
    DateTime GetMonth() const;
    // OK was pressed while a row was chosen (anything else is a cancel).
    bool Chosen() const;
    // The number of rows listed.
    int RowCount() const;

private:
    void BuildWindow();
    void FillCards();
    void CardChange();
    void MonthChange();
    void RowClick();
    void OkClick();

    ImportWindowSetup setup_;
    SectionCodes cards_;
    bool filling_ = false;

    QLabel* lbKartoteka_ = nullptr;
    controls::TMyComboBox* cbKartoteka_ = nullptr;
    QLabel* lbMiesiac_ = nullptr;
    controls::TMonthCombo* cbMiesiac_ = nullptr;
    QLabel* lbNumer_ = nullptr;
    controls::TVSTListBox* lxNumer_ = nullptr;
    QPushButton* btnOK_ = nullptr;
    QPushButton* btnAnuluj_ = nullptr;
};

}  // namespace orv::trade::ui
