#pragma once

// The user's foreign currencies, each with its rate history, the lines of
// the currency pickers, and the reading of the national bank's rate tables
// (XML root "tabela_kursow"; table A gives mid rates, table C buying and
// selling rates).

#include "model/exchange_rates.h"
#include "util/amounts/currency.h"
#include "util/dates/date_time.h"
#include "util/lists/string_list.h"
#include "util/records/str_class.h"

#include <memory>
#include <string>
#include <string_view>

namespace orv::model {

// Stored as two fields: the code, then the escaped packed text of the whole
// rate history.
class TWaluta : public util::TStrClass2 {
public:
    std::string Code;
    TKursyWalutyLista Rates;

    void SaveToStrings(util::TStringList& fields) const override;
    void LoadFromStrings(const util::TStringList& fields) override;
};

class TWalutyLista : public util::TStrList2 {
public:
    // The third field of a currency stays empty.
    static constexpr int kFieldCount = 3;

    TWalutyLista() : TStrList2(kFieldCount) {}

    std::unique_ptr<util::TStrClass> NewItem() const override;
    TWaluta* GetItem(int index) const { return static_cast<TWaluta*>(Items(index)); }

    // The first currency whose code equals code exactly (case included) and
    // which is not except; when there is none and add is set, a new currency
    // with that code appended; otherwise none.
    [[nodiscard]] TWaluta* FindOrAdd(std::string_view code, bool add, const TWaluta* except = nullptr);
    // Every currency of source into the currency of the same code here (added
    // when missing), all fields copied.
    void CopyFrom(const TWalutyLista& source);
    // By code, in byte order.
    void SortByCode();
    // The lines of a currency picker for the rate kind on the day: with
    // pickerMode first "zł" (no object) and last "<Edytuj waluty>"; between
    // them per currency (its object) the code, six no-break spaces, the rate
    // with four decimals, " zł" and "*" when the rate is derived.  Asks every
    // history for the day's rate, so derived records may be added.
    util::TStringList DisplayItems(int kind, bool pickerMode, orv::DateTime day);
    // Applies one rate table of the national bank to the currencies kept
    // here.  A text that is not XML raises util::xml::XmlError; a table with
    // another root element changes nothing; a table whose publication date
    // does not read raises orv::Error and changes nothing.  now serves the
    // reading of a date with a two-digit year.
    void ParseRateTable(std::string_view xml, orv::DateTime now = util::Now());
};

// An amount as the program shows money: the amount, a space and the
// currency code, or "zł" for the home currency (an empty code or "PLN").
std::string FormatMoney(Currency value, std::string_view currencyCode);

}  // namespace orv::model
