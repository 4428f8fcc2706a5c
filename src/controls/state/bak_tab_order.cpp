#include "controls/state/bak_tab_order.h"

#include "controls/labels/control_layout.h"

#include <QWidget>

namespace orv::controls {

TBakTabOrder::TBakTabOrder(QWidget* parent) : parent_(parent)
{
    if (!parent)
        return;
    // Children that take no tab order count as -1 and come first, in the
    // parent's order; then the window controls by their tab order.
    for (QObject* child : parent->children())
        if (auto* w = qobject_cast<QWidget*>(child); w && !w->isWindow() && !IsWindowControl(w))
            children_.emplace_back(w);
    for (QWidget* w : TabOrderedChildren(parent))
        children_.emplace_back(w);
}

void TBakTabOrder::Restore()
{
    if (!parent_)
        return;
    int order = 0;
    for (const QPointer<QWidget>& child : children_) {
        if (!child || child->parentWidget() != parent_)
            continue;
        if (IsWindowControl(child))
            SetTabOrder(child, order);
        ++order;
    }
}

}  // namespace orv::controls
