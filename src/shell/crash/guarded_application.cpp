/*
 * Qt delivers events through notify(), so a single catch there hands whatever a handler throws to
 * the crash reporter.
 */
#include "shell/crash/guarded_application.h"

using namespace orv::app;

namespace orv::shell {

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

}  // namespace orv::shell
