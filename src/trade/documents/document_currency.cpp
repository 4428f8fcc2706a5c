/*
 * Works out a document's rate per currency unit, reprices its rows when that rate changes, and
 * writes the texts and formats that show both. Amounts are fixed-point integers in
 * ten-thousandths, so each division goes through 128-bit integers with an explicit rounding rule
 * and is range-checked on the way back. GetCurrencyRate supplies the rate that a caller can pass
 * on to ApplyCurrencyRate, which goes through the złoty price of each row. The currency field
 * lines are built from the same rate records, so a document's own record takes precedence over the
 * list's record for the day.
 */
#include "trade/documents/document_currency.h"

#include "trade/prices/price_rules.h"

#include "app/kinds/kind_maps.h"
#include "platform/win1250.h"
#include "trade/amounts/money_rounding.h"
#include "util/amounts/amounts.h"
#include "util/text/locale_compare.h"
#include "util/text/text_helpers.h"

#include <cstdint>
#include <limits>

namespace orv::trade {

using namespace orv::literals;
using model::SectionCode;

namespace {

// Products are formed at this width before dividing, since a 64-bit raw amount times 100 or kScale
// can pass the 64-bit range. The __extension__ mark keeps pedantic builds from warning about the
// non-standard type.
__extension__ typedef __int128 Wide;

// numerator / denominator rounded to a whole number, ties away from zero or
// to even.
Wide DivideWide(Wide numerator, Wide denominator, bool tiesToEven)
{
    // With the denominator made positive, the sign of the result is the numerator's alone, and the
    // comparison with twice the rest below holds. The denominator must not be zero; callers test
    // for that first.
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    Wide quotient = numerator / denominator;
    const Wide rest = numerator % denominator;
    const Wide twice = (rest < 0 ? -rest : rest) * 2;
    // The sign comes from the numerator because the truncated quotient may be 0 and carry none.
    // For -5 / 2 the quotient is -2 and the rest -1, an exact tie: away from zero gives -3, to
    // even keeps -2.
    const int sign = numerator < 0 ? -1 : 1;
    if (twice > denominator || (twice == denominator && (!tiesToEven || quotient % 2 != 0)))
        quotient += sign;
    return quotient;
}

Currency FromWide(Wide raw)
{
    // Checked before the narrowing cast, which would otherwise silently drop the high bits and
    // give a wrong amount.
    if (raw > std::numeric_limits<std::int64_t>::max() || raw < std::numeric_limits<std::int64_t>::min())
        throw AmountOutOfRange();
    return Currency::FromRaw(static_cast<std::int64_t>(raw));
}

constexpr std::string_view kPadding = "\xA0\xA0\xA0\xA0\xA0\xA0";

// The line of a currency: its code, padding, its rate ("brak kursu" when
// missing) and "*" when the rate is to be fetched.
std::string ItemText(const std::string& code, const model::TKursWaluty& record, int rateKind, bool missing)
{
    std::string text = code + std::string(kPadding) +
                       (missing ? "brak kursu"_w : util::FormatNumberSpec("%.4n", record.GetRate(rateKind)) + " zł"_w);
    if (record.Derived)
        text += '*';
    return text;
}

}  // namespace

// An empty context is passed, so the rate kind depends on the document kind alone.
int DocumentRateKind(SectionCode kind) { return static_cast<int>(app::GetRateKind(kind, app::KindContext{})); }

DocumentRate GetCurrencyRate(const model::TKursWaluty* record, SectionCode kind)
{
    if (!record)
        return {};
    const Currency rate = record->GetRate(DocumentRateKind(kind));
    const Currency units = record->Multiplier;
    const bool missing = rate == Currency() || units == Currency();
    Currency perUnit = rate;
    // Multiplying by kScale first keeps four decimals in the quotient. A rate of 1.2345 for 100
    // units is 12345 * 10000 / 1000000 = 123.45, rounded to 123, that is 0.0123 per unit.
    if (units != Currency())
        perUnit = FromWide(DivideWide(Wide(rate.Raw()) * Currency::kScale, units.Raw(), true));
    // A zero rate must not leave here: DivideRounded answers 0 for a zero divisor, so converted
    // złoty prices would be wiped out.
    if (perUnit == Currency())
        perUnit = Currency::FromUnits(1);
    return {.Rate = perUnit, .Missing = missing};
}

bool KeepsTypedPrices(SectionCode kind) { return kind == SectionCode::kTransfer || kind == SectionCode::kPurchase; }

Currency DivideRounded(Currency a, Currency b)
{
    if (b == Currency())
        return Currency();
    // Hundredths of the quotient, then back to ten-thousandths.
    return FromWide(DivideWide(Wide(a.Raw()) * 100, b.Raw(), false) * 100);
}

std::optional<std::vector<Currency>> ApplyCurrencyRate(const std::vector<PositionRow>& rows,
                                                       const CurrencyConversion& conversion)
{
    if (KeepsTypedPrices(conversion.Kind) || conversion.Rate == conversion.PreviousRate)
        return std::nullopt;
    std::vector<Currency> prices;
    prices.reserve(rows.size());
    for (const PositionRow& row : rows) {
        // Starting from the stored base price keeps rounding errors from piling up over repeated
        // rate changes. A row without one is taken back to złoty through the old rate: 10.00 at
        // 4.0000 is 40.00 zł, which at 5.0000 becomes 8.00 before the price level. The prices are
        // returned in row order and the rows stay untouched.
        const Currency zloty =
            row.BasePrice.IsNoData() ? MultiplyRounded(row.Price, conversion.PreviousRate) : row.BasePrice;
        prices.push_back(ApplyPriceLevel(row, DivideRounded(zloty, conversion.Rate), conversion.Levels));
    }
    return prices;
}

std::string GetCurrencyDisplayFormat(std::string_view code)
{
    const std::string unit = code.empty() ? "zł"_w : std::string(code);
    return ",0.00 " + unit + ";-,0.00 " + unit;
}

std::string RateDisplayFormat()
{
    std::string format = GetCurrencyDisplayFormat({});
    // The search resumes five characters on, just past the inserted ".0000"; that text itself
    // begins with ".00", so resuming at the same place would never end. Both the positive and the
    // negative section are changed, giving ",0.0000 zł;-,0.0000 zł".
    for (size_t at = format.find(".00"); at != std::string::npos; at = format.find(".00", at + 5))
        format.replace(at, 3, ".0000");
    return format;
}

PriceFieldFormats GetPriceFieldFormats(SectionCode kind, std::string_view code)
{
    const std::string zloty = GetCurrencyDisplayFormat({});
    const std::string own = GetCurrencyDisplayFormat(code);
    if (kind == SectionCode::kOrder || kind == SectionCode::kPurchase || kind == SectionCode::kWaste)
        return {.Sale = zloty, .Purchase = own};
    return {.Sale = own, .Purchase = zloty};
}

std::string NormalizeCurrencyCode(std::string_view text)
{
    // Trimming comes before the cut so that leading blanks do not use up the three characters: "
    // euro" becomes "EUR".
    std::string code = util::AnsiUpperCase(util::Trim(std::string(text)));
    if (code.size() > 3)
        code.resize(3);
    return code;
}

std::string RateToTypeHint()
{
    return "Kurs trzeba wpisać w oknie walut: pobieranie kursów z internetu nie jest jeszcze dostępne."_w;
}

std::vector<CurrencyFieldItem> CurrencyFieldItems(model::TWalutyLista& currencies, SectionCode kind, DateTime day,
                                                  const DocumentCurrencyState& document)
{
    const int rateKind = DocumentRateKind(kind);
    std::vector<CurrencyFieldItem> items;
    items.push_back({.Text = "zł"_w});
    // The lines of the list itself give the order and the records of the
    // day; each line is then written from the record it shows.
    const util::TStringList lines = currencies.DisplayItems(rateKind, true, day);
    for (int i = 0; i < lines.Count(); ++i) {
        const auto* currency = static_cast<const model::TWaluta*>(lines.Objects(i));
        if (!currency)
            continue;
        // The document's record replaces the day's one only for its own currency, so reopening a
        // document shows the rate it was saved with. The cast is needed because the line's object
        // is held as const while the rate lookup is called on a non-const currency.
        const model::TKursWaluty* record = document.Record && currency->Code == document.Code
                                               ? document.Record
                                               : const_cast<model::TWaluta*>(currency)->Rates.RateForDate(day);
        CurrencyFieldItem item{.Code = currency->Code, .ToFetch = record->Derived};
        // The same zero test as Missing in GetCurrencyRate, so for one record and kind the line
        // and the document's rate agree on whether a rate is known.
        item.RateMissing = record->GetRate(rateKind) == Currency() || record->Multiplier == Currency();
        item.Text = ItemText(currency->Code, *record, rateKind, item.RateMissing);
        items.push_back(std::move(item));
    }
    // A loaded document's currency the list does not know shows with the
    // document's rate.
    if (!document.Code.empty() && document.Record && FindCurrencyItem(items, document.Code) < 0) {
        const model::TKursWaluty& record = *document.Record;
        CurrencyFieldItem item{.Code = document.Code, .ToFetch = record.Derived};
        item.RateMissing = record.GetRate(rateKind) == Currency() || record.Multiplier == Currency();
        item.Text = ItemText(document.Code, record, rateKind, item.RateMissing);
        items.push_back(std::move(item));
    }
    items.push_back({.Text = std::string(kEditCurrenciesItem)});
    return items;
}

int FindCurrencyItem(const std::vector<CurrencyFieldItem>& items, std::string_view code)
{
    if (code.empty())
        return items.empty() ? -1 : 0;
    for (size_t i = 1; i + 1 < items.size(); ++i)
        if (items[i].Code == code)
            return static_cast<int>(i);
    return -1;
}

std::string MissingRateQuestion(std::string_view code)
{
    return "Nie podano kursu waluty „"_w + std::string(code) +
           "” na dzień dokumentu (kurs lub jednostka wynosi zero), więc ceny liczone są po kursie 1,0000.\n\n"
           "Czy mimo to zapisać dokument?"_w;
}

}  // namespace orv::trade
