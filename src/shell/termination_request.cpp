/*
 * Carries SIGTERM and SIGHUP into the Qt event loop: the signal handler writes a byte to one end
 * of a socket pair, and the notifier on the other end calls the given function from the loop.
 */
#include "shell/termination_request.h"

#include <QSocketNotifier>

#include <csignal>
#include <stdexcept>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace orv::shell {

namespace {

int g_writeEnd = -1;
bool g_requested = false;

void OnSignal(int)
{
    // A signal handler may call very little; write is allowed. Its result is dropped, since a full
    // socket already holds bytes that wake the loop.
    const char byte = 1;
    if (g_writeEnd >= 0)
        (void)!::write(g_writeEnd, &byte, 1);
}

}  // namespace

TerminationRequest::TerminationRequest(std::function<void()> onRequest) : onRequest_(std::move(onRequest))
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, pipe_) != 0)
        throw std::runtime_error("socketpair failed for the termination request");
    g_writeEnd = pipe_[0];
    notifier_ = std::make_unique<QSocketNotifier>(pipe_[1], QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, [this] {
        char bytes[16];
        // Empties the socket, so signals that pile up make one call; being non-blocking, it ends
        // the loop.
        while (::read(pipe_[1], bytes, sizeof bytes) > 0) {}
        g_requested = true;
        if (onRequest_)
            onRequest_();
    });
    struct sigaction action = {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGHUP, &action, nullptr);
}

bool TerminationRequest::Requested() { return g_requested; }

TerminationRequest::~TerminationRequest()
{
    ::signal(SIGTERM, SIG_DFL);
    ::signal(SIGHUP, SIG_DFL);
    g_writeEnd = -1;
    notifier_.reset();
    ::close(pipe_[0]);
    ::close(pipe_[1]);
}

}  // namespace orv::shell
