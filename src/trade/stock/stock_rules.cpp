/*
 * Converts quantities and prices to the 32-bit integers a delivery stores and refuses what does
 * not fit. Both public conversions go through ToStored with their own divisor, and it rounds
 * before it checks the range.
 */
#include "trade/stock/stock_rules.h"

#include "platform/win1250.h"
#include "util/amounts/amounts.h"

#include <limits>

namespace orv::trade {

using namespace orv::literals;

namespace {

// value / divisor rounded half away from zero.
std::int64_t RoundedQuotient(std::int64_t value, std::int64_t divisor)
{
    // Integer division cuts toward zero, so negatives are mirrored: 12345 / 10 gives 12350 / 10 =
    // 1235, and -12345 gives -1235.
    const std::int64_t half = divisor / 2;
    return value >= 0 ? (value + half) / divisor : -((-value + half) / divisor);
}

std::int32_t ToStored(Currency value, std::int64_t divisor, const std::string& what, std::uint8_t decimals)
{
    const std::int64_t stored = RoundedQuotient(value.Raw(), divisor);
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    // The lowest 32-bit value is refused as well, which keeps the range symmetric and lets the
    // message use one limit for both ends.
    if (stored > kMax || stored < -kMax) {
        const Currency limit = Currency::FromRaw(kMax * divisor);
        throw StockRangeError(what + " " + util::FormatAmount(value, {.Decimals = decimals}) +
                              " wykracza poza zakres, który można zapisać w dostawie (od -"_w +
                              util::FormatAmount(limit, {.Decimals = decimals}) + " do "_w +
                              util::FormatAmount(limit, {.Decimals = decimals}) + ")."_w);
    }
    return static_cast<std::int32_t>(stored);
}

}  // namespace

SharedStockRules DefaultStockRules() { return std::make_shared<const StockRules>(); }

std::int32_t QuantityToStored(Currency quantity) { return ToStored(quantity, 10, "Ilość"_w, 1); }

std::int32_t PriceToStored(Currency price) { return ToStored(price, 100, "Cena"_w, 0); }

}  // namespace orv::trade
