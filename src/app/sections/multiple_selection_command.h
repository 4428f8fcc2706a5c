#pragma once

// The entry list's multiple selection: a window with a copy of the list in
// which several entries are chosen and deleted, saved again or marked
// current at once.  The trade layer implements it; the program wires it
// into the main window.

#include "model/section_codes.h"

#include <string>

namespace orv::app {

class MultipleSelectionCommand {
public:
    virtual ~MultipleSelectionCommand() = default;

    // Whether the section's entry list offers it.
    virtual bool IsAvailable(model::SectionCode section) const = 0;
    // The caption of the entry list's menu item for the section.
    virtual std::string MenuCaption(model::SectionCode section) const = 0;
    // Finishes the open edit, then shows the window; with selectAll every
    // row starts selected.
    virtual void Show(bool selectAll) = 0;
};

}  // namespace orv::app
