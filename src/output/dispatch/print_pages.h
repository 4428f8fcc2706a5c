#pragma once

// The page preparation of a printed template printout: for every item of
// the print job (a page, an original or a copy) the HTML file to print, its
// caption and its page set-up.  A copy is rendered with the copy flag on;
// further copies print the HTML of the copy before again.  Texts are
// Windows-1250.

#include "output/print/my_print.h"
#include "output/print/print_options.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace orv::output {

struct PrintPageSetup {
    std::string Kind = {};
    std::string Caption = {};
    // The kind carries the original/copy mark.
    bool Mark = false;
    // Sets asked for in the dialog.
    int Copies = 1;
    // Options "drukowanie": copies after the original ("kopi"), the original
    // printed ("oryg"), page numbers in the footer ("numery_stron").
    int ExtraCopies = 1;
    bool PrintOriginal = true;
    bool PageNumbers = true;
    // The printout language is not Polish.
    bool Foreign = false;
    bool Portrait = true;
    PortraitMargins Margins{};
    // The print XML of each page when the printout goes page by page.
    std::vector<std::string> PageList = {};
    // The pages are invoice pages (positions per page not 0).
    bool InvoicePages = false;
};

// Renders one item: the given print XML (empty: the kind's XML is built)
// with the copy flag as said; the HTML file, empty when it failed.
using RenderPageEvent = std::function<std::filesystem::path(const std::string& sourceXml, bool copy)>;

// The number of job items: the original and the copies of a marked kind,
// or every page of each of them.
int PrintItemCount(const PrintPageSetup& setup);

// A page's print XML with its original/copy mark made the copy's.
std::string MarkPageAsCopy(std::string xml, bool foreign);

class PrintPagePreparer {
public:
    PrintPagePreparer(PrintPageSetup setup, RenderPageEvent render);
    void operator()(int index, TPreparedPage& page);

private:
    PrintPageSetup setup_;
    RenderPageEvent render_;
    std::filesystem::path lastHtml_;
};

}  // namespace orv::output
