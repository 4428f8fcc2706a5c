#pragma once

// Statutory and tax-arrears interest: the histories of the yearly rates, the
// downloaded rate table (XML root "Odsetki"), the packed form kept in the
// settings, and the interest on an amount over a range of days.

#include "util/amounts/currency.h"
#include "util/dates/date_time.h"
#include "util/records/str_class.h"

#include <memory>
#include <string>
#include <string_view>

namespace orv::model {

// Stored as two fields: the yearly percent as packed hundredths, then the
// first day of the rate as a packed date.
class TStawka : public util::TStrClass2 {
public:
    orv::Currency Rate;
    orv::DateTime Start = 0;

    void SaveToStrings(util::TStringList& fields) const override;
    void LoadFromStrings(const util::TStringList& fields) override;
};

// One rate history, kept newest first as the table lists it.  Each rate
// applies from its Start to the day before the next newer Start; the newest
// until 1 January 3000.  The computations order the rates by Start
// themselves, so a history kept in another order gives the same results.
class TStawkiLista : public util::TStrList2 {
public:
    static constexpr int kFieldCount = 2;

    TStawkiLista() : TStrList2(kFieldCount) {}

    std::unique_ptr<util::TStrClass> NewItem() const override;
    TStawka* GetItem(int index) const { return static_cast<TStawka*>(Items(index)); }

    // The interest on amount from the day from to the day to, both counted:
    // per rate in force, the overlapping days as ten-thousandths of a year
    // (days x 10000 / 365.25, rounded), the part rounded to two decimals;
    // the sum of the parts.  Raises util::ConvertError when the sum leaves an
    // amount's range (the rates of a damaged table).
    orv::Currency CalcInterest(orv::Currency amount, orv::DateTime from, orv::DateTime to) const;
    // The newest rate as an amount followed by "%"; empty for an empty
    // history.
    void CurrentRateText(std::string& text) const;
};

class TOdsetki {
public:
    TStawkiLista Statutory;  // "Ustawowe"
    TStawkiLista Tax;        // "Podatkowe"

    // The packed text of Statutory, a TAB, the packed text of Tax.  An empty
    // text changes nothing; a text without a TAB loads Statutory only.
    void LoadFromString(std::string_view text);
    void SaveToString(std::string& text) const;
    // Reads a downloaded table: each history the table holds is replaced by
    // its rates in document order; a history it does not mention keeps its
    // rates; a table with another root element changes nothing.  A text
    // that is not XML raises util::xml::XmlError, a rate whose start does not
    // read as a date raises orv::Error; both change nothing.  now serves the
    // reading of a date with a two-digit year.
    void ParseXml(std::string_view xml, orv::DateTime now = util::Now());
};

}  // namespace orv::model
