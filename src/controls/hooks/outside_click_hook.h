#pragma once

// A mouse hook for drop-downs: while hooked, a left-button press anywhere in
// the program outside the watched widget's rectangle on the screen calls
// outsideClicked() (the drop-down gives the focus back to its field, which
// closes it).  The press always goes on to its receiver.

#include "controls/hooks/hooks.h"

#include <QPointer>
#include <QWidget>

#include <functional>

namespace orv::controls {

class TOutsideClickHook : public TMouseHook {
    Q_OBJECT

public:
    explicit TOutsideClickHook(QWidget* area, QObject* owner = nullptr) : TMouseHook(owner), area_(area) {}

signals:
    void outsideClicked();

protected:
    int HookProc(const THookMessage& message) override;

private:
    QPointer<QWidget> area_;
};

}  // namespace orv::controls
