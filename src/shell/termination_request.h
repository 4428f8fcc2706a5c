#pragma once

// The desktop's request to end the program: SIGTERM (sent at a log-out or
// by a process manager) and SIGHUP reach the event loop as a call of the
// handler given, so the program ends the way its user ends it, through the
// main window's close question, instead of being cut off.

#include <QObject>

#include <functional>
#include <memory>

class QSocketNotifier;

namespace orv::shell {

class TerminationRequest : public QObject {
    Q_OBJECT

public:
    // One at a time in a process.
    explicit TerminationRequest(std::function<void()> onRequest);
    ~TerminationRequest() override;
    // The program is ending at the desktop's request (from the request on).
    static bool Requested();

private:
    std::function<void()> onRequest_;
    int pipe_[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace orv::shell
