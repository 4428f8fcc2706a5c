#pragma once

// The positions host of the document editor: goods come from the company's
// goods store; the editor's documents are no corrections, so there is no
// correction reason and no corrected invoice to look at.

#include "store/bigger_ini_file.h"
#include "trade/positions/positions_host.h"

#include <functional>

namespace orv::trade {

class EditorPositionsHost : public PositionsHost {
public:
    // A null goods store knows no goods; `changed` runs for every change of
    // the entry.  The goods' prices come from the company's deliveries (none:
    // no prices are known).
    EditorPositionsHost(store::TBiggerIniFile* goods, GoodsFactsOptions options, std::function<void()> changed,
                        TDostawyUtils* deliveries = nullptr)
        : goods_(goods), options_(options), changed_(std::move(changed)), deliveries_(deliveries)
    {}

    void MarkChanged() override;
    std::string CorrectionReason() const override { return {}; }
    void SetCorrectionReason(const std::string&) override {}
    std::vector<std::string> CorrectionReasons() const override { return {}; }
    [[nodiscard]] std::optional<Currency> FindSourceQuantity(int) const override { return std::nullopt; }
    GoodsFacts GoodsOf(std::string_view name) const override;
    [[nodiscard]] std::optional<std::string> FindVatForPkwiu(std::string_view) const override { return std::nullopt; }

private:
    store::TBiggerIniFile* goods_;
    GoodsFactsOptions options_;
    std::function<void()> changed_;
    TDostawyUtils* deliveries_;
};

}  // namespace orv::trade
