/*
 * Reads old packed payment texts and checks the records that come out. A text is a run of records
 * divided by R, with fields inside a record divided by F; ParsePlat gives invoices with their
 * repayments, ParseDPlat gives documents with one date and an amount. Both take a currency list
 * that they fill as codes turn up, and the records point to its entries, so the list has to live
 * as long as the records are used. The kind of a document travels as a prefix byte of its number,
 * which the parsers leave in place.
 */
#include "finance/receivables/legacy_payments.h"

#include "platform/win1250.h"
#include "receivables_test_support.h"
#include "util/dates/date_time.h"

#include <gtest/gtest.h>

using namespace orv::literals;
using namespace orv::test;
using orv::Currency;
using orv::finance::ParseDPlat;
using orv::finance::ParsePlat;
using orv::finance::TPlatItem;
using orv::model::SectionCode;

namespace {

// Inside a repayment this byte comes before the document number. The same byte at the start of a
// number marks a correction, so its meaning depends on where it stands.
const std::string Ref(1, '\x98');
const std::string Title(1, '\xA8');

orv::DateTime Day(int year, int month, int day) { return orv::util::EncodeDate(year, month, day); }

TEST(LegacyDocumentKind, FirstByteNamesTheKind)
{
    struct Case {
        std::string number;
        SectionCode kind;
        std::string bare;
    };
    // A known prefix byte picks the kind and is cut from the number. Without one, or with an
    // unlisted byte such as \x99, the document is a sales invoice and its number stays whole. The
    // literal before "E/1" is split because a hex escape would otherwise take the E as one more
    // digit.
    for (const Case& c : std::vector<Case>{{"\x98K 1", SectionCode::kCorrection, "K 1"},
                                           {"\x9AWZ 1", SectionCode::kDeliveryNote, "WZ 1"},
                                           {"\x9D"
                                            "KO",
                                            SectionCode::kCostEstimate, "KO"},
                                           {"\x90R", SectionCode::kBill, "R"},
                                           {"\xA1Z", SectionCode::kOrder, "Z"},
                                           {"\xA2"
                                            "E/1",
                                            SectionCode::kExportInvoice, "E/1"},
                                           {"FV 1/24", SectionCode::kSalesInvoice, "FV 1/24"},
                                           {"\x99X", SectionCode::kSalesInvoice, "\x99X"},
                                           {"", SectionCode::kSalesInvoice, ""}}) {
        EXPECT_EQ(orv::finance::GetLegacyDocumentKind(c.number), c.kind) << c.bare;
        EXPECT_EQ(orv::finance::LegacyDocumentNumber(c.number), c.bare);
    }
}

// Invoices with and without repayments, in złoty and in euro.
const std::string kPlat = "FV 1/24" + F + PackedDay(2024, 3, 1) + PackedDay(2024, 3, 15) + "1.234,50EUR" + R +
                          "\x98K 2" + F + PackedDay(2024, 3, 2) + PackedDay(2024, 3, 16) + "-200,00" + F + "'" +
                          "50,00" + Ref + "KP 1" + Title + "gotówka"_w + F + PackedDay(2024, 3, 20) + "-250,00" + Ref +
                          "tylko numer" + F + PackedDay(2024, 3, 21) + "1,00" + R + "FV 3" + F + PackedDay(2024, 4, 1) +
                          PackedDay(2024, 4, 8) + "1.234,50";

TEST(ParsePlat, InvoicesWithTheirRepayments)
{
    orv::model::TWalutyLista currencies;
    const auto records = ParsePlat(kPlat, currencies);
    ASSERT_EQ(records.size(), 3u);

    EXPECT_EQ(records[0].Number, "FV 1/24");
    EXPECT_EQ(records[0].Date, Day(2024, 3, 1));
    EXPECT_EQ(records[0].DueDate, Day(2024, 3, 15));
    EXPECT_EQ(records[0].Amount, Units(1234.5));
    ASSERT_NE(records[0].Currency, nullptr);
    // Pointers are compared, not codes: looking EUR up again must return the very entry the record
    // refers to.
    EXPECT_EQ(records[0].Currency, currencies.FindOrAdd("EUR", false));
    EXPECT_TRUE(records[0].Items.empty());

    EXPECT_EQ(records[1].Number, "\x98K 2");
    EXPECT_EQ(records[1].Amount, Units(-200));
    EXPECT_EQ(records[1].Currency, nullptr);
    // The first repayment has an apostrophe where the others have a packed date, and it takes the
    // invoice's own date, 2 March. The number and the title are each optional: the second item
    // lacks a title and the third lacks both, which gives empty strings.
    EXPECT_EQ(records[1].Items, (std::vector<TPlatItem>{{Day(2024, 3, 2), Units(50), "KP 1", "gotówka"_w},
                                                        {Day(2024, 3, 20), Units(-250), "tylko numer", ""},
                                                        {Day(2024, 3, 21), Units(1), "", ""}}));

    // The text ends without a closing R, and the last record is still read in full.
    EXPECT_EQ(records[2].Amount, Units(1234.5));
    EXPECT_EQ(records[2].Currency, nullptr);
    // Amounts without a code leave the currency null and add nothing to the list, so EUR is the
    // one entry.
    EXPECT_EQ(currencies.Count(), 1);
}

TEST(ParsePlat, SkippingRepaymentsReadsTheSameInvoices)
{
    orv::model::TWalutyLista currencies;
    const auto records = ParsePlat(kPlat, currencies, {.SkipItems = true});
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[1].Amount, Units(-200));
    // The repayments are dropped but still have to be stepped over; finding FV 3 next shows that
    // reading resumes at the right record.
    EXPECT_TRUE(records[1].Items.empty());
    EXPECT_EQ(records[2].Number, "FV 3");
}

TEST(ParseDPlat, DocumentsWithAmountAndCurrency)
{
    orv::model::TWalutyLista currencies;
    const auto records = ParseDPlat("\x9AWZ 1" + F + PackedDay(2024, 5, 2) + "12,00" + R + "\x90R 2" + F +
                                        PackedDay(2024, 5, 3) + "1.000,00USD" + R,
                                    currencies);
    // The R at the end closes the second record and does not start an empty third one.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].Number, "\x9AWZ 1");
    EXPECT_EQ(records[0].Date, Day(2024, 5, 2));
    EXPECT_EQ(records[0].Amount, Units(12));
    EXPECT_EQ(records[1].Amount, Units(1000));
    ASSERT_NE(records[1].Currency, nullptr);
    EXPECT_EQ(records[1].Currency->Code, "USD");
    // This layout carries a single date, so the due date stays at zero.
    EXPECT_EQ(records[1].DueDate, 0);
}

TEST(LegacyPayments, BrokenTextsReadWithoutFailing)
{
    orv::model::TWalutyLista currencies;
    // The texts stop or go wrong at different points: nothing at all, a lone separator, a date cut
    // short, letters where the amount belongs, and a repayment with its marks but no content.
    for (const std::string& text :
         {std::string(), F, "A" + F, "A" + F + "ab", "A" + F + PackedDay(2024, 1, 1) + "x" + F + F + R + F,
          "A" + F + "\x01\x02\x03\x04\x05\x06\x07\x08" + "abc" + F + "'" + Ref + Title, "A" + F + "\xFF\xFF\xFF\xFF"}) {
        EXPECT_NO_THROW((void)ParsePlat(text, currencies));
        EXPECT_NO_THROW((void)ParseDPlat(text, currencies));
    }
    // A date that is too short does not drop the record: it is kept, with zero for the date and
    // the amount.
    const auto records = ParsePlat("A" + F + "ab", currencies);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].Date, 0);
    EXPECT_EQ(records[0].Amount, Currency());
}

}  // namespace
