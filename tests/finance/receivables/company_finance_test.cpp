/*
 * Checks what a company owes or is owed, and how its documents react when its record changes or is
 * renamed. The Document helper builds the state the tests share: it writes a document header,
 * stores a receivable under the same key and links the document to its company, all in one
 * in-memory context. CompanyFinance works on that same context, so a test arranges stores, calls
 * one operation, then reads the stores back or asks Outstanding for the sum. Company records have
 * to be written, erased or renamed before the call that reacts to them.
 */
#include "finance/receivables/company_finance.h"

#include "finance/receivables/company_documents.h"
#include "finance/receivables/receivable.h"
#include "platform/win1250.h"
#include "receivables_test_support.h"

#include <gtest/gtest.h>

using namespace orv::literals;
using namespace orv::test;
using orv::finance::CompanyFinance;
using orv::finance::TDlug;
using orv::finance::TDokiFirmy;
using orv::model::SectionCode;

namespace {

class CompanyFinanceTest : public ::testing::Test {
protected:
    StoreReceivables context;
    bool module = true;
    // The lambda reads the flag at the time of the call, so a test can switch the module off after
    // the object is built. context is declared first because members are initialised in
    // declaration order.
    CompanyFinance finance{context, [this] { return module; }};

    // A listed document of the company: its amount and what was repaid.
    void Document(const std::string& company, SectionCode kind, const std::string& key, double amount,
                  double repaid = 0)
    {
        // The link request below carries a kind and a key but no company, so the header has to
        // name the company before the document is linked.
        context.Header(kind).WriteString(key, "Odbior", company);
        TDlug dlug;
        dlug.Amount = Units(amount);
        // With nothing repaid the list of repayments stays empty, instead of holding an entry of
        // zero.
        if (repaid != 0) {
            orv::finance::TSplata splata;
            splata.Amount = Units(repaid);
            dlug.Splaty.Add(splata);
        }
        dlug.SaveToDocument(kind, key, false, context);
        orv::finance::LinkDocument(context, {.Add = true, .Kind = kind, .Key = key});
    }
    std::string Read(SectionCode kind, const std::string& key, const char* name)
    {
        return context.Header(kind).ReadString(key, name, "<none>");
    }
};

TEST_F(CompanyFinanceTest, DebtIsTheUnpaidRestWithoutTheOpenDocumentAndOnlyWithCashAndBank)
{
    Document("Firma", SectionCode::kSalesInvoice, "F1", 100, 30);
    Document("Firma", SectionCode::kSalesInvoice, "F2", 50);
    Document("Firma", SectionCode::kSalesInvoice, "F3", 20, 20);  // paid
    // The unpaid rests are 70, 50 and 0, together 120. Leaving out F2 gives 120 - 50 = 70 and
    // leaving out F1 gives 120 - 70 = 50, while an empty or unknown key leaves the whole 120.
    const struct {
        const char* openKey;
        double expected;
    } cases[] = {{"", 120}, {"F2", 70}, {"F1", 50}, {"F9", 120}};
    for (const auto& c : cases)
        EXPECT_EQ(finance.Outstanding("Firma", SectionCode::kSalesInvoice, c.openKey), Units(c.expected))
            << "open " << c.openKey;
    // The same key of another kind is another document.
    EXPECT_EQ(finance.Outstanding("Firma", SectionCode::kBill, "F2"), Units(120));
    // A company with no documents and an empty company name both give zero instead of failing.
    EXPECT_EQ(finance.Outstanding("Bez dokumentów"_w, SectionCode::kSalesInvoice, ""), Units(0));
    EXPECT_EQ(finance.Outstanding("", SectionCode::kSalesInvoice, ""), Units(0));

    EXPECT_TRUE(finance.Available());
    module = false;
    EXPECT_FALSE(finance.Available());
}

// The debt keeps the sign of the way the money goes: what the own company
// owes (an unpaid purchase, a correction's refund to the buyer) is
// negative.
TEST_F(CompanyFinanceTest, WhatTheOwnCompanyOwesIsANegativeDebt)
{
    Document("Dostawca", SectionCode::kPurchase, "K1", 80);
    // The kind passed here goes with the open key and does not filter the sum: the purchase counts
    // although a sales invoice is asked for.
    EXPECT_EQ(finance.Outstanding("Dostawca", SectionCode::kSalesInvoice, ""), Units(-80));
    // This invoice is repaid in full and adds 0, so the expected sum comes from the correction
    // alone.
    Document("Nabywca", SectionCode::kSalesInvoice, "F1", 100, 100);
    Document("Nabywca", SectionCode::kCorrection, "K1", -47.77);
    EXPECT_EQ(finance.Outstanding("Nabywca", SectionCode::kSalesInvoice, ""), Units(-47.77));
}

TEST_F(CompanyFinanceTest, DocumentsKeepTheNameAndNipTheyWereIssuedWith)
{
    context.Companies().WriteString("hurt", "Nazwa", "Hurtownia Żak"_w);
    context.Companies().WriteString("hurt", "NIP", "5260250995");
    Document("hurt", SectionCode::kSalesInvoice, "F1", 10);
    Document("hurt", SectionCode::kSalesInvoice, "F2", 10);
    Document("hurt", SectionCode::kDeliveryNote, "W1", 10);
    // Only F2 gets its own copy before the update, which lets one call show both outcomes: F1 is
    // filled in from the record as name, tab, NIP, and F2 is left as it was.
    context.Header(SectionCode::kSalesInvoice).WriteString("F2", "NazNIP", "Dawna nazwa\t111");

    finance.UpdateCompanyDocuments("hurt");
    EXPECT_EQ(Read(SectionCode::kSalesInvoice, "F1", "NazNIP"), "Hurtownia Żak\t5260250995"_w);
    // A document with its own copy keeps it; a delivery note keeps none.
    EXPECT_EQ(Read(SectionCode::kSalesInvoice, "F2", "NazNIP"), "Dawna nazwa\t111");
    EXPECT_EQ(Read(SectionCode::kDeliveryNote, "W1", "NazNIP"), "<none>");

    // A company without documents: nothing is written anywhere.
    context.Companies().WriteString("nowa", "Nazwa", "Nowa");
    finance.UpdateCompanyDocuments("nowa");
    EXPECT_FALSE(context.Companies().ValueExists("nowa", "Dok"));
}

TEST_F(CompanyFinanceTest, DocumentsFollowARenameAndJoinWhenItReplacesACompany)
{
    Document("Stara", SectionCode::kSalesInvoice, "F1", 10);
    Document("Stara", SectionCode::kReceipt, "P1", 10);
    Document("Inna", SectionCode::kSalesInvoice, "F2", 10);
    // The page erased the replaced company's record and renamed the other.
    context.Companies().EraseSection("Inna");
    context.Companies().RenameSection("Stara", "Inna");

    finance.MoveCompanyDocuments("Stara", "Inna", true);
    EXPECT_EQ(Read(SectionCode::kSalesInvoice, "F1", "Odbior"), "Inna");
    EXPECT_EQ(Read(SectionCode::kReceipt, "P1", "Odbior"), "Inna");
    // Two documents move in and one was there already, hence 3. F2 has to be found although the
    // record of Inna was erased before the move; its header still names Inna.
    TDokiFirmy joined("Inna", context);
    EXPECT_EQ(joined.Count(), 3);
    for (const auto& [kind, key] : {std::pair{SectionCode::kSalesInvoice, "F1"}, std::pair{SectionCode::kReceipt, "P1"},
                                    std::pair{SectionCode::kSalesInvoice, "F2"}})
        EXPECT_GE(joined.IndexOfDocument(kind, key), 0) << key;
    // Three documents of 10 are joined but the debt is 20, not 30, so being in the company's list
    // does not by itself make a document count as debt.
    EXPECT_EQ(finance.Outstanding("Inna", SectionCode::kSalesInvoice, ""), Units(20));
}

}  // namespace
