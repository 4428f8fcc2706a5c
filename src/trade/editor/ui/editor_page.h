#pragma once

// The page of the main window's right part on which an entry's editor is
// laid: the editor takes the place of the empty page's hint while it is
// open, and the hint comes back when it goes.

#include "model/section_codes.h"

class QWidget;

namespace orv::trade::ui {

class EditorPageHost {
public:
    virtual ~EditorPageHost() = default;
    // Lays the editor on the documents page (it becomes a part of the main
    // window) and shows that page.
    virtual void ShowEditorPage(QWidget* editor) = 0;
    // The empty page with its hint is shown again.
    virtual void ShowEmptyPage() = 0;
    // The kind's section becomes the current one, as the user's choice in
    // the section list makes it; false when the kind has no section shown.
    virtual bool ShowSection(model::SectionCode kind) = 0;
    // The list the entry was opened from (the entries, the sections, the
    // months) has the cursor: it keeps it, so that the user walks the list
    // with the keys while each entry opens.
    virtual bool ListKeepsCursor() const = 0;
};

}  // namespace orv::trade::ui
