#pragma once

// The printout of the keyboard shortcuts ("Drukuj skróty"): its print XML
// and a plain HTML page of the same rows, handed to the program's output
// through PrintoutOutput.

#include "app/shortcuts/shortcut_editor.h"

#include <string>

namespace orv::app {

// A printout made outside the output part of the program.
struct PrintoutDocument {
    // The print kind ("skroty").
    std::string PrintKind;
    // Windows-1250 text.
    std::string Title;
    // The print XML, Windows-1250 text without a declaration.
    std::string Xml;
    // A whole HTML page in UTF-8.
    std::string Html;
};

// Where such a printout goes: the output dialog (print, preview, PDF).
class PrintoutOutput {
public:
    virtual ~PrintoutOutput() = default;
    virtual void OutputPrintout(const PrintoutDocument& printout) = 0;
};

inline constexpr const char* kShortcutsPrintKind = "skroty";

// The rows of the editor that have a shortcut; the title is the
// application's title, " - " and the printout's title.
PrintoutDocument MakeShortcutsPrintout(const ShortcutEditor& editor, const std::string& appTitle);

}  // namespace orv::app
