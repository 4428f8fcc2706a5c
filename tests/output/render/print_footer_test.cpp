// The program's footer in rendered printouts (when it is left out, where it
// goes, what else the finishing cuts), the positions of a printed page and
// the page split of a long document, the text-printer template names and the
// page-by-page XML of the books.

#include "output/render/print_footer.h"

#include "output/render/print_renderer.h"
#include "output/sheets/print_sheets.h"
#include "output_test_support.h"
#include "util/files/files.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace orv::output {
namespace {

namespace fs = std::filesystem;

// The baseline state: the two switches that turn the footer off keep their defaults, so an invoice
// gets its footer. Tests copy it and change one field, which ties a different result to that
// field.
PrintFooterState FooterOn() { return {.Section = model::SectionCode::kSalesInvoice, .Title = "Orvanta"}; }

// Builds the expected block with the production function, so comparisons that use it pin where the
// footer stands, not its wording. The kind and layout must match those of the call under test,
// because the offset in the block depends on them.
std::string Footer(std::string_view kind = "faktura", std::string_view html = {}, bool layout = false)
{
    return PrintFooterBlock(kind, html, FooterOn(), layout);
}

// Counts occurrences that do not overlap. The search moves on by the length of the part, so the
// part must not be empty.
size_t Count(const std::string& text, const std::string& part)
{
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++n;
    return n;
}

// The ledger gives two pages and the register one, each with its own root element, so the result
// shows which of the two methods a kind was sent to.
class TwoBooks : public PagedXmlSource {
public:
    std::vector<std::string> LedgerMonthPages() override
    {
        return {"<Zeszyt Strona=\"1\"/>", "<Zeszyt Strona=\"2\"/>"};
    }
    std::vector<std::string> FixedAssetRegisterPages() override { return {"<Srodki Strona=\"1\"/>"}; }
};

// Ends each part with a bar instead of putting bars between them, so no pages at all ("") and one
// empty page ("|") look different.
std::string Joined(const std::vector<std::string>& parts)
{
    std::string text;
    for (const std::string& part : parts)
        text += part + "|";
    return text;
}

// The behaviours the program promises for these services, one row each.
TEST(PrintHooks, TheAgreedCases)
{
    PrintFooterState footerOff = FooterOn();
    footerOff.FooterOff = true;
    TwoBooks books;
    const struct {
        const char* what;
        // The call is stored here and runs in the loop below, where a failure is reported with the
        // row's name. What a row captures by reference, such as the books, must therefore outlive
        // the loop.
        std::function<std::string()> actual;
        std::string expected;
    } rows[] = {
        {"invoice positions on a page", [] { return std::to_string(GetPositionsPerPage("faktura", false, true)); },
         "40"},
        {"invoice positions on its last page",
         [] { return std::to_string(GetPositionsPerPage("faktura", true, true)); }, "24"},
        {"delivery note positions", [] { return std::to_string(GetPositionsPerPage("dowod", false, false)); }, "36"},
        {"delivery note printed paged", [] { return std::to_string(GetPositionsPerPage("dowod", false, true)); }, "0"},
        {"a middle marker gets the footer twice",
         [] {
             // One footer goes directly before the marker and another before the closing body tag.
             // The marker itself stays in the page.
             return AppendPrintFooter("<html><body>a<br id=\"middle\" />b</body></html>", "faktura", FooterOn(), false);
         },
         "<html><body>a" + Footer() + "<br id=\"middle\" />b" + Footer() + "</body></html>"},
        {"footer switched off, text after the document still cut",
         [footerOff] {
             // Both the x between the closing tags and the comment after the document go, although
             // no footer is added: the cutting does not depend on the footer switch.
             return AppendPrintFooter("<html><body>a</body>x</html>\r\n<!-- koniec -->", "faktura", footerOff, false);
         },
         "<html><body>a</body></html>"},
        {"a stray closing tag in the body gets no closing tags of its own",
         [] { return AppendPrintFooter("<html><body><p>a</p></p></br>b</body></html>", "faktura", FooterOn(), false); },
         "<html><body><p>a</p></p></br>b" + Footer() + "</body></html>"},
        {"delivery note template without gross amounts", [] { return GetTextTemplateName("dowod", true); },
         "dowodbezbrutto.ovt"},
        {"delivery note template", [] { return GetTextTemplateName("dowod", false); }, "dowod.ovt"},
        {"ledger month pages", [&books] { return Joined(GetPagedXml("zeszyt", books)); },
         "<Zeszyt Strona=\"1\"/>|<Zeszyt Strona=\"2\"/>|"},
        {"fixed-asset register pages", [&books] { return Joined(GetPagedXml("srodkitrw", books)); },
         "<Srodki Strona=\"1\"/>|"},
        {"no pages for another kind", [&books] { return Joined(GetPagedXml("faktura", books)); }, ""},
    };
    for (const auto& row : rows)
        EXPECT_EQ(row.actual(), row.expected) << row.what;
}

TEST(PrintFooter, LeftOutForTheKindsThatNeverCarryItAndWhileASeriesPrints)
{
    PrintFooterState series = FooterOn();
    series.SeriesPrinting = true;
    PrintFooterState off = FooterOn();
    off.FooterOff = true;
    PrintFooterState reports = FooterOn();
    // The section decides for one kind below: sprzedazzakupwmiesiacu carries the footer in the
    // reports section but not in the sales invoice section of the baseline.
    reports.Section = model::SectionCode::kReports;
    const struct {
        const char* kind;
        PrintFooterState state;
        bool wanted;
    } cases[] = {
        {"faktura", FooterOn(), true},
        {"zeszyt", FooterOn(), true},
        {"faktura", series, false},
        {"faktura", off, false},
        {"przelew", FooterOn(), false},
        {"adres", FooterOn(), false},
        {"wglad", FooterOn(), false},
        {"porady", FooterOn(), false},
        {"certyfikat", FooterOn(), false},
        {"sprzedazzakupwmiesiacu", FooterOn(), false},
        {"sprzedazzakupwmiesiacu", reports, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PrintFooterWanted(c.kind, c.state), c.wanted) << c.kind;
        // Checks the same decision in the finished page. The input does not contain the title, so
        // finding it there means that a footer was added.
        const std::string html = AppendPrintFooter("<html><body>x</body></html>", c.kind, c.state, false);
        EXPECT_EQ(html.find("Orvanta") != std::string::npos, c.wanted) << c.kind << ": " << html;
    }
}

TEST(PrintFooter, GoesBeforeTheLastBodyEndElseTheDocumentEndElseAtTheEnd)
{
    // The cases go down the order of places. With two bodies the footer stands before the second
    // closing tag, which is found although it is in capitals and keeps its spelling. Without a
    // body the closing html tag serves, and a bare fragment gets the footer appended.
    const struct {
        const char* html;
        std::string expected;
    } cases[] = {
        {"<html><body>a</body><body>b</BODY></html>", "<html><body>a</body><body>b" + Footer() + "</BODY></html>"},
        {"<html>a</html>", "<html>a" + Footer() + "</html>"},
        {"<p>a</p>", "<p>a</p>" + Footer()},
        // The marker is matched exactly as the sheets write it.
        {"<html><body><br id=\"middle\"/>a</body></html>",
         "<html><body><br id=\"middle\"/>a" + Footer() + "</body></html>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AppendPrintFooter(c.html, "faktura", FooterOn(), false), c.expected) << c.html;
}

TEST(PrintFooter, CarriesTheTitleInTheLinkAndItsOffsetByKindAndLayout)
{
    const std::string footer = Footer();
    EXPECT_NE(footer.find(" target=\"_blank\""), std::string::npos);
    EXPECT_NE(footer.find("font: 7.5pt Tahoma; color: #8C8C8C; text-decoration: none"), std::string::npos);
    EXPECT_NE(footer.find(">Orvanta</a>"), std::string::npos);
    // Two placeholders, one inside an element and one after it: replacing just the first would
    // fail here.
    EXPECT_EQ(GetPrintFooter("</sdraft><sub>%</sub>%", "Orvanta"), "</sdraft><sub>Orvanta</sub>Orvanta");

    // The expected offsets end with the quote that closes the style attribute, so "top: 18px" also
    // proves that no left offset follows. The invoice rows differ in one input at a time: the w208
    // cell changes 18px to 38px and adds the left offset, and dropping the layout flag changes
    // 18px to -13px.
    const struct {
        const char* kind;
        const char* html;
        bool layout;
        const char* offset;
    } cases[] = {
        {"zeszyt", "", true, "top: 17px\""},
        {"srodkitrw", "", false, "top: 5px\""},
        {"faktura", "<td class=\"w208\">", true, "top: 38px; left: 6px\""},
        {"faktura", "", true, "top: 18px\""},
        {"faktura", "", false, "top: -13px\""},
    };
    for (const auto& c : cases)
        EXPECT_NE(Footer(c.kind, c.html, c.layout).find("position: relative; " + std::string(c.offset)),
                  std::string::npos)
            << c.kind << " " << c.layout << ": " << Footer(c.kind, c.html, c.layout);
}

TEST(PrintFooterRules, TheSeriesFlagHoldsOverWhatTheCompanySays)
{
    bool companyOff = false;
    // The rules get a function, not a finished state. Since companyOff is captured by reference
    // and changed later, the last check passes only if State() asks the function again.
    PrintFooterRules rules([&companyOff] { return PrintFooterState{.FooterOff = companyOff, .Title = "Orvanta"}; });
    EXPECT_TRUE(PrintFooterWanted("faktura", rules.State()));
    rules.SetSeriesPrinting(true);
    EXPECT_FALSE(PrintFooterWanted("faktura", rules.State()));
    // The series flag is cleared first, so that the company's switch alone can cause the last
    // refusal.
    rules.SetSeriesPrinting(false);
    companyOff = true;
    EXPECT_FALSE(PrintFooterWanted("faktura", rules.State()));
}

TEST(PageSplit, PagesOfFortyAndALastPageOfTwentyFour)
{
    using Pages = std::vector<PagePositions>;
    // Ranges are zero-based and include both ends. For 65 positions the first page takes 40 (0 to
    // 39), which leaves 25, one more than a last page holds. The next page therefore takes 24 (40
    // to 63) and position 64 gets a page of its own. With 64 the remaining 24 just fit, so two
    // pages are enough.
    const struct {
        const char* kind;
        int count;
        Pages expected;
    } cases[] = {
        // 25 do not fit the last page: the first page holds 24, not all.
        {"faktura", 25, {{0, 23}, {24, 24}}},
        {"faktura", 30, {{0, 23}, {24, 29}}},
        {"faktura", 41, {{0, 39}, {40, 40}}},
        {"faktura", 64, {{0, 39}, {40, 63}}},
        {"faktura", 65, {{0, 39}, {40, 63}, {64, 64}}},
        {"faktura", 100, {{0, 39}, {40, 79}, {80, 99}}},
        // Printed as HTML a delivery note is not split.
        {"dowod", 80, {}},
        {"zamowienie", 80, {}},
    };
    for (const auto& c : cases) {
        const Pages pages = SplitIntoPages(c.kind, c.count);
        EXPECT_EQ(pages, c.expected) << c.kind << " " << c.count;
    }
}

// Every printout the renderer writes goes through the footer rules of its
// host.
TEST(PrintRendererFooter, TheRenderedHtmlCarriesTheFooterUnlessTheKindOrHostSayNo)
{
    test::TempDir templates("orv-footer-templates");
    test::TempDir temp("orv-footer-temp");
    fs::create_directories(temp.Path());
    // Both kinds get the same sheet, so a footer in one page and not in the other comes from the
    // footer rules and not from the template.
    for (const char* kind : {"faktura", "przelew"})
        test::WriteTextFile(templates.Path() / (std::string(kind) + ".xsl"),
                            R"x(<?xml version="1.0" encoding="UTF-8"?>
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
<xsl:output method="html" encoding="UTF-8"/>
<xsl:template match="/"><html><body><p><xsl:value-of select="/*"/></p></body></html></xsl:template>
</xsl:stylesheet>
)x");
    test::RecordingRendererHost host(temp.Path());
    TArkuszeDokLista sheets;
    PrintXmlWriters writers;
    writers.SetDocumentWriter([](const PrintXmlRequest&) { return std::string("<Dokument>1/2026</Dokument>"); });
    writers.SetWriter("przelew", [](const PrintXmlRequest&) { return std::string("<Przelew>1/2026</Przelew>"); });
    PrintRenderer renderer(host, sheets, writers, templates.Path());
    // A failed render yields an empty text, in which the title is not found either. The check on
    // the file name keeps such a failure from passing as a page without a footer.
    const auto render = [&](const char* kind, bool viewer) {
        const fs::path file = renderer.RenderHtml({.Kind = kind, .ForViewer = viewer});
        EXPECT_FALSE(file.empty()) << (host.messages.empty() ? "" : host.messages.back());
        return file.empty() ? std::string() : util::LoadFileToString(file);
    };

    host.footer = FooterOn();
    const std::string invoice = render("faktura", true);
    // A render for the viewer is expected with the layout variant of the footer, hence the true.
    // The markup argument can stay empty because this page has no w208 cell to change the offset.
    EXPECT_NE(invoice.find(Footer("faktura", "", true) + "</body>"), std::string::npos) << invoice;
    EXPECT_EQ(Count(invoice, ">Orvanta</a>"), 1u);
    EXPECT_EQ(render("przelew", true).find("Orvanta"), std::string::npos);
    // The host's state is changed after the renderer was made and after a first render, so this
    // also shows that the footer state is not kept from an earlier printout.
    host.footer.SeriesPrinting = true;
    EXPECT_EQ(render("faktura", true).find("Orvanta"), std::string::npos);
}

}  // namespace
}  // namespace orv::output
