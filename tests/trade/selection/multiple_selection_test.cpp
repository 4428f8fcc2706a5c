/*
 * Checks the free functions behind working on several selected entries at once: whether a section
 * offers it, which rows the selection shrinks to, and how the Polish questions and warnings read.
 * Each function gets its result from its arguments alone, so the tests need no fixture and no
 * order of calls. The section code is the input they share, since it decides both which rows are
 * dropped and which noun a text uses.
 */
#include "trade/selection/multiple_selection.h"

#include "platform/win1250.h"

#include <gtest/gtest.h>

namespace orv::trade {
namespace {

using namespace orv::literals;
using model::SectionCode;

// The cast keeps only the low eight bits, so values must stay within 0 to 255; 256 would turn into
// 0.
SectionCode Code(int value) { return model::SectionCodeFromInt(static_cast<std::uint8_t>(value)); }

TEST(MultipleSelection, AvailableSections)
{
    // The counter is an int because an eight-bit one would wrap from 255 to 0 and the loop would
    // not end.
    for (int code = 0; code <= 255; ++code) {
        // Fourteen codes pass: twelve from 1 to 13 without 8, then 100 and 150.
        const bool expected = (code >= 1 && code <= 13 && code != 8) || code == 100 || code == 150;
        EXPECT_EQ(IsMultipleSelectionAvailable(Code(code)), expected) << code;
    }
}

TEST(MultipleSelection, RowsAreTheDistinctEntryRowsLessCorrectionsAndTheOwnCompany)
{
    // Five rows shrink to two: the repeated "nr 1/2024" counts once and both "korekta" rows go.
    const std::vector<std::string> invoices = {"nr 1/2024", "korekta", "nr 2/2024", "nr 1/2024", "korekta"};
    EXPECT_EQ(MultipleSelectionRows(invoices, SectionCode::kSalesInvoice),
              (std::vector<std::string>{"nr 1/2024", "nr 2/2024"}));
    for (int code : {5, 7, 10, 13})
        EXPECT_EQ(MultipleSelectionRows({"korekta", "nr 3"}, Code(code)), std::vector<std::string>{"nr 3"}) << code;
    // Other sections keep such a row as any other text.
    EXPECT_EQ(MultipleSelectionRows({"korekta", "korekta"}, SectionCode::kReceipt),
              std::vector<std::string>{"korekta"});
    EXPECT_EQ(MultipleSelectionRows({"Alfa", "Moja firma", "Beta"}, SectionCode::kCompanies),
              (std::vector<std::string>{"Alfa", "Beta"}));
    // The own company's name is dropped only in the companies section; among goods it is ordinary
    // text.
    EXPECT_EQ(MultipleSelectionRows({"Moja firma"}, SectionCode::kGoods), std::vector<std::string>{"Moja firma"});
}

TEST(MultipleSelection, MarkCurrentIsOfferedWithTheOptionOutsideTransfersPurchasesAndWaste)
{
    EXPECT_TRUE(OffersMarkCurrent(true, SectionCode::kSalesInvoice));
    EXPECT_FALSE(OffersMarkCurrent(false, SectionCode::kSalesInvoice));
    // The option is on here, so the refusal comes from the section alone.
    for (int code : {9, 11, 204})
        EXPECT_FALSE(OffersMarkCurrent(true, Code(code))) << code;
}

TEST(MultipleSelection, KindTexts)
{
    EXPECT_EQ(FormatKindText("", SectionCode::kSalesInvoice, 3), "Zaznacz wiele Faktur");
    // Both "@" marks become the section's noun, and the count 7 does not show because the pattern
    // has no place for it.
    EXPECT_EQ(FormatKindText("@ i @", SectionCode::kReceipt, 7), "Paragony i Paragony");
    EXPECT_EQ(DeleteWarning(3, SectionCode::kSalesInvoice),
              "Spowoduje to usunięcie wszystkich zaznaczonych Faktur (łącznie 3).\nCzy na pewno chcesz kontynuować?"_w);
    EXPECT_EQ(SaveQuestion(2, SectionCode::kBill).Text,
              "Czy na pewno chcesz ponownie zapisać wszystkie zaznaczone Rachunki (łącznie 2)?"_w);
    EXPECT_EQ(MarkCurrentQuestion(4, SectionCode::kSalesInvoice).Text,
              "Czy na pewno chcesz oznaczyć wszystkie zaznaczone Faktury (łącznie 4) jako bieżące?"_w);
    // The literal is split because a hex escape takes in every hex digit after it: "\xA0Alfa"
    // would read the A as part of the escape.
    const BatchQuestion question = DeleteQuestion({"nr 1\xA0\xA0"
                                                   "Alfa"},
                                                  SectionCode::kSalesInvoice);
    EXPECT_EQ(question.Text, "Czy na pewno chcesz usunąć wszystkie zaznaczone Faktury?"_w);
    EXPECT_EQ(question.Detail, "Zaznaczone Faktury: nr 1\xA0\xA0"
                               "Alfa");
}

TEST(MultipleSelection, SelectedEntriesTextTrimsJoinsAndCutsAt1500Characters)
{
    // Ordinary and no-break spaces go from both ends of each entry, while the pair inside the
    // second entry stays.
    EXPECT_EQ(SelectedEntriesText({" nr 1\xA0\xA0", "\xA0nr 2\xA0\xA0"
                                                    "Beta "},
                                  SectionCode::kSalesInvoice),
              "Zaznaczone Faktury: nr 1, nr 2\xA0\xA0"
              "Beta");
    // Uncut, this would be 20 characters of prefix, 200 entries of 11 and 199 separators of 2, so
    // 2618 in all. The cut leaves 1500 and the dots come on top, hence 1503.
    const std::vector<std::string> many(200, "nr 123/2024");
    const std::string text = SelectedEntriesText(many, SectionCode::kSalesInvoice);
    EXPECT_EQ(text.size(), 1503U);
    EXPECT_EQ(text.substr(1500), "...");
    EXPECT_EQ(text.substr(0, 33), "Zaznaczone Faktury: nr 123/2024, ");
    // Exactly at the limit nothing is cut.
    const std::string prefix = "Zaznaczone Faktury: ";
    // The prefix has 20 characters, so 1480 letters bring the text to 1500 exactly.
    const std::string exact = SelectedEntriesText({std::string(1500 - prefix.size(), 'x')}, SectionCode::kSalesInvoice);
    EXPECT_EQ(exact.size(), 1500U);
    EXPECT_NE(exact.substr(1497), "...");
}

}  // namespace
}  // namespace orv::trade
