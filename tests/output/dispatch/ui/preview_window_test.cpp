// The output dialog's preview: the printout goes to the user's browser
// beside the program, and the program's own preview window, when the
// desktop cannot open it, comes over the window that asked for it.

#include "output/dispatch/ui/preview_window.h"

#include "output/print/ui/preview_form.h"
#include "store/text_ini_file.h"

#include "../common/fake_launcher.h"
#include "test_env.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <fstream>

namespace orv::output::ui {
namespace {

namespace fs = std::filesystem;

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

}  // namespace
}  // namespace orv::output::ui
