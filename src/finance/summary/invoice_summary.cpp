/*
 * Turns one stored document into a summary of its totals, its sums per VAT rate and, when asked,
 * its positions. BuildFakturaInfo reads the receivable and the header first, because the currency
 * factor and some totals come from them, then takes one of several amount paths by kind and
 * requested parts. Documents priced by position go through AddPositions, which feeds AddToRate and
 * AddItem and finishes with SumRates. The stores and pricing arrive as a bundle of services, which
 * WorkspaceSummaryServices fills from an open workspace.
 */
#include "finance/summary/invoice_summary.h"

#include "app/migration/store_walk.h"
#include "app/session/session.h"
#include "model/kind_traits.h"
#include "store/company_settings.h"
#include "trade/amounts/price_modes.h"
#include "trade/composites/component_records.h"
#include "trade/composites/component_services.h"
#include "trade/levels/price_levels.h"
#include "trade/records/position_columns.h"
#include "trade/stock/used_deliveries.h"
#include "util/amounts/amounts.h"
#include "util/records/packed_record.h"

#include <algorithm>
#include <memory>
#include <optional>

namespace orv::finance {

using model::SectionCode;

namespace {

// Serves both as a quantity of one and as the neutral currency factor.
const Currency kOne = Currency::FromUnits(1);

// An empty field gives an empty list, so a document without marks has none rather than one blank
// mark.
std::vector<std::string> SplitNonEmpty(std::string_view text, char separator)
{
    return text.empty() ? std::vector<std::string>{} : app::SplitAt(text, separator);
}

// Raw currency counts ten-thousandths, so a column value of 1250 becomes raw 125000, which is
// 12.50.
Currency Hundredths(std::int64_t hundredths) { return Currency::FromRaw(hundredths * 100); }

// A packed amount of the header; a missing one is 0 (a damaged one raises
// util::ConvertError to the caller).
Currency HeaderAmount(store::TBiggerIniFile& header, const std::string& key, const std::string& name)
{
    const std::string text = header.ReadString(key, name, "");
    return text.empty() ? Currency() : util::PackedToCurr(text);
}

// What the positions of one stored document are computed with.
struct PositionsPath {
    // The references are borrowed from BuildFakturaInfo and hold only for the duration of its
    // call.
    const FakturaInfoServices& Services;
    const trade::VatRateList& Rates;
    SectionCode Kind;
    const std::string& Key;
    FakturaInfoParts Parts;
    bool ToHomeCurrency;
};

// Prices each position twice at most: once for its whole quantity and, when items are wanted, once
// for a single unit. The names column decides how many positions there are; a shorter column falls
// back to a default for the rest.
void AddPositions(TFakturaInfo& info, const PositionsPath& path, store::TBiggerIniFile& header)
{
    const FakturaInfoServices& services = path.Services;
    const trade::VatRateList& rates = path.Rates;
    store::TBiggerIniFile* positions = services.PositionsStore ? services.PositionsStore(path.Kind) : nullptr;
    // Without a positions store the summary keeps zero amounts and no entries.
    if (!positions)
        return;
    const trade::PriceModes modes = trade::ReadPriceModes(path.Kind, header, positions, path.Key, {});
    info.NetCalculation = modes.NetCalculation;
    const trade::PriceCalculation calculation{.PriceIsNet = trade::IsNetPricing(path.Kind, modes),
                                              .NetCalculation = modes.NetCalculation};
    const trade::PositionColumns columns = trade::ReadPositionColumns(*positions, path.Key, rates);
    const std::vector<Currency> quantities = trade::ReadPositionQuantities(positions->ReadString(path.Key, "uz", ""));
    const size_t count = columns.Names.size();

    // The document's own composite copies and price levels, for this build
    // alone.
    trade::TZlozoneLista copies(rates.LabelsWithComponents());
    // Filled before the loop, since each composite position is priced from this one local list.
    copies.SetAsString(positions->ReadString(path.Key, "sklad", ""));
    const std::string ownLevels = header.ReadString(path.Key, "pzm", "");
    // The document's own table wins; only a document without one takes the table of the services,
    // and an empty text is unpacked when there is neither.
    const trade::PriceLevelTable levels = trade::UnpackPriceLevels(
        !ownLevels.empty() ? ownLevels : (services.PriceLevels ? services.PriceLevels() : std::string()));
    // Needs the unpacked table first, because its base level is passed along for the reading of
    // the positions' levels.
    util::TIntArr levelOf;
    util::HexToIntList(levelOf, static_cast<int>(count), positions->ReadString(path.Key, "pzm", ""),
                       trade::GetBasePriceLevel(levels), 1);
    // A composite does not use the position's stored price, so its currency is settled here:
    // factor 1 when złoty is asked for, otherwise the document's own factor.
    const trade::CompositeDocument document{.Kind = path.Kind,
                                            .PricesNet = calculation.PriceIsNet,
                                            .NetCalculation = calculation.NetCalculation,
                                            .CurrencyRate = path.ToHomeCurrency ? kOne : info.RateFactor};

    std::vector<std::string> gtu = SplitNonEmpty(positions->ReadString(path.Key, "gtu", ""), util::kFieldSeparator);
    // Lengthened to at least the number of positions so that gtu[i] below is always valid;
    // positions past the stored marks get an empty one.
    gtu.resize(std::max(gtu.size(), count));
    const std::vector<std::string> labels = rates.LabelsWithComponents();
    const bool convert = path.ToHomeCurrency && info.RateFactor != kOne;

    for (size_t i = 0; i < count; ++i) {
        const std::string& name = columns.Names[i];
        // A missing index becomes -1, which the range check below turns into an empty label, as it
        // does an index past the end of the list.
        const int rateIndex = i < columns.VatIndexes.size() ? columns.VatIndexes[i] : -1;
        std::string label =
            rateIndex >= 0 && rateIndex < static_cast<int>(labels.size()) ? labels[static_cast<size_t>(rateIndex)] : "";
        // Only a position without a usable stored rate asks the goods store, by the goods' name; a
        // known stored rate is kept even if the goods have changed theirs since.
        if (label.empty() && services.Goods)
            label = services.Goods->ReadString(name, "vat", "");
        Currency price = i < columns.Prices.size() ? Hundredths(columns.Prices[i]) : Currency{};
        // Converted before the amounts are computed, so net, VAT and gross all follow from the
        // złoty price. At a factor of 4.25 a price of 10.00 enters the calculation as 42.50.
        if (convert)
            price = ToZloty(price, info.RateFactor);
        // A position without a stored quantity counts as one piece, while a missing price or
        // discount counts as 0.
        const Currency quantity = i < quantities.size() ? quantities[i] : kOne;
        const Currency discount = i < columns.Discounts.size() ? Hundredths(columns.Discounts[i]) : Currency{};
        const int level = i < levelOf.size() ? levelOf[i] : -1;

        const bool composite = label == trade::ComponentsRateLabel();
        // Computes the amounts for any quantity with the position's other values fixed. The shares
        // are filled only for a composite; an ordinary position has a single rate, so the returned
        // amounts are enough.
        const auto amountsOf = [&](Currency asked, trade::PerRateAmounts* shares) {
            if (!composite)
                return trade::CalcPositionAmountsByRate(
                    rates, {.Price = price, .Quantity = asked, .Discount = discount, .GoodsName = name}, label,
                    calculation);
            trade::PositionAmounts amounts;
            // A composite without a pricing service yields zero amounts; it still appears among
            // the items.
            if (!services.Composite)
                return amounts;
            trade::PerRateAmounts sums = services.Composite->CalcComposite({.GoodsName = name,
                                                                            .NetWanted = calculation.PriceIsNet,
                                                                            .NetCalculation = modes.NetCalculation,
                                                                            .Quantity = asked,
                                                                            .Discount = discount,
                                                                            .Level = level,
                                                                            .Rate = document.CurrencyRate,
                                                                            .Copies = &copies,
                                                                            .Levels = &levels,
                                                                            .Document = &document});
            // The totals must be taken before the sums are moved into shares.
            amounts.Net = trade::Sum(sums.Net);
            amounts.Vat = trade::Sum(sums.Vat);
            amounts.Gross = amounts.Net + amounts.Vat;
            if (shares)
                *shares = std::move(sums);
            return amounts;
        };

        trade::PerRateAmounts shares;
        const trade::PositionAmounts amounts = amountsOf(quantity, &shares);
        if (path.Parts.Rates) {
            if (composite) {
                // The composite's label is only a marker, so its amounts are entered under the
                // rates of its components. A rate flagged as used gets an entry even if its
                // amounts are 0.
                for (size_t r = 0; r < shares.Used.size(); ++r)
                    if (shares.Used[r])
                        info.AddToRate(rates.Name(static_cast<int>(r)), shares.Vat[r], shares.Net[r]);
            } else {
                info.AddToRate(label, amounts.Vat, amounts.Net);
            }
        }
        if (path.Parts.Items) {
            // Computed anew for a quantity of one instead of dividing the position's amounts,
            // which would bring in the rounding of the whole quantity.
            const trade::PositionAmounts unit = amountsOf(kOne, nullptr);
            info.AddItem({.Name = name,
                          .RateName = label,
                          .Gtu = gtu[i],
                          .Quantity = quantity,
                          .Discount = discount,
                          .Net = amounts.Net,
                          .Vat = amounts.Vat,
                          .Gross = amounts.Gross,
                          .Price = price,
                          .UnitNet = unit.Net,
                          .UnitGross = unit.Gross});
        }
    }
    // When only items are asked for, the document totals stay 0.
    if (path.Parts.Rates)
        info.SumRates();
}

}  // namespace

// Both results are cleared first, so a caller's earlier values never survive an unknown label.
void TFakturaInfo::GetRateAmounts(std::string_view rateName, Currency& net, Currency& vat) const
{
    net = {};
    vat = {};
    const auto found = std::find_if(Rates.begin(), Rates.end(), [&](const auto& r) { return r.Name == rateName; });
    if (found != Rates.end()) {
        net = found->Net;
        vat = found->Vat;
    }
}

// VAT comes before net here, the reverse of GetRateAmounts; both have the same type, so the
// compiler does not notice a swap. New labels go to the end, which keeps the order of first
// appearance.
void TFakturaInfo::AddToRate(std::string_view rateName, Currency vat, Currency net)
{
    const auto found = std::find_if(Rates.begin(), Rates.end(), [&](const auto& r) { return r.Name == rateName; });
    if (found == Rates.end()) {
        Rates.push_back({.Name = std::string(rateName), .Net = net, .Vat = vat});
        return;
    }
    found->Net += net;
    found->Vat += vat;
}

// Starts from zero, so it can be called again after more additions. Entries of 100.00 net with
// 23.00 VAT and 50.00 net with 4.00 VAT give 150.00, 27.00 and a gross of 177.00.
void TFakturaInfo::SumRates()
{
    Net = {};
    Vat = {};
    for (const TFakturaStawka& rate : Rates) {
        Net += rate.Net;
        Vat += rate.Vat;
    }
    Gross = Net + Vat;
}

// The result holds pointers and references into the receivables, the workspace and its session, so
// it must not outlive them. The goods store is chosen at the time of this call, whereas positions
// stores, price levels and stock state are looked up at each use.
FakturaInfoServices WorkspaceSummaryServices(ReceivableContext& receivables, trade::DocumentWorkspace& workspace)
{
    app::Session& session = workspace.Session();
    return {.Receivables = &receivables,
            .PositionsStore = [&session](SectionCode kind) { return session.GetKindItemStore(kind); },
            .Rates = &workspace.Rates(),
            .Composite = &workspace.CompositePrices(),
            .Goods = session.DatabasesOpen() ? &session.Towary() : nullptr,
            .PriceLevels = [&session] { return store::CompanySettings(session.Ovconfig()).Prices().Levels(); },
            .StockUpdated =
                [&workspace](SectionCode kind, std::string_view key) {
                    return workspace.Stock() && workspace.Stock()->IsStockUpdatedByDocument(key, kind, false);
                }};
}

// The receivables service is required and is dereferenced unchecked; the other services may be
// left empty.
TFakturaInfo BuildFakturaInfo(SectionCode kind, const std::string& key, FakturaInfoParts parts, bool toHomeCurrency,
                              const FakturaInfoServices& services)
{
    TFakturaInfo info;
    info.Key = key;
    ReceivableContext& context = *services.Receivables;
    info.Store = context.HeaderStore(kind);
    // A kind without a header store gives a summary holding just the key.
    if (!info.Store)
        return info;
    store::TBiggerIniFile& header = *info.Store;
    // Loaded before anything else is derived, since the rate factor and the amounts of several
    // paths below come from it.
    info.Dlug.LoadFromDocument(kind, key, true, context);
    info.Recipient = header.ReadString(key, "Odbior", "");
    info.RateFactor = info.Dlug.GetRateFactor(kind, context);
    info.StockUpdated = services.StockUpdated && services.StockUpdated(kind, key);
    info.JpkProcedures = SplitNonEmpty(header.ReadString(key, "jpkproc", ""), util::kFieldSeparator);

    const trade::VatRateList defaultRates;
    const trade::VatRateList& rates = services.Rates ? *services.Rates : defaultRates;
    const bool nothingAsked = !parts.Rates && !parts.Items;
    if (kind == SectionCode::kPurchase && parts.Rates) {
        // Three amount lines, each one position of its net at its rate; the
        // empty ones too.
        const bool net = header.ReadBool(key, "Netto", true);
        // The amount is treated as the price of one piece, net or gross by the header's flag: a
        // gross 123.00 at 23 % splits into 100.00 and 23.00. Lines sharing a rate merge into one
        // entry.
        for (const char* n : {"1", "2", "3"}) {
            const std::string label = header.ReadString(key, std::string("Vat") + n, "");
            const trade::PositionAmounts amounts =
                trade::CalcPositionAmountsByRate(rates,
                                                 {.Price = HeaderAmount(header, key, std::string("Net") + n),
                                                  .Quantity = kOne},
                                                 label, {.PriceIsNet = net, .NetCalculation = net});
            info.AddToRate(label, amounts.Vat, amounts.Net);
        }
        info.SumRates();
    } else if (kind == SectionCode::kTransfer && parts.Rates) {
        info.AddToRate(rates.Name(rates.FindFirstZeroRate()), Currency{}, info.Dlug.Amount);
        info.SumRates();
    } else if (kind == SectionCode::kCostEstimate || kind == SectionCode::kTransfer || kind == SectionCode::kPurchase ||
               nothingAsked) {
        // Net and VAT stay 0 here, because the receivable does not tell them apart.
        info.Gross = info.Dlug.Amount;
    } else {
        AddPositions(info,
                     {.Services = services,
                      .Rates = rates,
                      .Kind = kind,
                      .Key = key,
                      .Parts = parts,
                      .ToHomeCurrency = toHomeCurrency},
                     header);
        // Leaves before the conversion below, as the unit prices were already converted and the
        // totals would otherwise be converted twice.
        return info;
    }
    if (toHomeCurrency && info.RateFactor != kOne)
        for (Currency* value : {&info.Net, &info.Vat, &info.Gross})
            if (*value != Currency())
                *value = ToZloty(*value, info.RateFactor);
    return info;
}

}  // namespace orv::finance
