// The business-event editor: its column fields, the column operations, the
// posting menu, drag and drop and the event list, driven as a user drives
// them on a small month of definitions.

#include "event_editor_fixture.h"

#include "controls/fields/my_calc.h"
#include "controls/forms/dialog_prompts.h"
#include "controls/forms/modal_form.h"
#include "controls/forms/my_dialogs.h"
#include "controls/text/qt_text.h"
#include "param_names.h"
#include "qt_test_support.h"
#include "util/records/packed_record.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <set>

namespace orv::finance::ui::test {
namespace {

// Looks at the menu's own actions, not those of its submenus, and compares the whole text, which
// comes in Windows-1250 and is converted for Qt. A miss records a failure without stopping the
// test and returns null, so a caller that needs to stop there asserts on the result, as
// MoveMenuTest does before it opens a submenu.
QAction* ActionOf(const QMenu* menu, const std::string& text)
{
    for (QAction* action : menu->actions()) {
        if (action->text() == controls::ToQString(text))
            return action;
    }
    // The wanted text is held in Windows-1250, so it is turned into UTF-8 to stay readable in the
    // test log.
    ADD_FAILURE() << "no menu item " << platform::Win1250ToUtf8(text);
    return nullptr;
}

// Finds a list item by its whole text, the first one if the text occurs twice. A miss returns null
// without recording a failure, unlike ActionOf.
QListWidgetItem* ItemOf(const QListWidget* list, const std::string& text)
{
    const QList<QListWidgetItem*> found = list->findItems(controls::ToQString(text), Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.first();
}

// ---- The fields of a column ----------------------------------------------

struct TypeCase {
    // Becomes the last part of the test's name through the generator below, so it has to be unique
    // within the suite and made of letters and digits.
    std::string Name;
    LedgerBook Book;
    const char* Column;
    ColumnType Chosen;
    // The type the column has after the choice: equal to Chosen where the book accepts it, the
    // earlier type where it refuses.
    ColumnType Kept;
};

// The parameter comes in through WithParamInterface because EventEditorTest is already a fixture
// derived from ::testing::Test.
class ColumnTypeTest : public EventEditorTest, public ::testing::WithParamInterface<TypeCase> {};

// "Lp. z książki" numbers an entry of the income book, so the income book's
// own tree refuses it; the registers take it.
TEST_P(ColumnTypeTest, TheIncomeBookRefusesItsOwnEntryNumber)
{
    const TypeCase& c = GetParam();
    Edit(c.Book, c.Column);
    auto* type = Find<QComboBox>("cbRodzaj");
    // The combo's index is taken as the enum's number, so the order of its items has to match
    // ColumnType. Setting the index from code fires the same change signal a user's choice does.
    type->setCurrentIndex(static_cast<int>(c.Chosen));
    EXPECT_EQ(month.Tree(c.Book).FindById(c.Column)->Type, c.Kept);
    // A refusal has two halves: the column keeps its type and the combo goes back to it. Without
    // this check the field could show a type the column does not have.
    EXPECT_EQ(type->currentIndex(), static_cast<int>(c.Kept));
}

// The three rows isolate the refused pair. The sales register takes the same type, and the same
// income book column takes another one, so neither the type nor the book is refused by itself.
INSTANTIATE_TEST_SUITE_P(EventEditor, ColumnTypeTest,
                         ::testing::Values(TypeCase{"IncomeBookRefuses", LedgerBook::kTaxBook, "e",
                                                    ColumnType::kIncomeBookNumber, ColumnType::kRemarks},
                                           TypeCase{"SalesRegisterTakes", LedgerBook::kVatSales, "nz",
                                                    ColumnType::kIncomeBookNumber, ColumnType::kIncomeBookNumber},
                                           TypeCase{"IncomeBookTakesOthers", LedgerBook::kTaxBook, "e",
                                                    ColumnType::kDocument, ColumnType::kDocument}),
                         [](const auto& info) { return info.param.Name; });

// The sales column "sk" is stored with the rates "23,8", while the month offers 23, 8 and 5. The
// test starts with two checked rates, lets the item for the others override them, and then takes
// that item away again.
TEST_F(EventEditorTest, OtherRatesStandForEveryRate)
{
    Edit(LedgerBook::kVatSales, "sk");
    auto* rates = Find<QListWidget>("lbStawki");
    ASSERT_TRUE(rates->isVisible());
    EXPECT_EQ(ItemOf(rates, "23")->checkState(), Qt::Checked);
    EXPECT_EQ(ItemOf(rates, "5")->checkState(), Qt::Unchecked);

    ItemOf(rates, "Pozostałe"_w)->setCheckState(Qt::Checked);
    for (const char* rate : {"23", "8", "5"})
        EXPECT_FALSE(ItemOf(rates, rate)->flags() & Qt::ItemIsEnabled) << rate;
    // The item replaces the separate rates in storage and is not added to them: {"23", "8"}
    // becomes one entry.
    EXPECT_EQ(month.Tree(LedgerBook::kVatSales).FindById("sk")->VatRates, std::vector<std::string>{"Pozostałe"_w});

    // Unchecked again, the rates still checked count once more.
    ItemOf(rates, "Pozostałe"_w)->setCheckState(Qt::Unchecked);
    EXPECT_TRUE(ItemOf(rates, "8")->flags() & Qt::ItemIsEnabled);
    // The marks of 23 and 8 outlive the time they were disabled, so the stored rates can be
    // rebuilt from the list. 5 was unchecked before and stays out.
    EXPECT_EQ(month.Tree(LedgerBook::kVatSales).FindById("sk")->VatRates, (std::vector<std::string>{"23", "8"}));
}

// A summary stores the VAT part of a rates column as "id*": reopened, the
// item ending in "(Wartość VAT)" is the checked one, and checking the net
// item adds the bare id.
TEST_F(EventEditorTest, SummaryShowsAndStoresTheVatPart)
{
    Edit(LedgerBook::kVatSales, "su");
    auto* summed = Find<QListWidget>("lbDodaj");
    ASSERT_TRUE(summed->isVisible());
    // The register has three columns but the list has two items, and both come from "sk", as its
    // net and its VAT. The text column "nz" and the summary itself are not offered.
    ASSERT_EQ(summed->count(), 2);
    EXPECT_EQ(ItemOf(summed, "Sprzedaż (Wartość VAT)"_w)->checkState(), Qt::Checked);
    EXPECT_EQ(ItemOf(summed, "Sprzedaż (Wartość netto)"_w)->checkState(), Qt::Unchecked);

    ItemOf(summed, "Sprzedaż (Wartość netto)"_w)->setCheckState(Qt::Checked);
    // The net comes first although it was checked later, so the stored order is not the order of
    // the clicks.
    EXPECT_EQ(month.Tree(LedgerBook::kVatSales).FindById("su")->SummedColumns, (std::vector<std::string>{"sk", "sk*"}));
}

// Each field shows what belongs to the column's type.
TEST_F(EventEditorTest, FieldsFollowTheType)
{
    // One row gives a type and the state its fields should have. Format is tested for being
    // enabled, the other five for being visible.
    struct Case {
        ColumnType Type;
        bool Format, Yearly, SkipEmpty, PostingMonth, Summed, Rates;
    };
    const std::vector<Case> cases = {
        {ColumnType::kText, false, false, true, false, false, false},
        {ColumnType::kSum, false, false, true, false, true, false},
        {ColumnType::kVatRates, false, false, true, false, false, true},
        {ColumnType::kNumber, false, true, false, false, false, false},
        {ColumnType::kDeliveryDate, true, false, false, true, false, false},
        {ColumnType::kRemarks, false, false, true, false, false, false},
    };
    // The same column "e" is retyped row after row, so a row also proves that the fields of the
    // type before it were put away: going from kVatRates to kNumber has to hide the list of rates.
    // kIncomeBookNumber is left out because this book refuses it.
    Edit(LedgerBook::kTaxBook, "e");
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Type));
        Find<QComboBox>("cbRodzaj")->setCurrentIndex(static_cast<int>(c.Type));
        EXPECT_EQ(Find<QComboBox>("cbFormat")->isEnabled(), c.Format);
        EXPECT_EQ(Find<QCheckBox>("cxLpRoczna")->isVisible(), c.Yearly);
        EXPECT_EQ(Find<QCheckBox>("cxPominPuste")->isVisible(), c.SkipEmpty);
        EXPECT_EQ(Find<QCheckBox>("cxMiesiacKsiegowania")->isVisible(), c.PostingMonth);
        EXPECT_EQ(Find<QListWidget>("lbDodaj")->isVisible(), c.Summed);
        EXPECT_EQ(Find<QListWidget>("lbStawki")->isVisible(), c.Rates);
    }
    // A group has no type of its own.
    Edit(LedgerBook::kTaxBook, "b");
    // "b" holds the sub-columns "c" and "d", which is what makes it a group.
    EXPECT_FALSE(Find<QComboBox>("cbRodzaj")->isEnabled());
    EXPECT_FALSE(Find<QLineEdit>("edJPK")->isEnabled());
}

// The posting month is one date column's: marking another clears the first.
TEST_F(EventEditorTest, OnlyOneDateColumnDecidesTheMonth)
{
    // The reference stays good through the edits below, since the month keeps its trees in a map
    // whose elements do not move.
    TKolumna& tree = month.Tree(LedgerBook::kTaxBook);
    Edit(LedgerBook::kTaxBook, "e");
    Find<QComboBox>("cbRodzaj")->setCurrentIndex(static_cast<int>(ColumnType::kIssueDate));
    Find<QCheckBox>("cxMiesiacKsiegowania")->setChecked(true);
    // "d" lies inside the group "b" while "e" is at the top level, so clearing the first mark has
    // to reach across the whole tree and not just the siblings.
    Edit(LedgerBook::kTaxBook, "d");
    Find<QComboBox>("cbRodzaj")->setCurrentIndex(static_cast<int>(ColumnType::kDeliveryDate));
    Find<QCheckBox>("cxMiesiacKsiegowania")->setChecked(true);
    EXPECT_FALSE(tree.FindById("e")->PostingMonth);
    EXPECT_TRUE(tree.FindById("d")->PostingMonth);
    // The tree's answer follows the mark: "e" was marked as an issue date, but the delivery date
    // of "d" is what counts in the end.
    EXPECT_EQ(tree.GetPostingDateType({}), ColumnType::kDeliveryDate);
}

// What is typed into a name never carries the bytes of the stored forms:
// an en dash (0x96 in Windows-1250) splits a book's stored records.
TEST_F(EventEditorTest, TypedNamesLoseTheSeparatorBytes)
{
    Edit(LedgerBook::kTaxBook, "e");
    auto* columnName = Find<QLineEdit>("edNazwa");
    columnName->selectAll();
    // The name is typed key by key into the selected text, so the cleaning is tested on the path a
    // user's input takes. Setting the name on the column directly would go around the field.
    orv::test::TypeText(columnName, QString::fromUtf8("Uwagi – inne"));
    // The dash is replaced and not dropped, so the words stay apart.
    EXPECT_EQ(month.Tree(LedgerBook::kTaxBook).FindById("e")->Name, "Uwagi - inne");

    auto* eventName = Find<QLineEdit>("edOpisZdarzenia");
    eventName->selectAll();
    orv::test::TypeText(eventName, QString::fromUtf8("Sprzedaż – hurt"));
    // Letters outside ASCII, such as the ż here, pass unchanged; the cleaning is aimed at the
    // separators.
    EXPECT_EQ(month.Events().FindById("S1")->Name, "Sprzedaż - hurt"_w);
    TZdarzeniaLista reread;
    reread.SetAsString(month.Events().GetAsString());
    // The events are joined with 0x96 when stored. A dash kept in the first name would cut its
    // record in two, and the list read back would no longer hold two events.
    EXPECT_EQ(reread.Count(), 2);
}

// A column without a name holds the focus: leaving it for another book's
// tree or another node asks first, and No keeps it.
TEST_F(EventEditorTest, AnUnnamedColumnIsCheckedBeforeTheFocusLeaves)
{
    // The same question is expected for both ways of leaving the column, so its text is kept once,
    // in Windows-1250 like the recorded prompts.
    const std::string asked = "Nie podano nazwy elementu. \n\nCzy mimo wszystko chcesz kontynuować?"_w;
    TKolFrame& income = Frame(LedgerBook::kTaxBook);
    TKolFrame& sales = Frame(LedgerBook::kVatSales);
    Edit(LedgerBook::kTaxBook, "e");
    auto* name = Find<QLineEdit>("edNazwa");
    name->selectAll();
    QTest::keyClick(name, Qt::Key_Delete);
    // The empty name reaches the column at once. The steps below depend on that, because the
    // question is about the column's stored name.
    ASSERT_EQ(month.Tree(LedgerBook::kTaxBook).FindById("e")->Name, "");

    // Another node of the same tree.
    income.TreeView()->setFocus();
    // One answer is set for the one question this step should raise. The answers are set anew
    // before the following steps.
    prompts.answers = {util::kPromptNo};
    income.SelectColumn(month.Tree(LedgerBook::kTaxBook).FindById("a"));
    ASSERT_EQ(prompts.Texts(), std::vector<std::string>{asked});
    // After No the selection is on the unnamed column again, not on "a", which was asked for.
    EXPECT_EQ(income.Selected()->Id, "e");

    // Another book's tree: refused, the focus goes back.
    prompts.answers = {util::kPromptNo};
    sales.TreeView()->setFocus();
    // The recorded prompts add up, so two entries mean that the second attempt asked exactly once
    // more.
    EXPECT_EQ(prompts.Texts(), (std::vector<std::string>{asked, asked}));
    EXPECT_EQ(&editor->ActiveFrame(), &income);
    // The active frame is right immediately, but the keyboard focus comes back later through the
    // event loop, so it has to be waited for.
    EXPECT_TRUE(QTest::qWaitFor([&] { return income.TreeView()->hasFocus(); }));
    // An answer holds until its switch has ended. Going on earlier could let the No given here
    // decide the next attempt as well.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !editor->SwitchPending(); }));

    // Yes lets it go, and the answer stands while the switch is pending.
    prompts.answers = {util::kPromptYes};
    sales.TreeView()->setFocus();
    EXPECT_EQ(&editor->ActiveFrame(), &sales);
    EXPECT_EQ(Find<QLineEdit>("edNazwa")->text(), controls::ToQString(sales.Selected()->Name));
    // Checked before the event loop runs again, so the switch is still pending and the Yes just
    // given is used instead of a new question.
    EXPECT_TRUE(editor->ValidateColumn());
    // Three questions in total, answered No, No and Yes; the call to ValidateColumn added none.
    EXPECT_EQ(prompts.shown.size(), 3u);
}

// ---- Adding, removing and moving columns --------------------------------

TEST_F(EventEditorTest, TheOnlyTopLevelColumnStays)
{
    // The purchases tree has "po" as its single column, so removing it would leave the book empty.
    // The command gives way silently, without even asking.
    Edit(LedgerBook::kVatPurchases, "po");
    editor->RemoveColumn();
    EXPECT_TRUE(prompts.shown.empty());
    EXPECT_EQ(Ids(month.Tree(LedgerBook::kVatPurchases)), std::vector<std::string>{"po"});
}

// After a removal the selection goes to the next sibling, or to the previous one if the last
// column went: "a" gives way to "b", and later "e" gives way to "b" as well.
TEST_F(EventEditorTest, RemovingAColumnAsksAndSelectsItsNeighbour)
{
    struct Case {
        const char* Removed;
        int Answer;
        std::vector<std::string> Kept;
        const char* Selected;
    };
    // The rows run on one tree and build on each other, so their order matters. "a" is first kept
    // by No, then removed, and the last row starts from the {"b", "e"} this leaves.
    const std::vector<Case> cases = {
        {"a", util::kPromptNo, {"a", "b", "e"}, "a"},
        {"a", util::kPromptYes, {"b", "e"}, "b"},
        {"e", util::kPromptYes, {"b"}, "b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Removed);
        Edit(LedgerBook::kTaxBook, c.Removed);
        prompts.answers = {c.Answer};
        // Prompts of the earlier rows are still in the list, so the count is compared with the one
        // taken just before the command.
        const std::size_t shown = prompts.shown.size();
        editor->RemoveColumn();
        ASSERT_EQ(prompts.shown.size(), shown + 1);
        // The question quotes the column's name, which is why it differs between "a" and "e".
        // Removed is a plain character pointer and is compared as a string, not by address.
        EXPECT_EQ(prompts.shown.back().Text, "Czy na pewno chcesz usunąć element „"_w +
                                                 (c.Removed == std::string("a") ? "Przychód"_w : "Uwagi") + "”?"_w);
        EXPECT_EQ(Ids(month.Tree(LedgerBook::kTaxBook)), c.Kept);
        ASSERT_NE(Frame(LedgerBook::kTaxBook).Selected(), nullptr);
        EXPECT_EQ(Frame(LedgerBook::kTaxBook).Selected()->Id, c.Selected);
    }
}

// The event posted to "Przychód"; the column goes, and its posting with it.
TEST_F(EventEditorTest, ARemovedColumnLosesItsPostings)
{
    Edit(LedgerBook::kTaxBook, "a");
    prompts.answers = {util::kPromptYes};
    editor->RemoveColumn();
    const TZdarzenie* sale = month.Events().FindById("S1");
    EXPECT_EQ(sale->Postings.FindByBookAndColumn(LedgerBook::kTaxBook, "a"), nullptr);
    // The sale also posts its rates to the sales register. That posting belongs to another book
    // and has to survive.
    EXPECT_NE(sale->Postings.FindByBookAndColumn(LedgerBook::kVatSales, "sk"), nullptr);
    // The frame still shows the same event object; the event lost a posting but was not replaced.
    EXPECT_EQ(Frame(LedgerBook::kTaxBook).Event(), sale);
}

// Adds 150 columns through the menu, one after another, and then compares the number of distinct
// ids with the number of columns.
TEST_F(EventEditorTest, NewColumnsGetIdsTheTreeDoesNotHave)
{
    TKolumna& tree = month.Tree(LedgerBook::kVatPurchases);
    Edit(LedgerBook::kVatPurchases, "po");
    auto* menu = Find<QMenu>("pmDodaj");
    // Enough columns that drawn ids would meet again unless drawn anew.
    for (int i = 0; i < 150; ++i) {
        // The command does not add the column itself: it opens a menu that asks for the place, and
        // the column is made when an item is chosen.
        editor->AddColumn();
        ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }));
        // The item's text contains the name of the selected column, so it changes from round to
        // round: first it names the column "po" by its own name, then "k0", "k1" and so on.
        ActionOf(menu, "Dodaj za „"_w + Frame(LedgerBook::kVatPurchases).Selected()->Name + "”"_w)->trigger();
        // Triggering an action from code does not close the popup as a click would. Left open, it
        // would satisfy the next round's wait too early.
        menu->hide();
        // The new column is the selected one now. Naming it gives the next round a known text to
        // look for in the menu.
        Frame(LedgerBook::kVatPurchases).Selected()->Name = "k" + std::to_string(i);
    }
    std::vector<TKolumna*> leaves;
    // The columns were added after one another and not inside, so they are all leaves and this
    // collects the whole tree.
    tree.CollectLeaves(leaves);
    std::set<std::string> ids;
    for (const TKolumna* column : leaves) {
        EXPECT_EQ(column->Id.size(), 2u);
        ids.insert(column->Id);
    }
    // A set drops duplicates, so equal sizes mean that no id occurs twice.
    EXPECT_EQ(ids.size(), leaves.size());
    // The 150 added columns and "po", which was there before.
    EXPECT_EQ(leaves.size(), 151u);
}

TEST_F(EventEditorTest, AddingInsideMakesAGroupAndFocusesTheName)
{
    TKolumna& tree = month.Tree(LedgerBook::kTaxBook);
    Edit(LedgerBook::kTaxBook, "a");
    editor->AddColumn();
    auto* menu = Find<QMenu>("pmDodaj");
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }));
    ActionOf(menu, "Dodaj wewnątrz „Przychód”"_w)->trigger();
    ASSERT_EQ(tree.FindById("a")->ChildCount(), 1);
    const TKolumna* made = tree.FindById("a")->GetChild(0);
    // The new column is selected straight away, so the name field that gets the focus belongs to
    // it and not to "a".
    EXPECT_EQ(Frame(LedgerBook::kTaxBook).Selected(), made);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Find<QLineEdit>("edNazwa")->hasFocus(); }));
    // "Przychód" is a group now: the event's posting to it went.
    EXPECT_EQ(month.Events().FindById("S1")->Postings.FindByBookAndColumn(LedgerBook::kTaxBook, "a"), nullptr);
}

// A move chosen from the menu and the order expected after it, for the top level and for the group
// "b" separately, so that a column lost or doubled between the two would show.
struct MoveCase {
    std::string Name;
    const char* Moved;
    const char* Menu;  // "Przenieś za", "Przenieś wewnątrz" or "" for "Przenieś na początek"
    // The id of the column the move refers to; empty for the move to the beginning, which needs no
    // target.
    const char* Target;
    std::vector<std::string> TopLevel;
    std::vector<std::string> InGroup;
};

class MoveMenuTest : public EventEditorTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MoveMenuTest, PutsTheColumnWhereTheMenuSays)
{
    const MoveCase& c = GetParam();
    TKolumna& tree = month.Tree(LedgerBook::kTaxBook);
    Edit(LedgerBook::kTaxBook, c.Moved);
    editor->MoveColumnMenu();
    auto* menu = Find<QMenu>("pmPrzenies");
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }));
    // The move to the beginning is an item of the menu itself. The other two kinds open a submenu
    // that lists the possible targets by their quoted names.
    if (*c.Menu == 0) {
        ActionOf(menu, "Przenieś na początek"_w)->trigger();
    } else {
        // The table holds this text in UTF-8, while ActionOf expects Windows-1250.
        QAction* sub = ActionOf(menu, platform::Utf8ToWin1250(c.Menu));
        ASSERT_NE(sub, nullptr);
        ActionOf(sub->menu(), "„"_w + tree.FindById(c.Target)->Name + "”"_w)->trigger();
    }
    EXPECT_EQ(Ids(tree), c.TopLevel);
    EXPECT_EQ(Ids(*tree.FindById("b")), c.InGroup);
    // The column is looked up again by its id after the move, and the selection has to have
    // followed it to its new place.
    EXPECT_EQ(Frame(LedgerBook::kTaxBook).Selected(), tree.FindById(c.Moved));
}

// From {"a", "b", "e"}, moving "a" after "b" gives {"b", "a", "e"}. A column moved inside a group
// goes behind those already there, so "e" ends up third in "b". The last case stays within the
// group and leaves the top level as it was.
INSTANTIATE_TEST_SUITE_P(
    EventEditor, MoveMenuTest,
    ::testing::Values(MoveCase{"AfterTheNextSibling", "a", "Przenieś za", "b", {"b", "a", "e"}, {"c", "d"}},
                      MoveCase{"AfterTheLastSibling", "a", "Przenieś za", "e", {"b", "e", "a"}, {"c", "d"}},
                      MoveCase{"InsideASibling", "e", "Przenieś wewnątrz", "b", {"a", "b"}, {"c", "d", "e"}},
                      MoveCase{"ToTheBeginning", "e", "", "", {"e", "a", "b"}, {"c", "d"}},
                      MoveCase{"AfterTheNextSubColumn", "c", "Przenieś za", "d", {"a", "b", "e"}, {"d", "c"}}),
    [](const auto& info) { return info.param.Name; });

// ---- Drag and drop ----------------------------------------------------------

struct DropCase {
    std::string Name;
    const char* Dragged;
    const char* Onto;  // the node under the drop
    int Row;           // Qt's row under Onto's parent; -1: onto the node
    // What the model answers when asked whether the drop is possible. A drop that is accepted can
    // still leave the order as it was, as the one onto the column itself does.
    bool Accepted;
    std::vector<std::string> TopLevel;
    std::vector<std::string> InGroup;
};

class ColumnDropTest : public EventEditorTest, public ::testing::WithParamInterface<DropCase> {};

// Drives the tree's model directly with the data a drag would carry, which avoids simulating mouse
// movement.
TEST_P(ColumnDropTest, MovesOrRefuses)
{
    const DropCase& c = GetParam();
    TKolFrame& frame = Frame(LedgerBook::kTaxBook);
    Edit(LedgerBook::kTaxBook, c.Dragged);
    TKolumna& tree = month.Tree(LedgerBook::kTaxBook);
    ColumnTreeModel& model = frame.Model();
    // The model hands over a newly made object that the caller has to delete, hence the
    // unique_ptr.
    std::unique_ptr<QMimeData> data(model.mimeData({frame.FindNode(tree.FindById(c.Dragged))}));
    ASSERT_NE(data, nullptr);
    const QModelIndex onto = frame.FindNode(tree.FindById(c.Onto));
    // Follows Qt's way of describing a drop. Onto a node, that node is the parent and the row is
    // -1; between nodes, the parent is the one they share and the row is the gap. Row 2 at the top
    // level of {"a", "b", "e"} is the gap between "b" and "e".
    const QModelIndex parent = c.Row < 0 ? onto : onto.parent();
    // The drop below is carried out whatever the answer was, so the refused cases also prove that
    // dropping by itself leaves the tree alone.
    EXPECT_EQ(model.canDropMimeData(data.get(), Qt::MoveAction, c.Row, 0, parent), c.Accepted);
    (void)model.dropMimeData(data.get(), Qt::MoveAction, c.Row, 0, parent);
    EXPECT_EQ(Ids(tree), c.TopLevel);
    EXPECT_EQ(Ids(*tree.FindById("b")), c.InGroup);
}

// The rows count the dragged column at its old place: "a" dropped at row 2 lands behind "b",
// giving {"b", "a", "e"}, and not behind "e". Row 3 is the gap after the last column. A group is
// refused both on its own sub-column and in the gap between two of them, since it would end up
// inside itself.
INSTANTIATE_TEST_SUITE_P(
    EventEditor, ColumnDropTest,
    ::testing::Values(DropCase{"OntoItsOwnSubColumn", "b", "c", -1, false, {"a", "b", "e"}, {"c", "d"}},
                      DropCase{"AboveItsOwnSubColumn", "b", "d", 1, false, {"a", "b", "e"}, {"c", "d"}},
                      DropCase{"OntoItselfChangesNothing", "b", "b", -1, true, {"a", "b", "e"}, {"c", "d"}},
                      DropCase{"BelowTheNextSibling", "a", "b", 2, true, {"b", "a", "e"}, {"c", "d"}},
                      DropCase{"AboveAColumn", "e", "a", 0, true, {"e", "a", "b"}, {"c", "d"}},
                      DropCase{"IntoAGroup", "a", "b", -1, true, {"b", "e"}, {"c", "d", "a"}},
                      DropCase{"OutOfAGroup", "c", "e", 3, true, {"a", "b", "e", "c"}, {"d"}}),
    [](const auto& info) { return info.param.Name; });

// ---- The posting menu ------------------------------------------------------

class PostingMenuTest : public EventEditorTest {
protected:
    // Clicks the column's name in its tree; the posting menu opens.
    QMenu* ClickName(LedgerBook book, const char* id)
    {
        TKolFrame& frame = Frame(book);
        // Selecting the column first leaves the click below a single job, opening the menu.
        Edit(book, id);
        // The rectangle is in the viewport's coordinates, so the click has to go to the viewport
        // and not to the tree view around it.
        const QRect node = frame.TreeView()->visualRect(frame.FindNode(month.Tree(book).FindById(id)));
        // A few pixels in from the top left corner falls on the name. A click far to the right in
        // the same row would not open the menu.
        QTest::mouseClick(frame.TreeView()->viewport(), Qt::LeftButton, {}, node.topLeft() + QPoint(8, 4));
        auto* menu = frame.findChild<QMenu*>(QStringLiteral("pmKwota"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }));
        return menu;
    }
    // The percent is the first action of the settings submenu, and it is fetched by position
    // because its text changes with the value.
    QAction* Percent(QMenu* menu) const
    {
        return menu->findChild<QMenu*>(QStringLiteral("pmUstawienia"))->actions().first();
    }
    // The posting of "S1", the event the month names as preferred, or null if it has none to this
    // column. It is looked up anew on a call, so a change made through the menu is seen.
    TZdarzenieKolumna* SalePosting(LedgerBook book, const char* id)
    {
        return month.Events().FindById("S1")->Postings.FindByBookAndColumn(book, id);
    }
};

TEST_F(PostingMenuTest, GrossAtHalfAndEmptyAgain)
{
    QMenu* menu = ClickName(LedgerBook::kTaxBook, "d");
    // The sale has no posting to "d", so the menu opens with the empty choice marked and the
    // percent at its full value.
    EXPECT_TRUE(ActionOf(menu, "Puste")->isChecked());
    // "d" holds a plain value. The VAT choice is kept for columns with rates.
    EXPECT_FALSE(ActionOf(menu, "VAT")->isVisible());
    EXPECT_EQ(Percent(menu)->text(), QStringLiteral("Procent kwoty: 100%"));
    ActionOf(menu, "Brutto")->trigger();
    menu->hide();

    // Opened again to show that the menu reads its marks from the posting just made.
    menu = ClickName(LedgerBook::kTaxBook, "d");
    EXPECT_TRUE(ActionOf(menu, "Brutto")->isChecked());
    // The number question hands its answer back in packed form, so the scripted 50 is packed as
    // well.
    prompts.values = {util::CurrToPacked(Currency::FromUnits(50))};
    Percent(menu)->trigger();
    menu->hide();
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].Caption, "Procent kwoty");
    EXPECT_EQ(prompts.asked[0].Prompt, "Podaj, jaki procent kwoty chcesz wpisać:"_w);

    const TZdarzenieKolumna* posting = SalePosting(LedgerBook::kTaxBook, "d");
    ASSERT_NE(posting, nullptr);
    EXPECT_EQ(posting->Kind, AmountKind::kGross);
    EXPECT_EQ(posting->Percent, Currency::FromUnits(50));
    // The postings follow the trees: the income book's in its tree order.
    EXPECT_EQ(month.Events().FindById("S1")->Postings.GetAsString(),
              Posting("201", "sk", "1") + "\x96" + Posting("200", "a", "0") + "\x96" + Posting("200", "d", "2") +
                  "\x9A" + util::CurrToPacked(Currency::FromUnits(50)));

    menu = ClickName(LedgerBook::kTaxBook, "d");
    EXPECT_EQ(Percent(menu)->text(), QStringLiteral("Procent kwoty: 50%"));
    // Choosing the empty kind takes the posting out of the event instead of storing one without an
    // amount. The posting to "a" in the same book stays.
    ActionOf(menu, "Puste")->trigger();
    menu->hide();
    EXPECT_EQ(SalePosting(LedgerBook::kTaxBook, "d"), nullptr);
    EXPECT_NE(SalePosting(LedgerBook::kTaxBook, "a"), nullptr);
}

// For a column with rates the choice is the other way round than for a plain value: VAT is
// offered, net and gross are hidden. The sale had no posting to the purchases before, so picking
// VAT also has to create one.
TEST_F(PostingMenuTest, RatesColumnsOfferTheVatKind)
{
    QMenu* menu = ClickName(LedgerBook::kVatPurchases, "po");
    EXPECT_TRUE(ActionOf(menu, "VAT")->isVisible());
    EXPECT_FALSE(ActionOf(menu, "Netto")->isVisible());
    EXPECT_FALSE(ActionOf(menu, "Brutto")->isVisible());
    ActionOf(menu, "VAT")->trigger();
    menu->hide();
    const TZdarzenieKolumna* posting = SalePosting(LedgerBook::kVatPurchases, "po");
    ASSERT_NE(posting, nullptr);
    EXPECT_EQ(posting->Kind, AmountKind::kVat);
}

// Only a value column's name opens the menu: not another column's, not the
// row beyond the name.
TEST_F(PostingMenuTest, OnlyTheNameOfAValueColumnOpensIt)
{
    TKolFrame& frame = Frame(LedgerBook::kVatSales);
    auto* menu = frame.findChild<QMenu*>(QStringLiteral("pmKwota"));
    // "nz" is a text column, clicked near the right end of its row; "sk" can take an amount, but
    // the click misses its name. "sk" has to come last, because the key press after the loop acts
    // on the column left selected.
    for (const char* id : {"nz", "sk"}) {
        Edit(LedgerBook::kVatSales, id);
        const QRect node = frame.TreeView()->visualRect(frame.FindNode(month.Tree(LedgerBook::kVatSales).FindById(id)));
        QTest::mouseClick(frame.TreeView()->viewport(), Qt::LeftButton, {}, QPoint(node.right() - 2, node.top() + 4));
        // Nothing is expected to happen, so there is no condition to wait for. The pending events
        // are processed first, or a menu about to open would go unnoticed.
        orv::test::Settle();
        EXPECT_FALSE(menu->isVisible()) << id;
    }
    // Space on the focused value column opens it too.
    QTest::keyClick(frame.TreeView(), Qt::Key_Space);
    EXPECT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }));
    menu->hide();
}

// The percent as typed into the program's own number question.
TEST(PostingPercentTest, TypedWithADecimalCommaPacksInHundredths)
{
    FixtureMonth month;
    controls::TMyDialogs dialogs;
    controls::DialogPrompts prompts(dialogs);
    TKolFrame frame(LedgerBook::kTaxBook, month.Tree(LedgerBook::kTaxBook), prompts);
    frame.show();
    TZdarzenie* sale = month.Events().FindById("S1");
    // No editor chooses an event here, so the frame is given one by hand before the menu can show
    // or change a posting.
    frame.SetEvent(sale, true);
    frame.SelectColumn(month.Tree(LedgerBook::kTaxBook).FindById("a"), true);
    frame.OpenPostingMenu();
    auto* menu = frame.findChild<QMenu*>(QStringLiteral("pmKwota"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }));
    // Has to be queued before the percent action is triggered: the question is modal and holds
    // that call until it is closed, so the typing can only happen from within its event loop.
    QTimer::singleShot(0, [&dialogs] {
        controls::TModalForm* form = dialogs.InputForm();
        // In a lambda a failed assertion leaves just the lambda, not the test around it.
        ASSERT_NE(form, nullptr);
        auto* field = form->findChild<controls::TMyCalc*>();
        ASSERT_NE(field, nullptr);
        field->setFocus();
        field->clear();
        QTest::keyClicks(field, "12,5");
        form->findChild<QAbstractButton*>(QStringLiteral("btnFirst"))->click();
    });
    menu->findChild<QMenu*>(QStringLiteral("pmUstawienia"))->actions().first()->trigger();
    menu->hide();
    // Brings what was set in the frame over to the event before the posting is read from it.
    frame.SyncPostings();
    const TZdarzenieKolumna* posting = sale->Postings.FindByBookAndColumn(LedgerBook::kTaxBook, "a");
    ASSERT_NE(posting, nullptr);
    // Currency counts in ten-thousandths, so 12,5 is 125000.
    EXPECT_EQ(posting->Percent, Currency::FromRaw(125000));
    EXPECT_EQ(posting->GetAsString(),
              Posting("200", "a", "0") + "\x9A" + util::CurrToPacked(Currency::FromRaw(125000)));
    // Packed and unpacked, the value is unchanged: 125000 / 100 = 1250 hundredths, which is 12,50.
    EXPECT_EQ(util::PackedToCurr(util::CurrToPacked(Currency::FromRaw(125000))).Raw() / 100, 1250);
    EXPECT_EQ(PercentText(posting->Percent), "12,5");
}

// ---- The event list ----------------------------------------------------------

struct EventCheckCase {
    std::string Name;
    std::string Renamed;  // "" keeps the name
    // Empties the event's postings before it is left.
    bool DropPostings;
    std::string Asked;  // "" when nothing is asked
};

class EventCheckTest : public EventEditorTest, public ::testing::WithParamInterface<EventCheckCase> {};

// Leaving an event for another row checks it first; No keeps its row,
// Yes goes on to the row clicked.
TEST_P(EventCheckTest, LeavingAnEventChecksIt)
{
    const EventCheckCase& c = GetParam();
    // The pointer is kept to compare with the edited event later; renaming or clearing the
    // postings does not replace the object.
    TZdarzenie* sale = month.Events().FindById("S1");
    if (!c.Renamed.empty()) {
        auto* name = Find<QLineEdit>("edOpisZdarzenia");
        name->selectAll();
        orv::test::TypeText(name, controls::ToQString(c.Renamed));
    }
    if (c.DropPostings)
        sale->Postings.Clear();
    auto* list = Find<QTreeWidget>("lvZdarzenia");
    // No comes first because it keeps the event open, so the same problem can be met again and
    // answered with Yes.
    for (int answer : {util::kPromptNo, util::kPromptYes}) {
        prompts.shown.clear();
        prompts.answers = {answer};
        list->setCurrentItem(list->topLevelItem(1));
        if (c.Asked.empty()) {
            EXPECT_TRUE(prompts.shown.empty());
            EXPECT_EQ(editor->EventList().Edited(), month.Events().FindById("Z1"));
            // A sound event is left on the first pass. A second one would start from the other
            // event and test nothing.
            return;
        }
        ASSERT_EQ(prompts.shown.size(), 1u);
        EXPECT_EQ(prompts.shown[0].Text, c.Asked + "\n\nCzy mimo wszystko chcesz kontynuować?"_w);
        const bool left = answer == util::kPromptYes;
        EXPECT_EQ(editor->EventList().Edited(), left ? month.Events().FindById("Z1") : sale);
        // The marked row has to agree with the event being edited. After No it goes back to row 0,
        // although the list had already moved to row 1.
        EXPECT_EQ(list->currentItem(), list->topLevelItem(left ? 1 : 0));
    }
}

// The messages are joined in a fixed order, the name before the postings. A name made of spaces
// counts as missing, and one that differs from another event's in case alone counts as a repeat.
INSTANTIATE_TEST_SUITE_P(
    EventEditor, EventCheckTest,
    ::testing::Values(EventCheckCase{"Sound", "", false, ""},
                      EventCheckCase{"WithoutPostings", "", true, "Wartości nie zostaną wpisane. "_w},
                      EventCheckCase{"NamedAsAnotherInOtherCase", "ZAKUP TOWARÓW"_w, false,
                                     "Nazwa zdarzenia powtarza się. "_w},
                      EventCheckCase{"WithoutNameNorPostings", "   ", true,
                                     "Nie podano nazwy zdarzenia. Wartości nie zostaną wpisane. "_w}),
    [](const auto& info) { return info.param.Name; });

// The scripted answer is the name of the second event, so the new one should carry its single net
// posting to "c" and not those of the event being edited.
TEST_F(EventEditorTest, ANewEventCopiesTheMostSimilar)
{
    prompts.values = {"Zakup towarów"_w};
    editor->EventList().AddEvent();
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].Caption, "Nowe zdarzenie");
    // The choice begins with an item for no event, followed by the events in their own order.
    EXPECT_EQ(prompts.asked[0].Items,
              (std::vector<std::string>{"Brak zdarzenia", "Sprzedaż towarów"_w, "Zakup towarów"_w}));
    ASSERT_EQ(month.Events().Count(), 3);
    // The new event goes to the end of the list, behind the two of the fixture.
    const TZdarzenie* made = month.Events().GetItem(2);
    EXPECT_EQ(made->Name, "Zakup towarów - Nowe"_w);
    EXPECT_EQ(made->Id.size(), 2u);
    // The postings are copied but the id is not; with the same id FindById could not tell the two
    // events apart.
    EXPECT_NE(made->Id, "Z1");
    EXPECT_EQ(made->Postings.GetAsString(), Posting("200", "c", "0"));
    EXPECT_EQ(editor->EventList().Edited(), made);
    EXPECT_EQ(Frame(LedgerBook::kTaxBook).Event(), made);
}

TEST_F(EventEditorTest, RemovingAnEventHandsItToTheMonth)
{
    auto* list = Find<QTreeWidget>("lvZdarzenia");
    prompts.answers = {util::kPromptYes};
    // The key is sent straight to the list, so the test does not depend on which field has the
    // focus.
    QTest::keyClick(list, Qt::Key_Delete);
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].Text, "Czy na pewno chcesz usunąć zdarzenie „Sprzedaż towarów”?"_w);
    // The text up to the first 0x96 is the whole record of the first event, since its postings are
    // joined with another byte. The month is therefore told of the event with its postings still
    // in it.
    EXPECT_EQ(month.removed, std::vector<std::string>{FixtureEvents().substr(0, FixtureEvents().find('\x96'))});
    EXPECT_EQ(month.Events().Count(), 1);
    // The event that is left becomes the edited one, so the editor is not left holding the removed
    // one.
    EXPECT_EQ(editor->EventList().Edited(), month.Events().FindById("Z1"));
    EXPECT_EQ(list->topLevelItemCount(), 1);

    // The last event stays.
    prompts.shown.clear();
    QTest::keyClick(list, Qt::Key_Delete);
    ASSERT_EQ(prompts.shown.size(), 1u);
    // This time it is a message and not a question, so no answer is prepared.
    EXPECT_EQ(prompts.shown[0].Text, "Jedynego zdarzenia nie można usunąć."_w);
    EXPECT_EQ(month.Events().Count(), 1);
}

// Column 0 holds the event's name and the next three stand for the income book, the sales and the
// purchases. The sale posts to the first two, so the last cell is empty.
TEST_F(EventEditorTest, TheListShowsThePostedColumns)
{
    const auto* list = Find<QTreeWidget>("lvZdarzenia");
    EXPECT_EQ(list->headerItem()->text(1), controls::ToQString("Książka"_w));
    const QTreeWidgetItem* sale = list->topLevelItem(0);
    EXPECT_EQ(sale->text(0), controls::ToQString("Sprzedaż towarów"_w));
    EXPECT_EQ(sale->text(1), controls::ToQString("Przychód"_w));
    EXPECT_EQ(sale->text(2), controls::ToQString("Sprzedaż"_w));
    EXPECT_EQ(sale->text(3), QString());
}

// The keys and the menu of a tree and of the event list reach the commands.
TEST_F(EventEditorTest, KeysAndMenusReachTheCommands)
{
    TKolFrame& income = Frame(LedgerBook::kTaxBook);
    Edit(LedgerBook::kTaxBook, "e");
    auto* addMenu = Find<QMenu>("pmDodaj");
    QTest::keyClick(income.TreeView(), Qt::Key_Insert);
    EXPECT_TRUE(QTest::qWaitFor([&] { return addMenu->isVisible(); }));
    addMenu->hide();

    // Answered No so that "e" is still there to be removed through the tree's menu further down.
    prompts.answers = {util::kPromptNo};
    QTest::keyClick(income.TreeView(), Qt::Key_Delete);
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{"Czy na pewno chcesz usunąć element „Uwagi”?"_w});

    // The tree's own menu: "Dodaj" and "Usuń".
    auto* treeMenu = income.findChild<QMenu*>(QStringLiteral("pmKolumny"));
    ASSERT_NE(treeMenu, nullptr);
    prompts.answers = {util::kPromptYes};
    ActionOf(treeMenu, "Usuń"_w)->trigger();
    EXPECT_EQ(Ids(month.Tree(LedgerBook::kTaxBook)), (std::vector<std::string>{"a", "b"}));
    // Opens the same menu of places as the Insert key did.
    ActionOf(treeMenu, "Dodaj")->trigger();
    EXPECT_TRUE(QTest::qWaitFor([&] { return addMenu->isVisible(); }));
    addMenu->hide();

    // The event list: Insert offers a new event, a double click is OK.
    auto* list = Find<QTreeWidget>("lvZdarzenia");
    QTest::keyClick(list, Qt::Key_Insert);
    // The question alone is checked here; ANewEventCopiesTheMostSimilar covers what follows an
    // answer.
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].Prompt, "Wybierz zdarzenie najbardziej podobne do nowego:"_w);
    int accepted = 0;
    QObject::connect(editor.get(), &TZdarzKolFrame::accepted, [&accepted] { ++accepted; });
    const QRect row = list->visualItemRect(list->topLevelItem(1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
    // A real double click begins with a plain one, so both are sent. The count of one shows that
    // the pair accepts once.
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row.center());
    EXPECT_EQ(accepted, 1);
}

// ---- Restoring and accepting ---------------------------------------------

// With no month before the loaded one the defaults are what the month
// hands in: the book's tree and the event's postings come from them.
TEST_F(EventEditorTest, OriginalTakesTheStoredDefinitions)
{
    // The defaults use a column "p" that the current tree lacks, and a gross posting to it, so
    // that old and new definitions cannot be mistaken for one another.
    month.original.TreeText = R"(<k><k i="p" n="Przychód domyślny" t="1"/></k>)"_w;
    month.original.EventsText = "S1\x95" + "Sprzedaż"_w + "\x95" + Posting("200", "p", "2");
    // Taken before the restore, to show that a book other than the active one is left as it was.
    const std::string purchases = month.Tree(LedgerBook::kVatPurchases).SaveToXmlText();
    Edit(LedgerBook::kTaxBook, "a");

    prompts.answers = {util::kPromptNo};
    editor->RestoreOriginal();
    // The question comes before the work: after No the month is not even asked for its defaults.
    EXPECT_TRUE(month.askedOriginal.empty());
    // Compared with the fixture's text written back by the program, because the stored form need
    // not match the literal letter for letter.
    EXPECT_EQ(month.Tree(LedgerBook::kTaxBook).SaveToXmlText(), Rewritten(kIncomeTree));

    prompts.answers = {util::kPromptYes};
    editor->RestoreOriginal();
    EXPECT_EQ(prompts.shown.back().Text, "Zostaną przywrócone w „Książka” i w „Sprzedaż towarów” ustawienia z "
                                         "poprzedniego miesiąca lub oryginalne.\nCzy chcesz kontynuować?"_w);
    EXPECT_EQ(month.askedOriginal, std::vector<LedgerBook>{LedgerBook::kTaxBook});
    EXPECT_EQ(month.Tree(LedgerBook::kTaxBook).SaveToXmlText(), Rewritten(month.original.TreeText));
    EXPECT_EQ(month.Tree(LedgerBook::kVatPurchases).SaveToXmlText(), purchases);
    EXPECT_EQ(month.Events().FindById("S1")->Postings.GetAsString(), Posting("200", "p", "2"));
    // The column selected before is gone with the old tree, so the selection has to move to one of
    // the new tree.
    EXPECT_EQ(Frame(LedgerBook::kTaxBook).Selected(), month.Tree(LedgerBook::kTaxBook).FindById("p"));
    // The frame's own mark is checked as well as the event, since a frame not refreshed would
    // still show the old posting.
    EXPECT_EQ(Frame(LedgerBook::kTaxBook).Mark(*month.Tree(LedgerBook::kTaxBook).FindById("p")).Kind,
              AmountKind::kGross);
}

// A stored tree without columns leaves nothing selected: the fields have no
// column to show.
TEST_F(EventEditorTest, OriginalWithoutColumnsSelectsNothing)
{
    // Well-formed but empty, so it loads without an error and the tree is really replaced. This
    // differs from the damaged text in the next test.
    month.original.TreeText = "<k></k>";
    Edit(LedgerBook::kTaxBook, "a");
    prompts.answers = {util::kPromptYes};
    editor->RestoreOriginal();
    EXPECT_EQ(month.Tree(LedgerBook::kTaxBook).ChildCount(), 0);
    EXPECT_EQ(Frame(LedgerBook::kTaxBook).Selected(), nullptr);
    EXPECT_FALSE(Find<QLineEdit>("edNazwa")->isEnabled());
    // The name of the column that was selected must not linger in the field once that column no
    // longer exists.
    EXPECT_TRUE(Find<QLineEdit>("edNazwa")->text().isEmpty());
}

TEST_F(EventEditorTest, DamagedDefinitionsChangeNothing)
{
    // The type is not a number, so the tree cannot be read. The error has to come up before the
    // month's own tree is touched.
    month.original.TreeText = R"(<k><k i="p" n="P" t="x"/></k>)";
    Edit(LedgerBook::kTaxBook, "a");
    prompts.answers = {util::kPromptYes};
    editor->RestoreOriginal();
    // The last prompt is the error, which follows the question answered with Yes.
    EXPECT_EQ(prompts.shown.back().Kind, util::PromptKind::kError);
    EXPECT_EQ(month.Tree(LedgerBook::kTaxBook).SaveToXmlText(), Rewritten(kIncomeTree));
}

TEST_F(EventEditorTest, OkChecksTheColumnAndTheEvent)
{
    int accepted = 0;
    QObject::connect(editor.get(), &TZdarzKolFrame::accepted, [&accepted] { ++accepted; });
    Edit(LedgerBook::kVatSales, "sk");
    // "sk" starts with 23 and 8 checked, at rows 1 and 2. Unchecking both leaves the column
    // without a rate, which is what OK should object to.
    Find<QListWidget>("lbStawki")->item(1)->setCheckState(Qt::Unchecked);
    Find<QListWidget>("lbStawki")->item(2)->setCheckState(Qt::Unchecked);
    // Two answers for two clicks: the first stops at No, the second goes through with Yes.
    prompts.answers = {util::kPromptNo, util::kPromptYes};
    QTest::mouseClick(Find<QPushButton>("btnOK"), Qt::LeftButton);
    EXPECT_EQ(accepted, 0);
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].Text, "Nie określono stawek VAT. \n\nCzy mimo wszystko chcesz kontynuować?"_w);
    QTest::mouseClick(Find<QPushButton>("btnOK"), Qt::LeftButton);
    EXPECT_EQ(accepted, 1);
}

// Enter in a field is OK's, as in a window whose default button OK is.
TEST_F(EventEditorTest, EnterInAFieldAccepts)
{
    int accepted = 0;
    QObject::connect(editor.get(), &TZdarzKolFrame::accepted, [&accepted] { ++accepted; });
    Edit(LedgerBook::kTaxBook, "a");
    for (const char* field : {"edNazwa", "edOpisZdarzenia"}) {
        SCOPED_TRACE(field);
        // The editor stays usable after accepting, so both fields are tried in turn and the count
        // is compared with the one before the key.
        const int before = accepted;
        QTest::keyClick(Find<QLineEdit>(field), Qt::Key_Return);
        EXPECT_EQ(accepted, before + 1);
    }
}

// ---- Layout ------------------------------------------------------------------

TEST_F(EventEditorTest, CompactBelowTheHeight)
{
    // Tests both sides of the limit: at kCompactBelow the layout is still full, one pixel lower it
    // is compact.
    auto* trees = Find<QWidget>("pnlKolumny");
    editor->resize(1200, TZdarzKolFrame::kCompactBelow);
    // The layout follows a resize through the event loop, so heights read without settling could
    // be the old ones.
    orv::test::Settle();
    EXPECT_FALSE(editor->IsCompact());
    const int full = trees->height();
    editor->resize(1200, TZdarzKolFrame::kCompactBelow - 1);
    orv::test::Settle();
    EXPECT_TRUE(editor->IsCompact());
    // The trees give up exactly the constant's amount, measured against their height at the limit
    // itself.
    EXPECT_EQ(trees->height(), full - TZdarzKolFrame::kCompactSaving);
    // The size hints are read while the editor is compact, so these bounds hold for the compact
    // layout.
    EXPECT_LE(editor->minimumSizeHint().height(), 740);
    EXPECT_LE(editor->sizeHint().height(), 740);
    EXPECT_LE(editor->minimumSizeHint().width(), 1280);
}

}  // namespace
}  // namespace orv::finance::ui::test
