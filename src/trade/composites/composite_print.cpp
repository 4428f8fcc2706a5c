/*
 * Collects the lines that a composite position prints. CollectPrintedComponents starts
 * Collector::Walk at the position's goods; Walk fills a grid for one composite and either goes
 * down into a row or passes it to Line, which prices it and appends it to Lines. Sorting by rate
 * waits until the whole tree is walked, so lines from different depths are ordered together.
 */
#include "trade/composites/composite_print.h"

#include "store/bigger_ini_file.h"
#include "trade/amounts/money_rounding.h"
#include "trade/composites/component_grid.h"
#include "trade/composites/composite_pricing.h"
#include "util/amounts/amounts.h"
#include "util/text/locale_compare.h"
#include "util/text/text_helpers.h"

#include <algorithm>

namespace orv::trade {

namespace {

const Currency kOne = Currency::FromUnits(1);

// The state of one collection. It refers to the caller's request and components object, so it must
// not outlive the call.
struct Collector {
    TSkladnikiUtils& Utils;
    const CompositePrintRequest& Request;
    const VatRateList& Rates;
    CompositeDocument Document;
    store::TBiggerIniFile* Goods = nullptr;
    CompositePath Path{};
    std::vector<PrintedComponent> Lines{};

    // Empty without a goods store. The rate test in Walk then never matches, so each usable row is
    // printed as a line and none is walked into.
    std::string GoodsKey(const std::string& name, std::string_view key) const
    {
        return Goods ? Goods->ReadString(name, key, "") : std::string();
    }

    std::string PrintedName(const std::string& name) const
    {
        if (Request.ServiceMark && Goods && Goods->ReadBool(name, "usluga", false))
            return "U/" + name;
        return name;
    }

    void Walk(const std::string& name, Currency discount, Currency quantity)
    {
        TZlozoneLista& document = Utils.Document();
        const ComponentsRef components = document.GetComponents(Utils, name, true);
        // Goods without components add no line, so such a request returns an empty component list.
        if (!components || components->Count() == 0)
            return;
        const CompositePath::Step step(Path, name);
        const Currency rate = Request.Rate.Raw() > 0 ? Request.Rate : kOne;
        TGrid grid;
        // The factor is the inverse of the exchange rate: a rate of 4 gives 0.25, by which the
        // grid brings kept prices into the document's currency.
        grid.Fill(Utils, *components,
                  {.FromDocument = document.Owns(components.List),
                   .KeepLevels = false,
                   .UsedLots = nullptr,
                   .StoredNet = Document.PricesNet,
                   .Factor = MulDivKept(kOne, kOne, rate),
                   .CarryFlag = false,
                   .CarryName = {}});
        for (const GridRow& row : grid.Rows) {
            const std::string& rowName = row[kColName];
            // Skips blank rows and a component named like its composite, which would otherwise be
            // printed as part of itself or raise CompositeCycle.
            if (util::Trim(rowName).empty() || util::AnsiSameText(rowName, name))
                continue;
            const Currency rowDiscount = CombineDiscounts(util::ParseAmountDots(row[kColDiscount]), discount);
            // Grid cells are text, so they are parsed first. A row quantity of 3 in a position of
            // 2 gives 6, which is passed on to deeper levels.
            const Currency rowQuantity = MulDivKept(util::ParseAmountDots(row[kColQuantity]), quantity, kOne);
            // The label in the goods record decides, not the row's label or the presence of
            // components: a composite with a rate of its own prints as one line.
            if (util::AnsiSameText(GoodsKey(rowName, "vat"), ComponentsRateLabel())) {
                Walk(rowName, rowDiscount, rowQuantity);
                continue;
            }
            Line(row, rowDiscount, rowQuantity);
        }
    }

    void Line(const GridRow& row, Currency discount, Currency quantity)
    {
        const std::string& label = row[kColVatLabel];
        Currency price = util::ParseAmountDots(row[kColPrice]);
        // The level works on the price in the document's own form; net or gross conversion
        // follows.
        if (Request.Level != -1)
            price = Utils.Services().Levels.ApplyTo(Request.Level, price);
        // A net price of 100 at 23 % becomes 123 when the document is calculated from gross.
        price = ConvertNetGross(price, {.ToGross = !Request.NetCalculation, .AmountIsGross = !Document.PricesNet},
                                Rates.ValueByName(label));
        PrintedComponent line{.Name = PrintedName(row[kColName]),
                              .Pkwiu = row[kColPkwiu],
                              .Unit = row[kColUnit],
                              .Discount = discount,
                              .Quantity = quantity,
                              .Price = price,
                              .DiscountedPrice = DiscountRounded(price, discount),
                              .RateLabel = label,
                              .Amounts = {}};
        // Calculated from the unit price and the discount, not from the rounded DiscountedPrice.
        // The goods name is passed without the "U/" mark, which is for print only.
        line.Amounts =
            CalcPositionAmountsByRate(Rates,
                                      {.Price = price,
                                       .Quantity = quantity,
                                       .Discount = discount,
                                       .GoodsName = row[kColName],
                                       .Level = Request.Level},
                                      label,
                                      {.PriceIsNet = Request.NetCalculation, .NetCalculation = Request.NetCalculation},
                                      Utils.Services().Pricing, Request.Rate);
        Lines.push_back(std::move(line));
    }
};

}  // namespace

PrintedComposite CollectPrintedComponents(TSkladnikiUtils& utils, const CompositePrintRequest& request)
{
    Collector collector{.Utils = utils,
                        .Request = request,
                        .Rates = utils.Rates(),
                        .Document = utils.CurrentDocument(),
                        .Goods = utils.Goods()};
    collector.Walk(request.Name, request.Discount, request.Quantity);
    const VatRateList& rates = collector.Rates;
    // Highest rate first; a stable sort keeps the composite's order within
    // a rate.  The rate counts in whole hundredths of a percent.
    const auto hundredths = [&rates](const PrintedComponent& line) {
        // Rates that differ only beyond the second decimal compare as equal and keep their order.
        return rates.ValueByName(line.RateLabel).Raw() / 100;
    };
    // The comparison must stay strict: with >= two equal rates would each come before the other,
    // which the sort does not allow.
    std::stable_sort(collector.Lines.begin(), collector.Lines.end(),
                     [&](const PrintedComponent& a, const PrintedComponent& b) {
                         return hundredths(a) > hundredths(b);
                     });
    // The composite's own name is returned without "U/", even with the service mark on.
    return {.Name = request.Name,
            .Unit = collector.GoodsKey(request.Name, "jm"),
            .Quantity = request.Quantity,
            .Components = std::move(collector.Lines)};
}

}  // namespace orv::trade
