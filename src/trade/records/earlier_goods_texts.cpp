#include "trade/records/earlier_goods_texts.h"

namespace orv::trade {

void TStaraNazwa::ExchangeFields()
{
    FieldInt(Position);
    FieldStr(Name);
    FieldStr(Unit);
    FieldStr(Pkwiu);
    FieldBool(NameKept);
    FieldBool(UnitKept);
    FieldBool(PkwiuKept);
}

TStaraNazwa* TStaraNazwaTowaru::FindEntry(int position, bool create)
{
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->Position == position)
            return Items(i);
    if (!create)
        return nullptr;
    TStaraNazwa* entry = AddNew();
    entry->Position = position;
    return entry;
}

}  // namespace orv::trade
