/*
 * Lets objects watch, and consume, the program's mouse or keyboard input through one
 * application-wide Qt event filter per kind. KindFilter drops other events and repeated deliveries
 * of the same input, then hands the rest to TBaseHook::Dispatch, which asks the registered hooks.
 * A hook registers on construction, but the filter exists only while at least one hook of its kind
 * is hooked. The lists and counts in Data are shared without locking.
 */
#include "controls/hooks/hooks.h"

#include "platform/error.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <algorithm>
#include <memory>
#include <vector>

namespace orv::controls {

namespace {

bool IsMouseEvent(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::NonClientAreaMouseMove:
    case QEvent::Wheel: return true;
    default: return false;
    }
}

bool IsKeyEvent(QEvent::Type type) { return type == QEvent::KeyPress || type == QEvent::KeyRelease; }

// What tells one input event from the next.  Qt hands the same input on
// (from the window to the widget under the cursor, from a widget to its
// parent, from a scroll area to its scroll bar) with these values unchanged.
struct EventKey {
    QEvent::Type type = QEvent::None;
    quint64 timestamp = 0;
    QPointF global;
    int button = 0;
    int buttons = 0;
    int key = 0;
    int modifiers = 0;
    QPoint delta;
    QString text;
    bool autoRepeat = false;

    bool operator==(const EventKey&) const = default;
};

EventKey KeyOf(QEvent* event)
{
    EventKey k;
    k.type = event->type();
    // Mouse, wheel and key events all derive from QInputEvent, so this test stands apart from the
    // chain below. Fields that a kind lacks keep their defaults and compare equal.
    if (auto* input = dynamic_cast<QInputEvent*>(event)) {
        k.timestamp = input->timestamp();
        k.modifiers = static_cast<int>(input->modifiers());
    }
    if (auto* mouse = dynamic_cast<QMouseEvent*>(event)) {
        k.global = mouse->globalPosition();
        k.button = static_cast<int>(mouse->button());
        k.buttons = static_cast<int>(mouse->buttons());
    } else if (auto* wheel = dynamic_cast<QWheelEvent*>(event)) {
        k.global = wheel->globalPosition();
        k.buttons = static_cast<int>(wheel->buttons());
        k.delta = wheel->angleDelta();
    } else if (auto* keyEvent = dynamic_cast<QKeyEvent*>(event)) {
        k.key = keyEvent->key();
        k.text = keyEvent->text();
        k.autoRepeat = keyEvent->isAutoRepeat();
    }
    return k;
}

class KindFilter : public QObject {
public:
    explicit KindFilter(THookKind kind) : kind_(kind) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const bool wanted = kind_ == THookKind::Mouse ? IsMouseEvent(event->type()) : IsKeyEvent(event->type());
        if (!wanted || (!watched->isWidgetType() && !watched->isWindowType()))
            return false;
        EventKey key = KeyOf(event);
        // Only the event just before is compared: a press passed from window to button to parent
        // is offered once, and the release after it differs in type.
        if (seen_ && key == last_)
            return false;
        // Recorded before Dispatch, so that a copy arriving while a handler still runs is
        // recognised.
        last_ = std::move(key);
        seen_ = true;
        // Nothing of this object is used after Dispatch: a handler may unhook the last hook, which
        // destroys the filter.
        return TBaseHook::Dispatch(kind_, {watched, event});
    }

private:
    THookKind kind_;
    EventKey last_;
    bool seen_ = false;
};

struct KindData {
    std::vector<TBaseHook*> instances;   // creation order, not owned
    std::unique_ptr<KindFilter> filter;  // installed while refCount > 0
    int refCount = 0;
};

KindData& Data(THookKind kind)
{
    // Made on first use, so a hook built during static initialisation finds its list ready.
    static KindData mouse;
    static KindData keyboard;
    return kind == THookKind::Mouse ? mouse : keyboard;
}

}  // namespace

TBaseHook::TBaseHook(THookKind kind, QObject* owner) : QObject(owner), kind_(kind)
{
    Data(kind_).instances.push_back(this);
}

TBaseHook::~TBaseHook()
{
    // Leaves the list first, so Dispatch skips it from now on. An Uninstall override in a derived
    // class does not run here, as that part is already destroyed.
    auto& list = Data(kind_).instances;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    if (hooked_)
        TBaseHook::Uninstall();
}

void TBaseHook::SetHooked(bool value)
{
    if (value == hooked_)
        return;
    if (value)
        Install();
    else
        Uninstall();
}

int TBaseHook::HookedCount(THookKind kind) { return Data(kind).refCount; }

void TBaseHook::Install()
{
    KindData& data = Data(kind_);
    if (data.filter) {
        ++data.refCount;
        hooked_ = true;
        return;
    }
    // Hooked() remains false, so a later SetHooked(true) tries again.
    if (!qApp)
        return;  // nothing to watch yet: stays unhooked
    data.filter = std::make_unique<KindFilter>(kind_);
    qApp->installEventFilter(data.filter.get());
    data.refCount = 1;
    hooked_ = true;
}

void TBaseHook::Uninstall()
{
    KindData& data = Data(kind_);
    // With three hooks the count goes 3, 2, 1 while the filter stays; the release at 1 removes it.
    if (data.refCount != 1) {
        --data.refCount;
        hooked_ = false;
        return;
    }
    if (!data.filter)
        throw Error("The hook should be installed?!");
    if (qApp)
        qApp->removeEventFilter(data.filter.get());
    data.filter.reset();
    data.refCount = 0;
    hooked_ = false;
}

void TBaseHook::PreprocessHook(const THookMessage&) {}

int TBaseHook::HookProc(const THookMessage& message)
{
    if (!OnHookProc)
        return 0;
    // Runs first so that the handler of a mouse hook finds the current event in LastMouse; without
    // a handler the old values stay.
    PreprocessHook(message);
    return OnHookProc(*this, message);
}

bool TBaseHook::Dispatch(THookKind kind, const THookMessage& message)
{
    KindData& data = Data(kind);
    // A handler may free or unhook hooks (its own too): walk a copy and skip
    // the hooks that are gone or unhooked by then.
    const std::vector<TBaseHook*> snapshot = data.instances;
    // Hooks created by a handler are not in the copy and are first asked at the next event.
    for (TBaseHook* hook : snapshot) {
        if (std::find(data.instances.begin(), data.instances.end(), hook) == data.instances.end())
            continue;
        if (hook->hooked_ && hook->HookProc(message) != 0)
            return true;
    }
    return false;
}

void TMouseHook::PreprocessHook(const THookMessage& message)
{
    if (auto* mouse = dynamic_cast<QMouseEvent*>(message.Event))
        last_.GlobalPos = mouse->globalPosition().toPoint();
    else if (auto* wheel = dynamic_cast<QWheelEvent*>(message.Event))
        last_.GlobalPos = wheel->globalPosition().toPoint();
    // Held as a QPointer, so it turns null once the receiver is destroyed.
    last_.Receiver = message.Receiver;
}

}  // namespace orv::controls
