#pragma once

// TImportuj: the acceptance window.  When a stored document is accepted
// into a document of another kind (an order or receipt becoming an
// invoice, an advance invoice becoming its final invoice) it asks for the
// target kind and the new document's number and, when several documents of
// the counterparty take part, which of them.  The caller does the copying.

#include "model/document_numbering.h"
#include "model/section_codes.h"
#include "store/bigger_ini_file.h"
#include "trade/imports/import_choice.h"

#include <QDialog>

#include <functional>
#include <string>
#include <vector>

class QLabel;
class QPushButton;

namespace orv::controls {
class TMyComboBox;
class TVSTCheckListBox;
}  // namespace orv::controls

namespace orv::trade::ui {

struct AcceptanceWindowSetup {
    // The go-to list, whose order the target kinds follow.
    SectionCodes GoToList{};
    // The section of the document accepted.
    model::SectionCode Current = model::SectionCode::kOrder;
    // The batch operations accept without asking: the invoice is chosen.
    bool DirectAcceptance = false;
    // The keys of the documents accepted together; empty: the list stays
    // hidden.
    std::vector<std::string> Sources{};
    // The label of the source list ("&" + the plural name of their kind).
    std::string SourcesLabel{};
    // The issue date of the new document.
    DateTime Date = 0;
    // The company settings holding "ostatnie"; null: nothing is remembered.
    store::TBiggerIniFile* Settings = nullptr;
    model::TNumeracjaKartotek* Schemes = nullptr;
    // The header store of a kind, whose sections are the stored documents.
    std::function<store::TBiggerIniFile*(model::SectionCode kind)> HeaderStore{};
    // The next number of a new document of the kind on the date.
    std::function<std::string(model::SectionCode kind, DateTime date)> NextNumber{};
};

class TImportuj : public QDialog {
    Q_OBJECT

public:
    explicit TImportuj(AcceptanceWindowSetup setup, QWidget* parent = nullptr);
    ~TImportuj() override;

    // The target kind chosen.
    model::SectionCode GetSelectedKind() const;
    // The number entered, or the stored key that already carries it.
    const std::string& Number() const { return number_; }
    DateTime Date() const { return setup_.Date; }
    // After OK: the sources that remained checked.
    const std::vector<std::string>& Sources() const { return setup_.Sources; }
    // OK may confirm: a free, complete number and a checked source.
    bool MayConfirm() const;
    // OK was pressed while it could confirm.
    bool Chosen() const { return result() == QDialog::Accepted; }

private:
    void BuildWindow();
    void KindChange();
    void EditChange();
    void OkClick();
    void ReleaseScheme();

    AcceptanceWindowSetup setup_;
    SectionCodes kinds_;
    model::TNumeracja* scheme_ = nullptr;
    std::string number_;
    bool numberTaken_ = false;
    bool filling_ = false;

    QLabel* LabelPolecenie_ = nullptr;
    controls::TMyComboBox* ComboBox_ = nullptr;
    QLabel* lbNr_ = nullptr;
    QWidget* pnlNr_ = nullptr;
    QLabel* lbZrodla_ = nullptr;
    controls::TVSTCheckListBox* lxZrodla_ = nullptr;
    QPushButton* BtnOk_ = nullptr;
    QPushButton* BtnAnuluj_ = nullptr;
};

}  // namespace orv::trade::ui
