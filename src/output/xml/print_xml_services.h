#pragma once

// What the print XML writers ask of other parts of the program: the kind
// of a print template, the printed headings, the printout dictionary, the
// amount in words and the composite-goods writer.  KindContextPrintServices
// answers from the main window's kind texts; tests use a fake.

#include "app/kinds/kind_maps.h"
#include "model/section_codes.h"
#include "util/amounts/currency.h"
#include "util/dates/date_time.h"

#include <string>
#include <string_view>

namespace orv::output {

class PrintXmlServices {
public:
    virtual ~PrintXmlServices() = default;

    // The section code of a print-template kind ("faktura" 1, "odpady"
    // 204); 0 when none.
    virtual model::SectionCode KindOfTemplate(std::string_view templateKind) const = 0;
    // The template kind carries the original/copy mark.
    virtual bool HasOriginalCopyMark(std::string_view templateKind) const = 0;
    // The printed heading of a document in the printout language; empty when
    // it has none.
    virtual std::string DocumentHeading(model::SectionCode kind, std::string_view key, DateTime issueDate,
                                        std::string_view language) const = 0;
    // A Polish text of the printout through the printout dictionary; the
    // text itself for a Polish printout.
    virtual std::string Translate(std::string_view text, std::string_view language) const = 0;
    // The amount in words with the currency ("" for złoty), in English for a
    // foreign printout; "minus" in front of a negative amount.
    virtual std::string AmountInWords(Currency amount, std::string_view currencyCode, bool foreign) const = 0;
};

// A position of composite goods ("Składniki") as the components service
// writes it.
struct CompositePositionRequest {
    std::string Name{};
    int PriceLevel = 0;
    Currency Quantity{};
    Currency Discount{};
    // The document's exchange rate (or, for a corrected document, its rate
    // factor).
    Currency Rate = Currency::FromUnits(1);
    bool PrintedPricesNet = true;
    // The printed document: its kind, whether its prices are net, and the
    // composite copies it keeps (its header key "sklad"; empty: the goods
    // records' components).
    model::SectionCode Kind = model::SectionCode::kSalesInvoice;
    bool PricesNet = true;
    std::string DocumentComposites{};
};

// The components service of the goods: the element `Złożony` of a position,
// its components as `Towar` elements.
class CompositeXmlWriter {
public:
    virtual ~CompositeXmlWriter() = default;
    virtual std::string CompositeXml(const CompositePositionRequest& request) const = 0;
};

// The services answered through the main window's kind texts; the words of
// amounts are the program's own Polish and English ones.
class KindContextPrintServices : public PrintXmlServices {
public:
    explicit KindContextPrintServices(app::KindContext& context) : context_(context) {}

    model::SectionCode KindOfTemplate(std::string_view templateKind) const override;
    bool HasOriginalCopyMark(std::string_view templateKind) const override;
    std::string DocumentHeading(model::SectionCode kind, std::string_view key, DateTime issueDate,
                                std::string_view language) const override;
    std::string Translate(std::string_view text, std::string_view language) const override;
    std::string AmountInWords(Currency amount, std::string_view currencyCode, bool foreign) const override;

private:
    app::KindContext& context_;
};

}  // namespace orv::output
