#pragma once

// The page of the main window's right part on which an entry's editor is
// laid: the editor takes the place of the empty page's hint while it is
// open, and the hint comes back when it goes.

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
};

}  // namespace orv::trade::ui
