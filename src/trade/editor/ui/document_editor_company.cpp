// The document editor's counterparty: the company block in "gbFirma", the
// header the block fills with the company's defaults, the header values
// the block remembers for the company, and the supplier an order's first
// delivery names.

#include "controls/fields/my_calc.h"
#include "controls/fields/my_combo_box.h"
#include "controls/fields/my_date_time_picker.h"
#include "controls/memos/memo2.h"
#include "store/company_settings.h"
#include "trade/companies/company_defaults.h"
#include "trade/companies/company_page.h"
#include "trade/companies/ui/company_frame.h"
#include "trade/companies/ui/company_frame_hosts.h"
#include "trade/editor/ui/document_editor.h"
#include "trade/editor/ui/features/collective_order_feature.h"
#include "trade/editor/ui/features/event_feature.h"
#include "trade/editor/ui/frames/header_frame.h"
#include "trade/positions/ui/positions_frame.h"
#include "trade/stock/delivery_utils.h"
#include "util/dates/date_time.h"
#include "util/text/locale_compare.h"
#include "util/text/text_helpers.h"

#include <QVBoxLayout>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace orv::trade::ui {

using model::SectionCode;

namespace {

std::string TrimmedText(const controls::TMemo2* memo) { return util::Trim(memo->Text()); }

}  // namespace

void TDocumentEditor::BuildCompanyBlock()
{
    const SectionCode kind = services_.Context.Kind;
    gbFirma_ = new QWidget(this);
    gbFirma_->setObjectName("gbFirma");
    auto* place = new QVBoxLayout(gbFirma_);
    place->setContentsMargins(0, 0, 0, 0);
    Firma_ = new TFirma(*services_.Prompts, gbFirma_);
    place->addWidget(Firma_);
    CounterpartyBlockLinks& block = services_.Counterparty;
    if (!block.Stores.Companies)
        block.Stores = {.Companies = services_.Stores.Companies,
                        .Common = nullptr,
                        .Settings = services_.Stores.Settings,
                        .KodInfoFile = {}};
    BeginCompanyStores();
    Firma_->SetServices(block.Services);
    // The caption, the identifier's drop-down, "Opcje »" as the last
    // document left it; a waste record names no counterparty.
    PlaceCompanyFrame(*Firma_, CompanyFrameHost::kDocumentEditor, kind, block.Hosts ? *block.Hosts : ownHosts_);
    Firma_->SetDocumentLink({.Header = this,
                             .Kind = kind,
                             .Changed =
                                 [this] {
                                     if (state_.LoadingCounter == 0)
                                         MarkChanged();
                                 },
                             // A new price list: the deliveries' prices read
                             // again, then "Nowe ceny" over every row.
                             .PricesChanged =
                                 [this] {
                                     if (services_.Deliveries)
                                         services_.Deliveries->Working().RefreshAllPrices();
                                     RenewPrices(RepriceRows::kAll);
                                 },
                             .DocumentKey = [this] { return key_; }});
    // The positions ask their sale prices under the counterparty's price list.
    host_.SetPriceKind([this] { return Firma_->PriceKey(); });
}

void TDocumentEditor::BeginCompanyStores()
{
    const CounterpartyBlockLinks& block = services_.Counterparty;
    companySetup_.Begin(block.Stores);
    CompanyFrameStores stores = companySetup_.FrameStores();
    stores.Folders = block.Folders;
    stores.Employees = block.Employees;
    Firma_->SetStores(stores);
}

void TDocumentEditor::RememberHeaderValues()
{
    // Only what the user sets counts, not what a load or the company's
    // defaults put there.  The hour is remembered as the field leaves it
    // (cbGodzinaExit).
    auto remember = [this](auto change) {
        return [this, change] {
            if (state_.LoadingCounter == 0 && applyingDefaults_ == 0)
                change(Firma_->Remembered());
        };
    };
    connect(cbSposobZaplaty_, &QPlainTextEdit::textChanged, this,
            remember([this](RememberedHeaderValues& values) { values.PaymentMethod = TrimmedText(cbSposobZaplaty_); }));
    connect(Ogolne_->cbKierowca(), &QPlainTextEdit::textChanged, this,
            remember([this](RememberedHeaderValues& values) { values.Driver = TrimmedText(Ogolne_->cbKierowca()); }));
    connect(edTermin_, &QDateTimeEdit::dateTimeChanged, this, remember([this](RememberedHeaderValues& values) {
                values.PaymentDays =
                    static_cast<int>(std::trunc(util::DateOf(edTermin_->Date())) - std::trunc(DocumentDate()));
            }));
    connect(Ogolne_->cbPotrzFakt(), &QComboBox::currentIndexChanged, this,
            remember([this](RememberedHeaderValues& values) {
                values.InvoiceNeeded = Ogolne_->cbPotrzFakt()->ItemIndex();
            }));
    connect(Pozycje_->edRabat(), &QLineEdit::textEdited, this,
            remember([this](RememberedHeaderValues& values) { values.Discount = Pozycje_->edRabat()->Value(); }));
}

DateTime TDocumentEditor::DocumentDate() const
{
    // The payment term of a purchase counts from its invoice's date.
    return GetDocumentDate();
}

void TDocumentEditor::SetDiscount(Currency percent)
{
    ++applyingDefaults_;
    newDiscount_ = percent;
    Pozycje_->edRabat()->SetValue(percent);
    --applyingDefaults_;
}

void TDocumentEditor::SetPaymentMethod(const std::string& text)
{
    ++applyingDefaults_;
    cbSposobZaplaty_->SetWindowText(text);
    --applyingDefaults_;
}

void TDocumentEditor::SetDriver(const std::string& text)
{
    ++applyingDefaults_;
    Ogolne_->cbKierowca()->SetWindowText(text);
    --applyingDefaults_;
}

void TDocumentEditor::SetHour(const std::string& text)
{
    ++applyingDefaults_;
    Ogolne_->cbGodzina()->SetWindowText(text);
    --applyingDefaults_;
}

void TDocumentEditor::SetDueDate(DateTime date)
{
    ++applyingDefaults_;
    edTermin_->SetDate(date);
    --applyingDefaults_;
}

void TDocumentEditor::SetInvoiceNeeded(int index)
{
    ++applyingDefaults_;
    // The field's own change marks the document changed.
    Ogolne_->cbPotrzFakt()->SetItemIndex(index);
    --applyingDefaults_;
}

void TDocumentEditor::SetBusinessEvent(const std::string& identifier)
{
    ++applyingDefaults_;
    if (auto* events = FindFeature<EventFeature>())
        events->ChooseById(identifier);
    --applyingDefaults_;
}

RememberedHeaderValues& TDocumentEditor::CompanyRemembered() { return Firma_->Remembered(); }

void TDocumentEditor::TakeSupplierOfDelivery(const std::string& supplier, int position)
{
    // The collective order: the delivery chosen names the row's supplier
    // (no delivery: none).
    if (IsCollectiveOrder()) {
        if (state_.LoadingCounter == 0 && entry_.State().SuppressCount == 0)
            if (auto* collective = FindFeature<CollectiveOrderFeature>())
                collective->SupplierChanged(supplier, false);
        return;
    }
    if (services_.Context.Kind != SectionCode::kOrder || position != 0 || Firma_->IdentifierTypedByHand() ||
        !Firma_->isEnabled())
        return;
    const std::string identifier = util::Trim(supplier);
    if (identifier.empty() || util::AnsiSameText(identifier, util::Trim(Firma_->IdentifierText())) ||
        !CompanyExists({.Companies = services_.Counterparty.Stores.Companies,
                        .SecondCompanies = nullptr,
                        .Folders = services_.Counterparty.Folders},
                       identifier))
        return;
    Firma_->SetCompanyName(identifier);
}

void TDocumentEditor::SaveCounterparty()
{
    // With price levels on, and unless the levels go by goods folder, the
    // counterparty's usual level follows the document (kinds that carry
    // levels: not orders, transfers, purchases or waste records).
    store::TBiggerIniFile* settings = services_.Stores.Settings;
    std::optional<std::string> usual;
    const SectionCode kind = services_.Context.Kind;
    if (settings && store::CompanySettings(*settings).Prices().PriceLevels() &&
        !store::CompanySettings(*settings).Prices().LevelsPerFolder() && kind != SectionCode::kOrder &&
        kind != SectionCode::kTransfer && kind != SectionCode::kPurchase && kind != SectionCode::kWaste) {
        std::vector<int> levels;
        for (const PositionRow& row : entry_.Rows())
            levels.push_back(row.PriceLevel);
        usual = CounterpartyLevelKey(levels_.Table(), levels);
    }
    Firma_->SaveForDocument(usual);
}

bool TDocumentEditor::CompanyValid()
{
    // Only a company named in the block is checked; a document without
    // one is warned about by the header check.
    if (!Firma_->isEnabled() || util::Trim(Firma_->IdentifierText()).empty())
        return true;
    const std::string message = Firma_->ValidateCompany({});
    if (message.empty())
        return true;
    services_.Prompts->Show(message, util::PromptKind::kWarning, util::PromptButtons::kOk);
    Firma_->Focus(CompanyField::kFirstInvalid);
    return false;
}

}  // namespace orv::trade::ui
