#pragma once

// The payment demand of one counterparty: its unpaid documents of money due
// to the own company, shown in the demand window with the choices last
// made, and the choices the user confirms written back.
//
// The choices are read from the company record ("adresy", section = the
// company) first and, where it has none, from "ostatnie" of the company
// settings (the last values used), then fall back to their defaults:
//
//   "wezdn"   days to pay (a stored 0 counts as none; default "inne"/"termin",
//             14 when unset)
//   "wezods"  interest choice (0)
//   "wezro"   kind of demand (0)
//   "wezpr"   interest percent, a floating number (0)
//   "wezty"   title (an empty one counts as none; empty)
//   "wezprz", "wezhis"  the two options, read only from "ostatnie" and only
//             while the window shows their boxes (else unchecked)
//
// Each document keeps its own interest choice and percent ("wezods",
// "wezpr" in its section; the company's choices when it has none).

#include "finance/receivables/company_documents.h"
#include "finance/receivables/receivable_context.h"
#include "model/section_codes.h"
#include "store/bigger_ini_file.h"
#include "util/amounts/currency.h"
#include "util/dates/date_time.h"

#include <string>
#include <vector>

namespace orv::finance {

struct PaymentDemandChoices {
    int Days = 14;               // "wezdn"
    int InterestChoice = 0;      // "wezods"
    int DemandKind = 0;          // "wezro"
    Currency InterestPercent{};  // "wezpr"
    std::string Title{};         // "wezty"
    bool OptionPrz = false;      // "wezprz"
    bool OptionHis = false;      // "wezhis"
    friend bool operator==(const PaymentDemandChoices&, const PaymentDemandChoices&) = default;
};

// One unpaid document of the demand.
struct PaymentDemandRow {
    std::string Key{};
    model::SectionCode Kind{};
    DateTime IssueDate = 0;  // "DWyst"
    DateTime DueDate = 0;
    // In the document's currency (empty: złoty).
    Currency Remaining{};
    std::string CurrencyCode{};
    // The document's factor to złoty.
    Currency RateFactor = Currency::FromUnits(1);
    // The document's own "wezods" and "wezpr".
    int InterestChoice = 0;
    Currency InterestPercent{};
    friend bool operator==(const PaymentDemandRow&, const PaymentDemandRow&) = default;
};

enum class PaymentDemandOption { kPrz, kHis };

// The demand window.  It shows the choices and the rows modally and, on
// OK, leaves in them what the user chose (the days truncated to whole
// days).
class PaymentDemandWindow {
public:
    virtual ~PaymentDemandWindow() = default;
    // The window shows the option's box for these choices.
    virtual bool OptionShown(PaymentDemandOption option, const PaymentDemandChoices& choices) const = 0;
    // True for OK.
    virtual bool ShowModal(PaymentDemandChoices& choices, std::vector<PaymentDemandRow>& rows) = 0;
};

// The choices as the company record, then "ostatnie", then the defaults
// give them (the options as the window shows their boxes).
PaymentDemandChoices ReadPaymentDemandChoices(ReceivableContext& context, store::TBiggerIniFile& settings,
                                              const std::string& company, const PaymentDemandWindow& window);

// The rows of the company's documents in list order: money due to the own
// company whose receivable (with its repayments) is not paid.
std::vector<PaymentDemandRow> BuildPaymentDemandRows(TDokiFirmy& documents, const PaymentDemandChoices& choices);

// Prepares, shows and records the demand of the company.  Nothing is shown
// for a company without unpaid documents.  On OK the choices go to the
// company record and "ostatnie" ("wezprz" and "wezhis" to "ostatnie"
// only), and each row's interest choice and percent to its document.
// True when the window was confirmed.
bool PaymentDemand(TDokiFirmy& documents, store::TBiggerIniFile& settings, PaymentDemandWindow& window);

}  // namespace orv::finance
