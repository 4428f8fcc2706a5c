/*
 * Records which deliveries the quantity of each document position comes from and books those
 * quantities on the deliveries. An entry is spread over three parallel vectors, so ids_,
 * quantities_ and warehouses_ must always change length together. TakeFromLots only reads the
 * deliveries to fill a record; ApplyToLots then changes them and may replace an entry's id. A
 * record is therefore to be packed after ApplyToLots if the new ids are to be kept.
 */
#include "trade/stock/used_deliveries.h"

#include "util/records/packed_record.h"
#include "util/text/locale_compare.h"

#include <algorithm>
#include <cstdlib>

namespace orv::trade {

namespace {

constexpr char kPartSeparator = '\x9A';
constexpr char kValueSeparator = '\x9D';
// Ids are packed without a separator, so only ids of exactly this length can be cut apart again.
constexpr size_t kIdLength = 2;

// Empty text gives one empty part, and n separators give n + 1 parts. The parts point into text
// and are valid only as long as it is.
std::vector<std::string_view> Split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        const size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            return parts;
        start = end + 1;
    }
}

}  // namespace

std::string TUzyteDostawy::GetAsString() const
{
    std::string text;
    for (const std::string& id : ids_)
        text += id;
    text += kPartSeparator;
    text += util::JoinEach(quantities_.size(), kValueSeparator,
                           [this](size_t i) { return util::IntToPacked(quantities_[i]); });
    if (std::any_of(warehouses_.begin(), warehouses_.end(), [](std::int32_t w) { return w != 0; })) {
        text += kPartSeparator;
        text += util::JoinEach(warehouses_.size(), kValueSeparator,
                               [this](size_t i) { return util::IntToPacked(warehouses_[i]); });
    }
    return text;
}

void TUzyteDostawy::SetAsString(std::string_view text)
{
    Clear();
    const size_t first = text.find(kPartSeparator);
    // Text without the separator leaves the record empty.
    if (first == std::string_view::npos)
        return;
    const std::string_view idText = text.substr(0, first);
    std::string_view rest = text.substr(first + 1);
    const size_t second = rest.find(kPartSeparator);
    // Without a second separator, second is npos and the whole rest is taken as quantities.
    const std::string_view quantityText = rest.substr(0, second);
    for (std::string_view value : Split(quantityText, kValueSeparator))
        quantities_.push_back(util::PackedToInt(value, 0));
    // The quantities decide the number of entries. With ids "AAB" and two quantities, 3 / 2 = 1
    // whole id: entry 0 gets "AA", entry 1 an empty id.
    for (size_t i = 0; i < quantities_.size(); ++i)
        ids_.emplace_back(i < idText.size() / kIdLength ? idText.substr(i * kIdLength, kIdLength) : "");
    // Zeros first, so a missing or short warehouse part means warehouse 0; surplus values are
    // ignored.
    warehouses_.assign(quantities_.size(), 0);
    if (second != std::string_view::npos) {
        const std::vector<std::string_view> warehouses = Split(rest.substr(second + 1), kValueSeparator);
        for (size_t i = 0; i < warehouses.size() && i < warehouses_.size(); ++i)
            warehouses_[i] = util::PackedToInt(warehouses[i], 0);
    }
}

// Does not look for an existing entry of the same id and warehouse; use AddQuantity where they
// have to be merged.
void TUzyteDostawy::Append(std::string id, int warehouse, std::int32_t thousandths)
{
    ids_.push_back(std::move(id));
    warehouses_.push_back(warehouse);
    quantities_.push_back(thousandths);
}

void TUzyteDostawy::AddQuantity(std::string_view id, int warehouse, Currency quantity)
{
    const std::int32_t added = QuantityToStored(quantity);
    for (size_t i = 0; i < ids_.size(); ++i) {
        if (ids_[i] == id && warehouses_[i] == warehouse) {
            // Summed in 64 bits and checked again: 2 000 000 000 + 200 000 000 thousandths raises
            // StockRangeError instead of wrapping, and the entry keeps its old quantity.
            quantities_[i] = QuantityToStored(StoredToQuantity(std::int64_t{quantities_[i]} + added));
            return;
        }
    }
    Append(std::string(id), warehouse, added);
}

Currency TUzyteDostawy::GetQuantity(int warehouse) const
{
    std::int64_t sum = 0;
    for (size_t i = 0; i < quantities_.size(); ++i)
        if (warehouse == -1 || warehouses_[i] == warehouse)
            sum += quantities_[i];
    return StoredToQuantity(sum);
}

Currency TUzyteDostawy::GetEntryQuantity(int i) const
{
    // A negative index becomes a huge unsigned one, so at() raises out_of_range for it too.
    return StoredToQuantity(quantities_.at(static_cast<size_t>(i)));
}

void TUzyteDostawy::SetEntryQuantity(int i, Currency quantity)
{
    quantities_.at(static_cast<size_t>(i)) = QuantityToStored(quantity);
}

bool TUzyteDostawy::SameSingleLot(const TUzyteDostawy& other) const
{
    // The counts are tested first because the indexing needs an entry. The quantities are not
    // compared.
    return Count() == 1 && other.Count() == 1 && ids_[0] == other.ids_[0] && warehouses_[0] == other.warehouses_[0];
}

void TUzyteDostawy::Clear()
{
    ids_.clear();
    quantities_.clear();
    warehouses_.clear();
}

void TUzyteDostawy::Assign(const TUzyteDostawy& source)
{
    ids_ = source.ids_;
    quantities_ = source.quantities_;
    warehouses_ = source.warehouses_;
}

void TUzyteDostawy::TakeFromLots(const TDostawyLista& deliveries, const TDostawa* chosen, int warehouse,
                                 Currency quantity, const TakeOptions& options)
{
    Clear();
    if (!chosen) {
        AddQuantity("", warehouse, quantity);
        return;
    }
    // Here the chosen delivery takes everything, whatever it has available.
    if (!options.AlwaysDistribute && !deliveries.Rules()->DeliveryMode) {
        AddQuantity(chosen->Id, warehouse, quantity);
        return;
    }
    // Example: 10 wanted, the chosen delivery has 4, another of its supplier 3, and two others
    // have 2 each at prices 0.50 and 0.10 away. The entries become 4, 3, 2 (the 0.10 one) and 1.
    Currency rest = quantity;
    // Each delivery gives once, so its entry is new: appended directly.
    std::vector<bool> used(static_cast<size_t>(deliveries.Count()), false);
    auto take = [&](int index) {
        const TDostawa* delivery = deliveries.GetDelivery(index);
        const Currency available = delivery->GetAvailable(warehouse);
        // The deliveries themselves are not reduced here, so without the used mark a later pass
        // would hand out the same stock twice.
        if (available <= Currency() || used[static_cast<size_t>(index)])
            return;
        const Currency taken = available >= rest ? rest : available;
        Append(delivery->Id, warehouse, QuantityToStored(taken));
        used[static_cast<size_t>(index)] = true;
        rest -= taken;
    };
    // A chosen delivery that is not in the list gives nothing itself, but its supplier and price
    // still steer the two passes below.
    const int chosenIndex = deliveries.IndexOfDelivery(chosen);
    if (chosenIndex >= 0)
        take(chosenIndex);
    for (int i = 0; i < deliveries.Count() && rest != Currency(); ++i)
        if (util::AnsiSameText(deliveries.GetDelivery(i)->Dostawca, chosen->Dostawca))
            take(i);
    if (rest != Currency()) {
        const PriceAsked base{.Net = !options.GrossPrices};
        const Currency chosenPrice = chosen->GetPrice(base);
        std::vector<std::pair<std::int64_t, int>> byPrice;
        byPrice.reserve(static_cast<size_t>(deliveries.Count()));
        for (int i = 0; i < deliveries.Count(); ++i)
            if (!used[static_cast<size_t>(i)])
                byPrice.emplace_back(std::llabs((deliveries.GetDelivery(i)->GetPrice(base) - chosenPrice).Raw()), i);
        // Only the distance counts, so a cheaper and a dearer delivery rank alike; the stable sort
        // keeps such ties in list order.
        std::stable_sort(byPrice.begin(), byPrice.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (size_t i = 0; i < byPrice.size() && rest != Currency(); ++i)
            take(byPrice[i].second);
    }
    // AddQuantity merges the shortage into the entry the chosen delivery may already have: if it
    // gave 4 and 3 are still missing, its entry becomes 7.
    if (rest != Currency())
        AddQuantity(chosen->Id, warehouse, rest);
}

void TUzyteDostawy::ApplyToLots(TDostawyLista& deliveries, const ApplyOptions& options)
{
    for (int i = 0; i < Count(); ++i) {
        if (options.Received && options.Received->Contains(deliveries.Towar, ids_[static_cast<size_t>(i)]))
            continue;
        TDostawa* delivery = deliveries.FindById(ids_[static_cast<size_t>(i)]);
        if (!delivery) {
            // An automatic delivery taken here keeps its own producer, date and supplier, since
            // those are set only on a new delivery or one found by its id.
            if (options.UseAutomatic)
                delivery = deliveries.FindAutoCreated();
            if (!delivery) {
                delivery = deliveries.AddDelivery(options.Producer.value_or(""), options.Date);
                if (options.OrderSupplier)
                    delivery->SetSupplier(*options.OrderSupplier);
                delivery->Utworzona = true;
                if (options.CopyTemplate)
                    delivery->CopyFrom(deliveries.Template(), true, false);
            }
            // The entry now names the delivery really used, so a later call that reverses the
            // booking looks up that one.
            ids_[static_cast<size_t>(i)] = delivery->Id;
        } else if (options.Producer) {
            delivery->SetProducent(*options.Producer);
            delivery->SetDate(options.Date);
            if (options.OrderSupplier)
                delivery->SetSupplier(*options.OrderSupplier);
        }
        const int warehouse = warehouses_[static_cast<size_t>(i)];
        // Drained before the current quantity is read, so that current includes any change the
        // draining makes to this delivery.
        const Currency extra = options.TakeTouched ? deliveries.DrainTouchedLots(warehouse, delivery) : Currency();
        const Currency entry = GetEntryQuantity(i);
        const Currency current = delivery->GetQuantity(warehouse, options.Reserved);
        // With current 5, extra 2 and entry 3 the result is 10 when adding and 4 when subtracting;
        // the drained quantity is added in both cases.
        delivery->SetQuantity(warehouse, options.Reserved, current + extra + (options.Add ? entry : -entry));
        if (!options.ApplyingDifferences)
            delivery->Dotknieta = true;
    }
}

TUzyteDostawy* TUzyteDostawyLista::AddNew()
{
    auto record = std::make_unique<TUzyteDostawy>();
    // Taken before the move, which empties record. The list owns the object, so the returned
    // pointer is valid only while the record stays in it.
    TUzyteDostawy* added = record.get();
    Add(std::move(record));
    return added;
}

std::unique_ptr<TUzyteDostawy> TUzyteDostawyLista::Delete(int i, bool free)
{
    std::unique_ptr<util::TStrClass> record = Extract(i);
    // The record has left the list either way; here it is destroyed on return.
    if (free)
        return nullptr;
    // The cast holds because NewItem and AddNew create nothing but TUzyteDostawy.
    return std::unique_ptr<TUzyteDostawy>(static_cast<TUzyteDostawy*>(record.release()));
}

void TUzyteDostawyLista::Assign(const TUzyteDostawyLista& source)
{
    // Clearing would otherwise empty the source before it is copied.
    if (this == &source)
        return;
    Clear();
    AppendFrom(source);
}

void TUzyteDostawyLista::AppendFrom(const TUzyteDostawyLista& source)
{
    // Counted once before the loop, so appending a list to itself doubles it instead of never
    // ending.
    const int count = source.Count();
    for (int i = 0; i < count; ++i)
        AddNew()->Assign(*source.GetItem(i));
}

std::string PackPositionQuantities(const std::vector<Currency>& quantities)
{
    TUzyteDostawyLista list;
    // Each quantity becomes a single entry with an empty id in warehouse 0, rounded on the way:
    // 1.2345 is read back as 1.235.
    for (const Currency quantity : quantities)
        list.AddNew()->AddQuantity("", 0, quantity);
    return list.GetAsString();
}

std::vector<Currency> ReadPositionQuantities(std::string_view text)
{
    TUzyteDostawyLista list;
    list.SetAsString(text);
    std::vector<Currency> quantities;
    quantities.reserve(static_cast<size_t>(list.Count()));
    // -1 sums over all warehouses, so records with several entries also give one quantity per
    // position.
    for (int i = 0; i < list.Count(); ++i)
        quantities.push_back(list.GetItem(i)->GetQuantity(-1));
    return quantities;
}

}  // namespace orv::trade
