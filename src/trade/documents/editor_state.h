#pragma once

// The state of the entry open in the main window's editor, the opening of
// an entry from the main list and the save-changes question every switch
// passes first.  The widgets that show it are the main window's; here are
// the rules, with the main window behind EditorHost.

#include "model/section_codes.h"
#include "util/prompts/user_prompts.h"

#include <functional>
#include <optional>
#include <string>

namespace orv::trade {

// The pages of the editor's page control.
enum class EditorPage : std::uint8_t {
    kEmpty = 0,
    kDocuments = 1,
    kGoods = 2,
    kReceivables = 3,
    kLedger = 4,
    kCompanies = 5,
    kCalendar = 6,
    kAttachments = 7,
};

struct EditorState {
    model::SectionCode Section{};
    // The section a correction was opened from; none while no correction
    // is open.
    std::optional<model::SectionCode> CorrectionBaseKind{};
    int LastOpenedRow = -1;
    bool Opening = false;
    bool EditorShown = false;
    // Empty, or "Zmieniono" after a change.
    std::string ChangeMarker{};
    bool CollectiveOrder = false;
    bool BatchMode = false;
    bool CalendarView = false;
    // Above 0 while fields are filled by the program.
    int LoadingCounter = 0;
    bool GateBusy = false;
    // The OK handler asked to close the editor while an opening ran.
    bool SaveCompleted = false;
    EditorPage Page = EditorPage::kEmpty;

    bool IsChanged() const { return !ChangeMarker.empty(); }
};

// The change marker's text.
const std::string& ChangedMarker();

// A field of the open entry changed: the entry is marked, unless the
// program fills the fields or the calendar view is on.
void MarkChanged(EditorState& state);

// The main window's side of opening and closing entries.
class EditorHost {
public:
    virtual ~EditorHost() = default;

    // The entry list: the selected row (-1: none) and a row's text.
    virtual int SelectedRow() const = 0;
    virtual std::string RowText(int row) const = 0;
    virtual void SelectRow(int row) = 0;
    // Gives the list row of the open entry back the text it had when opened.
    virtual void RestoreRowText() = 0;

    // Embedded editor frames (components, price levels): with ask, whether
    // any is open; without, each finishes, false when one refused.
    virtual bool CloseEmbeddedEditors(bool ask) = 0;

    virtual void ArrangeEditorForKind() = 0;
    virtual void LoadDocument() = 0;
    virtual void LoadCompany() = 0;
    virtual void OpenLedgerRow() = 0;
    virtual void OpenFixedAssets() = 0;
    virtual void OpenReport() = 0;
    virtual void CloseEditor() = 0;

    // Saves the open entry through its OK (documents, goods, waste) or its
    // frame; true when the save went through.
    virtual bool SaveOpenEntry() = 0;
    // The number of the open entry as the question names it: the document
    // number, the transfer's key or the list row's text; for the ledgers
    // the row number.
    virtual std::string OpenEntryNumber() const = 0;
};

// The save-changes question for the open entry ("Faktura VAT nr 1/2024
// została zmieniona.\r\nCzy chcesz ją zachować?").
std::string SaveChangesQuestion(model::SectionCode section, std::string_view number, bool collectiveOrder);

// The question about a changed entry of a window of its own (a document
// editor, a card) with "Tak", "Nie" and "Anuluj": yes runs save and answers
// what it answers, no runs drop and answers true, cancel answers false.
bool AskToKeepChanges(util::UserPrompts& prompts, const std::string& question, const std::function<bool()>& save,
                      const std::function<void()>& drop);

struct FinishEditingOptions {
    // Discards any change without asking.
    bool Force = false;
};

// The gate before any switch: asks about a changed entry and saves or
// drops it.  True when the caller may go on; false on Cancel or when the
// save did not go through.
bool FinishEditing(EditorState& state, EditorHost& host, util::UserPrompts& prompts, FinishEditingOptions options = {});

// A click on a row of the entry list: ends the edit of the open entry and
// opens the selected one.
void OpenSelectedEntry(EditorState& state, EditorHost& host, util::UserPrompts& prompts);

// The page of a section's entries; none for a section that opens nothing.
std::optional<EditorPage> PageOfSection(model::SectionCode section);

}  // namespace orv::trade
