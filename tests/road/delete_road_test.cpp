// A seller who works on two computers: the work on several computers
// switched on in the settings with a shared folder, a new invoice saved
// (its change record goes to the other computer), then the invoice deleted
// from the list with Ctrl+Delete and its question answered: it leaves the
// list, the recycle bin shows it, and the deletion goes to the other
// computer as a change record too.

#include "app/network/change_records.h"
#include "app/recycle/recycle_bin.h"
#include "app/session/session.h"
#include "controls/lists/vst_list_box.h"
#include "controls/memos/memo2.h"
#include "platform/win1250.h"
#include "shell/main_window/main_window.h"
#include "shell/program.h"
#include "shell/recycle/recycle_bin_frame.h"
#include "trade/editor/ui/document_editor.h"
#include "util/dates/month_keys.h"

#include "qt_test_support.h"
#include "road_steps.h"
#include "road_support.h"

#include <QAction>
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <vector>

namespace orv::test {
namespace {

namespace fs = std::filesystem;
using model::SectionCode;

// The newest record in the folder that says this of the invoice: a whole
// card written under its key (made, then saved), or one without a key that
// had it (deleted).
std::optional<app::ChangeRecord> RecordOf(const fs::path& folder, const std::string& key, bool deleted)
{
    // The names begin with the time they were made.
    std::vector<fs::path> files = ChangeRecordFiles(folder);
    std::sort(files.begin(), files.end(),
              [](const fs::path& a, const fs::path& b) { return a.filename() > b.filename(); });
    for (const fs::path& file : files) {
        const app::ChangeRecord record = app::ReadChangeRecord(file);
        if (record.Kind != SectionCode::kSalesInvoice || record.Type != app::ChangeRecordType::kCard)
            continue;
        if (deleted ? record.Name.empty() && record.OldName == key : record.Name == key)
            return record;
    }
    return std::nullopt;
}

class DeleteRoad : public RoadTest {
protected:
    void TearDown() override
    {
        if (HasFailure())
            ADD_FAILURE() << "the windows the road saw:" << SeenWindows(answers);
    }
};

TEST_F(DeleteRoad, ADeletedInvoiceGoesToTheBinAndItsSaveAndDeletionToTheOtherComputer)
{
    std::unique_ptr<orv::shell::Program> program = StartAndShow();
    ASSERT_TRUE(program);
    app::Session& session = program->GetSession();
    orv::shell::MainWindow& window = program->Window();

    // Two computers share a folder of the home.
    const fs::path shared = home.Path() / "wspolny";
    fs::create_directories(shared);
    SwitchNetworkOn(window, answers, 2, shared);
    ASSERT_TRUE(QTest::qWaitFor([this] { return answers.AllUsed() && !QApplication::activeModalWidget(); }, 20000));
    ASSERT_TRUE(session.Network());
    EXPECT_EQ(session.Network()->Count(), 2);
    EXPECT_EQ(platform::Win1250ToPath(session.Network()->Folder()), shared);
    ASSERT_TRUE(session.Network()->IsNetworkFolderActive());

    // A new invoice, saved without a printout.
    ASSERT_TRUE(window.GoToSection(SectionCode::kSalesInvoice));
    const std::string key = StartNewInvoice(window, answers);
    ASSERT_FALSE(key.empty());
    trade::ui::TDocumentEditor& editor = *ShownEditor(window);
    orv::test::TypeCompany(&editor, QString::fromUtf8("Hurtownia Beta"));
    TypeHeaderFields(editor);
    TypeLine(editor, {"Worek jutowy", "opak.", "13.92.21", "23 %", "2", "10,00"});
    answers.Then([](QWidget* offer) { ClickButton(offer, "Nie"); }, "the printout offered after the save");
    PressInWindow(window, Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers.AllUsed() && !ShownEditor(window); }, 20000));
    ASSERT_TRUE(session.Faktury().SectionExists(key));

    // The other computer gets the saved invoice through the shared folder.
    std::optional<app::ChangeRecord> saved;
    EXPECT_TRUE(QTest::qWaitFor([&] { return (saved = RecordOf(shared, key, false)).has_value(); }, 20000))
        << "no change record of the save in " << shared;
    util::TStringList header;
    session.Faktury().ReadSectionValues(key, header);
    EXPECT_EQ(saved ? saved->Main.ToVector() : std::vector<std::string>{}, header.ToVector());

    // The row chosen in the list, Ctrl+Delete, and Yes to the question.
    const std::vector<std::string>& keys = window.EntryKeys();
    const auto row = std::find(keys.begin(), keys.end(), key);
    ASSERT_NE(row, keys.end());
    auto* list = window.findChild<controls::TVSTListBox*>("ListBox");
    ASSERT_TRUE(list);
    list->SetItemIndex(static_cast<int>(row - keys.begin()));
    list->setFocus();
    answers.Then(
        [&key](QWidget* question) {
            EXPECT_NE(WindowText(question).find(util::StripMonthKey(key)), std::string::npos) << WindowText(question);
            ClickButton(question, "Tak");
        },
        "the question of the deletion");
    PressInWindow(window, Qt::Key_Delete, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([this] { return answers.AllUsed(); }, 20000));

    // The invoice left the list and its stores.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        const auto& now = window.EntryKeys();
        return std::find(now.begin(), now.end(), key) == now.end();
    }));
    EXPECT_FALSE(session.Faktury().SectionExists(key));

    // The recycle bin holds it, and its page lists it.
    app::TKosz* bin = session.RecycleBin();
    ASSERT_TRUE(bin);
    ASSERT_EQ(bin->Count(), 1);
    EXPECT_EQ(bin->Items().Item(0).Kind, SectionCode::kSalesInvoice);
    EXPECT_EQ(bin->Items().Item(0).Key, key);
    // Its entry brings the whole invoice back.
    const app::ChangeRecord kept = app::ReadChangeRecord(bin->EntryFile(bin->Items().Item(0)));
    EXPECT_EQ(kept.Name, key);
    EXPECT_EQ(kept.Main.ToVector(), header.ToVector());
    EXPECT_FALSE(kept.Positions.ToVector().empty());
    auto* showBin = window.findChild<QAction*>("aKosz");
    ASSERT_TRUE(showBin);
    showBin->trigger();
    auto* page = window.findChild<orv::shell::TKoszFrame*>();
    ASSERT_TRUE(page && page->isVisible());
    ASSERT_EQ(page->List()->Items().Count(), 1);
    EXPECT_NE(page->List()->Items()[0].find(util::StripMonthKey(key)), std::string::npos) << page->List()->Items()[0];

    // The other computer gets the deletion.
    std::optional<app::ChangeRecord> deletion;
    EXPECT_TRUE(QTest::qWaitFor([&] { return (deletion = RecordOf(shared, key, true)).has_value(); }, 20000))
        << "no change record of the deletion in " << shared;
}

}  // namespace
}  // namespace orv::test
