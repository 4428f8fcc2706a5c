/*
 * Packs and unpacks price level tables, finds levels by key or index, and turns a level into a
 * factor that prices are multiplied or divided by. A price goes through EffectiveLevel to pick the
 * level, PriceLevelFactor to get the factor, and ApplyPriceLevel to use it and round.
 * PriceLevelKeeper holds the current table in memory and two others as packed text: the one set
 * aside while a document is open and the one before the last change. Loading a document and
 * restoring afterwards are meant to come in pairs.
 */
#include "trade/levels/price_levels.h"

#include "trade/amounts/money_rounding.h"
#include "util/amounts/amounts.h"
#include "util/list_routines/string_list_routines.h"
#include "util/records/packed_record.h"
#include "util/text/text_helpers.h"

namespace orv::trade {

using model::SectionCode;

namespace {

constexpr Currency kOne = Currency::FromUnits(1);
constexpr Currency kHundred = Currency::FromUnits(100);
// Two no-break spaces (Windows-1250 0xA0).
constexpr std::string_view kChoiceSeparator = "\xA0\xA0";

bool LevelsApply(const PriceLevelScope& scope)
{
    return !scope.InComponents && scope.Kind != SectionCode::kGoods && scope.Kind != SectionCode::kOrder &&
           scope.Kind != SectionCode::kPurchase && scope.Kind != SectionCode::kWaste;
}

}  // namespace

std::string PackPriceLevels(const PriceLevelTable& table)
{
    // The record separator is written even when the names are empty, so a packed table is never an
    // empty string; PriceLevelKeeper relies on this.
    return util::CurrArrayToPackedText(table.Percents) + util::kRecordSeparator +
           util::JoinStrings(table.Names, util::kFieldSeparator);
}

PriceLevelTable UnpackPriceLevels(std::string_view text)
{
    PriceLevelTable table;
    // Without a separator the whole text is taken as percents, and the names are filled in below.
    const size_t split = text.find(util::kRecordSeparator);
    const std::string_view percents = text.substr(0, split);
    const std::string_view names = split == std::string_view::npos ? std::string_view() : text.substr(split + 1);
    util::PackedTextToCurrArray(table.Percents, percents);
    // An unpacked table has at least one level, a nameless 0 % if nothing was stored.
    if (table.Percents.empty())
        table.Percents.push_back(Currency{});
    if (names.empty())
        table.Names = util::TStringList{""};
    else
        util::SplitIntoStrings(table.Names, names, util::kFieldSeparator);
    // The two parts are kept parallel: a stored table is never cut short
    // by its names, and surplus names have no level.
    while (table.Names.Count() < table.Count())
        table.Names.Add("");
    while (table.Names.Count() > table.Count())
        table.Names.Delete(table.Names.Count() - 1);
    return table;
}

std::string MakePriceLevelKey(std::string_view name, Currency percent)
{
    // The name must not contain the field separator, because parsing ends the name at the first
    // one.
    return std::string(name) + util::kFieldSeparator + util::CurrToPacked(percent);
}

PriceLevelKey ParsePriceLevelKey(std::string_view key)
{
    if (key.empty())
        return {};
    const size_t split = key.find(util::kFieldSeparator);
    PriceLevelKey parsed;
    parsed.Name = std::string(key.substr(0, split));
    // A key that is only a name gets the no-data percent, so it is found by that name and not by a
    // percent.
    parsed.Percent = split == std::string_view::npos ? Currency::NoData() : util::PackedToCurr(key.substr(split + 1));
    return parsed;
}

std::string PriceLevelKeyAt(const PriceLevelTable& table, int level)
{
    if (!table.Has(level))
        return {};
    return MakePriceLevelKey(table.Names.Strings(level), table.Percents[static_cast<size_t>(level)]);
}

int FindLevelOfKey(const PriceLevelTable& table, std::string_view key)
{
    if (key.empty())
        return -1;
    const PriceLevelKey parsed = ParsePriceLevelKey(key);
    // A unique name wins even if its percent has changed. With the names A, B, A at 5, 10 and 15
    // %, the key "A" with 15 % is ambiguous by name and is found by percent at index 2.
    if (!parsed.Name.empty() && util::CountTextInList(table.Names, parsed.Name) == 1)
        return util::IndexOfText(parsed.Name, table.Names);
    // An index past the end means the percent was not found.
    const int byPercent = util::IndexOfCurr(table.Percents, parsed.Percent);
    return byPercent < table.Count() ? byPercent : -1;
}

int GetBasePriceLevel(const PriceLevelTable& table)
{
    // Index 0 fails Has() in an empty table, so PriceLevelFactor then answers 1.
    if (table.Percents.empty())
        return 0;
    return util::NearestCurrIndex(table.Percents, true, Currency{});
}

int EffectiveLevel(const PriceLevelTable& table, int level, int currentLevel)
{
    if (level == -1)
        level = currentLevel;
    // In a table of three levels, -1 with currentLevel 2 gives 2, but level 7 goes straight to the
    // base level without trying currentLevel.
    return table.Has(level) ? level : GetBasePriceLevel(table);
}

Currency PriceLevelFactor(const PriceLevelTable& table, const PriceLevelScope& scope, const PriceLevelStep& step)
{
    if (!step.Force && !LevelsApply(scope))
        return kOne;
    const int level = EffectiveLevel(table, step.Level, step.CurrentLevel);
    if (!table.Has(level))
        return kOne;
    // A percent of 12.5 gives 1 - 0.125 = 0.875, and 100 gives 0.
    return kOne - MulDivKept(table.Percents[static_cast<size_t>(level)], kOne, kHundred);
}

Currency ApplyPriceLevel(const PriceLevelTable& table, const PriceLevelScope& scope, const PriceLevelStep& step,
                         Currency price)
{
    const Currency factor = PriceLevelFactor(table, scope, step);
    // Starting from the price covers taking off a 100 % level: its factor is 0, and the division
    // is skipped.
    Currency result = price;
    if (step.Apply)
        result = MulDivKept(price, factor, kOne);
    else if (factor.Raw() != 0)
        result = MulDivKept(price, kOne, factor);
    // Rounding means that applying and taking off are not exact opposites: at 50 %, 0.01 becomes
    // 0.005 and rounds to 0.01, and taking the level off that gives 0.02.
    return RoundMoney(result);
}

Currency ApplyLevelOf(const PriceLevelContext& context, int level, Currency price, bool apply)
{
    if (!context.Table)
        return RoundMoney(price);
    // Force stays false, so the context's scope decides whether the level counts.
    return ApplyPriceLevel(*context.Table, context.Scope,
                           {.Apply = apply, .Level = level, .CurrentLevel = context.CurrentLevel}, price);
}

std::string LevelSurchargeText(Currency percent)
{
    // The sign is turned: a stored percent of -10 reads as "10%".
    return util::FormatAmount(-percent, {.WholeIfInteger = true, .TrimZero = true}) + "%";
}

std::string LevelChoiceText(const PriceLevelTable& table, int level)
{
    if (!table.Has(level))
        return {};
    return util::JoinNonEmptyParts({LevelSurchargeText(table.Percents[static_cast<size_t>(level)]),
                                    table.Names.Strings(level)},
                                   kChoiceSeparator);
}

void SortPriceLevels(PriceLevelTable& table)
{
    // The helper sorts ascending and moves the names along, so the percents are negated before and
    // after: 0, 10, -5 become 0, -10, 5, sort to -10, 0, 5 and end as 10, 0, -5.
    for (Currency& percent : table.Percents)
        percent = -percent;
    util::SortWithCurrArray(table.Names, table.Percents);
    for (Currency& percent : table.Percents)
        percent = -percent;
}

int CarriedLevel(const PriceLevelTable& before, const PriceLevelTable& after, int level)
{
    if (!before.Has(level))
        return level;
    const Currency percent = before.Percents[static_cast<size_t>(level)];
    const std::string& name = before.Names.Strings(level);
    for (int i = 0; i < after.Count(); ++i)
        if (after.Percents[static_cast<size_t>(i)] == percent && after.Names.Strings(i) == name)
            return i;
    // The index kept here may lie outside the new table; EffectiveLevel then reads it as the base
    // level.
    return level;
}

void PriceLevelKeeper::SetSettingsTable(std::string_view packed)
{
    // The copy set aside is not touched, so calling this with a document open would be undone by
    // the next restore.
    table_ = packed.empty() ? PriceLevelTable{} : UnpackPriceLevels(packed);
    ownTable_ = false;
}

bool PriceLevelKeeper::LoadDocumentTable(const std::string& documentPacked)
{
    // Restore before loading another document, otherwise the first document's own table would be
    // set aside as the settings' one.
    saved_ = PackPriceLevels(table_);
    // The packed texts are compared, not the levels they hold.
    ownTable_ = !documentPacked.empty() && documentPacked != saved_;
    if (ownTable_)
        table_ = UnpackPriceLevels(documentPacked);
    return ownTable_;
}

bool PriceLevelKeeper::RestoreGlobalPriceLevels()
{
    if (saved_.empty())
        return false;
    table_ = UnpackPriceLevels(saved_);
    // An empty copy marks that nothing is set aside, so a second restore answers false and changes
    // nothing.
    saved_.clear();
    ownTable_ = false;
    return true;
}

// Until RememberPrevious has run, this is the current table. Restoring does not clear it, so
// remember the table before each change whose rows are to be carried over.
PriceLevelTable PriceLevelKeeper::Previous() const { return previous_.empty() ? table_ : UnpackPriceLevels(previous_); }

}  // namespace orv::trade
