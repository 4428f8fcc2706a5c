/*
 * Writes a composite position as print XML. CompositeXml lends the shared components object the
 * printed document's composites and pricing, collects the components from it and passes the result
 * to CompositeToXml, which makes the element. The scope object then gives the open document its
 * own state back.
 */
#include "output/xml/composite_xml.h"

#include "output/xml/print_xml_builder.h"
#include "platform/win1250.h"
#include "trade/amounts/vat_totals.h"

namespace orv::output {

using namespace orv::literals;

std::string CompositeToXml(const trade::PrintedComposite& composite, bool netCalculation,
                           const trade::VatRateList& rates)
{
    PrintXmlBuilder xml;
    XmlAttributes attributes;
    attributes.Add("Nazwa", composite.Name).Add("Ilość"_w, XmlAmount(composite.Quantity)).Add("Jm", composite.Unit);
    xml.Open("Złożony"_w, attributes);
    for (const trade::PrintedComponent& line : composite.Components) {
        xml.Open("Towar");
        xml.Text("Nazwa", line.Name);
        xml.Text("PKWiU", line.Pkwiu);
        xml.Text("Jm", line.Unit);
        xml.Amount("Rabat", line.Discount);
        xml.Amount("Ilość"_w, line.Quantity);
        // The flag picks the element's name and converts nothing, so it has to match the
        // calculation the components were collected with; CompositeXml passes PrintedPricesNet to
        // both.
        xml.Amount(netCalculation ? "CenaNetto" : "CenaBrutto", line.Price);
        xml.Amount("CenaRabatowa", line.DiscountedPrice);
        xml.Amount("WartośćNetto"_w, line.Amounts.Net);
        xml.Text("StawkaVAT", trade::GetPrintedVatRate(line.RateLabel, false, rates));
        xml.Amount("WartośćVAT"_w, line.Amounts.Vat);
        xml.Amount("WartośćBrutto"_w, line.Amounts.Gross);
        xml.Close("Towar");
    }
    xml.Close("Złożony"_w);
    return xml.Take();
}

namespace {

// The printed document's composite copies and its pricing stand in for the
// open document's while its element is made; the open document's come back
// afterwards, whatever happens.
class PrintedDocumentScope {
public:
    // The open document's text and its document callback are saved in the initialisers, before the
    // body replaces either.
    PrintedDocumentScope(trade::TSkladnikiUtils& utils, const CompositePositionRequest& request)
        : utils_(utils), kept_(utils.Document().GetAsString()), document_(utils.Services().Document)
    {
        // Taken before the callback is replaced; the fields not set below keep the open document's
        // values.
        trade::CompositeDocument printed = utils.CurrentDocument();
        printed.Kind = request.Kind;
        printed.PricesNet = request.PricesNet;
        printed.NetCalculation = request.PrintedPricesNet;
        printed.CurrencyRate = request.Rate;
        // The callback owns a copy, as the local variable ends with the constructor.
        utils.Services().Document = [printed] { return printed; };
        utils.ClearDocument();
        utils.LoadDocument(request.DocumentComposites);
    }
    // Also runs when collecting the components throws. The document is cleared before its saved
    // text is loaded, as in the constructor.
    ~PrintedDocumentScope()
    {
        utils_.Services().Document = std::move(document_);
        utils_.ClearDocument();
        utils_.LoadDocument(kept_);
    }
    // A copy would restore the document a second time on its own destruction.
    PrintedDocumentScope(const PrintedDocumentScope&) = delete;
    PrintedDocumentScope& operator=(const PrintedDocumentScope&) = delete;

private:
    trade::TSkladnikiUtils& utils_;
    std::string kept_;
    std::function<trade::CompositeDocument()> document_;
};

}  // namespace

// Although const, this changes the shared components object while it runs, so nothing else may use
// that object for the open document meanwhile.
std::string CompositePrintXml::CompositeXml(const CompositePositionRequest& request) const
{
    // Has to be a named variable declared first: it lives until the function returns, so the
    // printed document stays in place during the collection below.
    const PrintedDocumentScope scope(utils_, request);
    const trade::PrintedComposite composite =
        trade::CollectPrintedComponents(utils_, {.Name = request.Name,
                                                 .Level = request.PriceLevel,
                                                 .Quantity = request.Quantity,
                                                 .Discount = request.Discount,
                                                 .Rate = request.Rate,
                                                 .NetCalculation = request.PrintedPricesNet,
                                                 .ServiceMark = serviceMark_ && serviceMark_()});
    return CompositeToXml(composite, request.PrintedPricesNet, utils_.Rates());
}

}  // namespace orv::output
