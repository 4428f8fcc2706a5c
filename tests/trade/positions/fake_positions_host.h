/*
 * Lets the position tests run PositionEntry without an editor. A test fills the public containers,
 * the entry looks goods, rates and source quantities up in them, and it leaves its change marks
 * and correction reason here for the test to check.
 */
#pragma once

// A positions host that keeps the correction reason, the source quantities
// and the goods in plain containers and counts the change marks.

#include "trade/positions/positions_host.h"

#include <map>
#include <string>
#include <vector>

namespace orv::trade::test {

class FakePositionsHost : public PositionsHost {
public:
    void MarkChanged() override { ++changes; }
    std::string CorrectionReason() const override { return reason; }
    void SetCorrectionReason(const std::string& value) override { reason = value; }
    std::vector<std::string> CorrectionReasons() const override { return reasons; }
    // An empty result means the row has no source, which differs from a source quantity of zero.
    std::optional<Currency> FindSourceQuantity(int row) const override
    {
        const auto found = sourceQuantities.find(row);
        return found == sourceQuantities.end() ? std::nullopt : std::optional(found->second);
    }
    GoodsFacts GoodsOf(std::string_view name) const override
    {
        // The name must match the key byte for byte, in letter case and encoding; otherwise the
        // caller gets default facts.
        const auto found = goods.find(std::string(name));
        return found == goods.end() ? GoodsFacts{} : found->second;
    }
    std::optional<std::string> FindVatForPkwiu(std::string_view code) const override
    {
        const auto found = pkwiuRates.find(std::string(code));
        return found == pkwiuRates.end() ? std::nullopt : std::optional(found->second);
    }

    // Runs on through a test, so tests reset it or compare it with an earlier value.
    int changes = 0;
    std::string reason;
    std::vector<std::string> reasons = DefaultCorrectionReasons();
    std::map<int, Currency> sourceQuantities;
    std::map<std::string, GoodsFacts> goods;
    std::map<std::string, std::string> pkwiuRates;
};

}  // namespace orv::trade::test
