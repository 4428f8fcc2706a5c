#pragma once

// The goods whose price a document took from a cost-estimate section sum
// (the sum lines), kept in the header key "OblT": one entry per pair of
// goods name and unit price, the name compared with letter case, the price
// exactly.  An entry is packed as the name, byte 0x95 and the price in
// hundredths as a packed amount; the entries are joined by 0x96.

#include "util/amounts/currency.h"
#include "util/records/str_class.h"

#include <memory>
#include <string>
#include <string_view>

namespace orv::trade {

class TObliczonyTowar : public util::TStrClass {
public:
    std::string Name{};
    Currency Price{};

    std::string GetAsString() const override;
    // Raises util::ConvertError for a damaged price.
    void SetAsString(std::string_view text) override;
};

class TObliczoneTowaryLista : public util::TStrList {
public:
    std::unique_ptr<util::TStrClass> NewItem() const override { return std::make_unique<TObliczonyTowar>(); }

    TObliczonyTowar* GetItem(int i) const { return static_cast<TObliczonyTowar*>(Items(i)); }
    // The first entry of this name and exactly this price; null: none.
    [[nodiscard]] TObliczonyTowar* Find(std::string_view name, Currency price) const;
    // Appended unless an equal entry is listed.
    void Add(std::string_view name, Currency price);
    // Copies of the other list's entries appended.
    void CopyFrom(const TObliczoneTowaryLista& other);
};

}  // namespace orv::trade
