#pragma once

// Rounding of money results to whole hundredths, half away from zero.  The
// value rounded is the exact result of the product or quotient, computed in
// integers, so a four-decimal value such as 1.0050 rounds to 1.01 (a double
// would hold it as 1.00499... and give 1.00).  Wherever a double is exact the
// results are the same as rounding the double.  A result beyond an amount's
// range raises AmountOutOfRange (it is never cut or turned into 0, which
// would save a wrong amount as if it were right).

#include "platform/error.h"
#include "util/amounts/currency.h"

namespace orv::trade {

// A money result beyond what an amount holds (about 922 billion złoty):
// "Kwota jest zbyt duża: ...".  Callers where a user typed the values tell
// the user and keep the last values that could be computed.
class AmountOutOfRange : public orv::Error {
public:
    AmountOutOfRange();
};

// value rounded to two decimals: 1.2349 gives 1.23, 1.235 gives 1.24,
// -1.235 gives -1.24.
Currency RoundMoney(Currency value);
// a × b rounded to two decimals.
Currency MultiplyRounded(Currency a, Currency b);
// a × (1 + b) rounded to two decimals (a price with its VAT rate added).
Currency MultiplyOnePlusRounded(Currency a, Currency b);
// a × (1 − percent / 100) rounded to two decimals (a price less its
// discount).
Currency DiscountRounded(Currency a, Currency percent);
// a / (1 + b) rounded to two decimals (a gross amount made net); 0 when
// 1 + b is 0.
Currency DivideOnePlusRounded(Currency a, Currency b);
// a × b / c rounded to two decimals; 0 when c is 0.
Currency MulDivRounded(Currency a, Currency b, Currency c);
// a × b / c kept to four decimals: the exact result to the nearest
// ten-thousandth, ties to even; 0 when c is 0.
Currency MulDivKept(Currency a, Currency b, Currency c);
// value rounded to a whole number, ties to even: 12.5 gives 12, 13.5 14.
Currency RoundWholeToEven(Currency value);
// a + b, exactly.
Currency AddAmounts(Currency a, Currency b);

}  // namespace orv::trade
