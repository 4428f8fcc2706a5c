#pragma once

// A goods item's stored deliveries as the search criteria read them: the
// stock and reservations, the first price a delivery gives and the texts
// of each delivery.

#include "model/services/item_services.h"
#include "trade/stock/delivery_list.h"

#include <array>
#include <memory>
#include <string>

namespace orv::trade {

class StoredGoodsLots : public model::TGoodsLots {
public:
    // grossPrices: sale prices are shown gross, and deliveries differ by
    // their gross price.
    StoredGoodsLots(std::unique_ptr<TDostawyLista> lots, bool grossPrices);

    Currency GetStock(int warehouse) const override;
    Currency GetReserved(int warehouse) const override;
    Currency FindPrice(bool gross, bool purchase) const override;
    bool HasDistinctLots() const override;
    int Count() const override;
    // The producer, the supplier and the remarks.
    std::array<std::string, 3> DescriptiveTexts(int index) const override;

private:
    std::unique_ptr<TDostawyLista> lots_;
    bool grossPrices_;
};

}  // namespace orv::trade
