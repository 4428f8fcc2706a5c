#pragma once

// The discount a company gets on a document, in percent: its record's
// "Rab" in the companies store (the most frequent discount of its last
// document), or, with price levels on ("towary"/"wlpoz"), the average
// percent of its levels per goods folder ("FPoz").  Every place that fills
// a document's discount from the company asks here.

#include "store/bigger_ini_file.h"
#include "trade/levels/folder_levels.h"
#include "util/amounts/currency.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace orv::trade {

inline constexpr const char* kCompanyDiscountKey = "Rab";

struct CompanyDiscountOptions {
    // "towary"/"wlpoz": the folder levels give the discount, "Rab" is not
    // read.
    bool PriceLevels = false;
    // What the average of the folder levels counts.
    FolderLevelAverageOptions Average{};
};

// The options as the settings ("ovconfig") hold them: "towary"/"wlpoz",
// and the folder levels counted with "towary"/"foldery", "wlpoz" and
// "foldpoz" all on.  folderExists tells a folder of the goods folder tree;
// null: every folder counts.
CompanyDiscountOptions ReadCompanyDiscountOptions(store::TBiggerIniFile& settings,
                                                  std::function<bool(const std::string&)> folderExists = {});

// The company's discount as its record keeps it; none when the record
// keeps none ("Rab" absent, or with price levels on "FPoz" absent).  A
// stored value that cannot be read is logged and counts as none.
std::optional<Currency> StoredCompanyDiscount(store::TBiggerIniFile& companies, std::string_view identifier,
                                              const CompanyDiscountOptions& options);

// The company's discount: with price levels on the average of its folder
// levels (0 when it has none, "Rab" notwithstanding), else its "Rab"
// (0 when absent).
Currency GetCompanyDiscount(store::TBiggerIniFile& companies, std::string_view identifier,
                            const CompanyDiscountOptions& options);

}  // namespace orv::trade
