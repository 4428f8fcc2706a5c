// The business-event field of the editor: what is typed into it and left
// becomes an event (the first whose name holds it, or a copy of the most
// similar one under the typed name), "<Edytuj zdarzenia>" opens the event
// editor, which OK accepts first, and the save keeps the event and, for
// one of the month's events, the kind's last event.

#include "controls/fields/my_combo_box.h"
#include "controls/fields/my_date_time_picker.h"
#include "platform/win1250.h"
#include "trade/documents/document_validation.h"
#include "trade/documents/event_choices.h"
#include "trade/editor/ui/features/event_feature.h"
#include "trade/editor/ui/frames/header_frame.h"

#include "fake_event_choices.h"
#include "feature_editor_fixture.h"

#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <ostream>

namespace orv::trade::ui {
namespace {

using namespace orv::literals;
using model::SectionCode;
using test::FakeEventEditor;
using test::FakeEvents;

// Opens an editor with the event feature over fake events and a fake event editor. StoreInvoice
// prepares the document, OpenShown loads it, and TypeAndLeave acts as the user. The results are
// read from events_, view_, the prompts and the stores. events_ and view_ are members because the
// editor keeps using them while it is open.
class EventFeatureTest : public test::FeatureEditorTest {
protected:
    // An invoice with the event of the id, or with its copy text; the
    // ledger is on.
    void StoreInvoice(const std::string& event, const std::string& copy = {})
    {
        // StoreDocument comes first; the ledger's field table and the event keys are then laid
        // over what it stored.
        StoreDocument(SectionCode::kSalesInvoice, {{.Name = "Kawa", .Price = Currency::FromUnits(10)}});
        HeaderFieldSettings settings;
        settings.LedgerOn = true;
        fields_ = std::make_unique<HeaderFieldTable>(settings, [](SectionCode) { return true; });
        // The context holds a plain pointer, so it must be set again once fields_ has been given a
        // new table.
        context_.Fields = fields_.get();
        db_.header.WriteString(kKey, "Zdarz", event);
        // The copy text is written only when given, so an ordinary invoice has the event's id and
        // no copy from this helper.
        if (!copy.empty())
            db_.header.WriteString(kKey, "ZdarzK", copy);
    }
    std::unique_ptr<TDocumentEditor> OpenShown(bool withEventEditor = true)
    {
        // A null editor stands for a program without the event editor, where the field must not
        // offer "<Edytuj zdarzenia>".
        FakeEventEditor* view = withEventEditor ? &view_ : nullptr;
        auto editor = OpenWith({EventFeature::Factory({.Events = events_, .Editor = view})},
                               [this](DocumentEditorServices& services) {
                                   // The ledger is switched on both for the editor and for loading
                                   // the document, and loading gets the same events_ that the
                                   // feature uses, so both work on one current event.
                                   services.LedgerOn = true;
                                   services.Load.LedgerOn = true;
                                   services.Load.Events = &events_;
                               });
        editor->resize(1200, 760);
        editor->show();
        editor->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(editor.get()));
        orv::test::Settle();
        return editor;
    }
    static controls::TMyComboBox& Field(TDocumentEditor& editor) { return *editor.Ogolne()->cbZdarzenie(); }
    // The field holds Windows-1250 text while the literals here are UTF-8, so the text is
    // converted before it is compared.
    static std::string Shown(TDocumentEditor& editor) { return platform::Win1250ToUtf8(Field(editor).Text()); }
    // The user types over the field and leaves it; the exit handling runs
    // after the field's delay.
    static void TypeAndLeave(TDocumentEditor& editor, const char* text)
    {
        // Leaving the field starts a timer rather than handling the text at once. Waiting until it
        // stops, then settling, lets the handling finish before the caller checks the result.
        QTimer& timer = editor.FindFeature<EventFeature>()->ExitTimer();
        orv::test::TypeOverAndLeave(Field(editor).lineEdit(), QString::fromUtf8(text));
        EXPECT_TRUE(QTest::qWaitFor([&timer] { return !timer.isActive(); }));
        orv::test::Settle();
    }

    FakeEvents events_;
    FakeEventEditor view_;
};

TEST_F(EventFeatureTest, TheFieldOffersNoEventTheMonthsEventsAndTheEditorAndShowsTheLoadedEvent)
{
    StoreInvoice("z");
    auto editor = OpenShown();
    util::TStringList expected;
    // The order is part of the check: no event first, then the month's events by name, and the
    // choice that opens the editor last.
    for (const char* item : {"Brak zdarzenia", "Przyjęcie zaliczki", "Sprzedaż towarów", "Sprzedaż usług",
                             "Zakup towarów", "<Edytuj zdarzenia>"})
        expected.Add(platform::Utf8ToWin1250(item));
    EXPECT_EQ(Field(*editor).Items().Text(), expected.Text());
    EXPECT_EQ(Shown(*editor), "Przyjęcie zaliczki");
    // Showing the loaded event must not count as an edit.
    EXPECT_FALSE(editor->IsChanged());
    // Without the event editor its choice is not offered.
    auto without = OpenShown(false);
    // With no event editor the last item is an ordinary event, where the first editor had "<Edytuj
    // zdarzenia>".
    EXPECT_EQ(platform::Win1250ToUtf8(Field(*without).Items()[Field(*without).count() - 1]), "Zakup towarów");
}

TEST_F(EventFeatureTest, AnIssueDateInAnotherMonthOffersThatMonthsEvents)
{
    StoreInvoice("z");
    auto editor = OpenShown();
    // Checked before the date is changed as well, so that finding the April event afterwards
    // proves that the choices were reloaded.
    EXPECT_LT(Field(*editor).findText(QString::fromUtf8("Wiosenna sprzedaż")), 0);
    editor->Ogolne()->edDataWystawienia()->SetDate(util::EncodeDate(2024, 4, 2));
    EXPECT_GE(Field(*editor).findText(QString::fromUtf8("Wiosenna sprzedaż")), 0);
    // The field still shows the document's event.
    EXPECT_EQ(Shown(*editor), "Przyjęcie zaliczki");
}

struct TypedCase {
    const char* name;
    const char* typed;
    // The current event after leaving, and what the field shows.
    const char* current;
    const char* shown;
};
// GoogleTest finds this overload by argument lookup and prints the case's name in messages instead
// of the raw bytes of the struct.
void PrintTo(const TypedCase& c, std::ostream* out) { *out << c.name; }

class EventTypingTest : public EventFeatureTest, public testing::WithParamInterface<TypedCase> {};

// The invoice starts with the event "z", so any result below, including no event, is a change from
// the loaded state.
TEST_P(EventTypingTest, LeavingTheFieldTurnsTheTypedTextIntoAnEvent)
{
    StoreInvoice("z");
    auto editor = OpenShown();
    TypeAndLeave(*editor, GetParam().typed);
    EXPECT_EQ(events_.CurrentName(), GetParam().current);
    EXPECT_EQ(Shown(*editor), GetParam().shown);
    EXPECT_TRUE(editor->IsChanged());
    // Nothing was asked: the text found its event, or meant none.
    EXPECT_TRUE(prompts_.asked.empty());
}

// "sprzed" is part of both "Sprzedaż towarów" and "Sprzedaż usług", and the first in the list
// wins. "usł" is found in the middle of a name, and "ZAKUP" regardless of letter case. An emptied
// field means no event and is filled with "Brak zdarzenia".
INSTANTIATE_TEST_SUITE_P(Texts, EventTypingTest,
                         testing::Values(TypedCase{"PartOfAName", "sprzed", "Sprzedaż towarów", "Sprzedaż towarów"},
                                         TypedCase{"OtherLetterCase", "ZAKUP", "Zakup towarów", "Zakup towarów"},
                                         TypedCase{"LaterInTheName", "usł", "Sprzedaż usług", "Sprzedaż usług"},
                                         TypedCase{"NoEvent", "brak zdarzenia", "<none>", "brak zdarzenia"},
                                         TypedCase{"Empty", "", "<none>", "Brak zdarzenia"}),
                         [](const testing::TestParamInfo<TypedCase>& info) { return std::string(info.param.name); });

// One answer to the question asked for an unknown name. copiedFrom is the id of the event that
// served as the pattern, and is empty when nothing was copied.
struct NewEventCase {
    const char* name;
    // The dialog's answer; none: Cancel.
    std::optional<const char*> answer;
    const char* current;
    const char* shown;
    const char* copiedFrom;
};
void PrintTo(const NewEventCase& c, std::ostream* out) { *out << c.name; }

class NewEventTest : public EventFeatureTest, public testing::WithParamInterface<NewEventCase> {};

// "Hurtownia" is not part of any listed name, so the search fails and the user is asked. The
// answer then decides between a copy, no event, and going back to the current one.
TEST_P(NewEventTest, ANameNoEventHoldsAsksForTheMostSimilarEvent)
{
    StoreInvoice("z");
    auto editor = OpenShown();
    const NewEventCase& c = GetParam();
    // The answer has to be queued before the field is left, because the question comes up during
    // the exit handling. An empty optional acts as Cancel; a text is converted to the encoding of
    // the offered items.
    prompts_.values = {c.answer ? std::optional<std::string>(platform::Utf8ToWin1250(*c.answer)) : std::nullopt};
    TypeAndLeave(*editor, "Hurtownia");
    ASSERT_EQ(prompts_.asked.size(), 1U);
    const util::ValueQuestion& question = prompts_.asked[0];
    EXPECT_EQ(question.Caption, "Nowe zdarzenie");
    EXPECT_EQ(question.Prompt, "Wybierz zdarzenie najbardziej podobne do wpisanego:");
    EXPECT_EQ(question.Kind, util::ValueKind::kChoice);
    // The same choices as in the field but without "<Edytuj zdarzenia>", which is not an event
    // that could be copied.
    EXPECT_EQ(question.Items, (std::vector<std::string>{"Brak zdarzenia", "Przyjęcie zaliczki"_w, "Sprzedaż towarów"_w,
                                                        "Sprzedaż usług"_w, "Zakup towarów"_w}));
    // The kind's proposed event is preselected.
    EXPECT_EQ(question.Value, "Sprzedaż towarów"_w);
    EXPECT_EQ(events_.CurrentName(), c.current);
    EXPECT_EQ(Shown(*editor), c.shown);
    EXPECT_EQ(events_.copiedFrom, c.copiedFrom);
    // Compared as std::string, since comparing the two character pointers would test addresses and
    // not the text. Just the case that copies event "s" has a new event to look for.
    if (std::string(c.copiedFrom) == "s") {
        // The copy joined the choices, sorted, and is stored with the
        // document.
        EXPECT_GE(Field(*editor).findText("Hurtownia"), 0);
        EXPECT_TRUE(editor->IsChanged());
        // The document refers to the copy by the copy's own id, "n4" in the fake, and not by the
        // id "s" it was copied from.
        EXPECT_EQ(editor->RecordShown().BusinessEvent, events_.Listed("n4")->Id);
    }
}

// With "Sprzedaż towarów" chosen, event "s" is copied and the typed name becomes the current
// event. "Brak zdarzenia" clears the event, and Cancel brings back "Przyjęcie zaliczki", which the
// invoice was loaded with.
INSTANTIATE_TEST_SUITE_P(Answers, NewEventTest,
                         testing::Values(NewEventCase{"SimilarEventCopiedUnderTheTypedName", "Sprzedaż towarów",
                                                      "Hurtownia", "Hurtownia", "s"},
                                         NewEventCase{"NoEvent", "Brak zdarzenia", "<none>", "Brak zdarzenia", ""},
                                         NewEventCase{"CancelShowsTheCurrentEventAgain", std::nullopt,
                                                      "Przyjęcie zaliczki", "Przyjęcie zaliczki", ""}),
                         [](const testing::TestParamInfo<NewEventCase>& info) { return std::string(info.param.name); });

// Picking the last choice is a command and not a value: it opens the event editor and leaves the
// event alone until that editor is accepted.
TEST_F(EventFeatureTest, EditEventsOpensTheEventEditorWhoseOkSetsTheChosenEvent)
{
    StoreInvoice("z");
    auto editor = OpenShown();
    controls::TMyComboBox& field = Field(*editor);
    field.setFocus();
    orv::test::Settle();
    // The user picks the last choice from the list.
    field.setCurrentIndex(field.count() - 1);
    orv::test::Settle();
    // Comparing the whole list checks that the editor was opened once, and for the kind of this
    // document.
    EXPECT_EQ(view_.opened, std::vector<SectionCode>{SectionCode::kSalesInvoice});
    // No event was set: the field shows the current one again.
    EXPECT_EQ(events_.CurrentName(), "Przyjęcie zaliczki");
    EXPECT_EQ(Shown(*editor), "Przyjęcie zaliczki");
    // Leaving the field while the editor is open runs no exit handling.
    QTest::keyClick(field.lineEdit(), Qt::Key_Tab);
    // An exit handled now would take the field's text as a typed event while the event editor is
    // still open to set one.
    EXPECT_FALSE(editor->FindFeature<EventFeature>()->ExitTimer().isActive());

    // The fake hands over this event when it is accepted; "u" is the id of "Sprzedaż usług".
    view_.chosen = events_.Listed("u");
    ASSERT_TRUE(view_.Accept());
    EXPECT_EQ(events_.CurrentName(), "Sprzedaż usług");
    EXPECT_EQ(Shown(*editor), "Sprzedaż usług");
}

// Follows one document through a refused and then an accepted OK, with the event editor open from
// the start.
TEST_F(EventFeatureTest, OkAcceptsAnOpenEventEditorFirstAndARefusingOneKeepsTheDocumentUnsaved)
{
    StoreInvoice("z");
    auto editor = OpenShown();
    Field(*editor).setCurrentIndex(Field(*editor).count() - 1);
    ASSERT_TRUE(view_.IsOpen());
    // This call succeeds and leaves the event editor open, since the Confirm below is still
    // refused by it.
    EXPECT_TRUE(editor->CloseSideFrames(true));
    // Refused: nothing is saved and the editor stays open.
    view_.refuses = true;
    // An edit that a save would write, so the empty "Uwagi" read below shows that the refused OK
    // stopped before the stores were touched.
    editor->Ogolne()->cbUwagi()->SetWindowText("Zmienione");
    EXPECT_FALSE(editor->Confirm());
    EXPECT_EQ(view_.accepts, 1);
    EXPECT_EQ(db_.header.ReadString(kKey, "Uwagi", ""), "");
    // Accepted: its event is the document's, saved with it.
    view_.refuses = false;
    view_.chosen = events_.Listed("k");
    ASSERT_TRUE(editor->Confirm()) << (prompts_.shown.empty() ? std::string() : prompts_.shown[0].Text);
    // The second OK asked the event editor again instead of relying on the earlier refusal.
    EXPECT_EQ(view_.accepts, 2);
    EXPECT_FALSE(view_.IsOpen());
    // Event "k" was chosen in the event editor during the OK, so finding it in the store shows
    // that the editor is accepted before the document is written.
    EXPECT_EQ(db_.header.ReadString(kKey, "Zdarz", ""), "k");
}

// The event keys stored before the editor opens and the values expected after OK. The id goes back
// into the header in both cases, while the last event depends on whether the month lists it.
struct SavedCase {
    const char* name;
    const char* stored;
    const char* copy;
    // "Zdarz" after the save and the kind's last event ("ostatnie"/"Zdarz1").
    const char* saved;
    const char* last;
};
void PrintTo(const SavedCase& c, std::ostream* out) { *out << c.name; }

class SavedEventTest : public EventFeatureTest, public testing::WithParamInterface<SavedCase> {};

TEST_P(SavedEventTest, TheSaveKeepsTheEventAndTheLastEventOnlyForAListedOne)
{
    StoreInvoice(GetParam().stored, GetParam().copy);
    auto editor = OpenShown();
    // A value planted before the save, so that both outcomes are visible: a listed event replaces
    // it with its id, and an unlisted one replaces it with an empty text.
    db_.settings.WriteString("ostatnie", "Zdarz1", "before");
    // Nothing was edited here, so the document is marked as changed to give OK something to save.
    editor->MarkModified();
    ASSERT_TRUE(editor->Confirm()) << (prompts_.shown.empty() ? std::string() : prompts_.shown[0].Text);
    EXPECT_EQ(db_.header.ReadString(kKey, "Zdarz", "<none>"), GetParam().saved);
    EXPECT_EQ(db_.settings.ReadString("ostatnie", "Zdarz1", "<none>"), GetParam().last);
}

// "s" is among the month's events, so it is saved and remembered. "gone" is not: the document
// keeps the id, with its name taken from the copy, but the last event becomes empty and not
// "gone".
INSTANTIATE_TEST_SUITE_P(Events, SavedEventTest,
                         testing::Values(SavedCase{"Listed", "s", "", "s", "s"},
                                         SavedCase{"RemovedFromTheMonthShownFromItsCopy", "gone", "Stare zdarzenie",
                                                   "gone", ""}),
                         [](const testing::TestParamInfo<SavedCase>& info) { return std::string(info.param.name); });

// An empty "Zdarz" loads as "Brak zdarzenia", and OK then asks whether to go on without an event.
// Answering no must stop the save and lead the user to the field.
TEST_F(EventFeatureTest, ADocumentWithoutAnEventIsWarnedAtOkAndTheFieldTakesTheFocus)
{
    StoreInvoice("");
    // The other header fields are filled: the event is the only fault.
    for (const auto& [key, value] :
         {std::pair{"MWyst", "Kraków"}, {"SpZap", "przelewem"}, {"STrans", "własny sprzedawcy"}, {"Wyst", "Jan Nowak"}})
        db_.header.WriteString(kKey, key, platform::Utf8ToWin1250(value));
    auto editor = OpenShown();
    EXPECT_EQ(Shown(*editor), "Brak zdarzenia");
    // Set after opening, so it answers the question that Confirm raises.
    prompts_.answer = util::kPromptNo;
    EXPECT_FALSE(editor->Confirm());
    ASSERT_FALSE(prompts_.shown.empty());
    EXPECT_EQ(prompts_.shown.back().Text, "Nie podano opisu zdarzenia. " + ContinueAnywayQuestion());
    // An editable combo box can pass the focus to its line edit, so the focus on either one counts
    // as being in the field.
    EXPECT_TRUE(Field(*editor).hasFocus() || Field(*editor).lineEdit()->hasFocus());
}

// The waste register takes its event from the month by itself: the stored document gets no "Zdarz"
// here, yet the event is shown, and the field is disabled so that it can't be changed.
TEST_F(EventFeatureTest, TheWasteRegisterShowsItsMonthsWasteEvent)
{
    StoreDocument(SectionCode::kWaste, {});
    HeaderFieldSettings settings;
    settings.LedgerOn = true;
    fields_ = std::make_unique<HeaderFieldTable>(settings, [](SectionCode) { return false; });
    context_.Fields = fields_.get();
    // Added before the editor opens, because the event is expected to be shown straight after
    // loading.
    events_.extra = {{.Id = "o", .Name = "Sprzedaż odpadów"_w}};
    auto editor = OpenShown();
    EXPECT_EQ(Shown(*editor), "Sprzedaż odpadów");
    EXPECT_FALSE(Field(*editor).isEnabled());
    EXPECT_TRUE(view_.opened.empty());
}

// The company keeps the event's id, "u", and not its name. Entering the company replaces the
// invoice's event "z" with it, and the field shows the name belonging to that id.
TEST_F(EventFeatureTest, TheCounterpartysEventIsChosenByItsId)
{
    StoreInvoice("z");
    db_.companies.WriteString("Alfa", "Nazwa", "Alfa");
    db_.companies.WriteString("Alfa", "Zdarz1", "u");
    auto editor = OpenShown();
    orv::test::TypeCompany(editor.get(), "Alfa");
    EXPECT_EQ(events_.CurrentName(), "Sprzedaż usług");
    EXPECT_EQ(Shown(*editor), "Sprzedaż usług");
}

}  // namespace
}  // namespace orv::trade::ui
