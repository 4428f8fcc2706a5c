/*
 * Answers read-only questions about one goods item's deliveries by asking the delivery list it
 * owns. The list must not be null, as the methods use it directly.
 */
#include "trade/stock/stored_lots.h"

#include "trade/stock/delivery.h"

#include <utility>

namespace orv::trade {

namespace {

// Any warehouse, any stock: the first price a delivery gives.
constexpr int kNoStockCondition = -2;

}  // namespace

StoredGoodsLots::StoredGoodsLots(std::unique_ptr<TDostawyLista> lots, bool grossPrices)
    : lots_(std::move(lots)), grossPrices_(grossPrices)
{}

Currency StoredGoodsLots::GetStock(int warehouse) const { return lots_->GetStock(warehouse); }

Currency StoredGoodsLots::GetReserved(int warehouse) const { return lots_->GetReserved(warehouse); }

Currency StoredGoodsLots::FindPrice(bool gross, bool purchase) const
{
    // The caller asks for gross while the list is asked for net, hence the negation.
    return lots_->FindPrice(nullptr, {.Net = !gross, .Purchase = purchase, .Kind = {}, .PriceIndex = 0},
                            kNoStockCondition);
}

bool StoredGoodsLots::HasDistinctLots() const { return lots_->HasDistinctLots(grossPrices_); }

int StoredGoodsLots::Count() const { return lots_->Count(); }

std::array<std::string, 3> StoredGoodsLots::DescriptiveTexts(int index) const
{
    // The index goes to the list as it is and has to be below Count(). The texts are returned as
    // copies.
    const TDostawa* lot = lots_->GetDelivery(index);
    return {lot->Producent, lot->Dostawca, lot->MojeUwagi};
}

}  // namespace orv::trade
