/*
 * Switches an order in and out of RR mode and carries the farmer's data and refund rate from the
 * dialog to the save. The mode has no flag of its own here: the visibility of the header's RR
 * button is the state, and SetRrMode changes it together with the shared TRRUtils and the price
 * modes. Typing the special item turns the mode on, while leaving the number empty or choosing
 * "not RR" in the dialog turns it off. Attach must run before the other methods, since they all
 * reach the document through host_.
 */
#include "trade/editor/ui/features/rr_feature.h"

#include "controls/fields/my_date_time_picker.h"
#include "controls/memos/mem_utils.h"
#include "controls/memos/memo2.h"
#include "store/bigger_ini_file.h"
#include "trade/editor/ui/frames/header_frame.h"
#include "trade/orders/ui/rr_form.h"
#include "util/dates/date_time.h"
#include "util/text/locale_compare.h"
#include "util/text/text_helpers.h"

#include <QEvent>
#include <QFocusEvent>
#include <QPushButton>
#include <QTextCursor>

namespace orv::trade::ui {

namespace {

// Runs the handler when the field loses the focus (not for a popup menu's
// moment).
class ExitHook : public QObject {
public:
    // The hook is a child of the field, so it is destroyed with the field at the latest.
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
        // The event is passed on after the handler, so the field still does its own focus-out
        // work.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> exit_;
};

}  // namespace

bool RrFeature::RrInvoicesOn() const
{
    const DocumentRecordContext& context = host_->Context();
    return context.Options.RrInvoices && context.Kind == model::SectionCode::kOrder;
}

// isHidden reads the button's own flag, so the answer holds even while the editor window is not
// shown.
bool RrFeature::IsRrInvoice() const { return !host_->Header().btnRR()->isHidden(); }

void RrFeature::Attach(EditorHost& host)
{
    host_ = &host;
    controls::TMemo2* field = host.Header().cbFaktura();
    QObject::connect(field, &QPlainTextEdit::textChanged, &guard_, [this] { cbFakturaChange(); });
    exitHook_ = new ExitHook(*field, [this] { cbFakturaExit(); });
    QObject::connect(host.Header().btnRR(), &QPushButton::clicked, &guard_, [this] { EditRrDetails(); });
}

// Should the field be destroyed first, it takes the hook along and the QPointer becomes null,
// which makes the delete harmless.
RrFeature::~RrFeature()
{
    // The field outlives the feature: its exit reaches the feature no more.
    delete exitHook_;
}

void RrFeature::UpdateInvoiceNumberField()
{
    util::TStringList& items = host_->Header().cbFaktura()->Items();
    const std::string item(kNewRrItem);
    // The item is kept at the top: found at position 2 it is removed and inserted at 0, found at 0
    // it is left alone.
    const int at = items.IndexOf(item);
    if (RrInvoicesOn() && host_->IsShown(HeaderField::kInvoiceNumber)) {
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

void RrFeature::cbFakturaChange()
{
    controls::TMemo2* field = host_->Header().cbFaktura();
    // The focus test limits this to the user's own input, so text set by the program while the
    // focus is elsewhere does not start an RR invoice.
    if (host_->IsLoading() || !field->hasFocus() || !RrInvoicesOn())
        return;
    if (!util::AnsiSameText(util::Trim(field->Text()), kNewRrItem))
        return;
    SetRrMode(true);
    // The number is taken now and captured by value. The queued call has guard_ as its context, so
    // it is dropped if the feature is destroyed before it runs.
    const std::string number = rr_.NewNumber();
    // The new text is set after the change that brought the item ends.
    QMetaObject::invokeMethod(
        &guard_,
        [this, number] {
            controls::TMemo2* memo = host_->Header().cbFaktura();
            memo->SetWindowText(number);
            memo->moveCursor(QTextCursor::End);
            memo->setFocus();
            TOgolneFrame& header = host_->Header();
            const DateTime issue = util::DateOf(header.edDataWystawienia()->Date());
            header.edDataFaktury()->SetDate(issue);
            header.edDelyDate()->SetDate(issue);
            host_->MarkChanged();
        },
        Qt::QueuedConnection);
}

void RrFeature::cbFakturaExit()
{
    // An RR invoice left without a number goes back to an ordinary order.
    if (RrInvoicesOn() && IsRrInvoice() && util::Trim(host_->Header().cbFaktura()->Text()).empty())
        SetRrMode(false);
}

void RrFeature::SetRrMode(bool on)
{
    rr_.SetActive(on);
    // The old mode must be read before ShowRrButton, because the button's visibility is the mode.
    const bool was = IsRrInvoice();
    host_->Header().ShowRrButton(on);
    // A rate already set, from the stored document or the dialog, is kept; only a missing one
    // takes the current default.
    if (on && !rrRateSet_) {
        rrRate_ = rr_.RefundRate();
        rrRateSet_ = true;
    }
    // While loading, or when the mode stays the same, the price modes are left alone and nothing
    // is repriced.
    if (host_->IsLoading() || was == on)
        return;
    // An RR invoice is priced net.
    PriceModes& modes = host_->Pricing();
    if (on) {
        modes.PurchasePricesNet = true;
        modes.NetCalculation = true;
    } else {
        // Leaving the mode restores the purchase price mode of the options, not the one in use
        // before the switch.
        const PriceModeOptions& options = host_->PriceOptions();
        modes.PurchasePricesNet = options.PurchaseNet;
        modes.NetCalculation =
            ComputeNetCalculation(modes.SalePricesNet, modes.PurchasePricesNet, host_->Context().Kind, options);
    }
    host_->RepriceAll();
}

void RrFeature::EditRrDetails()
{
    TRRUtils& rr = rr_;
    // The farmer's data is loaded for the current counterparty before the form copies it.
    rr.LoadCompanyData(util::Trim(host_->CounterpartyIdentifier()));
    TRRForm form({.Farmer = rr.Farmer, .RefundRate = rrRateSet_ ? rrRate_ : rr.RefundRate()}, &host_->Window());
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
        host_->MarkChanged();
    } else if (result == TRRForm::kNotRr) {
        host_->Header().cbFaktura()->SetWindowText("");
        SetRrMode(false);
        host_->Header().cbFaktura()->setFocus();
        host_->MarkChanged();
    }
}

void RrFeature::DocumentLoaded()
{
    // The previous document's rate is dropped first. The stored rate has to be read before
    // SetRrMode, which would otherwise fill in the current default.
    rrRateSet_ = false;
    const bool on = RrInvoicesOn() && host_->Record().RrInvoice;
    if (on && host_->Stores().Header) {
        rrRate_ = ReadDocumentRefundRate(*host_->Stores().Header, host_->Key(), rr_.RefundRate());
        rrRateSet_ = true;
    }
    SetRrMode(on);
    UpdateInvoiceNumberField();
}

void RrFeature::StoreInto(DocumentRecord& record) const
{
    // For other documents the record's flag is left as it was.
    if (RrInvoicesOn())
        record.RrInvoice = IsRrInvoice();
}

void RrFeature::PrepareSave(ConfirmRequest& request)
{
    if (!RrInvoicesOn() || !IsRrInvoice())
        return;
    TRRUtils& rr = rr_;
    rr.LoadCompanyData(util::Trim(host_->CounterpartyIdentifier()));
    request.Save.Editor.Farmer = rr.Farmer;
    // The document's own rate wins over the current default, so saving an older RR invoice again
    // keeps its rate.
    request.Save.Editor.RrRefundRate = rrRateSet_ ? rrRate_ : rr.RefundRate();
}

void RrFeature::Saved()
{
    if (!host_->Stores().Settings)
        return;
    store::TBiggerIniFile& settings = *host_->Stores().Settings;
    // The last number is taken over from the settings only if stored there, so a missing entry
    // does not replace it with an empty one.
    if (settings.ValueExists(kRrSettingsSection, kRrNumberSetting))
        rr_.SetLastNumber(settings.ReadString(kRrSettingsSection, kRrNumberSetting, ""));
}

}  // namespace orv::trade::ui
