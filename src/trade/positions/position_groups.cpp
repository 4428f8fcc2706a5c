/*
 * Decides which optional field groups the positions panel shows and turns the resulting set into
 * field places and stock label texts. The Apply functions take the set by value, overwrite just
 * the groups they decide and return the result, so they can be chained, and a caller has to keep
 * what comes back. No state is held here; the "Opcje »" choice persists through the settings, read
 * by InitialOptionsChecked and written by ApplyOptionsCheck. ArrangePositionFields and
 * FormatStockInfo test the same two stock groups, so both need the same set for label form and
 * text to agree.
 */
#include "trade/positions/position_groups.h"

#include "platform/win1250.h"
#include "store/company_settings.h"

#include <utility>

namespace orv::trade {

using namespace orv::literals;
using model::SectionCode;
using G = PositionGroup;

PanelLayout ArrangePositionFields(PositionGroupSet set)
{
    // Delivery wins the place in the name row. A warehouse field shown along with it moves to the
    // single fields below, so it appears exactly once.
    PanelLayout layout;
    if (set.Has(G::kDeliveryChoice))
        layout.NameRow = NameRowChoice::kDelivery;
    else if (set.Has(G::kWarehouse))
        layout.NameRow = NameRowChoice::kWarehouse;
    // The same rule applies here: the price level comes first, and the several-prices field then
    // becomes a single field.
    if (set.Has(G::kPriceLevel))
        layout.PriceRow = PriceRowChoice::kPriceLevel;
    else if (set.Has(G::kSeveralPrices))
        layout.PriceRow = PriceRowChoice::kSeveralPrices;

    // Rows 0 and 1 are the fixed ones, so rows is the index of the next free row. Packaging lands
    // in row 3 below a purchase row, but in row 2 without one.
    int rows = 2;
    if (set.Has(G::kPurchaseRow))
        layout.PurchaseRow = rows++;
    if (set.Has(G::kPackagingRow))
        layout.PackagingRow = rows++;

    // The table's order is the order on the panel. The two combined conditions must mirror the
    // choices made above for the name and price rows, or a field would show twice or not at all.
    const std::pair<SingleField, bool> singles[] = {
        {SingleField::kAttachments, set.Has(G::kAttachments)},
        {SingleField::kMyRemarks, set.Has(G::kMyRemarks)},
        {SingleField::kRemarks, set.Has(G::kRemarks)},
        {SingleField::kOrderAs, set.Has(G::kOrderAs)},
        {SingleField::kProducer, set.Has(G::kProducer)},
        {SingleField::kSupplier, set.Has(G::kSupplier)},
        {SingleField::kReservation, set.Has(G::kReservation)},
        {SingleField::kWarehouse, set.Has(G::kWarehouse) && set.Has(G::kDeliveryChoice)},
        {SingleField::kSeveralPrices, set.Has(G::kSeveralPrices) && set.Has(G::kPriceLevel)},
        {SingleField::kAlwaysOrder, set.Has(G::kAlwaysOrder)},
        {SingleField::kAddToTotal, set.Has(G::kAddToTotal)},
        {SingleField::kMarketplace, set.Has(G::kMarketplace)},
    };
    int placed = 0;
    for (const auto& [field, shown] : singles) {
        if (!shown)
            continue;
        // rows must stay unchanged during the loop, as it is the first row of the singles. With
        // rows 3 and five fields shown, four fill row 3 and the fifth gets row 4, column 0.
        layout.SingleFields.push_back(
            {.Field = field, .Row = rows + placed / kSingleFieldsPerRow, .Column = placed % kSingleFieldsPerRow});
        ++placed;
    }
    // Rounds up to whole rows: 5 fields add (5 + 3) / 4 = 2 rows, and none add 0.
    rows += (placed + kSingleFieldsPerRow - 1) / kSingleFieldsPerRow;

    layout.Rows = rows;
    layout.Height = rows * kPanelRowPitch - 8;
    layout.NavigationVisible = set.Has(G::kComponentNavigation);
    const bool reservation = set.Has(G::kReservationInfo);
    const bool composite = set.Has(G::kCompositeInfo);
    layout.StockLabels = reservation && composite ? StockLabelsForm::kLeftSpansRow : StockLabelsForm::kSplit;
    // The right label shows when exactly one of the two groups is on; with both, the left label
    // takes its space.
    layout.RightStockLabelVisible = !(reservation && composite) && (reservation || composite);
    layout.MarginWarningVisible = set.Has(G::kMarginWarning);
    return layout;
}

PositionGroupSet ApplyStartupGroups(PositionGroupSet set, const PositionGroupOptions& options)
{
    // Component navigation needs the module as well as kept stock, while the stock information
    // below depends on KeepStock alone.
    const bool stock = options.StockModule && options.KeepStock;
    set.Set(G::kComponentNavigation, stock && options.ComponentsOn);
    set.Set(G::kStockInfo, options.KeepStock);
    set.Set(G::kDeliveryChoice, options.DeliveriesKept());
    set.Set(G::kAttachments, options.Attachments);
    set.Set(G::kWarehouse, options.WarehouseCount > 1);
    set.Set(G::kSeveralPrices, options.PriceNameCount >= 2);
    return set;
}

bool UsesPositionRemarks(SectionCode kind, const PositionGroupOptions& options)
{
    return (kind == SectionCode::kOrder && options.OrderRemarks) ||
           (kind == SectionCode::kDeliveryNote && options.DeliveryNoteRemarks);
}

namespace {

// Shared by the reading and the saving of "Opcje »", so that for these kinds a remembered state is
// neither used nor overwritten.
bool AlwaysShowsOptions(SectionCode kind)
{
    return kind == SectionCode::kOrder || kind == SectionCode::kPurchase || kind == SectionCode::kWaste;
}

}  // namespace

bool HasPriceLevels(const PositionGroupContext& context, const PositionGroupOptions& options)
{
    // An open goods card counts as kGoods whatever document kind the context still holds.
    const SectionCode kind = context.GoodsCard ? SectionCode::kGoods : context.Kind;
    return options.PriceLevels && options.UserMayPriceLevels && kind != SectionCode::kOrder &&
           kind != SectionCode::kPurchase && kind != SectionCode::kGoods && kind != SectionCode::kWaste;
}

PositionGroupSet ApplyEntryFieldGroups(PositionGroupSet set, const PositionGroupContext& context,
                                       const PositionGroupOptions& options)
{
    const SectionCode kind = context.GoodsCard ? SectionCode::kGoods : context.Kind;
    set.Set(G::kRemarks, !context.GoodsCard && UsesPositionRemarks(kind, options));
    set.Set(G::kOrderAs, kind == SectionCode::kOrder && options.OrderAs);
    set.Set(G::kPackagingRow, kind == SectionCode::kExportInvoice || kind == SectionCode::kEuInvoice);
    set.Set(G::kAttachments, options.Attachments);
    set.Set(G::kAlwaysOrder, context.OptionsChecked && context.OrderButtonApplies);
    set.Set(G::kAddToTotal, options.AddToTotal);
    set.Set(G::kMarketplace, context.OptionsChecked && options.MarketplaceLink && context.GoodsCard);
    return set;
}

PositionGroupSet ApplyDocumentGroups(PositionGroupSet set, const PositionGroupContext& context,
                                     const PositionGroupOptions& options)
{
    // The purchase row and my remarks are not touched on this path and keep the state they had in
    // the set.
    set = ApplyEntryFieldGroups(set, context, options);
    const SectionCode kind = context.GoodsCard ? SectionCode::kGoods : context.Kind;
    set.Set(G::kProducer, (kind == SectionCode::kOrder || kind == SectionCode::kGoods) && options.DeliveriesKept());
    set.Set(G::kSupplier, context.CollectiveOrderOpen);
    set.Set(G::kPriceLevel, HasPriceLevels(context, options));
    set.Set(G::kReservation, context.GoodsCard && context.CostEstimatesInUse);
    return set;
}

PositionGroupOptions ReadPositionGroupOptions(store::TBiggerIniFile& settings)
{
    // Options not read below keep their defaults, among them StockModule, KeepStock and
    // PriceLevels at false and both counts at 1. Until they are filled in, DeliveriesKept and
    // HasPriceLevels answer false for the result.
    PositionGroupOptions options;
    options.OrderRemarks = store::CompanySettings(settings).Documents().OrderPositionRemarks();
    options.DeliveryNoteRemarks = store::CompanySettings(settings).Documents().DeliveryNotePositionRemarks();
    options.OrderAs = store::CompanySettings(settings).Documents().PositionsAsOrdered();
    options.MyRemarks = store::CompanySettings(settings).Goods().MyRemarks();
    options.Attachments = store::CompanySettings(settings).Goods().Attachments();
    options.AddToTotal = store::CompanySettings(settings).Goods().AddToTotal();
    return options;
}

bool InitialOptionsChecked(SectionCode kind, bool goodsCard, store::TBiggerIniFile& settings)
{
    const bool folders = store::CompanySettings(settings).Folders().GoodsFolders();
    // The card is tested before the kind, so it uses its own remembered state even when the kind
    // is an order.
    if (goodsCard)
        return store::CompanySettings(settings).LastUsed().PurchaseShownInTransfers(folders);
    if (AlwaysShowsOptions(kind))
        return true;
    return store::CompanySettings(settings).LastUsed().PurchaseShown(folders);
}

PositionGroupSet ApplyOptionsCheck(PositionGroupSet set, const PositionGroupContext& context,
                                   const PositionGroupOptions& options, store::TBiggerIniFile& settings,
                                   OptionsClickOptions click)
{
    const bool checked = context.OptionsChecked;
    set.Set(G::kPurchaseRow, checked);
    // When the option is off the group is left as it was, not cleared; the two conditions below
    // work the same way.
    if (options.MyRemarks)
        set.Set(G::kMyRemarks, checked);
    if (context.OrderButtonApplies)
        set.Set(G::kAlwaysOrder, checked);
    if (options.MarketplaceLink && context.GoodsCard)
        set.Set(G::kMarketplace, checked);
    if (!click.FromSettings) {
        // The default passed when saving must be the one InitialOptionsChecked passes when
        // reading, so both agree on what the default state is.
        const bool folders = store::CompanySettings(settings).Folders().GoodsFolders();
        if (context.GoodsCard)
            store::WriteWithDefault(settings, store::LastUsedSettings::kPurchaseShownInTransfers, checked, folders);
        else if (!AlwaysShowsOptions(context.Kind))
            store::WriteWithDefault(settings, store::LastUsedSettings::kPurchaseShown, checked, folders);
    }
    return set;
}

StockLabelTexts FormatStockInfo(PositionGroupSet set, std::string_view first, std::string_view second,
                                std::string_view third)
{
    const auto fill = [](std::string text, std::initializer_list<std::string_view> values) {
        for (std::string_view value : values) {
            // Each value replaces the first "%s" still in the text, so the order of the values
            // matters. Values beyond the last placeholder are ignored.
            const auto at = text.find("%s");
            if (at == std::string::npos)
                break;
            text.replace(at, 2, value);
        }
        return text;
    };
    const bool reservation = set.Has(G::kReservationInfo);
    const bool composite = set.Has(G::kCompositeInfo);
    // For 10, 7 and 2 the left text reads "Składniki: 10    Po rezerwacji: 7    Złożone: 2". Right
    // stays empty, as the layout hides that label.
    if (reservation && composite)
        return {.Left = fill("Składniki: %s    Po rezerwacji: %s    Złożone: %s"_w, {first, second, third})};
    // The second value is not used in this form; the one below leaves out the third, and the
    // second too without the reservation group.
    if (composite)
        return {.Left = fill("Ilość składników: %s"_w, {first}), .Right = fill("Ilość złożonych: %s"_w, {third})};
    return {.Left = fill("Ilość w magazynie: %s"_w, {first}),
            .Right = reservation ? fill("Po rezerwacji: %s", {second}) : std::string()};
}

}  // namespace orv::trade
