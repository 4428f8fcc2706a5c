/*
 * Runs SectionCommands against one recording host that plays both the creating and the deleting
 * side, then compares the ordered list of host calls with what the section should start. Plain
 * fields of the host script its answers and are set before the command runs; the calls vector is
 * read afterwards. The two table tests build a new host and a new command object for every case,
 * so no recording or guard state passes between sections. The gate test keeps one pair instead and
 * clears the recording between its steps.
 */
#include "trade/commands/section_commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orv::trade {
namespace {

using model::SectionCode;

// Records what the commands started, as "what:section:skip".
class RecordingHosts : public NewCommandHost, public DeleteCommandHost {
public:
    // The question is recorded before it is answered, so a refused command still leaves "gate"
    // behind and differs from one that never asked.
    bool FinishEditing() override
    {
        calls.push_back("gate");
        return gate;
    }
    // Neither this answer nor the stored count is recorded, so the expected lists do not fix when
    // or how often the commands ask for them.
    bool EntryListEnabled() const override { return listEnabled; }
    int StoredDocumentCount(SectionCode) const override { return stored; }
    void NewDocument(SectionCode kind, bool skip) override { Record("document", kind, skip); }
    // Transfer, goods and company hooks receive no section, so the 9, 100 and 150 in the expected
    // lists come from the constants here and not from the command.
    void NewTransfer(bool skip) override { Record("transfer", SectionCode::kTransfer, skip); }
    void NewGoods() override { Record("goods", SectionCode::kGoods, false); }
    void NewCompany() override { Record("company", SectionCode::kCompanies, false); }
    void NewLedgerRow(SectionCode ledger) override { Record("ledger", ledger, false); }

    void SwitchOffSideViews() override { calls.push_back("views"); }
    // Not recorded either: a refusal shows only by the missing "delete" entry after "views".
    bool CloseEmbeddedEditors() override { return embeddedClose; }
    void DeleteOpenDocument() override { calls.push_back("delete document"); }
    void DeleteOpenGoods() override { calls.push_back("delete goods"); }
    void DeleteOpenCompany() override { calls.push_back("delete company"); }
    void DeleteLedgerRow(SectionCode ledger) override
    {
        calls.push_back("delete ledger " + std::to_string(model::ToInt(ledger)));
    }

    void Record(const char* what, SectionCode section, bool skip)
    {
        // The entry goes in before the nested hook runs, so anything a re-entrant command started
        // would follow it. Section 1 with skip set gives "document:1:skip".
        calls.push_back(std::string(what) + ":" + std::to_string(model::ToInt(section)) + (skip ? ":skip" : ""));
        if (nested)
            nested();
    }

    bool gate = true;
    bool listEnabled = true;
    bool embeddedClose = true;
    int stored = 0;
    // Runs while the outer New is still on the stack. The delete hooks do not call it.
    std::function<void()> nested;
    std::vector<std::string> calls;
};

TEST(SectionCommandsTest, NewStartsTheSectionsOwnWork)
{
    struct Case {
        SectionCode section;
        int stored;
        bool askNumber;
        std::vector<std::string> calls;
    } const cases[] = {
        {SectionCode::kSalesInvoice, 0, false, {"gate", "document:1"}},
        {SectionCode::kSalesInvoice, 1, false, {"gate", "document:1"}},
        // From the third document on the number is not asked...
        {SectionCode::kSalesInvoice, 2, false, {"gate", "document:1:skip"}},
        // ...unless every number is to be asked.
        {SectionCode::kSalesInvoice, 5, true, {"gate", "document:1"}},
        {SectionCode::kReceipt, 0, true, {"gate", "document:2:skip"}},
        {SectionCode::kTransfer, 0, true, {"gate", "transfer:9:skip"}},
        {SectionCode::kAdvanceInvoice, 3, false, {"gate", "document:13:skip"}},
        {SectionCode::kGoods, 0, false, {"gate", "goods:100"}},
        {SectionCode::kCompanies, 0, false, {"gate", "company:150"}},
        {SectionCode::kTaxBook, 0, false, {"gate", "ledger:200"}},
        {SectionCode::kLumpSumLedger, 0, false, {"gate", "ledger:205"}},
        {SectionCode::kFixedAssets, 0, false, {"gate"}},
        {SectionCode::kCalendar, 0, false, {"gate"}},
        // Nothing in the waste register, not even the gate.
        {SectionCode::kWaste, 0, false, {}},
    };
    for (const Case& c : cases) {
        // The sales invoice rows all trace as 1; their stored counts and number settings are what
        // tells them apart.
        SCOPED_TRACE(model::ToInt(c.section));
        RecordingHosts hosts;
        hosts.stored = c.stored;
        SectionCommands commands(hosts, hosts, {.AskNumber = c.askNumber});
        commands.New(c.section);
        EXPECT_EQ(hosts.calls, c.calls);
    }
}

TEST(SectionCommandsTest, NewStopsAtTheGateOrADisabledListAndIgnoresNestedCalls)
{
    RecordingHosts hosts;
    SectionCommands commands(hosts, hosts);
    hosts.gate = false;
    commands.New(SectionCode::kSalesInvoice);
    EXPECT_EQ(hosts.calls, std::vector<std::string>{"gate"});

    hosts.calls.clear();
    hosts.gate = true;
    // The gate now agrees and is still expected in the list, so a disabled list does not keep the
    // gate from being asked.
    hosts.listEnabled = false;
    commands.New(SectionCode::kSalesInvoice);
    EXPECT_EQ(hosts.calls, std::vector<std::string>{"gate"});

    // A new document whose opening runs the command again starts only one.
    hosts.calls.clear();
    hosts.listEnabled = true;
    // The lambda calls the same command object, whose guard must turn the second call away before
    // the gate. Without a guard each new document would start another, without end.
    hosts.nested = [&] { commands.New(SectionCode::kSalesInvoice); };
    commands.New(SectionCode::kSalesInvoice);
    EXPECT_EQ(hosts.calls, (std::vector<std::string>{"gate", "document:1"}));
    // The guard is down again afterwards.
    hosts.nested = nullptr;
    commands.New(SectionCode::kGoods);
    // The recording was not cleared after the nested run, so only its last entry is compared.
    EXPECT_EQ(hosts.calls.back(), "goods:100");
}

TEST(SectionCommandsTest, DeleteRunsTheSectionsDeletion)
{
    struct Case {
        SectionCode section;
        bool embeddedClose;
        std::vector<std::string> calls;
    } const cases[] = {
        {SectionCode::kSalesInvoice, true, {"views", "delete document"}},
        {SectionCode::kCorrection, true, {"views", "delete document"}},
        {SectionCode::kTransfer, true, {"views", "delete document"}},
        {SectionCode::kGoods, true, {"views", "delete goods"}},
        {SectionCode::kCompanies, true, {"views", "delete company"}},
        {SectionCode::kVatPurchaseRegister, true, {"views", "delete ledger 202"}},
        {SectionCode::kWaste, true, {"views"}},
        {SectionCode::kReports, true, {"views"}},
        // An embedded editor that refuses to finish stops it.
        {SectionCode::kSalesInvoice, false, {"views"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(model::ToInt(c.section));
        RecordingHosts hosts;
        hosts.embeddedClose = c.embeddedClose;
        SectionCommands commands(hosts, hosts);
        commands.Delete(c.section);
        // FinishEditing would have left "gate" here; its absence from the lists shows that a
        // deletion does not ask it.
        EXPECT_EQ(hosts.calls, c.calls);
    }
}

}  // namespace
}  // namespace orv::trade
