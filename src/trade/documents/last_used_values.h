#pragma once

// The values a saved document leaves behind for the next one: the last-used
// values in section "ostatnie" of the company settings store (partly per
// kind: the kind's decimal code appended to the key), and the defaults of
// the counterparty in its record of the companies store "adresy".

#include "model/section_codes.h"
#include "store/bigger_ini_file.h"
#include "trade/levels/company_discount.h"
#include "util/amounts/currency.h"
#include "util/dates/date_time.h"

#include <optional>
#include <string>

namespace orv::trade {

struct LastUsedValues {
    std::string Title{};                // "Tytuł"
    int InvoiceNeeded = 1;              // "PotrzFakt"
    bool PrintPrices = true;            // "DrukujCeny"
    bool Current = false;               // "Bieżący" + kind
    std::string PlaceOfIssue{};         // "MiejsceWystawienia"
    std::string PaymentMethod{};        // "SposobZaplaty" ("Zam" for orders, "Zak" for purchases)
    std::string Transport{};            // "SrodekTransportu"
    std::string Remarks{};              // "Uwagi" + kind
    std::string Remarks2{};             // "Uwagi" + kind + "_2"
    std::string BusinessEvent{};        // "Zdarz" + kind ("R" in front for the lump-sum ledger)
    std::string Driver{};               // "Kierowca"
    DateTime Time = 0;                  // "Godzina", the start of the time range
    std::string Currency{};             // "Waluta" + kind; empty: the home currency
    std::string SpecyfikacjaOptions{};  // "Specyfikacja"
    bool KeepGeneralPrices = false;     // "NieZmOgCen"
    bool PrintReceiver = false;         // "DrukOdb"
};

struct LastUsedKeyOptions {
    // The ledger in use is the lump-sum ledger (205).
    bool LumpSumLedger = false;
};

// "SposobZaplaty", "SposobZaplatyZam" (6) or "SposobZaplatyZak" (11).
std::string LastPaymentMethodKey(model::SectionCode kind);
// "Zdarz" + kind, with "R" in front for the lump-sum ledger and kinds other
// than 6, 11 and 204.
std::string LastEventKey(model::SectionCode kind, LastUsedKeyOptions options);

LastUsedValues ReadLastUsedValues(store::TBiggerIniFile& settings, model::SectionCode kind,
                                  LastUsedKeyOptions options = {});

// The defaults a counterparty's record keeps for its next document.
struct CounterpartyDefaults {
    std::optional<std::string> PaymentMethod{};  // "SpZap"
    std::optional<std::string> Driver{};         // "Kier"
    std::optional<int> PaymentDays{};            // "TZapl"
    std::optional<int> InvoiceNeeded{};          // "PotFa"
    std::optional<std::string> TimeText{};       // "Godz", as typed
    std::optional<std::string> BusinessEvent{};  // "Zdarz" + kind
    std::string Currency{};                      // "Walu"
    // The company's discount (GetCompanyDiscount): "Rab", or with price
    // levels on the average of its folder levels "FPoz"; percent.
    std::optional<orv::Currency> Discount{};
    bool TaxOffice = false;        // "Podatki"
    bool SocialInsurance = false;  // "Zus"
};

// What a counterparty's record holds (a missing key reads as nothing, the
// payment days as defaultPaymentDays); the discount as the options count
// it.
CounterpartyDefaults ReadCounterpartyDefaults(store::TBiggerIniFile& companies, std::string_view counterparty,
                                              model::SectionCode kind, int defaultPaymentDays,
                                              LastUsedKeyOptions options = {},
                                              const CompanyDiscountOptions& discount = {});

// The option "inne"/"termin": days to pay, 14 when unset.
int DefaultPaymentDays(store::TBiggerIniFile& settings);

}  // namespace orv::trade
