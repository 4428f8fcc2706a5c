#include "controls/hooks/list_wheel_hook.h"

#include "controls/lists/vst_list_box.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cstdint>

namespace orv::controls {

TListWheelHook::TListWheelHook(QObject* owner) : TMouseHook(owner) { SetHooked(true); }

int TListWheelHook::HookProc(const THookMessage& message)
{
    TMouseHook::HookProc(message);
    if (message.Event->type() != QEvent::Wheel)
        return 0;
    const auto* wheel = static_cast<QWheelEvent*>(message.Event);
    const int delta = static_cast<std::int16_t>(wheel->angleDelta().y());
    if (delta == 0)
        return 0;
    QWidget* under = QApplication::widgetAt(wheel->globalPosition().toPoint());
    if (!under && message.Receiver && message.Receiver->isWidgetType())
        under = static_cast<QWidget*>(message.Receiver);
    TCustomVSTListBox* list = ListOfWidget(under);
    if (!list)
        return 0;
    ScrollListByWheel(*list, delta);
    return 1;
}

TCustomVSTListBox* ListOfWidget(QWidget* widget)
{
    QWidget* child = nullptr;
    for (QWidget* w = widget; w; child = w, w = w->parentWidget()) {
        auto* list = dynamic_cast<TCustomVSTListBox*>(w);
        if (!list)
            continue;
        if (!child)
            return list;
        if (child == list->viewport())
            return widget == child ? list : nullptr;
        const bool ownPart = child == list->header() || child == list->verticalScrollBar() ||
                             child == list->horizontalScrollBar() || child->isAncestorOf(list->verticalScrollBar()) ||
                             child->isAncestorOf(list->horizontalScrollBar());
        return ownPart ? list : nullptr;
    }
    return nullptr;
}

void ScrollListByWheel(TCustomVSTListBox& list, int delta)
{
    const int count = list.GetCount();
    const int top = list.GetTopIndex();
    if (count == 0 || top < 0)
        return;
    list.SetTopIndex(std::clamp(top - delta / 40, 0, count - 1));
}

}  // namespace orv::controls
