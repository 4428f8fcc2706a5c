/*
 * Packs pairs of goods name and price as text and lists them; Add asks Find first to keep a pair
 * single, while CopyFrom appends without that check.
 */
#include "trade/estimates/computed_goods.h"

#include "util/records/packed_record.h"

namespace orv::trade {

std::string TObliczonyTowar::GetAsString() const { return Name + util::kFieldSeparator + util::CurrToPacked(Price); }

void TObliczonyTowar::SetAsString(std::string_view text)
{
    // Text without a separator becomes the name whole, with price 0. The name is set before the
    // price is parsed, so a ConvertError leaves the new name beside the old price.
    const size_t at = text.find(util::kFieldSeparator);
    Name = std::string(text.substr(0, at));
    Price = at == std::string_view::npos ? Currency() : util::PackedToCurr(text.substr(at + 1));
}

TObliczonyTowar* TObliczoneTowaryLista::Find(std::string_view name, Currency price) const
{
    for (int i = 0; i < Count(); ++i) {
        TObliczonyTowar* entry = GetItem(i);
        if (entry->Name == name && entry->Price == price)
            return entry;
    }
    return nullptr;
}

void TObliczoneTowaryLista::Add(std::string_view name, Currency price)
{
    if (Find(name, price))
        return;
    auto entry = std::make_unique<TObliczonyTowar>();
    entry->Name = std::string(name);
    entry->Price = price;
    util::TStrList::Add(std::move(entry));
}

void TObliczoneTowaryLista::CopyFrom(const TObliczoneTowaryLista& other)
{
    // Count() is read on each turn, so other must be another list.
    for (int i = 0; i < other.Count(); ++i) {
        auto entry = std::make_unique<TObliczonyTowar>();
        entry->Name = other.GetItem(i)->Name;
        entry->Price = other.GetItem(i)->Price;
        util::TStrList::Add(std::move(entry));
    }
}

}  // namespace orv::trade
