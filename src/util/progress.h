#pragma once

// How long work tells the user how far it got and learns that the user asked
// it to stop.  The work takes a ProgressReporter and calls Report between
// its steps; the control kit's progress window is one (TProgressSession),
// NoProgress another for work run without a window.
//
// A stop is delivered only at a report, as SilentAbort: the work never stops
// in the middle of a step.  The exception unwinds the work, so whatever the
// work keeps under guards (a temporary file removed unless the work renamed
// it over its target, a transaction rolled back unless committed) undoes
// itself, and the caller that started the work catches SilentAbort and says
// nothing.  Work that must not be unwound by an exception asks
// StopRequested before each step and rolls back itself.

#include "platform/error.h"

#include <string>

namespace orv::util {

// The user stopped the work; it ends without a message.
class SilentAbort : public orv::Error {
public:
    SilentAbort() : Error("Operation aborted") {}
};

class ProgressReporter {
public:
    virtual ~ProgressReporter() = default;

    // Shows the step's text and position (0 up to the maximum the work was
    // started with) and lets the window answer the user.  Raises SilentAbort
    // when a stop was asked for, now or earlier.
    virtual void Report(const std::string& text, int position) = 0;
    // Whether a stop was asked for (without raising).
    virtual bool StopRequested() const = 0;
};

// Shows nothing and never stops.
class NoProgress final : public ProgressReporter {
public:
    void Report(const std::string&, int) override {}
    bool StopRequested() const override { return false; }
};

}  // namespace orv::util
