#pragma once

// Hooks: any number of objects watch the mouse or the keyboard input of the
// whole program.  One application event filter per kind (mouse, keyboard)
// is installed on the application while at least one hook of that kind is
// hooked, and removed with the last one.  For every input event the hooked
// hooks of the kind are asked in the order they were created; the first
// that answers non-zero consumes the event: later hooks and the widgets do
// not see it.
//
// Each input event is offered once, to the first receiver Qt gives it to (a
// top-level window, or the widget itself for synthesised events); the copies
// Qt passes on to the widget under the cursor or up to its parents are not
// offered again.
//
// Main thread only.

#include <QObject>
#include <QPoint>
#include <QPointer>

#include <functional>

class QEvent;

namespace orv::controls {

enum class THookKind { Mouse, Keyboard };

// One input event as a hook sees it: a QMouseEvent or QWheelEvent for the
// mouse hook, a QKeyEvent for the keyboard hook.
struct THookMessage {
    QObject* Receiver = nullptr;
    QEvent* Event = nullptr;
};

class TBaseHook : public QObject {
    Q_OBJECT

public:
    // Non-zero consumes the event.
    using THookProcEvent = std::function<int(TBaseHook& sender, const THookMessage& message)>;

    ~TBaseHook() override;

    THookProcEvent OnHookProc;

    bool Hooked() const { return hooked_; }
    // True installs the kind's filter (or shares it), false releases it;
    // setting the current value does nothing.
    void SetHooked(bool value);

    THookKind Kind() const { return kind_; }
    // How many hooks of the kind are hooked now (0: no filter installed).
    static int HookedCount(THookKind kind);

    // Offers one event to the hooked hooks of its kind, as the filter does;
    // true when a hook consumed it.  Public for the filter.
    static bool Dispatch(THookKind kind, const THookMessage& message);

protected:
    TBaseHook(THookKind kind, QObject* owner);

    // Non-zero consumes the event.  Without OnHookProc the answer is 0;
    // otherwise PreprocessHook sees the event first.
    virtual int HookProc(const THookMessage& message);
    virtual void Install();
    virtual void Uninstall();
    virtual void PreprocessHook(const THookMessage& message);

private:
    THookKind kind_;
    bool hooked_ = false;
};

// What the mouse hook last saw.
struct TMouseHookData {
    QPoint GlobalPos;
    QPointer<QObject> Receiver;
};

class TMouseHook : public TBaseHook {
    Q_OBJECT

public:
    explicit TMouseHook(QObject* owner = nullptr) : TBaseHook(THookKind::Mouse, owner) {}

    const TMouseHookData& LastMouse() const { return last_; }

protected:
    void PreprocessHook(const THookMessage& message) override;

private:
    TMouseHookData last_;
};

class TKeyboardHook : public TBaseHook {
    Q_OBJECT

public:
    explicit TKeyboardHook(QObject* owner = nullptr) : TBaseHook(THookKind::Keyboard, owner) {}
};

}  // namespace orv::controls
