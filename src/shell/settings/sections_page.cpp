/*
 * Builds the pages of section switches from one table, once for document kinds and once for
 * ledgers. Each switch is a check box filed under its section code in checks_; the settings window
 * gathers both maps, sets the boxes and reacts to their clicks through the host. The pages keep no
 * settings of their own here.
 */
#include "shell/settings/sections_page.h"

#include "controls/buttons/fit_button.h"
#include "controls/buttons/my_check_box.h"
#include "controls/labels/desc_rows.h"
#include "controls/text/qt_text.h"
#include "model/document_kinds.h"
#include "shell/settings/option_rows.h"

#include <QBoxLayout>

#include <algorithm>
#include <iterator>

using namespace orv::app;

namespace orv::shell {

using controls::TDescCheck;
using model::SectionCode;

namespace {

// One switch: the object name of its box, the section it stands for, and whether it belongs to the
// ledgers' page.
struct SectionSwitch {
    const char* Name;
    SectionCode Code;
    bool Ledger;
};
// The order of the rows is the order on the page. A new section needs just a row here to get a box
// and reach the window's map.
const SectionSwitch kSectionSwitches[] = {
    {"cxFaktura", SectionCode::kSalesInvoice, false},    {"cxRachunek", SectionCode::kBill, false},
    {"cxParagon", SectionCode::kReceipt, false},         {"cxDowod", SectionCode::kDeliveryNote, false},
    {"cxKosztorys", SectionCode::kCostEstimate, false},  {"cxProforma", SectionCode::kProforma, false},
    {"cxAdvance", SectionCode::kAdvanceInvoice, false},  {"cxEksportowa", SectionCode::kExportInvoice, false},
    {"cxUnijna", SectionCode::kEuInvoice, false},        {"cxPrzelew", SectionCode::kTransfer, false},
    {"cxZamowienie", SectionCode::kOrder, false},        {"cxZakup", SectionCode::kPurchase, false},
    {"cxKsiazka", SectionCode::kTaxBook, true},          {"cxLumpSum", SectionCode::kLumpSumLedger, true},
    {"cxVAT", SectionCode::kVatSalesRegister, true},     {"cxVATZakupy", SectionCode::kVatPurchaseRegister, true},
    {"cxSrodkiTrwale", SectionCode::kFixedAssets, true}, {"cxOdpady", SectionCode::kWaste, true},
};

}  // namespace

SectionsPage::SectionsPage(const ChapterArgs& args, bool ledgers) : ChapterPage(args), ledgers_(ledgers)
{
    for (const SectionSwitch& s : kSectionSwitches) {
        if (s.Ledger != ledgers)
            continue;
        auto* check = new TDescCheck(this);
        check->setObjectName(s.Name);
        check->SetCaptionCheck(model::DocumentKindName(s.Code, model::kSectionHeading));
        // Boxes of unavailable sections are made but hidden, so code that looks them up by section
        // code still finds them.
        check->setVisible(Contains(env_.Sections.Available, s.Code));
        layout_->addWidget(check);
        checks_[s.Code] = check;
        connect(check, &TDescCheck::Clicked, this, [this] { host_.SectionsClicked(); });
    }
    QWidget* buttons = ButtonRow();
    // Each variant makes just its own buttons, so btnPodatki_ stays null on the document page and
    // btnStawki_ on the ledgers' page.
    if (!ledgers) {
        btnStawki_ = DetailButton(buttons, "btnStawki", "Sta&wki VAT", "Stawki", 17300);
        btnStawki_->setVisible(GoodsAvailable() || Contains(env_.Sections.Available, SectionCode::kVatSalesRegister));
    } else {
        btnPodatki_ = DetailButton(buttons, "btnPodatki", "Z&aawansowane", "Podatki", 17400);
        DetailButton(buttons, "btnJpkVat", "JPK_VAT i GTU", "JPK_VAT", 0);
    }
    layout_->addStretch(1);
}

void SectionsPage::FollowSwitches()
{
    // The document page has neither btnPodatki_ nor the tax boxes, so going on would use a null
    // pointer.
    if (!ledgers_)
        return;
    const SectionCode taxSections[] = {SectionCode::kTaxBook, SectionCode::kLumpSumLedger,
                                       SectionCode::kVatSalesRegister, SectionCode::kVatPurchaseRegister};
    // The button shows while at least one of the four tax sections is ticked. at() throws for a
    // missing code, so all four must stay in the table as ledger rows.
    btnPodatki_->setVisible(std::any_of(std::begin(taxSections), std::end(taxSections),
                                        [this](SectionCode code) { return checks_.at(code)->GetChecked(); }));
}

}  // namespace orv::shell
