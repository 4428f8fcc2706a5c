/*
 * Passes events on to Qt and, when a reporter is set, reports escaping exceptions and returns
 * false for the event.
 */
#include "app/crash/ui/guarded_application.h"

namespace orv::app {

bool TGuardedApplication::notify(QObject* receiver, QEvent* event)
{
    if (!reporter_)
        return QApplication::notify(receiver, event);
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        reporter_->ReportCurrentException();
        return false;
    }
}

}  // namespace orv::app
