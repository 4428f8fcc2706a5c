// The settings' printouts (the shortcut list) leave through the output
// dialog as every printout does: the chosen action gets the printout's own
// page and print XML.

#include "output/settings/settings_print_services.h"

#include "dispatch/output_entry_fixtures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace orv::output {
namespace {

using namespace orv::literals;
namespace fs = std::filesystem;

class SettingsPrintouts : public ::testing::Test, public test::OutputEntryFixture {
protected:
    void SetUp() override { ASSERT_TRUE(session.Started()); }
};

TEST_F(SettingsPrintouts, TheShortcutListIsSavedThroughTheOutputDialog)
{
    const app::PrintoutDocument printout{.PrintKind = "skroty",
                                         .Title = "Orvanta - Skróty klawiszowe"_w,
                                         .Xml = "<Raport><Wiersz>F2</Wiersz></Raport>",
                                         .Html = "<html><body>F2 – Nowy dokument</body></html>"};
    struct SaveBoth : OutputDialogRunner {
        fs::path folder;
        std::string kind;
        OutputDialogClose Run(OutputEntry& e, OutputRequest& r) override
        {
            kind = r.Kind;
            r.Action = OutputAction::kSaveToFile;
            r.FileTypes = BuildSaveFileTypes({});
            for (int filter : {1, 3}) {
                r.SaveFile = folder / "skroty";
                r.SaveFilterIndex = filter;
                EXPECT_TRUE(e.ExecuteOutput(r));
            }
            return OutputDialogClose::kNo;
        }
    } runner;
    runner.folder = work.Path();
    entry.SetDialogRunner(&runner);

    EntryPrintoutOutput output(entry);
    output.OutputPrintout(printout);

    EXPECT_EQ(runner.kind, "skroty");
    // The page as made, finished with the program's footer like every
    // printout.
    const std::string footer = PrintFooterBlock("skroty", printout.Html, this->footer.State(), false);
    EXPECT_NE(footer.find(">Orvanta</a>"), std::string::npos);
    EXPECT_EQ(test::ReadFileBytes(work.Path() / "skroty.html"),
              "<html><body>F2 – Nowy dokument" + footer + "</body></html>");
    EXPECT_EQ(test::ReadFileBytes(work.Path() / "skroty.xml"), printout.Xml);
}

}  // namespace
}  // namespace orv::output
