/*
 * Brings an open company's data up to date in three stages. RunConversionStage makes a Chain for
 * one stage; its Step hands a piece of work and its flag to RunConversionOnce and notes the flags
 * of the work that ran, which become the result. The first stage chooses one of several entries by
 * the flags already set and the presence of the own company, then goes through the members in a
 * fixed order. An exception from a step ends the stage, so the steps after it wait for a later
 * start.
 */
#include "shell/migration/conversion_chain.h"

#include "app/kinds/folder_trees.h"
#include "app/migration/data_conversions.h"
#include "app/migration/old_store_import.h"
#include "app/session/session.h"
#include "finance/ledger/ledger_conversions.h"
#include "finance/receivables/receivable_conversions.h"
#include "model/kind_traits.h"
#include "model/section_codes.h"
#include "shell/migration/ledger_defaults.h"
#include "shell/migration/old_data_import.h"
#include "store/company_settings.h"
#include "store/program_settings.h"
#include "trade/derived/derived_conversions.h"
#include "util/dates/dates.h"

#include <iterator>
#include <set>

namespace orv::shell {

namespace {

using namespace orv::app;
using model::SectionCode;

// This is a section name in the stored address data, so changing the text would make existing
// companies look as if they had no own company.
constexpr std::string_view kOwnCompany = "Moja firma";

// The distinct header stores of the section codes 0 to 217.
std::vector<store::TBiggerIniFile*> AllHeaderStores(Session& session)
{
    std::vector<store::TBiggerIniFile*> stores;
    // Several codes can lead to the same store. The set drops the repeats, so a store is converted
    // once, while the vector keeps the order of the codes.
    std::set<store::TBiggerIniFile*> seen;
    for (int code = 0; code <= 217; ++code) {
        const auto kind = model::TrySectionCodeFromInt(code);
        if (!kind)
            continue;
        store::TBiggerIniFile* header = session.GetKindStore(*kind);
        if (header && seen.insert(header).second)
            stores.push_back(header);
    }
    return stores;
}

// The header stores of the kinds whose documents carry business events.
std::vector<store::TBiggerIniFile*> EventDocumentStores(Session& session)
{
    std::vector<store::TBiggerIniFile*> stores;
    for (const model::SectionCode kind : model::kDocumentCodes) {
        if (!model::HasBusinessEvent(kind))
            continue;
        if (store::TBiggerIniFile* header = session.GetKindStore(kind))
            stores.push_back(header);
    }
    return stores;
}

// One run of one stage. It keeps references to the session and the services, so it must not
// outlive them, and it fixes the moment once so that the steps of the stage share the same time.
class Chain {
public:
    Chain(Session& session, const ConversionServices& services)
        : session_(session), services_(services), now_(services.Now != 0 ? services.Now : util::Now())
    {}

    // ran_ is not cleared here: a second Run on the same object would also return the flags of the
    // first.
    std::vector<std::string> Run(ConversionStage stage)
    {
        switch (stage) {
        case ConversionStage::kOldDataAndChain:
            RunOldDataAndChain();
            RunFirstRunHints();
            Step("imp.textdat", [&] { RenamePrintFiles(session_.Folders().Data); });
            break;
        case ConversionStage::kGoodsTreeAndInvoiceRules:
            // This has no flag: the missing value "foldat" is the condition itself. The reset
            // therefore happens whenever the value is absent, and it does not appear among the
            // returned flags.
            if (!session_.Ovconfig().ValueExists("towary", "foldat"))
                ResetGoodsFolderTree(session_.Ovconfig(), session_.Towary());
            Step("imp.newinv", [&] {
                // Calling an empty std::function would throw, so without an Ask the answer is Yes.
                const auto ask = [this](const std::string& question) {
                    return services_.Ask ? services_.Ask(question) : true;
                };
                ApplyInvoiceRules2013(session_.Ovconfig(), session_.Faktury().SectionCount() > 0, ask);
            });
            break;
        case ConversionStage::kBalancesAndDerivedMarks:
            // Balances and marks have separate flags, so a failure in the second step leaves the
            // finished balances in place and only the marks are due again.
            Step("imp.dlu", [&] { finance::ComputeCompanyBalances(session_); });
            Step("imp.wyn", [&] { trade::RebuildDerivedMarks(session_); });
            break;
        }
        return ran_;
    }

private:
    void RunOldDataAndChain()
    {
        store::TBiggerIniFile& settings = session_.Ovconfig();
        bool chainEntered = false;
        // The entries exclude one another and are tested from the oldest data on. With
        // "importowano" off the full import runs and "imp.dostdlug" is not looked at in this
        // start.
        if (!Flag("importowano")) {
            Step("importowano", [&] {
                // The settings below are written inside the step, so a stopped import takes them
                // back together with its data.
                ImportOldData(session_, now_, services_.Progress);
                store::Write(settings, store::ImportSettings::kDebtsImported, true);
                store::Write(settings, store::FrameSettings::kSearchShown, true);
                for (const char* section : {"towary", "firmy", "przelewy"})
                    settings.WriteBool(section, "foldery", true);
                store::Write(settings, store::TaxSettings::kRemindPkwiu, false);
            });
            chainEntered = true;
        } else if (!Flag("imp.dostdlug")) {
            Step("imp.dostdlug", [&] { ImportOldDeliveriesAndDebts(session_, now_, services_.Progress); });
            chainEntered = true;
        } else if (!session_.Adresy().SectionExists(kOwnCompany)) {
            // Without the own company only its import continues the chain.
            chainEntered = !Flag("imp.firmy");
        }
        // This is offered after either import too; if the flag is already set by then, Step passes
        // over it.
        if (chainEntered)
            Step("imp.firmy", [&] { ImportOldCompanies(OldCompaniesOf(session_)); });
        // The section is looked up again because the import above may have created it. A company
        // already up to date also comes this way, and there the members' own flags decide that
        // nothing is left to do.
        if (chainEntered || session_.Adresy().SectionExists(kOwnCompany))
            RunMembers();
    }

    // A flag that was never written reads as off, so the step is due.
    bool Flag(std::string_view flag) { return session_.Ovconfig().ReadBool("inne", flag, false); }

    // A flag is noted only when the work ran in this call, not when it had been set before. If the
    // work throws, nothing is noted and the exception leaves the stage.
    void Step(std::string_view flag, const std::function<void()>& work)
    {
        if (RunConversionOnce(session_.DataDatabase(), session_.Ovconfig(), flag, work))
            ran_.emplace_back(flag);
    }

    void RunMembers()
    {
        store::TBiggerIniFile& settings = session_.Ovconfig();
        const ProgramFolders& folders = session_.Folders();
        Step("imp.adrwystmem", [&] {
            MoveAddressesIntoLists(session_.Adresy());
            AddIssuersAsEmployees(folders.Common / "wyst.lst", session_.Notatnik());
            ImportOldListFiles({.CommonFolder = folders.Common,
                                .MemStore = folders.Data / "mem.lst",
                                .KodInfo = folders.Common / "kodinfo.lst"});
        });
        Step("imp.kontadaty", [&] {
            ConvertAccountTexts(session_.Adresy());
            for (store::TBiggerIniFile* header : AllHeaderStores(session_))
                PackDocumentDates(*header, now_);
        });
        Step("imp.kursy", [&] { finance::MoveRatesIntoReceivables(session_); });
        // The old-data imports in old_data_import.cpp set this flag themselves, so for a company
        // imported earlier in the same run the quantities are not rescaled here.
        Step("imp.ilosc3", [&] {
            for (const model::SectionCode kind : model::kDocumentCodes) {
                if (!model::HasUsedDeliveries(kind))
                    continue;
                if (store::TBiggerIniFile* positions = session_.GetKindItemStore(kind))
                    RescaleUsedQuantities(*positions);
            }
            RescaleStockQuantities(session_.Towary());
        });
        Step("imp.skarb", [&] {
            // Both the restructuring and the events' rewriting belong to one step, so a failure in
            // the second also takes back the first.
            const bool restructured = RestructureLedgerEvents({.Ledger = session_.Skarb(),
                                                               .LedgerBackup = folders.Data / "skarb.bak",
                                                               .Documents = EventDocumentStores(session_)});
            // The business events are read into event lists and written back
            // only when the ledger was restructured.
            if (restructured)
                finance::NormaliseLedgerEvents(session_);
        });
        Step("imp.goto", [&] { ConvertGoToRows(settings); });
        Step("imp.numbering", [&] {
            KeepOldNumbering({.Settings = settings,
                              .Ledger = session_.Skarb(),
                              .EuInvoices = session_.GetKindStore(SectionCode::kEuInvoice),
                              .Corrections = session_.GetKindStore(SectionCode::kCorrection)});
        });
        Step("imp.lumpsum",
             [&] { AddLumpSumColumns(session_.Skarb(), FindProgramFile(session_.ProgramFolder(), "skarb.imp")); });
        // Without the rates the program uses while none is stored, the label
        // waits for a start that knows them.
        if (!services_.BuiltInVatRates.empty() || settings.SectionExists("stawki"))
            Step("imp.revvat", [&] { AddReverseChargeRate(settings, services_.BuiltInVatRates); });
        Step("imp.jpkvat", [&] { finance::AddJpkVatMarks(session_); });
        Step("imp.jpkv7", [&] { ConvertJpkV7Marks(session_.Skarb()); });
        // Without a receipt store the step is not tried and its flag stays off, so it is still due
        // once there is one.
        if (store::TBiggerIniFile* receipts = session_.GetKindStore(SectionCode::kReceipt))
            Step("imp.netrec", [&] { MarkReceiptsGross(*receipts); });
        // Last: the ledger conversions above tell an older ledger by the keys
        // its section "domyslne" lacks.
        Step("imp.ledgerdefs", [&] {
            // This throws when the factory file is missing or has no definitions. The flag then
            // stays off and the first-run hints and print files of this stage are not reached.
            AddFactoryLedgerDefaults(session_.Skarb(),
                                     FindProgramFile(session_.ProgramFolder(), finance::kFactoryLedgerFileName));
        });
    }

    // The common store's flag lives in "parametry".
    void RunFirstRunHints()
    {
        if (store::ProgramSettings(session_.Parametry()).Start().ListsImported())
            return;
        const bool noInvoices = session_.Faktury().SectionCount() == 0;
        // Step would use the company's data database. The hints belong to the common one, so the
        // call is made directly and the flag noted by hand.
        if (RunConversionOnce(session_.CommonDatabase(), session_.Parametry(), "imp.li",
                              [&] { SetFirstRunHints(session_.Parametry(), noInvoices); }))
            ran_.emplace_back("imp.li");
    }

    Session& session_;
    const ConversionServices& services_;
    const double now_;
    std::vector<std::string> ran_;
};

}  // namespace

std::vector<std::string> RunConversionStage(app::Session& session, const ConversionServices& services,
                                            ConversionStage stage)
{
    return Chain(session, services).Run(stage);
}

std::vector<std::string> RunConversionChain(app::Session& session, const ConversionServices& services)
{
    std::vector<std::string> ran;
    // The stages run back to back here, with a new Chain for each; the flags are joined in the
    // order of the stages.
    for (const ConversionStage stage : {ConversionStage::kOldDataAndChain, ConversionStage::kGoodsTreeAndInvoiceRules,
                                        ConversionStage::kBalancesAndDerivedMarks}) {
        std::vector<std::string> flags = RunConversionStage(session, services, stage);
        ran.insert(ran.end(), std::make_move_iterator(flags.begin()), std::make_move_iterator(flags.end()));
    }
    return ran;
}

}  // namespace orv::shell
