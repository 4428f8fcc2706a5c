/*
 * Opens a descendant's own drop-down a moment after the arrow asks for it. Request claims the
 * opening and starts the timer; TimerFired then runs Fill between hooking and unhooking the mouse,
 * and Finish last. TPullDownMemo connects these steps to its FillList and its button.
 */
#include "controls/dropdown/pull_down_memo.h"

#include "controls/buttons/speed_buttons.h"
#include "controls/hooks/hooks.h"

#include <QMouseEvent>

namespace orv::controls {

TPullDownFiller::TPullDownFiller(QObject* owner, Steps steps) : QObject(owner), steps_(std::move(steps))
{
    timer_.setSingleShot(true);
    timer_.setInterval(10);
    connect(&timer_, &QTimer::timeout, this, [this] { TimerFired(); });
    hook_ = std::make_unique<TMouseHook>();
    hook_->OnHookProc = [this](TBaseHook& hook, const THookMessage& message) {
        if (message.Event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(message.Event)->button() == Qt::LeftButton) {
            if (TrmSpeedButton2* button = steps_.Button ? steps_.Button() : nullptr)
                button->ResetState(TrmSpeedButton2::MouseState::FromCursor);
            hook.SetHooked(false);
        }
        return 0;
    };
}

TPullDownFiller::~TPullDownFiller() = default;

bool TPullDownFiller::HookOn() const { return hook_->Hooked(); }

void TPullDownFiller::Request(bool& handled)
{
    handled = true;
    // Noted now, not when the timer fires: a press that ends a running fill would find filling_
    // already false 10 ms later and open the drop-down again.
    fillWasRunning_ = filling_;
    timer_.start();
}

void TPullDownFiller::TimerFired()
{
    if (fillWasRunning_)
        return;
    hook_->SetHooked(true);
    filling_ = true;
    if (steps_.Fill)
        steps_.Fill();
    filling_ = false;
    hook_->SetHooked(false);
    if (steps_.Finish)
        steps_.Finish();
}

TPullDownMemo::TPullDownMemo(QWidget* parent)
    : TPullMemo(parent), filler_(this, {.Fill = [this] { FillList(); },
                                        .Finish =
                                            [this] {
                                                SetButtonDown(false);
                                                RestoreWantReturns();
                                            },
                                        .Button = [this] { return qobject_cast<TrmSpeedButton2*>(HostButton()); }})
{
    // A handled request makes DropDown return early with the button down and WantReturns on, which
    // is why Finish has to undo both.
    OnPullDown = [this](TPullMemo&, bool& handled) { filler_.Request(handled); };
}

}  // namespace orv::controls
