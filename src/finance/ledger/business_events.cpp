/*
 * Packs event templates, their postings and the remembered values into separator-joined strings,
 * reads them back, and searches, copies and sorts the lists that own them. Each level of nesting
 * needs its own separator byte, so an event swaps the one between its postings before embedding
 * them and swaps it back after splitting its own fields. Searches return pointers to items the
 * lists still own. Amounts pass between a ledger entry and the remembered lists as "id=value"
 * lines, and those lists are packed with the rest of their record.
 */
#include "finance/ledger/business_events.h"

#include "finance/ledger/ledger_columns.h"
#include "finance/ledger/ledger_entries.h"
#include "platform/win1250.h"
#include "util/amounts/amounts.h"
#include "util/amounts/format_settings.h"
#include "util/dates/dates.h"
#include "util/lists/string_list.h"
#include "util/random_bytes.h"
#include "util/records/packed_record.h"
#include "util/text/locale_compare.h"
#include "util/text/text_helpers.h"

#include <algorithm>
#include <array>

namespace orv::finance {

using namespace orv::literals;

namespace {

constexpr char kPostingSeparator = '\x9A';
constexpr char kNestedSeparator = '\x98';

// Empty parts are kept, so positions stay meaningful: "a", two separators and "b" give "a", "" and
// "b". Empty text gives one empty part, so the result has at least one element.
std::vector<std::string> SplitAt(std::string_view text, char separator)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(separator, start);
        parts.emplace_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos)
            return parts;
        start = at + 1;
    }
}

// The items of a list kept in one field: the empty field is no item.
std::vector<std::string> SplitList(std::string_view text)
{
    // Without this test SplitAt would give one empty item, and IsEmpty would no longer recognise a
    // record that remembers nothing.
    return text.empty() ? std::vector<std::string>() : SplitAt(text, kNestedSeparator);
}

std::string Field(const std::vector<std::string>& fields, size_t index)
{
    return index < fields.size() ? fields[index] : std::string();
}

// The second parameter only names the field in the error message; text that is no number ends in
// DamagedLedgerRecord.
int ReadNumber(const std::string& text, std::string_view what)
{
    std::int32_t value = 0;
    if (!util::TryStrToInt(text, value))
        throw DamagedLedgerRecord("Uszkodzony zapis zdarzenia gospodarczego: "_w + std::string(what) + " \"" + text +
                                  "\".");
    return value;
}

}  // namespace

// ---- Postings -------------------------------------------------------------

std::string TZdarzenieKolumna::GetAsString() const
{
    std::string text = std::to_string(static_cast<int>(Book)) + kPostingSeparator + Column + kPostingSeparator +
                       std::to_string(static_cast<int>(Kind));
    // A posting of 100 percent has three fields and one of 50 percent has four. The reader fills
    // in the same 100, so the two defaults must change together.
    if (Percent != Currency::FromUnits(100))
        text += kPostingSeparator + util::CurrToPacked(Percent);
    return text;
}

void TZdarzenieKolumna::SetAsString(std::string_view text)
{
    const std::vector<std::string> fields = SplitAt(text, kPostingSeparator);
    // The first three fields are indexed directly below, so this check has to come first.
    if (fields.size() < 3)
        throw DamagedLedgerRecord("Uszkodzony zapis zdarzenia gospodarczego: niepełne księgowanie."_w);
    Book = static_cast<LedgerBook>(static_cast<std::uint8_t>(ReadNumber(fields[0], "księga"_w)));
    Column = fields[1];
    Kind = static_cast<AmountKind>(static_cast<std::uint8_t>(ReadNumber(fields[2], "rodzaj kwoty"_w)));
    try {
        // The default is assigned explicitly because the object may still hold another percent
        // from before.
        Percent = fields.size() > 3 ? util::PackedToCurr(fields[3]) : Currency::FromUnits(100);
    } catch (const util::ConvertError&) {
        // Translated so that callers meet the same exception type for every unreadable field of a
        // posting.
        throw DamagedLedgerRecord("Uszkodzony zapis zdarzenia gospodarczego: procent."_w);
    }
}

std::unique_ptr<util::TStrClass> TZdarzenieKolumnaLista::NewItem() const
{
    return std::make_unique<TZdarzenieKolumna>();
}

TZdarzenieKolumna* TZdarzenieKolumnaLista::AddPosting(LedgerBook book, std::string column, AmountKind kind)
{
    auto posting = std::make_unique<TZdarzenieKolumna>();
    posting->Book = book;
    posting->Column = std::move(column);
    posting->Kind = kind;
    // Add takes ownership and gives the index, through which the caller gets a borrowed pointer.
    // Percent keeps its default of 100.
    return GetItem(Add(std::move(posting)));
}

bool TZdarzenieKolumnaLista::ContainsBook(LedgerBook book) const
{
    for (int i = 0; i < Count(); ++i) {
        if (GetItem(i)->Book == book)
            return true;
    }
    return false;
}

TZdarzenieKolumna* TZdarzenieKolumnaLista::FindByBookAndColumn(LedgerBook book, std::string_view column) const
{
    for (int i = 0; i < Count(); ++i) {
        if (GetItem(i)->Book == book && GetItem(i)->Column == column)
            return GetItem(i);
    }
    return nullptr;
}

// ---- Events ----------------------------------------------------------------

std::string TZdarzenie::GetAsString() const
{
    std::string postings = Postings.GetAsString();
    // Left as it is, the separator between two postings would look like the one between two events
    // once the event sits in its list.
    std::replace(postings.begin(), postings.end(), util::kRecordSeparator, kNestedSeparator);
    return Id + util::kFieldSeparator + Name + util::kFieldSeparator + postings;
}

void TZdarzenie::SetAsString(std::string_view text)
{
    const std::vector<std::string> fields = SplitAt(text, util::kFieldSeparator);
    Id = Field(fields, 0);
    Name = Field(fields, 1);
    std::string postings = Field(fields, 2);
    // Swapped back only after the event's fields are split, so that the posting list finds the
    // separator it splits by.
    std::replace(postings.begin(), postings.end(), kNestedSeparator, util::kRecordSeparator);
    Postings.SetAsString(postings);
}

void TZdarzenie::SetTypedName(std::string_view name) { Name = util::ReplaceReservedChars(name); }

std::string TZdarzenie::GetDisplayName(DateTime date) const
{
    const int month = util::MonthOfDate(date);
    // A month outside 1 to 12 would index past the names, so the name is then returned with its
    // placeholder. Otherwise March, month 3, reads element 2.
    if (month < 1 || month > 12)
        return Name;
    const std::string& monthName = util::FormatSettings().LongMonthNames[static_cast<std::size_t>(month - 1)];
    return util::ReplaceAll(Name, "<miesiąc>"_w, util::AnsiLowerCase(monthName));
}

bool TZdarzenie::IsForOtherBook(LedgerBook book) const
{
    if (book == LedgerBook::kTaxBook)
        return Postings.ContainsBook(LedgerBook::kLumpSum);
    // An event posting to 200 and 202 stays on offer here, while one posting to 200 and 201 does
    // not.
    if (book == LedgerBook::kLumpSum)
        return Postings.ContainsBook(LedgerBook::kTaxBook) && !Postings.ContainsBook(LedgerBook::kVatPurchases);
    return false;
}

std::unique_ptr<util::TStrClass> TZdarzeniaLista::NewItem() const { return std::make_unique<TZdarzenie>(); }

TZdarzenie* TZdarzeniaLista::FindById(std::string_view id) const
{
    for (int i = 0; i < Count(); ++i) {
        if (GetItem(i)->Id == id)
            return GetItem(i);
    }
    return nullptr;
}

TZdarzenie* TZdarzeniaLista::FindByNamePart(std::string_view text) const
{
    // Lowered once, before the loop. An empty text is found at the start of any name, so it gives
    // the first event.
    const std::string lower = util::AnsiLowerCase(text);
    for (int i = 0; i < Count(); ++i) {
        if (util::AnsiLowerCase(GetItem(i)->Name).find(lower) != std::string::npos)
            return GetItem(i);
    }
    return nullptr;
}

std::vector<EventName> TZdarzeniaLista::CreateNameList(LedgerBook book, DateTime date) const
{
    std::vector<EventName> names;
    for (int i = 0; i < Count(); ++i) {
        // The pointer stored beside each name is borrowed from this list and must not be used
        // after its event is deleted.
        if (!GetItem(i)->IsForOtherBook(book))
            names.push_back({GetItem(i)->GetDisplayName(date), GetItem(i)});
    }
    return names;
}

std::string TZdarzeniaLista::NewId() const
{
    while (true) {
        std::string bytes;
        (void)util::GetRandomBytes(2, bytes);
        const std::string id = util::BytesToAlnum(bytes);
        // A candidate counts only with exactly two characters and no event holding it; otherwise
        // new bytes are drawn.
        if (id.size() == 2 && !FindById(id))
            return id;
    }
}

TZdarzenie* TZdarzeniaLista::AddCopy(const TZdarzenie& event, std::string_view name)
{
    auto copy = std::make_unique<TZdarzenie>();
    // Going through the packed form copies the postings as well. The name and id taken over from
    // the source are then replaced.
    copy->SetAsString(event.GetAsString());
    copy->SetTypedName(name);
    copy->Id = NewId();
    // Taken before the move empties the unique_ptr; an index from Add would not do, since Sort may
    // move the event elsewhere.
    TZdarzenie* added = copy.get();
    Add(std::move(copy));
    Sort();
    return added;
}

void TZdarzeniaLista::Sort()
{
    // The items are taken out from the front, which keeps their order for the stable sort, and
    // then added again. Only the owning pointers move.
    std::vector<std::unique_ptr<util::TStrClass>> items;
    while (Count() > 0)
        items.push_back(Extract(0));
    std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) {
        return util::AnsiCompareStr(static_cast<const TZdarzenie&>(*a).Name, static_cast<const TZdarzenie&>(*b).Name) <
               0;
    });
    for (auto& item : items)
        Add(std::move(item));
}

// ---- Remembered values ------------------------------------------------------

namespace {

// The order here is the order of the stored fields after the key. Putting a list in the middle
// would make existing records read into the wrong lists. Being a template, it serves const and
// non-const records alike.
template <class Record> auto RememberedLists(Record& record)
{
    return std::array{&record.Documents, &record.CompanyNames,     &record.CompanyAddresses, &record.TaxNumbers,
                      &record.Remarks,   &record.IncomeBookValues, &record.SalesValues,      &record.PurchaseValues};
}

}  // namespace

std::string TZdarzenieOstatnie::GetAsString() const
{
    std::string text = Key;
    // An empty list still writes its separator, so later lists keep their places: a record with
    // nothing remembered is its key and eight separators.
    for (const std::vector<std::string>* list : RememberedLists(*this)) {
        text += util::kFieldSeparator;
        text += util::JoinWithChar(*list, kNestedSeparator);
    }
    return text;
}

void TZdarzenieOstatnie::SetAsString(std::string_view text)
{
    const std::vector<std::string> fields = SplitAt(text, util::kFieldSeparator);
    Key = Field(fields, 0);
    size_t index = 1;
    // Field 1 goes to Documents and field 8 to PurchaseValues. Each list is assigned, so a field
    // missing from the text clears what the list held before.
    for (std::vector<std::string>* list : RememberedLists(*this))
        *list = SplitList(Field(fields, index++));
}

bool TZdarzenieOstatnie::IsEmpty() const
{
    const auto lists = RememberedLists(*this);
    return std::all_of(lists.begin(), lists.end(), [](const std::vector<std::string>* list) { return list->empty(); });
}

void TZdarzenieOstatnie::ExchangeBookValues(Exchange direction, LedgerBook book, LedgerBook incomeBook,
                                            const TKolumna& root, TWpis& entry)
{
    std::vector<std::string>* values = nullptr;
    // The caller says which book is the income book, so the tax book and the lump-sum ledger can
    // share one list. The other of the two matches no branch and nothing is exchanged.
    if (book == incomeBook)
        values = &IncomeBookValues;
    else if (book == LedgerBook::kVatSales)
        values = &SalesValues;
    else if (book == LedgerBook::kVatPurchases)
        values = &PurchaseValues;
    if (!values)
        return;
    const std::vector<const TKolumna*> leaves = LeafColumns(root);
    if (direction == Exchange::kStore)
        values->clear();
    for (const TKolumna* leaf : leaves) {
        const bool amount =
            leaf->Type == ColumnType::kValue || leaf->Type == ColumnType::kSum || leaf->Type == ColumnType::kVatRates;
        if (!amount || leaf->Id.empty())
            continue;
        if (direction == Exchange::kStore) {
            const std::string value = entry.GetValue(leaf->Id);
            // Empty cells get no line; restoring takes the missing line as a cell to clear.
            if (!value.empty())
                values->push_back(leaf->Id + '=' + value);
            continue;
        }
        // Column ids compare exactly, as the entry's cells do.
        const std::string prefix = leaf->Id + '=';
        // The equals sign belongs to the prefix, so id "1" does not match the line "12=5,00".
        const auto line = std::find_if(values->begin(), values->end(),
                                       [&prefix](const std::string& item) { return item.starts_with(prefix); });
        // For id "7" and the line "7=12,50" the prefix has two characters, and "12,50" goes into
        // the cell.
        entry.SetValue(leaf->Id,
                       line == values->end() ? std::string_view() : std::string_view(*line).substr(prefix.size()));
    }
}

std::unique_ptr<util::TStrClass> TZdarzeniaOstatnieLista::NewItem() const
{
    return std::make_unique<TZdarzenieOstatnie>();
}

TZdarzenieOstatnie* TZdarzeniaOstatnieLista::Find(std::string_view key, FindOptions options)
{
    for (int i = 0; i < Count(); ++i) {
        const std::string& itemKey = GetItem(i)->Key;
        // The first match in list order wins, also when several keys differ only in case.
        if (options.Exact ? itemKey == key : util::AnsiSameText(itemKey, key))
            return GetItem(i);
    }
    if (!options.Create)
        return nullptr;
    auto item = std::make_unique<TZdarzenieOstatnie>();
    item->Key = std::string(key);
    return GetItem(Add(std::move(item)));
}

void TZdarzeniaOstatnieLista::RemoveMissing(const TZdarzeniaLista& events)
{
    // Runs backwards because a deletion shifts only the items behind it, which are already
    // checked. Keys are compared with event ids, so a list keyed by free-text descriptions would
    // lose the items whose text is no id.
    for (int i = Count() - 1; i >= 0; --i) {
        if (!events.FindById(GetItem(i)->Key))
            DeleteAt(i);
    }
}

void TZdarzeniaOstatnieLista::RemoveEmpty()
{
    // An item that Find created and nobody filled goes too, so pointers to it must not be kept
    // across this call.
    for (int i = Count() - 1; i >= 0; --i) {
        if (GetItem(i)->IsEmpty())
            DeleteAt(i);
    }
}

std::vector<std::string> TZdarzeniaOstatnieLista::Keys() const
{
    // The keys are copied, so the result outlives later removals from the list.
    std::vector<std::string> keys;
    for (int i = 0; i < Count(); ++i)
        keys.push_back(GetItem(i)->Key);
    return keys;
}

void TZdarzeniaOstatnieLista::AddKeysTo(util::TStringList& strings) const
{
    for (int i = 0; i < Count(); ++i)
        strings.Add(GetItem(i)->Key);
}

}  // namespace orv::finance
