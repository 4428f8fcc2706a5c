/*
 * Derives the net or gross modes of a document from its kind and the options, and moves them to
 * and from the document header. DefaultPriceModes sets up a new document, and ReadPriceModes
 * replaces those defaults once the document is stored. The menu and the invoice choice then change
 * the flags in place. NetCalculation depends on the price flags, so code that changes a price flag
 * has to set it again afterwards, mostly through ComputeNetCalculation.
 */
#include "trade/amounts/price_modes.h"

namespace orv::trade {

using model::SectionCode;

namespace {

constexpr std::string_view kOtherSection = "inne";
constexpr std::string_view kLastUsedSection = "ostatnie";

bool IsExportOrEu(SectionCode kind) { return kind == SectionCode::kExportInvoice || kind == SectionCode::kEuInvoice; }

// Orders and purchases keep only the purchase flag.
bool StoresPurchaseFlag(SectionCode kind) { return kind == SectionCode::kOrder || kind == SectionCode::kPurchase; }

}  // namespace

void PriceModeOptions::Load(store::TBiggerIniFile& settings)
{
    SaleNet = settings.ReadBool(kOtherSection, "netto", true);
    PurchaseNet = settings.ReadBool(kOtherSection, "zakup-netto", true);
    PrintGross = settings.ReadBool(kOtherSection, "druk-brutto", true);
    KeepGeneralPrices = settings.ReadBool(kLastUsedSection, "NieZmOgCen", false);
}

// Each default given here must equal the one in Load, which supplies it when the key is absent.
void PriceModeOptions::Save(store::TBiggerIniFile& settings) const
{
    settings.WriteBoolDefault(kOtherSection, "netto", SaleNet, true);
    settings.WriteBoolDefault(kOtherSection, "zakup-netto", PurchaseNet, true);
    settings.WriteBoolDefault(kOtherSection, "druk-brutto", PrintGross, true);
    settings.WriteBoolDefault(kLastUsedSection, "NieZmOgCen", KeepGeneralPrices, false);
}

bool IsNetPricing(SectionCode kind, const PriceModes& modes)
{
    return IsPurchaseSide(kind) ? modes.PurchasePricesNet : modes.SalePricesNet;
}

// On the purchase side the calculation simply follows the price flag. On the sale side gross
// prices lead to a gross calculation only with PrintGross on; with it off they are entered gross
// but computed from net. The bills section forces gross in either case.
bool ComputeNetCalculation(bool saleNet, bool purchaseNet, SectionCode kind, const PriceModeOptions& options)
{
    if (IsPurchaseSide(kind))
        return purchaseNet;
    if (options.PrintGross && !saleNet)
        return false;
    return !options.BillsSectionOn;
}

PriceModes DefaultPriceModes(SectionCode kind, const PriceModeOptions& options, bool rateListHasZeroPercent)
{
    PriceModes modes;
    // The export and EU condition stands outside the option and bills tests, so with a "0 %" rate
    // in the list these kinds get net prices whatever those say.
    modes.SalePricesNet =
        (options.SaleNet && !options.BillsSectionOn) || (IsExportOrEu(kind) && rateListHasZeroPercent);
    // A purchase starts with gross prices even when PurchaseNet is on, and the waste register with
    // net prices even when it is off.
    modes.PurchasePricesNet = (options.PurchaseNet && kind != SectionCode::kPurchase && !options.BillsSectionOn) ||
                              kind == SectionCode::kWaste;
    // Both price flags must be final before this call, which reads them.
    modes.NetCalculation = ComputeNetCalculation(modes.SalePricesNet, modes.PurchasePricesNet, kind, options);
    modes.KeepGeneralPrices = options.KeepGeneralPrices;
    return modes;
}

bool GetNetCalculationForKind(SectionCode kind, SectionCode openKind, const PriceModes& open,
                              const PriceModeOptions& options)
{
    // On the same side the open document's value is taken as it is, since it may come from a
    // stored header and differ from what the options would give now.
    if (IsPurchaseSide(kind) == IsPurchaseSide(openKind))
        return open.NetCalculation;
    return ComputeNetCalculation(open.SalePricesNet, open.PurchasePricesNet, kind, options);
}

PriceModes ReadPriceModes(SectionCode kind, store::TBiggerIniFile& header, store::TBiggerIniFile* positions,
                          std::string_view key, const PriceModes& defaults)
{
    PriceModes modes = defaults;
    if (kind == SectionCode::kWaste)
        return modes;
    // Either key proves that the document exists. The mode keys can't serve for this, because they
    // are absent while their values are true.
    const bool stored = header.ValueExists(key, "Odbior") || (positions && positions->ValueExists(key, "naz"));
    if (!stored)
        return modes;
    if (StoresPurchaseFlag(kind)) {
        modes.PurchasePricesNet = header.ReadBool(key, "Netto", true);
        // These kinds have no "NDruk" of their own, so the calculation is restored from the
        // purchase flag.
        modes.NetCalculation = modes.PurchasePricesNet;
    } else {
        modes.NetCalculation = header.ReadBool(key, "NDruk", true);
        // "Netto" counts only under a net calculation. With "NDruk" false it is absent, and its
        // default of true would wrongly turn gross prices into net ones. "NDruk" true with "Netto"
        // false means gross prices computed from net.
        modes.SalePricesNet = modes.NetCalculation && header.ReadBool(key, "Netto", true);
    }
    return modes;
}

void WritePriceModes(SectionCode kind, store::TBiggerIniFile& header, std::string_view key, const PriceModes& modes)
{
    if (kind == SectionCode::kWaste)
        return;
    if (StoresPurchaseFlag(kind)) {
        header.WriteBoolDefault(key, "Netto", modes.PurchasePricesNet, true);
        return;
    }
    header.WriteBoolDefault(key, "NDruk", modes.NetCalculation, true);
    // The key is deleted so that no value from an earlier net calculation stays in the header;
    // ReadPriceModes takes the prices as gross without it.
    if (modes.NetCalculation)
        header.WriteBoolDefault(key, "Netto", modes.SalePricesNet, true);
    else
        header.DeleteKey(key, "Netto");
}

PriceCaptions GetPriceCaptions(SectionCode kind, const PriceModes& modes)
{
    return {.SalePriceLabel = modes.SalePricesNet ? "Cena &sprz. netto:" : "Cena &sprz. brutto:",
            .PurchasePriceLabel = modes.PurchasePricesNet ? "Cena &zak. netto:" : "Cena &zak. brutto:",
            .PriceColumn = IsNetPricing(kind, modes) ? "C. netto" : "C. brutto"};
}

bool RepricesOnModeChange(SectionCode kind)
{
    const int code = model::ToInt(kind);
    return (code >= 1 && code <= 8) || code == 10 || code == 12 || code == 13 || kind == SectionCode::kGoods;
}

PriceMenuState GetPriceMenuState(const PriceMenuContext& context, const PriceModes& modes,
                                 const PriceModeOptions& options)
{
    const bool order = context.Kind == SectionCode::kOrder;
    PriceMenuState state;
    state.KeepGeneralPrices = {.Visible = !order && context.Kind != SectionCode::kGoods,
                               .Checked = modes.KeepGeneralPrices};
    // An order always shows this item, and it is the only price item an order has. Other kinds
    // show it with the options open, unless an RR invoice is being issued.
    state.PurchaseGross = {.Visible = order || (context.OptionsShown && !context.IssuingRrInvoice),
                           .Checked = !modes.PurchasePricesNet};
    const bool saleVisible = !order && !(IsExportOrEu(context.Kind) && context.RateListHasZeroPercent) &&
                             !options.BillsSectionOn && !context.NoInvoiceNeeded;
    state.SaleGross = {.Visible = saleVisible, .Checked = !modes.SalePricesNet};
    // The mark shows the calculation in force, not the PrintGross option. The item is enabled only
    // with gross sale prices, because ComputeNetCalculation ignores the option when they are net.
    state.PrintGross = {.Visible = saleVisible, .Checked = !modes.NetCalculation, .Enabled = !modes.SalePricesNet};
    state.ShowOptions = {.Checked = context.OptionsShown};
    return state;
}

PriceMenuResult ChoosePriceMenuItem(PriceMenuItem item, bool checked, SectionCode kind, PriceModes& modes,
                                    PriceModeOptions& options)
{
    PriceMenuResult result;
    switch (item) {
    case PriceMenuItem::kKeepGeneralPrices:
        modes.KeepGeneralPrices = checked;
        options.KeepGeneralPrices = checked;
        result.KeepPricesMarkChanged = true;
        // Returns before the calculation is renewed, since this flag has no part in it.
        return result;
    case PriceMenuItem::kShowOptions: result.ToggleOptions = true; return result;
    case PriceMenuItem::kPurchaseGross:
        // The menu items speak of gross and the flags of net, hence the negation here and for the
        // sale prices.
        modes.PurchasePricesNet = !checked;
        options.PurchaseNet = !checked;
        break;
    case PriceMenuItem::kSaleGross:
        modes.SalePricesNet = !checked;
        options.SaleNet = !checked;
        break;
    // Only the option changes here; its effect on the document comes from the calculation below.
    case PriceMenuItem::kPrintGross: options.PrintGross = checked; break;
    }
    modes.NetCalculation = ComputeNetCalculation(modes.SalePricesNet, modes.PurchasePricesNet, kind, options);
    result.ModesSwitched = true;
    return result;
}

bool ApplyInvoiceNeededChoice(bool noInvoice, SectionCode kind, PriceModes& modes, const PriceModeOptions& options)
{
    const PriceModes before = modes;
    if (noInvoice) {
        // The options are left alone, so that a later choice of an invoice can bring the sale flag
        // back from SaleNet.
        modes.SalePricesNet = false;
        modes.NetCalculation = false;
    } else {
        modes.SalePricesNet = options.SaleNet;
        modes.NetCalculation = ComputeNetCalculation(modes.SalePricesNet, modes.PurchasePricesNet, kind, options);
    }
    // Only the two flags this function can change are compared, so choosing the same item again
    // reports no change.
    return modes.SalePricesNet != before.SalePricesNet || modes.NetCalculation != before.NetCalculation;
}

}  // namespace orv::trade
