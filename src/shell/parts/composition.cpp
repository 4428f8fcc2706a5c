/*
 * Holds the construction and the teardown of the object that owns the program's services. The
 * destructor takes them down in a fixed order, users before what they use: observers are first
 * removed from the session and the workspace, then destroyed, and the session goes last.
 */
#include "shell/parts/composition.h"

#include <utility>

namespace orv::shell {

// The session is asked at each call, so the function may be kept while databases close and reopen;
// it gives null while they are closed. It holds a reference, so the session must outlive it.
std::function<store::TBiggerIniFile*()> CurrentParametry(app::Session& session)
{
    return [&session]() -> store::TBiggerIniFile* { return session.DatabasesOpen() ? &session.Parametry() : nullptr; };
}

Composition::Composition(ProgramOptions given, const PromptsMaker& makePrompts)
    : options(std::move(given)), dialogs(options.Dialogs ? *options.Dialogs : ownDialogs.emplace()),
      ownPrompts(makePrompts(dialogs)), prompts(*ownPrompts)
{}

Composition::~Composition()
{
    // The window's end writes the company's lists and closes its
    // databases; the services it used go after it, the session last.
    // Files in and out: a running update download is given up first.
    updateCheck.reset();
    receiptFiscalMarks.reset();
    window.reset();
    ownCompanySteps.reset();
    ownCompany.reset();
    companyListeners.clear();
    searchFinance.reset();
    settingsPrintouts.reset();
    printoutLanguages.reset();
    multipleSelection.reset();
    // The session and the workspace refer to these observers without owning them, so each is taken
    // off before its reset. The null checks cover a composition that was only partly built.
    if (session && receivableKeeper)
        session->RecordEffects().Remove(*receivableKeeper);
    if (session && stockEffects)
        session->RecordEffects().Remove(*stockEffects);
    stockEffects.reset();
    if (session && derivedEffects)
        session->RecordEffects().Remove(*derivedEffects);
    derivedEffects.reset();
    if (session && oldNamesEffects)
        session->RecordEffects().Remove(*oldNamesEffects);
    oldNamesEffects.reset();
    if (workspace) {
        if (changeRecorder)
            workspace->Events().Unsubscribe(*changeRecorder);
        // The receivable keeper is registered in two places, with the session's record effects and
        // with the workspace's events, and must leave both before it is destroyed.
        if (receivableKeeper)
            workspace->Events().Unsubscribe(*receivableKeeper);
        if (stock)
            workspace->Events().Unsubscribe(*stock);
        workspace->Events().Unsubscribe(namePromptEnd);
    }
    quickView.reset();
    storedDocuments.reset();
    quickViewReceivables.reset();
    documentFacts.reset();
    changeRecorder.reset();
    receivableKeeper.reset();
    acceptor.reset();
    importer.reset();
    importLists.reset();
    documents.reset();
    companyFinance.reset();
    companyTurnover.reset();
    workspace.reset();
    // The ledger after the workspace that asked it.
    eventEditor.reset();
    eventChoices.reset();
    ledger.reset();
    storedReceivables.reset();
    receivableContext.reset();
    stock.reset();
    companyStock.reset();
    derived.reset();
    printouts.reset();
    output.reset();
    printKinds.reset();
    ftpPasswords.reset();
    users.reset();
    exitSteps.reset();
    activation.reset();
    oldData.reset();
    downgrades.reset();
    session.reset();
}

}  // namespace orv::shell
