/*
 * Checks the helpers behind picking a source document to import or accept: which kinds and cards
 * are offered and in what order, which month opens first, what key a picked row stands for, and
 * when an acceptance may be confirmed. The tests feed small literal inputs straight into one
 * function and compare its result, so they share no state and can run in any order. Where many
 * inputs matter they sit in a table, and a trace or index names the case that failed.
 */
#include "trade/imports/import_choice.h"

#include "platform/win1250.h"
#include "util/dates/date_time.h"

#include <gtest/gtest.h>

namespace orv::trade {
namespace {

using namespace orv::literals;
using model::SectionCode;

// The value passes through an 8-bit cast, so it must lie in 0 to 255; 256 would quietly become
// code 0.
SectionCode Code(int value) { return model::SectionCodeFromInt(static_cast<std::uint8_t>(value)); }

// Order and duplicates are kept as given, because the tests below depend on both.
SectionCodes Codes(std::initializer_list<int> values)
{
    SectionCodes codes;
    for (int value : values)
        codes.push_back(Code(value));
    return codes;
}

// The key is the six digits of the chosen month followed by the text between "nr " and the first
// pair of no-break spaces. "nr 12/2024" in March 2024 gives "202403" + "12/2024". Without such a
// pair the number runs to the end of the row.
TEST(ImportRowKey, TheRowNumberGoesBehindTheMonthKeyOfTheChosenMonth)
{
    // The literals are split after \xA0 because a hex escape swallows every hex digit behind it:
    // "\xA0Firma" would read the F as part of the escape. "Oddzial" needs no split, as O is not a
    // hex digit.
    const struct {
        const char* row;
        int card;
        int year, month;
        const char* key;
    } cases[] = {
        {"nr 12/2024\xA0\xA0"
         "Firma Sp. z o.o.",
         1, 2024, 3, "20240312/2024"},
        // The number is cut at the first pair of no-break spaces only.
        {"nr 12/2024\xA0"
         "Firma",
         1, 2024, 3,
         "20240312/2024\xA0"
         "Firma"},
        {"nr 12/2024\xA0\xA0", 1, 2024, 3, "20240312/2024"},
        {"nr 12/2024", 1, 2024, 3, "20240312/2024"},
        {"nr 12/2024\xA0\xA0"
         "Firma\xA0\xA0Oddzial",
         1, 2024, 3, "20240312/2024"},
        // The key follows the chosen month, not the number's.
        {"nr 12/2024\xA0\xA0"
         "Firma",
         1, 2023, 12, "20231212/2024"},
        {"nr 1/10/2024\xA0\xA0"
         "Firma",
         3, 2024, 10, "2024101/10/2024"},
        {"nr ZAL 5\xA0\xA0"
         "Firma",
         13, 2025, 1, "202501ZAL 5"},
        // A card that is no trade document keys its rows by their text.
        {"Kawa zestaw", 100, 2024, 3, "Kawa zestaw"},
        {"nr 12/2024\xA0\xA0"
         "Firma",
         200, 2024, 3,
         "nr 12/2024\xA0\xA0"
         "Firma"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        // The month is passed as its first day; the key shows only its year and month.
        EXPECT_EQ(ImportRowKey(c.row, Code(c.card), util::EncodeDate(c.year, c.month, 1)), c.key);
    }
}

// The result is the go-to list with the unsuitable kinds taken out, so its order survives: {10, 3,
// 1, 200} for kind 6 gives {10, 3, 1}. A suitable kind that is not in the go-to list is not added,
// which is why {2, 4, 6} gives nothing for kind 13.
TEST(ListImportSourceKinds, TakesTheSourcesOfTheCurrentKindInTheGoToListsOrder)
{
    const SectionCodes all = Codes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 100, 150, 200});
    const struct {
        SectionCodes goTo;
        int current;
        SectionCodes kinds;
    } cases[] = {
        {all, 8, Codes({1, 2, 3, 5, 7, 10, 12, 13})},
        {all, 6, Codes({1, 2, 3, 5, 7, 10, 12, 13})},
        // A kind does not take positions from itself...
        {all, 2, Codes({1, 3, 5, 7, 10, 12, 13})},
        {all, 12, Codes({1, 2, 3, 5, 7, 10, 13})},
        // ...except the invoices and their like, which always qualify.
        {all, 1, Codes({1, 2, 3, 5, 7, 10, 12, 13})},
        // An advance invoice is settled by invoices only.
        {all, 13, Codes({1})},
        {Codes({10, 3, 1, 200}), 6, Codes({10, 3, 1})},
        {Codes({2, 4, 6}), 13, {}},
        {{}, 6, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(model::ToInt(Code(c.current)));
        EXPECT_EQ(ListImportSourceKinds(c.goTo, Code(c.current)), c.kinds);
    }
}

TEST(ImportCards, OfferedCodesInTheGoToListComeFirstThenTheOthersByCode)
{
    // 3 and 1 are offered and follow the go-to list; 5 is listed but not offered and drops out; 12
    // is offered but not listed and comes last.
    EXPECT_EQ(ImportCards(Codes({3, 5, 1}), {Code(1), Code(3), Code(12)}), Codes({3, 1, 12}));
    EXPECT_EQ(ImportCards({}, {Code(100), Code(1), Code(13)}), Codes({1, 13, 100}));
    // A code listed twice in the go-to list is one card.
    EXPECT_EQ(ImportCards(Codes({5, 5, 2}), {Code(2), Code(5)}), Codes({5, 2}));
    // The go-to list only orders cards, it brings none of its own.
    EXPECT_EQ(ImportCards(Codes({1, 2}), {}), SectionCodes{});
}

// The ampersand in a label marks the access key of the caption, so it belongs to the expected
// text.
TEST(ImportCards, NamesAndRowLabels)
{
    EXPECT_EQ(ImportCardName(SectionCode::kGoods), "Towar złożony"_w);
    EXPECT_EQ(ImportCardName(SectionCode::kSalesInvoice), "Faktura");
    EXPECT_EQ(ImportRowLabel(SectionCode::kGoods), "&Nazwa:");
    for (int ledger : {200, 201, 202, 205})
        EXPECT_EQ(ImportRowLabel(Code(ledger)), "&Pozycja:");
    EXPECT_EQ(ImportRowLabel(SectionCode::kFixedAssets), "&Numer:");
    EXPECT_EQ(ImportRowLabel(SectionCode::kReceipt), "&Numer:");
}

TEST(ImportStartMonth, TheLatestMonthOrElseTodaysMonth)
{
    // A day in the middle of the month, so that returning today itself instead of the first of
    // December would fail.
    const DateTime today = util::EncodeDate(2026, 12, 14);
    const auto month = [](int y, int m) { return static_cast<std::int32_t>(util::EncodeDate(y, m, 1)); };
    // The latest month stands in the middle, so taking the first or the last entry would not pass.
    EXPECT_EQ(ImportStartMonth({month(2024, 3), month(2025, 1), month(2024, 11)}, today), month(2025, 1));
    EXPECT_EQ(ImportStartMonth({}, today), month(2026, 12));
}

TEST(Acceptance, CaptionSourceRowsAndRememberedKeys)
{
    EXPECT_EQ(AcceptanceCaption(SectionCode::kAdvanceInvoice), "Końcowa"_w);
    EXPECT_EQ(AcceptanceCaption(SectionCode::kOrder), "Akceptuj");
    // This undoes the key built for a row: the six digits "202403" are dropped and "nr " is put in
    // front of the rest.
    EXPECT_EQ(AcceptanceSourceRow("2024037/Z/2024"), "nr 7/Z/2024");
    EXPECT_EQ(AcceptanceChoiceKey(SectionCode::kOrder), "akceptuj6");
    EXPECT_EQ(ImportChoiceKey(SectionCode::kProforma), "importuj12");
}

// The expected row is an index into {3, 1, 5}: a remembered 5 gives 2, a remembered 0 matches
// nothing and gives 0, and direct acceptance gives 1, where code 1 stands.
TEST(Acceptance, PreselectedKind)
{
    const SectionCodes kinds = Codes({3, 1, 5});
    const struct {
        int remembered;
        bool direct;
        int row;
    } cases[] = {
        {5, false, 2},
        {0, false, 0},
        // A remembered kind that is no longer listed: the first.
        {12, false, 0},
        // Direct acceptance takes the invoice whatever was remembered.
        {5, true, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AcceptancePreselectedRow(kinds, c.remembered, c.direct), c.row) << c.remembered << c.direct;
    // Direct acceptance without an invoice in the list falls back to the first row.
    EXPECT_EQ(AcceptancePreselectedRow(Codes({3, 5}), 0, true), 0);
    // With no kinds there is no row to select, and -1 must not be used as an index.
    EXPECT_EQ(AcceptancePreselectedRow({}, 1, true), -1);
}

TEST(Acceptance, OkConfirmsOnlyAFreeCompleteNumberWithACheckedSource)
{
    const struct {
        // Fields a case does not name keep their defaults. The last two cases expect a
        // confirmation without naming NumberTaken, so its default has to be false.
        AcceptanceState state;
        bool may;
    } cases[] = {
        {{.NumberTaken = false, .NumberComplete = true}, true},
        {{.NumberTaken = true, .NumberComplete = true}, false},
        {{.NumberTaken = false, .NumberComplete = false}, false},
        {{.NumberComplete = true, .SourcesShown = true, .CheckedSources = 0}, false},
        {{.NumberComplete = true, .SourcesShown = true, .CheckedSources = 2}, true},
        // Without the source list its checks do not count.
        {{.NumberComplete = true, .SourcesShown = false, .CheckedSources = 0}, true},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(AcceptanceMayConfirm(cases[i].state), cases[i].may) << i;
}

}  // namespace
}  // namespace orv::trade
