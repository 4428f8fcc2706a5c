/*
 * Tests the two section frames of an estimate: the editor, where sections are added, renamed,
 * linked and removed, and the choice frame, which lists them with their totals. EditorFixture
 * loads a list of sections into the editor, which changes that same list, so the tests read
 * results from the list as well as from the controls. After a change the editor hands out its
 * earlier snapshot through applyChanges and then renews it. Leaving a section or closing the
 * editor goes through checks, whose questions are recorded and answered by RecordingPrompts.
 */
#include "trade/estimates/ui/section_choice.h"
#include "trade/estimates/ui/section_editor.h"

#include "controls/buttons/my_check_box.h"
#include "controls/dropdown/pull_memo.h"
#include "controls/dropdown/pull_memo3.h"
#include "controls/fields/my_calc.h"
#include "controls/fields/my_combo_box.h"
#include "controls/labels/info_label.h"
#include "controls/lists/vst_list_box.h"
#include "platform/win1250.h"
#include "trade/amounts/vat_rates.h"
#include "util/records/packed_record.h"

#include "recording_prompts.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace orv::trade::ui {
namespace {

using namespace orv::literals;

Currency C(double value) { return Currency::FromDouble(value); }

// The sum goods box puts its own item for the first position before these, so box item 1 is Cegła
// and item 3 is Transport.
const std::vector<std::string> kGoods = {"Cegła"_w, "Robocizna", "Transport"};

struct EditorFixture {
    // Loads the frame with one section for each name. The true passed to Load allows adding and
    // removing sections; matchesTemplate set to false disables the content box.
    explicit EditorFixture(const std::vector<std::string>& names, int selected = 0, bool matchesTemplate = true)
        : sections(VatRateList().LabelsWithComponents())
    {
        for (const std::string& name : names)
            sections.AddSection(name);
        frame = std::make_unique<TSekcje>(prompts);
        frame->Load(sections, selected, true, matchesTemplate, kGoods);
    }
    // findChild looks by type and object name and returns null when nothing fits, so the names in
    // the accessors below have to match those the frame gives its controls.
    template <typename T> T* Field(const char* name) const { return frame->findChild<T*>(name); }
    controls::TPullMemo3* Title() const { return Field<controls::TPullMemo3>("cbNazwa"); }
    controls::TMyCheckBox* Sum() const { return Field<controls::TMyCheckBox>("cxSuma"); }
    controls::TMyComboBox* SumGoods() const { return Field<controls::TMyComboBox>("cbTowar"); }
    controls::TMyCalc* Percent() const { return Field<controls::TMyCalc>("edProcent"); }
    controls::TMyCheckBox* Content() const { return Field<controls::TMyCheckBox>("cxSzablon"); }
    std::vector<std::string> Rows() const
    {
        const auto* list = Field<controls::TVSTListBox>("lxSekcje");
        std::vector<std::string> rows;
        for (int i = 0; i < list->Items().Count(); ++i)
            rows.push_back(list->Items()[i]);
        return rows;
    }
    // The title typed into the field and the field left.
    void TypeTitle(const std::string& title)
    {
        // The handlers are called directly, in the order in which a user's focus would bring them,
        // since no real focus change takes place here.
        frame->cbNazwaEnter();
        Title()->GetMemo()->SetText(title);
        frame->cbNazwaExit();
    }
    // The link box clicked as the user clicks it.
    void ClickSum() { QTest::mouseClick(Sum(), Qt::LeftButton, {}, QPoint(8, Sum()->height() / 2)); }
    void ChooseSumGoods(int item)
    {
        // The signal is emitted by hand to stand for the user's choice in the box.
        SumGoods()->SetItemIndex(item);
        emit SumGoods()->changed();
    }

    // The frame is declared last and so destroyed first, while the prompts and the sections it was
    // given still exist.
    test::RecordingPrompts prompts;
    TGrupyLista sections;
    std::unique_ptr<TSekcje> frame;
};

// Each check of the editor: what the user does on the sections, what he is
// told, what he answers, and where the editor stands afterwards.
struct CheckCase {
    std::string Name;
    std::vector<std::string> sections;
    int selected;
    std::function<void(EditorFixture&)> act;
    int answer;
    std::vector<std::string> messages;
    int selectedAfter;
    // The section being edited afterwards; -1: none.
    int editedAfter;
};

// googletest calls this to print a parameter. Without it a failing case would be shown as the raw
// bytes of the struct.
void PrintTo(const CheckCase& c, std::ostream* out) { *out << c.Name; }

class SectionEditorChecks : public testing::TestWithParam<CheckCase> {};

TEST_P(SectionEditorChecks, TellTheUserAndKeepOrLeaveTheSection)
{
    const CheckCase& c = GetParam();
    EditorFixture f(c.sections, c.selected);
    // The answer has to be set before the action, because a question is asked and answered inside
    // the calls that the action makes.
    f.prompts.answer = c.answer;
    c.act(f);
    EXPECT_EQ(f.prompts.Texts(), c.messages);
    EXPECT_EQ(f.frame->SelectedIndex(), c.selectedAfter);
    EXPECT_EQ(f.frame->EditedSection() ? f.sections.IndexOf(f.frame->EditedSection()) : -1, c.editedAfter);
}

const auto kTwo = std::vector<std::string>{"Materiały"_w, "Robocizna"};
const auto kThree = std::vector<std::string>{"Materiały"_w, "Robocizna", "Transport"};

INSTANTIATE_TEST_SUITE_P(Cases, SectionEditorChecks,
                         testing::Values(CheckCase{"AddedSectionLeftWithoutTitle",
                                                   kTwo,
                                                   0,
                                                   [](EditorFixture& f) {
                                                       // The new section is placed at index 2 and selected,
                                                       // and the click on row 0 tries to leave it. No keeps
                                                       // the editor where it is.
                                                       f.frame->btnDodajClick();
                                                       f.frame->lxSekcjeClick(0);
                                                   },
                                                   util::kPromptNo,
                                                   {GoOnQuestion(EmptySectionNameMessage())},
                                                   2,
                                                   2},
                                         CheckCase{"BlankTitleGoneOnYes",
                                                   kTwo,
                                                   1,
                                                   [](EditorFixture& f) {
                                                       // Spaces alone count as no title. Yes lets the user
                                                       // go on, so the click on row 0 takes effect.
                                                       f.TypeTitle("   ");
                                                       f.frame->lxSekcjeClick(0);
                                                   },
                                                   util::kPromptYes,
                                                   {GoOnQuestion(EmptySectionNameMessage())},
                                                   0,
                                                   0},
                                         CheckCase{"TitleRepeatedInOtherLetterCase",
                                                   kTwo,
                                                   1,
                                                   [](EditorFixture& f) {
                                                       // This has to match Materiały at index 0, so the
                                                       // comparison must fold the Polish letter Ł too and
                                                       // not just the ASCII letters.
                                                       f.TypeTitle("MATERIAŁY"_w);
                                                       f.frame->lxSekcjeClick(0);
                                                   },
                                                   util::kPromptNo,
                                                   {GoOnQuestion(RepeatedSectionNameMessage())},
                                                   1,
                                                   1},
                                         CheckCase{"OnlySectionIsNotRemoved",
                                                   {"Ogólne"_w},
                                                   0,
                                                   [](EditorFixture& f) { f.frame->btnUsunClick(); },
                                                   util::kPromptYes,
                                                   {OnlySectionMessage()},
                                                   0,
                                                   0},
                                         CheckCase{"SumBoxOfTheHighestSection",
                                                   kTwo,
                                                   0,
                                                   [](EditorFixture& f) { f.ClickSum(); },
                                                   util::kPromptOk,
                                                   {HighestSectionMessage()},
                                                   0,
                                                   0},
                                         CheckCase{"ZeroPercentKeptOnYes",
                                                   kTwo,
                                                   1,
                                                   [](EditorFixture& f) {
                                                       // Section 1 shows the link of the section above.
                                                       // Switching it on leaves the percent at 0, which
                                                       // would carry nothing down, so the editor asks when
                                                       // the section is left.
                                                       f.ClickSum();
                                                       f.frame->lxSekcjeClick(0);
                                                   },
                                                   util::kPromptYes,
                                                   {GoOnQuestion(ZeroSumPercentMessage())},
                                                   0,
                                                   0},
                                         CheckCase{"ZeroPercentRefusedOnNo",
                                                   kThree,
                                                   2,
                                                   [](EditorFixture& f) {
                                                       f.ClickSum();
                                                       f.frame->lxSekcjeClick(0);
                                                   },
                                                   util::kPromptNo,
                                                   {GoOnQuestion(ZeroSumPercentMessage())},
                                                   2,
                                                   2},
                                         CheckCase{"RepeatedTitleAndZeroPercentAskedTogether",
                                                   kTwo,
                                                   1,
                                                   [](EditorFixture& f) {
                                                       // Close runs the same checks as leaving a section.
                                                       // Both findings go into one question, the title
                                                       // before the percent although the box was clicked
                                                       // first, and a single No keeps the editor on section
                                                       // 1.
                                                       f.ClickSum();
                                                       f.TypeTitle("materiały"_w);
                                                       f.frame->Close();
                                                   },
                                                   util::kPromptNo,
                                                   {GoOnQuestion(RepeatedSectionNameMessage() +
                                                                 ZeroSumPercentMessage())},
                                                   1,
                                                   1},
                                         CheckCase{"NoMessageForASoundSection",
                                                   kThree,
                                                   1,
                                                   [](EditorFixture& f) {
                                                       // With 50 percent and a title of its own the section
                                                       // passes without a question. The prepared answer is
                                                       // No, so an unexpected question would also have
                                                       // stopped the move to row 2.
                                                       f.ClickSum();
                                                       f.Percent()->SetValue(C(50));
                                                       f.frame->lxSekcjeClick(2);
                                                   },
                                                   util::kPromptNo,
                                                   {},
                                                   2,
                                                   2}),
                         [](const testing::TestParamInfo<CheckCase>& info) { return info.param.Name; });

TEST(SectionEditor, TheHighestSectionsSumBoxStaysOffAndStoresNothing)
{
    EditorFixture f(kTwo, 0);
    QSignalSpy changed(f.frame.get(), &TSekcje::changed);
    // There is no section above section 0 on which the link could be stored, so the click does not
    // take hold: the box is off afterwards, the goods box is disabled and no changed signal goes
    // out.
    f.ClickSum();
    EXPECT_FALSE(f.Sum()->isChecked());
    EXPECT_FALSE(f.SumGoods()->isEnabled());
    EXPECT_FALSE(f.sections.GetItem(0)->SumToNext);
    EXPECT_FALSE(f.sections.GetItem(1)->SumToNext);
    EXPECT_EQ(changed.count(), 0);
}

TEST(SectionEditor, TheLinkShownOnASectionIsStoredOnTheSectionAbove)
{
    EditorFixture f(kThree, 2);
    // What the owner reprices against: the sections before each change.
    std::vector<std::string> snapshots;
    // The snapshot is turned into text inside the handler, because the editor renews it after the
    // signal and a kept reference would show the later state.
    QObject::connect(f.frame.get(), &TSekcje::applyChanges, f.frame.get(),
                     [&snapshots](const TGrupyLista& snapshot) { snapshots.push_back(snapshot.GetAsString()); });
    const std::string before = f.sections.GetAsString();

    f.ClickSum();
    EXPECT_TRUE(f.SumGoods()->isEnabled());
    EXPECT_TRUE(f.Percent()->isEnabled());
    f.ChooseSumGoods(1);
    f.Percent()->SetValue(C(12.5));

    // The editor stands on section 2 and the link goes to section 1, so sections 0 and 2 must stay
    // without one.
    const TGrupa& above = *f.sections.GetItem(1);
    EXPECT_TRUE(above.SumToNext);
    EXPECT_EQ(above.SumGoods(), "Cegła"_w);
    EXPECT_EQ(above.SumPercent, C(12.5));
    for (const int untouched : {0, 2}) {
        EXPECT_FALSE(f.sections.GetItem(untouched)->SumToNext);
        EXPECT_EQ(f.sections.GetItem(untouched)->SumPercent, Currency{});
    }
    // Each change handed the snapshot as it stood before it, then renewed.
    ASSERT_EQ(snapshots.size(), 3u);
    // The three changes are the click, the goods and the percent. The first one hands out the
    // state from before the click.
    EXPECT_EQ(snapshots.front(), before);
    EXPECT_EQ(f.frame->Snapshot()->GetAsString(), f.sections.GetAsString());
    // The snapshot is a copy, yet it can still tell which of its sections was copied from a given
    // section of the live list.
    EXPECT_EQ(f.frame->Snapshot()->IndexOfSource(f.sections.GetItem(2)), 2);

    // Another section shows its own link (none), and back again this one,
    // its goods found whatever the letter case.
    f.sections.GetItem(1)->SetSumGoods("CEGŁA"_w);
    // Selecting section 1 shows the link stored on section 0, which is off, so the controls go to
    // unchecked, item 0 and percent 0. Going back to section 2 finds CEGŁA as item 1.
    f.frame->lxSekcjeClick(1);
    EXPECT_FALSE(f.Sum()->isChecked());
    EXPECT_EQ(f.SumGoods()->ItemIndex(), 0);
    EXPECT_EQ(f.Percent()->Value(), Currency{});
    f.frame->lxSekcjeClick(2);
    EXPECT_TRUE(f.Sum()->isChecked());
    EXPECT_EQ(f.SumGoods()->ItemIndex(), 1);
    EXPECT_EQ(f.Percent()->Value(), C(12.5));

    // "(Pierwsza pozycja)": the first position, stored as no goods.
    f.ChooseSumGoods(0);
    EXPECT_EQ(f.sections.GetItem(1)->SumGoods(), "");
}

TEST(SectionEditor, ASwitchedOffLinkIsStoredAsNoPercentAndNoGoods)
{
    EditorFixture f(kTwo, 1);
    f.ClickSum();
    // Goods and percent are filled in first, so that the second click on the box has something to
    // drop.
    f.ChooseSumGoods(3);
    f.Percent()->SetValue(C(80));
    f.ClickSum();
    EXPECT_FALSE(f.sections.GetItem(0)->SumToNext);
    EXPECT_FALSE(f.SumGoods()->isEnabled());
    // The stored form, and what reads back from it.
    const util::TStringList fields = util::SplitToList(f.sections.GetItem(0)->Pack(false), util::kFieldSeparator);
    // Guards the indexing below. Field 2 holds the switch, field 3 the percent and field 4 the
    // goods; for a link that is off they must be 0, a packed zero and an empty text.
    ASSERT_GE(fields.Count(), 5);
    EXPECT_EQ(fields[2], "0");
    EXPECT_EQ(fields[3], util::CurrToPacked(Currency{}));
    EXPECT_EQ(fields[4], "");
    const TGrupa& copy = *f.frame->Snapshot()->GetItem(0);
    EXPECT_EQ(copy.SumPercent, Currency{});
    EXPECT_EQ(copy.SumGoods(), "");
}

TEST(SectionEditor, RemovingASectionKeepsItsPlaceOrTakesTheNewLast)
{
    struct Case {
        int removed;
        std::vector<std::string> rows;
        int selected;
    };
    // Removing row 2, the last, moves the selection to the new last, 1. Removing 1 or 0 keeps the
    // index, which then holds the section that followed: Transport or Robocizna.
    for (const Case& c : {Case{2, {"Materiały"_w, "Robocizna"}, 1}, Case{1, {"Materiały"_w, "Transport"}, 1},
                          Case{0, {"Robocizna", "Transport"}, 0}}) {
        SCOPED_TRACE(c.removed);
        EditorFixture f(kThree, c.removed);
        f.prompts.answer = util::kPromptYes;
        QSignalSpy removed(f.frame.get(), &TSekcje::sectionRemoved);
        int applied = 0;
        // The handler takes no argument, which Qt allows for a signal that carries one; here just
        // the number of calls matters.
        QObject::connect(f.frame.get(), &TSekcje::applyChanges, f.frame.get(), [&applied] { ++applied; });
        f.frame->btnUsunClick();
        EXPECT_EQ(f.prompts.Texts(), std::vector<std::string>{DeleteSectionQuestion()});
        EXPECT_EQ(f.sections.CreateNameList(), c.rows);
        EXPECT_EQ(f.Rows(), c.rows);
        EXPECT_EQ(f.frame->SelectedIndex(), c.selected);
        // The section edited before is gone from the list, so the editor must point at the one now
        // standing in the selected place.
        EXPECT_EQ(f.frame->EditedSection(), f.sections.GetItem(c.selected));
        EXPECT_EQ(f.Title()->GetText(), c.rows[static_cast<size_t>(c.selected)]);
        EXPECT_EQ(removed.count(), 1);
        EXPECT_EQ(applied, 1);
        EXPECT_EQ(f.frame->Snapshot()->Count(), 2);
    }
    // "No" keeps the section.
    EditorFixture f(kThree, 1);
    f.prompts.answer = util::kPromptNo;
    f.frame->btnUsunClick();
    EXPECT_EQ(f.sections.Count(), 3);
}

TEST(SectionEditor, TheContentBoxHasThreeStatesAndAClickLeavesTwo)
{
    // The state shown comes from two facts: ContentInNew gives Checked, content without it gives
    // PartiallyChecked, and neither gives Unchecked. A click on the partial state leads to
    // Checked, and further clicks switch between the two full states. Qt's own tristate box would
    // pass through the partial state again, so the second click of the first case would end there.
    struct Case {
        std::string Name;
        bool inNew;
        bool withContent;
        Qt::CheckState shown;
        // After one click and after a second.
        Qt::CheckState first;
        Qt::CheckState second;
    };
    for (const Case& c : {Case{"renewed", true, true, Qt::Checked, Qt::Unchecked, Qt::Checked},
                          Case{"empty", false, false, Qt::Unchecked, Qt::Checked, Qt::Unchecked},
                          Case{"taken from earlier", false, true, Qt::PartiallyChecked, Qt::Checked, Qt::Unchecked}}) {
        SCOPED_TRACE(c.Name);
        EditorFixture f(kTwo, 0);
        TGrupa& section = *f.sections.GetItem(1);
        // The section is prepared while section 0 is selected. The click on row 1 below makes the
        // editor show it, so these fields have to be set before that.
        section.ContentInNew = c.inNew;
        if (c.withContent)
            section.Content.AddComponent()->Name = "Cegła"_w;
        f.frame->lxSekcjeClick(1);
        EXPECT_EQ(f.Content()->checkState(), c.shown);
        f.Content()->click();
        EXPECT_EQ(f.Content()->checkState(), c.first);
        EXPECT_EQ(section.ContentInNew, c.first == Qt::Checked);
        // Switched off: the section's template content is dropped.
        EXPECT_EQ(section.Content.Count(), c.withContent && c.first == Qt::Checked ? 1 : 0);
        f.Content()->click();
        EXPECT_EQ(f.Content()->checkState(), c.second);
        EXPECT_EQ(section.ContentInNew, c.second == Qt::Checked);
    }
    EditorFixture differing(kTwo, 0, false);
    EXPECT_FALSE(differing.Content()->isEnabled());
}

TEST(SectionEditor, ATitleWithAReservedByteIsKeptReadableAndTheRecordWhole)
{
    EditorFixture f(kTwo, 1);
    QSignalSpy names(f.frame.get(), &TSekcje::namesChanged);
    // The bullet is the byte 95 hex in Windows-1250, which a packed record reserves. The title is
    // stored with an asterisk in its place, and both the field and the list row then show the
    // stored form instead of the typed one.
    f.TypeTitle("Robocizna • montaż"_w);
    ASSERT_EQ(f.sections.GetItem(1)->Name().find('\x95'), std::string::npos);
    const std::string stored = "Robocizna * montaż"_w;
    EXPECT_EQ(f.sections.GetItem(1)->Name(), stored);
    EXPECT_EQ(f.Title()->GetText(), stored);
    EXPECT_EQ(f.Rows()[1], stored);
    EXPECT_EQ(names.count(), 1);
    // Reads the packed text back with the same labels. A reserved byte left in a title would be
    // taken for part of the record's structure, so an undamaged list with equal names shows that
    // the replacement was enough.
    TGrupyLista read(f.sections.Labels());
    read.SetAsString(f.sections.GetAsStringWithoutContent());
    EXPECT_FALSE(read.Damaged());
    EXPECT_EQ(read.CreateNameList(), f.sections.CreateNameList());
}

TEST(SectionEditor, AnAddedSectionIsListedAndEditedAtOnce)
{
    EditorFixture f(kTwo, 0);
    QSignalSpy names(f.frame.get(), &TSekcje::namesChanged);
    QSignalSpy changed(f.frame.get(), &TSekcje::changed);
    f.frame->btnDodajClick();
    ASSERT_EQ(f.sections.Count(), 3);
    // The empty title is accepted while the new section is being edited. The question about it
    // comes when the section is left, which does not happen here, so no prompt is recorded.
    EXPECT_EQ(f.Rows(), (std::vector<std::string>{"Materiały"_w, "Robocizna", ""}));
    EXPECT_EQ(f.frame->SelectedIndex(), 2);
    EXPECT_EQ(f.frame->EditedSection(), f.sections.GetItem(2));
    EXPECT_EQ(f.Title()->GetText(), "");
    // Adding a section already counts as a change of names, so the count is 1 before a title is
    // typed and 2 after.
    EXPECT_EQ(names.count(), 1);
    EXPECT_EQ(changed.count(), 1);
    f.TypeTitle("Transport");
    EXPECT_EQ(f.sections.GetItem(2)->Name(), "Transport");
    EXPECT_EQ(f.Rows().back(), "Transport");
    EXPECT_EQ(names.count(), 2);
    EXPECT_TRUE(f.prompts.Texts().empty());
}

TEST(SectionEditor, OkHidesTheFrameAndReturnsTheSelectedSection)
{
    EditorFixture f(kThree, 0);
    f.frame->lxSekcjeClick(2);
    QSignalSpy returned(f.frame.get(), &TSekcje::returned);
    EXPECT_TRUE(f.frame->Close());
    EXPECT_FALSE(f.frame->isVisible());
    ASSERT_EQ(returned.count(), 1);
    EXPECT_EQ(returned.front().front().toInt(), 2);
    // A successful close lets go of the edited section, so the editor keeps no pointer into the
    // list once it is hidden.
    EXPECT_EQ(f.frame->EditedSection(), nullptr);

    // A refused check keeps it open.
    EditorFixture refused(kTwo, 1);
    refused.prompts.answer = util::kPromptNo;
    refused.TypeTitle("");
    QSignalSpy none(refused.frame.get(), &TSekcje::returned);
    EXPECT_FALSE(refused.frame->Close());
    // The test never calls show, so a visible frame means that the editor had shown itself by the
    // time it was loaded and that the refused Close left it open.
    EXPECT_TRUE(refused.frame->isVisible());
    EXPECT_EQ(none.count(), 0);
}

TEST(SectionEditor, ADocumentWithDerivedDocumentsKeepsItsSections)
{
    TGrupyLista sections;
    sections.AddSection("Ogólne"_w);
    test::RecordingPrompts prompts;
    TSekcje frame(prompts);
    // False as the third argument turns off the add and remove buttons. The goods list is empty,
    // yet the box still offers its item for the first position.
    frame.Load(sections, 0, false, true, {});
    EXPECT_FALSE(frame.findChild<QWidget*>("btnDodaj")->isEnabled());
    EXPECT_FALSE(frame.findChild<QWidget*>("btnUsun")->isEnabled());
    const auto* goods = frame.findChild<controls::TMyComboBox*>("cbTowar");
    ASSERT_EQ(goods->count(), 1);
    EXPECT_EQ(goods->Text(), FirstPositionItem());
}

TEST(SectionFrames, FitTheScreenBesideTheHeader)
{
    EditorFixture f(kThree, 1);
    TSekcjaWyborFrame choice;
    choice.SetNames(kThree);
    // The totals are filled in before measuring, with amounts in the millions, so that the label
    // counts with its text and not as an empty field.
    choice.RefreshTotals(C(1234567.89), C(283950.61), C(1518518.5), "EUR");
    // The casts give both pointers one type, which the braced list needs before the loop can run
    // over it.
    for (const QWidget* frame : {static_cast<const QWidget*>(f.frame.get()), static_cast<const QWidget*>(&choice)}) {
        SCOPED_TRACE(frame->objectName().toStdString());
        EXPECT_LE(frame->sizeHint().height(), 740);
        EXPECT_LE(frame->minimumSizeHint().height(), 740);
    }
}

TEST(SectionChoice, TotalsReplaceEveryPlaceholderInTheDocumentsCurrency)
{
    struct Case {
        std::string code;
        std::string unit;
    };
    for (const Case& c : {Case{"", "zł"_w}, Case{"PLN", "zł"_w}, Case{"EUR", "EUR"}}) {
        SCOPED_TRACE(c.code);
        // The template repeats the placeholders and changes their order, so replacing just the
        // first of each kind would fail. 12345.675 is rounded up and written as 12.345,68, with a
        // point between thousands and a comma before the decimals. An empty code means zloty, as
        // PLN does.
        const std::string text =
            TSekcjaWyborFrame::FormatTotals("%n|%v|%b|%n %b %v", C(12345.675), C(284), C(15000), c.code);
        const std::string net = "12.345,68 " + c.unit;
        const std::string vat = "284,00 " + c.unit;
        const std::string amount = "15.000,00 " + c.unit;
        EXPECT_EQ(text, net + "|" + vat + "|" + amount + "|" + net + " " + amount + " " + vat);
    }
    EXPECT_EQ(TSekcjaWyborFrame::FormatTotals(TSekcjaWyborFrame::TotalsTemplate(), C(1), C(0.23), C(1.23), ""),
              "Netto, VAT, Brutto:<br>\r\n1,00 zł<br>\r\n0,23 zł<br>\r\n<b>1,23 zł</b>"_w);
}

TEST(SectionChoice, NamesAreReplacedOnlyWhenTheyDifferAndAClickAsksForTheSection)
{
    TSekcjaWyborFrame frame;
    frame.SetNames(kThree);
    frame.Select(2);
    // The same names again must not disturb the selection, or a refresh would lose the user's
    // place. A list that differs is taken over and leaves nothing selected, shown as -1.
    frame.SetNames(kThree);
    EXPECT_EQ(frame.SelectedIndex(), 2);
    frame.SetNames(kTwo);
    EXPECT_EQ(frame.Names(), kTwo);
    EXPECT_EQ(frame.SelectedIndex(), -1);

    frame.RefreshTotals(C(100), C(23), C(123), "");
    const auto* label = frame.findChild<controls::TInfoLabel*>("lbNettoVATBrutto");
    EXPECT_NE(label->Caption().find("<b>123,00 zł</b>"_w), std::string::npos);
    // The frame has not been shown yet, so isVisible would be false for any child. isVisibleTo
    // asks instead whether the button would appear once the frame is shown.
    EXPECT_FALSE(frame.findChild<QWidget*>("btnPrzelew")->isVisibleTo(&frame));

    // The spies start after the calls to Select and SetNames, so the single sectionClicked comes
    // from the key press. Nothing is selected before it, and moving to a row with the Down key
    // counts as a click.
    QSignalSpy clicked(&frame, &TSekcjaWyborFrame::sectionClicked);
    QSignalSpy edit(&frame, &TSekcjaWyborFrame::editSections);
    frame.show();
    auto* list = frame.findChild<controls::TVSTListBox*>("lxSekcja");
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    QTest::mouseClick(frame.findChild<QWidget*>("btnEdytujSekcje"), Qt::LeftButton);
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(edit.count(), 1);
}

}  // namespace
}  // namespace orv::trade::ui
