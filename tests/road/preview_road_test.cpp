// A shop assistant types an invoice and, before saving it, looks at it
// with "Podgląd": the printout, the buyer and the position just typed and
// the program's footer under it, opens in the desktop's browser from a
// folder of the program's own.  On a desktop that cannot open it (no
// opener, or no browser behind it) the program's preview window shows it
// instead.

#include "app/session/session.h"
#include "output/print/ui/preview_form.h"
#include "platform/win1250.h"
#include "shell/main_window/main_window.h"
#include "shell/program.h"
#include "trade/editor/ui/document_editor.h"

#include "fake_launcher.h"
#include "qt_test_support.h"
#include "road_steps.h"
#include "road_support.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace orv::test {
namespace {

namespace fs = std::filesystem;
using model::SectionCode;

std::string ReadFile(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class PreviewRoad : public RoadTest {};

TEST_F(PreviewRoad, PodgladShowsTheInvoiceAsTypedWithTheProgramsFooterInTheBrowserElseInThePreviewWindow)
{
    std::unique_ptr<orv::shell::Program> program = StartAndShow();
    ASSERT_TRUE(program);
    orv::shell::MainWindow& window = program->Window();
    ASSERT_TRUE(window.GoToSection(SectionCode::kSalesInvoice));
    const std::string key = StartNewInvoice(window, answers);
    ASSERT_FALSE(key.empty()) << SeenWindows(answers);
    trade::ui::TDocumentEditor& editor = *ShownEditor(window);
    orv::test::TypeCompany(&editor, QString::fromUtf8("Hurtownia Beta"));
    TypeHeaderFields(editor);
    TypeLine(editor, {"Usługa montażu", "godz.", "", "23 %", "2", "150,00"});

    auto* podglad = editor.findChild<QPushButton*>("btnPodglad");
    ASSERT_TRUE(podglad);
    ASSERT_TRUE(podglad->isVisible());
    EXPECT_EQ(podglad->text(), QString::fromUtf8("Podgląd"));

    // The desktop's opener gets the printout's file.
    FakeLauncher launcher;
    QTest::mouseClick(podglad, Qt::LeftButton);
    ASSERT_EQ(launcher.calls.size(), 1u) << SeenWindows(answers);
    ASSERT_EQ(launcher.calls[0].size(), 2u);
    EXPECT_EQ(launcher.calls[0][0], "xdg-open");
    const fs::path file = launcher.calls[0][1];
    struct stat folder {};
    ASSERT_EQ(::stat(file.parent_path().c_str(), &folder), 0) << file;
    EXPECT_EQ(folder.st_mode & 0777, 0700u) << "the printout's folder is the user's alone";
    const std::string html = ReadFile(file);
    // Typed, not saved yet: printed all the same.
    EXPECT_NE(html.find("Hurtownia Beta"), std::string::npos);
    EXPECT_NE(html.find("Usługa montażu"), std::string::npos);
    EXPECT_NE(html.find(">Orvanta</a></div>"), std::string::npos) << "the program's footer";
    EXPECT_TRUE(editor.IsChanged()) << "the preview saves nothing";

    // A desktop that cannot open it: xdg-open that cannot be started, or
    // one that ends saying there is no browser: the preview window, its
    // place kept.
    const struct {
        const char* desktop;
        bool started;
        int status;
    } desktops[] = {{"no xdg-open", false, 0}, {"no browser", true, 3}};
    for (const auto& desktop : desktops) {
        SCOPED_TRACE(desktop.desktop);
        launcher.result = desktop.started;
        launcher.exitCode = desktop.status;
        bool formShown = false;
        answers.Then(
            [&](QWidget* shown) {
                formShown = qobject_cast<output::ui::TPodgladForm*>(shown) != nullptr;
                shown->close();
            },
            "the preview window");
        const size_t calls = launcher.calls.size();
        QTest::mouseClick(podglad, Qt::LeftButton);
        EXPECT_EQ(launcher.calls.size(), calls + 1);
        ASSERT_TRUE(QTest::qWaitFor([&] { return answers.AllUsed(); }, 30000)) << SeenWindows(answers);
        EXPECT_TRUE(formShown) << SeenWindows(answers);
    }
    EXPECT_FALSE(program->GetSession().Ovconfig().ReadString("ostatnie", "podglad", "").empty());
}

}  // namespace
}  // namespace orv::test
