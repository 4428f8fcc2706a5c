#pragma once

// The currency of a trade document: which rate of a currency the kind
// converts with, the document's rate per currency unit, the conversion of
// its positions when that rate changes, the display formats of its price
// fields and the lines of its currency field.
//
// Prices are kept in złoty (a row's base price) and shown in the
// document's currency: the shown price is the złoty price divided by the
// document's rate, rounded to whole hundredths.  Transfers and purchases
// keep the prices as typed.

#include "model/currencies.h"
#include "model/exchange_rates.h"
#include "model/section_codes.h"
#include "trade/positions/position_entry.h"
#include "util/amounts/currency.h"
#include "util/dates/date_time.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv::trade {

// The last line of the currency field: opens the currency frame.
inline constexpr std::string_view kEditCurrenciesItem = "<Edytuj waluty>";

// The rate of a currency the kind converts with (model::TRateKind): buying
// for orders and waste records, average for export and EU invoices and
// purchases, selling for every other kind.
int DocumentRateKind(model::SectionCode kind);

// The document's rate.
struct DocumentRate {
    // Per currency unit, four decimals; 1.0000 for złoty and when the
    // record gives 0.
    Currency Rate = Currency::FromUnits(1);
    // The document has a currency whose rate or units are 0: the rate of
    // 1.0000 is a stand-in, not a rate.
    bool Missing = false;
};
// The rate of the kind in the record divided by the record's units (not
// divided when the units are 0), rounded to four decimals (ties to even);
// record null: a document in złoty.
DocumentRate GetCurrencyRate(const model::TKursWaluty* record, model::SectionCode kind);

// Transfers and purchases keep their typed prices through a change of the
// rate: only formats and the receivable follow.
bool KeepsTypedPrices(model::SectionCode kind);

// a / b rounded to whole hundredths, half away from zero, in integers; 0
// when b is 0.
Currency DivideRounded(Currency a, Currency b);

struct CurrencyConversion {
    model::SectionCode Kind = model::SectionCode::kSalesInvoice;
    // The rate the rows show now, and the one they take.
    Currency PreviousRate = Currency::FromUnits(1);
    Currency Rate = Currency::FromUnits(1);
    // The rows' price levels.
    PriceLevelContext Levels{};
};
// The new price of every row: its złoty price (the base price; a row
// without one: its price times the previous rate, rounded) divided by the
// rate, rounded, with its price level applied.  None when nothing converts:
// the kind keeps typed prices, or the rate did not change.
std::optional<std::vector<Currency>> ApplyCurrencyRate(const std::vector<PositionRow>& rows,
                                                       const CurrencyConversion& conversion);

// The display format of amounts: ",0.00 zł;-,0.00 zł" for złoty (empty
// code), ",0.00 EUR;-,0.00 EUR" for a currency.
std::string GetCurrencyDisplayFormat(std::string_view code);
// The rate field's format: the złoty one with four decimals.
std::string RateDisplayFormat();
// The formats of the entry's sale and purchase price fields: orders,
// purchases and waste records show the sale price in złoty and the
// purchase price in the document's currency, the other kinds the reverse.
struct PriceFieldFormats {
    std::string Sale{};
    std::string Purchase{};
};
PriceFieldFormats GetPriceFieldFormats(model::SectionCode kind, std::string_view code);

// A typed code as the list keeps it: trimmed, upper case, at most three
// characters.
std::string NormalizeCurrencyCode(std::string_view text);

// One line of the currency field.
struct CurrencyFieldItem {
    std::string Text{};
    // Empty for "zł" and the last line.
    std::string Code{};
    // The rate shown is copied from an earlier day: it is to be fetched.
    bool ToFetch = false;
    // The rate or units are 0: no rate is known.
    bool RateMissing = false;
};
// The hint of a line whose rate is to be fetched, while the program cannot
// fetch rates.
std::string RateToTypeHint();
// The lines for the rate kind on the day: "zł", each currency of the list
// with its rate ("brak kursu" when the rate or units are 0; "*" when it is
// to be fetched), and "<Edytuj waluty>".  The document's own currency shows
// the document's rate record (a loaded document keeps its own rate).  The
// list gets derived records for the day where it has none.
struct DocumentCurrencyState {
    // Empty: złoty.
    std::string Code{};
    const model::TKursWaluty* Record = nullptr;
};
std::vector<CurrencyFieldItem> CurrencyFieldItems(model::TWalutyLista& currencies, model::SectionCode kind,
                                                  DateTime day, const DocumentCurrencyState& document);
// The line of the code (0, "zł", for the empty code); -1 when missing.
int FindCurrencyItem(const std::vector<CurrencyFieldItem>& items, std::string_view code);

// The question before a document whose rate is missing is saved.
std::string MissingRateQuestion(std::string_view code);

}  // namespace orv::trade
