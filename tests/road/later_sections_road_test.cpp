// A section whose subsystem the program does not have yet (transfers) is
// listed with the installation's modules, but its "Nowy" and "Usuń" are
// disabled and say why, instead of doing nothing when pressed; the
// sections beside it keep their commands.

#include "app/modules/modules.h"
#include "shell/main_window/main_window.h"
#include "shell/program.h"

#include "road_support.h"

#include <QAction>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace orv::test {
namespace {

using model::SectionCode;

class LaterSectionsRoad : public RoadTest {
protected:
    LaterSectionsRoad()
    {
        // The installation has the trade modules, transfers among them.
        app::WriteSelectedModules(app::ParseModuleSelection("m0,m2,m3,m4,m6,m7,m11,m13"));
    }
};

TEST_F(LaterSectionsRoad, TheTransfersNewAndDeleteAreDisabledWithTheReasonTheInvoicesKeepTheirs)
{
    std::unique_ptr<orv::shell::Program> program = StartAndShow();
    ASSERT_TRUE(program);
    orv::shell::MainWindow& window = program->Window();
    auto* newButton = window.findChild<QPushButton*>("btnNew");
    auto* deleteButton = window.findChild<QPushButton*>("btnDel");
    ASSERT_TRUE(newButton && deleteButton);

    const struct {
        SectionCode section;
        bool offered;
        std::string reason;
    } cases[] = {
        {SectionCode::kTransfer, false, "Niedostępne: ta wersja programu nie ma jeszcze przelewów."},
        {SectionCode::kSalesInvoice, true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(model::ToInt(c.section));
        ASSERT_TRUE(window.GoToSection(c.section));
        EXPECT_TRUE(newButton->isVisible());
        EXPECT_EQ(newButton->isEnabled(), c.offered);
        EXPECT_EQ(deleteButton->isEnabled(), c.offered);
        EXPECT_EQ(newButton->toolTip().toStdString(), c.reason);
        EXPECT_EQ(deleteButton->toolTip().toStdString(), c.reason);
    }
}

}  // namespace
}  // namespace orv::test
