// The receivables of the session's company as the program answers their
// questions: the numbering's order from the company settings, the
// document open in the editor, and the shared folder told of a receivable
// written on its own.

#include "finance/receivables/company_documents.h"
#include "finance/receivables/receivable.h"
#include "finance/receivables/receivable_document_facts.h"
#include "finance/receivables/session_receivables.h"
#include "platform/win1250.h"
#include "store/company_settings.h"
#include "util/dates/date_time.h"

#include "app_test_support.h"
#include "network/network_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace orv::finance {
namespace {

namespace fs = std::filesystem;
using model::SectionCode;

constexpr SectionCode kInvoice = SectionCode::kSalesInvoice;

class NoHeaderFields : public trade::HeaderFieldRules {
public:
    bool IsHeaderFieldUsed(SectionCode, trade::HeaderField) const override { return false; }
};

class SessionReceivablesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(session_.Started()); }
    store::TBiggerIniFile& Faktury() { return session_.Get().Faktury(); }
    store::TBiggerIniFile& Adresy() { return session_.Get().Adresy(); }

    // An unpaid invoice of the company, listed in its index.
    void UnpaidInvoice(SessionReceivables& receivables, const std::string& key, const std::string& company)
    {
        Faktury().WriteString(key, "Odbior", company);
        TDlug dlug;
        dlug.Amount = Currency::FromUnits(100);
        dlug.SaveToDocument(kInvoice, key, false, receivables);
        LinkDocument(receivables, {.Add = true, .Kind = kInvoice, .Key = key});
    }

    test::StartedSession session_;
};

// "Sortując numery zaczynaj od cyfr po prawej stronie" as the settings page
// writes it: the counterparty's documents of a month follow it.
TEST_F(SessionReceivablesTest, DocumentsOfAMonthSortByTheNumberingSetting)
{
    SessionReceivables receivables(session_.Get());
    for (const bool fromRight : {true, false}) {
        SCOPED_TRACE(fromRight);
        store::WriteWithDefault(session_.Get().Ovconfig(), store::NumberingSettings::kSortFromRight, fromRight);
        TDokiFirmy list("Alfa", receivables);
        list.Clear();
        list.AddDocument(kInvoice, "2026031/2");
        list.AddDocument(kInvoice, "2026032/1");
        list.SortByDate();
        EXPECT_EQ(list.Key(0), fromRight ? "2026032/1" : "2026031/2");
    }
}

// A company whose only unpaid document is the one open in the editor is
// drawn without debts; with another unpaid document, or nothing open, it
// has them.
TEST_F(SessionReceivablesTest, TheOpenDocumentIsLeftOutOfACompanysDebts)
{
    std::optional<ReceivableContext::OpenDocument> open;
    SessionReceivables receivables(session_.Get(), {.OpenDocument = [&open] { return open; }});
    UnpaidInvoice(receivables, "2026031/03/2026", "Alfa");
    ASSERT_EQ(Adresy().ReadString("Alfa", "Dlu", ""), "1");
    EXPECT_TRUE(CompanyHasOtherDebts(receivables, "Alfa"));
    // The companies list's row: its debt mark as the receivables answer.
    const NoHeaderFields fields;
    const ReceivableDocumentFacts facts(receivables, fields, nullptr);
    const auto marked = [&] {
        return app::CompanyRowLook(Adresy(), "Alfa", true, &facts).State.List == app::RowImageList::kDok2;
    };
    EXPECT_TRUE(marked());
    open = ReceivableContext::OpenDocument{.Kind = kInvoice, .Key = "2026031/03/2026"};
    EXPECT_FALSE(CompanyHasOtherDebts(receivables, "Alfa"));
    EXPECT_FALSE(marked());
    UnpaidInvoice(receivables, "2026032/03/2026", "Alfa");
    EXPECT_TRUE(CompanyHasOtherDebts(receivables, "Alfa"));
    EXPECT_TRUE(marked());
}

// The newest change record of the shared folder.
std::optional<app::ChangeRecord> NewestRecord(const fs::path& shared)
{
    std::optional<fs::path> newest;
    for (const auto& entry : fs::directory_iterator(shared))
        if (entry.path().extension() == ".orvd" && (!newest || entry.path().filename() > newest->filename()))
            newest = entry.path();
    return newest ? std::optional(app::ReadChangeRecord(*newest)) : std::nullopt;
}

// A repayment made outside a document save travels as a receivable record:
// the other computer takes the three receivable keys and keeps the rest of
// its copy of the document.
TEST_F(SessionReceivablesTest, AReceivableWrittenOnItsOwnTravelsAsAReceivableRecord)
{
    const test::TempDir shared{"orv-shared"};
    app::Session& session = session_.Get();
    ASSERT_TRUE(session.Network());
    session.Network()->SetFolder(platform::PathToWin1250(shared.Path()), 2);
    session.StartNetwork();
    ASSERT_TRUE(session.Network()->IsNetworkFolderActive());
    test::Installation peer{shared.Path()};

    const std::string key = "2026031/03/2026";
    SessionReceivables receivables(session);
    Faktury().WriteString(key, "Odbior", "Alfa");
    Faktury().WriteString(key, "Uwagi", "tutaj");
    TDlug dlug;
    dlug.Amount = Currency::FromUnits(1000);
    dlug.DueDate = util::EncodeDate(2024, 3, 19);
    dlug.SaveToDocument(kInvoice, key, false, receivables);
    // The peer's copy of the document, with a remark of its own.
    for (const char* name : {"Odbior", "Dlug", "NieZapl"})
        peer.Faktury().WriteString(key, name, Faktury().ReadString(key, name, ""));
    peer.Faktury().WriteString(key, "Uwagi", "u innego");

    TSplata repayment;
    repayment.Date = util::EncodeDate(2024, 3, 5);
    repayment.Amount = Currency::FromUnits(400);
    repayment.SetTytul("Zaliczka");
    dlug.Splaty.Add(repayment);
    dlug.SaveToDocument(kInvoice, key, true, receivables);

    const std::optional<app::ChangeRecord> record = NewestRecord(shared.Path());
    ASSERT_TRUE(record);
    EXPECT_EQ(record->Type, app::ChangeRecordType::kReceivable);
    EXPECT_EQ(record->Name, key);
    peer.Katalog().ReceiveScan();
    for (const char* name : {"Dlug", "NieZapl", "OstSpl"})
        EXPECT_EQ(peer.Faktury().ReadString(key, name, ""), Faktury().ReadString(key, name, "")) << name;
    EXPECT_EQ(peer.Faktury().ReadString(key, "Uwagi", ""), "u innego");
    util::TStringList names;
    peer.Faktury().ReadSection(key, names);
    EXPECT_EQ(names.Count(), 5);
}

}  // namespace
}  // namespace orv::finance
