#pragma once

// The rows of the main window's entry list for a document section and the
// way back from a row to the stored document key.
//
// A document's row reads "nr <number><two no-break spaces><counterparty>"
// (the header key "Odbior") and carries the first day of the document's
// month; the collective order ("<month key>Zamówienie Zbiorcze") reads
// "Zamówienie Zbiorcze" alone.  Rows are sorted by month, then by the
// number's digit groups (the order of model::CompareNumberItems, from the
// last group with "inne"/"sortfromright").  Beneath an invoice, a bill, an
// export, an EU or an advance invoice stands one row "korekta" per
// correction the derived-documents register records as made from it, in
// the register's order; such a row carries no month.

#include "model/section_codes.h"
#include "trade/derived/derived_register.h"
#include "util/dates/date_time.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace orv::store {
class TBiggerIniFile;
}

namespace orv::trade {

// The text of a correction's row.
inline constexpr std::string_view kCorrectionRow = "korekta";
// The number (and row text) of the collective order, Windows-1250.
const std::string& CollectiveOrderNumber();

struct EntryListRow {
    std::string Text{};
    // The document key (month key and number); for a "korekta" row the
    // correction's key as the register gives it, '' when it gives none.
    std::string Key{};
    // The first day of the document's month; 0 for a "korekta" row.
    DateTime Month = 0;
    friend bool operator==(const EntryListRow&, const EntryListRow&) = default;
};

// A stored document as the list needs it.
struct ListedDocument {
    std::string Key{};
    std::string Counterparty{};
};

// The documents of the month (the store's sections whose names begin with
// its month key), store order, with their "Odbior", in one reading.
std::vector<ListedDocument> ReadMonthDocuments(store::TBiggerIniFile& headers, DateTime month);
// The documents of the keys (which may span months), in the keys' order,
// with their "Odbior" ('' where the store has none): one reading per month
// the keys name.
std::vector<ListedDocument> ReadDocuments(store::TBiggerIniFile& headers, std::span<const std::string> keys);

// Whether correction rows stand beneath the kind's documents (1, 5, 7, 10
// and 13).
bool ListsCorrections(model::SectionCode kind);
// The kind of the entry a row of the section's list stands for: a
// "korekta" row's is a correction (8), drawn and read as one; any other
// row's the section's.
model::SectionCode EntryRowKind(model::SectionCode section, std::string_view rowText);

// The keys of the corrections (kind 8) the register records as made from
// the document, register order.
std::vector<std::string> CorrectionKeys(const TWynikoweLista& derived, model::SectionCode kind, std::string_view key);
// The same for every document of the kind at once, by the source's key:
// one pass over the register.
std::unordered_map<std::string, std::vector<std::string>> CorrectionKeysBySource(const TWynikoweLista& derived,
                                                                                 model::SectionCode kind);

struct DocumentRowsOptions {
    // "inne"/"sortfromright": number groups compare from the last one.
    bool SortFromRight = true;
    // The register the "korekta" rows come from; none: no such rows (the
    // import dialog's list).
    const TWynikoweLista* Derived = nullptr;
};
// The rows of the section's documents, sorted, with the corrections'
// rows beneath their documents.
std::vector<EntryListRow> DocumentRows(model::SectionCode kind, std::vector<ListedDocument> documents,
                                       const DocumentRowsOptions& options);

// The text of a document's row; the collective order's number alone.
std::string MakeListRowText(std::string_view number, std::string_view counterparty);
// The text after a row's first two no-break spaces ('' without them).
std::string_view RowCounterparty(std::string_view rowText);
// The first row beginning with "nr <number>" and two no-break spaces
// (case ignored) whose month is the month (0: any month); -1 when none.
int IndexOfDocumentRow(std::span<const EntryListRow> rows, std::string_view number, DateTime month);

// What the main window knows when a row is turned back into a key.
struct RowKeyContext {
    int SelectedRow = -1;
    // An entry is loaded in the editor.
    bool EntryOpen = false;
    // Month key and number of the document open in the editor.
    std::string OpenDocumentKey{};
    model::SectionCode CurrentSection{};
    // The documents' section while a correction (section 8) is open.
    std::optional<model::SectionCode> SectionBeforeCorrection{};
    // The first day of the month the month filter shows.
    DateTime MonthFilter = 0;
    // The editor's issue date (its month names the open document's month).
    DateTime IssueDate = 0;
    const TWynikoweLista* Derived = nullptr;
};

// The document key of a row (-1: the selected one); '' for a row outside
// the list and for a "korekta" row beyond the corrections the register
// records.
std::string DocumentKeyOfRow(std::span<const EntryListRow> rows, int row, const RowKeyContext& context);

}  // namespace orv::trade
