/*
 * Keeps one currency's day-by-day rate history, packs each record into six text fields and answers
 * which rates apply on a given day. A lookup returns an existing record or appends a derived copy
 * of another day's rates, so asking for a rate can grow and reorder the list.
 */
#include "model/exchange_rates.h"

#include "util/dates/dates.h"
#include "util/records/packed_record.h"

#include <cmath>

namespace orv::model {

using namespace orv::util;

void TKursWaluty::SaveToStrings(TStringList& fields) const
{
    fields.SetStrings(0, DateToPacked(Date));
    fields.SetStrings(1, CurrToPacked(Multiplier, {.FourDecimals = true}));
    fields.SetStrings(2, CurrToPacked(MidRate, {.FourDecimals = true}));
    fields.SetStrings(3, CurrToPacked(BuyRate, {.FourDecimals = true}));
    fields.SetStrings(4, CurrToPacked(SellRate, {.FourDecimals = true}));
    fields.SetStrings(5, BoolToFieldText(Derived));
}

void TKursWaluty::LoadFromStrings(const TStringList& fields)
{
    Date = PackedToDate(fields[0], 0);
    Multiplier = PackedToCurr(fields[1], {.FourDecimals = true});
    MidRate = PackedToCurr(fields[2], {.FourDecimals = true});
    BuyRate = PackedToCurr(fields[3], {.FourDecimals = true});
    SellRate = PackedToCurr(fields[4], {.FourDecimals = true});
    Derived = FieldTextToBool(fields[5]);
}

orv::Currency TKursWaluty::GetRate(int kind) const
{
    switch (kind) {
    case kBuyRate: return BuyRate;
    case kMidRate: return MidRate;
    default: return SellRate;
    }
}

std::unique_ptr<TStrClass> TKursyWalutyLista::NewItem() const { return std::make_unique<TKursWaluty>(); }

void TKursyWalutyLista::SortByDate()
{
    Sort([](const TStrClass& a, const TStrClass& b) {
        const DateTime da = static_cast<const TKursWaluty&>(a).Date;
        const DateTime db = static_cast<const TKursWaluty&>(b).Date;
        return da < db ? -1 : (da > db ? 1 : 0);
    });
}

TKursWaluty* TKursyWalutyLista::LatestOnOrBefore(DateTime day)
{
    SortByDate();
    const DateTime last = DateOf(day);
    TKursWaluty* found = nullptr;
    // The list is in ascending order here, so the last match is the latest day; among records of
    // one day the later listed one wins.
    for (int i = 0; i < Count(); ++i) {
        TKursWaluty* rate = GetItem(i);
        if (DateOf(rate->Date) <= last && !rate->Derived)
            found = rate;
    }
    return found;
}

TKursWaluty* TKursyWalutyLista::RateForDate(DateTime day)
{
    for (int i = 0; i < Count(); ++i)
        if (IsSameDay(GetItem(i)->Date, day))
            return GetItem(i);

    // This call also sorts the list, which makes the last item the newest record for the fallback
    // below. With published rates for the 2nd and 5th, day 4 copies the 2nd, while day 1 has
    // nothing earlier and copies the 5th.
    const TKursWaluty* base = LatestOnOrBefore(day);
    if (base == nullptr && !Empty())
        base = GetItem(Count() - 1);

    auto record = std::make_unique<TKursWaluty>();
    if (base != nullptr)
        record->AssignFields(*base, *this);
    else
        record->Multiplier = Currency::FromUnits(1);
    // Set after the copy, so that the base record's own date and flag don't stay in the new one.
    record->Date = DateOf(day);
    record->Derived = true;
    TKursWaluty* added = record.get();
    Add(std::move(record));
    return added;
}

std::string TKursyWalutyLista::TrimmedAsString()
{
    SortByDate();
    // Derived records count towards the limit too: of 103 records the three earliest go, and they
    // leave the list itself, not just the text.
    while (Count() > kTrimmedCount)
        DeleteAt(0);
    return GetAsString();
}

}  // namespace orv::model
