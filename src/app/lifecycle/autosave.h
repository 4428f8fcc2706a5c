#pragma once

// The autosave of the main window, every ten minutes while the option
// "autozapis" is on: the business events of the loaded month and the folder
// trees are written back and both databases are flushed (common.db first).
// The derived-documents register is not its business: its keeper writes
// every change at once, with the documents it links.  The timer is stopped
// while the work runs, so runs never overlap.  The entry open in the editor
// is never saved by it.

#include "app/log_category.h"
#include "app/not_available.h"

#include <chrono>

namespace orv::app {

class Session;

// A repeating timer; the window gives a Qt one, tests their own.
class RepeatingTimer {
public:
    virtual ~RepeatingTimer() = default;
    virtual void Start() = 0;
    virtual void Stop() = 0;
    virtual bool IsActive() const = 0;
};

// The lists that other parts of the program keep and the autosave writes
// back.
class AutosaveParticipants {
public:
    virtual ~AutosaveParticipants() = default;
    // The business events of the loaded month (ledger part).
    virtual void SaveMonthEvents() = 0;
    // The folder trees of goods, companies and transfers.
    virtual void SaveFolderTrees() = 0;
};

// The lists of parts the program does not have yet (the ledger's business
// events): nothing is written, and the first call leaves one warning in the
// log.  The program overrides the lists it keeps.
class AutosaveParticipantsNotAvailable : public AutosaveParticipants {
public:
    void SaveMonthEvents() override { missing_.LogOnce("the month's business events"); }
    void SaveFolderTrees() override { missing_.LogOnce("the folder trees"); }

private:
    NotAvailable missing_{"the autosave of other parts' lists", &Log};
};

inline constexpr std::chrono::milliseconds kAutosaveInterval{600000};

class Autosave {
public:
    Autosave(Session& session, RepeatingTimer& timer, AutosaveParticipants& participants)
        : session_(session), timer_(timer), participants_(participants)
    {}

    // Starts the timer when the option is on.
    void Enable(bool on);
    void Stop() { timer_.Stop(); }
    bool Running() const { return timer_.IsActive(); }
    // The timer's handler; the editor also calls it to save at once.
    void Run();

private:
    Session& session_;
    RepeatingTimer& timer_;
    AutosaveParticipants& participants_;
};

}  // namespace orv::app
