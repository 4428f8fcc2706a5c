// A seller starts a new invoice and thinks better of it: Ctrl+N, the number
// confirmed, and the editor left with Esc or "Anuluj" before anything was
// saved.  The invoice goes again: no row in the list, nothing in the
// stores, nothing after a restart, and the next invoice gets the same
// number.  Working on two computers, the new invoice takes its number for
// the other computer at once, and leaving it sends that computer its
// withdrawal; a number the other computer took meanwhile is not given
// twice.

#include "app/network/change_records.h"
#include "app/network/network_folder.h"
#include "app/recycle/recycle_bin.h"
#include "app/session/session.h"
#include "platform/win1250.h"
#include "shell/main_window/main_window.h"
#include "shell/program.h"
#include "trade/editor/ui/document_editor.h"
#include "util/dates/dates.h"
#include "util/dates/month_keys.h"
#include "util/files/files.h"
#include "util/records/packed_record.h"

#include "road_steps.h"
#include "road_support.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

namespace orv::test {
namespace {

namespace fs = std::filesystem;
using namespace orv::literals;
using model::SectionCode;

bool Listed(orv::shell::MainWindow& window, const std::string& key)
{
    const std::vector<std::string>& keys = window.EntryKeys();
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// How the user leaves the new invoice's editor.
struct Leaving {
    const char* Name;
    std::function<void(orv::shell::MainWindow& window, trade::ui::TDocumentEditor& editor)> Leave;
};

class NewDocumentRoads : public RoadTest {
protected:
    void TearDown() override
    {
        if (HasFailure())
            ADD_FAILURE() << "the windows the road saw:" << SeenWindows(answers);
    }
};

class NewDocumentRoad : public NewDocumentRoads, public ::testing::WithParamInterface<Leaving> {};

TEST_P(NewDocumentRoad, ANewInvoiceLeftBeforeItsSaveLeavesNothingAndGivesItsNumberBack)
{
    std::string key;
    {
        std::unique_ptr<orv::shell::Program> program = StartAndShow();
        ASSERT_TRUE(program);
        orv::shell::MainWindow& window = program->Window();
        app::Session& session = program->GetSession();
        ASSERT_TRUE(window.GoToSection(SectionCode::kSalesInvoice));

        key = StartNewInvoice(window, answers);
        ASSERT_FALSE(key.empty());
        ASSERT_TRUE(Listed(window, key));
        ASSERT_TRUE(session.Faktury().SectionExists(key));

        GetParam().Leave(window, *ShownEditor(window));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !ShownEditor(window); }, 20000));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !Listed(window, key); }))
            << "the list still shows " << util::StripMonthKey(key);
        EXPECT_FALSE(session.Faktury().SectionExists(key));
        EXPECT_FALSE(session.Faktpoz().SectionExists(key));

        // The next new invoice is offered the same number.
        const std::string again = StartNewInvoice(window, answers);
        EXPECT_EQ(again, key);
        GetParam().Leave(window, *ShownEditor(window));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !ShownEditor(window); }, 20000));
        ASSERT_TRUE(QTest::qWaitFor([this] { return answers.AllUsed(); }));
    }
    // Nothing of it after a restart.
    std::unique_ptr<orv::shell::Program> program = StartAndShow();
    ASSERT_TRUE(program);
    ASSERT_TRUE(program->Window().GoToSection(SectionCode::kSalesInvoice));
    EXPECT_FALSE(Listed(program->Window(), key));
    EXPECT_FALSE(program->GetSession().Faktury().SectionExists(key));
}

INSTANTIATE_TEST_SUITE_P(Leavings, NewDocumentRoad,
                         ::testing::Values(Leaving{"Esc",
                                                   [](orv::shell::MainWindow& window, trade::ui::TDocumentEditor&) {
                                                       PressInWindow(window, Qt::Key_Escape, Qt::NoModifier);
                                                   }},
                                           Leaving{"Anuluj",
                                                   [](orv::shell::MainWindow&, trade::ui::TDocumentEditor& editor) {
                                                       auto* cancel =
                                                           editor.findChild<QPushButton*>("btnFakturyAnuluj");
                                                       ASSERT_TRUE(cancel);
                                                       QTest::mouseClick(cancel, Qt::LeftButton);
                                                   }}),
                         [](const ::testing::TestParamInfo<Leaving>& info) { return std::string(info.param.Name); });

// The change records of the invoice's key in the folder and the offline
// folder, the oldest first.
std::vector<app::ChangeRecord> RecordsOf(const std::vector<fs::path>& folders, const std::string& key)
{
    std::vector<fs::path> files;
    for (const fs::path& folder : folders)
        for (const fs::path& file : ChangeRecordFiles(folder))
            files.push_back(file);
    std::sort(files.begin(), files.end(),
              [](const fs::path& a, const fs::path& b) { return a.filename() < b.filename(); });
    std::vector<app::ChangeRecord> records;
    for (const fs::path& file : files) {
        app::ChangeRecord record = app::ReadChangeRecord(file);
        if (record.Kind == SectionCode::kSalesInvoice && (record.Name == key || record.OldName == key))
            records.push_back(std::move(record));
    }
    return records;
}

// The other computer's saved invoice arrives in the shared folder, as that
// computer writes it.
void ArriveFromTheOtherComputer(const fs::path& shared, const std::string& key)
{
    app::ChangeRecord record;
    record.Kind = SectionCode::kSalesInvoice;
    record.Name = key;
    record.Main.Add("Odbior=Sklep Gamma");
    record.Positions.Add("naz="_w + "Gwóźdź"_w);
    const fs::path written = shared.parent_path() / "przyszedl.tmp";
    app::WriteChangeRecord(record, written);
    const std::string text = util::LoadFileToString(written);
    const std::string stem = app::ChangeFileStem(util::Now(), "zz9aa");
    std::ofstream(shared / (app::SharedChangeStem(stem, util::StringCrc32(text)) + ".orvd"), std::ios::binary) << text;
}

TEST_F(NewDocumentRoads, ANewInvoiceTakesItsNumberForTheOtherComputerAndLeavingItGivesItBack)
{
    std::unique_ptr<orv::shell::Program> program = StartAndShow();
    ASSERT_TRUE(program);
    app::Session& session = program->GetSession();
    orv::shell::MainWindow& window = program->Window();
    const std::vector<fs::path> folders{home.Path() / "wspolny", home.BaseFolder() / "offline"};
    const fs::path& shared = folders[0];
    fs::create_directories(shared);
    SwitchNetworkOn(window, answers, 2, shared);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return answers.AllUsed() && session.Network() && session.Network()->IsNetworkFolderActive(); }, 20000));
    ASSERT_TRUE(window.GoToSection(SectionCode::kSalesInvoice));

    // The new invoice's number goes to the other computer as it is made.
    const std::string key = StartNewInvoice(window, answers);
    ASSERT_FALSE(key.empty());
    std::vector<app::ChangeRecord> records;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !(records = RecordsOf(folders, key)).empty(); }, 20000))
        << "no record took the number " << util::StripMonthKey(key);
    util::TStringList made;
    session.Faktury().ReadSectionValues(key, made);
    EXPECT_EQ(records[0].Name, key);
    EXPECT_EQ(records[0].Main.ToVector(), made.ToVector());

    // Meanwhile the other computer saved the next number.
    const std::string later = util::MonthKeyOf(key) + "2" + key.substr(util::MonthKeyOf(key).size() + 1);
    ArriveFromTheOtherComputer(shared, later);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Listed(window, later); }, 20000))
        << "the other computer's invoice " << util::StripMonthKey(later) << " never came";

    // Esc: the invoice goes here, its withdrawal to the other computer
    // (with the lines it was sent), nothing to the recycle bin.
    PressInWindow(window, Qt::Key_Escape, Qt::NoModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ShownEditor(window) && !Listed(window, key); }, 20000));
    EXPECT_FALSE(session.Faktury().SectionExists(key));
    ASSERT_TRUE(QTest::qWaitFor([&] { return (records = RecordsOf(folders, key)).size() == 2; }, 20000));
    EXPECT_TRUE(records[1].Name.empty());
    EXPECT_EQ(records[1].OldName, key);
    EXPECT_EQ(records[1].Main.ToVector(), made.ToVector());
    ASSERT_TRUE(session.RecycleBin());
    EXPECT_EQ(session.RecycleBin()->Count(), 0);

    // Its number lies below the other computer's: it is not given again.
    const std::string next = StartNewInvoice(window, answers);
    EXPECT_EQ(util::StripMonthKey(next).substr(0, 2), "3/") << next;
}

}  // namespace
}  // namespace orv::test
