/*
 * Checks the desktop services hooked in by the controls layer and the question asked when a file
 * write fails. The first test installs the hooks, reads them back through orv::util, then clears
 * them. The second starts a repeating timer before a blocking save, so its ticks answer the
 * message dialog from inside that call.
 */
#include "controls/forms/desktop_hooks.h"
#include "controls/forms/dialog_prompts.h"
#include "controls/forms/modal_form.h"
#include "controls/forms/my_dialogs.h"
#include "controls/system/system_services_qt.h"
#include "util/files/files.h"
#include "util/system/desktop_services.h"

#include "../common/test_env.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <vector>

using namespace orv;
using namespace orv::controls;

TEST(SystemServicesQt, DesktopHooks)
{
    EXPECT_FALSE(MimeFileTypeName(".pdf").empty());
    EXPECT_EQ(MimeFileTypeName(".orvqqz"), "");
    EXPECT_EQ(MimeFileTypeName(""), "");
    InstallDesktopHooks();
    EXPECT_EQ(orv::util::FileTypeName(".pdf"), MimeFileTypeName(".pdf"));
    // With no name from the hook, the extension is used: ".orvqqz" gives "Plik ORVQQZ".
    EXPECT_EQ(orv::util::FileTypeName(".orvqqz"), "Plik ORVQQZ");
    {
        orv::util::TBusyCursor busy;
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BusyCursor);
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // The hooks outlast this test unless cleared.
    orv::util::SetBusyCursor({});
    orv::util::SetFileTypeNameSource({});
}

TEST(DesktopHooks, TheFileWritersAskThroughTheMessageDialogWithItsOwnButtons)
{
    orv::test::TempDir dir;
    TMyDialogs dialogs;
    DialogPrompts prompts(dialogs);
    util::UserPrompts* previous = util::SetFileWritePrompts(&prompts);
    // "Ponów próbę" once, then "Zamknij".
    std::vector<const char*> clicks{"btn11", "btn12"};
    std::vector<QString> captions;
    QTimer answer;
    answer.setInterval(10);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        TModalForm* form = dialogs.MessageForm();
        // Ticks may come before the form exists or between two questions.
        if (clicks.empty() || !form || !form->isVisible())
            return;
        // Refilled at each question, so two captions remain at the end, not four.
        captions.clear();
        for (const char* name : {"btn11", "btn12"})
            if (auto* button = form->findChild<QPushButton*>(name))
                captions.push_back(button->text());
        if (auto* button = form->findChild<QPushButton*>(clicks.front())) {
            clicks.erase(clicks.begin());
            button->click();
        }
    });
    answer.start();
    // The folder "brak" is never created, so the retry fails too and the second question is
    // closed.
    EXPECT_FALSE(util::SaveStringToFile(dir.Path() / "brak" / "plik.txt", "x", false));
    answer.stop();
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(captions, (std::vector<QString>{QString::fromUtf8("&Ponów próbę"), "&Zamknij"}));
    // Must happen before prompts, a local, is destroyed.
    util::SetFileWritePrompts(previous);
}
