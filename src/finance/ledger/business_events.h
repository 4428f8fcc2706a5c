#pragma once

// Business events: named templates saying into which ledger columns a
// document's amounts go ("sprzedaż towarów", "zakup towarów"), and the
// values remembered per event and per free-text event description for the
// next entry of the ledger page.
//
// Stored forms (packed records):
//   posting      book, column id, amount kind (decimal), and only when the
//                percent is not 100 the percent in packed hundredths;
//                joined by 0x9A
//   postings     joined by 0x96
//   event        id, name, postings with every 0x96 made 0x98; joined by 0x95
//   events       joined by 0x96 (ledger key "zdarz")
//   remembered   key, then eight lists, each one's items joined by 0x98;
//                joined by 0x95 (ledger keys "zdarzost" and "izdarzost")
//
// A record whose number field (book, amount kind) is not a number, or a
// posting of fewer than three fields, cannot be read: DamagedLedgerRecord.
// Fields missing at the end of an event or a remembered record read as
// empty.

#include "platform/error.h"
#include "util/amounts/currency.h"
#include "util/dates/date_time.h"
#include "util/records/str_class.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orv::util {
class TStringList;
}

namespace orv::finance {

class TKolumna;
class TWpis;

// The ledger books by their codes.
enum class LedgerBook : std::uint8_t {
    kTaxBook = 200,
    kVatSales = 201,
    kVatPurchases = 202,
    kLumpSum = 205,
};

// What part of a document's amount a posting takes.
enum class AmountKind : std::uint8_t {
    kNet = 0,
    kVat = 1,  // on a VAT-rate column: net and VAT per rate
    kGross = 2,
};

// A stored ledger record that cannot be read.
class DamagedLedgerRecord : public orv::Error {
public:
    using Error::Error;
};

// One posting of an event.
class TZdarzenieKolumna : public util::TStrClass {
public:
    LedgerBook Book = LedgerBook::kTaxBook;
    std::string Column;
    AmountKind Kind = AmountKind::kNet;
    // The share of the amount posted, in percent.
    Currency Percent = Currency::FromUnits(100);

    std::string GetAsString() const override;
    void SetAsString(std::string_view text) override;
};

class TZdarzenieKolumnaLista : public util::TStrList {
public:
    std::unique_ptr<util::TStrClass> NewItem() const override;
    TZdarzenieKolumna* GetItem(int index) const { return static_cast<TZdarzenieKolumna*>(Items(index)); }
    TZdarzenieKolumna* AddPosting(LedgerBook book, std::string column, AmountKind kind);

    bool ContainsBook(LedgerBook book) const;
    [[nodiscard]] TZdarzenieKolumna* FindByBookAndColumn(LedgerBook book, std::string_view column) const;
};

class TZdarzenie : public util::TStrClass {
public:
    // Two characters of 0-9, A-Z, a-z.
    std::string Id;
    // May hold "<miesiąc>", shown as the month's name.
    std::string Name;
    TZdarzenieKolumnaLista Postings;

    std::string GetAsString() const override;
    void SetAsString(std::string_view text) override;

    // The one way in for a name the user typed, pasted or imported: the
    // bytes of the stored separators are replaced (util::ReplaceReservedChars),
    // since the packed forms do not escape them.
    void SetTypedName(std::string_view name);

    // The name with every "<miesiąc>" replaced by the date's full month
    // name in lower case.
    std::string GetDisplayName(DateTime date) const;
    // Whether the event is not offered in that book: in the tax book when it
    // posts to the lump-sum ledger; in the lump-sum ledger when it posts to
    // the tax book and not to the VAT purchase register.
    bool IsForOtherBook(LedgerBook book) const;
};

// An event's display name as offered in a book.
struct EventName {
    std::string Name;
    TZdarzenie* Event = nullptr;
};

class TZdarzeniaLista : public util::TStrList {
public:
    std::unique_ptr<util::TStrClass> NewItem() const override;
    TZdarzenie* GetItem(int index) const { return static_cast<TZdarzenie*>(Items(index)); }

    // Exact comparison.
    [[nodiscard]] TZdarzenie* FindById(std::string_view id) const;
    // The first event whose name contains the text, both in lower case.
    [[nodiscard]] TZdarzenie* FindByNamePart(std::string_view text) const;
    // The display names, in list order, of the events offered in the book.
    std::vector<EventName> CreateNameList(LedgerBook book, DateTime date) const;
    // Two random alphanumeric characters that no event has as its id.
    std::string NewId() const;
    // A copy of the event with the name (a typed name, see
    // TZdarzenie::SetTypedName) and a new id, appended; then the list is
    // sorted.
    TZdarzenie* AddCopy(const TZdarzenie& event, std::string_view name);
    // By name (the user locale's case-sensitive comparison); events of
    // equal names keep their order.
    void Sort();
};

// The values remembered for one event (by its id) or one free-text event
// description.
class TZdarzenieOstatnie : public util::TStrClass {
public:
    std::string Key;
    // Recent texts of the "Dokument" cells.
    std::vector<std::string> Documents;
    // Recent counterparties, most recent first: three parallel lists.
    std::vector<std::string> CompanyNames;
    std::vector<std::string> CompanyAddresses;
    std::vector<std::string> TaxNumbers;
    // Recent texts of the "Uwagi" cells.
    std::vector<std::string> Remarks;
    // "column id=value" lines, the values last entered per book: the income
    // book, the VAT sales register, the VAT purchase register.
    std::vector<std::string> IncomeBookValues;
    std::vector<std::string> SalesValues;
    std::vector<std::string> PurchaseValues;

    std::string GetAsString() const override;
    void SetAsString(std::string_view text) override;

    // Whether nothing is remembered: all eight lists are empty.
    bool IsEmpty() const;

    // The values of one book's amount cells (leaves with an id of the types
    // "<Wartość>", "<Podsumowanie>" and "<Stawki VAT>"), remembered from an
    // entry or given back to one.  The list is the income book's when the
    // book is the income book, the VAT registers' for 201 and 202, none for
    // any other book.  Storing replaces the list by the entry's non-empty
    // cells; restoring sets each such cell from its line, clearing the cells
    // that have none.
    enum class Exchange { kStore, kRestore };
    void ExchangeBookValues(Exchange direction, LedgerBook book, LedgerBook incomeBook, const TKolumna& root,
                            TWpis& entry);
};

class TZdarzeniaOstatnieLista : public util::TStrList {
public:
    std::unique_ptr<util::TStrClass> NewItem() const override;
    TZdarzenieOstatnie* GetItem(int index) const { return static_cast<TZdarzenieOstatnie*>(Items(index)); }

    struct FindOptions {
        // Exact comparison; otherwise ignoring case (user locale).
        bool Exact = true;
        // A new empty item with the key is appended when none matches.
        bool Create = false;
    };
    [[nodiscard]] TZdarzenieOstatnie* Find(std::string_view key, FindOptions options);
    // Removes every item whose key is not the id of one of the events.
    void RemoveMissing(const TZdarzeniaLista& events);
    // Removes every item that remembers nothing.
    void RemoveEmpty();
    // The items' keys in list order.
    std::vector<std::string> Keys() const;
    // Adds the items' keys to the list, in list order.
    void AddKeysTo(util::TStringList& strings) const;
};

}  // namespace orv::finance
