/*
 * Converts a document's debt between its packed "Dlug" text and TDlug, and derives the paid state,
 * the remainder and the repayment XML from it. Loading splits the text into fields, and the last
 * field again into repayments; saving joins them in the same order, so both directions must change
 * together. Sums come from the repayment list and not from the stored total, which is why a debt
 * has to be loaded with its repayments before it is judged or saved. Loading a currency's rate can
 * also change the shared rate table.
 */
#include "finance/receivables/receivable.h"

#include "app/migration/store_walk.h"
#include "util/amounts/amounts.h"
#include "util/dates/dates.h"
#include "util/errors.h"
#include "util/records/packed_record.h"
#include "util/system/system_services.h"
#include "util/xml/xml_text.h"

#include <algorithm>

using namespace orv::literals;

namespace orv::finance {

namespace {

constexpr char kPaymentSeparator = util::kRecordSeparator;

// Puts a space in place of each reserved byte, so that a number or title typed by the user cannot
// break up the packed record it is stored in.
std::string WithoutReservedBytes(std::string_view text)
{
    std::string out(text);
    std::replace_if(
        out.begin(), out.end(), [](char c) { return c == '\x95' || c == '\x96' || c == '\x97'; }, ' ');
    return out;
}

// An empty field is zero, which is also how fields missing from a short text are read.
Currency PackedAmount(std::string_view text) { return text.empty() ? Currency() : util::PackedToCurr(text); }

// The owner every rate record is packed with (six fields).
const model::TKursyWalutyLista& RateFields()
{
    static const model::TKursyWalutyLista rates;
    return rates;
}

}  // namespace

void TSplata::SetNr(std::string_view nr) { nr_ = WithoutReservedBytes(nr); }
void TSplata::SetTytul(std::string_view tytul) { tytul_ = WithoutReservedBytes(tytul); }

// The order of the four fields is the format: SetAsString picks them by position.
std::string TSplata::GetAsString() const
{
    return util::DateToPacked(Date) + kRepaymentFieldSeparator + util::CurrToPacked(Amount) + kRepaymentFieldSeparator +
           nr_ + kRepaymentFieldSeparator + tytul_;
}

void TSplata::SetAsString(std::string_view text)
{
    const std::vector<std::string> fields = app::SplitAt(text, kRepaymentFieldSeparator);
    // Fewer than four fields is an error; fields beyond the fourth are ignored.
    if (fields.size() < 4)
        throw util::StringListError("Niepełny zapis spłaty"_w);
    Date = util::PackedToDate(fields[0], 0);
    Amount = PackedAmount(fields[1]);
    nr_ = fields[2];
    tytul_ = fields[3];
}

std::string TSplatyLista::GetAsString() const
{
    return util::JoinEach(items_.size(), kPaymentSeparator, [this](size_t i) { return items_[i].GetAsString(); });
}

void TSplatyLista::SetAsString(std::string_view text)
{
    // The old list goes first, so an empty text means no repayments. When a damaged record throws,
    // the list holds the records read before it.
    items_.clear();
    if (text.empty())
        return;
    for (const std::string& part : app::SplitAt(text, kPaymentSeparator)) {
        TSplata splata;
        splata.SetAsString(part);
        items_.push_back(std::move(splata));
    }
}

void TSplatyLista::AddCopies(const TSplatyLista& other)
{
    items_.insert(items_.end(), other.items_.begin(), other.items_.end());
}

int TSplatyLista::CountNonZero() const
{
    return static_cast<int>(
        std::count_if(items_.begin(), items_.end(), [](const TSplata& s) { return s.Amount != Currency(); }));
}

// Null for an empty list. Among repayments of the same date the first in the list wins, as only a
// later date replaces it. The pointer leads into the list and does not outlast a change to it.
const TSplata* TSplatyLista::GetLatest() const
{
    const TSplata* latest = nullptr;
    for (const TSplata& splata : items_) {
        if (!latest || splata.Date > latest->Date)
            latest = &splata;
    }
    return latest;
}

// Adds up the repayments of the last day: with 100 on day 5, then 40 and 25 on day 7, the result
// is 65.
Currency TSplatyLista::SumOfLatestDate() const
{
    const TSplata* latest = GetLatest();
    Currency sum;
    if (!latest)
        return sum;
    for (const TSplata& splata : items_) {
        if (splata.Date == latest->Date)
            sum += splata.Amount;
    }
    return sum;
}

Currency TSplatyLista::Sum() const
{
    Currency sum;
    for (const TSplata& splata : items_)
        sum += splata.Amount;
    return sum;
}

// Searches from the end, so of several repayments with the same number the last in the list is
// found; null when none has it.
const TSplata* TSplatyLista::FindByRef(std::string_view nr) const
{
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        if (it->Nr() == nr)
            return &*it;
    }
    return nullptr;
}

// Copies by way of the packed text, so that the currency is looked up in the given list instead of
// sharing the other debt's pointer. The repaid total becomes the sum of the other's repayments.
void TDlug::Assign(const TDlug& other, model::TWalutyLista& currencies)
{
    if (&other == this)
        return;
    LoadFromText(other.SaveToText({.Payable = true}), currencies, {.Payable = true, .WithRepayments = true});
}

void TDlug::Clear() { *this = TDlug(); }

void TDlug::LoadFromText(std::string_view text, model::TWalutyLista& currencies, DlugTextOptions options)
{
    // An empty text resets the whole debt, whatever the options say.
    if (text.empty()) {
        Clear();
        return;
    }
    std::vector<std::string> fields = app::SplitAt(text, util::kFieldSeparator);
    // A text saved as not payable has only two fields; padding to five lets the positions below be
    // read without further checks.
    fields.resize(std::max<size_t>(fields.size(), 5));
    Amount = PackedAmount(fields[0]);
    const std::string& currency = fields[1];
    if (currency.empty()) {
        Waluta = nullptr;
    } else {
        // The field is the code, a tab and the escaped rate. Should there be more tabs, the code
        // ends at the first and the rate starts after the last.
        const size_t firstTab = currency.find('\t');
        Waluta = currencies.FindOrAdd(currency.substr(0, firstTab), true);
        // A code without its rate (as older versions stored it) keeps the
        // rate record as it is.
        if (firstTab != std::string::npos)
            LoadRate(std::string_view(currency).substr(currency.rfind('\t') + 1));
    }
    // Due date, repaid total and repayments keep their former values here, so an object used again
    // should be cleared first.
    if (!options.Payable)
        return;
    DueDate = util::PackedToDate(fields[2], 0);
    // Lets a caller who skips the repayments still know their total; GetRemaining and IsPaid do
    // not look at it.
    RepaidTotal = PackedAmount(fields[3]);
    if (options.WithRepayments)
        Splaty.SetAsString(fields[4]);
}

void TDlug::LoadFromText(std::string_view text, model::SectionCode kind, std::string_view key, bool withRepayments,
                         ReceivableContext& context)
{
    LoadFromText(text, context.Currencies(),
                 {.Payable = context.IsPayableDocument(kind, key), .WithRepayments = withRepayments});
}

// The total and the list are both written from Splaty, not from RepaidTotal. A debt loaded without
// its repayments would be saved with a total of zero and an empty list.
std::string TDlug::SaveToText(DlugTextOptions options) const
{
    std::string text = util::CurrToPacked(Amount) + util::kFieldSeparator;
    if (Waluta)
        text += Waluta->Code + '\t' + GetRateText();
    if (options.Payable) {
        text += util::kFieldSeparator + util::DateToPacked(DueDate) + util::kFieldSeparator +
                util::CurrToPacked(Splaty.Sum()) + util::kFieldSeparator + Splaty.GetAsString();
    }
    return text;
}

std::string TDlug::SaveToText(model::SectionCode kind, std::string_view key, ReceivableContext& context) const
{
    return SaveToText({.Payable = context.IsPayableDocument(kind, key)});
}

void TDlug::LoadFromDocument(model::SectionCode kind, std::string_view key, bool withRepayments,
                             ReceivableContext& context)
{
    store::TBiggerIniFile* header = context.HeaderStore(kind);
    // A missing store reads like an empty "Dlug" and clears the debt.
    LoadFromText(header ? header->ReadString(key, "Dlug", "") : std::string(), kind, key, withRepayments, context);
}

// Writes the text and, for a payable document, the values derived from it: the unpaid flag and the
// date of the latest repayment. With notify set for such a document, the writes stand between
// BeginCardChange and EndCardChange.
void TDlug::SaveToDocument(model::SectionCode kind, std::string_view key, bool notify, ReceivableContext& context) const
{
    store::TBiggerIniFile* header = context.HeaderStore(kind);
    if (!header)
        return;
    const bool payable = context.IsPayableDocument(kind, key);
    const bool notifying = notify && payable;
    if (notifying)
        context.BeginCardChange(kind, key);
    try {
        header->WriteString(key, "Dlug", SaveToText({.Payable = payable}));
        if (payable) {
            header->WriteBoolDefault(key, "NieZapl", !IsPaid(), false);
            // Without repayments the key is removed, so that no date of a deleted repayment stays
            // behind.
            if (const TSplata* latest = Splaty.GetLatest())
                header->WriteString(key, "OstSpl", util::DateToPacked(latest->Date));
            else
                header->DeleteKey(key, "OstSpl");
        }
        // Paid transfers and purchases are reported whether payable or not and also without
        // notify, which is only passed on.
        if ((kind == model::SectionCode::kTransfer || kind == model::SectionCode::kPurchase) && IsPaid())
            context.DocumentPaid(kind, key, notify);
    } catch (...) {
        // Closes the change on the failing path too, so that each begin has its end before the
        // error goes on.
        if (notifying)
            context.EndCardChange(kind, key);
        throw;
    }
    if (notifying)
        context.EndCardChange(kind, key);
}

// A zero amount is paid only when it has repayments: 0 with none is unpaid, 0 with 50 and -50 is
// paid.
bool TDlug::IsPaid() const { return Amount == Splaty.Sum() && (Amount != Currency() || !Splaty.Empty()); }

Currency TDlug::GetRemaining() const { return Amount - Splaty.Sum(); }

// The rate is quoted for Multiplier units: 25 for 100 units gives 0.25. A zero multiplier skips
// the division, and a zero result becomes 1, so that conversion does not turn amounts into
// nothing.
Currency TDlug::GetRateFactor(model::SectionCode kind, ReceivableContext& context) const
{
    const Currency one = Currency::FromUnits(1);
    if (!Waluta)
        return one;
    Currency factor = Rate.GetRate(static_cast<int>(context.RateKindOf(kind)));
    if (Rate.Multiplier != Currency())
        factor = Currency::FromDouble(factor.ToLongDouble() / Rate.Multiplier.ToLongDouble());
    return factor == Currency() ? one : factor;
}

void TDlug::SetRateForDate(DateTime date)
{
    if (Waluta)
        Rate = *Waluta->Rates.RateForDate(date);
}

// Waluta must be set before this call, as its rate table is then looked up and perhaps changed.
void TDlug::LoadRate(std::string_view escapedText)
{
    Rate.SetAsPackedString(util::UnescapeNestedSeparators(escapedText), RateFields());
    if (!Waluta)
        return;
    // The day's record of the table takes the document's rate only where
    // it holds no published or typed rate of its own: a missing day is
    // added as derived, a derived one is replaced and stays derived.  A
    // rate downloaded or typed for the day is what other documents use.
    model::TKursWaluty* day = Waluta->Rates.RateForDate(Rate.Date);
    if (!day->Derived)
        return;
    day->AssignFields(Rate, RateFields());
    day->Derived = true;
}

// The packed rate has separators of its own; escaping them keeps LoadFromText from splitting the
// debt's text inside the rate.
std::string TDlug::GetRateText() const { return util::EscapeNestedSeparators(Rate.GetAsPackedString(RateFields())); }

namespace {

// name="value", the value as it is.
std::string Attribute(std::string_view name, std::string_view value)
{
    // Does not escape, so free text has to pass through XmlEscapeAttr before it comes here.
    return std::string(name) + "=\"" + std::string(value) + "\"";
}

std::string PlainAmount(Currency value) { return util::FormatCurrPlain("%n", value); }

}  // namespace

// Writes one element per repayment inside a summary element. With a VAT ratio each repayment is
// also split into net and VAT, and the running sums make the parts add up to VatTotal.
std::string TDlug::GetSplatyXml(const SplatyXmlOptions& options) const
{
    const bool split = options.VatRatio.has_value();
    const int dateForm = util::IsNonPolishLanguage(options.Language) ? 1 : 0;
    Currency repaid;
    Currency vatSum;
    std::string content;
    for (int i = 0; i < Splaty.Count(); ++i) {
        const TSplata& splata = Splaty.GetItem(i);
        // Zero repayments are left out, as in CountNonZero.
        if (splata.Amount == Currency())
            continue;
        std::string amount = util::FormatNumberSpec("%f", splata.Amount);
        std::replace(amount.begin(), amount.end(), ',', '.');
        const std::string title =
            options.Translate ? options.Translate(splata.Tytul(), options.Language) : splata.Tytul();
        std::string attributes = Attribute("Kwota", util::XmlEscapeAttr(amount)) + " " +
                                 Attribute("Data", util::DateToDayMonYear(dateForm, splata.Date)) + " " +
                                 Attribute("Tytuł"_w, util::XmlEscapeAttr(title)) + " " +
                                 Attribute("Nr", util::XmlEscapeAttr(splata.Nr()));
        if (split) {
            repaid += splata.Amount;
            Currency vat;
            Currency net;
            // The repayment that settles the debt takes the VAT still left, which absorbs
            // rounding. For an amount of 100.00, ratio 0.23 and VAT 18.70, repayments of 33.33,
            // 33.33 and 33.34 get 6.23, 6.23 and 6.24; rounding the last one by itself would give
            // 6.23 and a sum of 18.69.
            if (repaid == Amount) {
                vat = options.VatTotal - vatSum;
                net = splata.Amount - vat;
            } else {
                net = util::RoundToDecimals(2, static_cast<double>(splata.Amount.ToLongDouble() /
                                                                   (1 + options.VatRatio->ToLongDouble())));
                vat = splata.Amount - net;
            }
            vatSum += vat;
            attributes += " " + Attribute("Netto", PlainAmount(net)) + " " + Attribute("VAT", PlainAmount(vat));
        }
        content += util::MakeXmlElement("Spłata"_w, "", attributes);
    }
    std::string attributes = Attribute("Pozostało"_w, PlainAmount(GetRemaining())) + " " +
                             Attribute("Prosta", options.SimpleRepayments ? "1" : "0");
    // What is unpaid carries the VAT not yet assigned: after only the first 33.33 of that example,
    // 66.67 remains, split into 54.20 net and 12.47 VAT.
    if (split && GetRemaining() != Currency()) {
        const Currency remainingVat = options.VatTotal - vatSum;
        attributes += " " + Attribute("PozostałoNetto"_w, PlainAmount(GetRemaining() - remainingVat)) + " " +
                      Attribute("PozostałoVAT"_w, PlainAmount(remainingVat));
    }
    return util::MakeXmlElement("Zapłacono"_w, content, attributes);
}

// Rounds the product to two decimals: 12.50 at a factor of 4.3210 is 54.0125 and gives 54.01.
Currency ToZloty(Currency amount, Currency factor)
{
    return util::RoundToDecimals(2, static_cast<double>(amount.ToLongDouble() * factor.ToLongDouble()));
}

}  // namespace orv::finance
