#include "trade/amounts/money_rounding.h"

#include "platform/win1250.h"

#include <cstdint>
#include <limits>

namespace orv::trade {

using namespace orv::literals;

AmountOutOfRange::AmountOutOfRange()
    : Error("Kwota jest zbyt duża: wynik obliczenia przekracza największą kwotę, jaką program może zapisać. "
            "Sprawdź wpisane ilości i ceny."_w)
{}

namespace {

// Products of two amounts need 128 bits.
__extension__ typedef __int128 Wide;

constexpr Wide kScale = Currency::kScale;
// Ten-thousandths in one hundredth.
constexpr Wide kPerHundredth = Currency::kScale / 100;

// numerator / denominator (in ten-thousandths) rounded to whole hundredths,
// half away from zero, as an amount.
Currency RoundQuotient(Wide numerator, Wide denominator)
{
    if (denominator == 0)
        return Currency{};
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    const bool negative = numerator < 0;
    const Wide magnitude = negative ? -numerator : numerator;
    // Hundredths: magnitude / (denominator × 100), half away from zero.
    const Wide unit = denominator * kPerHundredth;
    Wide hundredths = magnitude / unit;
    if ((magnitude % unit) * 2 >= unit)
        ++hundredths;
    const Wide raw = (negative ? -hundredths : hundredths) * kPerHundredth;
    if (raw > std::numeric_limits<std::int64_t>::max() || raw < std::numeric_limits<std::int64_t>::min())
        throw AmountOutOfRange();
    return Currency::FromRaw(static_cast<std::int64_t>(raw));
}

}  // namespace

Currency RoundMoney(Currency value) { return RoundQuotient(value.Raw(), 1); }

Currency MultiplyRounded(Currency a, Currency b) { return RoundQuotient(Wide(a.Raw()) * b.Raw(), kScale); }

Currency MultiplyOnePlusRounded(Currency a, Currency b)
{
    return RoundQuotient(Wide(a.Raw()) * (kScale + b.Raw()), kScale);
}

Currency DiscountRounded(Currency a, Currency percent)
{
    // a × (100 − percent) / 100, the percent in ten-thousandths.
    const Wide hundred = 100 * kScale;
    return RoundQuotient(Wide(a.Raw()) * (hundred - percent.Raw()), hundred);
}

Currency DivideOnePlusRounded(Currency a, Currency b)
{
    return RoundQuotient(Wide(a.Raw()) * kScale, kScale + b.Raw());
}

Currency AddAmounts(Currency a, Currency b)
{
    std::int64_t sum = 0;
    if (__builtin_add_overflow(a.Raw(), b.Raw(), &sum))
        throw AmountOutOfRange();
    return Currency::FromRaw(sum);
}

}  // namespace orv::trade
