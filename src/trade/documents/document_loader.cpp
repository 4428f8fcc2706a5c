/*
 * Loads one stored document for the editor. LoadDocument reads the record, then works out what the
 * record does not say as such: whether the document is new, its stock check box, price levels, due
 * date and business event. ResolveDerived asks the register what the document was made from and
 * into; for a correction or an invoice settling an advance, SumLinkedDocuments then reads the
 * source documents and adds up their positions per VAT rate.
 */
#include "trade/documents/document_loader.h"

#include "model/kind_traits.h"
#include "platform/win1250.h"
#include "trade/goods/position_goods.h"
#include "trade/stock/used_deliveries.h"
#include "util/dates/date_time.h"
#include "util/text/locale_compare.h"
#include "util/text/text_helpers.h"

#include <algorithm>
#include <cmath>

namespace orv::trade {

using model::SectionCode;
using namespace orv::literals;

namespace {

// Adds one position's amounts under its rate; a composite position adds its
// components' amounts, each under its own rate.
void AddPosition(VatTotals& totals, const VatRateList& rates, const DocumentPosition& position, Currency quantity,
                 PriceCalculation calculation, const CompositePricing* composite)
{
    const PositionInput input{.Price = position.Price,
                              .Quantity = quantity,
                              .Discount = position.Discount,
                              .GoodsName = position.Name,
                              .Level = position.PriceLevel};
    // The rate indexes the per-rate vectors directly, so totals must have been Reset to the count
    // of the same rate list. TotalNet and TotalVat grow along with them because the payment base
    // is taken from these two.
    const auto add = [&](int rate, Currency net, Currency vat, Currency gross) {
        const auto i = static_cast<size_t>(rate);
        totals.Net[i] += net;
        totals.Vat[i] += vat;
        totals.Gross[i] += gross;
        totals.Used[i] = true;
        totals.TotalNet += net;
        totals.TotalVat += vat;
    };
    // The components label is no rate of its own: CalcComposite splits the position over the rates
    // instead. With no composite pricing given, the position adds nothing.
    if (util::AnsiSameText(position.VatLabel, ComponentsRateLabel())) {
        if (!composite)
            return;
        const PerRateAmounts sums = composite->CalcComposite({.GoodsName = position.Name,
                                                              .NetWanted = calculation.PriceIsNet,
                                                              .NetCalculation = calculation.NetCalculation,
                                                              .Quantity = quantity,
                                                              .Discount = position.Discount,
                                                              .Level = position.PriceLevel});
        // The vectors may be shorter than the rate list: a missing net or VAT counts as zero and a
        // missing gross as net plus VAT, so 100 and 23 give 123. Rates without an amount are
        // skipped and do not get marked as used.
        for (int rate = 0; rate < totals.RateCount(); ++rate) {
            const auto i = static_cast<size_t>(rate);
            const Currency net = i < sums.Net.size() ? sums.Net[i] : Currency{};
            const Currency vat = i < sums.Vat.size() ? sums.Vat[i] : Currency{};
            const Currency gross = i < sums.Gross.size() ? sums.Gross[i] : net + vat;
            if (net.Raw() != 0 || vat.Raw() != 0 || gross.Raw() != 0)
                add(rate, net, vat, gross);
        }
        return;
    }
    // A position without a rate counts as exempt.
    int rate = position.VatLabel.empty() ? -1 : rates.IndexOf(position.VatLabel);
    // A label the rate list does not know ends here as well as an empty one. If the list has no
    // "zw." either, the position is left out of the sums.
    if (rate < 0)
        rate = rates.IndexOf("zw.");
    if (rate < 0)
        return;
    const PositionAmounts amounts = CalcPositionAmounts(
        rates, {.Price = input.Price, .Quantity = input.Quantity, .Discount = input.Discount, .VatIndex = rate},
        calculation);
    add(rate, amounts.Net, amounts.Vat, amounts.Gross);
}

// The per-rate sums of the documents a correction or a settling invoice is
// measured against, each computed with its own pricing.
void SumLinkedDocuments(LoadedDocument& loaded, const DocumentRecordContext& context,
                        const std::vector<DocumentRef>& sources, const DocumentLoadOptions& options)
{
    const VatRateList defaultRates;
    const VatRateList& rates = context.Rates ? *context.Rates : defaultRates;
    VatTotals& totals = loaded.LinkedTotals;
    totals.Reset(rates.Count());
    for (const DocumentRef& source : sources) {
        const KindStorePair stores = options.StoresOfKind ? options.StoresOfKind(source.Kind) : KindStorePair{};
        if (!stores.Header)
            continue;
        // Everything but the kind is taken over from the loaded document's context, so each source
        // is read as a document of its own kind.
        DocumentRecordContext sourceContext = context;
        sourceContext.Kind = source.Kind;
        const DocumentRecord record = DocumentRecord::Read(sourceContext, *stores.Header, stores.Positions, source.Key);
        const std::vector<Currency> quantities = ReadPositionQuantities(record.UsedDeliveries);
        const bool purchaseSide = model::IsOrderOrPurchase(source.Kind);
        const PriceCalculation calculation{.PriceIsNet = purchaseSide ? record.Pricing.PurchasePricesNet
                                                                      : record.Pricing.SalePricesNet,
                                           .NetCalculation = record.Pricing.NetCalculation};
        // Quantities pair with positions by index. A position beyond the end of the list counts as
        // one unit: three positions with quantities 2 and 5 are summed as 2, 5 and 1.
        for (size_t i = 0; i < record.Positions.size(); ++i)
            AddPosition(totals, rates, record.Positions[i],
                        i < quantities.size() ? quantities[i] : Currency::FromUnits(1), calculation, options.Composite);
    }
    // AdvanceInvoiced must be settled before this function is called, as ResolveDerived does,
    // because it is copied into the payment base here.
    loaded.Base = {.Net = totals.TotalNet, .Vat = totals.TotalVat, .SettlesAdvanceInvoices = loaded.AdvanceInvoiced};
}

// The derived-documents register: made from an advance invoice, made into
// other documents, and what the acceptance button offers.
void ResolveDerived(LoadedDocument& loaded, const DocumentRecordContext& context, std::string_view key,
                    const DocumentLoadOptions& options)
{
    const SectionCode kind = context.Kind;
    std::optional<std::vector<DocumentRef>> sources;
    if (options.Derived) {
        sources = options.Derived->MadeFrom(kind, key);
        loaded.HasDerived = options.Derived->HasDerived(kind, key);
    }
    loaded.HasOwnEntry = sources.has_value();
    loaded.AdvanceInvoiced = sources && !sources->empty() && sources->front().Kind == SectionCode::kAdvanceInvoice;
    // A sales invoice loses its currency choice once other documents were made from it or it
    // settles an advance invoice; for other kinds the kind alone decides.
    if (model::IsSalesInvoice(kind))
        loaded.CurrencyEnabled = !loaded.HasDerived && !loaded.AdvanceInvoiced;
    else
        loaded.CurrencyEnabled = kind != SectionCode::kTransfer && kind != SectionCode::kGoods;

    // A correction is summed even when the register names no source: LinkedTotals is then sized to
    // the rate list and holds zeros.
    if (kind == SectionCode::kCorrection || loaded.AdvanceInvoiced)
        SumLinkedDocuments(loaded, context, sources ? *sources : std::vector<DocumentRef>{}, options);

    if (model::IsMadeIntoOthers(kind)) {
        loaded.Locked = loaded.HasDerived;
        loaded.CanAccept = !loaded.Locked && options.ImportSourcesListed;
    }
    // Showing links goes before accepting: a document with its own entry gets "Powiązania" even
    // while CanAccept is true. If neither branch applies, the caption stays empty.
    if (loaded.Locked || loaded.HasOwnEntry)
        loaded.AcceptCaption = "Powiązania"_w;
    else if (loaded.CanAccept)
        loaded.AcceptCaption = kind == SectionCode::kAdvanceInvoice ? "Końcowa"_w : "Akceptuj";
}

// The business event: the waste register takes the month's waste event,
// other kinds the stored one, or its copy when the month no longer lists it.
std::optional<BusinessEvent> ChooseEvent(const DocumentRecord& record, SectionCode kind,
                                         const DocumentLoadOptions& options)
{
    if (!options.LedgerOn || !options.Events || !(model::HasBusinessEvent(kind) || kind == SectionCode::kWaste))
        return std::nullopt;
    const std::vector<BusinessEvent> events = options.Events->EventsOfMonth(record.IssueDate);
    if (kind == SectionCode::kWaste) {
        // The first match in the month's order wins, and both sides are upper-cased so that case
        // does not matter. The event stored in the record plays no part here.
        for (const BusinessEvent& event : events)
            if (util::AnsiUpperCase(event.Name).find(util::AnsiUpperCase("odpad")) != std::string::npos)
                return event;
        return std::nullopt;
    }
    if (record.BusinessEvent.empty())
        return std::nullopt;
    for (const BusinessEvent& event : events)
        if (event.Id == record.BusinessEvent)
            return event;
    if (record.EventCopy.empty())
        return std::nullopt;
    return options.Events->EventFromCopy(record.EventCopy);
}

// The units and codes of the positions from their goods records.
void ReadPositionsGoods(DocumentRecord& record, const DocumentRecordContext& context, store::TBiggerIniFile& goods)
{
    const PositionGoodsRules rules{.Kind = context.Kind,
                                   .KindForcesRate = context.Rates && context.Rates->ZeroRateIndex(context.Kind) >= 0,
                                   .OwnSymbols = context.Options.OwnSymbols};
    for (DocumentPosition& position : record.Positions) {
        const PositionGoodsTexts texts = ReadPositionGoods(goods, position.Name, position.VatLabel, rules);
        position.GoodsUnit = texts.Unit;
        position.GoodsPkwiu = texts.Pkwiu;
        position.RateFollowsGoods = texts.RateFollowsGoods;
    }
}

}  // namespace

DateTime SameDayMonthBefore(DateTime date)
{
    int year = 0, month = 0, day = 0;
    util::DecodeDate(date, year, month, day);
    if (--month == 0) {
        month = 12;
        --year;
    }
    // Must follow the month step, since the limit is that of the new month: 31 March 2023 gives
    // min(31, 28), so 28 February.
    day = std::min(day, util::DaysInMonth(year, month));
    // EncodeDate gives a whole day, so the time of day, the date's fraction, is added back.
    return util::EncodeDate(year, month, day) + (date - std::trunc(date));
}

LoadedDocument LoadDocument(const DocumentRecordContext& context, store::TBiggerIniFile& header,
                            store::TBiggerIniFile* positions, std::string_view key, const DocumentLoadOptions& options)
{
    const SectionCode kind = context.Kind;
    LoadedDocument loaded;
    loaded.Key = std::string(key);
    loaded.Record = DocumentRecord::Read(context, header, positions, key);
    DocumentRecord& r = loaded.Record;
    if (options.Goods && HasPositionColumns(kind))
        ReadPositionsGoods(r, context, *options.Goods);

    // Newness is judged by whether one telling key exists for the kind. Goods and waste documents
    // match no branch and keep IsNew false. Without a positions store, the last branch calls the
    // document new.
    if (kind == SectionCode::kTransfer || kind == SectionCode::kPurchase)
        loaded.IsNew = !header.ValueExists(key, "Odbior");
    else if (kind == SectionCode::kCostEstimate)
        // A cost estimate keeps its positions by section.
        loaded.IsNew = !header.ValueExists(key, "grupy");
    else if (kind != SectionCode::kGoods && kind != SectionCode::kWaste)
        loaded.IsNew = !(positions && positions->ValueExists(key, "naz"));

    const bool keepsPrices =
        kind != SectionCode::kTransfer && kind != SectionCode::kPurchase && kind != SectionCode::kWaste;
    if (loaded.IsNew && keepsPrices) {
        r.Pricing.KeepGeneralPrices = options.LastUsed.KeepGeneralPrices;
        r.PrintReceiver = options.LastUsed.PrintReceiver;
    }
    if (!keepsPrices)
        r.Pricing.KeepGeneralPrices = false;

    // An order whose stock waits for its invoice counts as checked when "BezFaktAktu" is set, even
    // if the callback reports no stock update. The result also decides below whether "n/d" is
    // shown for a blank invoice number.
    const bool stockUpdated = options.IsStockUpdated && options.IsStockUpdated(kind, key);
    loaded.UpdateStockChecked = stockUpdated || (kind == SectionCode::kOrder && options.OrderStockAfterInvoice &&
                                                 header.ReadBool(key, "BezFaktAktu", false));
    loaded.InvoiceNumberShown = r.InvoiceNumber;
    if (kind == SectionCode::kOrder && options.OrderStockAfterInvoice && context.IsUsed(HeaderField::kInvoiceNumber) &&
        util::Trim(r.InvoiceNumber).empty() && loaded.UpdateStockChecked)
        loaded.InvoiceNumberShown = "n/d";

    // The first six characters are dropped: "20240312" gives "12". A key of six characters or
    // fewer leaves the text empty.
    if (kind == SectionCode::kCorrection && key.size() > 6)
        loaded.CorrectionNumber = std::string(key.substr(6));
    if (kind == SectionCode::kTransfer && r.Transfer.TransferKind == 0)
        r.Transfer.Period = SameDayMonthBefore(options.Today);

    ResolveDerived(loaded, context, key, options);

    // Price levels of its own only while they differ from the options'.
    loaded.OwnPriceLevels = !r.PriceLevels.empty() && r.PriceLevels != options.OptionPriceLevels;
    loaded.PriceLevels = loaded.OwnPriceLevels ? r.PriceLevels : options.OptionPriceLevels;

    if (kind == SectionCode::kCostEstimate) {
        loaded.CostEstimateSections =
            header.ValueExists(key, "grupy") ? r.CostEstimate.Sections : options.CurrentSections;
        loaded.SelectedSection = r.CostEstimate.Selected;
    }

    if (kind != SectionCode::kGoods && kind != SectionCode::kWaste && options.Receivables)
        loaded.Receivable = options.Receivables->LoadFromDocument(kind, key);
    // Needs the receivable loaded just above. Its due date wins unless it is 0; otherwise the
    // issue date loses its time of day and gains the payment days: 45000.6 and 14 days give 45014.
    if (context.IsUsed(HeaderField::kDueDate)) {
        const DateTime stored = loaded.Receivable ? loaded.Receivable->DueDate : 0;
        loaded.DueDate = stored != 0 ? stored : std::trunc(r.IssueDate) + options.DefaultPaymentDays;
    }
    if (loaded.Receivable)
        loaded.CurrencyCode = loaded.Receivable->CurrencyCode;
    loaded.Event = ChooseEvent(r, kind, options);
    return loaded;
}

}  // namespace orv::trade
