#pragma once

// The entries of a ledger book and the book of one month: the income book
// (the tax book 200 or the lump-sum ledger 205), the VAT sales register (201)
// or the VAT purchase register (202).  Each entry holds one cell per column
// of the month's column tree (ledger_columns.h) that has a value.
//
// Stored forms (packed records):
//   entry   id, kind (decimal), document key, date (packed, 4 bytes), the
//           cell lines "column id=value" joined by 0x98; joined by 0x95
//   book    the entries joined by 0x96: store "skarbpoz", section = month
//           key, key = book code; beside it "<code>-len", the number of
//           entries in decimal, by which a month is counted without reading
//           its book
//
// Cell values by column type:
//   "<Wartość>", "<Podsumowanie>"   packed hundredths; empty reads as 0
//   "<Stawki VAT>"                  rate label, pair, label, pair ... joined
//                                   by 0x9A; a pair is the net and the VAT
//                                   amount in packed hundredths joined by TAB
//   "Lp."                           nothing (counted when shown)
//   "Lp. z książki"                 packed number
//   the two dates                   packed date
//   the other types                 plain text
//
// Text typed by the user reaches a cell through TWpis::SetTypedValue, which
// replaces the bytes of the stored separators: an en dash (0x96) in a value
// would otherwise split the book so that its month no longer loads.
//
// A book that cannot be read raises DamagedLedgerBook; the book is then
// empty and has no month loaded, so it cannot be saved over the stored text.

#include "finance/ledger/business_events.h"
#include "model/section_codes.h"
#include "util/amounts/currency.h"
#include "util/dates/date_time.h"
#include "util/lists/string_list.h"
#include "util/records/str_class.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv::store {
class TBiggerIniFile;
}

namespace orv::util {
class TRandomState;
}

namespace orv::finance {

class TKolumna;

// The kind of an entry typed in by hand on the ledger page.
inline constexpr model::SectionCode kTypedEntry = model::SectionCodeFromInt(0);

// Every leaf of a column tree, in pre-order (the root when it has no
// children).
std::vector<const TKolumna*> LeafColumns(const TKolumna& root);

// The month of a month key as the messages name it ("marzec 2024"); the
// key itself when it is no month ("domyslne").
std::string LedgerMonthText(std::string_view monthKey);

// The title of a book as the ledger page heads it.
std::string LedgerBookTitle(LedgerBook book);

// A month's book that cannot be read.  The message names the book and the
// month ("Ewidencja Sprzedaży VAT za marzec 2024 jest uszkodzona (…)").
class DamagedLedgerBook : public DamagedLedgerRecord {
public:
    DamagedLedgerBook(LedgerBook book, std::string monthKey, std::string damage);

    LedgerBook Book() const { return book_; }
    const std::string& MonthKey() const { return monthKey_; }
    // What is damaged, without the book and the month.
    const std::string& Damage() const { return damage_; }

private:
    LedgerBook book_;
    std::string monthKey_;
    std::string damage_;
};

// The net and the VAT amount of one rate of a "<Stawki VAT>" cell.
struct VatPair {
    Currency Net;
    Currency Vat;
    bool operator==(const VatPair&) const = default;
};

// Which of an entry's cells hold something (TWpis::GetFilledCells).
struct FilledCells {
    bool CompanyName = false;
    bool Event = false;
    bool Document = false;
    bool Amount = false;
    bool operator==(const FilledCells&) const = default;
};

class TWpis : public util::TStrClass {
public:
    // Set for entries typed in by hand (TZeszyt::NewId), empty for entries
    // that come from documents.
    std::string Id;
    // The kind of the document that produced the entry; kTypedEntry.
    model::SectionCode Kind = kTypedEntry;
    // The posted document within its kind; empty for typed entries.
    std::string DocumentKey;
    // Whole days.
    DateTime Date = 0;

    // Raises DamagedLedgerRecord for fewer than five fields, a kind that is
    // not a number of 0 to 255 or a date that does not decode.  Fields past
    // the fifth belong to the cells (a value holding 0x95), so they are
    // written back as they were read.
    std::string GetAsString() const override;
    void SetAsString(std::string_view text) override;

    // The "column id=value" lines, one per column with a value.  Column ids
    // compare exactly: "a1" and "A1" are two cells.
    const std::vector<std::string>& Cells() const { return cells_; }
    // Empty when the entry has none.
    std::string GetValue(std::string_view column) const;
    // An empty value removes the line.
    void SetValue(std::string_view column, std::string_view value);
    // The one way in for text the user typed, pasted or imported: the bytes
    // of the stored separators are replaced first (util::ReplaceReservedChars).
    void SetTypedValue(std::string_view column, std::string_view text);
    void DeleteValue(std::string_view column);

    // A cell of consecutive name and value items joined by 0x9A (the
    // "<Stawki VAT>" cells: rate label, pair), as "name=value" lines, and
    // back.  Raises DamagedLedgerRecord for an odd number of items.
    util::TStringList GetValueList(std::string_view column) const;
    void SetValueList(std::string_view column, const util::TStringList& list);
    static std::string VatPairToText(Currency net, Currency vat);
    // The empty text gives 0 and 0; a text without its TAB or with an amount
    // that does not decode raises DamagedLedgerRecord.
    static VatPair TextToVatPair(std::string_view text);

    // Amount cells ("<Wartość>", "<Podsumowanie>"): the empty cell is 0; a
    // value that does not decode raises DamagedLedgerRecord.
    Currency GetAmount(std::string_view column) const;
    void SetAmount(std::string_view column, Currency amount);

    // Whether some leaf with an id holds a value: the company name, the
    // event, the document, the amount ("<Wartość>" not 0, or when none is,
    // "<Podsumowanie>" not 0).  Texts count when not blank.  With
    // MissingAsFilled a flag is also set when the tree has no leaf of its
    // type (for the amount: no "<Wartość>").
    struct FilledCellsOptions {
        bool MissingAsFilled = false;
    };
    FilledCells GetFilledCells(const TKolumna& root, FilledCellsOptions options) const;

    // Raises DamagedLedgerRecord when a cell of a leaf with an id does not
    // decode as its column's type says.  The second form takes the tree's
    // leaves (LeafColumns), for the entries of a whole book.
    void CheckCells(const TKolumna& root) const;
    void CheckCells(const std::vector<const TKolumna*>& leaves) const;

    // Appends the packed form to the text.
    void AppendTo(std::string& text) const;

private:
    std::vector<std::string>::const_iterator FindLine(std::string_view column) const;
    std::string_view ValueView(std::string_view column) const;

    std::vector<std::string> cells_;
};

class TZeszyt : public util::TStrList {
public:
    explicit TZeszyt(LedgerBook book = LedgerBook::kTaxBook) : book_(book) {}

    std::unique_ptr<util::TStrClass> NewItem() const override;
    TWpis* GetItem(int index) const { return static_cast<TWpis*>(Items(index)); }
    // The entries joined by 0x96; reading stops at the first entry that
    // cannot be read (DamagedLedgerRecord), keeping those read before it.
    std::string GetAsString() const override;
    void SetAsString(std::string_view text) override;

    LedgerBook Book() const { return book_; }
    void SetBook(LedgerBook book) { book_ = book; }
    // The loaded month key; empty while no month is loaded.
    const std::string& Section() const { return section_; }
    store::TBiggerIniFile* Store() const { return store_; }

    // A random id of printable characters (32 to 131) no entry has: one
    // character long, growing by one after 51 draws of one length that were
    // all taken.  Draws from the given generator, else from the program's.
    std::string NewId(util::TRandomState* random = nullptr) const;

    // The first entry with that id (none for the empty id), that kind and
    // document key, that kind on that day (the first of the kind when the
    // date is 0), or that exact text in the column's cell.
    [[nodiscard]] TWpis* FindById(std::string_view id) const;
    [[nodiscard]] TWpis* FindByKindAndKey(model::SectionCode kind, std::string_view documentKey) const;
    [[nodiscard]] TWpis* FindByKindAndDate(model::SectionCode kind, DateTime date) const;
    [[nodiscard]] TWpis* FindByValue(std::string_view column, std::string_view text) const;

    // By day, ascending; entries of one day keep their order.
    void Sort();
    // The other book's entries (copies) and its book code.
    void Assign(const TZeszyt& other);

    struct LoadOptions {
        // The store to read from and keep (it must outlive the loaded month:
        // a company reopened gives new stores, so the month is loaded
        // again); the one kept when not given.
        store::TBiggerIniFile* Store = nullptr;
        // The book to read; the one kept when not given.
        std::optional<LedgerBook> Book = std::nullopt;
        // With the month's tree of the book, every cell is checked against
        // its column's type as well.
        const TKolumna* Tree = nullptr;
    };
    // Reads the month's book unless that month is the loaded one (then
    // nothing is read, even when the store changed).  Raises orv::Error for
    // an empty month key or no store, DamagedLedgerBook when the stored book
    // cannot be read: the book is then left empty with no month loaded.
    void LoadSection(std::string_view monthKey, const LoadOptions& options);
    void LoadSection(std::string_view monthKey) { LoadSection(monthKey, LoadOptions{}); }
    // Writes the book and its "<code>-len" into the loaded month.  Raises
    // orv::Error when no month is loaded.
    void SaveSection();
    // Forgets the month and its entries without writing them.
    void Unload();

private:
    LedgerBook book_;
    store::TBiggerIniFile* store_ = nullptr;
    std::string section_;
};

}  // namespace orv::finance
