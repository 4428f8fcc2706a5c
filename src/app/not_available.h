#pragma once

// A service whose subsystem the program does not have yet answers through
// one named object per interface built on NotAvailable: every call gives the
// interface's "nothing there" answer, and the first call leaves one warning
// in the log naming the service, so a missing service shows in the log
// instead of hiding behind a silent default.

#include <QLoggingCategory>

#include <string>
#include <string_view>

namespace orv::app {

class NotAvailable {
public:
    // The log category the warning goes to: the layer's own (app::Log, …).
    using Category = const QLoggingCategory& (*)();
    NotAvailable(std::string service, Category category);

    // Logs the first call of the service ("call" names it); later calls
    // are not logged.
    void LogOnce(std::string_view call) const;
    // The warning was written.
    bool Logged() const { return logged_; }

private:
    std::string service_;
    Category category_;
    mutable bool logged_ = false;
};

}  // namespace orv::app
