/*
 * Turns HTML files into PDF documents and reads the results back with poppler's tools and
 * ReadPdfPages. The tests look at the page text, the numbers stamped on the pages, the document
 * information and the paper size. Pages are numbered out of the whole document, so the long case
 * makes twenty of them to tell neighbouring numbers apart. The last test needs no PDF: it checks
 * only the formatting of a page number.
 */
#include "output/print/html_to_pdf.h"

#include "output/print/pdf_stamp.h"
#include "pdf_tools.h"
#include "platform/error.h"
#include "platform/win1250.h"
#include "test_env.h"
#include "test_paths.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace orv;
using namespace orv::literals;
using test::PdfInfo;
using test::PdfText;

const fs::path kInvoice = fs::path(ORV_TEST_DATA_DIR) / "invoice.html";

int CountOf(const std::string& text, const std::string& what)
{
    int count = 0;
    // Moves on by one character after a match, so overlapping matches count too: "aa" is found
    // twice in "aaa".
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

TEST(HtmlFileToPdf, SmallInvoiceKeepsItsTextAndGetsPageNumberAuthorAndSubject)
{
    ORV_REQUIRE_POPPLER();
    test::TempDir dir;
    const fs::path pdf = dir.Path() / "faktura.pdf";
    // Set before the conversion, because the PDF's author is expected to be the application's
    // display name.
    QGuiApplication::setApplicationDisplayName("Orvanta");
    output::HtmlFileToPdf(kInvoice, pdf, "Faktura VAT 12/2026 – Żuraw"_w, true);

    const std::string text = PdfText(pdf);
    EXPECT_NE(text.find("Zakład Stolarski Żuraw sp. z o.o."), std::string::npos) << text;
    EXPECT_NE(text.find("Razem brutto: 799,50 zł"), std::string::npos) << text;
    EXPECT_NE(text.find("1/1"), std::string::npos) << text;

    const std::string info = PdfInfo(pdf);
    EXPECT_TRUE(std::regex_search(info, std::regex("Pages: +1\n"))) << info;
    EXPECT_TRUE(std::regex_search(info, std::regex("Author: +Orvanta\n"))) << info;
    EXPECT_TRUE(std::regex_search(info, std::regex("Subject: +Faktura VAT 12/2026 – Żuraw\n"))) << info;
    // The pattern allows for fractions of a point: A4 is about 595 x 842, and a width of 594.96
    // must pass as well.
    EXPECT_TRUE(std::regex_search(info, std::regex("Page size: +59[45]\\.[0-9]+ x 84[12]\\.[0-9]+ pts \\(A4\\)")))
        << info;
    // The neighbouring .tmp file must not outlast a successful conversion.
    EXPECT_FALSE(fs::exists(dir.Path() / "faktura.pdf.tmp"));
}

TEST(HtmlFileToPdf, EveryPageOfALongDocumentIsNumberedOutOfTheWhole)
{
    ORV_REQUIRE_POPPLER();
    test::TempDir dir;
    const fs::path html = dir.Path() / "dlugi.html";
    test::WritePagedHtml(html, 20);
    const fs::path pdf = dir.Path() / "dlugi.pdf";
    output::HtmlFileToPdf(html, pdf, "Rejestr", true);

    const std::string info = PdfInfo(pdf);
    EXPECT_TRUE(std::regex_search(info, std::regex("Pages: +20\n"))) << info;
    const std::string text = PdfText(pdf);
    // The leading space keeps page 3 from also matching inside "13/20", which would make the count
    // 2.
    for (int page = 1; page <= 20; ++page)
        EXPECT_EQ(CountOf(text, " " + std::to_string(page) + "/20"), 1) << "page " << page;
    // Each number lies on its own page, after that page's heading.
    EXPECT_LT(text.find("Strona 20"), text.find("20/20"));
    EXPECT_LT(text.find("3/20"), text.find("Strona 4"));
}

TEST(HtmlFileToPdf, RegistersInLandscapeGetLandscapePages)
{
    ORV_REQUIRE_POPPLER();
    test::TempDir dir;
    const fs::path html = dir.Path() / "srodkitrw.html";
    test::WritePagedHtml(html, 2);
    const fs::path pdf = dir.Path() / "srodkitrw.pdf";
    // The last argument is true for portrait and false for landscape.
    output::HtmlFileToPdf(html, pdf, "Ewidencja", false);

    // Checks the box of each page, while the pdfinfo pattern below looks for a single size line.
    for (const output::PdfPageSize& page : output::ReadPdfPages(test::ReadFileBytes(pdf))) {
        EXPECT_GT(page.Width, page.Height);
        EXPECT_NEAR(page.Width, 842, 1.5);
    }
    const std::string info = PdfInfo(pdf);
    EXPECT_TRUE(std::regex_search(info, std::regex("Page size: +84[12]\\.[0-9]+ x 59[45]\\.[0-9]+ pts"))) << info;
    EXPECT_NE(PdfText(pdf).find("2/2"), std::string::npos);
}

TEST(HtmlFileToPdf, AFileThatCannotBeLoadedRaisesAndWritesNothing)
{
    test::TempDir dir;
    const fs::path pdf = dir.Path() / "nic.pdf";
    EXPECT_THROW(output::HtmlFileToPdf(dir.Path() / "brak.html", pdf, "", true), Error);
    EXPECT_FALSE(fs::exists(pdf));
}

TEST(PageNumberText, FillsTwoNumbersIntoTheFormat)
{
    // An empty format falls back to "Page %d/%d". Only %d is filled, from left to right and at
    // most twice, so a format with one %d drops the page count, and %s or a third %d stays in the
    // text.
    EXPECT_EQ(output::FormatPageNumber("%d/%d", 3, 12), "3/12");
    EXPECT_EQ(output::FormatPageNumber("", 1, 2), "Page 1/2");
    EXPECT_EQ(output::FormatPageNumber("Strona %d", 4, 9), "Strona 4");
    EXPECT_EQ(output::FormatPageNumber("%s %d %d %d", 1, 2), "%s 1 2 %d");
}

}  // namespace
