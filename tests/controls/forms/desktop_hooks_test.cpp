#include "controls/forms/desktop_hooks.h"
#include "controls/system/system_services_qt.h"
#include "util/hooks/ui_hooks.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

using namespace orv;
using namespace orv::controls;

TEST(SystemServicesQt, DesktopHooks)
{
    EXPECT_FALSE(MimeFileTypeName(".pdf").empty());
    EXPECT_EQ(MimeFileTypeName(".orvqqz"), "");
    EXPECT_EQ(MimeFileTypeName(""), "");
    InstallDesktopHooks();
    EXPECT_EQ(orv::util::FileTypeName(".pdf"), MimeFileTypeName(".pdf"));
    EXPECT_EQ(orv::util::FileTypeName(".orvqqz"), "Plik ORVQQZ");
    {
        orv::util::TBusyCursor busy;
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BusyCursor);
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    orv::util::SetBusyCursor({});
    orv::util::SetFileTypeNameSource({});
}

TEST(DesktopHooks, TheRetryQuestionIsTheMessageDialogWithItsOwnButtons)
{
    InstallDesktopHooks();
    const auto clickLater = [](const char* name) {
        QTimer::singleShot(0, [name] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible())
                    if (auto* b = w->findChild<QPushButton*>(name)) {
                        b->click();
                        return;
                    }
        });
    };
    clickLater("btn11");
    EXPECT_TRUE(util::AskRetry("Nie mo\xBFna zapisa\xE6 pliku."));
    clickLater("btn12");
    EXPECT_FALSE(util::AskRetry("Nie mo\xBFna zapisa\xE6 pliku."));
    util::SetRetryQuestion({});
    util::SetBusyCursor({});
    util::SetFileTypeNameSource({});
}
