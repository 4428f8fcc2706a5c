/*
 * Checks how the quick view's reader turns a stored receivable into the form used for printing. A
 * TDlug with a foreign currency and two repayments is saved to a document and read back through
 * the reader, which shares the same context. Two further keys cover a document without a
 * receivable, which reads as empty, and a malformed one, which has to throw.
 */
#include "finance/receivables/quick_view_receivables.h"

#include "finance/receivables/receivable.h"
#include "platform/win1250.h"
#include "receivables_test_support.h"
#include "util/dates/date_time.h"

#include <gtest/gtest.h>

using namespace orv::literals;
using namespace orv::test;
using orv::finance::QuickViewReceivableReader;
using orv::finance::TDlug;
using orv::finance::TSplata;
using orv::model::SectionCode;

namespace {

TSplata Repayment(double amount, orv::DateTime date, const std::string& number, const std::string& title)
{
    TSplata splata;
    splata.Amount = Units(amount);
    splata.Date = date;
    splata.SetNr(number);
    splata.SetTytul(title);
    return splata;
}

TEST(QuickViewReceivables, ReadsTheStoredAmountCurrencyAndRepaymentsInTheirOrder)
{
    StoreReceivables context;
    const QuickViewReceivableReader reader(context);
    TDlug dlug;
    dlug.Amount = Units(300);
    dlug.Waluta = context.Currencies().FindOrAdd("EUR", true);
    // The remaining amount is expected in euro, so the rate of 4.3 must not enter it.
    dlug.Rate.Multiplier = Units(1);
    dlug.Rate.SellRate = Units(4.3);
    // The later date is added first, so the checks by index below tell the stored order from an
    // order by date.
    dlug.Splaty.Add(Repayment(100, orv::util::EncodeDate(2026, 3, 9), "KP 1", "Wpłata"_w));
    dlug.Splaty.Add(Repayment(50.5, orv::util::EncodeDate(2026, 3, 5), "WB 2", "Przelew"));
    dlug.SaveToDocument(SectionCode::kSalesInvoice, "A", false, context);

    const orv::output::PrintReceivable read = reader.LoadReceivable(SectionCode::kSalesInvoice, "A");
    EXPECT_EQ(read.CurrencyCode, "EUR");
    EXPECT_EQ(read.Amount, Units(300));
    // 300 less 100 and 50.5 is 149.5, so the document is not paid.
    EXPECT_EQ(read.Remaining, Units(149.5));
    EXPECT_FALSE(read.Paid);
    // Stops the test here if the count is wrong, since the lines below index into the vector.
    ASSERT_EQ(read.Repayments.size(), 2U);
    EXPECT_EQ(read.Repayments[0].Amount, Units(100));
    EXPECT_EQ(read.Repayments[0].Date, orv::util::EncodeDate(2026, 3, 9));
    EXPECT_EQ(read.Repayments[0].Number, "KP 1");
    EXPECT_EQ(read.Repayments[0].Title, "Wpłata"_w);
    EXPECT_EQ(read.Repayments[1].Number, "WB 2");
    EXPECT_TRUE(reader.IsPayable(SectionCode::kSalesInvoice, "A"));

    // A document that keeps no receivable: nothing due, in złoty.
    const orv::output::PrintReceivable none = reader.LoadReceivable(SectionCode::kSalesInvoice, "B");
    EXPECT_EQ(none.Amount, Units(0));
    EXPECT_EQ(none.CurrencyCode, "");
    EXPECT_TRUE(none.Repayments.empty());

    // A damaged one (a repayment of one field) is not shown as nothing due.
    context.Header(SectionCode::kSalesInvoice).WriteString("C", "Dlug", "\x95\x95\x95\x95Wp");
    EXPECT_THROW((void)reader.LoadReceivable(SectionCode::kSalesInvoice, "C"), orv::Error);
}

}  // namespace
