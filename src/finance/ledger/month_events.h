#pragma once

// The month set: what the program keeps of one ledger month at a time — the
// column trees of the three books, the business events, the two lists of
// remembered values and the three books themselves — and beside it the
// current event (the open document's).
//
// Stored in the ledger store "skarb", section = month key:
//   "200" or "205", "201", "202"   the column trees (XML text, root "k"),
//                                  through the store's shared values
//   "zdarz"                        the events, through the shared values
//   "zdarzost", "izdarzost"        the remembered values, raw; the key goes
//                                  when the list is empty
// and in "skarbpoz" the three books (TZeszyt::SaveSection).  The section
// "domyslne" holds the default definitions.
//
// A month whose stored data cannot be read (a tree with a "t" that is not a
// number, damaged events or books) is refused: the user is told which book
// of which month is damaged, and the month stays loaded read-only — it is
// not written back, so its stored text stays as it was, until another month
// is loaded.

#include "finance/ledger/business_events.h"
#include "finance/ledger/ledger_columns.h"
#include "finance/ledger/ledger_entries.h"
#include "util/dates/date_time.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace orv::store {
class TBiggerIniFile;
class TRefIni;
class TSqliteFile;
}  // namespace orv::store

namespace orv::util {
class UserPrompts;
}

namespace orv::finance {

// The key of the default definitions in the ledger store.
inline constexpr std::string_view kDefaultDefinitions = "domyslne";

// The stores of the set.  Both ledger stores are virtual files of the
// company's one database, so one transaction of its connection writes a
// month whole.
struct MonthEventStores {
    store::TRefIni& Ledger;          // "skarb"
    store::TBiggerIniFile& Entries;  // "skarbpoz"
    store::TSqliteFile& Database;
};

// The month a date falls in, as the ledger keys it ("202403").
std::string LedgerMonthKey(DateTime date);
// The key of the month before the month key's.
std::string PreviousLedgerMonth(std::string_view monthKey);
// The latest month section of the ledger store (six digits), else
// "domyslne".
std::string LatestLedgerMonth(store::TBiggerIniFile& ledger);

// The nine objects of a month.
struct MonthObjects {
    explicit MonthObjects(LedgerBook incomeBook);
    // The income book's, 201, 202.
    std::array<TKolumna, 3> Trees;
    TZdarzeniaLista Events;
    TZdarzeniaOstatnieLista Recent;
    TZdarzeniaOstatnieLista SecondRecent;
    std::array<TZeszyt, 3> Books;
};

class MonthEventSet {
public:
    // The income book is the tax book (200) or the lump-sum ledger (205).
    // Prompts: where a refused month is told (null: it is only logged).
    MonthEventSet(MonthEventStores stores, LedgerBook incomeBook, util::UserPrompts* prompts);
    ~MonthEventSet();
    MonthEventSet(const MonthEventSet&) = delete;
    MonthEventSet& operator=(const MonthEventSet&) = delete;

    LedgerBook IncomeBook() const { return incomeBook_; }

    // The month of the date becomes the loaded one; false when it already
    // was.  The month loaded before is saved first.  A month without a
    // section of its own starts from the latest month (fromLatest), else
    // from the month loaded before (the latest when none was); it is saved
    // under its own key.  A listed current event stays current: found again
    // by its id, else carried over as a copy added to the new month.
    bool LoadMonthEvents(bool fromLatest, DateTime date);
    // Writes the loaded month back in one transaction (nothing without a
    // loaded month, nothing for a refused one).  Without keepRecent the
    // remembered values of events no longer listed are dropped first.
    void SaveMonthEvents(bool keepRecent);
    // Park: the loaded month key and the nine objects are put aside and
    // replaced by empty ones, with no month loaded.  Unpark: the objects in
    // use are dropped (not saved) and the parked ones come back.  One set
    // can be parked at a time (a second park raises orv::Error, as does an
    // unpark with nothing parked).
    void ParkMonthEvents(bool park);
    bool Parked() const { return parked_ != nullptr; }

    // Empty while no month is loaded.
    const std::string& LoadedMonth() const { return loaded_; }
    // The loaded month was refused: nothing of it is written.
    bool ReadOnly() const { return readOnly_; }

    // The column tree of the income book, 201 or 202 (any other book: the
    // income book's).
    TKolumna& Tree(LedgerBook book);
    TZdarzeniaLista& Events() { return objects_->Events; }
    const TZdarzeniaLista& Events() const { return objects_->Events; }
    TZdarzeniaOstatnieLista& Recent() { return objects_->Recent; }
    TZdarzeniaOstatnieLista& SecondRecent() { return objects_->SecondRecent; }
    TZeszyt& Book(LedgerBook book);

    // The current event: one of the month's events or a copy the set owns;
    // null: none.
    TZdarzenie* Current() const { return copy_ ? copy_.get() : current_; }
    bool CurrentListed() const { return current_ != nullptr; }
    // A listed event (null: none) or a copy the set takes.
    void SetCurrent(TZdarzenie* listed);
    void SetCurrentCopy(std::unique_ptr<TZdarzenie> copy);

    // The stored definitions of the book (its column tree's text) and the
    // stored events' text of the month before the loaded one, or of
    // "domyslne" when that month has no section (the income book's tree
    // from "domyslne" too when that month lacks it).
    struct StoredTexts {
        std::string Tree;
        std::string Events;
    };
    StoredTexts PreviousDefinitions(LedgerBook book);

    // The events of the month (the latest month's when it has no section
    // of its own), read without touching the loaded month; the loaded
    // month's own list when it is that month.  A month that cannot be read
    // gives none (logged).
    const TZdarzeniaLista& EventsOf(std::string_view monthKey);

private:
    // The month's objects read from the store: trees and events from source,
    // books for key.  Raises DamagedLedgerRecord, util::ConvertError or
    // util::xml::XmlError for what cannot be read.
    void Read(MonthObjects& into, const std::string& key, const std::string& source);
    void Refuse(const std::string& key, const std::string& message);

    MonthEventStores stores_;
    LedgerBook incomeBook_;
    util::UserPrompts* prompts_;
    std::string loaded_;
    bool readOnly_ = false;
    std::unique_ptr<MonthObjects> objects_;
    struct ParkedSet;
    std::unique_ptr<ParkedSet> parked_;
    TZdarzenie* current_ = nullptr;
    std::unique_ptr<TZdarzenie> copy_;
    // The events of another month read for a name.
    std::string otherKey_;
    std::unique_ptr<TZdarzeniaLista> otherEvents_;
};

}  // namespace orv::finance
