#pragma once

// The program's own touches on template printouts: the small footer with the
// program's name put into the rendered HTML, the number of positions a
// printed page of a document holds (the page list of a split printout), the
// file names of the text-printer templates, and the page-by-page XML of the
// ledger month and the fixed-asset register.

#include "model/section_codes.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace orv::output {

// What decides whether and how the footer is added, read when a printout is
// rendered.
struct PrintFooterState {
    // Company option drukowanie/wylstopke: no footer on printouts.
    bool FooterOff = false;
    // A series of invoices is being printed: its printouts carry no footer.
    bool SeriesPrinting = false;
    // The main window's current section.
    model::SectionCode Section = model::SectionCodeFromInt(0);
    // The program's identification text (the application title).
    std::string Title = "Orvanta";
};

// The footer's state for every printout of the program: the series of
// invoices raises its flag while it prints; the rest is read from the
// company.
class PrintFooterRules {
public:
    using StateSource = std::function<PrintFooterState()>;
    explicit PrintFooterRules(StateSource source) : source_(std::move(source)) {}

    PrintFooterState State() const;
    void SetSeriesPrinting(bool printing) { seriesPrinting_ = printing; }
    bool SeriesPrinting() const { return seriesPrinting_; }

private:
    StateSource source_;
    bool seriesPrinting_ = false;
};

// Template with every "%" replaced by the title.
std::string GetPrintFooter(std::string_view footerTemplate, std::string_view title);

// Whether a printout of the kind gets the footer.
bool PrintFooterWanted(std::string_view kind, const PrintFooterState& state);

// The footer block; layout: the HTML is rendered for the page layout of the
// viewer (a PDF or a printed page).
std::string PrintFooterBlock(std::string_view kind, std::string_view lowerHtml, const PrintFooterState& state,
                             bool layout);

// Rendered HTML finished for printing: everything after the last "</html>"
// and between the last "</body>" and that "</html>" cut off (tags found
// without regard to case); then, when wanted, the footer put before the last
// "</body>" (else before the last "</html>", else at the end) and once more
// before the first "<br id="middle" />".  The HTML's own markup is left as
// it is: no closing tags are added in front of the footer.
std::string AppendPrintFooter(std::string html, std::string_view kind, const PrintFooterState& state, bool layout);

// The positions a printed page of the kind holds: "faktura" 24 on the last
// page and 40 on the others; "dowod" 36 unless printed as paged HTML; 0 (no
// split) otherwise.
int GetPositionsPerPage(std::string_view kind, bool lastPage, bool paged);

// The text-printer template file of a kind: the kind + "bezbrutto" for
// "dowod" with delivery notes printed without gross amounts + ".ovt".
std::string GetTextTemplateName(std::string_view kind, bool deliveryNoteWithoutGross);

// The zero-based first and last position of each printed page of a document
// of count positions.  A page takes the kind's number of positions; the
// first page never takes all of them (the last one goes on to the next
// page); a page that reaches the last position holds only the last page's
// number.  Empty when the kind is not split.
struct PagePositions {
    int First = 0;
    int Last = 0;
    bool operator==(const PagePositions&) const = default;
};
std::vector<PagePositions> SplitIntoPages(std::string_view kind, int count);

// The pages of the ledger month and of the fixed-asset register, one print
// XML each; filled by the books that keep them.
class PagedXmlSource {
public:
    virtual ~PagedXmlSource() = default;
    // The current ledger month.
    virtual std::vector<std::string> LedgerMonthPages() = 0;
    // The fixed-asset register.
    virtual std::vector<std::string> FixedAssetRegisterPages() = 0;
};

// One XML text per printed page: "zeszyt" the ledger month, "srodkitrw" the
// fixed-asset register; none for any other kind.
std::vector<std::string> GetPagedXml(std::string_view kind, PagedXmlSource& source);

}  // namespace orv::output
