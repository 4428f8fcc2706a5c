/*
 * Checks the date rules of a document: how delivery, payment and due dates move with the issue
 * date, which date counts as the document's own, and which moment a stock movement gets. Most
 * rules are tables of named cases run through one parameterised test each. The follow cases send a
 * series of issue dates through a single IssueDateState and carry the resulting dates along from
 * change to change. A date is a whole number of days with the time of day as its fraction, so
 * May(15) + 0.75 is 15 May at 18:00.
 */
#include "trade/documents/header_dates.h"

#include "util/records/packed_record.h"

#include "trade_test_support.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace orv::trade {
namespace {

// Keeping to one month lets the cases be read as plain differences: from May(24) to May(26) is two
// days.
DateTime May(int day) { return util::EncodeDate(2024, 5, day); }

// The issue date entered with the delivery, payment and due dates given,
// then changed to each date in turn; after each change the dates stand as
// expected (a date not moved keeps its value).
struct FollowCase {
    const char* Name;
    DateTime Sale;
    // No value stands for a document without a payment date, and following must not invent one.
    std::optional<DateTime> Payment;
    // Needed for the payment date to move, but not enough: the date must also have been the issue
    // date at the start.
    bool PaymentsFollow;
    // Applied in order to the same state, so a later change builds on what the earlier ones left.
    std::vector<DateTime> Changes;
    DateTime SaleAfter;
    std::optional<DateTime> PaymentAfter;
    DateTime DueAfter;
};

class FollowIssueDateTest : public testing::TestWithParam<FollowCase> {};

TEST_P(FollowIssueDateTest, DatesFollowTheIssueDate)
{
    const FollowCase& c = GetParam();
    // The document date of 10 May and the due date of 24 May give a term of 14 days, which the
    // expected due dates keep: a change to 12 May gives 26 May.
    IssueDateState state{.DateAtEnter = May(10),
                         .DocumentDateAtEnter = May(10),
                         .LastDate = May(10),
                         .SaleDate = c.Sale,
                         .DueAtEnter = May(24),
                         .PaymentDate = c.Payment};
    DateTime sale = c.Sale;
    std::optional<DateTime> payment = c.Payment;
    DateTime due = May(24);
    for (const DateTime change : c.Changes) {
        // An empty follower means that the date did not move, so the running value is kept and the
        // comparison at the end sees the outcome of the whole series.
        const IssueDateFollowers moved = FollowIssueDate(state, change, c.PaymentsFollow);
        sale = moved.SaleDate.value_or(sale);
        // Unlike the other two, payment may itself be empty, so there is no plain date to hand to
        // value_or as a default.
        if (moved.PaymentDate)
            payment = moved.PaymentDate;
        due = moved.DueDate.value_or(due);
    }
    EXPECT_EQ(sale, c.SaleAfter);
    EXPECT_EQ(payment, c.PaymentAfter);
    EXPECT_EQ(due, c.DueAfter);
}

// A date follows if it equalled the issue date at the start: a delivery on 10 May moves to 12 May,
// one on 8 May stays, and so does a payment on 11 May. The due date follows by its term in either
// case. May(10) + 0.5 is noon of the same day and so counts as no change.
INSTANTIATE_TEST_SUITE_P(
    Changes, FollowIssueDateTest,
    testing::Values(
        FollowCase{"To12", May(10), std::nullopt, false, {May(12)}, May(12), std::nullopt, May(26)},
        FollowCase{"To12Then13", May(10), std::nullopt, false, {May(12), May(13)}, May(13), std::nullopt, May(27)},
        // The dates go back with the issue date.
        FollowCase{
            "To12ThenBackTo10", May(10), std::nullopt, false, {May(12), May(10)}, May(10), std::nullopt, May(24)},
        FollowCase{"EarlierDeliveryStays", May(8), std::nullopt, false, {May(12)}, May(8), std::nullopt, May(26)},
        FollowCase{
            "SameDayMovesNothing", May(10), std::nullopt, false, {May(10) + 0.5}, May(10), std::nullopt, May(24)},
        FollowCase{"PaymentFollowsWhenKept", May(10), May(10), true, {May(12), May(10)}, May(10), May(10), May(24)},
        FollowCase{"PaymentStaysWhenNotKept", May(10), May(10), false, {May(12)}, May(12), May(10), May(26)},
        FollowCase{"PaymentOfAnotherDayStays", May(10), May(11), true, {May(12)}, May(12), May(11), May(26)}),
    [](const testing::TestParamInfo<FollowCase>& info) { return std::string(info.param.Name); });

TEST(FollowIssueDate, DueDateKeepsTheTermCountedFromTheDocumentDate)
{
    // A purchase: the term runs from its invoice's date (5 May), 19 days.
    IssueDateState state{.DateAtEnter = May(10),
                         .DocumentDateAtEnter = May(5),
                         .LastDate = May(10),
                         .SaleDate = May(10),
                         .DueAtEnter = May(24),
                         .PaymentDate = std::nullopt};
    // From 5 to 24 May is 19 days, and 11 May plus 19 days is 30 May. Counting from the issue date
    // of 10 May would give 14 days and a due date of 25 May.
    EXPECT_EQ(FollowIssueDate(state, May(11), false).DueDate, May(30));
}

// The document date: the open document's fields, or a stored document's.
struct DocumentDateCase {
    const char* Name;
    DocumentDateQuery Query;
    // Empty means that the open document's fields are asked; with a value the stored dates come
    // first.
    std::optional<StoredDocumentDates> Stored;
    std::string FieldInvoiceNumber;
    DateTime Expected;
};

class DocumentDateTest : public testing::TestWithParam<DocumentDateCase> {};

TEST_P(DocumentDateTest, PicksTheDateThatCounts)
{
    const DocumentDateCase& c = GetParam();
    // The fields hold 10 and 3 May and the stored dates are 20 and 18 May, so the expected day
    // alone tells which source was picked.
    const DocumentDateFields fields{.IssueDate = May(10), .InvoiceDate = May(3), .InvoiceNumber = c.FieldInvoiceNumber};
    EXPECT_EQ(GetDocumentDate(fields, c.Stored, c.Query), c.Expected);
}

// With InvoiceOnly the invoice date counts if there is an invoice number, and a number of blanks
// is none: "  " gives 10 May, "F/1" gives 3 May. The number must come from the same source as the
// dates, so a stored document without one gives its issue date, 20 May, although the field holds
// "F/1".
INSTANTIATE_TEST_SUITE_P(
    Sources, DocumentDateTest,
    testing::Values(
        DocumentDateCase{"IssueDateWithoutInvoiceField", {}, std::nullopt, "", May(10)},
        DocumentDateCase{"InvoiceFieldOfTheOpenDocument", {.InvoiceDateUsed = true}, std::nullopt, "", May(3)},
        DocumentDateCase{
            "InvoiceOnlyNeedsItsNumber", {.InvoiceDateUsed = true, .InvoiceOnly = true}, std::nullopt, "  ", May(10)},
        DocumentDateCase{
            "InvoiceOnlyWithNumber", {.InvoiceDateUsed = true, .InvoiceOnly = true}, std::nullopt, "F/1", May(3)},
        DocumentDateCase{"StoredIssueDate", {}, StoredDocumentDates{May(20), May(18), "F/2"}, "", May(20)},
        DocumentDateCase{
            "StoredInvoiceDate", {.InvoiceDateUsed = true}, StoredDocumentDates{May(20), May(18), ""}, "", May(18)},
        DocumentDateCase{"StoredInvoiceOnlyWithoutNumber",
                         {.InvoiceDateUsed = true, .InvoiceOnly = true},
                         StoredDocumentDates{May(20), May(18), ""},
                         "F/1",
                         May(20)},
        // An unreadable stored issue date (0) falls back to the fields.
        DocumentDateCase{"StoredIssueMissing", {}, StoredDocumentDates{0, 0, ""}, "", May(10)}),
    [](const testing::TestParamInfo<DocumentDateCase>& info) { return std::string(info.param.Name); });

TEST(StoredDocumentDates, ReadsTheKeysAndCountsADamagedDateAsZero)
{
    test::CompanyStores db;
    // Three documents: one without "DFakt", one with an invoice date of its own and one whose
    // issue date cannot be unpacked.
    db.header.WriteString("2024051", "DWyst", util::DateToPacked(May(20)));
    db.header.WriteString("2024051", "Fakt", "F/9");
    db.header.WriteString("2024052", "DWyst", util::DateToPacked(May(21)));
    db.header.WriteString("2024052", "DFakt", util::DateToPacked(May(2)));
    db.header.WriteString("2024053", "DWyst", "\x7f\x7f\x7f");

    const StoredDocumentDates first = ReadStoredDocumentDates(db.header, "2024051");
    EXPECT_EQ(first.IssueDate, May(20));
    EXPECT_EQ(first.InvoiceDate, May(20));  // "DFakt" defaults to the issue date
    EXPECT_EQ(first.InvoiceNumber, "F/9");
    EXPECT_EQ(ReadStoredDocumentDates(db.header, "2024052").InvoiceDate, May(2));
    // This zero is the value that the "StoredIssueMissing" case above hands on to reach the open
    // document's fields.
    EXPECT_EQ(ReadStoredDocumentDates(db.header, "2024053").IssueDate, 0);
}

struct StampCase {
    const char* Name;
    // Chooses the date that counts: the delivery date if true, the issue date if false. The other
    // one is then ignored.
    bool SaleDateUsed;
    DateTime Sale;
    DateTime Issue;
    DateTime Expected;
};

class StockTimestampTest : public testing::TestWithParam<StampCase> {};

TEST_P(StockTimestampTest, DeliveryOrIssueDateTodayBecomesNow)
{
    const StampCase& c = GetParam();
    // The last argument is the current moment, 15 May at 18:00, passed in so that the result does
    // not depend on the clock.
    EXPECT_EQ(GetStockTimestamp(c.SaleDateUsed, c.Sale, c.Issue, May(15) + 0.75), c.Expected);
}

// A chosen date other than 15 May comes back unchanged, as midnight of its day. "DeliveryToday"
// chooses 15 May and so gets 18:00 of that day, although the issue date is the 14th.
INSTANTIATE_TEST_SUITE_P(Dates, StockTimestampTest,
                         testing::Values(StampCase{"DeliveryDate", true, May(12), May(14), May(12)},
                                         StampCase{"IssueDateWithoutDelivery", false, May(12), May(14), May(14)},
                                         StampCase{"DeliveryToday", true, May(15), May(14), May(15) + 0.75},
                                         StampCase{"IssueToday", false, May(12), May(15), May(15) + 0.75}),
                         [](const testing::TestParamInfo<StampCase>& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace orv::trade
