/*
 * Lays the event editor over the host's page, serves it the loaded month and hands the chosen
 * event back. Open builds the frame and keeps the callback; the frame's accepted signal leads to
 * Accepted, which takes the frame down through Release and then calls the callback. Close takes it
 * down without the callback, but undoes nothing, since the edits were made in the month itself.
 * The month set is fetched through set_ for each request and no pointer to it is kept.
 */
#include "finance/ledger/ui/month_event_editor.h"

#include "finance/ledger/event_removal.h"
#include "finance/ledger/month_events.h"
#include "finance/ledger/ui/event_columns_frame.h"
#include "finance/ledger/ui/event_list_frame.h"
#include "platform/error.h"
#include "platform/win1250.h"
#include "util/dates/month_keys.h"
#include "util/prompts/user_prompts.h"

#include <QEvent>
#include <QWidget>

#include <utility>

namespace orv::finance::ui {

using namespace orv::literals;
using model::SectionCode;

namespace {

// The tree the editor starts in for the section: the income book, 201 or
// 202; the event list for the documents.
std::optional<LedgerBook> StartBook(SectionCode kind, LedgerBook incomeBook)
{
    // Both income sections lead to the book the company really keeps: the tax book's section opens
    // the lump-sum tree when that is the income book.
    switch (kind) {
    case SectionCode::kTaxBook:
    case SectionCode::kLumpSumLedger: return incomeBook;
    case SectionCode::kVatSalesRegister: return LedgerBook::kVatSales;
    case SectionCode::kVatPurchaseRegister: return LedgerBook::kVatPurchases;
    default: return std::nullopt;
    }
}

}  // namespace

MonthEventEditor::MonthEventEditor(std::function<MonthEventSet*()> set, trade::EventChoices& choices,
                                   EventRemoval& removal, util::UserPrompts& prompts, MonthEventEditorHost host)
    : set_(std::move(set)), choices_(choices), removal_(removal), prompts_(prompts), host_(std::move(host))
{}

MonthEventEditor::~MonthEventEditor()
{
    if (page_)
        page_->removeEventFilter(this);
    // Deleted at once, not later as in Release: the frame holds a reference to this object as its
    // month and must not outlive it.
    delete frame_.data();
}

// For the calls that cannot work without a month set. Open and Date test set_ themselves, because
// they have an answer for its absence.
MonthEventSet& MonthEventEditor::Set() const
{
    MonthEventSet* set = set_ ? set_() : nullptr;
    if (!set)
        throw orv::Error("Brak danych księgowych otwartej firmy."_w);
    return *set;
}

void MonthEventEditor::Open(SectionCode kind, std::function<void(std::optional<trade::BusinessEvent>)> accepted)
{
    QWidget* page = host_.Page ? host_.Page() : nullptr;
    // With an editor already open the call does nothing, and the callback passed to it is dropped
    // without being called.
    if (frame_ || !page || !set_ || !set_())
        return;
    MonthEventSet& set = Set();
    // A month that is already loaded is kept as it is, with the changes made to it.
    if (set.LoadedMonth().empty())
        (void)set.LoadMonthEvents(true, Date());
    // A refused month is not written: what the editor changed would be lost.
    if (set.ReadOnly()) {
        (void)prompts_.Ask("Zdarzenia i kolumny tego miesiąca są uszkodzone i nie mogą być zmieniane. "
                           "Wybierz dokument z innego miesiąca."_w,
                           util::PromptKind::kWarning, util::PromptButtons::kOk);
        return;
    }
    // Must be set before the frame asks for the preferred event, since PreferredEventId falls back
    // on the default of this section.
    kind_ = kind;
    accepted_ = std::move(accepted);
    page_ = page;
    frame_ = new TZdarzKolFrame(*this, prompts_, page);
    frame_->setGeometry(page->rect());
    // It covers the document: nothing of the editor below shows through.
    frame_->setAutoFillBackground(true);
    page->installEventFilter(this);
    connect(frame_, &TZdarzKolFrame::accepted, this, &MonthEventEditor::Accepted);
    frame_->raise();
    frame_->show();
    if (host_.Cover)
        host_.Cover(true);
    frame_->FocusStart(StartBook(kind, set.IncomeBook()));
}

bool MonthEventEditor::IsOpen() const { return !frame_.isNull(); }

TZdarzKolFrame* MonthEventEditor::Frame() const { return frame_.data(); }

// True with no editor open, so a caller can go on. When the checks pass, the frame raises
// accepted(), so the editor is already closed on return.
bool MonthEventEditor::Accept()
{
    if (!frame_)
        return true;
    return frame_->Accept();
}

void MonthEventEditor::Accepted()
{
    if (!frame_)
        return;
    // Copied out before the frame is released; it stays empty when no event is edited.
    std::optional<trade::BusinessEvent> chosen;
    if (const TZdarzenie* event = frame_->EventList().Edited())
        chosen = trade::BusinessEvent{.Id = event->Id, .Name = event->GetDisplayName(Date())};
    // The editor is closed before the callback runs, so the callback finds IsOpen() false and may
    // open it again.
    const auto accepted = Release();
    if (accepted)
        accepted(chosen);
}

void MonthEventEditor::Close()
{
    if (frame_)
        (void)Release();
}

// Needs an open frame; both callers check for one.
std::function<void(std::optional<trade::BusinessEvent>)> MonthEventEditor::Release()
{
    if (page_)
        page_->removeEventFilter(this);
    // Freed once the event it is in (its own OK) has returned.
    TZdarzKolFrame* frame = frame_;
    // Cleared at once, so the editor counts as closed while the hidden frame still waits for its
    // deletion.
    frame_ = nullptr;
    frame->hide();
    frame->deleteLater();
    if (host_.Cover)
        host_.Cover(false);
    // The exchange empties accepted_, so one opening calls its callback at most once.
    return std::exchange(accepted_, nullptr);
}

bool MonthEventEditor::eventFilter(QObject* watched, QEvent* event)
{
    // Open sized the frame to the page once; this keeps it covering the page as that is resized.
    if (watched == page_ && frame_ && event->type() == QEvent::Resize)
        frame_->setGeometry(page_->rect());
    return QObject::eventFilter(watched, event);
}

LedgerBook MonthEventEditor::IncomeBook() const { return Set().IncomeBook(); }

TKolumna& MonthEventEditor::Tree(LedgerBook book) { return Set().Tree(book); }

TZdarzeniaLista& MonthEventEditor::Events() { return Set().Events(); }

// The host's date comes first, then the date of the loaded month's key, and 0 when neither gives
// one. It does not throw without a month set, unlike the calls that use Set().
DateTime MonthEventEditor::Date() const
{
    if (host_.Date)
        if (const DateTime date = host_.Date(); date > 0)
            return date;
    MonthEventSet* set = set_ ? set_() : nullptr;
    const DateTime month = set ? util::TryYearMonthKeyToDate(set->LoadedMonth()) : 0;
    return month > 0 ? month : DateTime(0);
}

std::string MonthEventEditor::PreferredEventId() const
{
    // The event the set holds as current wins over the default for the section.
    if (const TZdarzenie* current = Set().Current())
        return current->Id;
    const std::optional<trade::BusinessEvent> proposed = choices_.DefaultEvent(kind_, false);
    return proposed ? proposed->Id : std::string();
}

std::vector<std::string> MonthEventEditor::VatRateLabels() const
{
    return host_.VatRateLabels ? host_.VatRateLabels() : std::vector<std::string>{};
}

StoredDefinitions MonthEventEditor::OriginalDefinitions(LedgerBook book)
{
    MonthEventSet::StoredTexts texts = Set().PreviousDefinitions(book);
    return {.TreeText = std::move(texts.Tree), .EventsText = std::move(texts.Events)};
}

void MonthEventEditor::EventRemoved(const TZdarzenie& event)
{
    // The removal gets the id and the event's full text, not the object, because the caller frees
    // that right after.
    removal_.StartRemoveEventThread(event.Id, event.GetAsString());
    MonthEventSet& set = Set();
    // Compared by address: the set must not keep pointing to the event about to be freed.
    if (set.Current() == &event)
        set.SetCurrent(nullptr);
}

void MonthEventEditor::MarkChanged()
{
    // The host's functions are optional, so each is tested before its call.
    if (host_.MarkChanged)
        host_.MarkChanged();
}

}  // namespace orv::finance::ui
