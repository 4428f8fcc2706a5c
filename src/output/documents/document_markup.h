#pragma once

// The text-printer form of a sales invoice, a delivery note and an order:
// the kind's text template (code page 852) filled from the document as it
// is printed, in the Mazovia code page of the matrix printers, with the
// printer tags turned into the printer's control bytes.  One call gives one
// copy; the caller prints it as many times as copies are asked for.
//
// The template's fields are filled in a fixed order: the header fields, the
// position lines (the "<pozycja>" block repeated per position), the
// "<if rab=" blocks, the company blocks (own company first, then the
// counterparty with the prefix "o").  An invoice's VAT summary fills the
// rows of the rates the document uses ("<23netto d=", "<23vat d=",
// "<23brutto d="); a rate without a row takes over the row of an unused
// rate, or gets a new row above the line of the table's bottom edge (the
// first line holding a blank and the left tee 0xC3).

#include "output/xml/document_print_data.h"
#include "trade/amounts/position_amounts.h"
#include "trade/amounts/vat_rates.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace orv::output {

// The line every text printout ends with; "%" stands for the application
// title.
inline constexpr std::string_view kTextPrintoutFooter = "</sdraft><17cpi><sub>%</sub></17cpi><w/>";

// The text template of a kind from the print-templates folder, its bytes as
// stored.  Raises orv::Error ("Nie można odczytać szablonu wydruku
// tekstowego „faktura.ovt”.") when the file cannot be read.
std::string ReadTextTemplate(const std::filesystem::path& templatesFolder, std::string_view fileName);

// What a text printout is made of besides the document.
struct DocumentMarkupInputs {
    // The template as stored (code page 852).
    std::string_view Template{};
    // The application title, printed in the footer.
    std::string_view Title = "Orvanta";
    const trade::VatRateList& Rates;
    // Fills the company tags of a company into the text (values already in
    // the printer's code page): "Moja firma" the own company, any other
    // identifier a counterparty.  Null: the tags stay as they are.
    std::function<void(std::string_view identifier, std::string& text)> WriteCompany{};
    // The counterparty's identifier (the document's company).
    std::string Counterparty{};
    // The delivery note's title field; empty prints "Dowód dostawy".
    std::string DocumentTitle{};
    // The order options: goods printed under their order names, the
    // positions' remarks printed.
    bool OrderAsNames = true;
    bool OrderPositionRemarks = true;
    // The prices of composite positions; null: they count as nothing.
    const trade::CompositePricing* Composite = nullptr;
};

// One copy of a sales invoice (invoice) or a delivery note as printer codes.
// Raises util::ConvertError when a field tag of the template has no width.
std::string BuildDocumentMarkup(bool invoice, const DocumentPrintData& data, const DocumentMarkupInputs& inputs);

// One copy of an order as printer codes.
std::string BuildOrderMarkup(const DocumentPrintData& data, const DocumentMarkupInputs& inputs);

// For "faktura" and "dowod": some position has a discount other than 0;
// false for every other kind.
bool HasDiscountedPositions(std::string_view kind, const DocumentPrintData& data);

}  // namespace orv::output
