// The output dialog's preview: the printout goes to the user's browser
// beside the program, and the program's own preview window, when the
// desktop cannot open it, comes over the window that asked for it.  A
// desktop without a browser is an xdg-open of the test's own that says so
// and ends with the status of the real one.

#include "output/dispatch/ui/preview_window.h"

#include "output/print/ui/preview_form.h"
#include "store/text_ini_file.h"

#include "../common/fake_launcher.h"
#include "qt_test_support.h"
#include "recording_prompts.h"
#include "test_env.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace orv::output::ui {
namespace {

namespace fs = std::filesystem;
using namespace orv::literals;

fs::path Page(const test::TempDir& dir)
{
    const fs::path file = dir.Path() / "faktura.html";
    std::ofstream(file) << "<html><body><p>Faktura</p></body></html>";
    return file;
}

TEST(PodgladPreview, TheDesktopOpensThePrintoutAndTheAskingDialogStaysUsable)
{
    test::TempDir dir;
    test::FakeLauncher launcher;
    QWidget main;
    PodgladPreview preview(&main);
    preview.ShowPreview(Page(dir), "Faktura nr 1/12/2026");
    ASSERT_EQ(launcher.calls.size(), 1u);
    EXPECT_EQ(launcher.calls[0], (std::vector<std::string>{"xdg-open", (dir.Path() / "faktura.html").string()}));
    // No window of the program's own waits for an answer.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(PodgladPreview, WithoutTheDesktopThePreviewWindowComesOverTheDialogThatAskedForIt)
{
    test::TempDir dir;
    test::FakeLauncher launcher;
    launcher.result = false;
    store::TTextIniFile settings{""};
    QWidget main;
    main.show();
    PodgladPreview preview(&main);
    preview.SetSettings([&settings]() -> store::TBiggerIniFile* { return &settings; });

    // The output dialog is open, modally, when its preview is asked for.
    QDialog question(&main);
    QWidget* owner = nullptr;
    bool previewModal = false;
    QTimer::singleShot(0, &question, [&] {
        preview.ShowPreview(Page(dir), "Faktura nr 1/12/2026");
        question.accept();
    });
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        if (auto* form = qobject_cast<TPodgladForm*>(QApplication::activeModalWidget())) {
            owner = form->parentWidget();
            previewModal = form->isModal();
            form->close();
        }
    });
    watcher.start(5);
    question.exec();
    EXPECT_EQ(owner, &question);
    EXPECT_TRUE(previewModal);
    // Its placement is kept in the company settings.
    EXPECT_FALSE(settings.ReadString("ostatnie", "podglad", "").empty());
}

// A desktop whose xdg-open (found first in PATH while the object lives)
// writes the file it is given and ends with the status.
class DesktopOpener {
public:
    explicit DesktopOpener(int status)
    {
        const fs::path script = dir_.Path() / "xdg-open";
        std::ofstream(script) << "#!/bin/sh\nprintf '%s' \"$1\" > \"" << Handed().string() << "\"\n"
                              << (status == 0 ? "" : "echo \"xdg-open: no method available for opening '$1'\" >&2\n")
                              << "exit " << status << "\n";
        fs::permissions(script, fs::perms::owner_all);
        const char* path = std::getenv("PATH");
        env_.Set("PATH", dir_.Path().string() + ":" + (path ? path : "/usr/bin:/bin"));
    }
    fs::path Handed() const { return dir_.Path() / "otwarty"; }

private:
    test::TempDir dir_;
    test::EnvGuard env_;
};

// The preview windows shown while the object lives, each closed at once.
class PreviewWindowsSeen {
public:
    PreviewWindowsSeen()
    {
        QObject::connect(&watcher_, &QTimer::timeout, [this] {
            if (auto* form = qobject_cast<TPodgladForm*>(QApplication::activeModalWidget())) {
                owners.push_back(form->parentWidget());
                form->close();
            }
        });
        watcher_.start(5);
    }
    std::vector<QWidget*> owners;

private:
    QTimer watcher_;
};

TEST(PodgladPreview, ADesktopWithoutABrowserLeavesThePreviewToThePreviewWindow)
{
    test::TempDir dir;
    DesktopOpener desktop(3);
    store::TTextIniFile settings{""};
    QWidget main;
    main.show();
    PodgladPreview preview(&main);
    preview.SetSettings([&settings]() -> store::TBiggerIniFile* { return &settings; });
    PreviewWindowsSeen seen;
    preview.ShowPreview(Page(dir), "Faktura nr 1/12/2026");
    // The program goes on while the desktop answers.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !seen.owners.empty(); }, 30000));
    EXPECT_EQ(test::ReadFileBytes(desktop.Handed()), (dir.Path() / "faktura.html").string());
    EXPECT_EQ(seen.owners, std::vector<QWidget*>{&main});
    EXPECT_EQ(preview.PendingOpenings(), 0);
    EXPECT_FALSE(settings.ReadString("ostatnie", "podglad", "").empty());
}

TEST(PodgladPreview, ABrowserThatOpensThePrintoutIsAllTheUserSees)
{
    test::TempDir dir;
    DesktopOpener desktop(0);
    QWidget main;
    PodgladPreview preview(&main);
    PreviewWindowsSeen seen;
    preview.ShowPreview(Page(dir), "Faktura nr 1/12/2026");
    ASSERT_TRUE(QTest::qWaitFor([&] { return preview.PendingOpenings() == 0; }, 30000));
    test::Settle();
    EXPECT_EQ(test::ReadFileBytes(desktop.Handed()), (dir.Path() / "faktura.html").string());
    EXPECT_TRUE(seen.owners.empty());
}

TEST(PodgladPreview, APrintoutGoneBeforeThePreviewWindowIsToldToTheUser)
{
    test::TempDir dir;
    test::FakeLauncher launcher;
    launcher.result = false;
    test::RecordingPrompts prompts;
    PodgladPreview preview;
    preview.SetPrompts(&prompts);
    PreviewWindowsSeen seen;
    preview.ShowPreview(dir.Path() / "usunięty.html", "Faktura nr 1/12/2026");
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].Text, "Nie można pokazać podglądu wydruku.\r\nBrak pliku „usunięty.html”."_w);
    EXPECT_TRUE(seen.owners.empty());
}

}  // namespace
}  // namespace orv::output::ui
