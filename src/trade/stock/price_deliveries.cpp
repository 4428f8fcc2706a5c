/*
 * Keeps one owned delivery copy per document position, indexed like the positions themselves.
 * Copies are made on demand from the nearest source that has the goods, or directly when a loaded
 * order is read in, and edits stay in the copy until ApplyToLot hands them to a working delivery.
 * Lots live on the heap, so a reference to one survives growth of the vector but not the
 * replacement or deletion of its entry.
 */
#include "trade/stock/price_deliveries.h"

#include "trade/stock/delivery_utils.h"
#include "util/text/locale_compare.h"

namespace orv::trade {

namespace {

// The delivery of the id in the list, else its last one; none when empty.
const TDostawa* ByIdOrLast(const TDostawyLista& list, std::string_view id)
{
    // An empty id is never searched for; it goes straight to the last delivery.
    if (const TDostawa* found = id.empty() ? nullptr : list.FindById(id))
        return found;
    return list.Count() > 0 ? list.GetDelivery(list.Count() - 1) : nullptr;
}

}  // namespace

std::unique_ptr<TDostawa> TCenyLista::Empty(std::string_view goods) const
{
    auto lot = std::make_unique<TDostawa>(deliveries_.Setup().Rules);
    lot->Towar = std::string(goods);
    return lot;
}

std::unique_ptr<TDostawa> TCenyLista::NewCopy(std::string_view goods, std::string_view id) const
{
    // Sources are tried from nearest to farthest, and each later step runs only while none was
    // found. A working list that is loaded but empty therefore still leads to the stored one.
    const TDostawa* source = nullptr;
    for (int j = 0; !source && j < Count(); ++j) {
        const Entry& other = entries_[static_cast<size_t>(j)];
        if (other.Lot && util::AnsiSameText(other.Goods, goods) && util::AnsiSameText(other.Lot->Id, id))
            source = other.Lot.get();
    }
    if (!source)
        if (const TDostawyLista* working = deliveries_.Working().Get(goods, false))
            source = ByIdOrLast(*working, id);
    // Declared outside the block because source may point into this list until the copy is
    // assigned. A stored value that cannot be read leaves the list empty, and the result is then
    // an empty delivery.
    std::unique_ptr<TDostawyLista> stored;
    if (!source) {
        const DeliverySetup& setup = deliveries_.Setup();
        stored = std::make_unique<TDostawyLista>(setup.Rules, setup.Random);
        stored->Load(setup.Sources, goods);
        source = ByIdOrLast(*stored, id);
    }
    std::unique_ptr<TDostawa> copy = Empty(goods);
    if (source)
        copy->Assign(*source);
    return copy;
}

TCenyLista::Entry& TCenyLista::Slot(int i)
{
    if (i >= Count())
        entries_.resize(static_cast<size_t>(i) + 1);
    return entries_[static_cast<size_t>(i)];
}

TDostawa& TCenyLista::GetForPosition(int i, std::string_view goods, std::string_view id)
{
    // Either id matches: if "X" was asked for and the last delivery "B" was copied, both "X" and
    // "B" find this entry again, so edits made in it are not lost to a rebuild.
    if (i < Count()) {
        const Entry& entry = entries_[static_cast<size_t>(i)];
        if (entry.Lot && util::AnsiSameText(entry.Goods, goods) &&
            (util::AnsiSameText(entry.Lot->Id, id) || util::AnsiSameText(entry.Id, id)))
            return *entry.Lot;
        // Erased before NewCopy searches the entries, so the outdated copy cannot serve as its own
        // source. The insert below puts later positions back at their indexes.
        entries_.erase(entries_.begin() + i);
    }
    std::unique_ptr<TDostawa> copy = NewCopy(goods, id);
    Entry made{.Goods = std::string(goods), .Id = std::string(id), .Lot = std::move(copy)};
    // With 2 entries and i = 4, the list grows to 4 by two empty entries and the insert makes the
    // fifth.
    if (i > Count())
        entries_.resize(static_cast<size_t>(i));
    return *entries_.insert(entries_.begin() + i, std::move(made))->Lot;
}

TDostawa* TCenyLista::FindForPosition(int i, std::string_view goods) const
{
    if (i < 0 || i >= Count())
        return nullptr;
    const Entry& entry = entries_[static_cast<size_t>(i)];
    return entry.Lot && util::AnsiSameText(entry.Goods, goods) ? entry.Lot.get() : nullptr;
}

Currency TCenyLista::AddForPosition(std::string_view goods, std::string_view id, bool net, Currency price, int i)
{
    TUzyteDostawyLista& used = deliveries_.Used();
    const bool hasEntries = i < used.Count() && used.GetItem(i)->Count() > 0;
    const TDostawa* source = nullptr;
    if (hasEntries && !id.empty())
        source = deliveries_.Working().Get(goods, true)->FindById(id);
    std::unique_ptr<TDostawa> copy = Empty(goods);
    if (source)
        copy->Assign(*source);
    const PriceAsked purchase{.Net = net, .Purchase = true};
    // The price is read before it is replaced, so the caller gets the delivery's own: with 10 in
    // the delivery and 12 in the document, the copy ends at 12 and 10 is returned.
    const Currency found = copy->GetPrice(purchase);
    if (found != price)
        copy->SetPrice(purchase, price);
    Entry& entry = Slot(i);
    // Replacing the whole entry also resets its Changed flag to false.
    entry = {.Goods = std::string(goods), .Id = std::string(id), .Lot = std::move(copy)};
    return found;
}

void TCenyLista::ApplyToLot(std::string_view goods, int i, const TUzyteDostawy& record)
{
    const TDostawa* copy = FindForPosition(i, goods);
    if (!copy || record.Count() == 0)
        return;
    // A copy of no delivery has no date: the delivery keeps its own.
    if (TDostawa* lot = deliveries_.Working().Get(goods, true)->FindById(record.FirstId()))
        lot->CopyFrom(*copy, true, copy->Data == 0);
}

void TCenyLista::DeleteAt(int i)
{
    // Later entries move down by one, so this has to go together with removing the same position
    // from the document.
    if (i >= 0 && i < Count())
        entries_.erase(entries_.begin() + i);
}

bool TCenyLista::Changed(int i) const { return i >= 0 && i < Count() && entries_[static_cast<size_t>(i)].Changed; }

void TCenyLista::SetChanged(int i, bool changed)
{
    if (i >= 0 && i < Count())
        entries_[static_cast<size_t>(i)].Changed = changed;
}

}  // namespace orv::trade
