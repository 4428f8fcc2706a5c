#include "controls/hooks/outside_click_hook.h"

#include <QMouseEvent>

namespace orv::controls {

int TOutsideClickHook::HookProc(const THookMessage& message)
{
    TMouseHook::HookProc(message);
    const auto type = message.Event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::NonClientAreaMouseButtonPress)
        return 0;
    const auto* mouse = static_cast<QMouseEvent*>(message.Event);
    if (mouse->button() != Qt::LeftButton || !area_)
        return 0;
    const QPoint local = area_->mapFromGlobal(mouse->globalPosition().toPoint());
    if (!area_->rect().contains(local))
        emit outsideClicked();
    return 0;
}

}  // namespace orv::controls
