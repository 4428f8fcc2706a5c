// Every service the program does not have yet answers through its
// not-available object: whatever is asked of it, and however often, it
// leaves exactly one warning in its layer's log naming the service.

#include "app/lifecycle/autosave.h"
#include "app/lifecycle/shutdown.h"
#include "app/startup/company_start_steps.h"
#include "shell/parts/composition.h"
#include "trade/commands/later_section_commands.h"

#include "captured_warnings.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using orv::model::SectionCode;

// One row of the table below. The lambda creates its service itself, so each run begins with an
// object that has logged nothing yet.
struct NotAvailableCase {
    // Becomes the last part of the test's name, so it must be unique in the table and use only
    // characters googletest allows there.
    const char* name;
    // Asks the object of a fresh service several different things.
    std::function<void()> use;
    // The warning: the log category, the service named.
    const char* category;
    // Looked for anywhere in the line, so a distinctive piece of the service's name is enough.
    const char* service;
};

// Holds no state of its own: everything a test needs comes from its parameter.
class NotAvailableObjects : public testing::TestWithParam<NotAvailableCase> {};

// Runs the case's calls under a captured log and then judges the log as a whole. The calls may be
// of different methods, so the single line shows that the object keeps one memory for all of them,
// not one for each method.
TEST_P(NotAvailableObjects, EveryUseAnswersNothingAndOnlyTheFirstIsLogged)
{
    // The lines are static and outlive each capture, so those of an earlier test in the same
    // process must go first.
    CapturedWarnings::Lines().clear();
    // Catches messages only while it lives, so it has to exist before use() and stay until the
    // calls are done. Its destructor puts the former message handler back.
    const CapturedWarnings warnings;
    GetParam().use();
    // Stops the test here on a wrong count, because the next step reads element 0.
    ASSERT_EQ(CapturedWarnings::Lines().size(), 1U);
    const std::string& line = CapturedWarnings::Lines()[0];
    // rfind with start position 0 can match only at the very beginning, so this is a "starts with"
    // check. For the first case the line must begin "orv.trade: not available in this program yet:
    // ".
    EXPECT_EQ(line.rfind(std::string(GetParam().category) + ": not available in this program yet: ", 0), 0U) << line;
    EXPECT_NE(line.find(GetParam().service), std::string::npos) << line;
}

// To cover another service, add a row that calls as many of its methods as make sense, at least
// two calls in all: a single call could not show that the second stays silent.
INSTANTIATE_TEST_SUITE_P(Services, NotAvailableObjects,
                         testing::Values(NotAvailableCase{.name = "Transfers",
                                                          .use =
                                                              [] {
                                                                  orv::trade::TransferCommandsNotAvailable transfers;
                                                                  // The reason must be a text that can be shown, so it
                                                                  // may not be empty even though the command does
                                                                  // nothing.
                                                                  EXPECT_FALSE(transfers.UnavailableReason().empty());
                                                                  transfers.NewTransfer(true);
                                                                  // The same method again with the other argument: a
                                                                  // different argument must not bring a second line.
                                                                  transfers.NewTransfer(false);
                                                              },
                                                          .category = "orv.trade",
                                                          .service = "the transfers' new command"},
                                         NotAvailableCase{.name = "LedgerRows",
                                                          .use =
                                                              [] {
                                                                  // Three calls to two methods with three different
                                                                  // sections still have to end in one line.
                                                                  orv::trade::LedgerRowCommandsNotAvailable rows;
                                                                  EXPECT_FALSE(rows.UnavailableReason().empty());
                                                                  rows.NewLedgerRow(SectionCode::kTaxBook);
                                                                  rows.DeleteLedgerRow(SectionCode::kVatSalesRegister);
                                                                  rows.NewLedgerRow(SectionCode::kLumpSumLedger);
                                                              },
                                                          .category = "orv.trade",
                                                          .service = "the ledger's books"},
                                         NotAvailableCase{.name = "PagedXml",
                                                          .use =
                                                              [] {
                                                                  orv::shell::PagedXmlNotAvailable pages;
                                                                  // "Nothing" is an empty list for a service that
                                                                  // returns pages, so a caller can go through the
                                                                  // answer without a special case.
                                                                  EXPECT_TRUE(pages.FixedAssetRegisterPages().empty());
                                                                  EXPECT_TRUE(pages.LedgerMonthPages().empty());
                                                              },
                                                          .category = "orv.output",
                                                          .service = "the printed pages of the ledger"},
                                         NotAvailableCase{.name = "FiscalLedger",
                                                          .use =
                                                              [] {
                                                                  orv::shell::FiscalLedgerNotAvailable ledger;
                                                                  // The case has one method to call, so it is called
                                                                  // twice with the same argument; the second call is
                                                                  // the one that must stay silent.
                                                                  ledger.PostMonthFiscalReport(0);
                                                                  ledger.PostMonthFiscalReport(0);
                                                              },
                                                          .category = "orv.app",
                                                          .service = "monthly fiscal report"},
                                         NotAvailableCase{.name = "Autosave",
                                                          .use =
                                                              [] {
                                                                  // Autosave hooks return nothing, so the log is all
                                                                  // there is to check here.
                                                                  orv::app::AutosaveParticipantsNotAvailable lists;
                                                                  lists.SaveMonthEvents();
                                                                  lists.SaveFolderTrees();
                                                              },
                                                          .category = "orv.app",
                                                          .service = "the autosave of other parts' lists"},
                                         NotAvailableCase{.name = "ShutdownSteps",
                                                          .use =
                                                              [] {
                                                                  orv::app::ShutdownStepsNotAvailable steps;
                                                                  // The answer "nothing" is false for a yes-or-no
                                                                  // question. The two steps after it then run on the
                                                                  // same object and must add no line.
                                                                  EXPECT_FALSE(steps.CalendarTasksPending());
                                                                  steps.RunBackup();
                                                                  steps.StopNetworkRecords();
                                                              },
                                                          .category = "orv.app",
                                                          .service = "the closing steps of other parts"},
                                         NotAvailableCase{.name = "CompanyStartParts",
                                                          .use =
                                                              [] {
                                                                  // Two unlike steps of the company's start share one
                                                                  // object, and so one warning.
                                                                  orv::app::CompanyStartPartsNotAvailable parts;
                                                                  parts.CreateLedgerObjects();
                                                                  parts.CreateMarksAndJpkProcedures();
                                                              },
                                                          .category = "orv.app",
                                                          .service = "the company's start of other subsystems"}),
                         [](const testing::TestParamInfo<NotAvailableCase>& info) {
                             // Names each test after its row, such as "Transfers"; without this
                             // googletest would number them, and a failure would not say which
                             // service it was.
                             return std::string(info.param.name);
                         });

}  // namespace
