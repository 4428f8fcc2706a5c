// The preview of a printout: rendered to a file (named after the printout
// in a private folder of its own when asked), shown or only named, and
// nothing shown when the rendering made no file.

#include "output/dispatch/printout_previewer.h"

#include "platform/win1250.h"

#include "output_entry_fixtures.h"
#include "recording_prompts.h"
#include "test_env.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace orv::output {
namespace {

namespace fs = std::filesystem;
using namespace orv::literals;

// Stands in for the window: each call adds one entry to both lists, so the same index in shown and
// titles belongs to the same preview.
class RecordingWindow : public PrintoutPreview {
public:
    void ShowPreview(const fs::path& htmlFile, const std::string& title) override
    {
        shown.push_back(htmlFile);
        titles.push_back(title);
    }
    std::vector<fs::path> shown;
    std::vector<std::string> titles;
};

// A printout whose title holds characters no file name may hold, and whose
// rendering may fail in the ways a renderer fails.
class TitledPrintout : public test::FixedPrintout {
public:
    enum class Outcome { kWritten, kNoFile, kNamesMissingFile, kThrows };
    // Chooses the result by the outcome the test set. The fixture's own rendering is reached for
    // kWritten alone; the other outcomes end before it, so they write nothing through it.
    fs::path RenderHtml(const PrintoutRender& render) override
    {
        // Noted before the outcome is acted on, so it tells the state during the rendering even if
        // that throws. Without a previewer it stays false.
        rendering = previewer && previewer->Previewing();
        switch (outcome) {
        case Outcome::kWritten: return FixedPrintout::RenderHtml(render);
        case Outcome::kNoFile: return {};
        // A path that looks like a success but has no file behind it, so the previewer must look
        // at the disk and not just at whether the path is empty.
        case Outcome::kNamesMissingFile: return folder / "nie-ma.html";
        case Outcome::kThrows: throw std::runtime_error("Brak arkusza");
        }
        return {};
    }
    std::string Title(std::string_view) const override { return "Faktura VAT nr 7/2026: kopia?"; }
    Outcome outcome = Outcome::kWritten;
    // Borrowed, and set after the previewer is built, because the printout exists first. It may be
    // used just as long as that previewer lives.
    const PrintoutPreviewer* previewer = nullptr;
    bool rendering = false;
};

// The permission bits alone, without the file type. A path that can't be examined gives 0, which
// fails the comparison with 0700 instead of passing unnoticed.
unsigned Permissions(const fs::path& folder)
{
    struct stat info {};
    return ::stat(folder.c_str(), &info) == 0 ? (info.st_mode & 0777) : 0;
}

TEST(PrintoutPreviewer, AFileNamedAfterThePrintoutLiesInAPrivateFolderOfItsOwnUntilThePreviewerGoes)
{
    test::TempDir dir;
    RecordingWindow window;
    test::RecordingPrompts prompts;
    TitledPrintout printout;
    printout.folder = dir.Path();
    fs::path first;
    // Declared outside the block, so that the folder can still be looked for after the previewer
    // is destroyed.
    fs::path folder;
    {
        PrintoutPreviewer previewer({.Prompts = &prompts, .Window = &window});
        printout.previewer = &previewer;
        // ReturnOnly keeps the window out of it, while NamedFile asks for the file name made from
        // the title.
        first = previewer.ShowPreview(printout, "faktura", {.ReturnOnly = true, .NamedFile = true});
        ASSERT_FALSE(first.empty());
        EXPECT_TRUE(printout.rendering) << "the rendering runs while the preview is made";
        EXPECT_FALSE(previewer.Previewing());
        // "/", ":" and "?" give way to spaces.
        EXPECT_EQ(first.filename(), "Faktura VAT nr 7 2026  kopia .html");
        ASSERT_EQ(printout.renders.size(), 1u);
        // The previewer settles the full path before the rendering and passes it on; the printout
        // doesn't pick the name here.
        EXPECT_EQ(printout.renders[0].HtmlFile, first);
        EXPECT_TRUE(printout.renders[0].ToFileOrPreview);
        folder = previewer.Folder();
        // Two levels: the previewer's folder, one subfolder for this preview, and the file in it.
        // Both levels are checked for access by the owner alone.
        EXPECT_EQ(first.parent_path().parent_path(), folder);
        EXPECT_EQ(Permissions(folder), 0700u);
        EXPECT_EQ(Permissions(first.parent_path()), 0700u);
        // Only named: nothing is shown.
        EXPECT_TRUE(window.shown.empty());

        // The same printout again: a folder of its own, the first file kept
        // for whoever still reads it.
        const fs::path second = previewer.ShowPreview(printout, "faktura", {.NamedFile = true});
        EXPECT_EQ(second.filename(), first.filename());
        // Both previews have the same title and so the same file name; separate subfolders keep
        // the second from overwriting the first.
        EXPECT_NE(second.parent_path(), first.parent_path());
        EXPECT_TRUE(fs::exists(first));
        // The first call was ReturnOnly, so the window has seen the second file alone.
        EXPECT_EQ(window.shown, std::vector<fs::path>{second});
    }
    // Leaving the block destroyed the previewer, and its folder went with it, both subfolders
    // included. A path it returned is therefore good only during its lifetime.
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_TRUE(prompts.shown.empty());
}

TEST(PrintoutPreviewer, WithoutANameTheRendererChoosesTheFileAndTheWindowShowsIt)
{
    test::TempDir dir;
    RecordingWindow window;
    test::RecordingPrompts prompts;
    TitledPrintout printout;
    printout.folder = dir.Path();
    PrintoutPreviewer previewer({.Prompts = &prompts, .Window = &window});
    const fs::path file = previewer.ShowPreview(printout, "dowod");
    ASSERT_EQ(printout.renders.size(), 1u);
    // An empty HtmlFile leaves the choice of name to the renderer, whose file then lies in the
    // printout's folder.
    EXPECT_TRUE(printout.renders[0].HtmlFile.empty());
    EXPECT_EQ(printout.renders[0].Kind, "dowod");
    EXPECT_EQ(file.parent_path(), dir.Path());
    EXPECT_EQ(window.shown, std::vector<fs::path>{file});
    // The window gets the title as it stands; the replacing of characters concerns file names.
    EXPECT_EQ(window.titles, std::vector<std::string>{"Faktura VAT nr 7/2026: kopia?"});
    EXPECT_TRUE(previewer.Folder().empty()) << "no private folder is made for nothing";
}

TEST(PrintoutPreviewer, ARenderingThatMakesNoFileShowsNothingAndGivesNoName)
{
    using Outcome = TitledPrintout::Outcome;
    const struct {
        const char* name;
        Outcome outcome;
        // What the previewer tells; empty: nothing.
        std::string told;
    } cases[] = {
        {"the renderer told the user itself", Outcome::kNoFile, ""},
        {"a name without its file", Outcome::kNamesMissingFile,
         "Nie można pokazać podglądu wydruku.\r\nBrak pliku „nie-ma.html”."_w},
        {"the rendering failed", Outcome::kThrows, "Nie można pokazać podglądu wydruku.\r\nBrak arkusza"_w},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A failure must end the same way whether the file was to be shown or only named, so each
        // case runs twice.
        for (const bool returnOnly : {false, true}) {
            test::TempDir dir;
            RecordingWindow window;
            test::RecordingPrompts prompts;
            TitledPrintout printout;
            printout.folder = dir.Path();
            printout.outcome = c.outcome;
            PrintoutPreviewer previewer({.Prompts = &prompts, .Window = &window});
            EXPECT_TRUE(
                previewer.ShowPreview(printout, "faktura", {.ReturnOnly = returnOnly, .NamedFile = true}).empty());
            EXPECT_TRUE(window.shown.empty());
            // The flag has to be cleared on the failing ways out too, the thrown exception
            // included, or the previewer would look busy for good.
            EXPECT_FALSE(previewer.Previewing());
            // An empty told expects silence. The size is asserted before element 0 is read.
            ASSERT_EQ(prompts.shown.size(), c.told.empty() ? 0u : 1u);
            if (!c.told.empty()) {
                EXPECT_EQ(prompts.shown[0].Text, c.told);
            }
        }
    }
    // Without prompts the failure goes to the caller.
    test::TempDir dir;
    TitledPrintout printout;
    printout.folder = dir.Path();
    printout.outcome = Outcome::kThrows;
    // Neither prompts nor window are given, so there is nobody to tell and the renderer's
    // exception must pass through ShowPreview.
    PrintoutPreviewer previewer({});
    EXPECT_THROW((void)previewer.ShowPreview(printout, "faktura"), std::runtime_error);
}

}  // namespace
}  // namespace orv::output
