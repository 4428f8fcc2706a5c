#pragma once

// orv::Currency: the program's amount, a signed 64-bit count of
// ten-thousandths (four decimals, exact).  The whole amount 2147483647 is the
// "no data" value (shown as "n/d").  Formatting, parsing and rounding of
// amounts live with the amount routines; this is the value type itself.

#include <cmath>
#include <compare>
#include <cstdint>

namespace orv {

class Currency {
public:
    static constexpr std::int64_t kScale = 10000;

    constexpr Currency() = default;

    // From a count of ten-thousandths.
    static constexpr Currency FromRaw(std::int64_t tenThousandths)
    {
        Currency c;
        c.raw_ = tenThousandths;
        return c;
    }
    // From whole units.
    static constexpr Currency FromUnits(std::int64_t units) { return FromRaw(units * kScale); }
    // From a floating-point value, rounded to the nearest ten-thousandth, ties
    // to even (the processor's rounding of a value stored into the amount
    // type).
    static Currency FromDouble(long double value);
    // The no-data amount, 2147483647.0000.
    static constexpr Currency NoData() { return FromUnits(2147483647); }

    constexpr std::int64_t Raw() const { return raw_; }
    constexpr bool IsNoData() const { return raw_ == NoData().raw_; }
    constexpr double ToDouble() const { return static_cast<double>(raw_) / kScale; }
    constexpr long double ToLongDouble() const { return static_cast<long double>(raw_) / kScale; }

    constexpr Currency operator-() const { return FromRaw(-raw_); }
    constexpr Currency& operator+=(Currency other)
    {
        raw_ += other.raw_;
        return *this;
    }
    constexpr Currency& operator-=(Currency other)
    {
        raw_ -= other.raw_;
        return *this;
    }
    friend constexpr Currency operator+(Currency a, Currency b) { return a += b; }
    friend constexpr Currency operator-(Currency a, Currency b) { return a -= b; }
    friend constexpr bool operator==(Currency a, Currency b) = default;
    friend constexpr auto operator<=>(Currency a, Currency b) = default;

private:
    std::int64_t raw_ = 0;
};

inline Currency Currency::FromDouble(long double value)
{
    // nearbyintl rounds in the current mode, which is to nearest, ties to even.
    return FromRaw(static_cast<std::int64_t>(std::nearbyint(value * kScale)));
}

}  // namespace orv
