/*
 * Holds one ledger month in memory at a time: three column trees, the events, two lists of
 * remembered values and three books. LoadMonthEvents saves the month in use, picks the section the
 * new month starts from, reads it into fresh objects and only then swaps them in. SaveMonthEvents
 * writes everything back in one transaction, unless no month is loaded or the month was refused.
 * The loaded key and the read-only flag steer both, so they change together with the objects.
 * Pointers into the month's objects, the current event above all, end with the swap and are looked
 * up anew.
 */
#include "finance/ledger/month_events.h"

#include "finance/log_category.h"
#include "platform/error.h"
#include "platform/win1250.h"
#include "store/ref_ini.h"
#include "store/sqlite_file.h"
#include "util/dates/dates.h"
#include "util/dates/month_keys.h"
#include "util/errors.h"
#include "util/lists/string_list.h"
#include "util/prompts/user_prompts.h"
#include "util/xml/xml_document.h"

#include <QLoggingCategory>

#include <algorithm>
#include <exception>
#include <utility>

namespace orv::finance {

using namespace orv::literals;

namespace {

// The first entry only holds the place of the income book: the loops over this array put
// incomeBook_ at index 0, which may be 205 instead of 200. The order must match IndexOf and the
// MonthObjects constructor.
constexpr std::array<LedgerBook, 3> kRegisters{LedgerBook::kTaxBook, LedgerBook::kVatSales, LedgerBook::kVatPurchases};

// The number of the enum value is itself the stored key, so renumbering LedgerBook would orphan
// the trees already written.
std::string BookKey(LedgerBook book) { return std::to_string(static_cast<int>(book)); }

bool IsMonthSection(std::string_view name)
{
    // Only the form is checked, six digits. That is enough to pass over "domyslne" when the
    // sections are listed.
    return name.size() == 6 && std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The index of the book in the set: the income book, 201, 202.
std::size_t IndexOf(LedgerBook book)
{
    switch (book) {
    case LedgerBook::kVatSales: return 1;
    case LedgerBook::kVatPurchases: return 2;
    // Both income books, and any other value, share slot 0.
    default: return 0;
    }
}

// What of a month's definitions cannot be read, as its message names it
// ("Uszkodzone są zdarzenia."); the technical detail goes to the log.
DamagedLedgerRecord DamagedDefinitions(const std::string& what, const std::exception& error)
{
    // Texts here are Windows-1250 and are turned into UTF-8 only for the log; the returned error
    // keeps the original encoding. The error is returned, not thrown, so that the throw stays
    // visible in the catch blocks of Read.
    qCWarning(Log).noquote() << "damaged ledger definitions:" << platform::Win1250ToUtf8(what).c_str() << "-"
                             << platform::Win1250ToUtf8(error.what()).c_str();
    return DamagedLedgerRecord("Uszkodzone są "_w + what + ".");
}

}  // namespace

std::string LedgerMonthKey(DateTime date) { return util::DateToYearMonthKey(date); }

std::string PreviousLedgerMonth(std::string_view monthKey)
{
    const DateTime month = util::YearMonthKeyToDate(monthKey);
    int year = util::YearOfDate(month);
    int number = util::MonthOfDate(month) - 1;
    // January steps back over the year: "202401" gives month 0, which becomes 12 of 2023, so the
    // result is "202312".
    if (number == 0) {
        number = 12;
        --year;
    }
    return LedgerMonthKey(util::EncodeDate(year, number, 1));
}

std::string LatestLedgerMonth(store::TBiggerIniFile& ledger)
{
    util::TStringList sections;
    ledger.ReadSections(sections);
    // Keys of equal length compare as text in the order of time ("202312" < "202401"), so no date
    // needs to be parsed. The empty start value is less than any key and shows afterwards that no
    // month was found.
    std::string latest;
    for (int i = 0; i < sections.Count(); ++i)
        if (IsMonthSection(sections[i]) && sections[i] > latest)
            latest = sections[i];
    return latest.empty() ? std::string(kDefaultDefinitions) : latest;
}

MonthObjects::MonthObjects(LedgerBook incomeBook)
{
    Books[0].SetBook(incomeBook);
    Books[1].SetBook(LedgerBook::kVatSales);
    Books[2].SetBook(LedgerBook::kVatPurchases);
}

// What parking puts aside. The current event is not part of it.
struct MonthEventSet::ParkedSet {
    std::string Loaded;
    bool ReadOnly = false;
    std::unique_ptr<MonthObjects> Set;
};

MonthEventSet::MonthEventSet(MonthEventStores stores, LedgerBook incomeBook, util::UserPrompts* prompts)
    : stores_(stores), incomeBook_(incomeBook), prompts_(prompts), objects_(std::make_unique<MonthObjects>(incomeBook))
{}

// Defined here because the unique_ptr to ParkedSet needs the complete type to delete it, and the
// header only declares it.
MonthEventSet::~MonthEventSet() = default;

TKolumna& MonthEventSet::Tree(LedgerBook book) { return objects_->Trees[IndexOf(book)]; }

TZeszyt& MonthEventSet::Book(LedgerBook book) { return objects_->Books[IndexOf(book)]; }

void MonthEventSet::SetCurrent(TZdarzenie* listed)
{
    // At most one of copy_ and current_ is set. Current() prefers the copy, so a copy left here
    // would hide the listed event.
    copy_.reset();
    current_ = listed;
}

void MonthEventSet::SetCurrentCopy(std::unique_ptr<TZdarzenie> copy)
{
    // The set owns the copy, while a listed event belongs to the month's list; CurrentListed()
    // tells the two apart by this pointer.
    current_ = nullptr;
    copy_ = std::move(copy);
}

void MonthEventSet::Read(MonthObjects& into, const std::string& key, const std::string& source)
{
    // Definitions come from source but the books from key: a new month starts with another month's
    // trees and events and with the entries of its own section.
    store::TRefIni& ledger = stores_.Ledger;
    for (std::size_t i = 0; i < kRegisters.size(); ++i) {
        const LedgerBook book = i == 0 ? incomeBook_ : kRegisters[i];
        const std::string code = BookKey(book);
        std::string from = source;
        // A section written while the other income book was in use has no tree for this one. With
        // income book 205 and a section holding only "200", the tree is taken from "domyslne".
        // Books 201 and 202 have no such fallback here.
        if (i == 0 && !ledger.KeyExists(source, code))
            from = std::string(kDefaultDefinitions);
        try {
            into.Trees[i].LoadFromXmlText(ledger.ReadString(from, code, ""));
        } catch (const util::ConvertError& error) {
            throw DamagedDefinitions("kolumny: "_w + LedgerBookTitle(book), error);
        } catch (const util::xml::XmlError& error) {
            throw DamagedDefinitions("kolumny: "_w + LedgerBookTitle(book), error);
        }
    }
    // Parsing errors of either kind leave as DamagedLedgerRecord, the type LoadMonthEvents catches
    // to refuse the month.
    try {
        into.Events.SetAsString(ledger.ReadString(source, "zdarz", ""));
        into.Recent.SetAsString(ledger.RawReadString(source, "zdarzost", ""));
        into.SecondRecent.SetAsString(ledger.RawReadString(source, "izdarzost", ""));
    } catch (const DamagedLedgerRecord& error) {
        throw DamagedDefinitions("zdarzenia", error);
    } catch (const util::ConvertError& error) {
        throw DamagedDefinitions("zdarzenia", error);
    }
    // The books come last, as each is handed the address of its tree, which must be filled by
    // then. Errors from here pass through unchanged.
    for (std::size_t i = 0; i < kRegisters.size(); ++i)
        into.Books[i].LoadSection(key, {.Store = &stores_.Entries, .Tree = &into.Trees[i]});
}

void MonthEventSet::Refuse(const std::string& key, const std::string& message)
{
    const std::string text = "Nie można wczytać danych księgowych za "_w + LedgerMonthText(key) + ". " + message +
                             "\nDo czasu wybrania innego miesiąca dane tego miesiąca nie będą zapisywane."_w;
    qCWarning(Log).noquote() << platform::Win1250ToUtf8(text).c_str();
    // The answer is dropped because OK is the only button.
    if (prompts_)
        (void)prompts_->Ask(text, util::PromptKind::kError, util::PromptButtons::kOk);
}

bool MonthEventSet::LoadMonthEvents(bool fromLatest, DateTime date)
{
    const std::string key = LedgerMonthKey(date);
    // A refused month keeps its key in loaded_, so asking for it again also returns here and does
    // not retry the read.
    if (key == loaded_)
        return false;
    // The listed current event is carried over as a copy, with its
    // remembered values.
    std::unique_ptr<TZdarzenie> carried;
    std::unique_ptr<TZdarzenieOstatnie> carriedRecent;
    if (current_) {
        carried = std::make_unique<TZdarzenie>();
        carried->SetAsString(current_->GetAsString());
        if (TZdarzenieOstatnie* recent = objects_->Recent.Find(current_->Id, {})) {
            carriedRecent = std::make_unique<TZdarzenieOstatnie>();
            carriedRecent->SetAsString(recent->GetAsString());
        }
    }
    const std::string before = loaded_;
    // Saved before the source is chosen, so that a new month based on the one being left reads its
    // latest state from the store.
    if (!loaded_.empty())
        SaveMonthEvents(false);

    std::string source = key;
    // With 202403 loaded and no section for 202404, the source is 202403; with fromLatest it is
    // the latest stored month, perhaps 202406.
    if (!stores_.Ledger.HasSection(key))
        source = !fromLatest && !before.empty() ? before : LatestLedgerMonth(stores_.Ledger);

    auto fresh = std::make_unique<MonthObjects>(incomeBook_);
    loaded_ = key;
    readOnly_ = false;
    otherKey_.clear();
    // The cached list may have been taken from a section that the save has just rewritten.
    otherEvents_.reset();
    try {
        Read(*fresh, key, source);
    } catch (const DamagedLedgerBook& error) {
        // A failed read may have filled part of the objects, so they are replaced by empty ones.
        fresh = std::make_unique<MonthObjects>(incomeBook_);
        readOnly_ = true;
        Refuse(key, error.what());
    } catch (const DamagedLedgerRecord& error) {
        fresh = std::make_unique<MonthObjects>(incomeBook_);
        readOnly_ = true;
        // The damaged text lies in the source section, so the message names that month and not the
        // one asked for.
        Refuse(source == key ? key : source, error.what());
    }
    // Only the owning pointer moves. The objects stay where they are, so the tree addresses given
    // to the books remain valid, while current_ now points into the deleted set until it is reset
    // below.
    objects_ = std::move(fresh);

    if (carried) {
        current_ = objects_->Events.FindById(carried->Id);
        if (!current_ && !readOnly_) {
            // The plain pointer is taken first, since the move empties carried. The remembered
            // values go along only when the event is added; an event found by id uses those of the
            // new month.
            TZdarzenie* added = carried.get();
            objects_->Events.Add(std::move(carried));
            objects_->Events.Sort();
            current_ = added;
            if (carriedRecent)
                objects_->Recent.Add(std::move(carriedRecent));
        } else if (!current_) {
            // A refused month lists nothing: the event stays as a copy.
            copy_ = std::move(carried);
        }
    }
    return true;
}

void MonthEventSet::SaveMonthEvents(bool keepRecent)
{
    if (loaded_.empty() || readOnly_)
        return;
    MonthObjects& o = *objects_;
    store::TRefIni& ledger = stores_.Ledger;
    store::TSqliteTransaction transaction(stores_.Database);
    for (std::size_t i = 0; i < kRegisters.size(); ++i) {
        const LedgerBook book = i == 0 ? incomeBook_ : kRegisters[i];
        ledger.WriteString(loaded_, BookKey(book), o.Trees[i].SaveToXmlText());
    }
    // Only the first list is pruned; SecondRecent is written as it stands.
    if (!keepRecent)
        o.Recent.RemoveMissing(o.Events);
    ledger.WriteString(loaded_, "zdarz", o.Events.GetAsString());
    ledger.RawWriteStringDefault(loaded_, "zdarzost", o.Recent.GetAsString(), "");
    ledger.RawWriteStringDefault(loaded_, "izdarzost", o.SecondRecent.GetAsString(), "");
    for (TZeszyt& book : o.Books) {
        // SaveSection takes no key, so a book that stands on another section is first brought to
        // the loaded month.
        if (book.Section() != loaded_)
            book.LoadSection(loaded_, {.Store = &stores_.Entries});
        book.SaveSection();
    }
    // An exception before this point leaves the month's writes uncommitted.
    transaction.Commit();
}

void MonthEventSet::ParkMonthEvents(bool park)
{
    if (park) {
        if (parked_)
            throw orv::Error("Zdarzenia miesiąca są już odłożone."_w);
        parked_ = std::make_unique<ParkedSet>(ParkedSet{loaded_, readOnly_, std::move(objects_)});
        // New empty objects take the place at once, because the accessors use objects_ without a
        // null check.
        objects_ = std::make_unique<MonthObjects>(incomeBook_);
        loaded_.clear();
        readOnly_ = false;
        return;
    }
    if (!parked_)
        throw orv::Error("Nie ma odłożonych zdarzeń miesiąca."_w);
    objects_ = std::move(parked_->Set);
    loaded_ = parked_->Loaded;
    readOnly_ = parked_->ReadOnly;
    parked_.reset();
}

MonthEventSet::StoredTexts MonthEventSet::PreviousDefinitions(LedgerBook book)
{
    store::TRefIni& ledger = stores_.Ledger;
    const std::string previous = loaded_.empty() ? std::string() : PreviousLedgerMonth(loaded_);
    // With 202401 loaded this is section 202312 if it exists, else "domyslne". The texts come from
    // the store, so unsaved changes do not matter here.
    const std::string section =
        !previous.empty() && ledger.HasSection(previous) ? previous : std::string(kDefaultDefinitions);
    const std::string code =
        BookKey(book == LedgerBook::kVatSales || book == LedgerBook::kVatPurchases ? book : incomeBook_);
    const std::string treeSection = ledger.KeyExists(section, code) ? section : std::string(kDefaultDefinitions);
    return {.Tree = ledger.ReadString(treeSection, code, ""), .Events = ledger.ReadString(section, "zdarz", "")};
}

const TZdarzeniaLista& MonthEventSet::EventsOf(std::string_view monthKey)
{
    if (monthKey == loaded_)
        return objects_->Events;
    if (otherEvents_ && otherKey_ == monthKey)
        return *otherEvents_;
    // One list is cached, under the month asked for even when the latest month supplied it. The
    // returned reference ends when another month is asked for or loaded.
    otherKey_ = std::string(monthKey);
    otherEvents_ = std::make_unique<TZdarzeniaLista>();
    const std::string source = stores_.Ledger.HasSection(monthKey) ? otherKey_ : LatestLedgerMonth(stores_.Ledger);
    try {
        otherEvents_->SetAsString(stores_.Ledger.ReadString(source, "zdarz", ""));
    } catch (const DamagedLedgerRecord& error) {
        // The emptied list stays cached, so repeated calls for the same month do not read and log
        // again.
        otherEvents_->Clear();
        qCWarning(Log).noquote() << "the events of" << source.c_str()
                                 << "cannot be read:" << platform::Win1250ToUtf8(error.what()).c_str();
    }
    return *otherEvents_;
}

}  // namespace orv::finance
