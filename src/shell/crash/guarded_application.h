#pragma once

// The program's QApplication: an exception that leaves an event handler is
// brought to the crash report instead of ending the program.

#include "app/crash/crash_reporter.h"

#include <QApplication>
#include <QPointer>

namespace orv::shell {

class TGuardedApplication : public QApplication {
    Q_OBJECT

public:
    TGuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

    void SetCrashReporter(app::CrashReporter* reporter) { reporter_ = reporter; }
    bool notify(QObject* receiver, QEvent* event) override;

private:
    QPointer<app::CrashReporter> reporter_;
};

}  // namespace orv::shell
