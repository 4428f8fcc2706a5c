#pragma once

// The print XML of the trade document open in the editor: the root
// `Dokument` with its attributes, the header, the positions (`Pozycje`) and
// the VAT summary (`Podsumowanie`), as one Windows-1250 text without
// declaration or indentation.  Every print sheet of a trade document reads
// this text.

#include "output/xml/document_print_data.h"
#include "output/xml/print_xml_services.h"
#include "util/lists/string_list.h"

#include <string>

namespace orv::output {

struct DocumentXmlContext {
    const trade::VatRateList& Rates;
    const PrintXmlSettings& Settings;
    const PrintXmlServices& Services;
    // Null: composite positions are left out.
    const CompositeXmlWriter* Composites = nullptr;
    // Writing a cost estimate sums its groups as written; when set, those
    // totals replace the editor's here.
    trade::VatTotals* CostEstimateTotals = nullptr;
};

// The section code the writer works with: the template's kind, turned into
// an EU invoice (10), pro forma (12) or advance invoice (13) by the editor's
// section; "revvat" is an invoice and "rr" an order.
model::SectionCode PrintKindOf(const PrintRequest& request, model::SectionCode editorSection,
                               const PrintXmlServices& services);

// The whole `Dokument` element.
std::string BuildDocumentXml(const DocumentPrintData& document, const PrintRequest& request,
                             const DocumentXmlContext& context);

// The repayments block `Zapłacono`: vatTotal and a single rate (the rate's
// value as a fraction) split each repayment into net and VAT.
struct RepaymentsXmlOptions {
    std::string Language = "pl";
    Currency VatTotal{};
    std::optional<Currency> SingleRate{};
    // Prosta="0".
    bool Extended = false;
};
std::string BuildRepaymentsXml(const PrintReceivable& receivable, const RepaymentsXmlOptions& options,
                               const PrintXmlServices& services);

// The contact lines of a company ("type=value") as the markup of its
// `Telefon` element: each line with a value as the escaped type, ":", a
// blank, a no-break space and a blank, then the escaped value with its e-mail
// and web addresses made links; two entries to a line, apart by three pairs
// of blank and no-break space, "<br/>" before every further line.
std::string ContactsPrintMarkup(const util::TStringList& lines);

// The printed VAT label: "zw." kept; the old labels "0 %", "3 %", "7 %",
// "12 %", "22 %" and any other label with "%" as the rate in whole percent
// (cut, not rounded); "Składniki" empty; other labels unchanged.
std::string PrintedVatLabel(std::string_view label, const trade::VatRateList& rates);

}  // namespace orv::output
