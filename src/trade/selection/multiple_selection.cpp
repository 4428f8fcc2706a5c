/*
 * Supplies the rows and question texts of multiple selection and runs the chosen action over the
 * selected entries. Texts get the kind's name first and then, where they have one, the count.
 * RunBatch knows entries only by their row text: for each it looks the text up in the host's
 * current list, opens that row and lets the host act on it. Stop requests are checked before an
 * entry is opened and again before its action.
 */
#include "trade/selection/multiple_selection.h"

#include "model/document_kinds.h"
#include "platform/win1250.h"

#include <algorithm>

namespace orv::trade {

using namespace orv::literals;
using model::SectionCode;

namespace {

constexpr size_t kSelectedTextLimit = 1500;

std::string ReplaceAt(std::string_view text, const std::string& name)
{
    std::string result;
    // One pass over the pattern: an inserted name is not searched again for "@".
    for (char c : text) {
        if (c == '@')
            result += name;
        else
            result += c;
    }
    return result;
}

std::string WithCount(std::string_view text, int count)
{
    std::string result(text);
    // Only the first "%d" is filled in; a text without one comes back unchanged.
    const size_t at = result.find("%d");
    if (at != std::string::npos)
        result.replace(at, 2, std::to_string(count));
    return result;
}

// Blanks, control codes and no-break spaces off both ends.
std::string TrimRow(std::string_view row)
{
    const auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == '\xA0'; };
    while (!row.empty() && blank(row.front()))
        row.remove_prefix(1);
    while (!row.empty() && blank(row.back()))
        row.remove_suffix(1);
    return std::string(row);
}

}  // namespace

bool IsMultipleSelectionAvailable(SectionCode section)
{
    const int code = model::ToInt(section);
    return (code >= 1 && code <= 13 && code != 8) || section == SectionCode::kGoods ||
           section == SectionCode::kCompanies;
}

std::string FormatKindText(std::string_view text, SectionCode kind, std::uint8_t form)
{
    const std::string pattern = text.empty() ? std::string("Zaznacz wiele @") : std::string(text);
    return ReplaceAt(pattern, model::DocumentKindName(kind, form));
}

std::vector<std::string> MultipleSelectionRows(const std::vector<std::string>& entryRows, SectionCode section)
{
    const bool withoutCorrections = section == SectionCode::kSalesInvoice || section == SectionCode::kBill ||
                                    section == SectionCode::kExportInvoice || section == SectionCode::kEuInvoice ||
                                    section == SectionCode::kAdvanceInvoice;
    std::vector<std::string> rows;
    for (const std::string& row : entryRows) {
        // Rows are recognised by their exact text, so the comparison must match what the entry
        // list shows.
        if (withoutCorrections && row == "korekta")
            continue;
        if (section == SectionCode::kCompanies && row == "Moja firma")
            continue;
        // RunBatch finds an entry by its text and takes the first match, so equal rows could not
        // be told apart. "A", "B", "A" becomes "A", "B", and "A" stands for the first of the two.
        if (std::find(rows.begin(), rows.end(), row) == rows.end())
            rows.push_back(row);
    }
    return rows;
}

bool OffersMarkCurrent(bool currentDocumentsOption, SectionCode section)
{
    return currentDocumentsOption && section != SectionCode::kTransfer && section != SectionCode::kPurchase &&
           section != SectionCode::kWaste;
}

std::string SelectedEntriesText(const std::vector<std::string>& rows, SectionCode kind)
{
    std::string text = FormatKindText("Zaznaczone @:", kind, model::kAccusativePlural) + " ";
    for (size_t i = 0; i < rows.size(); ++i) {
        if (i > 0)
            text += ", ";
        text += TrimRow(rows[i]);
        // Stops joining once the limit is passed, so a very long selection is not built up just to
        // be cut.
        if (text.size() > kSelectedTextLimit)
            break;
    }
    // The introduction counts towards the limit, which is in bytes. A text of exactly 1500 stays
    // whole; a longer one ends up at 1503 with the dots.
    if (text.size() > kSelectedTextLimit) {
        text.resize(kSelectedTextLimit);
        text += "...";
    }
    return text;
}

BatchQuestion DeleteQuestion(const std::vector<std::string>& rows, SectionCode kind)
{
    return {FormatKindText("Czy na pewno chcesz usunąć wszystkie zaznaczone @?"_w, kind, model::kAccusativePlural),
            SelectedEntriesText(rows, kind)};
}

std::string DeleteWarning(int count, SectionCode kind)
{
    return WithCount(FormatKindText("Spowoduje to usunięcie wszystkich zaznaczonych @ (łącznie %d)."_w, kind,
                                    model::kGenitivePlural),
                     count) +
           "\n" + "Czy na pewno chcesz kontynuować?"_w;
}

BatchQuestion SaveQuestion(int count, SectionCode kind)
{
    return {WithCount(FormatKindText("Czy na pewno chcesz ponownie zapisać wszystkie zaznaczone @ (łącznie %d)?"_w,
                                     kind, model::kAccusativePlural),
                      count),
            "Spowoduje to wykonanie wszystkich czynności jak po kliknięciu przycisku OK podczas edycji, np. "
            "wydrukowanie - przed drukowaniem nie zostaną już wyświetlone żadne potwierdzenia."_w};
}

BatchQuestion MarkCurrentQuestion(int count, SectionCode kind)
{
    return {WithCount(FormatKindText("Czy na pewno chcesz oznaczyć wszystkie zaznaczone @ (łącznie %d) jako bieżące?"_w,
                                     kind, model::kAccusativePlural),
                      count),
            {}};
}

BatchResult RunBatch(BatchMode mode, const std::vector<std::string>& selected, BatchHost& host,
                     util::ProgressReporter& progress)
{
    BatchResult result;
    // Called before the guard below exists, so EndBatch runs only for a batch whose BeginBatch
    // returned.
    host.BeginBatch(mode);
    // The batch state goes back however the run ends.
    struct BatchEnd {
        BatchHost& host;
        BatchMode mode;
        ~BatchEnd()
        {
            // The marking branch of the loop leaves its entry open, so the editor is closed here,
            // before the batch state goes back. After a stop or with nothing selected no editor
            // may be open, and the host has to accept the call then too.
            if (mode == BatchMode::kMarkCurrent)
                host.CloseEditor();
            host.EndBatch(mode);
        }
    } end{host, mode};

    for (size_t i = 0; i < selected.size(); ++i) {
        // A stop is taken only between two entries: the entry before was
        // handled whole by its action, the next one is not touched.
        bool stopped = progress.StopRequested();
        if (!stopped) {
            try {
                // The reporter can also signal a stop by raising SilentAbort, which is turned into
                // an ordinary stopped result here. Other errors leave the function through
                // BatchEnd.
                progress.Report(selected[i], static_cast<int>(i));
            } catch (const util::SilentAbort&) {
                stopped = true;
            }
        }
        if (stopped) {
            // The entry handled before may still be open in the editor.
            host.CloseEditor();
            result.Stopped = true;
            break;
        }
        // The list is read anew for each entry because the actions can change it: with rows A, B,
        // C, deleting A moves B from index 1 to 0, and an index taken earlier would open C.
        const std::vector<std::string> rows = host.EntryRows();
        const auto row = std::find(rows.begin(), rows.end(), selected[i]);
        if (row == rows.end()) {
            ++result.Skipped;
            continue;
        }
        host.OpenEntry(static_cast<int>(row - rows.begin()));
        // Lets a click on "Stop" made while the entry was opening arrive before the check below,
        // the last one ahead of the action. An entry stopped here was opened but counts neither as
        // done nor as skipped.
        host.ProcessEvents();
        if (progress.StopRequested()) {
            host.CloseEditor();
            result.Stopped = true;
            break;
        }
        switch (mode) {
        case BatchMode::kDelete:
            host.DeleteOpen();
            // The editor may or may not still be shown after a deletion, so it is closed only if
            // it is.
            if (host.EditorShown())
                host.CloseEditor();
            break;
        case BatchMode::kSave: host.SaveOpen(); break;
        case BatchMode::kMarkCurrent: host.MarkOpenCurrent(); break;
        }
        // Reached only when the action returned without raising. Three selected rows, one of them
        // gone from the list, end as Done 2 and Skipped 1.
        ++result.Done;
        // A stop clicked during the action is taken in here and noticed at the top of the next
        // round.
        host.ProcessEvents();
    }
    return result;
}

}  // namespace orv::trade
