/*
 * Fills a document header from what is known about the chosen company, and turns price levels into
 * the keys kept for a company and back. ApplyCompanyDefaults takes the company's stored values
 * first and the remembered ones second, and asks CompanyLevelForGoods for a price level when the
 * caller gives none. CounterpartyLevelKey works the other way, from a document's positions to one
 * key, and WithCompanyDefaultLevel puts such a key into the packed folder levels. Nothing is kept
 * between calls, and a level of -1 means that none was found.
 */
#include "trade/companies/company_defaults.h"

#include "platform/log.h"
#include "platform/win1250.h"
#include "trade/levels/folder_levels.h"
#include "trade/log_category.h"
#include "util/errors.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace orv::trade {

void ApplyCompanyDefaults(const CompanyDefaultsInput& input, CompanyHeaderTarget& header)
{
    const model::SectionCode kind = header.Kind();
    // This empty set has to be a named local: the reference below may bind to it for the rest of
    // the function.
    const RememberedHeaderValues none;
    const RememberedHeaderValues& remembered = input.Remembered ? *input.Remembered : none;
    // Without a store or an identifier this stays empty, so the remembered values decide each part
    // below.
    CounterpartyDefaults stored;
    if (input.Companies && !input.Identifier.empty())
        stored = ReadCounterpartyDefaults(*input.Companies, input.Identifier, kind, kNoPaymentTerm, input.Keys,
                                          input.Discount);
    const auto on = [&input](CompanyDefault part) { return (input.Flags & part) != 0U; };
    const auto used = [&header](HeaderField field) { return header.IsHeaderFieldUsed(field); };
    // The stored text, else the remembered one unless it is unknown.
    const auto text = [](const std::optional<std::string>& kept, const std::optional<std::string>& typed) {
        return kept ? kept : typed;
    };

    // The tests ask whether a value is present, so a discount of 0 is set too. With neither value
    // the header keeps the discount it has.
    if (on(kDefaultDiscount) && header.PositionsShown()) {
        if (stored.Discount)
            header.SetDiscount(*stored.Discount);
        else if (remembered.Discount)
            header.SetDiscount(*remembered.Discount);
    }
    // A goods level of 0 or more is taken as it is. Otherwise the header must supply its level
    // table, since an index has a meaning only there; without a table the level stays -1 and the
    // header is left alone.
    if (on(kDefaultPriceLevel) && header.PositionsShown() && input.PriceLevels) {
        int level = input.GoodsLevel;
        if (level < 0 && header.PriceLevels())
            level = CompanyLevelForGoods(header.EnteredGoods(), input.FolderLevels, remembered.LevelName,
                                         *header.PriceLevels(), input.GoodsFolder);
        if (level >= 0)
            header.SetPriceLevel(level);
    }
    if (on(kDefaultPaymentMethod) && used(HeaderField::kPaymentMethod))
        if (auto method = text(stored.PaymentMethod, remembered.PaymentMethod))
            header.SetPaymentMethod(*method);
    if (on(kDefaultDriver) && used(HeaderField::kDriver))
        if (auto driver = text(stored.Driver, remembered.Driver))
            header.SetDriver(*driver);
    if (on(kDefaultHour) && used(HeaderField::kTimeRange))
        if (auto hour = text(stored.TimeText, remembered.Hour))
            header.SetHour(*hour);
    // The sentinel must be caught before the sum, or it would be added as a number of days. The
    // floor drops the time of day: a document date of 45000.75 with a 14-day term gives 45014.
    if (on(kDefaultPaymentTerm) && used(HeaderField::kDueDate)) {
        int days = stored.PaymentDays.value_or(kNoPaymentTerm);
        if (days == kNoPaymentTerm)
            days = remembered.PaymentDays;
        if (days != kNoPaymentTerm)
            header.SetDueDate(std::floor(header.DocumentDate()) + days);
    }
    // The remembered index is used only when no stored one is present, so a stored -1 ends here
    // without a change.
    if (on(kDefaultInvoiceNeeded) && used(HeaderField::kInvoiceNeeded)) {
        const int index = stored.InvoiceNeeded.value_or(remembered.InvoiceNeeded);
        if (index != -1)
            header.SetInvoiceNeeded(index);
    }
    if (on(kDefaultBusinessEvent) && used(HeaderField::kBusinessEvent)) {
        const std::string event = stored.BusinessEvent.value_or(remembered.BusinessEvent);
        if (!event.empty())
            header.SetBusinessEvent(event);
    }
    // Unlike the other parts this one is passed on even when both codes are empty, so the target
    // has to accept an empty code.
    if (on(kDefaultCurrency))
        header.SetCurrency(stored.Currency.empty() ? remembered.CurrencyCode : stored.Currency);
}

// Counts the percents in one pass, picks the most frequent, then searches the table for it. With
// levels of 5, 10 and 10 percent and positions on levels 2, 2 and 0, 10 percent wins by two to one
// and the key is made from level 1, the first with that percent.
std::optional<std::string> CounterpartyLevelKey(const PriceLevelTable& levels, const std::vector<int>& positionLevels)
{
    // Each percent in hundredths of a percent, counted in the order met.
    std::vector<std::pair<std::int64_t, int>> counts;
    for (const int position : positionLevels) {
        const int level = EffectiveLevel(levels, position, -1);
        if (!levels.Has(level))
            continue;
        // The division cuts off the finer digits, so 12.3456 percent (raw 123456) counts as 1234,
        // together with 12.34. The search at the end must divide the same way to find the level
        // again.
        const std::int64_t hundredths = levels.Percents[static_cast<size_t>(level)].Raw() / 100;
        const auto found = std::find_if(counts.begin(), counts.end(),
                                        [hundredths](const auto& count) { return count.first == hundredths; });
        if (found == counts.end())
            counts.emplace_back(hundredths, 1);
        else
            ++found->second;
    }
    // With an empty list max_element would return end(), which must not be dereferenced.
    if (counts.empty())
        return std::nullopt;
    // max_element keeps the first of equal counts.
    const std::int64_t usual = std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
                                   return a.second < b.second;
                               })->first;
    for (int level = 0; level < levels.Count(); ++level)
        if (levels.Percents[static_cast<size_t>(level)].Raw() / 100 == usual)
            return MakePriceLevelKey(levels.Names[level], levels.Percents[static_cast<size_t>(level)]);
    return std::nullopt;
}

std::string WithCompanyDefaultLevel(const std::string& folderLevels, const std::string& levelKey)
{
    TFolderPoziomLista perFolder;
    perFolder.SetAsString(folderLevels);
    // The empty folder name marks the default record, the same one CompanyLevelForGoods asks for
    // when goods folders are off.
    perFolder.SetLevel("", levelKey);
    return perFolder.GetAsString();
}

// Tries the folder levels first and the default key second; both are looked up in the given table,
// so the result is an index valid for that table only.
int CompanyLevelForGoods(const std::string& goodsName, const std::string& folderLevels,
                         const std::string& defaultLevelKey, const PriceLevelTable& levels,
                         const std::function<std::string(const std::string&)>& goodsFolder)
{
    int level = -1;
    if (!folderLevels.empty()) {
        TFolderPoziomLista perFolder;
        // Unreadable text costs only the folder levels: the error is logged and the default key is
        // still tried. WithCompanyDefaultLevel lets the same error out to its caller.
        try {
            perFolder.SetAsString(folderLevels);
            // Without goods folders the company's default level (no folder).
            const std::string key = perFolder.GetLevel(goodsFolder ? goodsFolder(goodsName) : std::string());
            if (!key.empty())
                level = FindLevelOfKey(levels, key);
        } catch (const util::ConvertError& error) {
            // The company's default level stands in.
            qCWarning(Log).noquote() << "the folder levels of a company (FPoz):"
                                     << platform::Win1250ToUtf8(error.what()).c_str();
        }
    }
    // Reached with -1 when there is no packed text, when it did not read, when the folder gave no
    // key, or when its key matches no level of the table.
    if (level < 0 && !defaultLevelKey.empty())
        level = FindLevelOfKey(levels, defaultLevelKey);
    return level;
}

}  // namespace orv::trade
