#pragma once

// The receivable of a document: the amount due, its currency and exchange
// rate, the due date and the repayments made against it.  It is kept in the
// document's own section of its kind's header store:
//
//   "Dlug"     up to five fields joined by 0x95: the amount (packed
//              hundredths); empty for złoty, else the currency code, TAB
//              and the rate record's packed text with its separators
//              escaped; then, for payable documents only, the due date
//              (packed), the repaid total (packed hundredths) and the
//              repayments (0x96 between repayments, 0x97 between a
//              repayment's date, amount, number and title).
//   "NieZapl"  "1" while a payable document is unpaid, absent once paid.
//   "OstSpl"   the packed date of a payable document's latest repayment,
//              absent without repayments.
//
// A repayment's number and title are stored as they are: they must not hold
// the bytes 0x95, 0x96 or 0x97 (SetNr and SetTytul put a space in their
// place).

#include "finance/receivables/receivable_context.h"
#include "model/currencies.h"
#include "model/exchange_rates.h"
#include "model/section_codes.h"
#include "util/amounts/currency.h"
#include "util/dates/date_time.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv::finance {

inline constexpr char kRepaymentFieldSeparator = '\x97';

// One repayment.
class TSplata {
public:
    DateTime Date = 0;
    // May be 0 or negative.
    Currency Amount{};

    const std::string& Nr() const { return nr_; }
    const std::string& Tytul() const { return tytul_; }
    void SetNr(std::string_view nr);
    void SetTytul(std::string_view tytul);

    // Date, amount (hundredths, cut toward zero), number and title joined
    // by 0x97.
    std::string GetAsString() const;
    // Reads the four fields; an empty date or amount is 0.  Raises
    // util::StringListError for a text of fewer than four fields and
    // util::ConvertError for a date or amount that does not read.
    void SetAsString(std::string_view text);

    friend bool operator==(const TSplata&, const TSplata&) = default;

private:
    std::string nr_;
    std::string tytul_;
};

// The repayments of one receivable, in the order they were entered.
class TSplatyLista {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    bool Empty() const { return items_.empty(); }
    TSplata& GetItem(int index) { return items_.at(static_cast<size_t>(index)); }
    const TSplata& GetItem(int index) const { return items_.at(static_cast<size_t>(index)); }
    void Add(TSplata splata) { items_.push_back(std::move(splata)); }
    void Delete(int index) { items_.erase(items_.begin() + index); }
    void Clear() { items_.clear(); }

    // The repayments' texts joined by 0x96; the empty text for none.
    std::string GetAsString() const;
    // Replaces the repayments by those of the text; on an error the list
    // keeps the repayments read before it.
    void SetAsString(std::string_view text);

    // Copies of the other list's repayments appended, in order.
    void AddCopies(const TSplatyLista& other);
    // Repayments whose amount is not 0.
    int CountNonZero() const;
    // The one with the latest date, of equal dates the first; null when
    // there are none.
    const TSplata* GetLatest() const;
    // The amounts of all repayments dated on the latest date.
    Currency SumOfLatestDate() const;
    Currency Sum() const;
    // The last repayment whose number equals the text exactly; null when none.
    const TSplata* FindByRef(std::string_view nr) const;

private:
    std::vector<TSplata> items_;
};

// How the repayments go into a printout.
struct SplatyXmlOptions {
    // The printout's language ("pl": dates "dd.mm.yyyy"; another: "05 Mar
    // 2024").
    std::string Language = "pl";
    // The VAT rate as a fraction (0.23) when each repayment is split into
    // net and VAT; none: no split.
    std::optional<Currency> VatRatio = std::nullopt;
    // The document's VAT total, which the split repayments add up to.
    Currency VatTotal{};
    // Receivables are handled as paid or unpaid only (no schedules).
    bool SimpleRepayments = false;
    // A repayment's title in the printout's language; null: as it is.
    std::function<std::string(const std::string& text, std::string_view language)> Translate = {};
};

// How a "Dlug" text is read and written.
struct DlugTextOptions {
    // The document takes part in payments: due date, repaid total and
    // repayments are stored.
    bool Payable = true;
    // Reading: the repayments are read too (else the list stays as it is).
    bool WithRepayments = true;
};

// The receivable of one document.
class TDlug {
public:
    Currency Amount{};
    // The currency of the amount (one of the program's list, not owned);
    // null: złoty.
    model::TWaluta* Waluta = nullptr;
    // The rate that applies to the document; used only with a currency.
    model::TKursWaluty Rate;
    // 0: none.
    DateTime DueDate = 0;
    // The repaid total as it was stored (field 3), for a receivable read
    // without its repayments.
    Currency RepaidTotal{};
    TSplatyLista Splaty;

    // A copy of the other receivable through its stored text (a payable
    // document's, repayments included): amounts are kept to hundredths and
    // the repaid total becomes the other's sum of repayments.
    void Assign(const TDlug& other, model::TWalutyLista& currencies);
    // An empty receivable.
    void Clear();

    // Reads a "Dlug" text.  The empty text clears the receivable.  A
    // currency code unknown to the list is added to it; the rate read goes
    // into the currency's table as LoadRate says.  Fields 2 to 4
    // are read only for a payable document (missing ones as empty).  A
    // date or amount that does not read raises util::ConvertError and
    // leaves the fields read before it.
    void LoadFromText(std::string_view text, model::TWalutyLista& currencies, DlugTextOptions options);
    void LoadFromText(std::string_view text, model::SectionCode kind, std::string_view key, bool withRepayments,
                      ReceivableContext& context);
    std::string SaveToText(DlugTextOptions options) const;
    std::string SaveToText(model::SectionCode kind, std::string_view key, ReceivableContext& context) const;

    // Reads "Dlug" of the document (an empty receivable when missing).
    void LoadFromDocument(model::SectionCode kind, std::string_view key, bool withRepayments,
                          ReceivableContext& context);
    // Writes "Dlug", and for a payable document "NieZapl" and "OstSpl";
    // with notify the network folder learns of the payable document's
    // change.  A paid transfer or purchase is handed to the recurrence.
    void SaveToDocument(model::SectionCode kind, std::string_view key, bool notify, ReceivableContext& context) const;

    // The amount equals the repayments' sum, and the amount is not 0 or
    // there is at least one repayment.
    bool IsPaid() const;
    // The amount less the repayments (negative when overpaid).
    Currency GetRemaining() const;
    // The amount less the stored repaid total.
    Currency GetStoredRemaining() const { return Amount - RepaidTotal; }
    // The factor that turns an amount of the currency into złoty: the
    // kind's rate divided by the rate's unit, four decimals; 1 without a
    // currency and when it comes to 0.
    Currency GetRateFactor(model::SectionCode kind, ReceivableContext& context) const;
    // The rate becomes a copy of the currency's rate for the day (a derived
    // one is added to its history when the day has none).  Needs a currency.
    void SetRateForDate(DateTime date);
    // The rate read from its escaped packed text.  With a currency, the
    // currency's record of that day takes it when the day has none or only
    // a derived one (the record stays derived); a downloaded or typed rate
    // of the day stays as it is.
    void LoadRate(std::string_view escapedText);
    // The rate's packed text, escaped.
    std::string GetRateText() const;
    // The element "Zapłacono" of a document printout: one "Spłata" per
    // repayment that is not 0 (amount, date, title, number, and with a VAT
    // split its net and VAT, the repayment completing the amount taking the
    // rest of the VAT total), the remaining amount and the simple mark.
    std::string GetSplatyXml(const SplatyXmlOptions& options) const;
};

// Of an amount in the receivable's currency: round to two decimals of
// amount × factor.
Currency ToZloty(Currency amount, Currency factor);

}  // namespace orv::finance
