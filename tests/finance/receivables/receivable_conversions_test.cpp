/*
 * Checks the conversions that bring the stores of an old company to the present layout. Each test
 * writes old fields through the OldCompany fixture, runs a conversion through RunTwice and
 * compares the raw stored strings or the loaded receivable. Separate payment fields, payment texts
 * and loose exchange rates all end in "Dlug" of the document, while the companies get an index in
 * "Dok" and an unpaid mark in "Dlu". The last test rebuilds those two from the documents and then
 * computes the mark alone.
 */
#include "finance/receivables/receivable_conversions.h"

#include "app/session/session.h"
#include "app_test_support.h"
#include "finance/receivables/receivable.h"
#include "platform/win1250.h"
#include "receivables/old_company_fixture.h"
#include "receivables_test_support.h"
#include "util/records/packed_record.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace orv::literals;
using namespace orv::test;
using orv::Currency;
using orv::model::SectionCode;

namespace {

using orv::test::OldCompany;

TEST_F(OldCompany, PaymentFieldsBecomeReceivablesAndIndexes)
{
    Companies().WriteString("Kowalski", "Nazwa", "Jan");
    Companies().WriteString("Nowak", "Nazwa", "Anna");
    // Paid without an amount paid: the whole amount, on the date of issue.
    Write(SectionCode::kSalesInvoice, "2403A",
          {{"Odbior", " kowalski "},
           {"DWyst", "2024-03-05"},
           {"DoZapl", "1 234,50"},
           {"TZapl", "2024-03-15"},
           {"Zapl", "1"}});
    // Marked as paid but with an amount of 40, which wins over the mark: 40 of 100 is repaid and
    // the document stays unpaid. The issue date is already packed here, while 2403A has it as
    // text; both forms must be read.
    Write(SectionCode::kSalesInvoice, "2403B",
          {{"Odbior", "Kowalski"},
           {"DWyst", PackedDay(2024, 3, 6)},
           {"DoZapl", "100,00"},
           {"Zapl", "1"},
           {"ZaplW", "40"}});
    // Has neither an issue date nor a payment mark, so the result must hold no repayment.
    Write(SectionCode::kSalesInvoice, "2403C", {{"Odbior", "Kowalski"}, {"DoZapl", "50"}});
    // No company is called Obcy, so this document must keep its old fields and get no receivable.
    Write(SectionCode::kSalesInvoice, "2403X", {{"Odbior", "Obcy"}, {"DoZapl", "7"}});
    Write(SectionCode::kCorrection, "2403K",
          {{"Odbior", "NOWAK"}, {"DWyst", "2024-03-07"}, {"DoZapl", "30,00"}, {"Zapl", "1"}});
    Write(SectionCode::kDeliveryNote, "2403W", {{"Odbior", "nowak"}});

    RunTwice(orv::finance::ConvertPaymentFields);

    const std::string noDueDate = orv::util::DateToPacked(0);
    // The fields are amount, currency, rate-free due date part and repaid total, then the
    // repayments. "1 234,50" loses its space and becomes 123450 hundredths, and the one repayment
    // carries the whole sum on the issue date.
    EXPECT_EQ(Value(SectionCode::kSalesInvoice, "2403A", "Dlug"),
              PackedHundredths(123450) + F + F + PackedDay(2024, 3, 15) + F + PackedHundredths(123450) + F +
                  PackedDay(2024, 3, 5) + P + PackedHundredths(123450) + P + P);
    // The name was stored as " kowalski "; it is matched without regard to case and outer spaces
    // and rewritten as the company spells it.
    EXPECT_EQ(Value(SectionCode::kSalesInvoice, "2403A", "Odbior"), "Kowalski");
    EXPECT_EQ(Value(SectionCode::kSalesInvoice, "2403A", "NieZapl"), "<none>");
    EXPECT_EQ(Value(SectionCode::kSalesInvoice, "2403A", "OstSpl"), PackedDay(2024, 3, 5));
    for (const char* old : {"DoZapl", "TZapl", "Zapl", "ZaplW"})
        EXPECT_EQ(Value(SectionCode::kSalesInvoice, "2403A", old), "<none>") << old;
    EXPECT_EQ(Value(SectionCode::kSalesInvoice, "2403B", "Dlug"),
              PackedHundredths(10000) + F + F + noDueDate + F + PackedHundredths(4000) + F + PackedDay(2024, 3, 6) + P +
                  PackedHundredths(4000) + P + P);
    EXPECT_EQ(Value(SectionCode::kSalesInvoice, "2403B", "NieZapl"), "1");
    // With nothing repaid the total is still written as zero, and the list after the last
    // separator stays empty.
    EXPECT_EQ(Value(SectionCode::kSalesInvoice, "2403C", "Dlug"),
              PackedHundredths(5000) + F + F + noDueDate + F + PackedHundredths(0) + F);
    EXPECT_EQ(Value(SectionCode::kSalesInvoice, "2403X", "DoZapl"), "7");
    EXPECT_EQ(Value(SectionCode::kSalesInvoice, "2403X", "Dlug"), "<none>");
    // A correction's amounts are negative.
    EXPECT_EQ(Value(SectionCode::kCorrection, "2403K", "Dlug"),
              PackedHundredths(-3000) + F + F + noDueDate + F + PackedHundredths(-3000) + F + PackedDay(2024, 3, 7) +
                  P + PackedHundredths(-3000) + P + P);
    // The delivery note, not payable, gets an empty receivable.
    EXPECT_EQ(Value(SectionCode::kDeliveryNote, "2403W", "Dlug"), PackedHundredths(0) + F);
    EXPECT_EQ(Value(SectionCode::kDeliveryNote, "2403W", "Odbior"), "Nowak");

    // The index lists the keys, then after R one kind sign for each key in the same order, here
    // three times the one of sales invoices.
    EXPECT_EQ(Company("Kowalski", "Dok"), "2403A" + F + "2403B" + F + "2403C" + R + "!" + F + "!" + F + "!");
    // 2403B and 2403C are still owed, and one unpaid document is enough for the mark.
    EXPECT_EQ(Company("Kowalski", "Dlu"), "1");
    EXPECT_EQ(Company("Nowak", "Dok"), "2403K" + F + "2403W" + R + "(" + F + "#");
    // The correction is fully repaid and the delivery note is not payable, so nothing sets the
    // mark.
    EXPECT_EQ(Company("Nowak", "Dlu"), "<none>");
}

TEST_F(OldCompany, PaymentTextsBecomeReceivablesOfTheDocumentsTheyName)
{
    // Two records in one text, parted by R. The first repays 60,00 and 40,00 of 100,00; the first
    // part has no date of its own and is expected on the issue date. The second record becomes an
    // export invoice in euro.
    Companies().WriteString(" Kowalski ", "Plat",
                            "FV 1" + F + PackedDay(2024, 3, 1) + PackedDay(2024, 3, 15) + "100,00" + F + "'" + "60,00" +
                                "\x98" + "KP 7" + F + PackedDay(2024, 3, 9) + "40,00" + R + "\xA2" + "E 1" + F +
                                PackedDay(2024, 3, 2) + PackedDay(2024, 3, 2) + "50,00EUR");
    Companies().WriteString(" Kowalski ", "DPlat", "\x9AWZ 1" + F + PackedDay(2024, 3, 3) + "12,00");
    Write(SectionCode::kSalesInvoice, "FV 1", {{"DWyst", "2024-03-01"}, {"Odbior", "Kowalski"}});
    // The text sits in the document itself and names that document, so it may become its
    // receivable.
    Write(SectionCode::kSalesInvoice, "FV 9",
          {{"Plat", "FV 9" + F + PackedDay(2024, 2, 1) + PackedDay(2024, 2, 8) + "9,00"}, {"Odbior", "Inny"}});
    Write(SectionCode::kSalesInvoice, "FV 8",
          {{"DPlat", "FV 8" + F + PackedDay(2024, 2, 1) + "1,00" + R + "FV 7" + F + PackedDay(2024, 2, 1) + "2,00"}});

    RunTwice(orv::finance::ConvertPaymentTexts);

    // The name is stored with outer spaces; the section must end up under the trimmed name,
    // without its two texts.
    EXPECT_FALSE(Companies().SectionExists(" Kowalski "));
    EXPECT_EQ(Company("Kowalski", "Plat"), "<none>");
    EXPECT_EQ(Company("Kowalski", "DPlat"), "<none>");
    EXPECT_EQ(Value(SectionCode::kSalesInvoice, "FV 1", "DWyst"), PackedDay(2024, 3, 1));
    // The repaid total is 6000 + 4000 = 10000 hundredths. "KP 7" stays with the first repayment,
    // and the second has neither number nor title.
    EXPECT_EQ(Value(SectionCode::kSalesInvoice, "FV 1", "Dlug"),
              PackedHundredths(10000) + F + F + PackedDay(2024, 3, 15) + F + PackedHundredths(10000) + F +
                  PackedDay(2024, 3, 1) + P + PackedHundredths(6000) + P + "KP 7" + P + R + PackedDay(2024, 3, 9) + P +
                  PackedHundredths(4000) + P + P);
    // The date of the last repayment, 9 March, and not that of the first.
    EXPECT_EQ(Value(SectionCode::kSalesInvoice, "FV 1", "OstSpl"), PackedDay(2024, 3, 9));
    EXPECT_EQ(Value(SectionCode::kSalesInvoice, "FV 1", "Odbior"), "Kowalski");
    // The export invoice lands under its month key, in euro at the rate of its day.
    const orv::finance::TDlug euro = Receivable(SectionCode::kExportInvoice, "202403E 1");
    // An assertion that stops the test, because the next check follows the pointer.
    ASSERT_NE(euro.Waluta, nullptr);
    EXPECT_EQ(euro.Waluta->Code, "EUR");
    EXPECT_EQ(euro.Amount, Units(50));
    EXPECT_EQ(euro.Rate.Date, orv::util::EncodeDate(2024, 3, 2));
    EXPECT_EQ(Value(SectionCode::kExportInvoice, "202403E 1", "Odbior"), "Kowalski");
    // The currency met in the text must also reach the stored currency list.
    EXPECT_NE(Session().Parametry().ReadString("inne", "waluty", "").find("EUR"), std::string::npos);
    // Only the amount of the plain texts.
    EXPECT_EQ(Value(SectionCode::kDeliveryNote, "WZ 1", "Dlug"), PackedHundredths(1200) + F);
    EXPECT_EQ(Value(SectionCode::kDeliveryNote, "WZ 1", "DWyst"), PackedDay(2024, 3, 3));
    // A document's own text of one record, without its counterparty.
    EXPECT_EQ(Value(SectionCode::kSalesInvoice, "FV 9", "Plat"), "<none>");
    EXPECT_EQ(Value(SectionCode::kSalesInvoice, "FV 9", "Odbior"), "Inny");
    EXPECT_EQ(Value(SectionCode::kSalesInvoice, "FV 9", "Dlug"),
              PackedHundredths(900) + F + F + PackedDay(2024, 2, 8) + F + PackedHundredths(0) + F);
    // Two records are not the document's own: only the text goes.
    EXPECT_EQ(Value(SectionCode::kSalesInvoice, "FV 8", "DPlat"), "<none>");
    EXPECT_EQ(Value(SectionCode::kSalesInvoice, "FV 8", "Dlug"), "<none>");
    // The second record names a document that did not exist, and none may be made for it.
    EXPECT_FALSE(Store(SectionCode::kSalesInvoice).SectionExists("FV 7"));
}

TEST_F(OldCompany, RatesMoveIntoForeignCurrencyReceivables)
{
    // "Dlug" ends after the currency here, so the reader has to accept a record with its later
    // fields left out.
    Write(SectionCode::kSalesInvoice, "2403A",
          {{"Dlug", PackedHundredths(100000) + F + "EUR"}, {"Kurs", "4,3"}, {"DWyst", PackedDay(2024, 3, 5)}});
    Write(SectionCode::kBill, "2403R",
          {{"Dlug", PackedHundredths(500) + F + "USD" + F + PackedDay(2024, 4, 1)},
           {"Kurs", "kurs"},
           {"DWyst", "2024-03-06"}});
    Write(SectionCode::kSalesInvoice, "2403B", {{"Dlug", PackedHundredths(100) + F}, {"Kurs", "4"}});
    // Has a rate but no "Dlug", so there is no receivable to move it into.
    Write(SectionCode::kSalesInvoice, "2403C", {{"Kurs", "4"}});

    RunTwice(orv::finance::MoveRatesIntoReceivables);

    const orv::finance::TDlug euro = Receivable(SectionCode::kSalesInvoice, "2403A");
    ASSERT_NE(euro.Waluta, nullptr);
    EXPECT_EQ(euro.Waluta->Code, "EUR");
    EXPECT_EQ(euro.Amount, Units(1000));
    // The moved rate takes the document's issue date as its day.
    EXPECT_EQ(euro.Rate.Date, orv::util::EncodeDate(2024, 3, 5));
    EXPECT_EQ(euro.Rate.Multiplier, Units(1));
    // The old field held a single rate, so 4.3 fills the mid, buy and sell rates alike, with a
    // multiplier of 1.
    EXPECT_EQ(euro.Rate.MidRate, Units(4.3));
    EXPECT_EQ(euro.Rate.BuyRate, Units(4.3));
    EXPECT_EQ(euro.Rate.SellRate, Units(4.3));
    EXPECT_EQ(Value(SectionCode::kSalesInvoice, "2403A", "Kurs"), "<none>");
    // An unreadable rate is 1; the due date stays.
    const orv::finance::TDlug dollar = Receivable(SectionCode::kBill, "2403R");
    EXPECT_EQ(dollar.Rate.SellRate, Units(1));
    EXPECT_EQ(dollar.Rate.Date, orv::util::EncodeDate(2024, 3, 6));
    EXPECT_EQ(dollar.DueDate, orv::util::EncodeDate(2024, 4, 1));
    // Without a currency only the rate goes; without a receivable nothing.
    EXPECT_EQ(Value(SectionCode::kSalesInvoice, "2403B", "Dlug"), PackedHundredths(100) + F);
    EXPECT_EQ(Value(SectionCode::kSalesInvoice, "2403B", "Kurs"), "<none>");
    EXPECT_EQ(Value(SectionCode::kSalesInvoice, "2403C", "Kurs"), "4");
    const std::string stored = Session().Parametry().ReadString("inne", "waluty", "");
    EXPECT_NE(stored.find("EUR"), std::string::npos);
    EXPECT_NE(stored.find("USD"), std::string::npos);
}

TEST_F(OldCompany, IndexesAreRebuiltAndBalancesComputed)
{
    Write(SectionCode::kSalesInvoice, "2403A", {{"Odbior", "kowalski"}, {"NieZapl", "1"}});
    Write(SectionCode::kBill, "2403R", {{"Odbior", "Kowalski"}});
    Companies().WriteString("Kowalski", "Nazwa", "Jan");
    // An old index naming a document that is not stored, with an unpaid mark; the rebuild must
    // clear both, not just add to them.
    Companies().WriteString("Nowak", "Dok", "stary" + R + "!");
    Companies().WriteString("Nowak", "Dlu", "1");

    RunTwice(orv::finance::RebuildCompanyIndexes);
    // Each document is found by its "Odbior", whatever the case, and the two kinds give two
    // different signs.
    EXPECT_EQ(Company("Kowalski", "Dok"), "2403A" + F + "2403R" + R + "!" + F + "%");
    EXPECT_EQ(Company("Kowalski", "Dlu"), "1");
    EXPECT_EQ(Company("Nowak", "Dok"), "<none>");
    EXPECT_EQ(Company("Nowak", "Dlu"), "<none>");

    // Moves the unpaid mark from the invoice to the bill, so Kowalski's mark must now rest on the
    // second document of the index.
    Store(SectionCode::kSalesInvoice).DeleteKey("2403A", "NieZapl");
    // Points Nowak at the invoice that is no longer unpaid, although its "Odbior" is Kowalski.
    Companies().WriteString("Nowak", "Dok", "2403A" + R + "!");
    Store(SectionCode::kBill).WriteString("2403R", "NieZapl", "1");
    RunTwice(orv::finance::ComputeCompanyBalances);
    EXPECT_EQ(Company("Kowalski", "Dlu"), "1");
    // Unlike the rebuild, this step trusts the index it finds and leaves it unchanged; only the
    // mark is worked out.
    EXPECT_EQ(Company("Nowak", "Dok"), "2403A" + R + "!");
    EXPECT_EQ(Company("Nowak", "Dlu"), "<none>");
}

}  // namespace
