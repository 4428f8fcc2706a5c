/*
 * Exercises the goods section of the main window over two folders of goods: which rows a chosen
 * folder gives, when an open entry holds a folder change back, which commands are on, and which
 * folder returns after a restart. Each test builds a MainWindow on the started session with the
 * fixture's Services() and enters a section before it checks anything. The folder box drives, the
 * entry list shows the result, and GateCommands answers in place of the document editor, so a test
 * sets its answer and counts its questions.
 */
#include "../app/app_test_support.h"
#include "app/kinds/folder_trees.h"
#include "app/session/session.h"
#include "controls/dropdown/pull_memo3.h"
#include "controls/folders/combo_down.h"
#include "controls/folders/tree_combo.h"
#include "controls/lists/vst_list_box.h"
#include "controls/text/qt_text.h"
#include "platform/win1250.h"
#include "shell/main_window/main_window.h"
#include "util/dates/date_time.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using namespace orv::literals;
using orv::model::SectionCode;

// The editor of the tests: its save-changes gate answers as told.
class GateCommands : public orv::app::DocumentCommands {
public:
    bool NewDocument(SectionCode, RowChanged) override { return false; }
    bool OpenDocument(SectionCode, const std::string&, RowChanged) override { return false; }
    bool DeleteDocument(SectionCode, const std::string&) override { return false; }
    std::string CommandsUnavailable(SectionCode) const override { return {}; }
    // The question is counted before the answer is given, so a refused change counts just like a
    // granted one.
    bool FinishEditing() override
    {
        ++asked;
        return finish;
    }
    void CloseEditor() override { ++closed; }
    // Lets changes through unless a test sets it to false, so tests that don't care about the gate
    // aren't held up by it.
    bool finish = true;
    int asked = 0;
    int closed = 0;
};

// Goods in two folders, one of them ordered-only; goods folders on.
class MainWindowGoods : public ::testing::Test {
protected:
    // The goods and settings are written here, before a test builds its window, so the window
    // finds them when it is made.
    MainWindowGoods()
    {
        // A constructor can't stop the test with a fatal assertion, so it just leaves, and each
        // test asserts Started() as its first step.
        if (!session_.Started())
            return;
        orv::app::Session& s = session_.Get();
        orv::util::TTrTree tree;
        for (const char* name : {"Krzesło", "Stół", "Wkręt", "Klej"})
            tree.Root().Values().Add(orv::platform::Utf8ToWin1250(name));
        // A name stands both in the root and in its folder: the root lists all four goods, the
        // folders share them out.
        AddFolder(tree, "Meble", {"Krzesło", "Stół"});
        AddFolder(tree, "Drobne", {"Wkręt", "Klej"});
        s.Ovconfig().WriteString("towary", "foldat", orv::app::FolderTreeToStored(tree));
        s.Ovconfig().WriteBool("towary", "foldery", true);
        // Klej also lies in Drobne, so that folder must come out as Wkręt alone.
        s.Ovconfig().WriteString("towary", "towzam", "Klej");
        for (const char* name : {"Krzesło", "Stół", "Wkręt", "Klej"})
            s.Towary().WriteString(orv::platform::Utf8ToWin1250(name), "jm", "szt");
        // The extra field sets Wkręt apart: the first test expects picture 2 for it, but picture 4
        // for Stół, which lacks the field.
        s.Towary().WriteString("Wkręt"_w, "usluga", "1");
    }
    static void AddFolder(orv::util::TTrTree& tree, const char* name, std::initializer_list<const char*> values)
    {
        auto folder = std::make_unique<orv::util::TTrItem>();
        // The name goes in unconverted, which holds for plain ASCII such as Meble and Drobne; the
        // values may have Polish letters and are converted to Windows-1250.
        folder->SetName(name);
        for (const char* value : values)
            folder->Values().Add(orv::platform::Utf8ToWin1250(value));
        // The root takes the folder over here, so its name and values must be filled in before.
        tree.Root().Children().Add(std::move(folder));
    }
    orv::shell::MainWindowServices Services()
    {
        // The fixed day keeps the tests independent of the clock. The pointers lead to fixture
        // members, which outlive the windows local to the tests.
        return {.Prompts = &session_.Prompts(), .Documents = &commands_, .Today = [] {
                    return orv::util::EncodeDate(2024, 3, 10);
                }};
    }
    // Takes the texts from the list's items, not from painted rows, so rows out of view count too
    // and the order matters.
    static QStringList Rows(orv::controls::TVSTListBox* list)
    {
        QStringList rows;
        for (int i = 0; i < list->Items().Count(); ++i)
            rows << orv::controls::ToQString(list->Items()[i]);
        return rows;
    }
    orv::test::StartedSession session_;
    GateCommands commands_;
};

TEST_F(MainWindowGoods, TheGoodsSectionListsTheChosenFolderWithTheRowPictures)
{
    ASSERT_TRUE(session_.Started());
    orv::app::OpenCompany company(session_.Get());
    orv::shell::MainWindow window(company, Services());
    window.show();
    auto* entries = window.findChild<orv::controls::TVSTListBox*>("ListBox");
    auto* combo = &window.FolderFilter();
    auto* folder = window.findChild<orv::controls::TPullMemo3*>("cbFolder");
    // The widgets are found by object name; a renamed one gives null and stops the test here.
    ASSERT_TRUE(entries && combo && folder);
    ASSERT_TRUE(window.GoToSection(SectionCode::kGoods));
    EXPECT_TRUE(folder->isVisibleTo(&window));
    // All folders: the offer less the ordered-only goods.
    EXPECT_EQ(Rows(entries), (QStringList{"Krzesło", "Stół", "Wkręt"}));
    // The user chooses a folder: the list follows on the timer.
    combo->SetFolder("Drobne");
    // The signal is emitted by hand, as a user's choice would do it, and the refill is then
    // awaited because it comes later from the event loop.
    emit combo->changed();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Rows(entries) == QStringList{"Wkręt"}; }));
    EXPECT_EQ(window.EntryRowLook(0).Image, (orv::app::RowImage{orv::app::RowImageList::kTowar, 2}));
    combo->SetFolder("Meble");
    emit combo->changed();
    // Two rows are enough to see the change, as Drobne showed only one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Rows(entries).size() == 2; }));
    EXPECT_EQ(window.EntryRowLook(1).Image, (orv::app::RowImage{orv::app::RowImageList::kTowar, 4}));
    // The folder shown is remembered for the next start.
    window.close();
}

TEST_F(MainWindowGoods, AFolderWithoutTheOpenEntryWaitsForTheSaveGate)
{
    ASSERT_TRUE(session_.Started());
    orv::app::OpenCompany company(session_.Get());
    orv::shell::MainWindow window(company, Services());
    window.show();
    auto* entries = window.findChild<orv::controls::TVSTListBox*>("ListBox");
    auto* combo = &window.FolderFilter();
    ASSERT_TRUE(window.GoToSection(SectionCode::kGoods));
    combo->SetFolder("Meble");
    // Calls the refill directly in place of the timer, so its result can be checked on the next
    // line.
    window.ShowChosenFolder(orv::shell::MainWindow::FolderFill::kUser);
    window.SelectEntry(0);
    ASSERT_EQ(Rows(entries).value(0), "Krzesło");
    // Filling and selecting may already have asked or closed, so the counters start again and
    // count the folder changes alone.
    commands_.asked = 0;
    commands_.closed = 0;

    // The user keeps the changes: the folder and the list stay.
    commands_.finish = false;
    // The box already says Drobne when the gate is asked, so a refusal has to put Meble back as
    // well as leave the rows alone.
    combo->SetFolder("Drobne");
    window.ShowChosenFolder(orv::shell::MainWindow::FolderFill::kUser);
    EXPECT_EQ(commands_.asked, 1);
    EXPECT_EQ(combo->GetFolder(), "Meble");
    EXPECT_EQ(Rows(entries), (QStringList{"Krzesło", "Stół"}));
    EXPECT_EQ(entries->ItemIndex(), 0);

    // A folder that holds the selected entry asks nothing.
    combo->SetFolder("");
    // The empty name means all folders, which include Krzesło. The count stays 1 although finish
    // is still false.
    window.ShowChosenFolder(orv::shell::MainWindow::FolderFill::kUser);
    EXPECT_EQ(commands_.asked, 1);
    // Compared by text, since the longer list may hold the entry at another row.
    EXPECT_EQ(Rows(entries).value(entries->ItemIndex()), "Krzesło");

    // Once the gate lets it through, the editor closes and the list changes.
    commands_.finish = true;
    combo->SetFolder("Drobne");
    window.ShowChosenFolder(orv::shell::MainWindow::FolderFill::kUser);
    EXPECT_EQ(commands_.asked, 2);
    EXPECT_GE(commands_.closed, 1);
    EXPECT_EQ(Rows(entries), QStringList{"Wkręt"});
}

TEST_F(MainWindowGoods, NewAndDeleteAreTheGoodsSectionsOwnCommands)
{
    ASSERT_TRUE(session_.Started());
    orv::app::OpenCompany company(session_.Get());
    orv::shell::MainWindow window(company, Services());
    window.show();
    ASSERT_TRUE(window.GoToSection(SectionCode::kGoods));
    window.SelectEntry(0);
    for (const char* name : {"aNew", "aDelete"}) {
        auto* action = window.findChild<QAction*>(name);
        ASSERT_NE(action, nullptr);
        EXPECT_TRUE(action->isEnabled()) << name;
        // Niedostępne is the word that opens the hint of a command that can't be used.
        EXPECT_FALSE(action->toolTip().contains(QString::fromUtf8("Niedostępne"))) << name;
    }
    for (const char* name : {"btnNew", "btnDel"})
        EXPECT_TRUE(window.findChild<QPushButton*>(name)->isEnabled()) << name;
    // The empty page names the button under the list by its caption.
    auto* hint = window.findChild<QLabel*>("lbZacheta");
    // The label is looked up once; the same widget takes the text of each section entered below.
    EXPECT_TRUE(hint->text().contains(QString::fromUtf8("Nowy towar dodaje przycisk „Utwórz nowy towar”.")))
        << hint->text().toStdString();
    // Other sections keep their commands; the invoices' empty page names
    // the key that makes one.
    ASSERT_TRUE(window.GoToSection(SectionCode::kSalesInvoice));
    EXPECT_TRUE(window.findChild<QAction*>("aNew")->isEnabled());
    EXPECT_TRUE(window.findChild<QPushButton*>("btnNew")->isEnabled());
    // The brackets may name any function key or Ctrl+N, so the check doesn't depend on which of
    // them is assigned.
    EXPECT_TRUE(hint->text().contains(QRegularExpression(QString::fromUtf8(
        "^«  Wybierz z listy fakturę, aby rozpocząć jej edycję, lub naciśnij \\[(F[0-9]+|Ctrl\\+N)\\], aby utworzyć "
        "nową\\.$"))))
        << hint->text().toStdString();
    ASSERT_TRUE(window.GoToSection(SectionCode::kCompanies));
    EXPECT_TRUE(hint->text().contains(QString::fromUtf8("Nową firmę dodaje przycisk „Utwórz nową firmę”.")))
        << hint->text().toStdString();
}

TEST_F(MainWindowGoods, TheChosenFolderIsRememberedAcrossStarts)
{
    ASSERT_TRUE(session_.Started());
    {
        orv::app::OpenCompany company(session_.Get());
        orv::shell::MainWindow window(company, Services());
        window.show();
        ASSERT_TRUE(window.GoToSection(SectionCode::kGoods));
        auto* combo = &window.FolderFilter();
        combo->SetFolder("Drobne");
        window.ShowChosenFolder(orv::shell::MainWindow::FolderFill::kUser);
        // The first window and its company end with this block, before the session is used again.
        EXPECT_TRUE(window.close());
    }
    orv::app::Session& s = session_.Get();
    // The window closes the databases when it goes, so the settings can be read only after they
    // are opened again.
    s.OpenDatabases();
    EXPECT_EQ(s.Ovconfig().ReadString("ostatnie", "towfoldtow", ""), "Drobne");
    orv::app::OpenCompany againCompany(s);
    orv::shell::MainWindow again(againCompany, Services());
    again.show();
    ASSERT_TRUE(again.GoToSection(SectionCode::kGoods));
    EXPECT_EQ(again.FolderFilter().GetFolder(), "Drobne");
    // Wkręt alone shows that the list was filled by the restored folder, not just that the box
    // names it.
    EXPECT_EQ(Rows(again.findChild<orv::controls::TVSTListBox*>("ListBox")), QStringList{"Wkręt"});
}

}  // namespace
