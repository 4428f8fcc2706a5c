#pragma once

// The page set-up of one printed item: copies, orientation, margins in
// millimetres and the header and footer texts in the browser's codes
// ("&b" separates the left, centre and right parts, "&p" is the page
// number, "&P" the number of pages), and the rules that choose them for a
// template kind.  Texts are Windows-1250.

#include "util/amounts/currency.h"

#include <string>
#include <string_view>

namespace orv::store {
class TBiggerIniFile;
}

namespace orv::output {

struct TPrintOptions {
    int Copies = 1;
    bool Portrait = true;
    Currency MarginLeft;
    Currency MarginTop;
    Currency MarginRight;
    Currency MarginBottom;
    std::string Header;
    std::string Footer;
};

// The portrait margins a company keeps in its settings "drukowanie"
// ("lewy", "prawy", "górny", "dolny", packed amounts in millimetres).
struct PortraitMargins {
    Currency Left = Currency::FromUnits(16);
    Currency Right = Currency::FromUnits(16);
    Currency Top = Currency::FromUnits(16);
    Currency Bottom = Currency::FromUnits(0);
};

// The stored portrait margins; a key that is missing or does not decode
// keeps its default.
PortraitMargins ReadPortraitMargins(store::TBiggerIniFile& companySettings);
void WritePortraitMargins(store::TBiggerIniFile& companySettings, const PortraitMargins& margins);

// The margins of a kind: the transfer form ("przelew") 0, 5, 0, 5 (left,
// right, top, bottom); other kinds in landscape 16 all round; other kinds
// in portrait the stored ones.
void ApplyPrintMargins(TPrintOptions& options, std::string_view kind, const PortraitMargins& portrait);

// Footers.  A page of an invoice printed page by page: "&b 2/3" with six
// blanks and the continuation or last-page note.
std::string InvoicePageFooter(int page, int pageCount);
// A page of another printout printed page by page: "&b&b Str 2/3".
std::string PageListFooter(int page, int pageCount);
// A whole document: "&b &p/&P" when the kind carries the original/copy
// mark and page numbers are on, except for the transfer form; else empty.
struct DocumentFooterOptions {
    bool Mark = false;
    bool PageNumbers = false;
};
std::string DocumentFooter(std::string_view kind, DocumentFooterOptions options);

// A header or footer text with its codes filled in for one page.  One "&b"
// puts the text after it on the right; with two, the text between them is
// centred and the text after the second is on the right.
struct PageBandText {
    std::string Left;
    std::string Centre;
    std::string Right;
    bool Empty() const { return Left.empty() && Centre.empty() && Right.empty(); }
};
PageBandText ExpandPageBand(std::string_view text, int page, int pageCount);

// The printer choice that leaves the printing to the system's default
// printer: "Domyślna (name)", or "Domyślna" alone when the system names
// none.
std::string DefaultPrinterCaption(std::string_view defaultPrinter);

}  // namespace orv::output
