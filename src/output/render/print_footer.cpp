/*
 * Puts the program's small footer into rendered HTML and works out which positions of a document
 * go on which page. AppendPrintFooter trims the HTML, asks PrintFooterWanted and inserts the block
 * from PrintFooterBlock, going by a state that the caller hands in. SplitIntoPages takes its page
 * sizes from GetPositionsPerPage, and GetPagedXml passes the request on to the source it is given.
 */
#include "output/render/print_footer.h"

#include <algorithm>
#include <array>

namespace orv::output {

namespace {

// Changes A to Z only and leaves other bytes alone, so the result is as long as the text and an
// offset found in it fits the original.
std::string AsciiLower(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return lower;
}

// The maker's address the footer links to.
constexpr std::string_view kMakerAddress = "https://orvanta.pl";

constexpr std::string_view kMiddleMarker = "<br id=\"middle\" />";

}  // namespace

PrintFooterState PrintFooterRules::State() const
{
    // The source is asked at each call, so a changed option counts from the next printout on.
    // Either flag, the source's or the one kept here, is enough to mark a series.
    PrintFooterState state = source_ ? source_() : PrintFooterState{};
    state.SeriesPrinting = state.SeriesPrinting || seriesPrinting_;
    return state;
}

std::string GetPrintFooter(std::string_view footerTemplate, std::string_view title)
{
    std::string text;
    text.reserve(footerTemplate.size() + title.size());
    // Building a new text keeps a "%" inside the title from being replaced in its turn.
    for (char c : footerTemplate) {
        if (c == '%')
            text += title;
        else
            text += c;
    }
    return text;
}

bool PrintFooterWanted(std::string_view kind, const PrintFooterState& state)
{
    if (state.FooterOff || state.SeriesPrinting)
        return false;
    static constexpr std::array<std::string_view, 5> kWithout = {"przelew", "adres", "wglad", "porady", "certyfikat"};
    if (std::find(kWithout.begin(), kWithout.end(), kind) != kWithout.end())
        return false;
    // This kind gets the footer only in the reports section; the section does not matter to the
    // others.
    return !(kind == "sprzedazzakupwmiesiacu" && state.Section != model::SectionCode::kReports);
}

std::string PrintFooterBlock(std::string_view kind, std::string_view lowerHtml, const PrintFooterState& state,
                             bool layout)
{
    // Offsets in pixels; a bare number is no length to a browser.
    std::string offset;
    // These two kinds are tested first, so "w208" in their HTML has no effect. The HTML must come
    // in lower case, as the search for "w208" is case-sensitive.
    if (kind == "zeszyt" || kind == "srodkitrw")
        offset = layout ? "top: 17px" : "top: 5px";
    else if (lowerHtml.find("w208") != std::string_view::npos)
        offset = "top: 38px; left: 6px";
    else
        offset = layout ? "top: 18px" : "top: -13px";
    return "<div style=\"position: relative; " + offset + "\"><a href=\"" + std::string(kMakerAddress) +
           "\" target=\"_blank\" style=\"font: 7.5pt Tahoma; color: #8C8C8C; text-decoration: none\">" +
           GetPrintFooter("%", state.Title) + "</a></div>";
}

std::string AppendPrintFooter(std::string html, std::string_view kind, const PrintFooterState& state, bool layout)
{
    // Each cut below is made in both texts at the same offsets, so that a place found in the
    // lower-case copy stays valid in the HTML.
    std::string lower = AsciiLower(html);
    const size_t htmlEnd = lower.rfind("</html>");
    if (htmlEnd != std::string::npos) {
        // 7 is the length of "</html>" and of "</body>". In "<body>a</body>", two line breaks,
        // "</html>x", the "x" goes first; then bodyEnd is 7 and htmlEnd 16, so 2 characters are
        // cut at 14.
        html.erase(htmlEnd + 7);
        lower.erase(htmlEnd + 7);
        const size_t bodyEnd = lower.rfind("</body>", htmlEnd);
        if (bodyEnd != std::string::npos) {
            html.erase(bodyEnd + 7, htmlEnd - bodyEnd - 7);
            lower.erase(bodyEnd + 7, htmlEnd - bodyEnd - 7);
        }
    }
    // Tested only after the trimming, which printouts without a footer get as well.
    if (!PrintFooterWanted(kind, state))
        return html;

    const std::string footer = PrintFooterBlock(kind, lower, state, layout);
    size_t at = lower.rfind("</body>");
    if (at == std::string::npos)
        at = lower.rfind("</html>");
    if (at == std::string::npos)
        at = html.size();
    // Looked up before the first insertion, while both texts still match; a marker behind that
    // insertion has moved by the footer's length.
    const size_t middle = lower.find(kMiddleMarker);
    html.insert(at, footer);
    // The marker stands before the end of the body, so the insertion above
    // leaves its place as it was.
    if (middle != std::string::npos && middle < at)
        html.insert(middle, footer);
    else if (middle != std::string::npos)
        html.insert(middle + footer.size(), footer);
    return html;
}

int GetPositionsPerPage(std::string_view kind, bool lastPage, bool paged)
{
    if (kind == "faktura")
        return lastPage ? 24 : 40;
    if (kind == "dowod")
        return paged ? 0 : 36;
    return 0;
}

std::string GetTextTemplateName(std::string_view kind, bool deliveryNoteWithoutGross)
{
    std::string name(kind);
    if (kind == "dowod" && deliveryNoteWithoutGross)
        name += "bezbrutto";
    return name + ".ovt";
}

std::vector<PagePositions> SplitIntoPages(std::string_view kind, int count)
{
    std::vector<PagePositions> pages;
    // Asked with paged set, so "dowod" gives 0 here and is not split.
    const int perPage = GetPositionsPerPage(kind, false, true);
    const int perLastPage = GetPositionsPerPage(kind, true, true);
    if (perPage <= 0 || perLastPage <= 0 || count <= 0)
        return pages;
    int start = 0;
    while (start < count) {
        const int remaining = count - start;
        int take = std::min(perPage, remaining);
        // The page would be the last, so the smaller number applies, and what no longer fits makes
        // another page. An invoice of 30 positions gives 0-23 and 24-29; one of 64 gives 0-39 and
        // 40-63.
        if (take == remaining)
            take = std::min(perLastPage, remaining);
        // 20 positions would fit on one page but become 0-18 and 19-19. A single position stays
        // where it is, since taking none would keep the loop from advancing.
        if (start == 0 && take == count && count > 1)
            take = count - 1;
        pages.push_back({.First = start, .Last = start + take - 1});
        start += take;
    }
    return pages;
}

std::vector<std::string> GetPagedXml(std::string_view kind, PagedXmlSource& source)
{
    if (kind == "zeszyt")
        return source.LedgerMonthPages();
    if (kind == "srodkitrw")
        return source.FixedAssetRegisterPages();
    return {};
}

}  // namespace orv::output
