#pragma once

// Multiple selection of the entry list: the rows of the window that shows
// a copy of the list, its texts, and the batch run that opens every
// selected entry in the editor and deletes it, saves it again or marks it
// current, as the user would by hand.  A stop ends the run between two
// entries, so every entry is either wholly handled or left as it was.

#include "model/section_codes.h"
#include "util/progress.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orv::trade {

enum class BatchMode : std::uint8_t {
    kDelete,
    kSave,
    kMarkCurrent,
};

// The sections whose entry list offers multiple selection: 1 to 7, 9 to 13,
// goods (100) and companies (150).
bool IsMultipleSelectionAvailable(model::SectionCode section);

// The text with every "@" replaced by the kind's name in the grammatical
// form; an empty text stands for "Zaznacz wiele @".
std::string FormatKindText(std::string_view text, model::SectionCode kind, std::uint8_t form);

// The rows of the window: the distinct texts of the entry list in their
// order, without the rows "korekta" in sections 1, 5, 7, 10 and 13 and
// without "Moja firma" among the companies.
std::vector<std::string> MultipleSelectionRows(const std::vector<std::string>& entryRows, model::SectionCode section);

// The button that marks entries current is offered with the option
// "biezace" on, outside sections 9, 11 and 204.
bool OffersMarkCurrent(bool currentDocumentsOption, model::SectionCode section);

// "Zaznaczone <kind>:", a blank, and the selected rows trimmed of blanks and
// no-break spaces joined with ", "; cut at 1500 characters with "...".
std::string SelectedEntriesText(const std::vector<std::string>& rows, model::SectionCode kind);

// The questions asked before a run: the question and its second
// paragraph.
struct BatchQuestion {
    std::string Text;
    std::string Detail;
};
BatchQuestion DeleteQuestion(const std::vector<std::string>& rows, model::SectionCode kind);
// The second question before a deletion (No is the default answer).
std::string DeleteWarning(int count, model::SectionCode kind);
BatchQuestion SaveQuestion(int count, model::SectionCode kind);
BatchQuestion MarkCurrentQuestion(int count, model::SectionCode kind);

// What a run asks of the main window and its editor.
class BatchHost {
public:
    virtual ~BatchHost() = default;
    // The editor pages hidden, the entry list's selection hidden, batch
    // mode on; in save mode the printouts gathered into one job.
    virtual void BeginBatch(BatchMode mode) = 0;
    // Everything BeginBatch changed back.
    virtual void EndBatch(BatchMode mode) = 0;
    // The texts of the main entry list as it stands now.
    virtual std::vector<std::string> EntryRows() const = 0;
    // Selects the row of the entry list and opens its entry in the editor.
    virtual void OpenEntry(int row) = 0;
    virtual bool EditorShown() const = 0;
    virtual void CloseEditor() = 0;
    // The editor's actions on the open entry.
    virtual void DeleteOpen() = 0;
    virtual void SaveOpen() = 0;
    virtual void MarkOpenCurrent() = 0;
    // Lets the windows answer the user (the progress window's "Stop").
    virtual void ProcessEvents() {}
};

struct BatchResult {
    // The entries handled.
    int Done = 0;
    // Selected rows no longer in the entry list.
    int Skipped = 0;
    bool Stopped = false;
};

// Runs the mode over the selected rows in their order, each found by its
// exact text in the entry list (a row no longer there is skipped).  The
// progress shows each row's text; a stop, noticed before an entry's action
// begins, closes the editor and ends the run.  The host's batch state is
// undone also when an action raises.
BatchResult RunBatch(BatchMode mode, const std::vector<std::string>& selected, BatchHost& host,
                     util::ProgressReporter& progress);

}  // namespace orv::trade
