#pragma once

// Brings every error that reaches the program's error handling to the
// crash-report window, from the main thread or from a worker thread: a
// report from a worker thread is handed to the main thread, which shows it.
// While the window is up, a further error gets the plain message instead.

#include "app/crash/crash_report.h"

#include <QObject>

#include <atomic>
#include <exception>
#include <functional>
#include <string>

namespace orv::app {

// The window side of the report.
class CrashWindow {
public:
    virtual ~CrashWindow() = default;
    // Shows the report window modally and returns when it was closed.
    virtual void ShowCrash(const CrashInfo& info) = 0;
    // The plain message of an error that arrives while the window is up.
    virtual void ShowPlainMessage(const std::string& text) = 0;
};

class CrashReporter : public QObject {
    Q_OBJECT

public:
    // The reporter lives on the thread that creates it (the main thread).
    explicit CrashReporter(CrashWindow& window, QObject* parent = nullptr);

    // Shows the error; from another thread the report is queued to the
    // reporter's thread (the caller does not wait).
    void Report(CrashInfo info);
    // Report of the exception being handled (inside a catch block).
    void ReportCurrentException(std::string threadDescription = {});
    bool Showing() const { return showing_; }

private:
    void Show(const CrashInfo& info);

    CrashWindow& window_;
    bool showing_ = false;
};

// Runs work, reporting an exception that leaves it as one from the worker
// thread named by threadDescription; true when work ended normally.
bool RunReportingErrors(CrashReporter& reporter, const std::string& threadDescription,
                        const std::function<void()>& work);

}  // namespace orv::app
