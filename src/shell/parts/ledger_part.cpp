#include "app/kinds/kind_maps.h"
#include "app/startup/startup_steps.h"
#include "platform/win1250.h"
#include "shell/parts/composition.h"
#include "shell/parts/program_parts.h"

namespace orv::shell {

namespace {

// The income book the company keeps: the lump-sum ledger when its section
// is in the go-to list, else the tax book.
finance::LedgerBook IncomeBookOf(app::Session& session)
{
    return app::LedgerSectionOf(app::LoadNavigationOrder(session.Ovconfig(), session.Modules())) ==
                   model::SectionCode::kLumpSumLedger
               ? finance::LedgerBook::kLumpSum
               : finance::LedgerBook::kTaxBook;
}

finance::EventRemovalStores RemovalStores(app::Session& session)
{
    return {.DatabaseFile = [&session] { return platform::Win1250ToPath(session.DataDatabase().FileName()); },
            .Database = [&session]() -> store::TSqliteFile* {
                return session.DatabasesOpen() ? &session.DataDatabase() : nullptr;
            },
            .HeaderStore = [&session](model::SectionCode kind) { return session.GetKindStore(kind); }};
}

// The ledger: the month set of business events of the open company, the
// events as the documents, the quick view and the main list's search see
// them, the event editor over the editor page, the removal of events from
// the stored documents; saved by the autosave and at exit.
class LedgerPart : public ProgramPart {
public:
    void Build(Composition& c) override
    {
        app::Session& session = *c.session;
        c.ledger = std::make_unique<CompanyLedger>(session, c.prompts);
        c.companyListeners.push_back(std::make_unique<app::CompanySubscription>(session, *c.ledger));
        c.startParts.SetLedgerObjects([&c] { c.ledger->CreateObjects(); });
        c.autosave.SetMonthEvents([&c] { c.ledger->SaveMonth(); });
        c.exitSteps->SetLedgerExit([&c] { c.ledger->FinishAndSave(); });

        c.eventChoices = std::make_unique<finance::MonthEventChoices>(finance::MonthEventChoicesSources{
            .Set = [&c] { return c.ledger->Set(); },
            .Settings = [&session]() -> store::TBiggerIniFile* {
                return session.DatabasesOpen() ? &session.Ovconfig() : nullptr;
            },
            .HeaderStore = [&session](model::SectionCode kind) { return session.GetKindStore(kind); },
            .Today = [] { return util::DateOf(util::Now()); }});
        c.eventEditor = std::make_unique<finance::ui::MonthEventEditor>(
            [&c] { return c.ledger->Set(); }, *c.eventChoices, c.ledger->Removal(), c.prompts,
            finance::ui::MonthEventEditorHost{.Page = [&c]() -> QWidget* {
                                                  return c.window ? c.window->DocumentsPage() : nullptr;
                                              },
                                              .Cover =
                                                  [&c](bool cover) {
                                                      if (c.window)
                                                          c.window->CoverEditor(cover, c.eventEditorHeadline);
                                                  },
                                              // What the editor changed is the open document's change.
                                              .MarkChanged =
                                                  [&c] {
                                                      if (trade::ui::TDocumentEditor* editor =
                                                              c.documents ? c.documents->OpenEditor() : nullptr)
                                                          editor->MarkModified();
                                                  },
                                              .Date = {},
                                              .VatRateLabels =
                                                  [&session] {
                                                      trade::VatRateList rates;
                                                      rates.Load(session.Ovconfig());
                                                      return rates.Labels();
                                                  }});
    }
    void WindowReady(Composition& c) override
    {
        MainWindow& window = *c.window;
        // A click on the list, the go-to list or the headline accepts the
        // event editor first.
        window.SetEventEditor(c.eventEditor.get());
        // The purchases are searched by their events' names.
        window.Search().SetEventNames(c.eventChoices.get());
        window.SetEventRemovalWait([&c] { c.ledger->Removal().WaitForEventRemoval(); });
    }
};

}  // namespace

CompanyLedger::CompanyLedger(app::Session& session, util::UserPrompts& prompts)
    : session_(session), prompts_(prompts), removal_(RemovalStores(session))
{
    if (session.DatabasesOpen())
        CreateObjects();
}

void CompanyLedger::CreateObjects()
{
    if (set_ || !session_.DatabasesOpen())
        return;
    set_ = std::make_unique<finance::MonthEventSet>(finance::MonthEventStores{session_.Skarb(), session_.Skarbpoz(),
                                                                              session_.DataDatabase()},
                                                    IncomeBookOf(session_), &prompts_);
}

void CompanyLedger::CompanyClosing()
{
    removal_.WaitForEventRemoval();
    // At the program's end the exit has saved the month already.
    if (set_ && !session_.Closing())
        set_->SaveMonthEvents(false);
    set_.reset();
}

void CompanyLedger::SaveMonth()
{
    if (set_ && session_.DatabasesOpen())
        set_->SaveMonthEvents(false);
}

void CompanyLedger::FinishAndSave()
{
    removal_.WaitForEventRemoval();
    SaveMonth();
}

std::unique_ptr<ProgramPart> MakeLedgerPart() { return std::make_unique<LedgerPart>(); }

}  // namespace orv::shell
