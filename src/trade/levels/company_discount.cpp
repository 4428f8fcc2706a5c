/*
 * Finds the discount percent of one company in the companies store. The options are read from the
 * settings first and decide which of two keys the lookup reads. StoredCompanyDiscount does the
 * work and keeps "no discount" apart from 0, while GetCompanyDiscount turns both into 0. A
 * conversion error ends in the lookup as a log line and does not reach the caller.
 */
#include "trade/levels/company_discount.h"

#include "platform/win1250.h"
#include "store/company_settings.h"
#include "store/ini_values.h"
#include "trade/log_category.h"
#include "util/errors.h"

#include <cmath>

namespace orv::trade {

CompanyDiscountOptions ReadCompanyDiscountOptions(store::TBiggerIniFile& settings,
                                                  std::function<bool(const std::string&)> folderExists)
{
    const store::CompanySettings company(settings);
    CompanyDiscountOptions options;
    options.PriceLevels = company.Prices().PriceLevels();
    // With one of the three switches off, the average skips the records that name a folder, and
    // only the company's default level counts.
    options.Average.FolderLevels =
        options.PriceLevels && company.Folders().GoodsFolders() && company.Prices().LevelsPerFolder();
    options.Average.FolderExists = std::move(folderExists);
    return options;
}

std::optional<Currency> StoredCompanyDiscount(store::TBiggerIniFile& companies, std::string_view identifier,
                                              const CompanyDiscountOptions& options)
{
    if (identifier.empty())
        return std::nullopt;
    const char* key = options.PriceLevels ? kFolderLevelsKey : kCompanyDiscountKey;
    if (!companies.ValueExists(identifier, key))
        return std::nullopt;
    const std::string stored = companies.ReadString(identifier, key, "");
    try {
        // A stored list in which no record counts gives 0 here, not "none".
        if (options.PriceLevels) {
            TFolderPoziomLista levels;
            levels.SetAsString(stored);
            return levels.AverageLevelPercent(options.Average);
        }
        // Written as a floating-point text by the document save.
        const std::optional<double> percent = store::IniTextToFloat(stored);
        // A magnitude of 2147483647 (the no-data amount) or more is treated like unreadable text;
        // the throw lands in the catch below.
        if (!percent || std::fabs(*percent) >= Currency::NoData().ToDouble())
            throw util::ConvertError("'" + stored + "' is not a valid floating point value");
        return Currency::FromDouble(*percent);
    } catch (const util::ConvertError& error) {
        const std::string line = "the discount of the company " + platform::Win1250ToUtf8(identifier) + " (" + key +
                                 "): " + platform::Win1250ToUtf8(error.what());
        qCWarning(Log).noquote() << line.c_str();
        return std::nullopt;
    }
}

Currency GetCompanyDiscount(store::TBiggerIniFile& companies, std::string_view identifier,
                            const CompanyDiscountOptions& options)
{
    return StoredCompanyDiscount(companies, identifier, options).value_or(Currency{});
}

}  // namespace orv::trade
