/*
 * Turns the text of the header's event field into the document's current event. FieldChanged
 * applies a matching event while the user types, and HandleExit, run a moment after the focus
 * leaves, settles what remains and may ask for a new event. Both end in Apply, which ignores an
 * event that is already current. Attach has to come before DocumentLoaded, which fills the choices
 * and sets the month that IssueDateChanged compares with. Fills made by the feature raise
 * filling_, so they are not read as typing.
 */
#include "trade/editor/ui/features/event_feature.h"

#include "controls/fields/my_combo_box.h"
#include "controls/fields/my_date_time_picker.h"
#include "controls/text/qt_text.h"
#include "trade/companies/company_defaults.h"
#include "trade/editor/ui/frames/header_frame.h"
#include "util/dates/date_time.h"
#include "util/dates/month_keys.h"
#include "util/text/locale_compare.h"
#include "util/text/text_helpers.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

#include <algorithm>

namespace orv::trade::ui {

namespace {

// The delay between leaving the field and the exit handling; entering the
// field again within it cancels the handling.
constexpr int kExitDelayMs = 250;
constexpr int kNewEventHelp = 11700;

// The watcher of the field's focus: entering and leaving (not for a popup
// list's moment) reach the feature through the context object it lives in.
class EventFieldFocus : public QObject {
public:
    // As a child of the context the watcher is deleted with it, and Qt drops a deleted object from
    // the filters of the field.
    EventFieldFocus(QObject& context, std::function<void(bool entered)> handler)
        : QObject(&context), handler_(std::move(handler))
    {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const bool in = event->type() == QEvent::FocusIn;
        if (in || event->type() == QEvent::FocusOut) {
            // Opening the drop-down list also takes the focus from the field. Counting that as
            // leaving would start the exit handling while the user is still choosing.
            if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
                handler_(in);
        }
        // The base filter returns false, so the field still handles the focus event itself.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(bool entered)> handler_;
};

}  // namespace

const std::string& EventFeature::WithoutEventText()
{
    static const std::string text = "Brak zdarzenia";
    return text;
}

const std::string& EventFeature::EditEventsText()
{
    // FieldChanged recognizes the edit line by comparing the field's text with this string, so the
    // list and the test have to share it.
    static const std::string text = "<Edytuj zdarzenia>";
    return text;
}

EventFeature::EventFeature(Services services) : services_(services) {}

// The field outlives the feature: the focus watcher and the connections go
// with the context object.
EventFeature::~EventFeature() = default;

EditorFeatureFactory EventFeature::Factory(Services services)
{
    // The factory copies Services, but that copy still refers to the caller's EventChoices and
    // editor, which must outlive the factory and its features.
    return [services] { return std::make_unique<EventFeature>(services); };
}

controls::TMyComboBox& EventFeature::Field() const { return *host_->Header().cbZdarzenie(); }

bool EventFeature::Offered() const { return host_ && host_->IsShown(HeaderField::kBusinessEvent); }

DateTime EventFeature::DocumentDate() const { return util::DateOf(host_->Header().edDataWystawienia()->Date()); }

void EventFeature::Attach(EditorHost& host)
{
    host_ = &host;
    context_ = std::make_unique<QObject>();
    // The timer is made even when the field is not offered, because DocumentLoaded stops it and
    // ExitTimer returns it without a check.
    exitTimer_ = new QTimer(context_.get());
    exitTimer_->setObjectName("tmZdarzExit");
    exitTimer_->setSingleShot(true);
    exitTimer_->setInterval(kExitDelayMs);
    QObject::connect(exitTimer_, &QTimer::timeout, context_.get(), [this] { HandleExit(); });
    if (!Offered())
        return;
    controls::TMyComboBox& field = Field();
    // The user types a name or a part of one; the list offers the month's
    // events.  No completion: the typed text is what the exit handling
    // reads.
    field.SetStyle(controls::TComboBoxStyle::csDropDown);
    // Otherwise Enter would add the typed text to the list as a line that belongs to no event.
    field.setInsertPolicy(QComboBox::NoInsert);
    field.setCompleter(nullptr);
    auto* focus = new EventFieldFocus(*context_, [this](bool entered) {
        if (entered)
            FieldEntered();
        else
            FieldLeft();
    });
    field.installEventFilter(focus);
    // The inner line edit is watched as well as the box. If both report the same leaving, the
    // second start only begins the delay again.
    if (QLineEdit* edit = field.lineEdit())
        edit->installEventFilter(focus);
    QObject::connect(&field, &controls::TMyComboBox::changed, context_.get(), [this] { FieldChanged(); });
    QObject::connect(host.Header().edDataWystawienia(), &QDateTimeEdit::dateTimeChanged, context_.get(),
                     [this] { IssueDateChanged(); });
}

void EventFeature::DocumentLoaded()
{
    // An exit still waiting from the previous document would otherwise apply its text to this one.
    exitTimer_->stop();
    // An empty month keeps IssueDateChanged from acting; it stays empty when the field is not
    // offered.
    filledMonth_.clear();
    if (!Offered()) {
        // The waste register shows its month's waste event, as the loading
        // chose it, where its layout shows the field.
        ++filling_;
        Field().clear();
        if (host_->LoadedEvent())
            Field().AddItem(host_->LoadedEvent()->Name);
        --filling_;
        return;
    }
    // The current event is set first and the choices are filled next, since ShowCurrent needs the
    // event and looks for its name among the lines.
    services_.Events.SetCurrent(host_->LoadedEvent(), host_->Record().EventCopy);
    FillChoices(DocumentDate());
    ShowCurrent();
}

// When the field is not offered, the record's event is left as it is and not emptied.
void EventFeature::StoreInto(DocumentRecord& record) const
{
    if (Offered())
        record.BusinessEvent = CurrentId();
}

void EventFeature::PrepareSave(ConfirmRequest& request)
{
    // The kind's last event is remembered only for one of the month's
    // events, not for a copy the month no longer lists.
    if (Offered())
        request.Save.Editor.EventListed = services_.Events.CurrentListed();
}

std::string EventFeature::CurrentId() const
{
    if (!Offered())
        return {};
    const std::optional<BusinessEvent> current = services_.Events.Current(DocumentDate());
    return current ? current->Id : std::string();
}

void EventFeature::ChooseById(const std::string& id)
{
    if (!Offered() || id.empty())
        return;
    const std::vector<BusinessEvent> events = services_.Events.EventsOfMonth(DocumentDate());
    const auto found = std::find_if(events.begin(), events.end(), [&id](const BusinessEvent& e) { return e.Id == id; });
    // An event that is already current is not set again, so the company's defaults do not mark the
    // document changed for nothing.
    if (found == events.end() || found->Id == CurrentId())
        return;
    // Unlike Apply, this leaves the company's remembered event alone.
    services_.Events.SetCurrent(*found, {});
    FillChoices(DocumentDate());
    ShowCurrent();
    host_->MarkChanged();
}

bool EventFeature::EventEditorOpen() const { return services_.Editor && services_.Editor->IsOpen(); }

// Without an editor nothing can stay open, so the answer is true.
bool EventFeature::AcceptEventEditor() { return !services_.Editor || services_.Editor->Accept(); }

void EventFeature::FillChoices(DateTime date)
{
    util::TStringList items;
    items.Add(WithoutEventText());
    for (const BusinessEvent& event : services_.Events.EventsOfMonth(date))
        items.Add(event.Name);
    if (services_.Editor)
        items.Add(EditEventsText());
    // The month is noted before the early return: two months may list the same names, and the key
    // still has to follow the date.
    filledMonth_ = util::DateToYearMonthKey(date);
    controls::TMyComboBox& field = Field();
    if (items.Text() == field.Items().Text())
        return;
    ++filling_;
    // Replacing the lines can change the edit text, so what the user has typed is kept and put
    // back.
    const QString shown = field.currentText();
    field.SetItems(items);
    field.setEditText(shown);
    --filling_;
}

void EventFeature::ShowCurrent()
{
    const std::optional<BusinessEvent> current = services_.Events.Current(DocumentDate());
    SetFieldText(current ? current->Name : WithoutEventText());
}

void EventFeature::SetFieldText(const std::string& text)
{
    ++filling_;
    controls::TMyComboBox& field = Field();
    // The match is exact and case-sensitive, so a longer name that merely contains the text is not
    // selected.
    const int index = field.findText(controls::ToQString(text), Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (index >= 0)
        field.setCurrentIndex(index);
    // Set even when no line matched: a document's event that the month no longer lists still shows
    // its name.
    field.setEditText(controls::ToQString(text));
    --filling_;
}

void EventFeature::FieldEntered() { exitTimer_->stop(); }

void EventFeature::FieldLeft()
{
    // The focus also leaves when the event editor opens, and the field's text is not to be settled
    // while it is open.
    if (!EventEditorOpen())
        exitTimer_->start();
}

void EventFeature::FieldChanged()
{
    if (filling_ > 0 || host_->IsLoading())
        return;
    const std::string text = Field().Text();
    if (services_.Editor && text == EditEventsText()) {
        OpenEventEditor();
        return;
    }
    // A text some event's name holds chooses that event at once.
    const std::string typed = util::Trim(text);
    // If a listed event is named "Zakup towarów", typing "tow" is enough to choose it; the field
    // keeps "tow" until the exit handling writes the whole name. An empty text or "Brak zdarzenia"
    // does not clear the event here, that also waits for the exit.
    if (!typed.empty() && !util::AnsiSameText(typed, WithoutEventText()))
        if (const std::optional<BusinessEvent> found = services_.Events.FindByNamePart(typed))
            Apply(found);
    host_->MarkChanged();
}

void EventFeature::IssueDateChanged()
{
    if (host_->IsLoading() || filledMonth_.empty())
        return;
    const DateTime date = DocumentDate();
    // A move from the 3rd to the 28th of one month keeps the choices and the shown text.
    if (util::DateToYearMonthKey(date) == filledMonth_)
        return;
    FillChoices(date);
    ShowCurrent();
}

void EventFeature::HandleExit()
{
    // When this is called directly, a timer still running must not settle the same text a second
    // time.
    exitTimer_->stop();
    // While the window is disabled the text is left unsettled and the current event stays.
    if (!Offered() || !host_->Window().isEnabled())
        return;
    const std::string typed = util::Trim(Field().Text());
    const DateTime date = DocumentDate();
    std::optional<BusinessEvent> chosen;
    if (typed.empty() || util::AnsiSameText(typed, WithoutEventText())) {
        if (typed.empty())
            SetFieldText(WithoutEventText());
    } else {
        const std::optional<BusinessEvent> current = services_.Events.Current(date);
        // The current event is compared by its whole name before the search by part. With "Zakup"
        // current and "Zakup paliwa" listed ahead of it, the typed "Zakup" keeps the current event
        // and is not taken for the other one.
        chosen = current && util::AnsiSameText(current->Name, typed) ? current : services_.Events.FindByNamePart(typed);
        if (!chosen) {
            bool cancelled = false;
            chosen = AskNewEvent(typed, cancelled);
            // Cancel returns before Apply, so the document keeps its event. No event without
            // Cancel means the user picked "Brak zdarzenia", and Apply then clears the current
            // one.
            if (cancelled) {
                ShowCurrent();
                return;
            }
            if (!chosen)
                SetFieldText(WithoutEventText());
        }
    }
    Apply(chosen);
    // The field shows the whole name of the event the text found.
    if (chosen)
        ShowCurrent();
}

std::optional<BusinessEvent> EventFeature::AskNewEvent(const std::string& typed, bool& cancelled)
{
    util::UserPrompts* prompts = host_->Prompts();
    // With nobody to ask, the question counts as cancelled and the current event stays.
    if (!prompts) {
        cancelled = true;
        return std::nullopt;
    }
    const DateTime date = DocumentDate();
    const std::vector<BusinessEvent> events = services_.Events.EventsOfMonth(date);
    util::ValueQuestion question{.Caption = "Nowe zdarzenie",
                                 .Prompt = "Wybierz zdarzenie najbardziej podobne do wpisanego:",
                                 .Kind = util::ValueKind::kChoice,
                                 .HelpContext = kNewEventHelp,
                                 .FormName = "NoweZdarzenie"};
    question.Items.push_back(WithoutEventText());
    for (const BusinessEvent& event : events)
        question.Items.push_back(event.Name);
    // The kind's default event, if there is one, is the answer proposed.
    if (const std::optional<BusinessEvent> proposed = services_.Events.DefaultEvent(host_->Context().Kind, false))
        question.Value = proposed->Name;
    const std::optional<std::string> answer = prompts->AskValue(question);
    if (!answer) {
        cancelled = true;
        return std::nullopt;
    }
    // The answer is a name, looked up in the same events that filled the question; of two with one
    // name the first is taken. "Brak zdarzenia" is expected to match none of them, which gives no
    // event with cancelled still false.
    const auto similar =
        std::find_if(events.begin(), events.end(), [&answer](const BusinessEvent& e) { return e.Name == *answer; });
    if (similar == events.end())
        return std::nullopt;
    // The copy is only added here and the choices are refilled for it; HandleExit makes it current
    // through Apply.
    const BusinessEvent copy = services_.Events.AddCopy(*similar, typed, date);
    FillChoices(date);
    return copy;
}

void EventFeature::Apply(const std::optional<BusinessEvent>& chosen)
{
    // No event counts as an empty id, so choosing none when none is current changes nothing
    // either.
    if ((chosen ? chosen->Id : std::string()) == CurrentId())
        return;
    services_.Events.SetCurrent(chosen, {});
    // The company block proposes the chosen event for its company.
    host_->CompanyRemembered().BusinessEvent = chosen ? chosen->Id : std::string();
    host_->MarkChanged();
}

void EventFeature::OpenEventEditor()
{
    // The field goes back to the current event while the editor is open.
    ShowCurrent();
    if (EventEditorOpen())
        return;
    // The editor may answer after the feature is gone. The pointer turns null with context_, and
    // the callback tests it before it touches any member.
    QPointer<QObject> alive = context_.get();
    services_.Editor->Open(host_->Context().Kind, [this, alive](std::optional<BusinessEvent> event) {
        if (!alive)
            return;
        // An answer without an event clears the current one. The choices are filled again because
        // the month's events may have been edited, and only then is the name shown.
        Apply(event);
        FillChoices(DocumentDate());
        ShowCurrent();
    });
}

}  // namespace orv::trade::ui
