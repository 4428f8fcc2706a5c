#pragma once

// Price levels: named percentages that turn the base sale price of a
// position into the price it is sold at.  A level of percent p has the
// factor 1 − p/100 (p = 5 lowers prices by 5 %, p = −10 raises them by
// 10 %); the user sees and types the surcharge −p ("Dolicz").  A table has
// 1 to 16 levels (a document stores each position's level as one
// hexadecimal digit); the default table is one level of 0 % without a name.
//
// The packed table (settings "towary"/"poziomy", a document's header key
// "pzm"): the percents as compact amounts in hundredths joined by 0x95,
// then 0x96, then the names joined by 0x95.  The level key names a level
// apart from its index: the name, 0x95, the percent in hundredths.

#include "model/section_codes.h"
#include "util/amounts/currency.h"
#include "util/amounts/dynamic_arrays.h"
#include "util/lists/string_list.h"

#include <string>
#include <string_view>

namespace orv::trade {

inline constexpr int kMaxPriceLevels = 16;

struct PriceLevelTable {
    // One percent per level.
    util::TFlArr Percents{Currency{}};
    // The levels' remarks ("Uwagi"), parallel to the percents; may be empty
    // and need not be unique.
    util::TStringList Names{""};

    int Count() const { return static_cast<int>(Percents.size()); }
    bool Has(int level) const { return level >= 0 && level < Count(); }
};

// The packed table; the default one packs as 0x20 0x96.
std::string PackPriceLevels(const PriceLevelTable& table);
// The reverse.  An empty names part gives one empty name; a table with
// fewer names than percents has its names padded with empty ones.  Raises
// util::ConvertError for a percent that is not a compact amount.
PriceLevelTable UnpackPriceLevels(std::string_view text);

std::string MakePriceLevelKey(std::string_view name, Currency percent);
struct PriceLevelKey {
    std::string Name{};
    // The no-data amount (2147483647) for the empty key: it matches no
    // level.
    Currency Percent = Currency::NoData();
};
PriceLevelKey ParsePriceLevelKey(std::string_view key);
// The key of level i of the table; empty for an index outside it.
std::string PriceLevelKeyAt(const PriceLevelTable& table, int level);
// The level a key names: its name when that occurs exactly once in the
// table (without regard to case), else the first level of its percent;
// -1 when none.
int FindLevelOfKey(const PriceLevelTable& table, std::string_view key);

// The base level: the first level of 0 %; otherwise, scanning from the
// last level, the first one above 0 % (the first level when none is), or
// the level after it when that is strictly nearer to 0 %.
int GetBasePriceLevel(const PriceLevelTable& table);
// The level index a caller means: -1 stands for currentLevel, and for the
// base level when that is -1 too; an index outside the table counts as the
// base level.
int EffectiveLevel(const PriceLevelTable& table, int level, int currentLevel);

// Where a level is applied: documents priced by purchase prices (orders,
// purchases, waste records), the goods page and the components of a
// composite take prices without levels unless forced.
struct PriceLevelScope {
    model::SectionCode Kind = model::SectionCode::kSalesInvoice;
    bool InComponents = false;
};
struct PriceLevelStep {
    // Apply the level (else take it off).
    bool Apply = true;
    // -1: CurrentLevel, then the base level.
    int Level = -1;
    // The level of the selected position; -1 for none.
    int CurrentLevel = -1;
    bool Force = false;
};
// The level factor 1 − p/100 to four decimals (halves to even); 1 where
// levels do not apply.
Currency PriceLevelFactor(const PriceLevelTable& table, const PriceLevelScope& scope, const PriceLevelStep& step);
// The price with the level applied (price × F) or taken off (price / F;
// the price itself when F is 0), kept to four decimals (ties to even), then
// rounded to two decimals (halves away from zero).  So a level that does
// not apply still rounds the price.  Raises AmountOutOfRange when the
// result does not fit an amount.
Currency ApplyPriceLevel(const PriceLevelTable& table, const PriceLevelScope& scope, const PriceLevelStep& step,
                         Currency price);

// What the levels of an editor's rows are applied with.
struct PriceLevelContext {
    // Null: no levels are kept (prices are only rounded).
    const PriceLevelTable* Table = nullptr;
    PriceLevelScope Scope{};
    // The level of the selected position; -1 for none.
    int CurrentLevel = -1;
};
// ApplyPriceLevel with the context's table (not forced).
Currency ApplyLevelOf(const PriceLevelContext& context, int level, Currency price, bool apply = true);

// A level's surcharge as the choice list and the level editor show it:
// −p without decimals when whole, one trailing zero cut, then "%".
std::string LevelSurchargeText(Currency percent);
// The text of a level choice item: the surcharge and the name joined by
// two no-break spaces, an empty name left out.
std::string LevelChoiceText(const PriceLevelTable& table, int level);

// The level editor's order: by surcharge ascending (percent descending),
// equal surcharges by name (the locale's case-sensitive order).
void SortPriceLevels(PriceLevelTable& table);

// A row's level index carried from before to after, a table that holds
// the same levels in another order (and maybe more): the index in after of
// the level of the same percent and name; the index itself when before has
// no such level or after lacks it.
int CarriedLevel(const PriceLevelTable& before, const PriceLevelTable& after, int level);

// The table of the open document and what is kept aside while it is open:
// the settings' table (a document may bring a table of its own), and the
// table before the last change, from which rows are mapped to the new one.
class PriceLevelKeeper {
public:
    PriceLevelTable& Table() { return table_; }
    const PriceLevelTable& Table() const { return table_; }
    // The settings' table becomes the current one (the program's start).
    void SetSettingsTable(std::string_view packed);
    // A document is loaded with its header's "pzm": the current table is
    // kept aside, and a document's own table (not empty and not the same
    // as the settings') takes its place.  Answers whether it did.
    bool LoadDocumentTable(const std::string& documentPacked);
    // Editing ended: the table kept aside comes back.  False when nothing
    // was kept.
    bool RestoreGlobalPriceLevels();
    bool OwnTable() const { return ownTable_; }
    // The table before a change, packed (RememberPrevious) and read back.
    void RememberPrevious() { previous_ = PackPriceLevels(table_); }
    PriceLevelTable Previous() const;

private:
    PriceLevelTable table_{};
    std::string saved_{};
    std::string previous_{};
    bool ownTable_ = false;
};

}  // namespace orv::trade
