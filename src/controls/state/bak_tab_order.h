#pragma once

// TBakTabOrder: the tab order of a parent's children as it was when the
// object was made.  A window that moves fields into and out of a panel
// calls Restore to put the panel's fields back in their first order.

#include <QPointer>

#include <vector>

class QWidget;

namespace orv::controls {

class TBakTabOrder {
public:
    // Remembers the parent's children (all of them, focusable or not) by
    // their tab order, those without one (labels) first.
    explicit TBakTabOrder(QWidget* parent);
    TBakTabOrder(const TBakTabOrder&) = delete;
    TBakTabOrder& operator=(const TBakTabOrder&) = delete;

    // Gives the remembered children still under the parent the tab orders
    // 0, 1, 2 ... in the remembered order.  Children without a tab order
    // count without taking one, and an order past the last one is the last,
    // so the parent's fields end up in their remembered order.  Children
    // moved to another parent (or destroyed) are skipped and not counted.
    void Restore();

    QWidget* Parent() const { return parent_; }
    int Count() const { return static_cast<int>(children_.size()); }

private:
    QPointer<QWidget> parent_;
    std::vector<QPointer<QWidget>> children_;
};

}  // namespace orv::controls
