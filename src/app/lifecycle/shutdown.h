#pragma once

// Closing the main window: the close question (which may keep the program
// open) and what is written and freed when the window is destroyed, at the
// program's end or before a company reload.

#include "app/options/long_lived_lists.h"
#include "model/section_codes.h"
#include "util/dates/date_time.h"
#include "util/prompts/user_prompts.h"

#include <string>

namespace orv::app {

class Autosave;
class Session;
class TempFiles;

class ShutdownSteps {
public:
    virtual ~ShutdownSteps() = default;
    // The save-changes gate of the editor: false keeps the program open.
    virtual bool FinishEditing() { return true; }
    // Internet-calendar tasks still wait to be sent (organizer part).
    virtual bool CalendarTasksPending() { return false; }
    virtual bool MarketplaceSyncAtExit() const { return false; }
    virtual void RunMarketplaceSync() {}
    virtual void RunBackup() {}
    virtual void CloseEditor() {}
    // Destroy: the other parts' own settings (network records, organizer
    // and view settings, folder trees, cash-voucher numbers, business
    // events); the restore point; the REGON lookup program.
    virtual void StopNetworkRecords() {}
    virtual void SaveOtherParts() {}
    virtual void MakeRestorePoint() {}
    virtual void StopRegonProgram() {}
};

struct CloseQueryContext {
    // The window placement written for the next start.
    std::string PlacementText = {};
    bool InternetCalendarOn = false;
    bool BackupAtExit = false;
};

// The close question: true when the program may close.
bool RunCloseQuery(Session& session, ShutdownSteps& steps, Autosave& autosave, util::UserPrompts& prompts,
                   const CloseQueryContext& context);

struct DestroyContext {
    // The program ends (not a company reload).
    bool ProgramEnd = true;
    // This run is the first instance.
    bool FirstInstance = true;
    // The month the month list shows (first day; 0: none) and today.
    DateTime ShownMonth = 0;
    DateTime Today = 0;
    model::SectionCode Section = model::SectionCodeFromInt(0);
};

// Writes the options and lists back, deletes the temporary files and closes
// the databases; nothing when start-up stopped.
void RunDestroy(Session& session, LongLivedLists& lists, TempFiles* tempFiles, ShutdownSteps& steps,
                const DestroyContext& context);

}  // namespace orv::app
