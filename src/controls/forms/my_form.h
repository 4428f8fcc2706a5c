#pragma once

// TMyForm: the base of the program's windows.  Each time such a window is
// shown it is placed on the monitor of the active window and given the
// current look.  The "?" caption button opens the window's help topic
// directly.

#include <QDialog>

namespace orv::controls {

class TMyForm : public QDialog {
    Q_OBJECT

public:
    explicit TMyForm(QWidget* parent = nullptr);
    ~TMyForm() override;

    int HelpContext() const { return helpContext_; }
    // A help context other than 0 adds the "?" caption button.
    void SetHelpContext(int context);

    void setVisible(bool visible) override;

    // The "?" caption button: opens the help topic of HelpContext.
    void ContextHelpRequested();

protected:
    // Runs before the window is placed and coloured, each time it is shown.
    virtual void FormShow() {}
    bool event(QEvent* event) override;

private:
    int helpContext_ = 0;
};

// Shared by the kit's window classes.
void SetHelpButton(QWidget* window, bool on);
// Opens the help topic for a context-help event; true when it was one.
bool HandleContextHelp(const QEvent* event, int helpContext);

// Keeps a small dialog built on a layout at the size the layout asks for, and
// never below the least size the dialog gives itself: a least size smaller than
// the layout's would cut off the room under the button row, and a window that
// can be resized gets a resize handle drawn along its bottom by the desktop.
// Follows later changes of the layout (a button shown or hidden).
void HoldLayoutSize(QWidget* window);

}  // namespace orv::controls
