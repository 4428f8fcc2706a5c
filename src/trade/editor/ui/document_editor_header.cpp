// The document editor's header fields: the dates that follow the issue
// date, the document date, the hour field's list of half-hour slots with
// the booked ones, the remembered places of issue, the invoice-needed
// choice's price modes, and the order of the bottom bar.

#include "controls/fields/my_combo_box.h"
#include "controls/fields/my_date_time_picker.h"
#include "controls/memos/memo2.h"
#include "model/postal_codes.h"
#include "trade/amounts/price_modes.h"
#include "trade/companies/ui/company_frame.h"
#include "trade/documents/bottom_bar.h"
#include "trade/documents/header_dates.h"
#include "trade/documents/hour_slots.h"
#include "trade/editor/ui/document_editor.h"
#include "trade/editor/ui/frames/header_frame.h"
#include "trade/positions/ui/position_field_handlers.h"
#include "util/dates/times.h"
#include "util/text/text_helpers.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>

#include <functional>
#include <utility>

namespace orv::trade::ui {

using model::SectionCode;

namespace {

// Runs the field's enter and exit handlers when it gets and loses the
// focus (not for a popup menu's moment), while the guard lives.
class FocusHook : public QObject {
public:
    // The hook is a child of the field and goes when the field goes, which is why the callers of
    // new keep no pointer to it. The handlers capture the editor, so the guard has to end no later
    // than the editor does.
    FocusHook(QWidget& field, QObject& guard, std::function<void()> enter, std::function<void()> exit)
        : QObject(&field), guard_(&guard), enter_(std::move(enter)), exit_(std::move(exit))
    {
        field.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The cast gives null for events that are not focus events, and these pass through
        // untouched. Opening a combo's list takes the focus with the popup reason; without the
        // test on it, dropping the list down would run the exit handler in the middle of a choice.
        const auto* focus = dynamic_cast<QFocusEvent*>(event);
        if (guard_ && focus && focus->reason() != Qt::PopupFocusReason) {
            if (event->type() == QEvent::FocusIn && enter_)
                enter_();
            else if (event->type() == QEvent::FocusOut && exit_)
                exit_();
        }
        // The base filter returns false, so the field still handles the event itself after the
        // handler has run.
        return QObject::eventFilter(watched, event);
    }

private:
    // A QPointer turns null by itself when the guard is destroyed. From then on the filter stays
    // installed on the field but calls neither handler.
    QPointer<QObject> guard_;
    std::function<void()> enter_;
    std::function<void()> exit_;
};

// The places of issue offered by the field.
constexpr int kPlacesOffered = 200;

}  // namespace

void TDocumentEditor::BindHeaderFields()
{
    // The invoice date shares the enter handler, as both dates feed GetDocumentDate. The lambda
    // copies the pointer because it outlives the loop, and the empty braces give an empty exit
    // function, which the hook tests before calling.
    for (controls::TMyDateTimePicker* date : {edDataWystawienia_, Ogolne_->edDataFaktury()})
        new FocusHook(*date, headerHooksGuard_, [this, date] { EditDataWystawieniaEnter(*date); }, {});
    // This signal also comes when code sets the date, so the handler itself has to tell a load
    // from an edit.
    connect(edDataWystawienia_, &QDateTimeEdit::dateTimeChanged, this,
            [this] { EditDataWystawieniaChange(*edDataWystawienia_); });
    new FocusHook(
        *Ogolne_->cbGodzina(), headerHooksGuard_, [this] { cbGodzinaEnter(); }, [this] { cbGodzinaExit(); });
    new FocusHook(
        *cbMiejsceWystawienia_, headerHooksGuard_, [this] { EditMiesceWystawieniaEnter(); },
        [this] { EditMiesceWystawieniaExit(); });
    connect(Ogolne_->cbPotrzFakt(), &QComboBox::currentIndexChanged, this, [this] { cbPotrzFaktChange(); });
}

void TDocumentEditor::ReleaseHeaderFields()
{
    // Cuts the signal connections from the hour field to the editor. The focus hook is an event
    // filter and no connection, so it is not touched here and depends on the guard alone.
    if (Ogolne_)
        QObject::disconnect(Ogolne_->cbGodzina(), nullptr, this, nullptr);
}

void TDocumentEditor::EditDataWystawieniaEnter(const controls::TMyDateTimePicker& sender)
{
    // The snapshot taken on entering is what the change handler passes to FollowIssueDate with
    // each new date. DateAtEnter and LastDate start equal, so at this point no movement has been
    // recorded. Entering either date field again replaces the whole snapshot, with the sale and
    // due dates as they then stand.
    const DateTime date = util::DateOf(sender.Date());
    // No receivable frame in the editor: no payment date follows.
    issueDates_ = {.DateAtEnter = date,
                   .DocumentDateAtEnter = GetDocumentDate(),
                   .LastDate = date,
                   .SaleDate = util::DateOf(edDelyDate_->Date()),
                   .DueAtEnter = util::DateOf(edTermin_->Date()),
                   .PaymentDate = std::nullopt};
}

void TDocumentEditor::EditDataWystawieniaChange(const controls::TMyDateTimePicker& sender)
{
    // A load fills in the sale and due dates from the document itself; following the issue date at
    // that time would overwrite them.
    if (state_.LoadingCounter > 0)
        return;
    // Each follower is optional: a date without a value in the result keeps what its field shows.
    // The sale date and the due date are decided separately, so one may move while the other
    // stays.
    const IssueDateFollowers moved = FollowIssueDate(issueDates_, util::DateOf(sender.Date()), false);
    if (moved.SaleDate)
        edDelyDate_->SetDate(*moved.SaleDate);
    if (moved.DueDate)
        edTermin_->SetDate(*moved.DueDate);
}

DateTime TDocumentEditor::GetDocumentDate(const std::string& key, bool fromStore, bool invoiceOnly) const
{
    std::optional<StoredDocumentDates> stored;
    // The store is read only for a given key that is another document's, or for the open
    // document's own key with fromStore set. With an empty key, or the open key without fromStore,
    // stored stays empty and the date comes from the fields, edits not yet saved included.
    if (!key.empty() && (key != key_ || fromStore) && services_.Stores.Header)
        stored = ReadStoredDocumentDates(*services_.Stores.Header, key);
    return trade::GetDocumentDate({.IssueDate = util::DateOf(edDataWystawienia_->Date()),
                                   .InvoiceDate = util::DateOf(Ogolne_->edDataFaktury()->Date()),
                                   .InvoiceNumber = Ogolne_->cbFaktura()->Text()},
                                  stored,
                                  {.InvoiceDateUsed = IsShown(HeaderField::kInvoiceDate), .InvoiceOnly = invoiceOnly});
}

void TDocumentEditor::cbGodzinaEnter()
{
    controls::TMemo2& field = *Ogolne_->cbGodzina();
    // The start of the range as it stood on entering is kept for cbGodzinaExit, which hands it to
    // TimeRangeStart together with the text then in the field.
    hourAtEnter_ = util::TimeRangeStart(field.Text(), 0);
    const HourListRange range =
        services_.Stores.Settings ? ReadHourListRange(*services_.Stores.Settings) : HourListRange{};
    const std::function<KindStorePair(SectionCode)>& storesOf = services_.Load.StoresOfKind;
    // The list is built anew on each entering, because it depends on the issue date, the driver
    // and the document's key, which may have changed since the last time.
    field.SetItems(BuildHourList(range,
                                 {.Kind = services_.Context.Kind,
                                  .Key = key_,
                                  .IssueDate = util::DateOf(edDataWystawienia_->Date()),
                                  .Driver = Ogolne_->cbKierowca()->Text()},
                                 {.HeaderOf = [this, &storesOf](SectionCode kind) -> store::TBiggerIniFile* {
                                      // The editor's own kind is read from the header store it
                                      // already holds. Other kinds go through StoresOfKind, which
                                      // may be unset; the builder then gets null for that kind.
                                      if (kind == services_.Context.Kind)
                                          return services_.Stores.Header;
                                      return storesOf ? storesOf(kind).Header : nullptr;
                                  },
                                  .IsUsed =
                                      [this](SectionCode kind, HeaderField field) {
                                          return services_.Fields && services_.Fields->IsHeaderFieldUsed(kind, field);
                                      }}));
}

void TDocumentEditor::cbGodzinaExit()
{
    controls::TMemo2& field = *Ogolne_->cbGodzina();
    const std::string text = field.Text();
    // The text is taken apart into start and end and put together again, so the field ends up in
    // the one format that FormatTimeRange writes, however it was typed.
    const std::string hour =
        util::FormatTimeRange(util::TimeRangeStart(text, hourAtEnter_), util::TimeRangeEnd(text, 0));
    if (hour != text)
        field.SetWindowText(hour);
    // Only an hour left by the user is remembered with the company. One that is shown by a load or
    // filled in as a default must not replace the remembered one.
    if (state_.LoadingCounter == 0 && applyingDefaults_ == 0)
        Firma_->Remembered().Hour = hour;
}

void TDocumentEditor::EditMiesceWystawieniaEnter()
{
    if (model::TKodInfo* places = companySetup_.FrameStores().KodInfo)
        cbMiejsceWystawienia_->SetItems(places->CreateList(kPlacesOffered));
}

void TDocumentEditor::EditMiesceWystawieniaExit()
{
    // The places are the memory's values (as the imported town lists are),
    // so that the field offers them again.
    const std::string place = util::Trim(cbMiejsceWystawienia_->Text());
    // An empty field adds nothing to the memory, and without a store of places the text simply
    // stays in the field.
    if (model::TKodInfo* places = companySetup_.FrameStores().KodInfo; places && !place.empty())
        places->Put("", place);
}

void TDocumentEditor::cbPotrzFaktChange()
{
    if (state_.LoadingCounter > 0)
        return;
    // "Bez" (no invoice) prices the delivery note gross.
    const bool noInvoice = Ogolne_->cbPotrzFakt()->ItemIndex() == 2;
    // The call may alter the record's pricing and the price options. Only when it reports a change
    // are the position handlers given the new pricing, and that comes before the totals are shown.
    if (ApplyInvoiceNeededChoice(noInvoice, services_.Context.Kind, record_.Pricing, priceOptions_)) {
        handlers_->SetDocument(services_.Context.Kind, record_.Pricing);
        ShowTotals();
    }
}

void TDocumentEditor::ArrangeBottomButtons()
{
    // Both rows are emptied and filled again on each call, so it can be repeated whenever a button
    // is shown or hidden. Deleting a layout item does not delete its widget, which keeps its
    // parent.
    if (!bottomBar_ || !checkBar_)
        return;
    // The buttons of the kind in their order, a hidden one out of the row,
    // "Podgląd" first; under them the stock check box and "Bieżący" 35
    // pixels after its caption (or under it where the row is narrow).  OK
    // and "Anuluj" keep their place at the bottom right.
    for (QBoxLayout* bar : {static_cast<QBoxLayout*>(bottomBar_), checkBar_})
        while (QLayoutItem* item = bar->takeAt(0))
            delete item;
    // These two buttons are looked up by object name and may be absent; the null is then treated
    // like a hidden button by shown.
    auto* order = findChild<QPushButton*>("btnZamow");
    auto* auxiliary = findChild<QPushButton*>("btnPomocniczyZakup");
    QCheckBox* update = Ogolne_->cxAktualizuj();
    QCheckBox* current = Ogolne_->cxBiezacy();
    // Asks isHidden and not isVisible: before the window itself is shown, isVisible is false for
    // every child, and all the buttons would drop out of the rows.
    const auto shown = [](const QWidget* widget) { return widget && !widget->isHidden(); };
    const auto widgetOf = [&](BottomBarItem item) -> QWidget* {
        switch (item) {
        case BottomBarItem::kPodglad: return btnPodglad_;
        case BottomBarItem::kAkceptuj: return btnAkceptuj_;
        case BottomBarItem::kZamow: return order;
        case BottomBarItem::kSpecyfikacja: return btnSpecyfikacja_;
        case BottomBarItem::kPomocniczyZakup: return auxiliary;
        case BottomBarItem::kAktualizuj: return update;
        case BottomBarItem::kBiezacy: return current;
        }
        return nullptr;
    };
    const bool sideBySide = checkBar_->direction() == QBoxLayout::LeftToRight;
    for (const BottomBarItem item : BottomBarOrder({.Podglad = shown(btnPodglad_),
                                    .Akceptuj = shown(btnAkceptuj_),
                                    .Zamow = shown(order),
                                    .Specyfikacja = shown(btnSpecyfikacja_),
                                    .PomocniczyZakup = shown(auxiliary),
                                    .Aktualizuj = shown(update),
                                    .Biezacy = shown(current)})) {
        const bool check = item == BottomBarItem::kAktualizuj || item == BottomBarItem::kBiezacy;
        // The gap parts the two check boxes, so it is added only when the first one is there and
        // the row runs from left to right. In a column it would push the second box down.
        if (item == BottomBarItem::kBiezacy && shown(update) && sideBySide)
            checkBar_->addSpacing(35);
        (check ? checkBar_ : static_cast<QBoxLayout*>(bottomBar_))->addWidget(widgetOf(item));
    }
    // The stretch has to come after the last widget; it takes the spare room and keeps the items
    // together at the start of the row.
    bottomBar_->addStretch(1);
    checkBar_->addStretch(1);
}

}  // namespace orv::trade::ui
