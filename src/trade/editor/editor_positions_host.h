#pragma once

// The positions host of the document editor: goods come from the company's
// goods store; a correction's editor hands it its reason field and the
// quantities of the corrected document.

#include "store/bigger_ini_file.h"
#include "trade/positions/positions_host.h"

#include <functional>

namespace orv::trade {

// A correction's reason field and the corrected document's quantities;
// without them there is no reason and no corrected document.
struct CorrectionHooks {
    std::function<std::string()> Reason{};
    std::function<void(const std::string&)> SetReason{};
    std::function<std::vector<std::string>()> Reasons{};
    // The quantity of the row in the corrected document.
    std::function<std::optional<Currency>(int row)> SourceQuantity{};
};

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
    void SetCorrectionHooks(CorrectionHooks hooks) { correction_ = std::move(hooks); }
    std::string CorrectionReason() const override { return correction_.Reason ? correction_.Reason() : std::string(); }
    void SetCorrectionReason(const std::string& reason) override
    {
        if (correction_.SetReason)
            correction_.SetReason(reason);
    }
    std::vector<std::string> CorrectionReasons() const override
    {
        return correction_.Reasons ? correction_.Reasons() : std::vector<std::string>();
    }
    [[nodiscard]] std::optional<Currency> FindSourceQuantity(int row) const override
    {
        return correction_.SourceQuantity ? correction_.SourceQuantity(row) : std::nullopt;
    }
    GoodsFacts GoodsOf(std::string_view name) const override;
    // The open document's counterparty price list key (the company block's);
    // none: the general prices.
    void SetPriceKind(std::function<std::string()> kind) { priceKind_ = std::move(kind); }
    std::string PriceKind() const override { return priceKind_ ? priceKind_() : std::string(); }
    [[nodiscard]] std::optional<std::string> FindVatForPkwiu(std::string_view) const override { return std::nullopt; }

private:
    store::TBiggerIniFile* goods_;
    GoodsFactsOptions options_;
    std::function<void()> changed_;
    TDostawyUtils* deliveries_;
    CorrectionHooks correction_;
    std::function<std::string()> priceKind_;
};

}  // namespace orv::trade
