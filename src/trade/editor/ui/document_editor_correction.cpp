// The document editor's header check, and what a correction adds to it:
// the reason field the position entry fills, "Wyzeruj" in place of "Usuń"
// and the quantities of the corrected document.

#include "controls/fields/my_date_time_picker.h"
#include "controls/memos/memo2.h"
#include "controls/text/qt_text.h"
#include "platform/win1250.h"
#include "trade/editor/ui/document_editor.h"
#include "trade/editor/ui/features/event_feature.h"
#include "trade/editor/ui/frames/header_frame.h"
#include "trade/positions/position_handlers.h"
#include "trade/positions/ui/position_field_handlers.h"
#include "trade/positions/ui/positions_frame.h"
#include "trade/stock/used_deliveries.h"
#include "util/text/text_helpers.h"

#include <QPushButton>

namespace orv::trade::ui {

using namespace orv::literals;
using model::SectionCode;

namespace {

std::string MemoText(const controls::TMemo2* memo) { return memo ? util::Trim(memo->Text()) : std::string(); }

}  // namespace

HeaderCheckInput TDocumentEditor::HeaderCheck(const std::string& key, DateTime issue)
{
    const SectionCode kind = services_.Context.Kind;
    HeaderCheckInput check;
    check.Kind = kind;
    check.Key = key;
    check.OpenedKey = key_;
    if (services_.Save.FindDuplicateNumber && key != key_)
        check.DuplicateKey = services_.Save.FindDuplicateNumber(kind, number_, issue, key_);
    check.CheckPosition = [this]() -> CheckResult {
        // An untouched entry row of a document that has positions is no
        // position: nothing to check or keep.
        if (entry_.State().CurrentRow < 0 && !EntryHasText() && !entry_.Rows().empty())
            return {};
        const CheckResult result = CheckPositionEntry(EntryCheck(), *services_.Prompts);
        // A typed position is kept as the document's last row.
        if (result.Ok && entry_.State().CurrentRow < 0) {
            entry_.AddRow();
            handlers_->ShowRows();
            ShowTotals();
        }
        return result;
    };
    check.PaymentMethodShown = IsShown(HeaderField::kPaymentMethod);
    check.PaymentMethod = MemoText(cbSposobZaplaty_);
    check.TransportShown = IsShown(HeaderField::kTransport);
    check.Transport = MemoText(cbSrodekTransportu_);
    // The issuer is asked for only where the page shows its field: an
    // export invoice's SAD number takes its place while a ledger is on.
    check.IssuerShown = IsShown(HeaderField::kIssuer) && cbWystawil_->isVisibleTo(this);
    check.Issuer = MemoText(cbWystawil_);
    check.PlaceOfIssueShown = IsShown(HeaderField::kPlaceOfIssue);
    check.PlaceOfIssue = MemoText(cbMiejsceWystawienia_);
    check.CounterpartyWarning = CounterpartyWarning();
    check.LedgerOn = services_.LedgerOn;
    check.InvoiceNumberUsed = IsShown(HeaderField::kInvoiceNumber);
    check.InvoiceNumber = MemoText(Ogolne_->cbFaktura());
    if (const EventFeature* events = FindFeature<EventFeature>()) {
        check.BusinessEventUsed = events->Offered();
        check.BusinessEvent = events->CurrentId();
    }
    check.AmountToPay = [this] { return AmountToPay(Totals(), services_.Context.Kind, base_); };
    if (IsShown(HeaderField::kCorrectionReason))
        check.CorrectionReason = MemoText(Ogolne_->cbPrzyczyna());
    return check;
}

bool TDocumentEditor::CheckHeader()
{
    if (!services_.Prompts)
        return false;
    const CheckResult result =
        CheckDocumentHeader(HeaderCheck(CurrentKey(), util::DateOf(edDataWystawienia_->Date())), *services_.Prompts);
    if (!result.Ok && result.Focus)
        FocusField(*result.Focus);
    return result.Ok;
}

void TDocumentEditor::BindCorrection()
{
    if (services_.Context.Kind != SectionCode::kCorrection)
        return;
    state_.CorrectionBaseKind = services_.CorrectionBaseKind;
    // A correction keeps every row of the corrected document: the button
    // zeroes the row's quantity.
    Pozycje_->btnUsun()->setText(controls::ToQString("Wyzeruj"));
    controls::TMemo2* reason = Ogolne_->cbPrzyczyna();
    host_.SetCorrectionHooks({.Reason = [reason] { return util::Trim(reason->Text()); },
                              .SetReason = [reason](const std::string& text) { reason->SetWindowText(text); },
                              .Reasons = [] { return DefaultCorrectionReasons(); },
                              .SourceQuantity = [this](int row) -> std::optional<Currency> {
                                  // The corrected document as stored now: the first source of
                                  // the correction's register entry.
                                  const DocumentLoadOptions& load = services_.Load;
                                  if (!load.Derived || !load.StoresOfKind || row < 0)
                                      return std::nullopt;
                                  const std::optional<std::vector<DocumentRef>> sources =
                                      load.Derived->MadeFrom(SectionCode::kCorrection, key_);
                                  if (!sources || sources->empty())
                                      return std::nullopt;
                                  const DocumentRef& corrected = sources->front();
                                  const KindStorePair stores = load.StoresOfKind(corrected.Kind);
                                  if (!stores.Positions)
                                      return std::nullopt;
                                  const std::vector<Currency> quantities =
                                      ReadPositionQuantities(stores.Positions->ReadString(corrected.Key, "uz", ""));
                                  if (static_cast<size_t>(row) >= quantities.size())
                                      return std::nullopt;
                                  return quantities[static_cast<size_t>(row)];
                              }});
}

}  // namespace orv::trade::ui
