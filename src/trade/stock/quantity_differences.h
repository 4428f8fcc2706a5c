#pragma once

// TRoznicaIlosci: the differences of stock and reserved quantities that an
// edit made to the deliveries of some goods, carried to the other
// installations of the shared network folder (record key "Różnica" of
// section "Inne" of a change record) and applied there.
//
// Packed as the fields of a record: the goods names (TAB-joined), the stock
// differences and the reserved differences (each the packed text of a
// TUzyteDostawyLista, one record per goods name, as one raw field), and
// Odejmij (apply with the opposite sign).

#include "trade/stock/delivery_cache.h"
#include "trade/stock/received_deliveries.h"
#include "trade/stock/used_deliveries.h"
#include "util/lists/string_list.h"
#include "util/records/str_obj.h"

#include <string>

namespace orv::trade {

class TRoznicaIlosci : public util::TStrObj {
public:
    void ExchangeFields() override;

    // The differences working minus stored of every delivery of the
    // working set that is stored, per listed warehouse.
    void Compute(TDostawyListaLista& working);
    // The packed differences of the i-th goods item alone: what the change
    // record of that goods item carries.
    std::string PackedOfGoods(int i) const;
    // Applies the differences (to the lists of the working set first when
    // asked, without touching any delivery), then to the stored lists,
    // which are written back.  Entries of received deliveries are skipped.
    void Apply(TDostawyListaLista* alsoWorking, const DeliverySetup& setup, const ReceivedDeliveries* received);

    util::TStringList Towary;
    TUzyteDostawyLista Stan;
    TUzyteDostawyLista Rezerwacje;
    bool Odejmij = false;

private:
    void ApplyTo(TDostawyLista& list, int index, bool applyingDifferences, const ReceivedDeliveries* received);
};

}  // namespace orv::trade
