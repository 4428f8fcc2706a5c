/*
 * Keeps colours in a plain list searched from the front, so the first entry of an identifier
 * counts; reading a colour leaves the list as it is, while setting one appends a missing entry.
 */
#include "model/color_ids.h"

namespace orv::model {

void TKolorID::ExchangeFields()
{
    FieldInt(Id);
    FieldInt(Color);
}

TKolorID* TKoloryIDLista::Existing(std::int32_t id) const
{
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->Id == id)
            return Items(i);
    return nullptr;
}

TKolorID* TKoloryIDLista::Find(std::int32_t id, bool add)
{
    if (TKolorID* entry = Existing(id))
        return entry;
    if (!add)
        return nullptr;
    TKolorID* entry = AddNew();
    entry->Id = id;
    return entry;
}

std::int32_t TKoloryIDLista::ColorOf(std::int32_t id) const
{
    const TKolorID* entry = Existing(id);
    return entry != nullptr ? entry->Color : defaultColor_;
}

// Passing true makes Find append when needed, so its result can be dereferenced without a null
// test.
void TKoloryIDLista::SetColor(std::int32_t id, std::int32_t color) { Find(id, true)->Color = color; }

}  // namespace orv::model
