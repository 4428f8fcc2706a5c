#pragma once

// The drop-down list of the kit's drop-down fields: a list box in a small
// top-level panel under the field.  The field that owns the panel (the
// panel's parent widget) is its host.
//
// The panel is a window of its own that never takes the focus, so it can
// reach beyond the host's window while the focus stays in the host.  Its
// list follows the mouse (the row under a moving mouse becomes current),
// hands the keyboard on to the host and returns the focus to the host when
// the user clicks elsewhere after working its scroll bar.
//
// Messages between list and host are events sent to the host:
// - a key the list hands on arrives as a QKeyEvent of type kListKeyPress or
//   kListKeyRelease (the key message numbers raised by 848);
// - kListHover (no parameters) tells of a row selected by hovering while
//   the list's HoverNotify is on;
// - kCloseList asks the host to close its list (the host's own message).

#include "controls/lists/vst_list_box.h"
#include "controls/panels/my_panel.h"

#include <QEvent>
#include <QPoint>
#include <QPointer>

#include <functional>
#include <memory>

namespace orv::controls {

class TOutsideClickHook;

inline constexpr QEvent::Type kListKeyPress = static_cast<QEvent::Type>(QEvent::User + 256 + 848);
inline constexpr QEvent::Type kListKeyRelease = static_cast<QEvent::Type>(QEvent::User + 257 + 848);
inline constexpr QEvent::Type kListHover = static_cast<QEvent::Type>(QEvent::User + 43331);
inline constexpr QEvent::Type kCloseList = static_cast<QEvent::Type>(QEvent::User + 1279);

// The keys the list moves by or closes on (Enter, Esc, Page Up, Page Down,
// Up, Down) before it hands them on.
bool IsListKey(int key);

class TrmCustomScreenListBox : public TVSTListBox {
    Q_OBJECT

public:
    explicit TrmCustomScreenListBox(QWidget* parent = nullptr);
    ~TrmCustomScreenListBox() override;

    // The control the list's panel belongs to (nullptr outside a panel).
    QWidget* Host() const;

    // When on, the host is told of every row selected by hovering.
    bool HoverNotify() const { return hoverNotify_; }
    void SetHoverNotify(bool on) { hoverNotify_ = on; }
    // The row last selected by hovering, -1 for none.
    int HoveredIndex() const { return hoveredIndex_; }
    void ForgetHovered() { hoveredIndex_ = -1; }
    // The last mouse position seen, on the screen.
    QPoint LastMousePos() const { return lastMousePos_; }
    // Whether the list watches for clicks outside itself.
    bool MouseHookOn() const;

    // The list's key-down filter: a key set to 0 is dropped (it answers,
    // so it stays a callback).
    std::function<void(int& key, Qt::KeyboardModifiers modifiers)> OnKeyDown;

signals:
    // After the list's own handling of a mouse press.
    void mousePressed(Qt::MouseButton button, QPoint pos);

public:
    // Told by the panel: its visibility is about to change; it moved.
    void VisibilityChanging();
    void WindowMoved();

    // A key message as the list's window takes it: Enter, Esc, Page Up,
    // Page Down, Up and Down are handled by the list and then handed on to
    // the host; every other key is handed on instead (Tab also gives the
    // host the focus, with a beep).  The host sends its keys here while the
    // list is open.
    void KeyMessage(QKeyEvent* event);

protected:
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void HandOn(QKeyEvent* event);
    void UserScrolled();
    void OutsideClick();

    QPoint lastMousePos_{1, 1};
    int hoveredIndex_ = -1;
    bool hoverNotify_ = false;
    std::unique_ptr<TOutsideClickHook> mouseHook_;
};

class TScreenPanel : public TMyPanel {
    Q_OBJECT

public:
    // Without an inner control the panel makes and owns a list box without
    // border.  `host` becomes the panel's parent widget.
    explicit TScreenPanel(QWidget* host, QWidget* innerControl = nullptr);

    QWidget* Host() const { return parentWidget(); }
    QWidget* InnerControl() const { return inner_; }
    // The list made by the panel; nullptr when the caller gave a control.
    TrmCustomScreenListBox* List() const { return list_; }

    bool WindowBorder() const { return windowBorder_; }
    void SetWindowBorder(bool on);
    bool Rounded() const { return rounded_; }

    // Set by the field once the panel was shown the first time.
    bool WasShown() const { return wasShown_; }
    void SetWasShown() { wasShown_ = true; }

    // Room the panel's border takes around the inner control, both sides
    // together.
    int FrameExtent() const;

    void setVisible(bool visible) override;

protected:
    // Used by the rounded panel.
    void SetRounded(bool on) { rounded_ = on; }
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void PlaceInner();

    QPointer<QWidget> inner_;
    TrmCustomScreenListBox* list_ = nullptr;
    bool windowBorder_ = true;
    bool rounded_ = false;
    bool wasShown_ = false;
};

// The panel with a grey rounded frame of two pixels and no window border.
class TRoundedScreenPanel : public TScreenPanel {
    Q_OBJECT

public:
    explicit TRoundedScreenPanel(QWidget* host, QWidget* innerControl = nullptr);
};

}  // namespace orv::controls
