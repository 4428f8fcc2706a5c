/*
 * Handles the end of a session in two stages: RunCloseQuery asks whether the window may close, and
 * RunDestroy stores what the next start needs and closes the databases. Both reach other parts of
 * the program through ShutdownSteps and write last-used values through the session's ovconfig. The
 * order matters in both: refusals come before anything is stopped, and settings are written before
 * their database closes.
 */
#include "app/lifecycle/shutdown.h"

#include "app/lifecycle/autosave.h"
#include "app/lifecycle/temp_files.h"
#include "app/session/session.h"
#include "model/document_kinds.h"
#include "platform/win1250.h"
#include "store/company_settings.h"
#include "store/program_settings.h"
#include "util/prompts/user_prompts.h"
#include "util/records/packed_record.h"

namespace orv::app {

using namespace orv::literals;

namespace {

// Brings dates to day 1 so that == compares year and month together: 15 March and 28 March of one
// year match, March of two different years does not.
DateTime FirstOfMonth(DateTime date)
{
    int year = 0;
    int month = 0;
    int day = 0;
    util::DecodeDate(date, year, month, day);
    return util::EncodeDate(year, month, 1);
}

}  // namespace

bool RunCloseQuery(Session& session, ShutdownSteps& steps, Autosave& autosave, util::UserPrompts& prompts,
                   const CloseQueryContext& context)
{
    // Unfinished editing refuses the close before anything is written.
    if (!steps.FinishEditing())
        return false;
    store::Write(session.Ovconfig(), store::LastUsedSettings::kPlacement, context.PlacementText);
    session.CommonDatabase().Flush();
    session.DataDatabase().Flush();
    // Asked after the flush and before the autosave stops, so a No leaves the data written and the
    // autosave as it was.
    if (context.InternetCalendarOn && steps.CalendarTasksPending()) {
        const int answer = prompts.Show(
            "Nie wszystkie zadania zostały wysłane do Kalendarza internetowego. Jeżeli chcesz wysłać zadania "
            "teraz, program powinien nadal pracować.\n\nCzy mimo wszystko chcesz zamknąć?"_w,
            util::PromptKind::kQuestion, util::PromptButtons::kYesNo);
        if (answer != util::kPromptYes)
            return false;
    }
    // Nothing below can refuse the close any more. The timer is stopped first so that no autosave
    // starts during the sync or the backup.
    autosave.Stop();
    if (steps.MarketplaceSyncAtExit())
        steps.RunMarketplaceSync();
    if (context.BackupAtExit)
        steps.RunBackup();
    steps.CloseEditor();
    return true;
}

void RunDestroy(Session& session, LongLivedLists& lists, TempFiles* tempFiles, ShutdownSteps& steps,
                const DestroyContext& context)
{
    if (session.Closing() || !context.FirstInstance || !session.DatabasesOpen())
        return;
    steps.StopNetworkRecords();
    steps.SaveOtherParts();
    store::TSqliteBiggerIniFile& ov = session.Ovconfig();
    // The month: none while the current month is shown, so the next start
    // shows the month it starts in.
    const bool currentShown =
        context.ShownMonth == 0 || FirstOfMonth(context.ShownMonth) == FirstOfMonth(context.Today);
    // With 10 May shown on 20 May the text is empty; with 10 April shown, April's packed date is
    // kept. A shown month of 0 counts as the current one.
    store::WriteWithDefault(ov, store::LastUsedSettings::kMonth,
                            currentShown ? "" : util::DateToPacked(context.ShownMonth));
    SaveLongLivedLists(session, lists, {.ProgramEnd = context.ProgramEnd});
    // Section 0 leaves the section stored earlier in place.
    if (model::ToInt(context.Section) != 0)
        store::Write(ov, store::FrameSettings::kGoToLast, model::DocumentKindKey(context.Section));
    if (context.ProgramEnd) {
        // The dirs file may be absent; the company list and the last company are then not stored.
        if (store::TTextIniFile* dirs = session.DirsFile()) {
            store::Write(*dirs, store::DirsSettings::kCompanies, session.Companies().GetAsString());
            store::Write(*dirs, store::DirsSettings::kLastCompany, session.CurrentCompany().Id);
            dirs->UpdateFile();
        }
        if (tempFiles)
            tempFiles->DeleteRecorded();
    }
    // Has to follow every write through ov above, which needs the database open.
    session.CloseDatabases(context.ProgramEnd);
    steps.MakeRestorePoint();
    steps.StopRegonProgram();
}

}  // namespace orv::app
