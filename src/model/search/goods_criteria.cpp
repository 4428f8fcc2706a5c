/*
 * Keeps, edits and offers the bounds and states of goods criteria. ExchangeFields moves the values
 * to or from the stored text, SyncWithForm moves the same values to or from the editor, and the
 * list's CreateControlList picks the controls to offer by the item options. The options limit only
 * that list: both exchange methods handle the full set of values regardless.
 */
#include "model/search/goods_criteria.h"

#include "model/search/criteria_sync.h"
#include "model/search/entry_criteria_controls.h"
#include "model/services/item_services.h"

namespace orv::model {

using namespace orv::util;
namespace names = entry_criteria_controls;

void TSzukaczTowar::ExchangeFields()
{
    TSzukaczNotatnik::ExchangeFields();
    // The ten flags precede the ten values in the stored text, and both arrays run in the same
    // order. A new bound added inside either array would shift every field after it in texts
    // already stored.
    for (bool* on : {&OdIlosciOn, &DoIlosciOn, &OdRezerwacjiOn, &DoRezerwacjiOn, &OdSprzedazyOn, &DoSprzedazyOn,
                     &OdZakupuOn, &DoZakupuOn, &OdMarzyOn, &DoMarzyOn})
        FieldBool(*on);
    for (Currency* value : {&OdIlosci, &DoIlosci, &OdRezerwacji, &DoRezerwacji, &OdSprzedazy, &DoSprzedazy, &OdZakupu,
                            &DoZakupu, &OdMarzy, &DoMarzy})
        FieldCurrency(*value);
    // FieldInt gets a 32-bit integer variable, so the enum passes through a local copy that goes
    // back to the member only when reading. Services, for example, are stored as 2.
    auto goodsOrServices = static_cast<std::int32_t>(TowaryUslugi);
    FieldInt(goodsOrServices);
    if (!Writing())
        TowaryUslugi = static_cast<GoodsOrServices>(goodsOrServices);
    FieldByte(Zalaczniki);
    FieldByte(Zlozone);
    FieldByte(RozneDostawy);
}

void TSzukaczTowar::SyncWithForm(TCriteriaEditor& editor, SyncDirection direction)
{
    TSzukaczNotatnik::SyncWithForm(editor, direction);
    // On and Value are references, so reading the form through a const Bound still writes to the
    // criterion's own members.
    struct Bound {
        std::string_view CheckBox;
        std::string_view Field;
        bool& On;
        Currency& Value;
    };
    for (const Bound& bound : {Bound{names::kFromStockOn, names::kFromStock, OdIlosciOn, OdIlosci},
                               Bound{names::kToStockOn, names::kToStock, DoIlosciOn, DoIlosci},
                               Bound{names::kFromReservedOn, names::kFromReserved, OdRezerwacjiOn, OdRezerwacji},
                               Bound{names::kToReservedOn, names::kToReserved, DoRezerwacjiOn, DoRezerwacji},
                               Bound{names::kFromSalePriceOn, names::kFromSalePrice, OdSprzedazyOn, OdSprzedazy},
                               Bound{names::kToSalePriceOn, names::kToSalePrice, DoSprzedazyOn, DoSprzedazy},
                               Bound{names::kFromPurchasePriceOn, names::kFromPurchasePrice, OdZakupuOn, OdZakupu},
                               Bound{names::kToPurchasePriceOn, names::kToPurchasePrice, DoZakupuOn, DoZakupu},
                               Bound{names::kFromMarginOn, names::kFromMargin, OdMarzyOn, OdMarzy},
                               Bound{names::kToMarginOn, names::kToMargin, DoMarzyOn, DoMarzy}}) {
        SyncChecked(editor, direction, bound.CheckBox, bound.On);
        SyncAmount(editor, direction, bound.Field, bound.Value);
    }
    if (direction == SyncDirection::kFromForm) {
        // Any index besides 1 and 2, such as -1, reads as goods and services together.
        const int index = editor.ItemIndex(names::kGoodsOrServices);
        TowaryUslugi = index == 1   ? GoodsOrServices::kGoods
                       : index == 2 ? GoodsOrServices::kServices
                                    : GoodsOrServices::kBoth;
    } else {
        editor.SetItemIndex(names::kGoodsOrServices, static_cast<int>(TowaryUslugi));
    }
    SyncTriState(editor, direction, names::kAttachments, Zalaczniki);
    SyncTriState(editor, direction, names::kComposite, Zlozone);
    SyncTriState(editor, direction, names::kDistinctLots, RozneDostawy);
}

TSzukaczeListaTowar::TSzukaczeListaTowar(const TCardServices* services)
    : TSzukaczeListaNotatnik(services, {.WithFolders = ItemOptions(services ? services->Items : nullptr).GoodsFolders})
{}

std::unique_ptr<TStrObj> TSzukaczeListaTowar::NewItem() const
{
    auto criterion = std::make_unique<TSzukaczTowar>(Services());
    criterion->FirmaAll = true;
    return criterion;
}

std::vector<std::string> TSzukaczeListaTowar::CreateControlList() const
{
    std::vector<std::string> controls = TSzukaczeListaNotatnik::CreateControlList();
    // The options are read anew on every call, unlike the folder flag, which was fixed in the
    // constructor.
    const TItemOptions options = ItemOptions(Services() ? Services()->Items : nullptr);
    // Inside the lambda, names is the parameter and hides the namespace alias; in the calls below
    // it means the alias again.
    auto add = [&controls](std::initializer_list<std::string_view> names) {
        for (std::string_view name : names)
            controls.emplace_back(name);
    };
    if (options.StockKeeping)
        add({names::kFromStockOn, names::kToStockOn});
    if (options.UsesCostEstimates)
        add({names::kFromReservedOn, names::kToReservedOn});
    add({names::kFromSalePriceOn, names::kToSalePriceOn, names::kFromPurchasePriceOn, names::kToPurchasePriceOn,
         names::kFromMarginOn, names::kToMarginOn});
    // Stock keeping is tested a second time because this label has its place after the price and
    // margin bounds.
    if (options.StockKeeping)
        add({names::kGoodsOrServicesLabel});
    if (options.GoodsAttachments)
        add({names::kAttachmentsLabel});
    if (options.CompositeGoods)
        add({names::kCompositeLabel});
    if (options.Deliveries)
        add({names::kDistinctLotsLabel});
    return controls;
}

}  // namespace orv::model
