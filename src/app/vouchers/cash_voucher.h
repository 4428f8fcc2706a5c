#pragma once

// The cash voucher of a payment made in cash: a KP (cash received) or a KW
// (cash paid out), built as print XML for the template printers and as
// text-printer markup in the Mazovia code page for matrix printers, then
// handed to the output with the print kind "kpkw".  What the voucher reads of
// the main window, its editor and the output comes through CashVoucherHost.

#include "model/section_codes.h"
#include "util/amounts/currency.h"
#include "util/dates/date_time.h"

#include <optional>
#include <string>
#include <string_view>

namespace orv::app {

enum class VoucherKind { kKP, kKW };

// "KP" or "KW".
std::string_view VoucherKindText(VoucherKind kind);

// KP when (amount >= 0) xor (the kind pays out: orders, purchases, waste).
VoucherKind VoucherKindOf(model::SectionCode kind, Currency amount);

// A payment of a document made in cash.
struct CashPayment {
    model::SectionCode Kind = model::SectionCode::kSalesInvoice;
    // The document's key (month key and number).
    std::string Key = {};
    // The currency code; empty for the zloty.
    std::string CurrencyCode = {};
    Currency Amount = {};
    std::string VoucherNumber = {};
    std::string Title = {};
    // Passed on to the output.
    std::uint8_t Flag = 0;
};

// What the voucher needs of the main window, the editor and the output.
class CashVoucherHost {
public:
    virtual ~CashVoucherHost() = default;
    virtual DateTime Today() const = 0;
    virtual DateTime DocumentDate(model::SectionCode kind, std::string_view key) = 0;
    // The company name of the open document when it is open in the editor,
    // else key "Odbior" of its header section (empty when that is missing).
    virtual std::string Counterparty(model::SectionCode kind, std::string_view key) = 0;
    virtual std::string DocumentHeading(model::SectionCode kind, std::string_view key) = 0;
    // The issued-by field of the editor while an entry is open, else the
    // own company's person names.
    virtual std::string Issuer() = 0;
    // A company's print block (form 0) as XML elements; "Moja firma" is the
    // own company.
    virtual std::string CompanyForPrint(std::string_view companyName) = 0;
    // Fills the company tags of the text-printer markup with the company's
    // data, converted to the printer's code page.
    virtual void WriteCompanyForPrint(std::string_view companyName, std::string& text) = 0;
    // The text template of a print kind, as stored (DOS 852); nothing when
    // it cannot be read.
    virtual std::optional<std::string> ReadTextTemplate(std::string_view printKind) = 0;
    virtual std::string PrintFooter() = 0;
    virtual std::string MarkupToPrinterCodes(const std::string& markup) = 0;
    virtual bool IsIncomingAmount(model::SectionCode kind, std::string_view key, Currency amount) = 0;
    // Stores the two pending forms and outputs the printout; true when it
    // was made.
    virtual bool OutputDocument(std::string_view printKind, const std::string& title, std::uint8_t flag,
                                const std::string& printXml, const std::string& textPrinterText) = 0;
};

// The facts both forms are built from.
struct CashVoucherFacts {
    VoucherKind Kind = VoucherKind::kKP;
    std::string Number;
    DateTime Today = 0;
    DateTime DocumentDate = 0;
    std::string Counterparty;
    std::string Heading;
    std::string Issuer;
    // "zł" for the zloty.
    std::string CurrencyText;
    std::string Title;
    // Not negative.
    Currency Amount;
};

CashVoucherFacts GatherCashVoucherFacts(const CashPayment& payment, CashVoucherHost& host);

// The amount in Polish words in the currency's words ("zł", "EUR", "USD"
// have their own; any other code is written by name).
std::string AmountInWordsForCurrency(Currency amount, std::string_view currencyText);

// The print XML: one element "KPKW" with the voucher number as attribute.
std::string BuildCashVoucherXml(const CashVoucherFacts& facts, CashVoucherHost& host);
// The text-printer form in the Mazovia code page; empty when the template
// cannot be read.
std::string BuildCashVoucherMarkup(const CashVoucherFacts& facts, CashVoucherHost& host);

// Builds both forms and outputs the voucher; true when the printout was made.
bool PrintCashVoucher(const CashPayment& payment, CashVoucherHost& host);

}  // namespace orv::app
