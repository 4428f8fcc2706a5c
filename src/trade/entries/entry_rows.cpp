/*
 * Builds the entry list from stored headers and finds the document key behind a row again. A key
 * is a six-character month key followed by the number; the readers collect keys with
 * counterparties, and DocumentRows sorts them and inserts the correction rows. DocumentKeyOfRow
 * works from a row's text, month and position, not from its Key field, so the text format and the
 * order of corrections must stay the same in both directions.
 */
#include "trade/entries/entry_rows.h"

#include "app/sections/section_rules.h"
#include "model/kind_traits.h"
#include "platform/win1250.h"
#include "store/bigger_ini_file.h"
#include "util/amounts/dynamic_arrays.h"
#include "util/company/document_numbers.h"
#include "util/dates/month_keys.h"
#include "util/text/locale_compare.h"

#include <algorithm>
#include <numeric>

namespace orv::trade {

namespace {

using model::SectionCode;
using namespace orv::literals;

constexpr size_t kMonthKeyLength = 6;
constexpr std::string_view kRowPrefix = "nr ";
constexpr std::string_view kGap = "\xA0\xA0";

// The digit groups of the numbers, read once: the sort compares them many
// times.
struct SortEntry {
    DateTime Month = 0;
    util::TIntArr Groups{};
    size_t Index = 0;
};

// CompareNumberGroups over groups read beforehand.
int CompareGroups(const util::TIntArr& a, const util::TIntArr& b, bool fromLast)
{
    // Only the groups both numbers have are compared, and from the last means the last common
    // position: {7, 3, 9} against {7, 4} starts with 3 against 4 and gives -1. {1} and {1, 2} tie.
    const size_t count = std::min(a.size(), b.size());
    for (size_t k = 0; k < count; ++k) {
        const size_t i = fromLast ? count - 1 - k : k;
        if (a[i] != b[i])
            return a[i] < b[i] ? -1 : 1;
    }
    return 0;
}

std::string_view NumberOf(std::string_view key)
{
    // A key of six characters or fewer has no number part and gives an empty view.
    return key.size() > kMonthKeyLength ? key.substr(kMonthKeyLength) : std::string_view();
}

}  // namespace

const std::string& CollectiveOrderNumber()
{
    static const std::string number = "Zamówienie Zbiorcze"_w;
    return number;
}

std::vector<ListedDocument> ReadMonthDocuments(store::TBiggerIniFile& headers, DateTime month)
{
    auto sections = headers.ReadKeyOfSections(util::DateToYearMonthKey(month), "Odbior", "");
    std::vector<ListedDocument> documents;
    documents.reserve(sections.size());
    for (auto& [name, counterparty] : sections) {
        // A section named by the month key alone carries no number and is left out.
        if (name.size() > kMonthKeyLength)
            documents.push_back({std::move(name), std::move(counterparty)});
    }
    return documents;
}

std::vector<ListedDocument> ReadDocuments(store::TBiggerIniFile& headers, std::span<const std::string> keys)
{
    std::vector<ListedDocument> documents;
    documents.reserve(keys.size());
    // Where each key stands in the answer, by month key.
    std::unordered_map<std::string, std::unordered_map<std::string, std::vector<size_t>>> byMonth;
    for (const std::string& key : keys) {
        // The size before the push is the index the new entry will get. For keys A, B, A the
        // positions of A are 0 and 2, and both receive the counterparty below.
        byMonth[key.substr(0, kMonthKeyLength)][key].push_back(documents.size());
        documents.push_back({key, {}});
    }
    for (auto& [monthKey, wanted] : byMonth) {
        for (auto& [name, counterparty] : headers.ReadKeyOfSections(monthKey, "Odbior", "")) {
            const auto found = wanted.find(name);
            // The reading returns the whole month, including documents nobody asked for.
            if (found == wanted.end())
                continue;
            for (const size_t at : found->second)
                documents[at].Counterparty = counterparty;
        }
    }
    return documents;
}

bool ListsCorrections(SectionCode kind) { return model::IsCorrectable(kind); }

SectionCode EntryRowKind(SectionCode section, std::string_view rowText)
{
    return ListsCorrections(section) && rowText == kCorrectionRow ? SectionCode::kCorrection : section;
}

std::vector<std::string> CorrectionKeys(const TWynikoweLista& derived, SectionCode kind, std::string_view key)
{
    std::vector<std::string> keys;
    if (key.empty())
        return keys;
    for (int i = 0; i < derived.Count(); ++i) {
        const TWynikowy& record = derived.Item(i);
        // A correction may name several sources; one match is enough, and the record is added
        // once.
        if (record.Kind == SectionCode::kCorrection && record.IndexOfSource(kind, key) >= 0)
            keys.push_back(record.Key);
    }
    return keys;
}

std::unordered_map<std::string, std::vector<std::string>> CorrectionKeysBySource(const TWynikoweLista& derived,
                                                                                 SectionCode kind)
{
    std::unordered_map<std::string, std::vector<std::string>> bySource;
    for (int i = 0; i < derived.Count(); ++i) {
        const TWynikowy& record = derived.Item(i);
        if (record.Kind != SectionCode::kCorrection)
            continue;
        for (const DocumentRef& source : record.Sources) {
            if (source.Kind != kind || source.Key.empty())
                continue;
            // A source named twice in one record gives one row.
            std::vector<std::string>& corrections = bySource[source.Key];
            // The pointer difference is this source's index in Sources, so the loop must run by
            // reference. Only the index IndexOfSource answers with adds the key.
            if (record.IndexOfSource(kind, source.Key) == &source - record.Sources.data())
                corrections.push_back(record.Key);
        }
    }
    return bySource;
}

std::vector<EntryListRow> DocumentRows(SectionCode kind, std::vector<ListedDocument> documents,
                                       const DocumentRowsOptions& options)
{
    // Small entries are sorted in place of the documents, whose strings stay put until the rows
    // are built.
    std::vector<SortEntry> order(documents.size());
    for (size_t i = 0; i < documents.size(); ++i) {
        order[i].Month = util::YearMonthKeyToDate(documents[i].Key);
        util::ExtractNumberGroups(NumberOf(documents[i].Key), order[i].Groups);
        order[i].Index = i;
    }
    // A stable sort: the comparison of digit groups is no strict order
    // (numbers of different group counts), and ties keep the store's order.
    std::stable_sort(order.begin(), order.end(), [&options](const SortEntry& a, const SortEntry& b) {
        if (a.Month != b.Month)
            return a.Month < b.Month;
        return CompareGroups(a.Groups, b.Groups, options.SortFromRight) < 0;
    });

    std::unordered_map<std::string, std::vector<std::string>> corrections;
    size_t correctionCount = 0;
    if (options.Derived && ListsCorrections(kind)) {
        corrections = CorrectionKeysBySource(*options.Derived, kind);
        for (const auto& [source, keys] : corrections)
            correctionCount += keys.size();
    }

    std::vector<EntryListRow> rows;
    // An upper bound: the corrections counted may belong to documents outside this list.
    rows.reserve(documents.size() + correctionCount);
    for (const SortEntry& entry : order) {
        ListedDocument& document = documents[entry.Index];
        // Braced initialisers are evaluated left to right, so the text is made before the key is
        // moved away. From here on the key is read from the new row.
        rows.push_back(
            {MakeListRowText(NumberOf(document.Key), document.Counterparty), std::move(document.Key), entry.Month});
        if (corrections.empty())
            continue;
        const auto found = corrections.find(rows.back().Key);
        if (found == corrections.end())
            continue;
        for (std::string& correction : found->second)
            rows.push_back({std::string(kCorrectionRow), std::move(correction), 0});
        // A key listed twice gets its corrections once.
        corrections.erase(found);
    }
    return rows;
}

std::string MakeListRowText(std::string_view number, std::string_view counterparty)
{
    // This row has neither prefix nor counterparty, which lets DocumentKeyOfRow recognise it by
    // its whole text.
    if (number == CollectiveOrderNumber())
        return std::string(number);
    return app::DocumentRowText(number, counterparty);
}

std::string_view RowCounterparty(std::string_view rowText)
{
    const size_t gap = rowText.find(kGap);
    return gap == std::string_view::npos ? std::string_view() : rowText.substr(gap + kGap.size());
}

int IndexOfDocumentRow(std::span<const EntryListRow> rows, std::string_view number, DateTime month)
{
    // The gap closes the number, so a search for 1 does not stop at "nr 12".
    const std::string prefix = std::string(kRowPrefix) + std::string(number) + std::string(kGap);
    for (size_t i = 0; i < rows.size(); ++i) {
        const std::string& text = rows[i].Text;
        if (text.size() >= prefix.size() &&
            util::AnsiSameText(std::string_view(text).substr(0, prefix.size()), prefix) &&
            (month == 0 || rows[i].Month == month))
            return static_cast<int>(i);
    }
    return -1;
}

std::string DocumentKeyOfRow(std::span<const EntryListRow> rows, int row, const RowKeyContext& context)
{
    // With nothing selected the row stays -1 and the range check returns an empty key.
    if (row == -1)
        row = context.SelectedRow;
    if (row < 0 || static_cast<size_t>(row) >= rows.size())
        return {};
    const std::string& text = rows[static_cast<size_t>(row)].Text;

    if (text == kCorrectionRow) {
        // The correction is the n-th of the run of "korekta" rows beneath
        // its document's row.
        int n = 1;
        std::string base;
        // The row directly above is the open document's own, so this is its first correction and n
        // stays 1.
        if (context.SelectedRow == row - 1 && context.EntryOpen && context.CurrentSection != SectionCode::kCorrection) {
            // The open document's key holds even before a renumbered
            // document is saved.
            base = context.OpenDocumentKey;
        } else {
            // With a document at row 0 and corrections at 1 and 2, row 2 counts up to n = 2, stops
            // at row 0 and takes the second key.
            while (row - n >= 0 && rows[static_cast<size_t>(row - n)].Text == kCorrectionRow)
                ++n;
            // A run at the top of the list has no document above it (and
            // row -1 would name the selected row).
            if (row - n < 0)
                return {};
            // The recursion goes one level deep, since the row reached is not a correction's.
            base = DocumentKeyOfRow(rows, row - n, context);
        }
        if (!context.Derived)
            return {};
        // While a correction is open the current section is the correction's, but the register
        // must be searched under the kind of the source document.
        const SectionCode kind = context.CurrentSection == SectionCode::kCorrection && context.SectionBeforeCorrection
                                     ? *context.SectionBeforeCorrection
                                     : context.CurrentSection;
        const std::vector<std::string> keys = CorrectionKeys(*context.Derived, kind, base);
        // n counts from 1; a row beyond the recorded corrections gives an empty key.
        return static_cast<size_t>(n) <= keys.size() ? keys[static_cast<size_t>(n - 1)] : std::string();
    }

    // The month comes from the filter here, not from the row.
    if (text == CollectiveOrderNumber())
        return util::DateToYearMonthKey(context.MonthFilter) + text;

    std::string_view number = text;
    // "nr 12/2024", the gap and a name are cut to "nr 12/2024", then to "12/2024". Without a gap
    // find gives npos and the whole text is kept.
    number = number.substr(0, number.find(kGap));
    number = number.size() > kRowPrefix.size() ? number.substr(kRowPrefix.size()) : std::string_view();
    const bool openRow =
        row == context.SelectedRow && context.EntryOpen && context.CurrentSection != SectionCode::kTransfer;
    // The open document's month follows the issue date in the editor, which may differ from the
    // month its row was listed under; transfers keep the row's month.
    const DateTime month = openRow ? context.IssueDate : rows[static_cast<size_t>(row)].Month;
    return util::DateToYearMonthKey(month) + std::string(number);
}

}  // namespace orv::trade
