/*
 * Stores source documents with their receivables, has MadeDocumentReceivables derive the
 * receivable of the document made from them, then loads that receivable back and compares it. The
 * sources and the new document's header have to be stored before the call, because the request
 * names documents only by kind and key and the rest is reached through the shared context. That
 * context also answers which documents are payable, which bears on whether repayments are copied,
 * made from the schedule or left out. The last test reads a company's document index instead.
 */
#include "finance/receivables/source_receivables.h"

#include "finance/receivables/company_documents.h"
#include "finance/receivables/receivable.h"
#include "receivables_test_support.h"

#include <gtest/gtest.h>

#include <vector>

using namespace orv::test;
using orv::Currency;
using orv::finance::MadeDocumentReceivables;
using orv::finance::TDlug;
using orv::finance::TDokiFirmy;
using orv::finance::TSplata;
using orv::model::SectionCode;

namespace {

const orv::DateTime kIssue = orv::util::EncodeDate(2024, 3, 15);

// One source document as a test case spells it: plain doubles here, turned into Currency by
// StoreSource.
struct Source {
    const char* key;
    double amount;
    // The repayments made against it.
    std::vector<double> repaid;
};

void StoreSource(StoreReceivables& context, SectionCode kind, const Source& source)
{
    context.Header(kind).WriteString(source.key, "Odbior", "Firma");
    TDlug dlug;
    dlug.Amount = Units(source.amount);
    for (double amount : source.repaid) {
        TSplata repayment;
        // Dated the day before the new document's issue, so a repayment copied from a source
        // differs in date from one the schedule makes on kIssue.
        repayment.Date = kIssue - 1;
        repayment.Amount = Units(amount);
        dlug.Splaty.Add(repayment);
    }
    dlug.SaveToDocument(kind, source.key, false, context);
}

TEST(MadeDocumentReceivables, TheNewReceivableSumsItsSources)
{
    // UsesPaymentSchedule is true in all four cases, yet only the receipts end up with a schedule
    // repayment. The test context reports every receipt as not payable, so the whole 100 + 20 =
    // 120 is still open and becomes one repayment of 120.
    const struct {
        const char* what;
        SectionCode kind;
        std::vector<Source> sources;
        bool madePayable;
        Currency amount;
        // The repayments' amounts, in order.
        std::vector<Currency> repayments;
    } cases[] = {
        {"two delivery notes: amounts summed, repayments copied",
         SectionCode::kDeliveryNote,
         {{"N1", 100, {10}}, {"N2", 50, {5}}},
         true,
         Units(150),
         {Units(10), Units(5)}},
        {"a new document outside payments copies no repayment",
         SectionCode::kDeliveryNote,
         {{"N1", 100, {10}}, {"N2", 50, {5}}},
         false,
         Units(150),
         {}},
        {"receipts, outside payments: the schedule's one repayment of the rest",
         SectionCode::kReceipt,
         {{"P1", 100, {}}, {"P2", 20, {}}},
         true,
         Units(120),
         {Units(120)}},
        {"an advance invoice: nothing inherited",
         SectionCode::kAdvanceInvoice,
         {{"Z1", 100, {100}}},
         true,
         Currency(),
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new context per case, so N1 and F1 can be reused and a SetNotPayable from one case
        // doesn't reach the next.
        StoreReceivables context;
        std::vector<std::string> keys;
        for (const Source& source : c.sources) {
            StoreSource(context, c.kind, source);
            keys.push_back(source.key);
        }
        // The request below carries no company, so the buyer has to be in the header already; the
        // index check at the end looks F1 up under this name.
        context.Header(SectionCode::kSalesInvoice).WriteString("F1", "Odbior", "Firma");
        if (!c.madePayable)
            context.SetNotPayable(SectionCode::kSalesInvoice, "F1");
        MadeDocumentReceivables made(context);
        // The title literal is split after \xb3 because the following "a" is a hex digit and would
        // be read as part of the escape.
        made.WriteMadeReceivable({.SourceKind = c.kind,
                                  .Sources = keys,
                                  .Made = {SectionCode::kSalesInvoice, "F1"},
                                  .IssueDate = kIssue,
                                  .DueDate = kIssue + 14,
                                  .UsesPaymentSchedule = true,
                                  .RepaymentTitle = "Zap\xb3"
                                                    "ata"});
        TDlug stored;
        stored.LoadFromDocument(SectionCode::kSalesInvoice, "F1", true, context);
        EXPECT_EQ(stored.Amount, c.amount);
        std::vector<Currency> repayments;
        for (int i = 0; i < stored.Splaty.Count(); ++i)
            repayments.push_back(stored.Splaty.GetItem(i).Amount);
        EXPECT_EQ(repayments, c.repayments);
        // The due date is checked only for a payable document; that includes the advance invoice
        // case, whose amount is zero.
        if (c.madePayable) {
            EXPECT_EQ(stored.DueDate, kIssue + 14);
        }
        // The new document joins its buyer's index.
        TDokiFirmy index("Firma", context);
        // Constructed after the write, so it shows what was stored. This holds for the not payable
        // document and the zero amount too.
        EXPECT_GE(index.IndexOfDocument(SectionCode::kSalesInvoice, "F1"), 0);
    }
}

TEST(MadeDocumentReceivables, TheScheduleRepaymentIsDatedAndTitled)
{
    StoreReceivables context;
    StoreSource(context, SectionCode::kReceipt, {"P1", 100, {}});
    context.Header(SectionCode::kSalesInvoice).WriteString("F1", "Odbior", "Firma");
    MadeDocumentReceivables made(context);
    // No due date is given here. The receipt's 100 has no repayments, so the single one found
    // afterwards can only come from the schedule.
    made.WriteMadeReceivable({.SourceKind = SectionCode::kReceipt,
                              .Sources = {"P1"},
                              .Made = {SectionCode::kSalesInvoice, "F1"},
                              .IssueDate = kIssue,
                              .UsesPaymentSchedule = true,
                              .RepaymentTitle = "got\xf3wka"});
    TDlug stored;
    stored.LoadFromDocument(SectionCode::kSalesInvoice, "F1", true, context);
    ASSERT_EQ(stored.Splaty.Count(), 1);
    EXPECT_EQ(stored.Splaty.GetItem(0).Date, kIssue);
    EXPECT_EQ(stored.Splaty.GetItem(0).Tytul(), "got\xf3wka");
}

TEST(MadeDocumentReceivables, ListsTheCompanysDocumentsOfOneKind)
{
    StoreReceivables context;
    // Before the company has an index the result tests false, which callers can tell apart from a
    // list.
    EXPECT_FALSE(MadeDocumentReceivables(context).DocumentsOfKind("Firma", SectionCode::kDeliveryNote));
    TDokiFirmy index("Firma", context);
    index.AddDocument(SectionCode::kDeliveryNote, "N1");
    // A document of another kind between the two notes, so the result below shows both the
    // filtering and that the order of adding is kept.
    index.AddDocument(SectionCode::kSalesInvoice, "F1");
    index.AddDocument(SectionCode::kDeliveryNote, "N2");
    // The query below uses its own object and shares only the context with this index, so the
    // entries have to be saved first.
    index.Save();
    EXPECT_EQ(MadeDocumentReceivables(context).DocumentsOfKind("Firma", SectionCode::kDeliveryNote),
              (std::vector<std::string>{"N1", "N2"}));
}

}  // namespace
