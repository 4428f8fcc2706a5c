/*
 * Holds the entries of one ledger book for one month and moves them between memory and the ledger
 * store as one packed text. LoadSection reads the month's text, TZeszyt splits it into records,
 * and each TWpis takes its record apart into four leading fields and a list of "column=value"
 * cells. When a column tree is given, CheckCells then tries the typed cells, so that damage shows
 * at loading and not at first use. Damage found while loading unloads the book, and SaveSection
 * refuses a book without a loaded month, so a half-read month cannot overwrite the stored one.
 */
#include "finance/ledger/ledger_entries.h"

#include "finance/ledger/ledger_columns.h"
#include "platform/win1250.h"
#include "store/bigger_ini_file.h"
#include "util/amounts/amounts.h"
#include "util/amounts/format_settings.h"
#include "util/dates/dates.h"
#include "util/dates/month_keys.h"
#include "util/errors.h"
#include "util/random_bytes.h"
#include "util/records/packed_record.h"
#include "util/text/locale_compare.h"
#include "util/text/text_helpers.h"

#include <algorithm>

namespace orv::finance {

using namespace orv::literals;

namespace {

// The levels below a record's fields: the first parts the cells, the second the labels and pairs
// inside a VAT-rate cell, the third the net and the VAT inside a pair. A value that holds a
// separator of an outer level would be split at the next load.
constexpr char kCellSeparator = '\x98';
constexpr char kValueListSeparator = '\x9A';
constexpr char kPairSeparator = '\t';
// Id, kind, document key, date and cells, in the order AppendTo writes them.
constexpr int kEntryFields = 5;
// Draws of one length that may all be taken before the id grows.
constexpr int kDrawsPerLength = 51;

// Calls fn with each part of the text between separators; the empty text
// holds no part.
template <class Fn> void ForEachPart(std::string_view text, char separator, Fn&& fn)
{
    if (text.empty())
        return;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(separator, start);
        // What follows the last separator is a part even when it is empty: with ';' as the
        // separator, "a;" gives "a" and an empty part.
        if (at == std::string_view::npos) {
            fn(text.substr(start));
            return;
        }
        fn(text.substr(start, at - start));
        start = at + 1;
    }
}

// A conversion error is turned into DamagedLedgerRecord, the type LoadSection catches to name the
// entry that failed.
Currency ReadAmount(std::string_view text)
{
    try {
        return util::PackedToCurr(text);
    } catch (const util::ConvertError&) {
        throw DamagedLedgerRecord("nieczytelna kwota"_w);
    }
}

std::string MonthText(std::string_view monthKey)
{
    const DateTime month = util::TryYearMonthKeyToDate(monthKey);
    // A key that gives no month is shown as it stands, so an error message can still quote it.
    if (month <= 0)
        return std::string(monthKey);
    // Months count from 1 and the names from 0: March is 3 and takes the name at index 2.
    const int number = util::MonthOfDate(month);
    return util::AnsiLowerCase(util::FormatSettings().LongMonthNames[static_cast<std::size_t>(number - 1)]) + " " +
           std::to_string(util::YearOfDate(month));
}

// The enum's number is the key under which the book is stored; changing it would leave the stored
// months unfound.
std::string BookKey(LedgerBook book) { return std::to_string(static_cast<int>(book)); }

// The entry number counts from 1, as a reader of the message would count.
std::string EntryDamage(int entry, const DamagedLedgerRecord& damage)
{
    return "wpis "_w + std::to_string(entry) + ": " + damage.what();
}

// The same walk as TKolumna::CollectLeaves, which needs a mutable column.
void CollectLeaves(const TKolumna& column, std::vector<const TKolumna*>& leaves)
{
    if (column.IsLeaf()) {
        leaves.push_back(&column);
        return;
    }
    for (const auto& child : column.Children)
        CollectLeaves(*child, leaves);
}

}  // namespace

// A tree without columns gives the root itself, whose id is empty; GetFilledCells and CheckCells
// therefore test the id of each leaf.
std::vector<const TKolumna*> LeafColumns(const TKolumna& root)
{
    std::vector<const TKolumna*> leaves;
    CollectLeaves(root, leaves);
    return leaves;
}

std::string LedgerMonthText(std::string_view monthKey) { return MonthText(monthKey); }

std::string LedgerBookTitle(LedgerBook book)
{
    switch (book) {
    case LedgerBook::kTaxBook: return "Podatkowa Księga Przychodów i Rozchodów"_w;
    case LedgerBook::kLumpSum: return "Ewidencja Przychodów"_w;
    case LedgerBook::kVatSales: return "Ewidencja Sprzedaży VAT"_w;
    case LedgerBook::kVatPurchases: return "Ewidencja Zakupów VAT"_w;
    }
    return {};
}

// The base is built first, so the message is composed from monthKey and damage before they are
// moved into the members.
DamagedLedgerBook::DamagedLedgerBook(LedgerBook book, std::string monthKey, std::string damage)
    : DamagedLedgerRecord(LedgerBookTitle(book) + " za "_w + MonthText(monthKey) + " jest uszkodzona ("_w + damage +
                          "). Wpisy tej księgi nie zostały wczytane i nie zostaną zapisane."_w),
      book_(book), monthKey_(std::move(monthKey)), damage_(std::move(damage))
{}

// ---- Entries ----------------------------------------------------------------

std::string TWpis::GetAsString() const
{
    std::string text;
    AppendTo(text);
    return text;
}

// Appends to the caller's text, which lets a whole book be built in one string. The cells must
// stay last: nothing marks their end, and SetAsString takes all that remains as cells.
void TWpis::AppendTo(std::string& text) const
{
    text += Id;
    text += util::kFieldSeparator;
    text += std::to_string(model::ToInt(Kind));
    text += util::kFieldSeparator;
    text += DocumentKey;
    text += util::kFieldSeparator;
    text += util::DateToPacked(Date);
    text += util::kFieldSeparator;
    for (size_t i = 0; i < cells_.size(); ++i) {
        if (i > 0)
            text += kCellSeparator;
        text += cells_[i];
    }
}

void TWpis::SetAsString(std::string_view text)
{
    // The cells are the rest of the text after the fourth separator.
    std::vector<std::string_view> fields;
    size_t start = 0;
    while (static_cast<int>(fields.size()) < kEntryFields - 1) {
        const size_t at = text.find(util::kFieldSeparator, start);
        // Even an entry without cells is written with its fourth separator, so a missing one means
        // the record was cut short.
        if (at == std::string_view::npos)
            throw DamagedLedgerRecord("niepełny wpis"_w);
        fields.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    const std::string_view cells = text.substr(start);

    std::int32_t kind = 0;
    // The kind must fit the byte it is cast to below; 256 would otherwise pass as 0.
    if (!util::TryStrToInt(fields[1], kind) || kind < 0 || kind > 0xFF)
        throw DamagedLedgerRecord("nieczytelny rodzaj wpisu \""_w + std::string(fields[1]) + "\"");
    DateTime date = 0;
    try {
        date = util::PackedToDate(fields[3], 0);
    } catch (const util::ConvertError&) {
        throw DamagedLedgerRecord("nieczytelna data wpisu"_w);
    }
    // The members change only from here on, after the kind and the date have been read, so a
    // damaged text leaves the entry as it was.
    Id = std::string(fields[0]);
    Kind = model::SectionCodeFromInt(static_cast<std::uint8_t>(kind));
    DocumentKey = std::string(fields[2]);
    Date = date;
    cells_.clear();
    // The lines are not checked for '='. FindLine passes over a line without one, and AppendTo
    // writes it back unchanged.
    ForEachPart(cells, kCellSeparator, [this](std::string_view line) { cells_.emplace_back(line); });
}

std::vector<std::string>::const_iterator TWpis::FindLine(std::string_view column) const
{
    return std::find_if(cells_.begin(), cells_.end(), [column](const std::string& line) {
        // The '=' right after the name keeps "a1" from finding the line of "a10". The length test
        // comes first, so the index stays inside the line. Letter case counts.
        return line.size() > column.size() && line[column.size()] == '=' && line.starts_with(column);
    });
}

std::string TWpis::GetValue(std::string_view column) const { return std::string(ValueView(column)); }

// The view points into cells_ and is good only until the cells change; GetValue gives a copy. A
// missing column and an empty value look the same.
std::string_view TWpis::ValueView(std::string_view column) const
{
    const auto line = FindLine(column);
    return line == cells_.end() ? std::string_view() : std::string_view(*line).substr(column.size() + 1);
}

void TWpis::SetValue(std::string_view column, std::string_view value)
{
    // An empty value is stored as no line at all, so clearing a cell also shortens the saved text.
    if (value.empty()) {
        DeleteValue(column);
        return;
    }
    // Composed before the old line is replaced, so value may be a view into that very line.
    std::string line = std::string(column) + '=' + std::string(value);
    const auto found = FindLine(column);
    if (found == cells_.end())
        cells_.push_back(std::move(line));
    else
        cells_[static_cast<size_t>(found - cells_.begin())] = std::move(line);
}

// For text that may hold any character. SetValue stores its text as given, because SetValueList
// and VatPairToText put separators in on purpose.
void TWpis::SetTypedValue(std::string_view column, std::string_view text)
{
    SetValue(column, util::ReplaceReservedChars(text));
}

void TWpis::DeleteValue(std::string_view column)
{
    const auto found = FindLine(column);
    if (found != cells_.end())
        cells_.erase(found);
}

util::TStringList TWpis::GetValueList(std::string_view column) const
{
    util::TStringList list;
    const std::string value = GetValue(column);
    if (value.empty())
        return list;
    std::vector<std::string_view> items;
    ForEachPart(value, kValueListSeparator, [&items](std::string_view item) { items.push_back(item); });
    // Labels and pairs alternate, so an odd count means that one of them is missing.
    if (items.size() % 2 != 0)
        throw DamagedLedgerRecord("niepełna lista stawek VAT"_w);
    // The parts "23", pair, "8", pair become the two items "23=pair" and "8=pair", each pair still
    // packed for TextToVatPair.
    for (size_t i = 0; i < items.size(); i += 2)
        list.Add(std::string(items[i]) + '=' + std::string(items[i + 1]));
    return list;
}

// The reverse of GetValueList: each "label=pair" item becomes two parts. An empty list gives an
// empty value, and SetValue then removes the cell.
void TWpis::SetValueList(std::string_view column, const util::TStringList& list)
{
    std::string value;
    for (int i = 0; i < list.Count(); ++i) {
        if (i > 0)
            value += kValueListSeparator;
        value += list.Names(i);
        value += kValueListSeparator;
        value += list.ValueFromIndex(i);
    }
    SetValue(column, value);
}

std::string TWpis::VatPairToText(Currency net, Currency vat)
{
    return util::CurrToPacked(net) + kPairSeparator + util::CurrToPacked(vat);
}

VatPair TWpis::TextToVatPair(std::string_view text)
{
    // An empty text gives the default pair; any other must hold the tab, even when both amounts
    // are zero.
    if (text.empty())
        return {};
    const size_t tab = text.find(kPairSeparator);
    if (tab == std::string_view::npos)
        throw DamagedLedgerRecord("para kwot netto i VAT bez tabulatora"_w);
    return {ReadAmount(text.substr(0, tab)), ReadAmount(text.substr(tab + 1))};
}

// An unreadable cell raises DamagedLedgerRecord instead of counting as zero.
Currency TWpis::GetAmount(std::string_view column) const { return ReadAmount(ValueView(column)); }

void TWpis::SetAmount(std::string_view column, Currency amount) { SetValue(column, util::CurrToPacked(amount)); }

// Tells which kinds of cell are filled in; several columns of one type count together, and one
// filled is enough. VAT-rate columns are not looked at, so amounts held only there show in Amount
// through a sum column or not at all.
FilledCells TWpis::GetFilledCells(const TKolumna& root, FilledCellsOptions options) const
{
    FilledCells filled;
    // Kept apart from hasValue: a book with sum columns but no value column still counts as
    // lacking one below.
    bool sumFilled = false;
    bool hasName = false, hasEvent = false, hasDocument = false, hasValue = false;
    const std::vector<const TKolumna*> leaves = LeafColumns(root);
    for (const TKolumna* leaf : leaves) {
        if (leaf->Id.empty())
            continue;
        // Called only while the flag is still unset. A cell of blanks counts as empty.
        const auto textFilled = [&] { return !util::Trim(GetValue(leaf->Id)).empty(); };
        switch (leaf->Type) {
        case ColumnType::kCompanyName:
            hasName = true;
            filled.CompanyName = filled.CompanyName || textFilled();
            break;
        case ColumnType::kEvent:
            hasEvent = true;
            filled.Event = filled.Event || textFilled();
            break;
        case ColumnType::kDocument:
            hasDocument = true;
            filled.Document = filled.Document || textFilled();
            break;
        case ColumnType::kValue:
            hasValue = true;
            filled.Amount = filled.Amount || GetAmount(leaf->Id) != Currency();
            break;
        case ColumnType::kSum: sumFilled = sumFilled || GetAmount(leaf->Id) != Currency(); break;
        default: break;
        }
    }
    filled.Amount = filled.Amount || sumFilled;
    // A cell the book has no column for cannot be filled in, so with this option it counts as
    // filled: a tree without an event column always gives Event as true.
    if (options.MissingAsFilled) {
        filled.CompanyName = filled.CompanyName || !hasName;
        filled.Event = filled.Event || !hasEvent;
        filled.Document = filled.Document || !hasDocument;
        filled.Amount = filled.Amount || !hasValue;
    }
    return filled;
}

void TWpis::CheckCells(const TKolumna& root) const { CheckCells(LeafColumns(root)); }

// Reads each cell as its column's type demands and drops the result; only the exceptions matter.
// Taking the leaves as a list lets LoadSection collect them once for all entries.
void TWpis::CheckCells(const std::vector<const TKolumna*>& leaves) const
{
    for (const TKolumna* leaf : leaves) {
        const std::string_view value = leaf->Id.empty() ? std::string_view() : ValueView(leaf->Id);
        if (value.empty())
            continue;
        try {
            switch (leaf->Type) {
            case ColumnType::kValue:
            case ColumnType::kSum: (void)ReadAmount(value); break;
            case ColumnType::kVatRates: {
                // Rate labels and pairs alternate.
                int items = 0;
                ForEachPart(value, kValueListSeparator, [&items](std::string_view item) {
                    // The count starts at 0, so the labels stand at 0, 2, 4 and the pairs at 1, 3,
                    // 5. Two rates make four items and leave the count even.
                    if (items++ % 2 != 0)
                        (void)TextToVatPair(item);
                });
                if (items % 2 != 0)
                    throw DamagedLedgerRecord("niepełna lista stawek VAT"_w);
                break;
            }
            case ColumnType::kIncomeBookNumber: (void)util::PackedToInt64(value); break;
            case ColumnType::kIssueDate:
            case ColumnType::kDeliveryDate: (void)util::PackedToDate(value, 0); break;
            // The other types are not converted here, so nothing in their cells counts as damage.
            default: break;
            }
        } catch (const util::ConvertError&) {
            throw DamagedLedgerRecord("nieczytelna wartość w kolumnie \""_w + leaf->Name + "\"");
        } catch (const DamagedLedgerRecord& damage) {
            // Thrown again to add the column's name; LoadSection then puts the entry's number in
            // front.
            throw DamagedLedgerRecord(std::string(damage.what()) + " w kolumnie \""_w + leaf->Name + "\"");
        }
    }
}

// ---- Books -------------------------------------------------------------------

std::unique_ptr<util::TStrClass> TZeszyt::NewItem() const { return std::make_unique<TWpis>(); }

std::string TZeszyt::GetAsString() const
{
    std::string text;
    for (int i = 0; i < Count(); ++i) {
        if (i > 0)
            text += util::kRecordSeparator;
        GetItem(i)->AppendTo(text);
    }
    return text;
}

void TZeszyt::SetAsString(std::string_view text)
{
    Clear();
    ForEachPart(text, util::kRecordSeparator, [this](std::string_view part) {
        auto entry = std::make_unique<TWpis>();
        entry->SetAsString(part);
        // Added only once its text has been read, so after a failure Count() is the number of good
        // records before it, which LoadSection relies on.
        Add(std::move(entry));
    });
}

// Starts with ids made from one random byte and adds a byte after 51 draws of a length were all
// taken, so the ids stay short while the book is small. The id is not reserved: a second call
// before the entry is added may return the same one.
std::string TZeszyt::NewId(util::TRandomState* random) const
{
    int length = 1;
    int draws = 0;
    while (true) {
        std::string bytes;
        if (random)
            bytes = random->GetRandomBytes(length);
        else
            (void)util::GetRandomBytes(length, bytes);
        std::string id = util::BytesToPrintable(bytes);
        if (!FindById(id))
            return id;
        if (++draws == kDrawsPerLength) {
            ++length;
            // Each length gets its full number of draws.
            draws = 0;
        }
    }
}

TWpis* TZeszyt::FindById(std::string_view id) const
{
    // Otherwise a search for no id would find an entry whose id is empty.
    if (id.empty())
        return nullptr;
    for (int i = 0; i < Count(); ++i) {
        if (GetItem(i)->Id == id)
            return GetItem(i);
    }
    return nullptr;
}

TWpis* TZeszyt::FindByKindAndKey(model::SectionCode kind, std::string_view documentKey) const
{
    for (int i = 0; i < Count(); ++i) {
        if (GetItem(i)->Kind == kind && GetItem(i)->DocumentKey == documentKey)
            return GetItem(i);
    }
    return nullptr;
}

TWpis* TZeszyt::FindByKindAndDate(model::SectionCode kind, DateTime date) const
{
    for (int i = 0; i < Count(); ++i) {
        // A date of 0 accepts any date; otherwise only the days are compared, not the time of day.
        if (GetItem(i)->Kind == kind && (date == 0 || util::DateOf(GetItem(i)->Date) == util::DateOf(date)))
            return GetItem(i);
    }
    return nullptr;
}

TWpis* TZeszyt::FindByValue(std::string_view column, std::string_view text) const
{
    for (int i = 0; i < Count(); ++i) {
        // An empty text finds the first entry without such a cell, since a missing cell reads as
        // empty.
        if (GetItem(i)->GetValue(column) == text)
            return GetItem(i);
    }
    return nullptr;
}

void TZeszyt::Sort()
{
    std::vector<std::unique_ptr<util::TStrClass>> items;
    items.reserve(static_cast<size_t>(Count()));
    // Taken from the end, so that each removal leaves the lower indexes valid. The reversal below
    // restores the old order, which the stable sort needs to keep entries of the same day in
    // sequence.
    for (int i = Count() - 1; i >= 0; --i)
        items.push_back(Extract(i));
    std::reverse(items.begin(), items.end());
    std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) {
        // The cast relies on the list holding nothing but TWpis, which is what NewItem and
        // SetAsString create.
        return util::DateOf(static_cast<const TWpis&>(*a).Date) < util::DateOf(static_cast<const TWpis&>(*b).Date);
    });
    for (auto& item : items)
        Add(std::move(item));
}

void TZeszyt::Assign(const TZeszyt& other)
{
    // A deep copy by way of the stored form. Neither the store nor the loaded month is taken over,
    // so a later SaveSection still goes to this object's own month.
    SetAsString(other.GetAsString());
    book_ = other.book_;
}

void TZeszyt::LoadSection(std::string_view monthKey, const LoadOptions& options)
{
    if (monthKey.empty())
        throw orv::Error("Nie podano miesiąca, z którego ma być wczytana "_w + LedgerBookTitle(book_) + ".");
    // A month already loaded is not read again, and the options are not looked at: another store
    // or book takes effect only after Unload.
    if (monthKey == section_)
        return;
    if (options.Store)
        store_ = options.Store;
    if (options.Book)
        book_ = *options.Book;
    if (!store_)
        throw orv::Error("Nie wskazano danych, z których ma być wczytana "_w + LedgerBookTitle(book_) + ".");
    // From here until the last line section_ is empty, so a failure on the way leaves a book that
    // SaveSection refuses to write.
    Unload();
    try {
        SetAsString(store_->ReadString(monthKey, BookKey(book_), ""));
    } catch (const DamagedLedgerRecord& damage) {
        // The entry that failed is not in the list: its number follows
        // those read before it.
        const int entry = Count() + 1;
        // Must follow the count above, since it empties the list.
        Unload();
        throw DamagedLedgerBook(book_, std::string(monthKey), EntryDamage(entry, damage));
    }
    // Collected once for all entries. Without a tree the cells stay unchecked, and a damaged one
    // shows only when it is read.
    const std::vector<const TKolumna*> leaves =
        options.Tree ? LeafColumns(*options.Tree) : std::vector<const TKolumna*>();
    for (int i = 0; options.Tree && i < Count(); ++i) {
        try {
            GetItem(i)->CheckCells(leaves);
        } catch (const DamagedLedgerRecord& damage) {
            Unload();
            throw DamagedLedgerBook(book_, std::string(monthKey), EntryDamage(i + 1, damage));
        }
    }
    section_ = std::string(monthKey);
}

void TZeszyt::SaveSection()
{
    if (section_.empty() || !store_)
        throw orv::Error("Nie można zapisać: "_w + LedgerBookTitle(book_) + " nie ma wczytanego miesiąca."_w);
    store_->WriteString(section_, BookKey(book_), GetAsString());
    // The number of entries is kept beside the text, for the book 201 under "201-len", and is
    // written at every save so that the two agree.
    store_->WriteString(section_, BookKey(book_) + "-len", std::to_string(Count()));
}

// The store and the book are kept, so the next LoadSection needs only a month.
void TZeszyt::Unload()
{
    Clear();
    section_.clear();
}

}  // namespace orv::finance
