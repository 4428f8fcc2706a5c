#pragma once

// The positions host of the gallery's pictures of the positions frame: no
// correction reason, no source document, no PKWiU rates; the goods answer
// as the picture wants (none when it gives no answer).

#include "trade/positions/positions_host.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orv::gallery {

class GalleryPositionsHost : public trade::PositionsHost {
public:
    using GoodsAnswer = std::function<trade::GoodsFacts(std::string_view name)>;

    explicit GalleryPositionsHost(GoodsAnswer goodsOf = {}) : goodsOf_(std::move(goodsOf)) {}

    void MarkChanged() override {}
    std::string CorrectionReason() const override { return {}; }
    void SetCorrectionReason(const std::string&) override {}
    std::vector<std::string> CorrectionReasons() const override { return trade::DefaultCorrectionReasons(); }
    std::optional<Currency> FindSourceQuantity(int) const override { return std::nullopt; }
    trade::GoodsFacts GoodsOf(std::string_view name) const override
    {
        return goodsOf_ ? goodsOf_(name) : trade::GoodsFacts{};
    }
    std::optional<std::string> FindVatForPkwiu(std::string_view) const override { return std::nullopt; }

private:
    GoodsAnswer goodsOf_;
};

}  // namespace orv::gallery
