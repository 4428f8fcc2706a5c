/*
 * Chooses the price level that a company's turnover together with the open document's value has
 * earned. Thresholds are kept in ascending order, and SetThreshold restores that order because
 * ChooseLevel scans from the highest down. SetCompany must run before ChooseLevel, since it
 * fetches the turnover that the choice adds to the document's value. The list also remembers the
 * level last left, so that a document whose value falls again can return to it.
 */
#include "trade/levels/turnover_levels.h"

#include "util/records/packed_record.h"

#include <algorithm>

namespace orv::trade {

using model::SectionCode;

void TPoziomOdObrotow::ExchangeFields()
{
    // One method serves both directions, so key and threshold keep the same order in each. The key
    // holds a field separator of its own and has to be escaped.
    if (Writing())
        WriteRaw(util::EscapeNestedSeparators(Key));
    else
        Key = util::UnescapeNestedSeparators(ReadRaw());
    FieldCurrency(Threshold);
}

bool KindTakesTurnoverLevel(SectionCode kind)
{
    return kind != SectionCode::kOrder && kind != SectionCode::kCorrection && kind != SectionCode::kPurchase &&
           kind != SectionCode::kGoods && kind != SectionCode::kWaste;
}

TPoziomOdObrotow* TPoziomOdObrotowLista::Find(std::string_view key, bool create)
{
    for (int i = 0; i < Count(); ++i)
        if (Get(i)->Key == key)
            return Get(i);
    if (!create)
        return nullptr;
    TPoziomOdObrotow* record = AddNew();
    record->Key = std::string(key);
    return record;
}

Currency TPoziomOdObrotowLista::Threshold(std::string_view key) const
{
    for (int i = 0; i < Count(); ++i)
        if (Get(i)->Key == key)
            return Get(i)->Threshold;
    return {};
}

void TPoziomOdObrotowLista::SetThreshold(std::string_view key, Currency value)
{
    if (value == Currency()) {
        // A threshold of 0 is stored as no record, so clearing the last one empties the list and
        // makes IsActive false.
        if (TPoziomOdObrotow* record = Find(key, false))
            DeleteItem(record);
        return;
    }
    TPoziomOdObrotow* record = Find(key, true);
    // A record just created holds 0 and the value here is not 0, so a new record always goes on to
    // the sort.
    if (record->Threshold == value)
        return;
    record->Threshold = value;
    Sort([](const util::TStrObj& a, const util::TStrObj& b) {
        const Currency x = static_cast<const TPoziomOdObrotow&>(a).Threshold;
        const Currency y = static_cast<const TPoziomOdObrotow&>(b).Threshold;
        return x < y ? -1 : (y < x ? 1 : 0);
    });
}

bool TPoziomOdObrotowLista::IsActive(const TurnoverScope& scope) const
{
    return scope.PriceLevels && Count() > 0 && scope.Positions && KindTakesTurnoverLevel(scope.Kind);
}

bool TPoziomOdObrotowLista::SetCompany(const std::string& identifier, const TurnoverScope& scope,
                                       const std::function<Currency(const std::string&)>& turnover)
{
    // The remembered level is dropped even when the company stays the same and the answer is
    // false.
    remembered_ = -1;
    // An inactive scope leaves the held company alone, so the first call with an active scope
    // still notices the change and reads the turnover.
    if (!IsActive(scope) || identifier == company_)
        return false;
    company_ = identifier;
    turnover_ = {};
    // A negative turnover counts as 0 and cannot eat into the document's value.
    if (!identifier.empty() && turnover)
        turnover_ = std::max(turnover(identifier), Currency());
    return true;
}

bool TPoziomOdObrotowLista::Reached(const PriceLevelTable& table, int level, Currency total) const
{
    // A level without a record has threshold 0, so any total of 0 or more reaches it.
    return table.Has(level) && total >= Threshold(PriceLevelKeyAt(table, level));
}

TurnoverChoice TPoziomOdObrotowLista::ChooseLevel(const TurnoverChoiceInput& input)
{
    TurnoverChoice choice;
    if (!input.Table)
        return choice;
    const PriceLevelTable& table = *input.Table;
    const Currency total = turnover_ + input.DocumentValue;
    std::string key;
    // With thresholds 1000 and 5000, a turnover of 4800 and a document of 300 make 5100 and reach
    // the second. Among equal thresholds the last record wins.
    for (int i = Count() - 1; i >= 0; --i)
        if (Get(i)->Threshold <= total) {
            key = Get(i)->Key;
            break;
        }
    int index = -1;
    for (int i = 0; i < table.Count() && !key.empty(); ++i)
        if (PriceLevelKeyAt(table, i) == key) {
            index = i;
            break;
        }
    // The mark is set before the fallbacks and the manual pick, so it shows only a level reached
    // by its threshold. MarkOnly leaves before any state changes.
    choice.Marked = index;
    if (input.MarkOnly)
        return choice;
    // Nothing was reached, or the reached key is not in the table. Say only level 2 has a
    // threshold, 1000, and it was applied over level 0: when the total drops to 800, level 2
    // fails, and the remembered level 0 is taken.
    if (index == -1) {
        if (Reached(table, input.ChosenLevel, total))
            index = input.ChosenLevel;
        else if (remembered_ >= 0 && Reached(table, remembered_, total))
            index = remembered_;
        else
            index = GetBasePriceLevel(table);
    }
    if (input.ManualLevel && *input.ManualLevel >= 0) {
        if (*input.ManualLevel != index)
            index = *input.ManualLevel;
        else
            *input.ManualLevel = -1;
    }
    // The level being left is remembered only on a real change; it may be -1, hence the check for
    // 0 or more above.
    if (index != input.ChosenLevel) {
        remembered_ = input.ChosenLevel;
        choice.Apply = index;
    }
    return choice;
}

}  // namespace orv::trade
