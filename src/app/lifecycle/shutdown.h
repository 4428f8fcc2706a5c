#pragma once

// Closing the main window: the close question (which may keep the program
// open) and what is written and freed when the window is destroyed, at the
// program's end or before a company reload.

#include "app/log_category.h"
#include "app/not_available.h"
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
    // The save-changes gate of other parts' editors: false keeps the
    // program open.
    virtual bool FinishEditing() = 0;
    // Internet-calendar tasks still wait to be sent (organizer part).
    virtual bool CalendarTasksPending() = 0;
    virtual bool MarketplaceSyncAtExit() const = 0;
    virtual void RunMarketplaceSync() = 0;
    virtual void RunBackup() = 0;
    virtual void CloseEditor() = 0;
    // Destroy: the other parts' own settings (network records, organizer
    // and view settings, folder trees, cash-voucher numbers, business
    // events); the restore point; the REGON lookup program.
    virtual void StopNetworkRecords() = 0;
    virtual void SaveOtherParts() = 0;
    virtual void MakeRestorePoint() = 0;
    virtual void StopRegonProgram() = 0;
};

// The steps of parts the program does not have yet: nothing to finish, no
// tasks waiting, no sync, nothing written or stopped; the first step asked
// leaves one warning in the log.  The program overrides the steps it has.
class ShutdownStepsNotAvailable : public ShutdownSteps {
public:
    bool FinishEditing() override
    {
        missing_.LogOnce("the other editors");
        return true;
    }
    bool CalendarTasksPending() override
    {
        missing_.LogOnce("the internet calendar's tasks");
        return false;
    }
    bool MarketplaceSyncAtExit() const override
    {
        missing_.LogOnce("the marketplace sync");
        return false;
    }
    void RunMarketplaceSync() override { missing_.LogOnce("the marketplace sync"); }
    void RunBackup() override { missing_.LogOnce("the backup"); }
    void CloseEditor() override { missing_.LogOnce("the other editors"); }
    void StopNetworkRecords() override { missing_.LogOnce("the network folder's records"); }
    void SaveOtherParts() override { missing_.LogOnce("the other parts' settings"); }
    void MakeRestorePoint() override { missing_.LogOnce("the restore point"); }
    void StopRegonProgram() override { missing_.LogOnce("the REGON lookup program"); }

private:
    NotAvailable missing_{"the closing steps of other parts", &Log};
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
