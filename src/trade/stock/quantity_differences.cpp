/*
 * Computes how far the working deliveries have moved from the stored ones, packs those differences
 * for transport and applies them to delivery lists. Towary, Stan and Rezerwacje run in parallel:
 * index i means the same goods in all three. Applying handles the loaded working lists first, if
 * asked, and then loads, changes and writes back each stored list.
 */
#include "trade/stock/quantity_differences.h"

#include "platform/log.h"
#include "util/dates/date_time.h"

namespace orv::trade {

void TRoznicaIlosci::ExchangeFields()
{
    // The order of the fields is the packed format, so the reading and writing branches must keep
    // the same sequence.
    FieldStrings(Towary);
    if (Writing()) {
        WriteRaw(Stan.GetAsString());
        WriteRaw(Rezerwacje.GetAsString());
    } else {
        Stan.SetAsString(ReadRaw());
        Rezerwacje.SetAsString(ReadRaw());
    }
    FieldBool(Odejmij);
}

void TRoznicaIlosci::Compute(TDostawyListaLista& working)
{
    Towary.Clear();
    Stan.Clear();
    Rezerwacje.Clear();
    const DeliverySetup& setup = working.Setup();
    for (int l = 0; l < working.Count(); ++l) {
        const TDostawyLista& list = *working.GetItem(l);
        TDostawyLista stored(setup.Rules, setup.Random);
        // Loaded afresh for each goods item, as the baseline that the working quantities are
        // compared with.
        stored.Load(setup.Sources, list.Towar);
        TUzyteDostawy stock, reserved;
        for (int d = 0; d < list.Count(); ++d) {
            const TDostawa* delivery = list.GetDelivery(d);
            const TDostawa* before = stored.FindById(delivery->Id);
            // A delivery that is not stored yet has no baseline and yields no difference.
            if (!before)
                continue;
            for (int w = 0; w < setup.Rules->WarehouseCount; ++w) {
                // Working minus stored: 10 stored and 7 in the working set give -3, and a zero
                // difference is not recorded.
                const Currency stockDifference = delivery->GetQuantity(w, false) - before->GetQuantity(w, false);
                const Currency reservedDifference = delivery->GetQuantity(w, true) - before->GetQuantity(w, true);
                if (stockDifference != Currency())
                    stock.AddQuantity(delivery->Id, w, stockDifference);
                if (reservedDifference != Currency())
                    reserved.AddQuantity(delivery->Id, w, reservedDifference);
            }
        }
        // All three lists grow together, even if one record is empty; otherwise the indexes of
        // later goods would no longer match.
        if (stock.Count() + reserved.Count() > 0) {
            Towary.Add(list.Towar);
            Stan.AddNew()->Assign(stock);
            Rezerwacje.AddNew()->Assign(reserved);
        }
    }
}

std::string TRoznicaIlosci::PackedOfGoods(int i) const
{
    TRoznicaIlosci one;
    // i must be a valid index in all three lists. The result is a complete one-goods object that
    // unpacks like any other and keeps the sign flag.
    one.Towary.Add(Towary[i]);
    one.Stan.AddNew()->Assign(*Stan.GetItem(i));
    one.Rezerwacje.AddNew()->Assign(*Rezerwacje.GetItem(i));
    one.Odejmij = Odejmij;
    return one.GetAsString();
}

void TRoznicaIlosci::ApplyTo(TDostawyLista& list, int index, bool applyingDifferences,
                             const ReceivedDeliveries* received)
{
    ApplyOptions options{.Add = !Odejmij,
                         .Date = util::Now(),
                         .Received = received,
                         .ApplyingDifferences = applyingDifferences};
    // Stan and Rezerwacje are unpacked separately from the names, so either may hold fewer records
    // than there are goods; a missing one is passed over.
    if (index < Stan.Count())
        Stan.GetItem(index)->ApplyToLots(list, options);
    // The same options serve the second pass, now directed at the reserved quantities.
    options.Reserved = true;
    if (index < Rezerwacje.Count())
        Rezerwacje.GetItem(index)->ApplyToLots(list, options);
}

void TRoznicaIlosci::Apply(TDostawyListaLista* alsoWorking, const DeliverySetup& setup,
                           const ReceivedDeliveries* received)
{
    if (alsoWorking) {
        // Goods whose list is not loaded in the working set are passed over here; their stored
        // list is still changed below.
        for (int i = 0; i < Towary.Count(); ++i)
            if (TDostawyLista* list = alsoWorking->Get(Towary[i], false))
                ApplyTo(*list, i, true, received);
    }
    for (int i = 0; i < Towary.Count(); ++i) {
        TDostawyLista stored(setup.Rules, setup.Random);
        stored.Load(setup.Sources, Towary[i]);
        ApplyTo(stored, i, false, received);
        // A refused write is only logged, and the loop goes on to the next goods. Goods without a
        // record are passed over silently.
        if (stored.Zapisz(setup.Sources, true) == DeliverySave::kRefused)
            platform::LogLine("TRoznicaIlosci.Apply: " + Towary[i] + ": the deliveries could not be read");
    }
}

}  // namespace orv::trade
