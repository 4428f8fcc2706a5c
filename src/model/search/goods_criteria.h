#pragma once

// The search criteria of goods: stock, reservation, price and margin bounds
// and the states of services, attachments, composite goods and distinct
// stock lots, with their list (kind 100).

#include "model/search/card_criteria.h"
#include "util/amounts/currency.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace orv::model {

// Which goods items a criterion wants, stored as the combo index of
// "Towary czy usługi:".
enum class GoodsOrServices : std::int32_t { kBoth = 0, kGoods = 1, kServices = 2 };

class TSzukaczTowar : public TSzukaczNotatnik {
public:
    // Stored after the organizer card criteria: the ten check boxes, the ten
    // values (in the order of the check boxes), then the four states.
    // Stock of all warehouses; any stock or reservation bound excludes
    // services.
    bool OdIlosciOn = false;
    bool DoIlosciOn = false;
    // Reserved quantity of all warehouses.
    bool OdRezerwacjiOn = false;
    bool DoRezerwacjiOn = false;
    // Sale and purchase prices, net or gross as the main window shows them.
    bool OdSprzedazyOn = false;
    bool DoSprzedazyOn = false;
    bool OdZakupuOn = false;
    bool DoZakupuOn = false;
    // Margin in percent.
    bool OdMarzyOn = false;
    bool DoMarzyOn = false;
    Currency OdIlosci;
    Currency DoIlosci;
    Currency OdRezerwacji;
    Currency DoRezerwacji;
    Currency OdSprzedazy;
    Currency DoSprzedazy;
    Currency OdZakupu;
    Currency DoZakupu;
    Currency OdMarzy;
    Currency DoMarzy;
    GoodsOrServices TowaryUslugi = GoodsOrServices::kBoth;
    // The goods record's attachments ("Są") or none ("Nie ma").
    TriState Zalaczniki = TriState::kAny;
    // A composite good.
    TriState Zlozone = TriState::kAny;
    // The item has stock lots that differ.
    TriState RozneDostawy = TriState::kAny;

    using TSzukaczNotatnik::TSzukaczNotatnik;

    void ExchangeFields() override;
    void SyncWithForm(TCriteriaEditor& editor, SyncDirection direction) override;

    // A stock or reservation bound is on.
    bool AnyStockBound() const { return OdIlosciOn || DoIlosciOn || OdRezerwacjiOn || DoRezerwacjiOn; }
};

// Folders while goods folders are on (as the option stands when the list is
// made); criteria are made for all companies.
class TSzukaczeListaTowar : public TSzukaczeListaNotatnik {
public:
    explicit TSzukaczeListaTowar(const TCardServices* services = nullptr);

    std::unique_ptr<util::TStrObj> NewItem() const override;
    SectionCode GetKindCode() const override { return SectionCode::kGoods; }
    // The organizer card controls; with stock keeping the stock bounds; with
    // cost estimates in use the reservation bounds; the price and margin
    // bounds; with stock keeping "Towary czy usługi:"; with goods
    // attachments "Załączniki:"; with composite goods "Złożone:"; with
    // deliveries "Różne dostawy:".
    std::vector<std::string> CreateControlList() const override;
};

}  // namespace orv::model
