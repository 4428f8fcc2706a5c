/*
 * Computes products and quotients of amounts as exact 128-bit fractions of raw ten-thousandths and
 * rounds each one once, in RoundQuotient. The public functions choose only the numerator,
 * denominator, step and tie rule, so the sign, a zero denominator and the range are handled in one
 * place. AddAmounts stands apart because a sum needs no rounding, only an overflow check.
 */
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

// numerator / denominator (in ten-thousandths) in steps of `step`
// ten-thousandths, ties to the even step or away from zero, as an amount.
Currency RoundQuotient(Wide numerator, Wide denominator, Wide step = kPerHundredth, bool evenTies = false)
{
    if (denominator == 0)
        return Currency{};
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    const bool negative = numerator < 0;
    // Rounding the magnitude makes ties symmetrical about zero. The negation is done in Wide, so
    // the lowest 64-bit value has a magnitude too.
    const Wide magnitude = negative ? -numerator : numerator;
    const Wide unit = denominator * step;
    Wide steps = magnitude / unit;
    // Doubling the remainder compares it with half a step without fractions: 1.2350 is raw 12350,
    // unit 100, steps 123, remainder 50, so twice equals unit and steps becomes 124.
    const Wide twice = (magnitude % unit) * 2;
    if (twice > unit || (twice == unit && (!evenTies || steps % 2 != 0)))
        ++steps;
    const Wide raw = (negative ? -steps : steps) * step;
    // The check must come before the narrowing cast, which would cut the value silently.
    if (raw > std::numeric_limits<std::int64_t>::max() || raw < std::numeric_limits<std::int64_t>::min())
        throw AmountOutOfRange();
    return Currency::FromRaw(static_cast<std::int64_t>(raw));
}

}  // namespace

Currency RoundMoney(Currency value) { return RoundQuotient(value.Raw(), 1); }

// Both raw values carry the scale, so the product has it twice and kScale takes one out.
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
    // The extra kScale makes up for the scaled divisor: 123.00 / 1.23 is 1230000 × 10000 / 12300 =
    // 1000000, which is 100.00.
    return RoundQuotient(Wide(a.Raw()) * kScale, kScale + b.Raw());
}

Currency MulDivRounded(Currency a, Currency b, Currency c) { return RoundQuotient(Wide(a.Raw()) * b.Raw(), c.Raw()); }

Currency MulDivKept(Currency a, Currency b, Currency c)
{
    return RoundQuotient(Wide(a.Raw()) * b.Raw(), c.Raw(), 1, true);
}

Currency RoundWholeToEven(Currency value) { return RoundQuotient(value.Raw(), 1, kScale, true); }

Currency AddAmounts(Currency a, Currency b)
{
    std::int64_t sum = 0;
    if (__builtin_add_overflow(a.Raw(), b.Raw(), &sum))
        throw AmountOutOfRange();
    return Currency::FromRaw(sum);
}

}  // namespace orv::trade
