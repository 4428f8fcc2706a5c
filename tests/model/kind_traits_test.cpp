/*
 * Checks the yes/no predicates over section codes against a table of plain numbers. Each row pairs
 * a predicate with a list of codes, and a flag tells whether those codes are the ones answered
 * with true or the exceptions answered with false. The first test runs the rows over the 256
 * values of a byte; the second checks the order of kDocumentCodes. As the table holds numbers and
 * not enumerators, renumbering a kind that a predicate tests makes its row fail.
 */
#include "model/kind_traits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

using namespace orv::model;

namespace {

struct TraitRow {
    const char* name;
    bool (*predicate)(SectionCode);
    bool allBut;                   // true: every code but the listed ones
    std::vector<int> listedCodes;  // the stored numbers
};

// In an allBut row the codes outside the list must answer true even when no kind has that number:
// HasBuyer lists 2 and 204, so 0 and 255 are expected to have a buyer.
const TraitRow kTraits[] = {
    {"IsPurchaseSide", IsPurchaseSide, false, {6, 11, 204}},
    {"IsOrderOrPurchase", IsOrderOrPurchase, false, {6, 11}},
    {"IsSalesInvoice", IsSalesInvoice, false, {1, 5, 7, 10, 13}},
    {"IsForeignTradeInvoice", IsForeignTradeInvoice, false, {7, 10}},
    {"IsInvoiceOrProforma", IsInvoiceOrProforma, false, {1, 12}},
    {"IsEntryWithoutGoods", IsEntryWithoutGoods, false, {9, 11}},
    {"IsMadeIntoOthers", IsMadeIntoOthers, false, {2, 3, 4, 12, 13}},
    {"HasPositionColumns", HasPositionColumns, false, {1, 2, 3, 5, 6, 7, 8, 10, 12, 13}},
    {"HasBuyer", HasBuyer, true, {2, 204}},
    {"HasReceiver", HasReceiver, true, {2, 11, 204}},
    {"HasStockOptions", HasStockOptions, true, {11, 204}},
    {"HasStockCheckBoxes", HasStockCheckBoxes, true, {9, 11, 204}},
    {"HasSalePriceLevels", HasSalePriceLevels, true, {6, 11, 204}},
    {"EditsComponents", EditsComponents, false, {1, 2, 3, 4, 5, 7, 8, 10, 12, 13, 100}},
    {"HasJpkProcedures", HasJpkProcedures, false, {1, 5, 6, 7, 8, 10, 11, 13}},
    {"HasNameAndNip", HasNameAndNip, false, {1, 5, 7, 8, 10, 13}},
    {"HasIssueDetails", HasIssueDetails, true, {2, 9, 11, 204}},
    {"HasSaleDate", HasSaleDate, false, {1, 5, 7, 8, 10, 11, 12, 13}},
    {"HasPaymentMethod", HasPaymentMethod, false, {1, 2, 5, 6, 7, 8, 10, 11, 12, 13}},
    {"HasTransport", HasTransport, false, {1, 5, 7, 10, 12, 13}},
    {"HasBusinessEvent", HasBusinessEvent, false, {1, 5, 6, 7, 8, 10, 11, 12, 13}},
    {"HasSpecyfikacja", HasSpecyfikacja, true, {2, 4, 6, 8, 9, 11, 204}},
    {"HasReceivableFrame", HasReceivableFrame, true, {4, 100}},
    {"IsTradeDocument", IsTradeDocument, false, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}},
    {"HasUsedDeliveries", HasUsedDeliveries, false, {1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13}},
    {"PrintsOriginalCopyMark", PrintsOriginalCopyMark, false, {1, 2, 3, 5, 7, 8, 10, 11, 12, 13}},
    {"GainsMonthKeysOnImport", GainsMonthKeysOnImport, false, {1, 3, 4, 5, 6, 8, 10, 12, 13}},
    {"IsFixedList", IsFixedList, false, {203, 204, 210}},
    {"IsLedgerRecordList", IsLedgerRecordList, false, {203, 204}},
    {"IsMonthlyLedger", IsMonthlyLedger, false, {200, 201, 202, 205}},
    {"IsStockReport", IsStockReport, false, {211, 214, 215}},
    {"IsGoodsReport", IsGoodsReport, false, {212, 213}},
    {"PrintsSaleDetails", PrintsSaleDetails, true, {3, 4, 5, 204}},
    {"PrintsPaymentTerms", PrintsPaymentTerms, true, {3, 4, 204}},
    {"PrintsAmountInWords", PrintsAmountInWords, true, {2, 4, 204}},
};

// Every stored byte, named or not, answers as the table says: a kind added
// to or dropped from a set by mistake shows here.
TEST(KindTraits, EachPredicateAnswersForExactlyItsKinds)
{
    for (const TraitRow& row : kTraits) {
        // The counter is an int because a std::uint8_t would wrap from 255 to 0 and the loop would
        // never end.
        for (int code = 0; code <= 0xFF; ++code) {
            const bool listed = std::ranges::find(row.listedCodes, code) != row.listedCodes.end();
            // The inequality flips the answer for allBut rows. Code 6 of IsPurchaseSide is listed,
            // and true != false expects true; code 2 of HasBuyer is listed, but true != true
            // expects false.
            EXPECT_EQ(row.predicate(SectionCodeFromInt(static_cast<std::uint8_t>(code))), listed != row.allBut)
                << row.name << " of " << code;
        }
    }
}

TEST(KindTraits, DocumentCodesAreOneToThirteenInOrder)
{
    // The position fixes the number: index 0 must hold code 1 and index 4 code 5, so a swapped or
    // skipped entry fails.
    for (std::size_t i = 0; i < kDocumentCodes.size(); ++i)
        EXPECT_EQ(ToInt(kDocumentCodes[i]), i + 1);
}

}  // namespace
