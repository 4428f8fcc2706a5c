/*
 * Filters goods entries, collects their search texts and supplies the goods list with names and
 * categories. MatchesFilter runs its tests one after another and returns at the first failure; the
 * stock lots behind the stock, price, margin and distinct-lots tests are loaded at the first need
 * and shared for that call. CreateSearchStrings loads its own lots, so none are carried between
 * calls. Missing lots count as zero stock and zero prices, which are still compared with the
 * bounds.
 */
#include "model/items/goods_items.h"

#include "model/search/goods_criteria.h"
#include "util/amounts/amounts.h"

namespace orv::model {

using namespace orv::util;

namespace {

// (sale / purchase - 1) * 100 to four decimals; 0 when either price is 0.
Currency Margin(Currency sale, Currency purchase)
{
    // The test keeps the division from meeting a zero purchase price, and a missing sale price
    // from showing as -100 percent. For 150.00 and 120.00 the ratio is 1.25 and the result 25.
    if (sale == Currency() || purchase == Currency())
        return Currency();
    const long double ratio = sale.ToLongDouble() / purchase.ToLongDouble();
    return RoundToDecimals(4, static_cast<double>((ratio - 1) * 100));
}

std::string ReadGoods(const TItemServices* services, std::string_view name, std::string_view key)
{
    return services && services->GoodsStore ? services->GoodsStore->ReadString(name, key, "") : std::string();
}

}  // namespace

bool TTowar::MatchesFilter(const TSzukaczNotatnik& filter) const
{
    if (!TSzukaczStrClass::MatchesFilter(filter))
        return false;
    // Criteria of another class carry no goods conditions, so the base test has decided.
    const auto* criteria = dynamic_cast<const TSzukaczTowar*>(&filter);
    if (!criteria)
        return true;
    const TItemServices* services = ItemServices();
    const TItemOptions options = ItemOptions(services);
    TTradeServices* trade = services ? services->Trade : nullptr;
    // With goods folders on and no trade service, the entry is rejected.
    if (options.GoodsFolders && (!trade || !trade->MatchesFolderFilter(Key, *criteria)))
        return false;

    // The stock lots are read when a test needs them.
    std::unique_ptr<TGoodsLots> lots;
    // Returns null without a trade service or when LoadLots gives nothing; in the latter case the
    // next test asks again.
    auto lotsLoaded = [&]() -> const TGoodsLots* {
        if (!lots && trade)
            lots = trade->LoadLots(Key);
        return lots.get();
    };
    auto isService = [&] { return trade && trade->IsService(Key); };

    // Services are turned away before any lots are loaded; isService is asked here only when a
    // stock bound is set.
    if (criteria->AnyStockBound() && isService())
        return false;
    if (criteria->OdIlosciOn || criteria->DoIlosciOn) {
        const TGoodsLots* l = lotsLoaded();
        const Currency stock = l ? l->GetStock(TGoodsLots::kAllWarehouses) : Currency();
        if (!WithinBounds(stock, criteria->OdIlosciOn, criteria->OdIlosci, criteria->DoIlosciOn, criteria->DoIlosci))
            return false;
    }
    if (criteria->OdRezerwacjiOn || criteria->DoRezerwacjiOn) {
        const TGoodsLots* l = lotsLoaded();
        const Currency reserved = l ? l->GetReserved(TGoodsLots::kAllWarehouses) : Currency();
        if (!WithinBounds(reserved, criteria->OdRezerwacjiOn, criteria->OdRezerwacji, criteria->DoRezerwacjiOn,
                          criteria->DoRezerwacji))
            return false;
    }
    const bool salePrice = criteria->OdSprzedazyOn || criteria->DoSprzedazyOn;
    const bool purchasePrice = criteria->OdZakupuOn || criteria->DoZakupuOn;
    const bool margin = criteria->OdMarzyOn || criteria->DoMarzyOn;
    // The margin needs both prices, so one condition leads to reading both; a price without a
    // bound of its own is passed with both flags off.
    if (salePrice || purchasePrice || margin) {
        const TGoodsLots* l = lotsLoaded();
        const Currency sale = l ? l->FindPrice(options.SalePricesGross, false) : Currency();
        const Currency purchase = l ? l->FindPrice(options.PurchasePricesGross, true) : Currency();
        if (!WithinBounds(sale, criteria->OdSprzedazyOn, criteria->OdSprzedazy, criteria->DoSprzedazyOn,
                          criteria->DoSprzedazy))
            return false;
        if (!WithinBounds(purchase, criteria->OdZakupuOn, criteria->OdZakupu, criteria->DoZakupuOn, criteria->DoZakupu))
            return false;
        // With either price zero the margin is 0 and is compared like any other, so such goods can
        // pass a range that includes 0.
        if (margin && !WithinBounds(Margin(sale, purchase), criteria->OdMarzyOn, criteria->OdMarzy, criteria->DoMarzyOn,
                                    criteria->DoMarzy))
            return false;
    }
    // Without a trade service isService is false, so the entry counts as goods and fails a search
    // for services.
    if (criteria->TowaryUslugi != GoodsOrServices::kBoth &&
        isService() != (criteria->TowaryUslugi == GoodsOrServices::kServices))
        return false;
    if (criteria->Zalaczniki != TriState::kAny &&
        !StateAllows(criteria->Zalaczniki, !ReadGoods(services, Key, "zalacz").empty()))
        return false;
    if (criteria->Zlozone != TriState::kAny && !StateAllows(criteria->Zlozone, trade && trade->IsCompositeGoods(Key)))
        return false;
    if (criteria->RozneDostawy != TriState::kAny) {
        const TGoodsLots* l = lotsLoaded();
        if (!StateAllows(criteria->RozneDostawy, l && l->HasDistinctLots()))
            return false;
    }
    return true;
}

std::unique_ptr<TStringList> TTowar::CreateSearchStrings(const TSzukaczNotatnik& filter) const
{
    std::unique_ptr<TStringList> strings = TSzukaczStrClass::CreateSearchStrings(filter);
    const TItemServices* services = ItemServices();
    const TItemOptions options = ItemOptions(services);
    if ((options.Deliveries || options.GoodsRemarks) && services->Trade)
        if (const std::unique_ptr<TGoodsLots> lots = services->Trade->LoadLots(Key))
            for (int i = 0; i < lots->Count(); ++i)
                for (std::string& text : lots->DescriptiveTexts(i))
                    strings->Add(std::move(text));
    if (options.GoodsAttachments && services->Organizer)
        services->Organizer->AddAttachmentTexts(*strings, ReadGoods(services, Key, "zalacz"), filter);
    // The unit is added even when it is empty, whatever the options.
    strings->Add(ReadGoods(services, Key, "jm"));
    return strings;
}

// ---- TTowaryLista ---------------------------------------------------------------------

std::unique_ptr<TStrObj> TTowaryLista::NewItem() const { return std::make_unique<TTowar>(); }

std::unique_ptr<TSzukaczNotatnik> TTowaryLista::CreateSearchFilter() const
{
    return std::make_unique<TSzukaczTowar>(Services());
}

TStringList TTowaryLista::CreateNameList() const
{
    const TItemServices* services = ItemServices();
    if (!services || !services->Trade)
        return {};
    // The section is passed as an argument here, where the company list switches the main window's
    // state itself.
    return services->Trade->CreateGoodsNameList(true, SectionCode::kSalesInvoice);
}

std::string TTowaryLista::ReadCategories(std::string_view name) const
{
    return ReadGoods(ItemServices(), name, "Kateg");
}

}  // namespace orv::model
