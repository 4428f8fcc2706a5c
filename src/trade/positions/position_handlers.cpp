/*
 * Turns facts the caller has gathered into decisions for the positions panel: a text, a format, a
 * kind or a set of control states. The functions work from their arguments alone and change
 * nothing in the document, so they can be called in whatever order the fields are left. Where a
 * decision may leave a field as it is, the result is an optional and none means no change.
 * PositionKindList remembers just whether goods are offered, and both of its index conversions
 * depend on that.
 */
#include "trade/positions/position_handlers.h"

#include "app/kinds/kind_maps.h"
#include "platform/win1250.h"
#include "trade/amounts/vat_rates.h"
#include "util/company/company_data.h"
#include "util/text/text_helpers.h"

namespace orv::trade {

using namespace orv::literals;
using model::SectionCode;

std::string RemoveTrailingFullStop(std::string unit)
{
    if (!unit.empty() && unit.back() == '.')
        unit.pop_back();
    return unit;
}

PkwiuField GetPkwiuField(const PkwiuOptions& options)
{
    if (options.OwnSymbol)
        return {.Caption = options.OwnCaption, .Mask = options.OwnMask};
    return {.Caption = "PKWi&U", .Mask = "nn.nn.nn-nn.nn"};
}

std::string ApplyPkwiuMask(std::string_view text, std::string_view mask, PkwiuMaskInput input)
{
    if (mask.empty())
        return std::string(text);
    // An empty text counts as not starting with a digit, so a mask beginning with "n" leaves it
    // empty.
    const bool startsWithDigit = !text.empty() && text.front() >= '0' && text.front() <= '9';
    if (mask.front() == 'n' && !startsWithDigit)
        return std::string(text);
    return util::ApplyInputMask(text, mask, input.AfterBackspace ? 0 : 1);
}

// The order of the checks decides: an own symbol is a tab stop even on export and EU invoices,
// which otherwise skip the field whatever the options say.
bool IsPkwiuTabStop(const PkwiuTabStopContext& context)
{
    if (context.OwnSymbol)
        return true;
    if (context.Kind == SectionCode::kExportInvoice || context.Kind == SectionCode::kEuInvoice)
        return false;
    if (!context.AskPkwiu)
        return false;
    // An unset default must not match, or an empty choice would count as the default rate and the
    // field would be skipped.
    const bool isDefault = (!context.DefaultVat.empty() && context.ChosenVat == context.DefaultVat) ||
                           (!context.DefaultVat2.empty() && context.ChosenVat == context.DefaultVat2);
    return !(context.SkipForDefaultVat && isDefault);
}

std::optional<std::string> ProposeVatForPkwiu(std::string_view code, const VatProposalContext& context,
                                              const PkwiuVatLookup& lookup)
{
    if (!context.EntryOpen || !context.ProposeVat || context.OwnSymbol || context.ChosenVat == ComponentsRateLabel())
        return std::nullopt;
    // "Dolicz" blocks the proposal only while it is shown and takes input; a hidden or disabled
    // field may hold any text.
    if (context.AddToTotalShown && context.AddToTotalEnabled && context.AddToTotal != "Tak")
        return std::nullopt;
    // A mask without digits is not a code, so it is cleared before the lookup and ends here when
    // nothing remains.
    const std::string cleared = app::ClearEmptyPkwiuMask(code);
    if (cleared.empty())
        return std::nullopt;
    std::optional<std::string> rate = lookup.FindVatForPkwiu(cleared);
    if (!rate || *rate == context.ChosenVat)
        return std::nullopt;
    return rate;
}

std::vector<std::string> DefaultCorrectionReasons()
{
    return {"Zwrot towaru", "Pomyłka"_w, "Zmiana ceny", "Udzielenie rabatu", "Zmiana stawki VAT"};
}

std::optional<std::string> ReasonAfterPositionChange(std::string_view reason, const std::vector<std::string>& list)
{
    if (!reason.empty())
        return std::nullopt;
    const std::string mistake = "Pomyłka"_w;
    for (const std::string& entry : list) {
        // The match is on a part of the entry, so "Pomyłka w cenie" qualifies too, and the whole
        // entry becomes the reason.
        if (entry.find(mistake) != std::string::npos)
            return entry;
    }
    return std::nullopt;
}

std::optional<std::string> ReasonAfterQuantityExit(std::string_view reason, Currency sourceQuantity,
                                                   Currency typedQuantity)
{
    // Only a drop counts: from 5 to 3 gives the reason, while 3 to 3 or 3 to 5 gives none.
    if (!reason.empty() || !(sourceQuantity > typedQuantity))
        return std::nullopt;
    return std::string("Zwrot towaru");
}

std::vector<std::string> PositionKindList::Items() const
{
    std::vector<std::string> items;
    if (withGoods_)
        items.emplace_back("Towar");
    items.emplace_back("Usługa"_w);
    items.emplace_back("Spoza oferty");
    return items;
}

int PositionKindList::IndexOf(PositionKind kind) const
{
    // Kinds count from 1 and items from 0, and without goods the items move up by one: kService is
    // 2 - 1 = 1 with goods and 2 - 1 - 1 = 0 without. kGoods would give -1 in a list without
    // goods, so it falls back to the first item.
    const int index = static_cast<int>(kind) - 1 - (withGoods_ ? 0 : 1);
    return index < 0 ? 0 : index;
}

PositionKind PositionKindList::KindAt(int index) const
{
    // The reverse of IndexOf. No selection (-1) reads as the first item, and an index past the end
    // as kOutsideOffer. Without goods, index 0 gives 0 + 1 + 1 = 2, kService.
    const int kind = (index < 0 ? 0 : index) + 1 + (withGoods_ ? 0 : 1);
    return static_cast<PositionKind>(kind > 3 ? 3 : kind);
}

// For unknown goods the kind already shown is kept first, then the names outside the offer are
// consulted. Existing goods can only be kService or kGoods, whatever the list shows.
PositionKind DeterminePositionKind(const PositionKindFacts& facts)
{
    if (!facts.GoodsExists && facts.Shown == PositionKind::kService)
        return PositionKind::kService;
    if (facts.GoodsExists && facts.GoodsIsService && facts.ServiceCheckApplies)
        return PositionKind::kService;
    if (!facts.GoodsExists && facts.Shown == PositionKind::kOutsideOffer)
        return PositionKind::kOutsideOffer;
    if (!facts.GoodsExists && facts.NameOutsideOffer && !util::Trim(facts.Name).empty())
        return PositionKind::kOutsideOffer;
    return PositionKind::kGoods;
}

QuantityFormats GetQuantityFormats(std::string_view unit, QuantityFormatOptions options)
{
    QuantityFormats formats;
    const std::string trimmed = util::Trim(unit);
    formats.Quantity = trimmed.empty() ? ",0.###" : ",0.### " + trimmed;
    formats.QuantityDecimals = options.ThreeDecimals ? 3 : 2;
    // The discount copies the quantity's format, so the quantity fields must be filled before this
    // step.
    if (options.DiscountAddsStock) {
        formats.Discount = formats.Quantity;
        formats.DiscountDecimals = formats.QuantityDecimals;
    } else {
        formats.Discount = ",0.###%";
        formats.DiscountDecimals = 2;
    }
    return formats;
}

Currency DefaultPackageCount(Currency quantity, std::optional<Currency> unitsPerPackage)
{
    if (!unitsPerPackage)
        return quantity;
    const std::int64_t per = unitsPerPackage->Raw();
    if (per == 0)
        return Currency{};
    // Division drops the fraction towards zero, so only a quotient above zero needs the extra
    // package: 10 by 4 gives 2 and a rest, hence 3, while -10 by 4 stays at -2.
    std::int64_t whole = quantity.Raw() / per;
    if (quantity.Raw() % per != 0 && (quantity.Raw() < 0) == (per < 0))
        ++whole;
    return Currency::FromUnits(whole);
}

std::optional<std::string> NameFromOrderAs(std::string_view name, std::string_view orderAs)
{
    if (orderAs.empty() || !name.empty())
        return std::nullopt;
    return std::string(orderAs);
}

}  // namespace orv::trade

namespace orv::trade {

PositionControlStates GetPositionControlStates(const ControlStateContext& c)
{
    const bool top = c.ComponentLevel == 0;
    const bool inComponents = !top;
    PositionControlStates s;
    // A composite's sale price can be typed only at document level, off the goods card and with a
    // VAT choice other than "Składniki".
    s.SalePrice = !(c.PriceLocked || (c.Composite && (inComponents || c.GoodsCard || c.VatIsComponents)));
    s.Margin = s.SalePrice;
    s.PurchasePrice = !(c.Composite || c.PriceLocked);
    s.PriceLevel = !(inComponents || c.PriceLocked);
    // A correction blocks adding but not removing, so Add and Remove differ there. Inside
    // components neither the card nor the correction blocks anything.
    s.Add = !c.PositionsLocked && !((c.GoodsCard || c.Correction) && top);
    s.Import = s.Add;
    s.Remove = !c.PositionsLocked && !(c.GoodsCard && top);
    s.Reservation = c.QuantityTakesInput && !c.Composite && !inComponents;
    s.NameDropButton = !(c.GoodsCard && top);
    s.NameCompletion = c.NameCompletion && !(c.GoodsCard && top);
    s.Packaging = top;
    s.AddToTotal = top;
    s.Warehouse = c.WarehouseCount > 1 && c.Kind == PositionKind::kGoods;
    s.DiscountAddsStock = c.GoodsCard && top;
    s.BackBold = c.ComponentNavigation && inComponents;
    s.ComponentsBold = c.ComponentNavigation && c.Composite;
    const std::string locked = "Z dokumentu wystawiono inne dokumenty: jego pozycje są już ustalone."_w;
    const std::string card = "Pozycje karty towaru to jego składniki: zmienia się je po „Składniki >”."_w;
    // The hints follow the order of the causes: locked positions win over the goods card, and the
    // correction is the only cause left after those two.
    if (!s.Add)
        s.AddHint = c.PositionsLocked ? locked
                    : c.GoodsCard     ? card
                                      : "Korekta zmienia pozycje korygowanej faktury: nowych się w niej nie dodaje."_w;
    if (!s.Remove)
        s.RemoveHint = c.PositionsLocked ? locked : card;
    return s;
}

}  // namespace orv::trade
