/*
 * Calculates interest on an amount over a span of days from a history of dated rates, and keeps
 * two such histories, statutory and tax, which are stored as one text or replaced from an XML
 * table. A rate has only a start day; its end follows from the next newer rate, so calculations
 * work on a sorted copy and the stored order doesn't matter.
 */
#include "model/interest.h"

#include "platform/error.h"
#include "platform/win1250.h"
#include "util/amounts/amounts.h"
#include "util/dates/dates.h"
#include "util/errors.h"
#include "util/records/packed_record.h"
#include "util/xml/xml_document.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace orv::model {

using namespace orv::util;
using namespace orv::literals;

void TStawka::SaveToStrings(TStringList& fields) const
{
    fields.SetStrings(0, CurrToPacked(Rate));
    fields.SetStrings(1, DateToPacked(Start));
}

void TStawka::LoadFromStrings(const TStringList& fields)
{
    Rate = PackedToCurr(fields[0]);
    Start = PackedToDate(fields[1], 0);
}

std::unique_ptr<TStrClass> TStawkiLista::NewItem() const { return std::make_unique<TStawka>(); }

namespace {

// The rates of a history, newest Start first (equal starts keep their order).
std::vector<const TStawka*> NewestFirst(const TStawkiLista& rates)
{
    std::vector<const TStawka*> sorted;
    sorted.reserve(static_cast<size_t>(rates.Count()));
    for (int i = 0; i < rates.Count(); ++i)
        sorted.push_back(rates.GetItem(i));
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const TStawka* a, const TStawka* b) { return a->Start > b->Start; });
    return sorted;
}

}  // namespace

Currency TStawkiLista::CalcInterest(Currency amount, DateTime from, DateTime to) const
{
    const std::vector<const TStawka*> rates = NewestFirst(*this);
    const DateTime lastDay = EncodeDate(3000, 1, 1);
    Currency total;
    // Walks from the oldest rate to the newest; days before the earliest start earn nothing.
    for (size_t i = rates.size(); i-- > 0;) {
        const TStawka& rate = *rates[i];
        // A rate ends the day before the next newer one starts: with starts on 1 January and 1
        // July the first runs to 30 June. Of two rates with the same start, the later listed one
        // gets a span of zero days and adds nothing.
        const DateTime end = i == 0 ? lastDay : rates[i - 1]->Start - 1;
        if (end < from || rate.Start > to)
            continue;
        const DateTime a = std::max(rate.Start, from);
        const DateTime b = std::min(end, to);
        // Both end days count, hence the 1.
        const double days = std::trunc(b - a) + 1;
        // The year fraction is rounded to four decimals before it is used. For 1000 at 10% over 30
        // days, 300000 / 365.25 gives 821, and 0.1 * 1000 * 821 / 10000 is 8.21. Each rate's part
        // is rounded to two decimals before it is added, so splitting a span can change the total
        // slightly.
        const double yearTenThousandths = std::round(days * 10000 / 365.25);
        const Currency part =
            RoundToDecimals(2, rate.Rate.ToDouble() / 100 * amount.ToDouble() * yearTenThousandths / 10000);
        // Rates of a damaged table can make the sum leave an amount's range.
        std::int64_t sum = 0;
        if (__builtin_add_overflow(total.Raw(), part.Raw(), &sum))
            throw ConvertError("Odsetki przekraczają zakres kwoty"_w);
        total = Currency::FromRaw(sum);
    }
    return total;
}

void TStawkiLista::CurrentRateText(std::string& text) const
{
    text.clear();
    if (Empty())
        return;
    // The rate with the latest start is taken, without comparing that start with today's date.
    text = FormatAmount(NewestFirst(*this).front()->Rate) + "%";
}

void TOdsetki::LoadFromString(std::string_view text)
{
    // An empty text leaves both histories as they are; a text with a single part replaces the
    // statutory one only.
    if (text.empty())
        return;
    const TStringList parts = SplitToList(text, kListSeparator);
    Statutory.SetAsString(parts[0]);
    if (parts.Count() > 1)
        Tax.SetAsString(parts[1]);
}

void TOdsetki::SaveToString(std::string& text) const
{
    text = Statutory.GetAsString() + kListSeparator + Tax.GetAsString();
}

namespace {

// The rates of one history of the table, in document order.
void ReadRates(const xml::XmlNode& history, TStawkiLista& rates, DateTime now)
{
    for (const xml::XmlNode& entry : history.ChildElements()) {
        if (entry.Name() != "Stawka")
            continue;
        auto rate = std::make_unique<TStawka>();
        // An unreadable rate becomes zero, whereas an unreadable start date below rejects the
        // whole table, since the start decides which days each rate covers.
        if (!TryParseCurrency(entry.ChildElement("Oprocentowanie").Text(), rate->Rate))
            rate->Rate = Currency();
        const std::string start = entry.ChildElement("Start").Text();
        if (!TryParseDateAnyFormat(start, rate->Start, now))
            throw orv::Error("Tabela odsetek ma niepoprawną datę początku stawki: \""_w + start + "\"");
        rates.Add(std::move(rate));
    }
}

// Moves the rates of source into target in place of target's.
void ReplaceRates(TStawkiLista& target, TStawkiLista& source)
{
    target.Clear();
    // Taking from the front keeps the order and hands each record's ownership to the target.
    while (!source.Empty())
        target.Add(source.Extract(0));
}

}  // namespace

void TOdsetki::ParseXml(std::string_view xml, DateTime now)
{
    const xml::XmlDocument document = xml::XmlDocument::Parse(xml);
    const xml::XmlNode root = document.Root();
    // Any other root element leaves both histories unchanged, without an error.
    if (root.Name() != "Odsetki")
        return;

    // Read everything first, so that a faulty table leaves both histories.
    TStawkiLista statutory, tax;
    bool hasStatutory = false, hasTax = false;
    for (const xml::XmlNode& child : root.ChildElements()) {
        if (child.Name() == "Ustawowe") {
            // If the element is repeated, the last one replaces what the earlier ones gave.
            statutory.Clear();
            ReadRates(child, statutory, now);
            hasStatutory = true;
        } else if (child.Name() == "Podatkowe") {
            tax.Clear();
            ReadRates(child, tax, now);
            hasTax = true;
        }
    }
    // The flags tell a missing element, which keeps the current history, from one without rates,
    // which empties it.
    if (hasStatutory)
        ReplaceRates(Statutory, statutory);
    if (hasTax)
        ReplaceRates(Tax, tax);
}

}  // namespace orv::model
