/*
 * Keeps the currency list: stores each currency as text fields, finds or adds one by code, renders
 * picker lines and feeds bank tables into the histories. FindOrAdd is the lookup behind both
 * copying and table reading, but copying adds missing codes while table reading passes over them.
 * DisplayItems and ParseRateTable both get the day's record from RateForDate, one to show it and
 * the other to overwrite its rates.
 */
#include "model/currencies.h"

#include "model/bank_accounts.h"
#include "platform/error.h"
#include "platform/win1250.h"
#include "util/amounts/amounts.h"
#include "util/dates/dates.h"
#include "util/text/locale_compare.h"
#include "util/text/text_helpers.h"
#include "util/xml/xml_document.h"

namespace orv::model {

using namespace orv::util;
using namespace orv::literals;

void TWaluta::SaveToStrings(TStringList& fields) const
{
    fields.SetStrings(0, Code);
    fields.SetStrings(1, Rates.GetAsEscapedString());
}

void TWaluta::LoadFromStrings(const TStringList& fields)
{
    Code = fields[0];
    Rates.SetAsEscapedString(fields[1]);
}

std::unique_ptr<TStrClass> TWalutyLista::NewItem() const { return std::make_unique<TWaluta>(); }

TWaluta* TWalutyLista::FindOrAdd(std::string_view code, bool add, const TWaluta* except)
{
    for (int i = 0; i < Count(); ++i) {
        TWaluta* currency = GetItem(i);
        // Passing an entry as except lets a caller ask whether a different entry already uses the
        // code.
        if (currency != except && currency->Code == code)
            return currency;
    }
    if (!add)
        return nullptr;
    auto currency = std::make_unique<TWaluta>();
    currency->Code = std::string(code);
    // Taken before the move, because the unique_ptr is null afterwards.
    TWaluta* added = currency.get();
    Add(std::move(currency));
    return added;
}

void TWalutyLista::CopyFrom(const TWalutyLista& source)
{
    for (int i = 0; i < source.Count(); ++i) {
        const TWaluta* from = source.GetItem(i);
        // If source holds a code twice, both land in the same entry here and the later one wins.
        // Currencies missing from source stay.
        FindOrAdd(from->Code, true)->AssignFields(*from, *this);
    }
}

void TWalutyLista::SortByCode()
{
    Sort([](const TStrClass& a, const TStrClass& b) {
        return static_cast<const TWaluta&>(a).Code.compare(static_cast<const TWaluta&>(b).Code);
    });
}

TStringList TWalutyLista::DisplayItems(int kind, bool pickerMode, DateTime day)
{
    TStringList lines;
    if (pickerMode)
        lines.Add("zł"_w);
    // This reorders the list itself, so indexes taken before the call no longer hold.
    SortByCode();
    for (int i = 0; i < Count(); ++i) {
        TWaluta* currency = GetItem(i);
        const TKursWaluty* rate = currency->Rates.RateForDate(day);
        std::string line =
            currency->Code + std::string(6, '\xA0') + FormatNumberSpec("%.4n", rate->GetRate(kind)) + " zł"_w;
        if (rate->Derived)
            line += '*';
        lines.AddObject(std::move(line), currency);
    }
    if (pickerMode)
        lines.Add("<Edytuj waluty>");
    return lines;
}

namespace {

// A number of the table read leniently (comma or point); 0 when it does not
// read.
Currency TableNumber(const xml::XmlNode& parent, std::string_view name)
{
    Currency value;
    if (!TryParseCurrency(parent.ChildElement(name).Text(), value))
        return Currency();
    return value;
}

}  // namespace

void TWalutyLista::ParseRateTable(std::string_view xml, DateTime now)
{
    const xml::XmlDocument document = xml::XmlDocument::Parse(xml);
    const xml::XmlNode root = document.Root();
    if (root.Name() != "tabela_kursow")
        return;

    // Trimmed and upper-cased, so " a " also counts as table A.
    const std::string type = AnsiUpperCase(Trim(root.Attribute("typ")));
    const std::string dateText = root.ChildElement("data_publikacji").Text();
    DateTime published = 0;
    // Checked before any entry is touched, so a bad date cannot leave the table half applied.
    if (!TryParseDateAnyFormat(dateText, published, now))
        throw orv::Error("Tabela kursów walut nie ma poprawnej daty publikacji: \""_w + dateText + "\"");

    for (const xml::XmlNode& entry : root.ChildElements()) {
        if (entry.Name() != "pozycja")
            continue;
        TWaluta* currency = FindOrAdd(entry.ChildElement("kod_waluty").Text(), false);
        if (currency == nullptr)
            continue;
        TKursWaluty* rate = currency->Rates.RateForDate(published);
        rate->Multiplier = TableNumber(entry, "przelicznik");
        // Each table type writes only its own rates, so table C leaves a mid rate already in the
        // record alone. For another type just the multiplier and the Derived mark change.
        if (type == "A") {
            rate->MidRate = TableNumber(entry, "kurs_sredni");
        } else if (type == "C") {
            rate->BuyRate = TableNumber(entry, "kurs_kupna");
            rate->SellRate = TableNumber(entry, "kurs_sprzedazy");
        }
        // A published rate is no longer derived, which also drops the "*" in DisplayItems.
        rate->Derived = false;
    }
}

std::string FormatMoney(Currency value, std::string_view currencyCode)
{
    const std::string unit = SameCurrency(currencyCode, {}) ? "zł"_w : std::string(currencyCode);
    return FormatAmount(value) + " " + unit;
}

}  // namespace orv::model
