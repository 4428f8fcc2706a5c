// RR invoices in the document editor: "<Nowa RR>" in the invoice-number
// field of an order turns it into an RR invoice with the next RR number;
// the "RR" button beside the number edits the farmer's identity document
// and the refund rate; the save keeps both with the document.

#include "trade/editor/ui/document_editor.h"

#include "controls/fields/my_date_time_picker.h"
#include "controls/memos/mem_utils.h"
#include "controls/memos/memo2.h"
#include "trade/companies/ui/company_frame.h"
#include "trade/editor/ui/header_frame.h"
#include "trade/orders/ui/rr_form.h"
#include "util/dates/date_time.h"
#include "util/text/locale_compare.h"
#include "util/text/text_helpers.h"

#include <QEvent>
#include <QFocusEvent>
#include <QPushButton>

namespace orv::trade::ui {

namespace {

// Runs the handler when the field loses the focus (not for a popup menu's
// moment).
class ExitHook : public QObject {
public:
    // The field is the hook's Qt parent, so the hook is deleted with it; BuildRr can create one
    // with new and keep no pointer.
    ExitHook(QWidget& field, std::function<void()> exit) : QObject(&field), exit_(std::move(exit))
    {
        field.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusOut) {
            const auto* focus = static_cast<QFocusEvent*>(event);
            if (focus->reason() != Qt::PopupFocusReason)
                exit_();
        }
        // The event goes on to the base filter, so the field still handles its own loss of focus.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> exit_;
};

}  // namespace

// True only when the RR service is present, the option is on and the document is an order. Callers
// that pass this check use services_.Rr without testing it again.
bool TDocumentEditor::RrInvoicesOn() const
{
    return services_.Rr && services_.Context.Options.RrInvoices && services_.Context.Kind == model::SectionCode::kOrder;
}

// The RR button's hidden flag is the editor's record of the mode. isHidden() looks at the button's
// own flag, so the answer holds even before the window is shown.
bool TDocumentEditor::IsRrInvoice() const { return !Ogolne_->btnRR()->isHidden(); }

void TDocumentEditor::BuildRr()
{
    controls::TMemo2* field = Ogolne_->cbFaktura();
    connect(field, &QPlainTextEdit::textChanged, this, [this] { cbFakturaChange(); });
    new ExitHook(*field, [this] { cbFakturaExit(); });
    connect(Ogolne_->btnRR(), &QPushButton::clicked, this, [this] { EditRrDetails(); });
}

// Keeps the item first in the list while it is offered and takes it out otherwise. Found at index
// 2, it is deleted and inserted again at 0; found at 0, it stays untouched.
void TDocumentEditor::UpdateInvoiceNumberField()
{
    util::TStringList& items = Ogolne_->cbFaktura()->Items();
    const std::string item(kNewRrItem);
    const int at = items.IndexOf(item);
    if (RrInvoicesOn() && IsShown(HeaderField::kInvoiceNumber)) {
        if (at < 0)
            items.Insert(0, item);
        else if (at > 0) {
            items.Delete(at);
            items.Insert(0, item);
        }
    } else if (at >= 0) {
        items.Delete(at);
    }
}

void TDocumentEditor::cbFakturaChange()
{
    controls::TMemo2* field = Ogolne_->cbFaktura();
    // Only a change made in the focused field counts, so text set by loading or by other code does
    // not start an RR invoice.
    if (state_.LoadingCounter > 0 || !field->hasFocus() || !RrInvoicesOn())
        return;
    if (!util::AnsiSameText(util::Trim(field->Text()), kNewRrItem))
        return;
    SetRrMode(true);
    const std::string number = services_.Rr->NewNumber();
    // The new text is set after the change that brought the item ends.
    QMetaObject::invokeMethod(
        this,
        [this, number] {
            // This runs later from the event queue, with the number captured by value. With the
            // editor as context object, the call is dropped if the editor is destroyed first.
            controls::TMemo2* memo = Ogolne_->cbFaktura();
            memo->SetWindowText(number);
            memo->moveCursor(QTextCursor::End);
            memo->setFocus();
            const DateTime issue = util::DateOf(edDataWystawienia_->Date());
            Ogolne_->edDataFaktury()->SetDate(issue);
            edDelyDate_->SetDate(issue);
            MarkChanged();
        },
        Qt::QueuedConnection);
}

void TDocumentEditor::cbFakturaExit()
{
    if (RrInvoicesOn() && IsRrInvoice() && util::Trim(Ogolne_->cbFaktura()->Text()).empty())
        SetRrMode(false);
}

void TDocumentEditor::SetRrMode(bool on)
{
    if (services_.Rr)
        services_.Rr->SetActive(on);
    // Read before ShowRrButton, which changes the very button IsRrInvoice looks at.
    const bool was = IsRrInvoice();
    Ogolne_->ShowRrButton(on);
    // The service's rate is taken only while the document has none, so leaving the mode and
    // entering it again keeps a rate already typed.
    if (on && !rrRateSet_ && services_.Rr) {
        rrRate_ = services_.Rr->RefundRate();
        rrRateSet_ = true;
    }
    // During loading the price modes stay as the record has them, and a call that changes nothing
    // does not reprice the rows.
    if (state_.LoadingCounter > 0 || was == on)
        return;
    // An RR invoice is priced net.
    PriceModes& modes = record_.Pricing;
    if (on) {
        modes.PurchasePricesNet = true;
        modes.NetCalculation = true;
    } else {
        // Leaving the mode goes back to the configured purchase setting, not to what the document
        // had before. It is set first because the next call takes it as an argument.
        modes.PurchasePricesNet = services_.PriceOptions.PurchaseNet;
        modes.NetCalculation = ComputeNetCalculation(modes.SalePricesNet, modes.PurchasePricesNet,
                                                     services_.Context.Kind, services_.PriceOptions);
    }
    RenewPrices(RepriceRows::kAll);
    ShowTotals();
}

void TDocumentEditor::EditRrDetails()
{
    if (!services_.Rr)
        return;
    TRRUtils& rr = *services_.Rr;
    rr.LoadCompanyData(util::Trim(Firma_->IdentifierText()));
    TRRForm form({.Farmer = rr.Farmer, .RefundRate = rrRateSet_ ? rrRate_ : rr.RefundRate()}, this);
    // The issuing authorities typed before are offered again.
    controls::TMemUtils* memory = controls::MemUtils();
    const std::vector<controls::TMemMemo*> memos{form.cbWydanyPrzez()};
    const int result = form.exec();
    if (result == QDialog::Accepted) {
        const RrDetails details = form.Details();
        rr.Farmer = details.Farmer;
        // The rate typed becomes the rate of new RR invoices too.
        rr.SetRefundRate(details.RefundRate);
        rrRate_ = details.RefundRate;
        rrRateSet_ = true;
        if (memory)
            memory->SaveMems(memos);
        MarkChanged();
    } else if (result == TRRForm::kNotRr) {
        // Clearing the text does not end the mode by itself: cbFakturaChange reacts only to the RR
        // item, and cbFakturaExit waits until the focus leaves.
        Ogolne_->cbFaktura()->SetWindowText("");
        SetRrMode(false);
        Ogolne_->cbFaktura()->setFocus();
        MarkChanged();
    }
}

void TDocumentEditor::LoadRr()
{
    // Forgets the rate of the document shown before. The stored rate is read ahead of SetRrMode,
    // which would otherwise fill in the service's rate.
    rrRateSet_ = false;
    const bool on = RrInvoicesOn() && record_.RrInvoice;
    if (on && services_.Stores.Header) {
        rrRate_ = ReadDocumentRefundRate(*services_.Stores.Header, key_, services_.Rr->RefundRate());
        rrRateSet_ = true;
    }
    SetRrMode(on);
    UpdateInvoiceNumberField();
}

void TDocumentEditor::StoreRr(DocumentRecord& record) const
{
    // Where RR invoices are off, the record's flag is left as it was rather than cleared.
    if (RrInvoicesOn())
        record.RrInvoice = IsRrInvoice();
}

void TDocumentEditor::PrepareRrSave(ConfirmRequest& request)
{
    if (!RrInvoicesOn() || !IsRrInvoice())
        return;
    TRRUtils& rr = *services_.Rr;
    rr.LoadCompanyData(util::Trim(Firma_->IdentifierText()));
    request.Save.Editor.Farmer = rr.Farmer;
    request.Save.Editor.RrRefundRate = rrRateSet_ ? rrRate_ : rr.RefundRate();
}

void TDocumentEditor::RrSaved()
{
    if (!services_.Rr || !services_.Stores.Settings)
        return;
    store::TBiggerIniFile& settings = *services_.Stores.Settings;
    // Without a stored number the service keeps the last number it has.
    if (settings.ValueExists(kRrSettingsSection, kRrNumberSetting))
        services_.Rr->SetLastNumber(settings.ReadString(kRrSettingsSection, kRrNumberSetting, ""));
}

}  // namespace orv::trade::ui
