#pragma once

// The checks of the document editor: the position in the entry fields
// before it is left, and the header when the document is confirmed.  Hard
// errors stop with one message and name the field that gets the focus;
// warnings are gathered into one question the user may answer Yes to.

#include "model/section_codes.h"
#include "trade/records/document_record.h"
#include "util/amounts/currency.h"
#include "util/prompts/user_prompts.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace orv::trade {

// The fields of the entry panel and the header the checks send the focus to.
enum class CheckedField : std::uint8_t {
    kName,
    kOrderAs,
    kVatRate,
    kPkwiu,
    kGtu,
    kUnit,
    kSalePrice,
    kPurchasePrice,
    kQuantity,
    kPaymentMethod,
    kTransport,
    kIssuer,
    kPlaceOfIssue,
    kCounterparty,
    kInvoiceNumber,
    kBusinessEvent,
    kCorrectionReason,
};

struct CheckResult {
    bool Ok = true;
    // Where the focus goes after a refusal.
    std::optional<CheckedField> Focus{};
};

// A row of the grid as the repeated-position test compares it.
struct CheckedRow {
    std::string Name{};
    Currency Price{};
    Currency Discount{};
};

struct PositionCheckInput {
    model::SectionCode Kind = model::SectionCode::kSalesInvoice;
    // Batch work and the program's own filling skip every check.
    bool SkipAll = false;
    std::string Name{};
    // Orders with "pozjako-zam": the name to order the goods as.
    bool OrderAsRequired = false;
    std::string OrderAs{};
    // The selected rate label; empty: none.
    std::string VatLabel{};
    // Export and EU invoices force "0 %": no rate is asked for.
    bool KindForcesRate = false;
    std::string Pkwiu{};
    bool PkwiuRequired = false;
    // "PKWiU", or the own symbol's name.
    std::string SymbolName = "PKWiU";
    // "inne"/"wym-gtu" and the chosen mark.
    bool GtuRequired = false;
    std::string Gtu{};
    std::string Unit{};
    // The price field (purchase price in orders, purchases and waste).
    Currency Price{};
    bool PriceEnabled = true;
    bool NetPrices = true;
    Currency PurchasePrice{};
    bool PurchasePriceEnabled = false;
    // "towary"/"wymagcenzak": a purchase price is wanted in every kind.
    bool PurchasePriceRequired = false;
    Currency Quantity{};
    bool QuantityEnabled = true;
    Currency Discount{};
    // The grid's rows and the one being edited (-1: a new row).
    std::vector<CheckedRow> Rows{};
    int SelectedRow = -1;
};

// The position check: hard errors and then the warnings' question.
CheckResult CheckPositionEntry(const PositionCheckInput& input, util::UserPrompts& prompts);

struct HeaderCheckInput {
    model::SectionCode Kind = model::SectionCode::kSalesInvoice;
    bool SkipAll = false;
    // The key the document is saved under and the key it was opened under.
    std::string Key{};
    std::string OpenedKey{};
    // The key of another stored document with the same number in the
    // numbering period; empty: none.
    std::string DuplicateKey{};
    // The position check of the entry fields (not asked in purchases).
    std::function<CheckResult()> CheckPosition{};

    // Each header field: shown, and its text.
    bool PaymentMethodShown = false;
    std::string PaymentMethod{};
    bool TransportShown = false;
    std::string Transport{};
    bool IssuerShown = false;
    std::string Issuer{};
    bool PlaceOfIssueShown = false;
    std::string PlaceOfIssue{};
    // The counterparty's own check: a warning text, or empty.
    std::string CounterpartyWarning{};
    bool InvoiceNumberUsed = false;
    bool LedgerOn = false;
    std::string InvoiceNumber{};
    bool BusinessEventUsed = false;
    std::string BusinessEvent{};
    // Purchases: all three amounts of the cost frame are 0.
    bool PurchaseAmountsZero = false;
    // The amount to pay, asked after the position check (which may add the
    // entry's position); none: 0.
    std::function<Currency()> AmountToPay{};
    bool SettlesAdvanceInvoices = false;
    std::string CorrectionReason{};
};

// The header check; asks the replace question for a taken number and the
// warnings' question.
CheckResult CheckDocumentHeader(const HeaderCheckInput& input, util::UserPrompts& prompts);

// What every warnings' question ends with.
const std::string& ContinueAnywayQuestion();

}  // namespace orv::trade
