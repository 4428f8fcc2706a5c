#include "app/periphery/files_in_out.h"

#include "app_test_support.h"
#include "platform/win1250.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace orv::literals;

namespace {

namespace fs = std::filesystem;
using orv::app::DragOrigin;

// An organizer card that takes PDF files, except those a headline drag
// brings without the open document.
class PdfOrganizer : public orv::app::OrganizerFileDrop {
public:
    bool TakesFiles(const std::vector<fs::path>& files, DragOrigin origin) const override
    {
        return origin != DragOrigin::kHeadlineOther && !files.empty() && files.front().extension() == ".pdf";
    }
    bool DropFiles(const std::vector<fs::path>& files, DragOrigin origin) override
    {
        if (!TakesFiles(files, origin))
            return false;
        taken.insert(taken.end(), files.begin(), files.end());
        return true;
    }
    std::vector<fs::path> taken;
};

struct DropCase {
    std::string Name;
    std::vector<fs::path> Files;
    bool WithOrganizer;
    DragOrigin Origin;
    bool Accepted;
    bool OrganizerTakes;
};

class FileDropTest : public ::testing::TestWithParam<DropCase> {};

// The drag over the window and the drop agree: a file of the program's own
// (its extension in any case) drops, another kind only when the organizer
// takes it, and the organizer is asked first.
TEST_P(FileDropTest, ProgramFilesAndWhatTheOrganizerTakesDrop)
{
    const DropCase& c = GetParam();
    PdfOrganizer organizer;
    PdfOrganizer* shown = c.WithOrganizer ? &organizer : nullptr;
    EXPECT_EQ(orv::app::AcceptsDroppedFiles(c.Files, c.Origin, shown), c.Accepted);
    EXPECT_EQ(orv::app::DropFilesOnWindow(c.Files, c.Origin, shown), c.Accepted);
    EXPECT_EQ(organizer.taken, c.OrganizerTakes ? c.Files : std::vector<fs::path>{});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FileDropTest,
    ::testing::Values(
        DropCase{"OwnFileInCapitals", {"/tmp/Faktura.ORV"}, false, DragOrigin::kOutside, true, false},
        DropCase{"OwnFileAmongOthers", {"/tmp/notatka.txt", "/tmp/a.orv"}, false, DragOrigin::kOutside, true, false},
        DropCase{"TextFileRefused", {"/tmp/notatka.txt"}, true, DragOrigin::kOutside, false, false},
        DropCase{"DoubleExtensionRefused", {"/tmp/a.orv.txt"}, false, DragOrigin::kOutside, false, false},
        DropCase{"NothingDropped", {}, true, DragOrigin::kOutside, false, false},
        DropCase{"OrganizerTakesItsFiles", {"/tmp/umowa.pdf"}, true, DragOrigin::kOutside, true, true},
        DropCase{"OrganizerTakesTheDocumentFromTheHeadline",
                 {"/tmp/umowa.pdf"},
                 true,
                 DragOrigin::kHeadlineDocument,
                 true,
                 true},
        DropCase{"OrganizerRefusesAnotherHeadlinePrintout",
                 {"/tmp/umowa.pdf"},
                 true,
                 DragOrigin::kHeadlineOther,
                 false,
                 false},
        DropCase{"WithoutOrganizerOnlyOwnFiles", {"/tmp/umowa.pdf"}, false, DragOrigin::kOutside, false, false}),
    [](const ::testing::TestParamInfo<DropCase>& info) { return info.param.Name; });

std::string Read(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The sample XML of each kind rendered, the newest one, in UTF-8, into a
// folder made for it; written once, then forgotten.
TEST(RenderedXmlLog, WritesTheNewestTextOfEachKindOnce)
{
    orv::test::TempDir dir("orv-testxml");
    const fs::path folder = dir.Path() / "testxml";
    orv::app::RenderedXmlLog log;
    log.WriteTestXmlFiles(folder);
    EXPECT_FALSE(fs::exists(folder)) << "nothing kept, no folder";

    log.Keep("faktura", "<Faktura Numer=\"1\"/>");
    log.Keep("dowod", "<Dowód/>"_w);
    log.Keep("faktura", "<Faktura Numer=\"2\">Żółw</Faktura>"_w);
    log.Keep("", "<Bez/>");
    log.WriteTestXmlFiles(folder);
    EXPECT_EQ(Read(folder / "faktura.xml"), "<Faktura Numer=\"2\">Żółw</Faktura>");
    EXPECT_EQ(Read(folder / "dowod.xml"), "<Dowód/>");
    EXPECT_EQ(orv::test::FilesBelow(folder), (std::vector<std::string>{"dowod.xml", "faktura.xml"}));
    EXPECT_TRUE(log.Empty());

    // Replaced by a later run's text; an earlier one is not written again.
    std::ofstream(folder / "dowod.xml") << "changed by hand";
    log.Keep("faktura", "<Faktura Numer=\"3\"/>");
    log.WriteTestXmlFiles(folder);
    EXPECT_EQ(Read(folder / "faktura.xml"), "<Faktura Numer=\"3\"/>");
    EXPECT_EQ(Read(folder / "dowod.xml"), "changed by hand");
}

}  // namespace
