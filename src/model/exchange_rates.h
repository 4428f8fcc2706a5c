#pragma once

// The exchange rates of one currency by day.  A record holds the rates of
// one day as the national bank published them (mid rate of table A, buying
// and selling rates of table C); a day without a published table gets a
// copy of the latest earlier rates, marked as derived.

#include "util/amounts/currency.h"
#include "util/dates/date_time.h"
#include "util/records/str_class.h"

#include <memory>
#include <string>

namespace orv::model {

// Rate kinds of GetRate and the currency pickers.
enum TRateKind : int {
    kBuyRate = 0,
    kMidRate = 1,
    kSellRate = 2,  // so is any other value
};

// Stored as six fields: packed date, then the multiplier and the mid, buying
// and selling rates as packed ten-thousandths, then " " when derived.
class TKursWaluty : public util::TStrClass2 {
public:
    orv::DateTime Date = 0;
    // The number of currency units the rates refer to (1, 100 ...).
    orv::Currency Multiplier;
    orv::Currency MidRate;
    orv::Currency BuyRate;
    orv::Currency SellRate;
    // Copied from an earlier day, not published.
    bool Derived = false;

    void SaveToStrings(util::TStringList& fields) const override;
    void LoadFromStrings(const util::TStringList& fields) override;

    // 0 the buying rate, 1 the mid rate, any other the selling rate.
    orv::Currency GetRate(int kind) const;
};

// The rate history of one currency, one record per day.
class TKursyWalutyLista : public util::TStrList2 {
public:
    static constexpr int kFieldCount = 6;
    // The newest records TrimmedAsString keeps.
    static constexpr int kTrimmedCount = 100;

    TKursyWalutyLista() : TStrList2(kFieldCount) {}

    std::unique_ptr<util::TStrClass> NewItem() const override;
    TKursWaluty* GetItem(int index) const { return static_cast<TKursWaluty*>(Items(index)); }

    // Earliest day first (stable).
    void SortByDate();
    // After SortByDate: the last published (not derived) record whose day is
    // not after day; none when there is none.
    TKursWaluty* LatestOnOrBefore(orv::DateTime day);
    // The record of that day.  When there is none, a derived one is appended:
    // a copy of LatestOnOrBefore(day), or when that is none of the latest
    // record, or with multiplier 1 and zero rates in an empty history.
    TKursWaluty* RateForDate(orv::DateTime day);
    // SortByDate, drops the earliest records beyond the newest 100, then the
    // packed text of the list.
    std::string TrimmedAsString();
};

}  // namespace orv::model
