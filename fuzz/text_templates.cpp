// The text-printer templates (.ovt files the user may edit): any bytes
// filled as an invoice, a delivery note or an order, with a goods name, a
// title and remarks of any bytes.  A field tag without its width may stop
// the filling with its conversion error; nothing may crash.

#include "fuzz_support.h"

#include "output/documents/document_markup.h"
#include "trade/amounts/vat_totals.h"
#include "util/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    orv::fuzz::TInput input(data, size);
    const std::uint8_t kind = input.Byte();
    const std::string name(input.Text());
    const std::string title(input.Text());
    const std::string remarks(input.Text());
    const std::string stored(input.Rest());

    const orv::trade::VatRateList rates;
    orv::output::DocumentPrintData document;
    document.Number = "1/2026";
    document.Remarks = remarks;
    document.Totals = orv::trade::VatTotals(rates.Count());
    // Two rates used, the second by bit: rows taken over or added.
    for (int rate = 0; rate < rates.Count(); ++rate)
        if (kind & (1 << (rate + 2))) {
            document.Totals.Used[static_cast<size_t>(rate)] = true;
            document.Totals.Net[static_cast<size_t>(rate)] = orv::Currency::FromUnits(rate + 1);
        }
    document.Positions = {{.Name = name, .QuantityText = "2", .Price = orv::Currency::FromUnits(3), .VatLabel = "23 %"},
                          {.Name = title, .Discount = orv::Currency::FromUnits(kind & 1), .VatLabel = "zw."}};
    const orv::output::DocumentMarkupInputs inputs{
        .Template = stored, .Rates = rates, .WriteCompany = {}, .Counterparty = name, .DocumentTitle = title};
    try {
        if ((kind & 3) == 3)
            (void)orv::output::BuildOrderMarkup(document, inputs);
        else
            (void)orv::output::BuildDocumentMarkup(kind & 2, document, inputs);
    } catch (const orv::util::ConvertError&) {}
    return 0;
}
