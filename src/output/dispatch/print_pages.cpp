/*
 * Prepares the items of a print job one by one. PrintItemCount gives the number of items, and
 * PrintPagePreparer maps each index to a page and to its original or copy, has it rendered and
 * fills in the page options. The last HTML file is kept between calls because later copies reuse
 * it, so the items must be prepared in ascending order.
 */
#include "output/dispatch/print_pages.h"

#include "platform/win1250.h"

namespace orv::output {

using namespace orv::literals;

// The original is counted even when it is not to be printed; the preparer marks it Skip instead.
// Three pages with two extra copies make 3 * 3 = 9 items.
int PrintItemCount(const PrintPageSetup& setup)
{
    const int sets = setup.Mark ? setup.ExtraCopies + 1 : 1;
    if (!setup.PageList.empty())
        return static_cast<int>(setup.PageList.size()) * (setup.Mark ? sets : 1);
    return sets;
}

// Changes the first mark only; XML without a complete mark comes back as it was.
std::string MarkPageAsCopy(std::string xml, bool foreign)
{
    const std::string open = "<OryginałKopia>"_w;
    const std::string close = "</OryginałKopia>"_w;
    const std::size_t start = xml.find(open);
    if (start == std::string::npos)
        return xml;
    const std::size_t text = start + open.size();
    const std::size_t end = xml.find(close, text);
    if (end == std::string::npos)
        return xml;
    xml.replace(text, end - text, foreign ? "[Copy]" : "[Kopia]");
    return xml;
}

PrintPagePreparer::PrintPagePreparer(PrintPageSetup setup, RenderPageEvent render)
    : setup_(std::move(setup)), render_(std::move(render))
{}

void PrintPagePreparer::operator()(int index, TPreparedPage& page)
{
    page.Caption = setup_.Caption;
    int pageIndex = index;
    const int pageCount = static_cast<int>(setup_.PageList.size());
    if (!setup_.PageList.empty()) {
        int variant = 0;
        if (setup_.Mark) {
            const int sets = setup_.ExtraCopies + 1;
            // The sets of one page follow each other: with three sets, index 4 is page index 1,
            // variant 1, the first copy of the second page.
            pageIndex = index / sets;
            variant = index % sets;
            if (!setup_.PrintOriginal && variant == 0)
                page.Skip = true;
        }
        // From variant 2 on, lastHtml_ still holds this page's first copy, which is printed again.
        if (variant < 2) {
            std::string xml = setup_.PageList[static_cast<std::size_t>(pageIndex)];
            if (variant == 1)
                xml = MarkPageAsCopy(std::move(xml), setup_.Foreign);
            lastHtml_ = render_(xml, false);
        }
    } else if (!(setup_.Mark && index >= 2)) {
        lastHtml_ = render_({}, index > 0);
        if (!setup_.PrintOriginal && setup_.Mark && index == 0)
            page.Skip = true;
    }
    page.Continue = !lastHtml_.empty();
    page.HtmlFile = lastHtml_;
    page.Options.Copies = setup_.Copies;
    page.Options.Portrait = setup_.Portrait;
    ApplyPrintMargins(page.Options, setup_.Kind, setup_.Margins);
    // A "przelew" leaves before the header and footer are touched here.
    if (setup_.Kind == "przelew")
        return;
    page.Options.Header.clear();
    if (!setup_.PageList.empty() && setup_.InvoicePages)
        page.Options.Footer = InvoicePageFooter(pageIndex + 1, pageCount);
    else if (!setup_.PageList.empty())
        page.Options.Footer = PageListFooter(index + 1, pageCount);
    else
        page.Options.Footer = DocumentFooter(setup_.Kind, {.Mark = setup_.Mark, .PageNumbers = setup_.PageNumbers});
}

}  // namespace orv::output
