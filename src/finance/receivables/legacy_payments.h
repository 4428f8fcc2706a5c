#pragma once

// The payment records of older versions, kept as texts in the company
// records and the documents: "Plat" (invoices with their repayments) and
// "DPlat" (other documents).  Both are Windows-1250 texts of records
// separated by 0x96.
//
//   "Plat" record:  number, 0x95, issue date and due date (packed, 4 bytes
//                   each), the amount as displayed ("1.234,50", a currency
//                   code in its last three letters when it does not end
//                   with a digit); then per repayment 0x95, its date (packed)
//                   or "'" for the issue date, its amount, optionally 0x98
//                   and its number, optionally 0xA8 and its title.
//   "DPlat" record: number, 0x95, issue date (packed), amount as above.
//
// A number's first byte may name the document kind (see
// GetLegacyDocumentKind).  The texts are read on the calling thread.

#include "model/currencies.h"
#include "model/section_codes.h"
#include "util/amounts/currency.h"
#include "util/dates/date_time.h"

#include <string>
#include <string_view>
#include <vector>

namespace orv::finance {

struct TPlatItem {
    DateTime Date = 0;
    orv::Currency Amount{};
    std::string Nr;
    std::string Title;
    friend bool operator==(const TPlatItem&, const TPlatItem&) = default;
};

// One record; "DPlat" records leave DueDate and Items empty.
struct TPlatFaktura {
    // The number with its kind byte.
    std::string Number;
    DateTime Date = 0;
    orv::Currency Amount{};
    // One of the program's currencies; null: złoty.
    model::TWaluta* Currency = nullptr;
    DateTime DueDate = 0;
    std::vector<TPlatItem> Items;
};

// The kind a legacy number's first byte names: 0x98 correction, 0x9A
// delivery note, 0x9D cost estimate, 0x90 bill, 0xA1 order, 0xA2 export
// invoice; any other byte is part of an invoice's number.
model::SectionCode GetLegacyDocumentKind(std::string_view number);
// The number without its kind byte (an invoice's number is whole).
std::string LegacyDocumentNumber(std::string_view number);

struct PlatOptions {
    // The invoices without their repayments.
    bool SkipItems = false;
};
// The records of a "Plat" text, in text order.  A currency code not in the
// list is added to it.  A date or amount that does not read counts as 0.
std::vector<TPlatFaktura> ParsePlat(std::string_view text, model::TWalutyLista& currencies, PlatOptions options = {});
// The records of a "DPlat" text, in text order.
std::vector<TPlatFaktura> ParseDPlat(std::string_view text, model::TWalutyLista& currencies);

}  // namespace orv::finance
