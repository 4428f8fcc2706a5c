// A seller who works on two computers keeps the goods in folders: goods
// folders and the work on several computers switched on in the settings,
// then a new folder made in the goods list's folder filter.  The other
// computer gets the new folder as a folder change record of the goods, and
// a folder deleted there goes the same way.

#include "app/network/change_records.h"
#include "app/session/session.h"
#include "controls/buttons/fit_button.h"
#include "controls/buttons/my_check_box.h"
#include "controls/dropdown/pull_memo3.h"
#include "controls/folders/combo_down.h"
#include "controls/folders/combo_nowy.h"
#include "controls/folders/tree_combo.h"
#include "controls/labels/control_layout.h"
#include "controls/labels/desc_rows.h"
#include "controls/lists/my_tree_view.h"
#include "shell/main_window/main_window.h"
#include "shell/program.h"
#include "util/folders/folder_change.h"

#include "qt_test_support.h"
#include "road_steps.h"
#include "road_support.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace orv::test {
namespace {

namespace fs = std::filesystem;
using namespace orv::literals;
using model::SectionCode;

// The folder operations of the goods recorded in the shared folder.
std::vector<util::TDodajUsunFolder> GoodsFolderRecords(const fs::path& folder)
{
    std::vector<util::TDodajUsunFolder> changes;
    for (const fs::path& file : ChangeRecordFiles(folder)) {
        const app::ChangeRecord record = app::ReadChangeRecord(file);
        if (record.Kind != SectionCode::kGoods || record.Type != app::ChangeRecordType::kFolderOperation)
            continue;
        util::TDodajUsunFolder change;
        change.SetAsString(record.Packed);
        changes.push_back(change);
    }
    return changes;
}

// A change as "kind|old name|name|parent".
std::string Shown(const util::TDodajUsunFolder& change)
{
    return std::to_string(static_cast<int>(change.Kind)) + "|" + change.OldName + "|" + change.FolderName + "|" +
           change.ParentName;
}

std::vector<std::string> Shown(const std::vector<util::TDodajUsunFolder>& changes)
{
    std::vector<std::string> shown;
    for (const util::TDodajUsunFolder& change : changes)
        shown.push_back(Shown(change));
    return shown;
}

class FolderRecordsRoad : public RoadTest {
protected:
    void TearDown() override
    {
        if (HasFailure())
            ADD_FAILURE() << "the windows the road saw:" << SeenWindows(answers);
    }
    // "Foldery" of the goods ticked in the settings' chapter of the goods.
    void SwitchGoodsFoldersOn(orv::shell::MainWindow& window)
    {
        answers.Then(
            [](QWidget* settings) {
                OpenSettingsChapter(settings, "3: Usługi, towary i magazyn");
                auto* folders = settings->findChild<controls::TDescCheck*>("cxTowFoldery");
                ASSERT_TRUE(folders);
                ASSERT_TRUE(QTest::qWaitFor([folders] { return folders->isVisible(); }));
                if (!folders->CheckBox()->isChecked())
                    QTest::mouseClick(folders->CheckBox(), Qt::LeftButton);
                EXPECT_TRUE(folders->CheckBox()->isChecked());
                ClickButton(settings, "OK");
            },
            "the settings, the chapter of the goods");
        window.findChild<QAction*>("aKonfiguracja")->trigger();
        ASSERT_TRUE(QTest::qWaitFor([this] { return answers.AllUsed() && !QApplication::activeModalWidget(); }, 20000));
    }
    // The folder filter's drop-down opened with F4 from its field.
    controls::TFComboDown* OpenFolderFilter(orv::shell::MainWindow& window)
    {
        auto* field = window.findChild<controls::TPullMemo3*>("cbFolder");
        EXPECT_TRUE(field && field->isVisible()) << "no folder filter over the goods list";
        if (!field || !field->isVisible())
            return nullptr;
        field->GetMemo()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(field->GetMemo(), Qt::Key_F4);
        controls::TFComboDown* down = window.FolderFilter().DropDown();
        EXPECT_TRUE(down) << "the folder filter did not drop down";
        return down;
    }
};

TEST_F(FolderRecordsRoad, AFolderMadeOrDeletedInTheGoodsFilterGoesToTheOtherComputer)
{
    std::unique_ptr<orv::shell::Program> program = StartAndShow();
    ASSERT_TRUE(program);
    app::Session& session = program->GetSession();
    orv::shell::MainWindow& window = program->Window();

    SwitchGoodsFoldersOn(window);
    // Two computers share a folder of the home.
    const fs::path shared = home.Path() / "wspolny";
    fs::create_directories(shared);
    SwitchNetworkOn(window, answers, 2, shared);
    ASSERT_TRUE(QTest::qWaitFor([this] { return answers.AllUsed() && !QApplication::activeModalWidget(); }, 20000));
    ASSERT_TRUE(session.Network() && session.Network()->IsNetworkFolderActive());
    ASSERT_TRUE(GoodsFolderRecords(shared).empty());

    // "Nowy folder" from the goods list's folder filter: Insert, the name,
    // OK.
    ASSERT_TRUE(window.GoToSection(SectionCode::kGoods));
    controls::TFComboDown* down = OpenFolderFilter(window);
    ASSERT_TRUE(down);
    const std::string garden = "Ogród"_w;
    answers.Then(
        [&garden](QWidget* dialog) {
            auto* folder = qobject_cast<controls::TFComboNowy*>(dialog);
            ASSERT_TRUE(folder) << "not the new folder's window";
            folder->NameMemo()->SetText(garden);
            QTest::mouseClick(folder->OkButton(), Qt::LeftButton);
        },
        "the new folder's window");
    QTest::keyClick(down->TreeView(), Qt::Key_Insert);
    ASSERT_TRUE(QTest::qWaitFor([this] { return answers.AllUsed(); }, 10000));
    ASSERT_TRUE(window.Company().StartState().GoodsTree.FindByName(garden));

    // The other computer gets it: added under the top.
    std::vector<util::TDodajUsunFolder> records;
    EXPECT_TRUE(QTest::qWaitFor([&] { return !(records = GoodsFolderRecords(shared)).empty(); }, 20000))
        << "no folder record in " << shared;
    EXPECT_EQ(Shown(records), std::vector<std::string>{"0||" + garden + "|"});

    // Deleted again from the drop-down, its question answered Yes: the
    // deletion follows.
    if (!window.FolderFilter().IsDroppedDown())
        down = OpenFolderFilter(window);
    ASSERT_TRUE(down);
    QTreeWidgetItem* node = controls::FindTreeNodeByText(down->TreeView(), garden, true);
    ASSERT_TRUE(node);
    down->TreeView()->setCurrentItem(node);
    answers.Then([](QWidget* question) { ClickButton(question, "Tak"); }, "the question of the deletion");
    QTest::keyClick(down->TreeView(), Qt::Key_Delete);
    ASSERT_TRUE(QTest::qWaitFor([this] { return answers.AllUsed(); }, 10000));
    EXPECT_FALSE(window.Company().StartState().GoodsTree.FindByName(garden));
    EXPECT_TRUE(QTest::qWaitFor([&] { return (records = GoodsFolderRecords(shared)).size() == 2; }, 20000));
    std::vector<std::string> shown = Shown(records);
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (std::vector<std::string>{"0||" + garden + "|", "2||" + garden + "|"}));
}

}  // namespace
}  // namespace orv::test
