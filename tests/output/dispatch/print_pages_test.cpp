// The items of a print job: originals and copies of a marked document,
// whole or page by page, with their footers.

#include "output/dispatch/print_pages.h"
#include "platform/win1250.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orv::output {
namespace {

using namespace orv::literals;

// Each rendering is remembered; its file names the rendering's number.
struct Renders {
    // What the preparer handed over for one rendering: the document's XML as passed and whether it
    // was asked for as a copy.
    struct Call {
        std::string xml;
        bool copy;
    };
    std::vector<Call> calls;
    // The callback holds a pointer to this object, so Renders must outlive the preparer that uses
    // it. The call is stored before the name is built, so the first file is page1.html, not
    // page0.html.
    RenderPageEvent Event()
    {
        return [this](const std::string& xml, bool copy) {
            calls.push_back({xml, copy});
            return std::filesystem::path("/tmp/page" + std::to_string(calls.size()) + ".html");
        };
    }
};

// One preparer serves the whole job and gets the items in rising order, which lets a later item
// take over the file of an earlier rendering. A fresh preparer for each item could not show that.
std::vector<TPreparedPage> PrepareAll(const PrintPageSetup& setup, Renders& renders)
{
    PrintPagePreparer prepare(setup, renders.Event());
    std::vector<TPreparedPage> pages(static_cast<std::size_t>(PrintItemCount(setup)));
    for (std::size_t i = 0; i < pages.size(); ++i)
        prepare(static_cast<int>(i), pages[i]);
    return pages;
}

TEST(PrintPages, AMarkedDocumentPrintsTheOriginalThenCopiesRenderedOnce)
{
    Renders renders;
    const auto pages = PrepareAll({.Kind = "faktura", .Mark = true, .Copies = 2, .ExtraCopies = 2}, renders);
    // ExtraCopies adds items: the original and two copies give 3. Copies adds none; it travels in
    // the options of each item, checked below.
    ASSERT_EQ(pages.size(), 3u);
    // The original, the copy, and the copy's HTML again.
    ASSERT_EQ(renders.calls.size(), 2u);
    EXPECT_FALSE(renders.calls[0].copy);
    EXPECT_TRUE(renders.calls[1].copy);
    EXPECT_EQ(pages[0].HtmlFile, "/tmp/page1.html");
    EXPECT_EQ(pages[1].HtmlFile, "/tmp/page2.html");
    EXPECT_EQ(pages[2].HtmlFile, "/tmp/page2.html");
    for (const TPreparedPage& page : pages) {
        EXPECT_TRUE(page.Continue);
        EXPECT_FALSE(page.Skip);
        EXPECT_EQ(page.Options.Copies, 2);
        EXPECT_EQ(page.Options.Footer, "&b &p/&P");
    }
}

TEST(PrintPages, WithoutTheOriginalOnlyTheCopyIsPrinted)
{
    Renders renders;
    const auto pages = PrepareAll({.Kind = "faktura", .Mark = true, .ExtraCopies = 1, .PrintOriginal = false}, renders);
    ASSERT_EQ(pages.size(), 2u);
    // The original keeps its place as item 0, so the indexes don't shift when it is left out; it
    // is marked to be skipped.
    EXPECT_TRUE(pages[0].Skip);
    EXPECT_FALSE(pages[1].Skip);
    // The copy is the second rendering, so one was made before it although the original is not
    // printed.
    EXPECT_TRUE(renders.calls[1].copy);
}

TEST(PrintPages, AnUnmarkedKindPrintsOneItemWithoutPageNumbers)
{
    Renders renders;
    const auto pages = PrepareAll({.Kind = "cennik", .Mark = false, .ExtraCopies = 3}, renders);
    // Without the mark the three extra copies count for nothing and a single item is left.
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].Options.Footer, "");
    EXPECT_FALSE(renders.calls[0].copy);
}

TEST(PrintPages, AnInvoicePrintedPageByPageAlternatesOriginalAndCopyPerPage)
{
    Renders renders;
    const std::string page1 = "<Dokument><OryginałKopia>[Oryginał]</OryginałKopia><Pozycje>1</Pozycje></Dokument>"_w;
    const std::string page2 = "<Dokument><OryginałKopia>[Oryginał]</OryginałKopia><Pozycje>2</Pozycje></Dokument>"_w;
    const auto pages = PrepareAll(
        {.Kind = "faktura", .Mark = true, .ExtraCopies = 1, .PageList = {page1, page2}, .InvoicePages = true}, renders);
    // Two pages, each with an original and one copy, give 2 x 2 = 4 items: 0 and 1 belong to page
    // 1, 2 and 3 to page 2. So item 3 carries the footer "2/2".
    ASSERT_EQ(pages.size(), 4u);
    ASSERT_EQ(renders.calls.size(), 4u);
    EXPECT_EQ(renders.calls[0].xml, page1);
    // The preparer works in Windows-1250, so its text is turned into UTF-8 before it is compared
    // with the literal.
    EXPECT_EQ(platform::Win1250ToUtf8(renders.calls[1].xml),
              "<Dokument><OryginałKopia>[Kopia]</OryginałKopia><Pozycje>1</Pozycje></Dokument>");
    EXPECT_EQ(renders.calls[2].xml, page2);
    EXPECT_NE(renders.calls[3].xml.find("[Kopia]"), std::string::npos);
    EXPECT_EQ(platform::Win1250ToUtf8(pages[0].Options.Footer),
              "&b 1/2      Ciąg dalszy faktury na następnej stronie »");
    EXPECT_EQ(platform::Win1250ToUtf8(pages[3].Options.Footer), "&b 2/2      Ostatnia strona faktury");
}

TEST(PrintPages, AFailedRenderingStopsTheJob)
{
    // An empty path is how the callback reports that no file was made.
    PrintPagePreparer prepare({.Kind = "faktura"}, [](const std::string&, bool) { return std::filesystem::path(); });
    TPreparedPage page;
    prepare(0, page);
    EXPECT_FALSE(page.Continue);
}

TEST(PrintPages, TheCopyMarkOfAForeignPrintoutIsEnglish)
{
    // The element's whole content gives way to the mark, whatever it said: here "ORIGINAL", not
    // "[Oryginał]".
    EXPECT_EQ(platform::Win1250ToUtf8(MarkPageAsCopy("<a><OryginałKopia>ORIGINAL</OryginałKopia></a>"_w, true)),
              "<a><OryginałKopia>[Copy]</OryginałKopia></a>");
    // A document without the element comes back unchanged.
    EXPECT_EQ(MarkPageAsCopy("<a/>", false), "<a/>");
}

}  // namespace
}  // namespace orv::output
