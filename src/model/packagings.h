#pragma once

// The packaging list: the kinds of packaging used lately in documents, with
// their weights, most recent first.

#include "util/amounts/currency.h"
#include "util/lists/string_list.h"
#include "util/records/str_class.h"

#include <memory>
#include <string>
#include <string_view>

namespace orv::model {

// Stored as four fields: the name, then the package weight, the goods weight
// and the package count as packed hundredths.
class TOpakowanie : public util::TStrClass2 {
public:
    std::string Name;
    orv::Currency PackageWeight;
    orv::Currency GoodsWeight;
    orv::Currency PackageCount;

    void SaveToStrings(util::TStringList& fields) const override;
    void LoadFromStrings(const util::TStringList& fields) override;

    // PackageWeight x PackageCount, rounded to two decimals.
    orv::Currency TotalPackageWeight() const;
    // GoodsWeight x quantity, rounded to two decimals.
    orv::Currency TotalGoodsWeight(orv::Currency quantity) const;
};

class TOpakowaniaLista : public util::TStrList2 {
public:
    static constexpr int kFieldCount = 4;
    // The entries AddRecent keeps.
    static constexpr int kRecentCount = 20;

    TOpakowaniaLista() : TStrList2(kFieldCount) {}

    std::unique_ptr<util::TStrClass> NewItem() const override;
    TOpakowanie* GetItem(int index) const { return static_cast<TOpakowanie*>(Items(index)); }

    // The names in list order.
    util::TStringList NameList() const;
    // The last entry whose name equals name, case ignored; none when none.
    [[nodiscard]] TOpakowanie* FindByName(std::string_view name) const;
    // A copy of item at the front, the entry of the same name removed, and
    // at most 20 entries kept.
    void AddRecent(const TOpakowanie& item);
};

}  // namespace orv::model
