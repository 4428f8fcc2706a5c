/*
 * Takes errors from whatever thread they occur on to the window on the reporter's own thread.
 * Report shows the error directly or queues it there, and Show chooses between the full window and
 * the plain message.
 */
#include "app/crash/crash_reporter.h"

#include <QMetaObject>
#include <QThread>

namespace orv::app {

CrashReporter::CrashReporter(CrashWindow& window, QObject* parent) : QObject(parent), window_(window) {}

void CrashReporter::Report(CrashInfo info)
{
    if (QThread::currentThread() == thread()) {
        Show(info);
        return;
    }
    // Must be noted here: once queued, Show runs on another thread.
    if (info.ThreadDescription.empty())
        info.ThreadDescription =
            "0x" + QString::number(reinterpret_cast<quintptr>(QThread::currentThreadId()), 16).toStdString();
    QMetaObject::invokeMethod(
        this, [this, info = std::move(info)] { Show(info); }, Qt::QueuedConnection);
}

void CrashReporter::ReportCurrentException(std::string threadDescription)
{
    Report(CrashInfoFromException(std::current_exception(), std::move(threadDescription)));
}

void CrashReporter::Show(const CrashInfo& info)
{
    // Reached when an event handled during the modal ShowCrash reports another error.
    if (showing_) {
        window_.ShowPlainMessage(CrashLabelText(info));
        return;
    }
    showing_ = true;
    // Clears the flag even if ShowCrash throws.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{showing_};
    window_.ShowCrash(info);
}

bool RunReportingErrors(CrashReporter& reporter, const std::string& threadDescription,
                        const std::function<void()>& work)
{
    try {
        work();
        return true;
    } catch (...) {
        reporter.ReportCurrentException(threadDescription);
        return false;
    }
}

}  // namespace orv::app
