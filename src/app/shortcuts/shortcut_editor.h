#pragma once

// The rows of the shortcut editor of the settings window: one go-to row and
// one new-entry row per section of the go-to list, then the main window's
// commands; each row edits its entry of the shortcut list.  Also the print
// XML of the list.

#include "app/shortcuts/shortcuts.h"

#include <optional>
#include <string>
#include <vector>

namespace orv::app {

struct ShortcutSectionSource {
    model::SectionCode Section = model::SectionCodeFromInt(0);
    // The section's plural name ("Faktury").
    std::string PluralName = {};
    // The section's create caption ("Utwórz nową fakturę [Ctrl+N]").
    std::string CreateCaption = {};
};

struct ShortcutActionSource {
    std::string Name = {};
    std::string Caption = {};
    std::string Category = {};
};

// The settings that decide which commands are offered.
struct ShortcutActionConditions {
    bool DeadlinesModule = false;   // module 2
    bool Tasks = false;             // cxZadania
    bool OwnCompanies = false;      // cxMojeFirmy
    bool Users = false;             // cxUzytkownicy
    bool DataExchange = false;      // cxDaneDoZ
    bool CurrentDocuments = false;  // cxBiezace
    bool FiscalReports = false;     // receipts and the tax book or the VAT sales register
    bool Browser = false;           // cxPrzegladarka
    bool Templates = false;         // cxSzablony
    bool GoodsAttachments = false;  // cxTowZalaczniki
    bool Composite = false;         // cxZlozone
};

// The commands in the editor's order, each once, the first decision
// counting: the named ones by their conditions, then every other one with a
// caption.
std::vector<ShortcutActionSource> OrderShortcutActions(const std::vector<ShortcutActionSource>& actions,
                                                       const ShortcutActionConditions& conditions);

struct ShortcutRow {
    std::string Text;
    // Index into the shortcut list.
    int Entry = -1;
};

class ShortcutEditor {
public:
    explicit ShortcutEditor(TSkrotyLista& list) : list_(list) {}

    // Builds the rows, finding or creating each row's entry.
    void BuildRows(const std::vector<ShortcutSectionSource>& sections,
                   const std::vector<ShortcutActionSource>& actions);
    const std::vector<ShortcutRow>& Rows() const { return rows_; }
    std::uint16_t ShortCutOf(int row) const;
    // The text, a tab and the shortcut's text; the text alone without one.
    std::string RowText(int row) const;

    // Sets the row's shortcut when it may be given; false (nothing changed)
    // for a key without Shift, Ctrl or Alt other than F1..F24 and Scroll Lock.
    bool TryChange(int row, std::uint16_t shortCut);
    // The trimmed text of another row with the same shortcut.
    std::optional<std::string> ConflictOf(int row) const;
    // Whether another row has the same non-zero shortcut (painted red).
    bool InConflict(int row) const { return ConflictOf(row).has_value(); }

private:
    TSkrotyLista& list_;
    std::vector<ShortcutRow> rows_;
};

// "Raport" with "Tytuł" and one "Pozycja" ("Funkcja", "Skrót") per row with
// a shortcut; texts escaped, each pair of blanks of a function as two
// no-break space references.
std::string BuildShortcutsPrintXml(const ShortcutEditor& editor, const std::string& appTitle,
                                   const std::string& printoutTitle);

}  // namespace orv::app
