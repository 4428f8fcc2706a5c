// A saved document's receivable and its counterparty's index, written by
// the save itself (the workspace's save services with the receivable keeper
// subscribed, as the program's composition has it), taken back by its
// deletion, followed by the entry list's badges and by received change
// records.

#include "app/kinds/folder_trees.h"
#include "app/network/change_records.h"
#include "finance/receivables/document_receivables.h"
#include "finance/receivables/receivable.h"
#include "finance/receivables/receivable_document_facts.h"
#include "finance/receivables/receivable_keeper.h"
#include "finance/receivables/session_receivables.h"
#include "finance/summary/invoice_summary.h"
#include "trade/commands/document_deletion.h"
#include "trade/documents/document_saver.h"
#include "trade/series/series_issue.h"
#include "trade/stock/used_deliveries.h"
#include "trade/workspace/document_workspace.h"
#include "util/dates/date_time.h"
#include "util/records/packed_record.h"

#include "app_test_support.h"

#include <gtest/gtest.h>

namespace orv::finance {
namespace {

using model::SectionCode;
using trade::DocumentRecord;

constexpr SectionCode kInvoice = SectionCode::kSalesInvoice;

// Erases the card as the change records would, without a shared folder.
class EraseCard : public trade::CardRemover {
public:
    explicit EraseCard(app::Session& session) : session_(session) {}
    void RemoveCard(SectionCode kind, const std::string& key) override
    {
        session_.GetKindStore(kind)->EraseSection(key);
        session_.GetKindItemStore(kind)->EraseSection(key);
    }

private:
    app::Session& session_;
};

class ReceivableKeeperTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(session_.Started());
        // The shop keeps its new documents unpaid until they are paid
        // ("Nowe jako zapłacone" off, as the settings page writes it).
        session_.Get().Ovconfig().WriteBoolDefault("inne", "nowezapl", false, true);
        // A save without the editor's amount takes the gross of the
        // document's positions, as the program's composition answers it.
        receivables_ = std::make_unique<SessionReceivables>(
            session_.Get(),
            SessionReceivableSources{
                .DocumentGross = [this](SectionCode kind, const std::string& key) -> std::optional<Currency> {
                    return BuildFakturaInfo(kind, key, {.Rates = true}, false,
                                            WorkspaceSummaryServices(*receivables_, *workspace_))
                        .Gross;
                }});
        keeper_ = std::make_unique<ReceivableKeeper>(*receivables_);
        workspace_ =
            std::make_unique<trade::DocumentWorkspace>(session_.Get(),
                                                       trade::WorkspaceServices{.Prompts = &session_.Prompts()});
        workspace_->Events().Subscribe(*keeper_);
    }
    void TearDown() override
    {
        if (workspace_)
            workspace_->Events().Unsubscribe(*keeper_);
    }

    DocumentRecord Invoice(const std::string& counterparty) const
    {
        DocumentRecord record;
        record.IssueDate = util::EncodeDate(2026, 3, 2);
        record.SaleDate = record.IssueDate;
        record.Counterparty = counterparty;
        record.Positions.push_back({.Name = "Mąka", .Price = Currency::FromUnits(10), .VatLabel = "23 %"});
        return record;
    }
    bool Save(const DocumentRecord& record, const std::string& key, const std::string& oldKey,
              std::optional<DateTime> due, Currency amount, SectionCode kind = kInvoice)
    {
        trade::DocumentSaveRequest request{.Context = workspace_->Context(kind), .Key = key, .OldKey = oldKey};
        request.Editor.DueDate = due;
        request.Editor.AmountDue = amount;
        return trade::SaveDocument(workspace_->Stores(kind), workspace_->SaveServices(), request, record).Saved;
    }
    store::TBiggerIniFile& Faktury() { return session_.Get().Faktury(); }
    store::TBiggerIniFile& Adresy() { return session_.Get().Adresy(); }

    test::StartedSession session_;
    std::unique_ptr<SessionReceivables> receivables_;
    std::unique_ptr<ReceivableKeeper> keeper_;
    std::unique_ptr<trade::DocumentWorkspace> workspace_;
};

TEST_F(ReceivableKeeperTest, TheSaveWritesTheReceivableWithTheTypedDueDateAndTheCounterpartysIndex)
{
    const DateTime due = util::EncodeDate(2026, 3, 30);
    ASSERT_TRUE(Save(Invoice("Alfa"), "2026031/03/2026", "", due, Currency::FromUnits(123)));
    // Amount, no currency, the due date, nothing repaid, no repayments.
    EXPECT_EQ(Faktury().ReadString("2026031/03/2026", "Dlug", ""), util::CurrToPacked(Currency::FromUnits(123)) +
                                                                       "\x95\x95" + util::DateToPacked(due) + "\x95" +
                                                                       util::CurrToPacked(Currency{}) + "\x95");
    EXPECT_EQ(Faktury().ReadString("2026031/03/2026", "NieZapl", ""), "1");
    EXPECT_FALSE(Faktury().ValueExists("2026031/03/2026", "OstSpl"));
    EXPECT_EQ(Adresy().ReadString("Alfa", "Dok", ""), "2026031/03/2026\x96" + util::IntToPacked(1));
    EXPECT_EQ(Adresy().ReadString("Alfa", "Dlu", ""), "1");

    // Without a due-date field the issue date is due.
    ASSERT_TRUE(Save(Invoice("Alfa"), "2026032/03/2026", "", std::nullopt, Currency::FromUnits(5)));
    TDlug second;
    second.LoadFromDocument(kInvoice, "2026032/03/2026", true, *receivables_);
    EXPECT_EQ(second.DueDate, util::EncodeDate(2026, 3, 2));
    EXPECT_EQ(Adresy().ReadString("Alfa", "Dok", ""), "2026031/03/2026\x95"
                                                      "2026032/03/2026\x96" +
                                                          util::IntToPacked(1) + "\x95" + util::IntToPacked(1));
}

TEST_F(ReceivableKeeperTest, TheEditorsRateRecordIsKeptAsGivenAndReadBackForTheEditor)
{
    // The program's list has another rate for the day than the document.
    model::TKursWaluty* listed =
        receivables_->Currencies().FindOrAdd("EUR", true)->Rates.RateForDate(util::EncodeDate(2026, 3, 2));
    listed->Multiplier = Currency::FromUnits(1);
    listed->SellRate = Currency::FromRaw(40000);
    model::TKursWaluty own;
    own.Date = util::EncodeDate(2026, 3, 2);
    own.Multiplier = Currency::FromUnits(1);
    own.SellRate = Currency::FromRaw(43000);
    trade::DocumentSaveRequest request{.Context = workspace_->Context(kInvoice), .Key = "2026031/03/2026"};
    request.Editor.AmountDue = Currency::FromUnits(123);
    request.Editor.Currency = "EUR";
    request.Editor.CurrencyRate = own;
    ASSERT_TRUE(
        trade::SaveDocument(workspace_->Stores(kInvoice), workspace_->SaveServices(), request, Invoice("Alfa")).Saved);

    const StoredDocumentReceivables stored(*receivables_);
    const std::optional<trade::DocumentReceivable> read = stored.LoadFromDocument(kInvoice, "2026031/03/2026");
    ASSERT_TRUE(read && read->Rate);
    EXPECT_EQ(read->CurrencyCode, "EUR");
    EXPECT_EQ(read->Rate->SellRate, Currency::FromRaw(43000));
    EXPECT_EQ(read->Rate->Date, own.Date);
    EXPECT_NE(Faktury().ReadString("2026031/03/2026", "Dlug", "").find("EUR\t"), std::string::npos);
}

TEST_F(ReceivableKeeperTest, ARenumberedDocumentWithAnotherCounterpartyKeepsItsRepaymentsAndMovesBetweenIndexes)
{
    ASSERT_TRUE(Save(Invoice("Alfa"), "2026031/03/2026", "", util::EncodeDate(2026, 3, 16), Currency::FromUnits(100)));
    // A repayment made on the receivables page.
    TDlug paid;
    paid.LoadFromDocument(kInvoice, "2026031/03/2026", true, *receivables_);
    TSplata repayment;
    repayment.Date = util::EncodeDate(2026, 3, 5);
    repayment.Amount = Currency::FromUnits(40);
    paid.Splaty.Add(repayment);
    paid.SaveToDocument(kInvoice, "2026031/03/2026", false, *receivables_);

    ASSERT_TRUE(Save(Invoice("Beta"), "2026037/03/2026", "2026031/03/2026", util::EncodeDate(2026, 3, 20),
                     Currency::FromUnits(100)));
    // Alfa's last document went: its index and unpaid mark go with it.
    EXPECT_FALSE(Adresy().ValueExists("Alfa", "Dok"));
    EXPECT_FALSE(Adresy().ValueExists("Alfa", "Dlu"));
    EXPECT_EQ(Adresy().ReadString("Beta", "Dok", ""), "2026037/03/2026\x96" + util::IntToPacked(1));
    TDlug moved;
    moved.LoadFromDocument(kInvoice, "2026037/03/2026", true, *receivables_);
    EXPECT_EQ(moved.Splaty.Count(), 1);
    EXPECT_EQ(moved.GetRemaining(), Currency::FromUnits(60));
    EXPECT_EQ(moved.DueDate, util::EncodeDate(2026, 3, 20));

    // The entry list's badge: partly paid; paid in full: none.
    const ReceivableDocumentFacts facts(*receivables_, workspace_->Fields(), nullptr);
    EXPECT_TRUE(facts.IsPayable(kInvoice, "2026037/03/2026"));
    EXPECT_EQ(facts.Receivable(kInvoice, "2026037/03/2026"),
              (std::pair{Currency::FromUnits(60), Currency::FromUnits(100)}));
}

// "Nowe jako zapłacone" as the settings page writes it (on: the key left
// out), and the kind of the new document saved for the first time.
struct NewPaidCase {
    const char* Name;
    SectionCode Kind;
    bool NewDocumentsPaid;  // "inne"/"nowezapl"
    bool NewOrdersPaid;     // "inne"/"nowezaplzam"
    bool Paid;
};

class NewDocumentPaid : public ReceivableKeeperTest, public ::testing::WithParamInterface<NewPaidCase> {};

// A new document of a kind that keeps new documents paid is stored paid:
// one repayment of its whole amount on its issue date, no unpaid mark; its
// counterparty owes nothing.  Saved again for more, it stays paid.
TEST_P(NewDocumentPaid, TheFirstSaveFollowsTheSetting)
{
    const NewPaidCase& c = GetParam();
    store::TBiggerIniFile& settings = session_.Get().Ovconfig();
    settings.WriteBoolDefault("inne", "nowezapl", c.NewDocumentsPaid, true);
    settings.WriteBoolDefault("inne", "nowezaplzam", c.NewOrdersPaid, true);
    store::TBiggerIniFile& header = *session_.Get().GetKindStore(c.Kind);
    const DocumentRecord record = Invoice("Alfa");
    ASSERT_TRUE(Save(record, "2026031/03/2026", "", std::nullopt, Currency::FromUnits(123), c.Kind));

    TDlug saved;
    saved.LoadFromDocument(c.Kind, "2026031/03/2026", true, *receivables_);
    EXPECT_EQ(saved.Amount, Currency::FromUnits(123));
    EXPECT_EQ(saved.IsPaid(), c.Paid);
    EXPECT_EQ(header.ReadString("2026031/03/2026", "NieZapl", "<none>"), c.Paid ? "<none>" : "1");
    EXPECT_EQ(Adresy().ReadString("Alfa", "Dlu", "<none>"), c.Paid ? "<none>" : "1");
    if (c.Paid) {
        ASSERT_EQ(saved.Splaty.Count(), 1);
        EXPECT_EQ(saved.Splaty.GetItem(0).Date, record.IssueDate);
        EXPECT_EQ(saved.Splaty.GetItem(0).Amount, Currency::FromUnits(123));
        EXPECT_EQ(header.ReadString("2026031/03/2026", "OstSpl", ""), util::DateToPacked(record.IssueDate));
    } else {
        EXPECT_TRUE(saved.Splaty.Empty());
    }

    // Saved again for more: paid stays paid, unpaid stays unpaid.
    ASSERT_TRUE(Save(record, "2026031/03/2026", "2026031/03/2026", std::nullopt, Currency::FromUnits(150), c.Kind));
    TDlug again;
    again.LoadFromDocument(c.Kind, "2026031/03/2026", true, *receivables_);
    EXPECT_EQ(again.IsPaid(), c.Paid);
    EXPECT_EQ(again.GetRemaining(), c.Paid ? Currency{} : Currency::FromUnits(150));
    EXPECT_EQ(again.Splaty.Count(), c.Paid ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, NewDocumentPaid,
    ::testing::Values(NewPaidCase{"InvoiceOn", SectionCode::kSalesInvoice, true, false, true},
                      NewPaidCase{"InvoiceOff", SectionCode::kSalesInvoice, false, true, false},
                      NewPaidCase{"OrderFollowsItsOwnSwitch", SectionCode::kOrder, false, true, true},
                      NewPaidCase{"OrderOff", SectionCode::kOrder, true, false, false},
                      NewPaidCase{"ProformaNever", SectionCode::kProforma, true, true, false},
                      NewPaidCase{"AdvanceInvoiceAlways", SectionCode::kAdvanceInvoice, false, false, true}),
    [](const auto& info) { return std::string(info.param.Name); });

// A stored document paid by hand keeps its repayments as they were made
// when its amount is raised: the last one takes the difference.
TEST_F(ReceivableKeeperTest, APaidDocumentWhoseAmountChangesStaysPaidByItsLastRepayment)
{
    ASSERT_TRUE(Save(Invoice("Alfa"), "2026031/03/2026", "", std::nullopt, Currency::FromUnits(100)));
    TDlug paid;
    paid.LoadFromDocument(kInvoice, "2026031/03/2026", true, *receivables_);
    for (const auto& [day, amount] : {std::pair{3, 30}, std::pair{5, 70}}) {
        TSplata repayment;
        repayment.Date = util::EncodeDate(2026, 3, day);
        repayment.Amount = Currency::FromUnits(amount);
        paid.Splaty.Add(repayment);
    }
    paid.SaveToDocument(kInvoice, "2026031/03/2026", false, *receivables_);
    ASSERT_TRUE(Save(Invoice("Alfa"), "2026031/03/2026", "2026031/03/2026", std::nullopt, Currency::FromUnits(90)));
    TDlug again;
    again.LoadFromDocument(kInvoice, "2026031/03/2026", true, *receivables_);
    EXPECT_TRUE(again.IsPaid());
    ASSERT_EQ(again.Splaty.Count(), 2);
    EXPECT_EQ(again.Splaty.GetItem(0).Amount, Currency::FromUnits(30));
    EXPECT_EQ(again.Splaty.GetItem(1).Amount, Currency::FromUnits(60));
    EXPECT_FALSE(Faktury().ValueExists("2026031/03/2026", "NieZapl"));
}

// A series issued from an invoice saves each copy without the editor: its
// receivable is the gross of its positions and it starts unpaid, even
// where new documents start paid (the series is batch work); a repayment
// made on it stays through a later save without the editor.
TEST_F(ReceivableKeeperTest, ASeriesCopyOwesTheGrossOfItsPositionsAndShowsUnpaid)
{
    session_.Get().Ovconfig().WriteBoolDefault("inne", "nowezapl", true, true);
    DocumentRecord model = Invoice("Alfa");
    model.Positions.push_back({.Name = "Chleb", .Price = Currency::FromUnits(5), .VatLabel = "8 %"});
    model.UsedDeliveries = trade::PackPositionQuantities({Currency::FromUnits(2), Currency::FromUnits(3)});
    const trade::SeriesIssueResult issued = trade::IssueInvoiceSeries({.Maker = &workspace_->Maker(),
                                                                       .Stores = workspace_->Stores(kInvoice),
                                                                       .Save = workspace_->SaveServices(),
                                                                       .Context = workspace_->Context(kInvoice)},
                                                                      model, {"Beta", "Gamma"});
    ASSERT_TRUE(issued.Complete);
    ASSERT_EQ(issued.Issued.size(), 2U);
    // 2 × 10,00 at 23 % and 3 × 5,00 at 8 %: 20,00 + 4,60 + 15,00 + 1,20.
    const Currency gross = Currency::FromRaw(408000);
    const ReceivableDocumentFacts facts(*receivables_, workspace_->Fields(), nullptr);
    for (const trade::IssuedInvoice& copy : issued.Issued) {
        SCOPED_TRACE(copy.Counterparty);
        TDlug dlug;
        dlug.LoadFromDocument(kInvoice, copy.Key, true, *receivables_);
        EXPECT_EQ(dlug.Amount, gross);
        EXPECT_TRUE(dlug.Splaty.Empty());
        EXPECT_EQ(Faktury().ReadString(copy.Key, "NieZapl", ""), "1");
        EXPECT_EQ(facts.Receivable(kInvoice, copy.Key), (std::pair{gross, gross}));
        EXPECT_EQ(Adresy().ReadString(copy.Counterparty, "Dlu", ""), "1");
    }

    const std::string key = issued.Issued[0].Key;
    TDlug paid;
    paid.LoadFromDocument(kInvoice, key, true, *receivables_);
    TSplata repayment;
    repayment.Date = util::EncodeDate(2026, 3, 5);
    repayment.Amount = Currency::FromUnits(8);
    paid.Splaty.Add(repayment);
    paid.SaveToDocument(kInvoice, key, false, *receivables_);
    trade::DocumentSaveRequest again{.Context = workspace_->Context(kInvoice), .Key = key, .OldKey = key};
    DocumentRecord record = model;
    record.Counterparty = "Beta";
    ASSERT_TRUE(trade::SaveDocument(workspace_->Stores(kInvoice), workspace_->SaveServices(), again, record).Saved);
    EXPECT_EQ(facts.Receivable(kInvoice, key), (std::pair{gross - Currency::FromUnits(8), gross}));
}

TEST_F(ReceivableKeeperTest, ADeletionTakesTheDocumentOutOfItsCounterpartysIndex)
{
    ASSERT_TRUE(Save(Invoice("Alfa"), "2026031/03/2026", "", std::nullopt, Currency::FromUnits(10)));
    ASSERT_TRUE(Save(Invoice("Alfa"), "2026032/03/2026", "", std::nullopt, Currency::FromUnits(10)));
    EraseCard remover(session_.Get());
    trade::RemoveStoredDocument(workspace_->Context(kInvoice), workspace_->Stores(kInvoice), "2026031/03/2026",
                                &workspace_->Events(), remover);
    EXPECT_FALSE(Faktury().SectionExists("2026031/03/2026"));
    EXPECT_EQ(Adresy().ReadString("Alfa", "Dok", ""), "2026032/03/2026\x96" + util::IntToPacked(1));
    EXPECT_EQ(Adresy().ReadString("Alfa", "Dlu", ""), "1");
}

// A company made only as the counterparty of documents is in no folder of
// the companies tree (as the program stores the tree): its last document's
// deletion erases it from the companies and the organizer stores.  A
// company of the tree stays.
class LastDocumentDeleted : public ReceivableKeeperTest, public ::testing::WithParamInterface<bool> {};

TEST_P(LastDocumentDeleted, RemovesACompanyOutsideTheFolderTree)
{
    const bool inTree = GetParam();
    util::TTrTree tree;
    tree.Root().Values().Add("Kowalski");
    if (inTree)
        tree.Root().Values().Add("Alfa");
    session_.Get().Ovconfig().WriteString("firmy", "foldat", app::FolderTreeToStored(tree));
    ASSERT_TRUE(Save(Invoice("Alfa"), "2026031/03/2026", "", std::nullopt, Currency::FromUnits(10)));
    Adresy().WriteString("Alfa", "Nazwa", "Alfa sp. z o.o.");
    session_.Get().Notatnik().WriteString("Alfa", "Info", "notatka");
    EraseCard remover(session_.Get());
    trade::RemoveStoredDocument(workspace_->Context(kInvoice), workspace_->Stores(kInvoice), "2026031/03/2026",
                                &workspace_->Events(), remover);
    EXPECT_EQ(Adresy().SectionExists("Alfa"), inTree);
    EXPECT_EQ(session_.Get().Notatnik().SectionExists("Alfa"), inTree);
    EXPECT_FALSE(Adresy().ValueExists("Alfa", "Dok"));
}

INSTANTIATE_TEST_SUITE_P(Tree, LastDocumentDeleted, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "InTheTree" : "OnlyACounterparty"); });

TEST_F(ReceivableKeeperTest, ADocumentReceivedThroughTheSharedFolderJoinsItsCounterpartysIndex)
{
    ASSERT_TRUE(Save(Invoice("Alfa"), "2026031/03/2026", "", std::nullopt, Currency::FromUnits(10)));
    // The same document arrives renumbered, for another counterparty.
    app::ChangeRecord record;
    record.Kind = kInvoice;
    record.Name = "2026035/03/2026";
    record.OldName = "2026031/03/2026";
    keeper_->RemovingDocument(kInvoice, record.OldName, false);
    Faktury().EraseSection(record.OldName);
    Faktury().WriteString(record.Name, "Odbior", "Gamma");
    keeper_->DocumentApplied(record, false);
    EXPECT_FALSE(Adresy().ValueExists("Alfa", "Dok"));
    EXPECT_EQ(Adresy().ReadString("Gamma", "Dok", ""), "2026035/03/2026\x96" + util::IntToPacked(1));
}

}  // namespace
}  // namespace orv::finance
