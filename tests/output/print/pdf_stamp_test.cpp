// The footer and document information qpdf writes onto finished PDF
// documents: where the footer lands on each page, with the C library's
// numbers in Polish (a decimal comma) while it reads and writes; pages that
// inherit their box and resources; documents it cannot read, which are
// saved as they are.

#include "output/print/pdf_stamp.h"

#include "output/print/html_to_pdf.h"
#include "pdf_tools.h"
#include "platform/log.h"
#include "platform/win1250.h"
#include "test_env.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace orv;
using namespace orv::literals;
using output::PageBandText;
using test::PdfWord;

// GTEST_SKIP returns from the function it stands in, so this belongs directly in a test body. A
// missing locale skips the test, unlike missing poppler tools, which fail it.
#define ORV_REQUIRE_POLISH_NUMBERS(locale)                                                                             \
    do {                                                                                                               \
        if (!(locale).Active())                                                                                        \
            GTEST_SKIP() << "the pl_PL.UTF-8 locale is not installed; tools/setup.sh makes it";                        \
    } while (false)

// The words of one page with that text.
std::vector<PdfWord> WordsOf(const std::vector<PdfWord>& words, int page, const std::string& text)
{
    // Whole words are compared, so "1/2" does not match "1/20". The order is the one pdftotext
    // gives, which a caller relies on when it takes the last match.
    std::vector<PdfWord> found;
    for (const PdfWord& word : words)
        if (word.Page == page && word.Text == text)
            found.push_back(word);
    return found;
}

// A PDF of the objects (numbered from 1, the first the catalogue) with its
// cross-reference table.
std::string MakePdf(const std::vector<std::string>& objects)
{
    // Entries of a cross-reference table have a fixed width, so offsets are filled with zeros: 9
    // becomes "0000000009". The value must not have more digits than the width, because the
    // subtraction is unsigned.
    const auto padded = [](size_t value, size_t width) {
        std::string text = std::to_string(value);
        return std::string(width - text.size(), '0') + text;
    };
    std::string pdf = "%PDF-1.4\n";
    std::vector<size_t> offsets;
    for (size_t i = 0; i < objects.size(); ++i) {
        // Taken before the object is appended, so that it points at the object's number. The first
        // is 9, the length of the header line.
        offsets.push_back(pdf.size());
        pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    // The table's own position, also noted before the table is written, because startxref at the
    // end has to give it.
    const size_t xref = pdf.size();
    // Entry 0 is the head of the free list and not an object, hence one entry more than there are
    // objects; seven objects give "0 8".
    pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (size_t offset : offsets)
        pdf += padded(offset, 10) + " 00000 n \n";
    return pdf + "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
}

TEST(PdfStamp, NumbersAreWrittenWithADecimalPointWhateverTheLocale)
{
    test::PolishNumericLocale polish;
    ORV_REQUIRE_POLISH_NUMBERS(polish);
    char printed[16];
    std::snprintf(printed, sizeof printed, "%.2f", 36.85);
    // Makes sure the locale really changes the C library's output; without a comma here the cases
    // below would prove nothing.
    ASSERT_STREQ(printed, "36,85") << "the C library should write a decimal comma now";

    // At most two decimals, rounded, with no zeros at the end: 28.346456 gives "28.35" and -0.5
    // stays "-0.5". A value that rounds to nothing loses its sign too, so -0.001 gives "0". Large
    // values are written in full, as PDF has no exponent notation.
    const struct {
        double value;
        const char* text;
    } cases[] = {{9, "9"},     {28.346456, "28.35"}, {595.91998, "595.92"},      {-0.5, "-0.5"},
                 {0.001, "0"}, {-0.001, "0"},        {1234567.891, "1234567.89"}};
    for (const auto& c : cases)
        EXPECT_EQ(output::PdfNumber(c.value), c.text) << c.value;
}

TEST(PdfStamp, EveryPageGetsItsFooterInPlaceUnderThePolishLocale)
{
    ORV_REQUIRE_POPPLER();
    test::TempDir dir;
    const fs::path html = dir.Path() / "rejestr.html";
    test::WritePagedHtml(html, 3);
    const std::string bare = output::RenderHtmlToBarePdf(html, {});

    output::PdfStampOptions options;
    options.Footer = [](int page, int pageCount) {
        return PageBandText{.Left = "Żółć – ąęłńśź"_w,
                            .Centre = std::to_string(page) + "/" + std::to_string(pageCount),
                            .Right = "str. " + std::to_string(page)};
    };
    // The side margins differ on purpose: the centre text belongs midway between the margins, at
    // about 290.4 points on this page, and not at the page's middle, 297.48.
    options.Placement = {.Left = 28.35, .Right = 42.5, .Baseline = 19.35, .FontSize = 9.5};
    options.Author = "Pracownia Dąb"_w;
    options.Subject = "Rejestr środków trwałych"_w;
    std::vector<output::PdfPageSize> pages;
    std::string stamped;
    {
        // The Polish numbers last only for this block, which covers the reading and the stamping;
        // the former locale is back before the results are checked.
        test::PolishNumericLocale polish;
        ORV_REQUIRE_POLISH_NUMBERS(polish);
        pages = output::ReadPdfPages(bare);
        stamped = output::StampPdf(bare, options);
    }
    // Must hold before the pages are indexed below.
    ASSERT_EQ(pages.size(), 3U);
    // A4 as WebEngine writes it, fractions of a point and all.
    EXPECT_NEAR(pages[0].Width, 594.96, 0.01);
    EXPECT_NEAR(pages[0].Height, 841.92, 0.01);

    const fs::path pdf = dir.Path() / "rejestr.pdf";
    test::WriteBytes(pdf, stamped);
    const std::vector<PdfWord> words = test::PdfWords(pdf);
    for (int page = 1; page <= 3; ++page) {
        SCOPED_TRACE(page);
        // The page's own text stays.
        EXPECT_EQ(WordsOf(words, page, "Strona").size(), 1U);
        const std::string number = std::to_string(page) + "/3";
        const std::vector<PdfWord> centre = WordsOf(words, page, number);
        ASSERT_EQ(centre.size(), 1U);
        // Measured at the font size of the placement; half of it to the left of the midpoint is
        // where the centred word should begin.
        const double width = output::FooterTextWidth(number, 9.5);
        const double left = 28.35;
        const double right = pages[0].Width - 42.5;
        EXPECT_NEAR(centre[0].XMin, left + (right - left - width) / 2, 0.5);
        // The baseline 19.35 points above the bottom edge.
        const double baseline = pages[0].Height - 19.35;
        // Word boxes are measured from the top of the page, so the baseline lies at 841.92 - 19.35
        // = 822.57. The box has to reach over it on both sides, because it includes room for
        // descenders.
        EXPECT_LT(centre[0].YMin, baseline);
        EXPECT_GT(centre[0].YMax, baseline);
        // Leaves room for one line of 9.5 point text and no more.
        EXPECT_LT(centre[0].YMax - centre[0].YMin, 14);
        const std::vector<PdfWord> first = WordsOf(words, page, "Żółć");
        ASSERT_EQ(first.size(), 1U);
        EXPECT_NEAR(first[0].XMin, left, 0.5);
        // The heading "Strona 1" holds the word "1" as well, so there may be two matches; the
        // footer's comes last and is the one that must end at the right margin.
        const std::vector<PdfWord> last = WordsOf(words, page, std::to_string(page));
        ASSERT_FALSE(last.empty());
        EXPECT_NEAR(last.back().XMax, right, 0.5);
    }
    // The footer was given in Windows-1250 and is found here in UTF-8, so its Polish letters came
    // through the stamping.
    EXPECT_NE(test::PdfText(pdf).find("Żółć – ąęłńśź"), std::string::npos);
    const std::string info = test::PdfInfo(pdf);
    EXPECT_TRUE(std::regex_search(info, std::regex("Author: +Pracownia Dąb\n"))) << info;
    EXPECT_TRUE(std::regex_search(info, std::regex("Subject: +Rejestr środków trwałych\n"))) << info;
}

TEST(PdfStamp, InheritedBoxesAndSharedResourcesKeepTheirOwnFonts)
{
    ORV_REQUIRE_POPPLER();
    // Two pages under one page-tree node that gives the media box and the
    // resources, whose font is already called "OrvFooter1"; the second page
    // has a box of its own, away from the origin, and no content.
    const std::string bare = MakePdf({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 /MediaBox [0 0 200.5 300.25] /Resources 5 0 R >>",
        "<< /Type /Page /Parent 2 0 R /Contents 6 0 R >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [10 20 310.5 220.25] >>",
        "<< /Font << /OrvFooter1 7 0 R >> >>",
        "<< /Length 44 >>\nstream\nBT /OrvFooter1 12 Tf 20 250 Td (Tresc) Tj ET\nendstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Courier >>",
    });
    output::PdfStampOptions options;
    options.Footer = [](int page, int pageCount) {
        return PageBandText{.Left = "", .Centre = std::to_string(page) + "/" + std::to_string(pageCount), .Right = ""};
    };
    // Equal side margins cancel out when centring: 10 + (180.5 - width) / 2 is the same as (200.5
    // - width) / 2, the form used in the checks below.
    options.Placement = {.Left = 10, .Right = 10, .Baseline = 15, .FontSize = 9};
    std::string stamped;
    std::vector<output::PdfPageSize> pages;
    {
        test::PolishNumericLocale polish;
        ORV_REQUIRE_POLISH_NUMBERS(polish);
        stamped = output::StampPdf(bare, options);
        // Read from the stamped document, so the sizes also show that stamping left the boxes
        // alone.
        pages = output::ReadPdfPages(stamped);
    }
    ASSERT_EQ(pages.size(), 2U);
    // The first page has no box of its own and takes the parent's.
    EXPECT_DOUBLE_EQ(pages[0].Width, 200.5);
    EXPECT_DOUBLE_EQ(pages[0].Height, 300.25);
    // A size is the difference of the box's corners: 310.5 - 10 = 300.5 wide and 220.25 - 20 =
    // 200.25 high.
    EXPECT_DOUBLE_EQ(pages[1].Width, 300.5);
    EXPECT_DOUBLE_EQ(pages[1].Height, 200.25);

    test::TempDir dir;
    const fs::path pdf = dir.Path() / "dwie.pdf";
    test::WriteBytes(pdf, stamped);
    const std::vector<PdfWord> words = test::PdfWords(pdf);
    ASSERT_EQ(WordsOf(words, 1, "Tresc").size(), 1U);
    const std::vector<PdfWord> first = WordsOf(words, 1, "1/2");
    const std::vector<PdfWord> second = WordsOf(words, 2, "2/2");
    ASSERT_EQ(first.size(), 1U);
    ASSERT_EQ(second.size(), 1U);
    // Serves for "2/2" as well, since Helvetica's digits are all equally wide.
    const double width = output::FooterTextWidth("1/2", 9);
    EXPECT_NEAR(first[0].XMin, (200.5 - width) / 2, 0.5);
    // Centred in the box, which starts 10 points to the right (pdftotext
    // measures from the box's corner).
    EXPECT_NEAR(second[0].XMin, (300.5 - width) / 2, 0.5);
    // The baseline is at 185.25 from the top; the tolerance takes in the part of the word box
    // below it.
    EXPECT_NEAR(second[0].YMax, 200.25 - 15, 3);
    // Both fonts are there: the page's own Courier was not replaced.
    const std::string fonts = test::RunPdfTool("pdffonts", {QString::fromStdString(pdf.string())}).value_or("");
    EXPECT_NE(fonts.find("Courier"), std::string::npos) << fonts;
    EXPECT_NE(fonts.find("Helvetica"), std::string::npos) << fonts;
}

TEST(PdfStamp, DamagedDocumentsRaiseInsteadOfCrashing)
{
    // In order: an empty document; a startxref far past the end; a trailer without a /Root; a
    // catalogue that names itself as its page tree; and a trailer with an array that is never
    // closed. In the fourth the offsets 9 and 58 are right, so the page tree itself is what has to
    // be refused.
    const char* damaged[] = {
        "",
        "%PDF-1.4\nstartxref\n999999\n%%EOF",
        "%PDF-1.4\nxref\n0 1\n0000000000 65535 f \ntrailer\n<< /Size 1 >>\nstartxref\n9\n%%EOF",
        "%PDF-1.4\n1 0 obj\n<< /Type /Catalog /Pages 1 0 R >>\nendobj\nxref\n0 2\n0000000000 65535 f \n"
        "0000000009 00000 n \ntrailer\n<< /Size 2 /Root 1 0 R >>\nstartxref\n58\n%%EOF",
        "%PDF-1.4\nxref\n0 1\n0000000000 65535 f \ntrailer\n<< /Size 1 /Root [ >>\nstartxref\n9\n%%EOF",
    };
    for (const char* pdf : damaged) {
        SCOPED_TRACE(pdf);
        output::PdfStampOptions options;
        // An ordinary footer, so that the error can come only from the document.
        options.Footer = [](int, int) { return PageBandText{.Left = "", .Centre = "x", .Right = ""}; };
        EXPECT_THROW((void)output::StampPdf(pdf, options), output::PdfStampError);
        EXPECT_THROW((void)output::ReadPdfPages(pdf), output::PdfStampError);
    }
}

TEST(PdfWithFooter, APdfQpdfCannotReadIsSavedAsItIsAndTheReasonLogged)
{
    std::vector<std::string> log;
    // The sink holds a reference to the local log, so the old sink has to be put back before this
    // test ends.
    const platform::LogSink old = platform::SetLogSink([&log](std::string_view line) { log.emplace_back(line); });
    test::TempDir dir;
    const std::string broken = "%PDF-1.4\nto nie jest dokument\n";
    const fs::path pdf = dir.Path() / "faktura.pdf";
    // Here an unreadable document is no error, unlike with StampPdf: the call reports that the
    // footer was left out and still writes the file.
    EXPECT_EQ(output::SavePdfWithFooter(broken, pdf, output::HtmlFileSetup("Faktura", true)),
              output::PdfFooter::kLeftOut);
    // Put back before the second save, so the count below covers the first one only.
    platform::SetLogSink(old);
    EXPECT_EQ(test::ReadFileBytes(pdf), broken);
    ASSERT_EQ(log.size(), 1U);
    // Only the start of the line is compared, since the reason after it varies. The log is in
    // Windows-1250 and is converted just for the failure message.
    EXPECT_EQ(log[0].rfind("Dokument PDF bez stopki: "_w, 0), 0U) << platform::Win1250ToUtf8(log[0]);

    // A folder that is not there: raised, and nothing is left behind.
    const fs::path nowhere = dir.Path() / "brak" / "faktura.pdf";
    // The same unreadable document as before, so the absent folder is what makes this call raise.
    EXPECT_THROW((void)output::SavePdfWithFooter(broken, nowhere, output::HtmlFileSetup("Faktura", true)), Error);
    EXPECT_FALSE(fs::exists(dir.Path() / "brak"));
}

}  // namespace
