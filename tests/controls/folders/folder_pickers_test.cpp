/*
 * Exercises the folder field of a form from end to end: the combo on the memo, the drop-down tree
 * it opens, and the dialogs that create, rename and move. The tests work on one folder tree held
 * by the fixture, act through keys and clicks, and then compare the tree, the drop-down and the
 * changes sent to a recording sink. Modal dialogs run their own event loop, so what is done in
 * them is scheduled before the key or click that opens them. Further tests use the move dialog
 * alone and a memo that takes several folders at once.
 */
#include "controls/buttons/fit_button.h"
#include "controls/buttons/my_check_box.h"
#include "controls/dropdown/pull_memo3.h"
#include "controls/folders/combo_down.h"
#include "controls/folders/combo_nowy.h"
#include "controls/folders/combo_przenies.h"
#include "controls/folders/folder_change_sink.h"
#include "controls/folders/multi_memo_folder.h"
#include "controls/folders/tree_combo.h"
#include "controls/forms/find_dialog.h"
#include "controls/forms/modal_form.h"
#include "controls/hooks/hooks.h"
#include "controls/labels/control_layout.h"
#include "controls/labels/my_link_label.h"
#include "controls/lists/folder_tree_view.h"
#include "controls/lists/my_tree_view.h"
#include "controls/lists/vst_check_list_box.h"
#include "controls/text/qt_text.h"
#include "platform/win1250.h"
#include "qt_test_support.h"

#include "../common/recording_prompts.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace orv::controls;
using namespace orv::literals;
using orv::test::TypeText;
using orv::util::TDodajUsunFolder;
using orv::util::TStringList;
using orv::util::TTrItem;
using orv::util::TTrTree;

namespace {

// Records what the pickers would send to the other installations.
class RecordingSink : public TFolderChangeSink {
public:
    void FolderChanged(TTrTree&, std::unique_ptr<TDodajUsunFolder> change) override
    {
        std::string text = change->GetAsString();
        // The parts of the text are separated by the byte 0x95. Turned into a bar, a folder Fotele
        // added under Meble reads 0||Fotele|Meble.
        for (char& c : text)
            if (c == '\x95')
                c = '|';
        changes.push_back(text);
    }
    void MemberMoved(TTrTree&, const std::string& member) override { moved.push_back(member); }

    // The tests below expect kind 0 for an added folder, 1 for a renamed or moved one and 2 for a
    // deleted one. An empty parent means the top.
    std::vector<std::string> changes;  // kind|old|name|parent
    std::vector<std::string> moved;
};

TTrItem& AddFolder(TTrItem& parent, const std::string& name)
{
    auto f = std::make_unique<TTrItem>();
    f->SetName(name);
    // The reference is taken before the pointer is moved away. It stays valid because the parent
    // takes over the same object.
    TTrItem& ref = *f;
    parent.Children().Add(std::move(f));
    return ref;
}

std::string Joined(const TStringList& list)
{
    // Keeps the order of the list, so the expected strings also check how the entries are sorted.
    std::string out;
    for (int i = 0; i < list.Count(); ++i)
        out += (i ? "|" : "") + list[i];
    return out;
}

// The folders of the tree in pre-order, each with its parent: "Meble<",
// "Krzesła<Meble".
std::string Shape(TTrTree& tree)
{
    std::string out;
    // The top folder has no parent and is skipped. Its own name is empty, which is why a folder
    // directly below it ends in a bare "<".
    for (TTrItem* f : tree.AllFolders())
        if (f->GetParent())
            out += (out.empty() ? "" : " ") + f->Name() + "<" + f->GetParent()->Name();
    return out;
}

// Runs `act` on the modal window of class T once it is up (the code under
// test runs it in a loop of its own).  The window is closed after three
// seconds anyway so that a failed step does not hang the test.
template <class T> void WhenModal(std::function<void(T*)> act)
{
    // Call this before the step that opens the dialog: that step does not return until the dialog
    // is closed, so nothing placed after it could act on the window.
    auto* poll = new QTimer(qApp);
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        auto* window = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!window || !window->isVisible())
            return;
        // Stopped before act runs, because act may process events itself and a further tick would
        // then run it a second time.
        poll->stop();
        poll->deleteLater();
        // The window is the context object of this timer, so the call is dropped if the window is
        // destroyed within the three seconds.
        QTimer::singleShot(3000, window, [window] {
            if (window->isVisible())
                window->done(-1);
        });
        act(window);
    });
    poll->start();
}

QTreeWidgetItem* Node(QTreeWidget* view, const std::string& text)
{
    // A missing node is reported but still returned as null, so the test goes on with a null item.
    QTreeWidgetItem* node = FindTreeNodeByText(view, text, true);
    EXPECT_NE(node, nullptr) << text;
    return node;
}

std::vector<std::string> NodeTexts(QTreeWidget* view)
{
    std::vector<std::string> texts;
    // The iterator goes through the nodes in pre-order, a folder before its sub-folders, so the
    // texts come in the order in which the tree shows them.
    for (QTreeWidgetItemIterator it(view); *it; ++it)
        texts.push_back(FromQString((*it)->text(0)));
    return texts;
}

// A folder field on a window: the top holds Alfa, Beta, Gamma and Łania;
// Meble holds Alfa and the folder Krzesła (Beta); Narzędzia holds Gamma.
class FolderPickerWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The top lists the members that lie in folders as well, so Alfa is both here and in
        // Meble. Names are converted because the model keeps them in Windows-1250 while this
        // source is UTF-8.
        for (const char* value : {"Alfa", "Beta", "Gamma", "Łania"})
            tree_.Root().Values().Add(orv::platform::Utf8ToWin1250(value));
        TTrItem& meble = AddFolder(tree_.Root(), "Meble");
        meble.Values().Add("Alfa");
        AddFolder(meble, "Krzesła"_w).Values().Add("Beta");
        AddFolder(tree_.Root(), "Narzędzia"_w).Values().Add("Gamma");
        // Building the tree is not an edit, so the flag is cleared before the pickers see the
        // tree.
        tree_.SetModified(false);

        form_ = std::make_unique<QWidget>();
        form_->resize(520, 420);
        field_ = new TPullMemo3(form_.get());
        field_->setGeometry(250, 10, 200, field_->height());
        other_ = new QPushButton("Dalej", form_.get());
        other_->move(10, 380);
        QObject::connect(other_, &QPushButton::clicked, [this] { ++otherClicks_; });
        combo_ = std::make_unique<TTreeCombo>(prompts_);
        combo_->SetTree(&tree_);
        combo_->SetChangeSink(&sink_);
        combo_->SetMemo(field_);
        combo_->SetFolder("");
        // The counters are connected after the first SetFolder, so what that call raises is not
        // counted.
        QObject::connect(combo_.get(), &TTreeCombo::changed, combo_.get(), [this] { ++changes_; });
        QObject::connect(combo_.get(), &TTreeCombo::exited, combo_.get(), [this] { ++exits_; });
        QObject::connect(combo_.get(), &TTreeCombo::przenZaw, combo_.get(), [this] { ++moves_; });
        form_->show();
        form_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
        // The keys go to the memo inside the field, so the memo needs the focus and not the field
        // around it.
        field_->GetMemo()->setFocus(Qt::TabFocusReason);
    }

    void TearDown() override
    {
        // The combo goes first, while the field, tree, sink and prompts it was given still exist.
        combo_.reset();
        orv::test::Settle();
    }

    TFComboDown* Open()
    {
        // F4 in the memo opens the drop-down. The pointer returned belongs to this one opening;
        // after closing, a test has to call Open again.
        QTest::keyClick(field_->GetMemo(), Qt::Key_F4);
        TFComboDown* down = combo_->DropDown();
        EXPECT_NE(down, nullptr);
        return down;
    }
    void Select(TFComboDown* down, const std::string& text)
    {
        // Makes the node current without a click. A click would choose the folder and close the
        // drop-down.
        down->TreeView()->setCurrentItem(Node(down->TreeView(), text));
    }
    // Waits until the closed drop-down has freed itself.
    void WaitClosed()
    {
        // Looks for children of the form instead of asking the old pointer, which dangles once the
        // drop-down has been freed.
        EXPECT_TRUE(QTest::qWaitFor([&] { return form_->findChildren<TFComboDown*>().isEmpty(); }, 1000));
    }

    TTrTree tree_;
    RecordingSink sink_;
    orv::test::RecordingPrompts prompts_;
    std::unique_ptr<QWidget> form_;
    TPullMemo3* field_ = nullptr;
    QPushButton* other_ = nullptr;
    std::unique_ptr<TTreeCombo> combo_;
    int changes_ = 0;
    int exits_ = 0;
    int moves_ = 0;
    int otherClicks_ = 0;
};

TEST_F(FolderPickerWindow, TheDropDownShowsTheFoldersUnderTheField)
{
    // Chosen before opening, so that the tree has a folder other than the first to start on.
    combo_->SetFolder("Krzesła"_w);
    TFComboDown* down = Open();
    ASSERT_NE(down, nullptr);
    EXPECT_TRUE(combo_->IsDroppedDown());
    EXPECT_TRUE(down->isVisible());
    EXPECT_TRUE(down->TreeView()->hasFocus());
    EXPECT_TRUE(down->MouseHook()->Hooked());
    // The field counts as focused while its drop-down is open.
    EXPECT_TRUE(combo_->IsMemoFocused());
    // The top folder has no name of its own and is shown under its caption, Wszystkie.
    EXPECT_EQ(NodeTexts(down->TreeView()),
              (std::vector<std::string>{"Wszystkie", "Meble", "Krzesła"_w, "Narzędzia"_w}));
    EXPECT_EQ(FromQString(down->TreeView()->currentItem()->text(0)), "Krzesła"_w);
    // Four nodes of 18 pixels over the links.
    EXPECT_EQ(down->height(), 4 * 18 + 84);
    // Below the field, its right edge at the field's.
    EXPECT_EQ(down->geometry().top(), field_->geometry().bottom() + 1);
    EXPECT_EQ(down->geometry().right(), field_->geometry().right());
    combo_->SetRozwZLew(true);
    // The new alignment is applied by laying out again; from here the left edges meet instead of
    // the right ones.
    down->Relayout();
    EXPECT_EQ(down->x(), field_->x());
    for (TMyLinkLabel* link : {down->NewLink(), down->DeleteLink(), down->RenameLink(), down->MoveLink()})
        EXPECT_TRUE(down->rect().contains(link->mapTo(down, link->rect().bottomRight())));
}

TEST_F(FolderPickerWindow, DeletingAFolderShrinksTheDropDownByItsNodes)
{
    // Put in before the drop-down opens, so it starts with five nodes: 90 + 84 = 174 pixels.
    AddFolder(tree_.Root(), "Zabawki");
    TFComboDown* down = Open();
    ASSERT_NE(down, nullptr);
    EXPECT_EQ(down->height(), 5 * 18 + 84);
    Select(down, "Meble");
    // The answer has to be waiting before the key is pressed, since the question is asked while
    // the key is handled.
    prompts_.answers = {orv::util::kPromptYes};
    QTest::keyClick(down->TreeView(), Qt::Key_Delete);
    ASSERT_EQ(prompts_.shown.size(), 1u);
    EXPECT_EQ(prompts_.shown[0].Text, "Czy na pewno chcesz usunąć folder „Meble”?"_w);
    EXPECT_EQ(prompts_.shown[0].Kind, orv::util::PromptKind::kQuestion);
    // Krzesła lay in Meble and goes with it. Two of five nodes disappear, so the height falls from
    // 174 to 54 + 84 = 138.
    EXPECT_EQ(Shape(tree_), "Narzędzia< Zabawki<"_w);
    EXPECT_EQ(down->height(), 3 * 18 + 84);
    EXPECT_EQ(FromQString(down->TreeView()->currentItem()->text(0)), "Wszystkie");
    // The members stay in the top folder; the change is reported.
    EXPECT_EQ(Joined(tree_.Root().Values()), "Alfa|Beta|Gamma|Łania"_w);
    // A single change is sent for the whole branch; the sub-folder is not reported on its own.
    EXPECT_EQ(sink_.changes, (std::vector<std::string>{"2||Meble|"}));
    // The memo offers the remaining folders; the memo shows the selection.
    EXPECT_EQ(Joined(field_->GetItems()), "Narzędzia|Zabawki"_w);
    // The text in the memo follows the selection with a delay, so it is polled.
    EXPECT_TRUE(QTest::qWaitFor([&] { return field_->GetText() == "Wszystkie"; }, 500));
}

TEST_F(FolderPickerWindow, AClickOnAFolderChoosesItAndEscapeChoosesNothing)
{
    TFComboDown* down = Open();
    ASSERT_NE(down, nullptr);
    // Opening and focusing may already have raised the signal, so the check is made against this
    // count and not against 0.
    const int changesBefore = changes_;
    QTreeWidget* view = down->TreeView();
    const QRect node = view->visualItemRect(Node(view, "Narzędzia"_w));
    // Item views take mouse events on their viewport, and visualItemRect gives its coordinates
    // there.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, node.center());
    EXPECT_FALSE(combo_->IsDroppedDown());
    EXPECT_EQ(field_->GetText(), "Narzędzia"_w);
    EXPECT_EQ(combo_->GetFolder(), "Narzędzia"_w);
    EXPECT_EQ(changes_, changesBefore + 1);
    EXPECT_TRUE(field_->GetMemo()->hasFocus());
    // The combo remembers for a short while that it has just closed, then forgets it; both states
    // are checked, the second by waiting.
    EXPECT_TRUE(combo_->JustClosed());
    WaitClosed();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !combo_->JustClosed(); }, 1000));

    // Keys moving in the tree show the folder in the field at once.
    down = Open();
    ASSERT_NE(down, nullptr);
    Select(down, "Wszystkie");
    // From the top, Down goes to the next node, Meble.
    QTest::keyClick(down->TreeView(), Qt::Key_Down);
    EXPECT_TRUE(QTest::qWaitFor([&] { return field_->GetText() == "Meble"; }, 500));
    const int changesAfterKey = changes_;
    QTest::keyClick(down->TreeView(), Qt::Key_Escape);
    EXPECT_FALSE(combo_->IsDroppedDown());
    // Escape closes without another change signal, and the text that the key movement put into the
    // field stays.
    EXPECT_EQ(changes_, changesAfterKey);
    EXPECT_EQ(field_->GetText(), "Meble");
    WaitClosed();
}

TEST_F(FolderPickerWindow, APressOutsideClosesWithoutChoosingAndReachesNothing)
{
    TFComboDown* down = Open();
    ASSERT_NE(down, nullptr);
    const std::string before = field_->GetText();
    QTest::mouseClick(other_, Qt::LeftButton);
    // The press that closes the drop-down is used up, so the button beneath does not count a
    // click.
    EXPECT_EQ(otherClicks_, 0);
    EXPECT_FALSE(combo_->IsDroppedDown());
    EXPECT_EQ(field_->GetText(), before);
    WaitClosed();
    // Both the window and the just-closed state must be gone before the button is pressed a second
    // time.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !combo_->JustClosed(); }, 1000));
    // With the drop-down gone the window takes presses again.
    QTest::mouseClick(other_, Qt::LeftButton);
    EXPECT_EQ(otherClicks_, 1);
}

TEST_F(FolderPickerWindow, ANewFolderGoesUnderTheChosenPlace)
{
    TFComboDown* down = Open();
    ASSERT_NE(down, nullptr);
    Select(down, "Krzesła"_w);
    WhenModal<TFComboNowy>([](TFComboNowy* dialog) {
        EXPECT_EQ(FromQString(dialog->windowTitle()), "Nowy folder");
        // The place proposed is the parent of the selected folder.
        EXPECT_EQ(FromQString(dialog->LocationTree()->currentItem()->text(0)), "Meble");
        EXPECT_EQ(Joined(dialog->NameMemo()->GetItems()), "Krzesła|Meble|Narzędzia"_w);
        dialog->NameMemo()->GetMemo()->setFocus();
        TypeText(dialog->NameMemo()->GetMemo(), QString::fromUtf8("Fotele"));
        // Whether OK is the default button is the dialog's sign that the input can be accepted;
        // the tests below read it in that sense.
        EXPECT_TRUE(dialog->OkButton()->isDefault());
        QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
    });
    QTest::keyClick(down->TreeView(), Qt::Key_Insert);
    // Fotele comes before Krzesła although it was added later, so the new folder was put in by
    // name.
    EXPECT_EQ(Shape(tree_), "Meble< Fotele<Meble Krzesła<Meble Narzędzia<"_w);
    EXPECT_EQ(sink_.changes, (std::vector<std::string>{"0||Fotele|Meble"}));
    EXPECT_EQ(down->LastCreated(), "Fotele");
    EXPECT_EQ(down->height(), 5 * 18 + 84);
    EXPECT_TRUE(combo_->IsDroppedDown());
    EXPECT_EQ(Joined(field_->GetItems()), "Fotele|Krzesła|Meble|Narzędzia"_w);

    // Under the top: the parent is reported as ''.
    WhenModal<TFComboNowy>([](TFComboNowy* dialog) {
        // Item 0 is the top folder, so the new one goes directly under it.
        dialog->LocationTree()->setCurrentItem(dialog->LocationTree()->topLevelItem(0));
        dialog->NameMemo()->SetText("Lampy");
        QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
    });
    QTest::mouseClick(down->NewLink(), Qt::LeftButton);
    EXPECT_EQ(sink_.changes.back(), "0||Lampy|");
    EXPECT_EQ(tree_.FindByName("Lampy")->GetParent(), &tree_.Root());

    // OK while the name is taken closes the dialog and changes nothing.
    WhenModal<TFComboNowy>([](TFComboNowy* dialog) {
        // Lampy was created a moment ago, and the comparison ignores case, so this name is taken.
        dialog->NameMemo()->SetText("lampy");
        EXPECT_FALSE(dialog->OkButton()->isDefault());
        QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
    });
    QTest::mouseClick(down->NewLink(), Qt::LeftButton);
    // The two changes are those for Fotele and Lampy; the refused name adds none.
    EXPECT_EQ(sink_.changes.size(), 2u);
    EXPECT_TRUE(combo_->IsDroppedDown());
}

struct NameCase {
    const char* name;
    TFolderDialogMode mode;
    const char* text;
    // The texts here are UTF-8 and are converted before they go to the dialog.
    const char* place;  // the folder chosen as the location
    bool ok;
};

TEST_F(FolderPickerWindow, TheFolderDialogTakesOnlyFreeNamesOrAPureMove)
{
    // The name must be free in the whole tree, not just in the chosen place, and the caption of
    // the top counts as taken. When renaming, keeping the name is accepted if the place differs:
    // Krzesła from Meble to Narzędzia is a move, while Krzesła left in Meble would change nothing.
    const NameCase cases[] = {
        {"new name", TFolderDialogMode::NewFolder, "Fotele", "Meble", true},
        {"blank", TFolderDialogMode::NewFolder, "   ", "Meble", false},
        {"taken", TFolderDialogMode::NewFolder, "Narzędzia", "Meble", false},
        {"taken in another case", TFolderDialogMode::NewFolder, "narzędzia", "Meble", false},
        {"the top caption", TFolderDialogMode::NewFolder, "wszystkie", "Wszystkie", false},
        {"rename to a free name", TFolderDialogMode::Rename, "Fotele", "Meble", true},
        {"rename to itself", TFolderDialogMode::Rename, "Krzesła", "Meble", false},
        {"pure move", TFolderDialogMode::Rename, "Krzesła", "Narzędzia", true},
        {"rename to a taken name", TFolderDialogMode::Rename, "Meble", "Narzędzia", false},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.name);
        TFComboNowy dialog(c.mode);
        FillTreeNodes(dialog.LocationTree(), tree_, "Wszystkie");
        dialog.SetFolderNames(*tree_.GetNames());
        dialog.SetRootCaption("Wszystkie");
        // Rename cases begin at the folder's present parent, so that picking another place
        // afterwards is what makes the difference.
        dialog.LocationTree()->setCurrentItem(Node(dialog.LocationTree(), "Meble"));
        if (c.mode == TFolderDialogMode::Rename)
            dialog.SetFormer("Krzesła"_w, tree_.FindByName("Meble"));
        dialog.NameMemo()->SetText(orv::platform::Utf8ToWin1250(c.text));
        // The place is chosen after the name, so the dialog has to judge the input again when the
        // location changes.
        dialog.LocationTree()->setCurrentItem(Node(dialog.LocationTree(), orv::platform::Utf8ToWin1250(c.place)));
        EXPECT_EQ(dialog.OkIsDefault(), c.ok);
        EXPECT_EQ(dialog.OkButton()->isDefault(), c.ok);
        dialog.done(1);
        // The dialog ends with the same result code in each case, so Confirmed has to depend on
        // the validity of the input and not on the code alone.
        EXPECT_EQ(dialog.Confirmed(), c.ok);
    }
}

TEST_F(FolderPickerWindow, RenamingOffersNoPlaceInsideTheFolderAndMayMoveIt)
{
    TFComboDown* down = Open();
    ASSERT_NE(down, nullptr);
    Select(down, "Meble");
    WhenModal<TFComboNowy>([](TFComboNowy* dialog) {
        EXPECT_EQ(FromQString(dialog->windowTitle()), "Zmień nazwę"_w);
        EXPECT_EQ(dialog->NameMemo()->GetText(), "Meble");
        // Neither the folder nor its sub-folder is offered as its place.
        EXPECT_EQ(NodeTexts(dialog->LocationTree()), (std::vector<std::string>{"Wszystkie", "Narzędzia"_w}));
        EXPECT_EQ(FromQString(dialog->LocationTree()->currentItem()->text(0)), "Wszystkie");
        EXPECT_FALSE(dialog->OkButton()->isDefault());
        // The same name in another place: a pure move.
        dialog->LocationTree()->setCurrentItem(Node(dialog->LocationTree(), "Narzędzia"_w));
        EXPECT_TRUE(dialog->OkButton()->isDefault());
        QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
    });
    QTest::mouseClick(down->RenameLink(), Qt::LeftButton);
    // Krzesła keeps Meble as its parent, so the branch moves as a whole.
    EXPECT_EQ(Shape(tree_), "Narzędzia< Meble<Narzędzia Krzesła<Meble"_w);
    // Old and new name are equal in the report; the move shows in the parent alone.
    EXPECT_EQ(sink_.changes, (std::vector<std::string>{"1|Meble|Meble|Narzędzia"_w}));
    EXPECT_EQ(FromQString(down->TreeView()->currentItem()->text(0)), "Meble");

    Select(down, "Krzesła"_w);
    WhenModal<TFComboNowy>([](TFComboNowy* dialog) {
        dialog->NameMemo()->SetText("Fotele");
        QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
    });
    QTest::mouseClick(down->RenameLink(), Qt::LeftButton);
    EXPECT_EQ(Shape(tree_), "Narzędzia< Meble<Narzędzia Fotele<Meble"_w);
    EXPECT_EQ(sink_.changes.back(), "1|Krzesła|Fotele|Meble"_w);
    // The members stay in the folder through a change of name.
    EXPECT_EQ(Joined(tree_.FindByName("Fotele")->Values()), "Beta");
}

struct TopCase {
    const char* name;
    // A pointer to the getter of the link, so that one loop can press either link.
    TMyLinkLabel* (TFComboDown::*link)() const;
    const char* message;
};

TEST_F(FolderPickerWindow, TheTopFolderCanNeitherBeRenamedNorDeleted)
{
    TFComboDown* down = Open();
    ASSERT_NE(down, nullptr);
    const TopCase cases[] = {
        {"rename", &TFComboDown::RenameLink, "Nie można zmienić nazwy tego folderu."},
        {"delete", &TFComboDown::DeleteLink, "Tego folderu nie można usunąć."},
    };
    for (const TopCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The top is selected anew in each round, so the second case does not rest on what the
        // first one left behind.
        down->TreeView()->setCurrentItem(down->TreeView()->topLevelItem(0));
        // Cleared so that the size check counts the message of this case alone.
        prompts_.shown.clear();
        QTest::mouseClick((down->*c.link)(), Qt::LeftButton);
        ASSERT_EQ(prompts_.shown.size(), 1u);
        EXPECT_EQ(prompts_.shown[0].Text, orv::platform::Utf8ToWin1250(c.message));
        EXPECT_EQ(prompts_.shown[0].Kind, orv::util::PromptKind::kInformation);
        EXPECT_EQ(Shape(tree_), "Meble< Krzesła<Meble Narzędzia<"_w);
        EXPECT_TRUE(sink_.changes.empty());
        // The message was no press outside: the drop-down stays.
        EXPECT_TRUE(combo_->IsDroppedDown());
    }
}

TEST_F(FolderPickerWindow, MovingMembersBetweenFoldersTakesThemFromTheSender)
{
    TFComboDown* down = Open();
    ASSERT_NE(down, nullptr);
    // Gives Meble a second member, so the move below has an order to check.
    tree_.FindByName("Meble")->Values().Add("Delta");
    Select(down, "Meble");
    WhenModal<TFComboPrzenies>([](TFComboPrzenies* dialog) {
        EXPECT_EQ(dialog->SourceName(), "Meble");
        TVSTCheckListBox* members = dialog->Members();
        ASSERT_EQ(members->GetCount(), 2);
        EXPECT_EQ(members->Items()[0], "Alfa");
        EXPECT_FALSE(dialog->OkButton()->isDefault());
        // The same folder as recipient is no move.
        dialog->TargetTree()->setCurrentItem(Node(dialog->TargetTree(), "Meble"));
        // All members are ticked, yet with sender and recipient the same neither OK nor the copy
        // box is offered.
        dialog->CheckAll(true);
        EXPECT_FALSE(dialog->OkButton()->isDefault());
        EXPECT_FALSE(dialog->CopyBox()->isEnabled());
        dialog->TargetTree()->setCurrentItem(Node(dialog->TargetTree(), "Narzędzia"_w));
        EXPECT_TRUE(dialog->OkButton()->isDefault());
        EXPECT_TRUE(dialog->CopyBox()->isEnabled());
        QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
    });
    QTest::mouseClick(down->MoveLink(), Qt::LeftButton);
    // Alfa and Delta are sorted in before Gamma.
    EXPECT_EQ(Joined(tree_.FindByName("Narzędzia"_w)->Values()), "Alfa|Delta|Gamma");
    EXPECT_TRUE(tree_.FindByName("Meble")->Values().Empty());
    // The expected order runs from the last member to the first, Delta before Alfa.
    EXPECT_EQ(sink_.moved, (std::vector<std::string>{"Delta", "Alfa"}));
    // One signal for the whole move, though two members went.
    EXPECT_EQ(moves_, 1);
    // Members are reported through MemberMoved; the folders themselves did not change.
    EXPECT_TRUE(sink_.changes.empty());

    // Copied, the members stay with the sender too.
    Select(down, "Narzędzia"_w);
    WhenModal<TFComboPrzenies>([](TFComboPrzenies* dialog) {
        dialog->Members()->SetChecked(2, true);
        dialog->TargetTree()->setCurrentItem(Node(dialog->TargetTree(), "Krzesła"_w));
        dialog->CheckAll(false);
        dialog->Members()->SetChecked(2, true);
        // The ticks are set by code here, so the signal for a click in the list is sent by hand to
        // let the dialog react to them.
        emit dialog->Members()->checkClicked();
        dialog->CopyBox()->setChecked(true);
        QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
    });
    QTest::mouseClick(down->MoveLink(), Qt::LeftButton);
    // The members of Narzędzia are Alfa, Delta and Gamma by now, so index 2 is Gamma. With the
    // copy box ticked it is added to Krzesła and stays with the sender.
    EXPECT_EQ(Joined(tree_.FindByName("Krzesła"_w)->Values()), "Beta|Gamma");
    EXPECT_EQ(Joined(tree_.FindByName("Narzędzia"_w)->Values()), "Alfa|Delta|Gamma");
}

TEST_F(FolderPickerWindow, MembersOfTheTopFolderAreCopiedAndThoseInFoldersAreShownOff)
{
    TFComboDown* down = Open();
    ASSERT_NE(down, nullptr);
    down->TreeView()->setCurrentItem(down->TreeView()->topLevelItem(0));
    WhenModal<TFComboPrzenies>([](TFComboPrzenies* dialog) {
        // The top folder is reported with an empty name, not with its caption.
        EXPECT_EQ(dialog->SourceName(), "");
        TVSTCheckListBox* members = dialog->Members();
        ASSERT_EQ(members->GetCount(), 4);
        // Alfa, Beta and Gamma lie in folders; Łania in none.
        EXPECT_EQ(members->Items()[3], "Łania"_w);
        for (int i = 0; i < 3; ++i)
            EXPECT_FALSE(members->GetItemEnabled(i));
        EXPECT_TRUE(members->GetItemEnabled(3));
        dialog->CheckAll(true);
        // Ticking all passes over the disabled entries, so Łania alone is chosen.
        EXPECT_EQ(dialog->CheckedMembers(), (std::vector<std::string>{"Łania"_w}));
        dialog->TargetTree()->setCurrentItem(Node(dialog->TargetTree(), "Meble"));
        EXPECT_TRUE(dialog->OkButton()->isDefault());
        // Members of the top stay listed there in any case, as the last check shows, so there is
        // no choice between moving and copying.
        EXPECT_FALSE(dialog->CopyBox()->isEnabled());
        QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
    });
    QTest::mouseClick(down->MoveLink(), Qt::LeftButton);
    EXPECT_EQ(Joined(tree_.FindByName("Meble")->Values()), "Alfa|Łania"_w);
    EXPECT_EQ(Joined(tree_.Root().Values()), "Alfa|Beta|Gamma|Łania"_w);
}

TEST_F(FolderPickerWindow, AFolderCreatedInTheDropDownIsTheProposedRecipientAndFindText)
{
    TFComboDown* down = Open();
    ASSERT_NE(down, nullptr);
    Select(down, "Meble");
    WhenModal<TFComboNowy>([](TFComboNowy* dialog) {
        dialog->NameMemo()->SetText("Stoliki");
        QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
    });
    QTest::keyClick(down->TreeView(), Qt::Key_Insert);
    // Added to the top directly and to no folder, so the dialog shows it enabled. Its name
    // contains that of the new folder, which the search below relies on.
    tree_.Root().Values().Add("Stoliki nocne");
    down->TreeView()->setCurrentItem(down->TreeView()->topLevelItem(0));
    WhenModal<TFComboPrzenies>([](TFComboPrzenies* dialog) {
        // The folder created last in this drop-down is proposed as the recipient, and its name as
        // the text to find.
        EXPECT_EQ(FromQString(dialog->TargetTree()->currentItem()->text(0)), "Stoliki");
        // The shortcut belongs to the dialog's window: it must be the active one.
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
        QTest::keyClick(dialog, Qt::Key_F, Qt::ControlModifier);
        EXPECT_TRUE(dialog->FindDialog()->isVisible());
        EXPECT_EQ(dialog->FindDialog()->FindText(), "Stoliki");
        QTest::mouseClick(dialog->FindDialog()->FindButton(), Qt::LeftButton);
        // The other members do not contain Stoliki, so the search ticks this one alone.
        EXPECT_EQ(dialog->CheckedMembers(), (std::vector<std::string>{"Stoliki nocne"}));
        QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
    });
    QTest::mouseClick(down->MoveLink(), Qt::LeftButton);
    EXPECT_EQ(Joined(tree_.FindByName("Stoliki")->Values()), "Stoliki nocne");
}

// The state of the ticks before the search. It matters because the search adds to some ticks but
// replaces a full set.
enum class Before { NoneChecked, FirstChecked, AllChecked };

struct FindCase {
    const char* name;
    const char* text;
    // Empty braces leave the defaults: case is ignored and the text may stand anywhere in the
    // name.
    TFindOptions options;
    Before before;
    const char* checked;  // the members checked afterwards, joined by "|"
};

TEST(FolderMoveDialog, FindAndCheckMarksTheMembersHoldingTheText)
{
    // In "Biurkowa biurko" the first match for biurko is followed by w and is no whole word, so
    // the search must go on to the second. With all ticked, the ticks are cleared first: biurk
    // leaves one member, and szafa, found nowhere, leaves none. With Lampa ticked beforehand,
    // lampk adds lampka and Lampa stays.
    const FindCase cases[] = {
        {"ignoring case", "lamp", {}, Before::NoneChecked, "Lampa|lampka|Lampart"},
        {"match case", "lamp", {.MatchCase = true}, Before::NoneChecked, "lampka"},
        {"whole word", "lampa", {.WholeWord = true}, Before::NoneChecked, "Lampa"},
        {"whole word later in the text", "biurko", {.WholeWord = true}, Before::NoneChecked, "Biurkowa biurko"},
        {"all checked: unchecked first", "biurk", {}, Before::AllChecked, "Biurkowa biurko"},
        {"all checked, nothing found", "szafa", {}, Before::AllChecked, ""},
        {"some checked stay", "lampk", {}, Before::FirstChecked, "Lampa|lampka"},
    };
    for (const FindCase& c : cases) {
        SCOPED_TRACE(c.name);
        TFComboPrzenies dialog;
        for (const char* member : {"Lampa", "lampka", "Lampart", "Biurkowa biurko"})
            dialog.AddMember(member, true);
        // A member shown off is never checked.
        dialog.AddMember("Lampion", false);
        if (c.before == Before::AllChecked)
            dialog.CheckAll(true);
        else if (c.before == Before::FirstChecked)
            dialog.Members()->SetChecked(0, true);
        // Text and options are put into the find dialog without opening it; CheckFound reads them
        // from there.
        dialog.FindDialog()->SetFindText(c.text);
        dialog.FindDialog()->SetOptions(c.options);
        dialog.CheckFound();
        std::string checked;
        for (const std::string& member : dialog.CheckedMembers())
            checked += (checked.empty() ? "" : "|") + member;
        EXPECT_EQ(checked, c.checked);
        EXPECT_EQ(dialog.OkButton()->isDefault(), false);  // no recipient chosen
    }
}

TEST(FolderMoveDialog, TheCheckButtonMenuTicksAllAndNone)
{
    TFComboPrzenies dialog;
    dialog.AddMember("Alfa", true);
    dialog.AddMember("Beta", false);
    dialog.AddMember("Gamma", true);
    EXPECT_EQ(FromQString(dialog.CheckMenu()->actions()[0]->text()), "Znajdź i zaznacz..."_w);
    // The actions are addressed by position: 0 searches, 2 ticks all and 3 unticks all, so a
    // change in the menu's order has to be followed here.
    dialog.CheckMenu()->actions()[2]->trigger();
    // Beta was added as disabled and is left out.
    EXPECT_EQ(dialog.CheckedMembers(), (std::vector<std::string>{"Alfa", "Gamma"}));
    dialog.CheckMenu()->actions()[3]->trigger();
    EXPECT_TRUE(dialog.CheckedMembers().empty());
    EXPECT_EQ(dialog.Members()->ItemIndex(), 0);
}

struct ExitCase {
    const char* name;
    const char* typed;
    const char* shown;
};

TEST_F(FolderPickerWindow, LeavingTheFieldKeepsOnlyFolderNames)
{
    // Names are matched without regard to case and take the spelling of the tree. A close
    // misspelling is put right, as Mbele becomes Meble, and anything else falls back to the
    // caption of the top.
    const ExitCase cases[] = {
        {"a folder", "Meble", "Meble"},
        {"another case", "narzędzia", "Narzędzia"},
        {"misspelt", "Mbele", "Meble"},
        {"misspelt with a Polish letter", "Krzesla", "Krzesła"},
        {"nothing like it", "Xyzzy", "Wszystkie"},
        {"blank", "  ", "Wszystkie"},
        {"the caption", "wszystkie", "Wszystkie"},
    };
    for (const ExitCase& c : cases) {
        SCOPED_TRACE(c.name);
        field_->GetMemo()->setFocus();
        // Selected so that the typing replaces the text left by the case before.
        field_->SelectAll();
        TypeText(field_->GetMemo(), QString::fromUtf8(c.typed));
        // Reset after the typing, so that the counts cover leaving the field and nothing else.
        changes_ = exits_ = 0;
        other_->setFocus();
        EXPECT_EQ(field_->GetText(), orv::platform::Utf8ToWin1250(c.shown));
        EXPECT_EQ(exits_, 1);
        // The signal is expected even where the text ends as it was, as with the last three cases,
        // which all show Wszystkie.
        EXPECT_EQ(changes_, 1);
    }
    // The last case left the caption in the field, which stands for the top folder and reads back
    // as an empty name.
    EXPECT_EQ(combo_->GetFolder(), "");
    combo_->SetFolder("Meble");
    EXPECT_EQ(combo_->GetFolder(), "Meble");
    // Silent: the text is put right without events.
    field_->SetText("Narzedzia");
    changes_ = exits_ = 0;
    // Passing true corrects the text in the same way as leaving the field does, but raises neither
    // changed nor exited.
    combo_->CheckText(true);
    EXPECT_EQ(field_->GetText(), "Narzędzia"_w);
    EXPECT_EQ(changes_ + exits_, 0);
}

TEST_F(FolderPickerWindow, ChangesFromElsewhereRefreshTheOpenDropDown)
{
    TFComboDown* down = Open();
    ASSERT_NE(down, nullptr);
    Select(down, "Narzędzia"_w);
    // The call is static and is given no drop-down, just the tree, yet the open one must show the
    // new folder.
    EXPECT_TRUE(
        TFComboDown::ApplyChange(TDodajUsunFolder(orv::util::TFolderChangeKind::Add, "Meble", "Biurka", ""), tree_));
    EXPECT_EQ(NodeTexts(down->TreeView()),
              (std::vector<std::string>{"Wszystkie", "Meble", "Biurka", "Krzesła"_w, "Narzędzia"_w}));
    // The nodes have changed, but the selected folder still exists and stays selected.
    EXPECT_EQ(FromQString(down->TreeView()->currentItem()->text(0)), "Narzędzia"_w);
    EXPECT_EQ(down->height(), 5 * 18 + 84);
    // Replayed changes are not reported back.
    EXPECT_TRUE(sink_.changes.empty());
    EXPECT_TRUE(
        TFComboDown::ApplyChange(TDodajUsunFolder(orv::util::TFolderChangeKind::Delete, "", "Narzędzia"_w, ""), tree_));
    // Here the selected folder itself was deleted, so the selection falls back to the top.
    EXPECT_EQ(FromQString(down->TreeView()->currentItem()->text(0)), "Wszystkie");
    // The folder is already gone, so applying the same deletion again changes nothing and returns
    // false.
    EXPECT_FALSE(
        TFComboDown::ApplyChange(TDodajUsunFolder(orv::util::TFolderChangeKind::Delete, "", "Narzędzia"_w, ""), tree_));

    // A folder added by code goes under the top and is reported once.
    TTrItem* added = TFComboDown::AddFolder(tree_, "Szafy", &sink_);
    EXPECT_EQ(added->GetParent(), &tree_.Root());
    // A name that exists returns the folder found and reports nothing, which leaves a single entry
    // in the sink.
    EXPECT_EQ(TFComboDown::AddFolder(tree_, "Szafy", &sink_), added);
    EXPECT_EQ(sink_.changes, (std::vector<std::string>{"0||Szafy|"}));
    EXPECT_NE(FindTreeNodeByText(down->TreeView(), "Szafy", true), nullptr);
}

TEST_F(FolderPickerWindow, TheHelpContextsComeFromTheTreesCallback)
{
    TFComboDown* down = Open();
    ASSERT_NE(down, nullptr);
    // The fixture's tree was built without a callback, so the context is 0.
    EXPECT_EQ(down->GetHelpContext(true, false), 0);
    TTrTree helped({}, [](int& dropDown, int& folder, int& move) {
        dropDown = 10;
        folder = 20;
        move = 30;
    });
    down->SetTree(&helped);
    // The two flags choose among the callback's values: the first gives the drop-down's, the
    // second the folder dialog's, and neither gives the one for moving.
    EXPECT_EQ(down->GetHelpContext(true, false), 10);
    EXPECT_EQ(down->GetHelpContext(false, true), 20);
    EXPECT_EQ(down->GetHelpContext(false, false), 30);
    // The local tree is destroyed at the end of this test while the drop-down is still open, so
    // the fixture's tree is put back first.
    down->SetTree(&tree_);
}

TEST(MultiMemoFolder, OffersTheFoldersOfTheTree)
{
    TTrTree tree;
    AddFolder(tree.Root(), "Meble");
    AddFolder(tree.Root(), "Narzędzia"_w);
    AddFolder(*tree.FindByName("Meble"), "Biurka");
    QWidget form;
    auto* host = new TPullMemo2(&form);
    auto* memo = new TMultiMemoFolder;
    host->SetMemo(memo);
    memo->SetTree(&tree);
    auto* other = new QPushButton("Dalej", &form);
    other->move(0, 60);
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    memo->setFocus(Qt::TabFocusReason);
    // Sub-folders are offered in one flat, sorted list: Biurka stands before Meble, in which it
    // lies.
    EXPECT_EQ(Joined(memo->Items()), "Biurka|Meble|Narzędzia"_w);
    EXPECT_EQ(memo->ClearCaption(), "Wszystkie");
    memo->selectAll();
    TypeText(memo, QString::fromUtf8("narzędzia, biurka"));
    other->setFocus();
    // Leaving the field gives the names the spelling of the tree and sorts them, so the typed
    // order is lost.
    EXPECT_EQ(memo->Text(), "Biurka, Narzędzia"_w);
    // Every folder of the menu shows the folder picture.
    memo->OnUpdateItem = [](QAction& action) { EXPECT_FALSE(action.icon().isNull()); };
    memo->setFocus();
    // The key press has to return before the menu holds up the program, because the timer that
    // closes the menu is started further down.
    QTest::keyClick(memo, Qt::Key_F4);
    bool seen = false;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            poll.stop();
            seen = true;
            EXPECT_EQ(FromQString(menu->actions()[0]->text()), "Wszystkie");
            // Ticked folders show no picture.
            for (QAction* action : menu->actions()) {
                if (action->isCheckable()) {
                    // Compares two flags: a ticked entry must have no icon and an unticked one
                    // must have one.
                    EXPECT_EQ(action->icon().isNull(), action->isChecked());
                }
            }
            // Closed without a choice, so the text checked at the end must be the one from before.
            menu->close();
        }
    });
    poll.start();
    // Waits for the menu to have been seen and to be gone again; without the first condition the
    // wait could end before the menu opens.
    EXPECT_TRUE(QTest::qWaitFor([&] { return seen && !QApplication::activePopupWidget(); }, 3000));
    orv::test::Settle();
    EXPECT_EQ(memo->Text(), "Biurka, Narzędzia"_w);
}

}  // namespace
