/*
 * Feeds entry positions and document headers to CheckPositionEntry and CheckDocumentHeader, and
 * compares the verdict, the field to focus and the recorded prompts. Inputs start from a builder
 * whose result passes, and a test then spoils chosen fields, so what is asked can be traced to
 * those changes. RecordingPrompts stands in for the user: its answer is set before a call and its
 * shown list is read afterwards. That list survives from one call to the next within a test, so
 * counts are taken after the first call or after a clear. Expected texts use _w literals because
 * prompts carry Windows-1250 text.
 */
#include "trade/documents/document_validation.h"

#include "platform/win1250.h"

#include "trade_test_support.h"

#include <gtest/gtest.h>

namespace orv::trade {
namespace {

using namespace orv::literals;
using model::SectionCode;

Currency Units(int units) { return Currency::FromUnits(units); }

// A position that passes every check.
PositionCheckInput GoodPosition()
{
    PositionCheckInput input;
    input.Name = "Kawa";
    input.VatLabel = "23 %";
    input.Unit = "szt.";
    input.Price = Units(10);
    input.Quantity = Units(2);
    return input;
}

// The answer is left unset here, as a hard error leaves the user nothing to override: the check
// fails after showing its message.
TEST(PositionCheck, HardErrorsStopWithTheirMessageAndField)
{
    const struct {
        const char* name;
        std::function<void(PositionCheckInput&)> change;
        std::string message;
        CheckedField focus;
    } cases[] = {
        {"no name", [](PositionCheckInput& p) { p.Name = "  "; }, "Nie podano nazwy towaru lub usługi."_w,
         CheckedField::kName},
        {"order without the name to order as",
         [](PositionCheckInput& p) {
             // GoodPosition sets no name to order under, so requiring one on an order is enough to
             // trigger the error.
             p.Kind = SectionCode::kOrder;
             p.OrderAsRequired = true;
         },
         "Nie podano nazwy, pod jaką ma być zakupiony towar."_w, CheckedField::kOrderAs},
        {"no rate", [](PositionCheckInput& p) { p.VatLabel.clear(); }, "Nie określono stawki VAT."_w,
         CheckedField::kVatRate},
    };
    for (const auto& c : cases) {
        // Input and prompts are rebuilt for each case, otherwise one case's change or message
        // would leak into the next.
        PositionCheckInput input = GoodPosition();
        c.change(input);
        test::RecordingPrompts prompts;
        const CheckResult result = CheckPositionEntry(input, prompts);
        EXPECT_FALSE(result.Ok) << c.name;
        EXPECT_EQ(result.Focus, c.focus) << c.name;
        // Comparing the whole list also pins the count: one message, with no warning question
        // after it.
        EXPECT_EQ(prompts.Texts(), std::vector<std::string>{c.message}) << c.name;
    }
}

TEST(PositionCheck, WarningsAreAskedTogetherAndYesOverridesThem)
{
    PositionCheckInput input = GoodPosition();
    input.Unit.clear();
    input.Price = Units(0);
    input.Quantity = Units(0);
    input.PkwiuRequired = true;
    // The row repeats the entry's changed price of 0, not the 10 from GoodPosition, because the
    // repetition warning is about the same name at the same price. SelectedRow keeps its default,
    // so this row counts as another position.
    input.Rows = {{.Name = "Kawa", .Price = Units(0), .Discount = Units(0)}};
    test::RecordingPrompts prompts;
    prompts.answer = util::kPromptYes;
    EXPECT_TRUE(CheckPositionEntry(input, prompts).Ok);
    ASSERT_EQ(prompts.shown.size(), 1u);
    // Five warnings share one prompt, in the check's own order (repetition, symbol, unit, price,
    // quantity), not the order of the assignments above. Each sentence brings its trailing space,
    // which is why a space stands before the blank line.
    EXPECT_EQ(prompts.shown[0].Text, "Pozycja „Kawa” z tą samą ceną powtarza się. Symbol PKWiU nie został określony. "
                                     "Jednostka miary nie została podana. Cena netto wynosi zero złotych. "
                                     "Wybrana ilość towaru wynosi zero. \n\nCzy mimo wszystko chcesz kontynuować?"_w);

    // No keeps the position and sends the focus to the symbol first.
    prompts.answer = util::kPromptNo;
    // The repetition comes first in the text, yet the focus goes to the symbol: a repeated
    // position has no field of its own to send the user to.
    const CheckResult refused = CheckPositionEntry(input, prompts);
    EXPECT_FALSE(refused.Ok);
    EXPECT_EQ(refused.Focus, CheckedField::kPkwiu);
}

// These inputs resemble ones that are stopped or questioned elsewhere. A true result alone would
// not tell silence from an accepted warning, so the empty prompt list is asserted too.
TEST(PositionCheck, WhatDoesNotCountAsAWarning)
{
    const struct {
        const char* name;
        std::function<void(PositionCheckInput&)> change;
    } cases[] = {
        {"another discount is another position",
         [](PositionCheckInput& p) { p.Rows = {{.Name = "Kawa", .Price = Units(10), .Discount = Units(5)}}; }},
        {"the row being edited is no repetition",
         [](PositionCheckInput& p) {
             // Name, price and default discount all match the entry; only SelectedRow, a
             // zero-based index, keeps the row from being reported as a repetition of itself.
             p.Rows = {{.Name = "Kawa", .Price = Units(10)}};
             p.SelectedRow = 0;
         }},
        {"an export invoice asks neither rate nor symbol",
         [](PositionCheckInput& p) {
             // On the default kind an empty rate is a hard error and a missing required symbol is
             // a warning; here both must stay silent.
             p.Kind = SectionCode::kExportInvoice;
             p.KindForcesRate = true;
             p.VatLabel.clear();
             p.PkwiuRequired = true;
         }},
        {"a correction may have no quantity",
         [](PositionCheckInput& p) {
             p.Kind = SectionCode::kCorrection;
             p.Quantity = Units(0);
         }},
        {"batch work is not checked",
         [](PositionCheckInput& p) {
             // The empty name shows that SkipAll bypasses hard errors as well as warnings.
             p.SkipAll = true;
             p.Name.clear();
         }},
    };
    for (const auto& c : cases) {
        PositionCheckInput input = GoodPosition();
        c.change(input);
        test::RecordingPrompts prompts;
        EXPECT_TRUE(CheckPositionEntry(input, prompts).Ok) << c.name;
        EXPECT_TRUE(prompts.shown.empty()) << c.name;
    }
}

TEST(PositionCheck, GrossPricesNameTheGrossPrice)
{
    PositionCheckInput input = GoodPosition();
    input.Price = Units(0);
    input.NetPrices = false;
    test::RecordingPrompts prompts;
    prompts.answer = util::kPromptNo;
    const CheckResult result = CheckPositionEntry(input, prompts);
    EXPECT_EQ(result.Focus, CheckedField::kSalePrice);
    ASSERT_EQ(prompts.shown.size(), 1u);
    // Searching backwards from position 0 can match at index 0 alone, so a result of 0 means the
    // text starts with this sentence. The closing question is left out of the comparison.
    EXPECT_EQ(prompts.shown[0].Text.rfind("Cena brutto wynosi zero złotych. "_w, 0), 0u);
}

// Builds a header that passes without a prompt. Key equals OpenedKey, so it does not count as
// renumbered, and Kind keeps its default until a test sets it.
HeaderCheckInput CompleteHeader()
{
    HeaderCheckInput input;
    input.Key = "2024033/3/2024";
    input.OpenedKey = input.Key;
    input.PaymentMethodShown = true;
    input.PaymentMethod = "przelewem";
    input.PlaceOfIssueShown = true;
    input.PlaceOfIssue = "Kraków"_w;
    input.IssuerShown = true;
    input.Issuer = "Anna";
    // The amount is supplied as a callable, not a value; 123 is simply not zero, which keeps the
    // zero-amount warning away.
    input.AmountToPay = [] { return Units(123); };
    return input;
}

TEST(HeaderCheck, WarningsInTheirOrderFocusTheFirstFieldUnlessOverridden)
{
    HeaderCheckInput input = CompleteHeader();
    input.PlaceOfIssue.clear();
    input.PaymentMethod = " ";
    // The counterparty sentence arrives ready-made and is inserted as it stands, so it must bring
    // its own trailing space.
    input.CounterpartyWarning = "Nie podano kontrahenta. "_w;
    // An empty callable, not one returning zero: it must still produce the zero-amount sentence.
    input.AmountToPay = {};
    test::RecordingPrompts prompts;
    prompts.answer = util::kPromptNo;
    const CheckResult refused = CheckDocumentHeader(input, prompts);
    EXPECT_FALSE(refused.Ok);
    // Payment comes before the place of issue in the check's order, although the test clears the
    // place first.
    EXPECT_EQ(refused.Focus, CheckedField::kPaymentMethod);
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].Text, "Nie podano sposobu zapłaty. Nie podano miejsca wystawienia dokumentu. "
                                     "Nie podano kontrahenta. Wartość do zapłaty wynosi 0 zł. "
                                     "\n\nCzy mimo wszystko chcesz kontynuować?"_w);
    prompts.answer = util::kPromptYes;
    EXPECT_TRUE(CheckDocumentHeader(input, prompts).Ok);
}

TEST(HeaderCheck, TheEntryPositionIsCheckedBeforeTheWarningsExceptInPurchases)
{
    HeaderCheckInput input = CompleteHeader();
    int checks = 0;
    // The stub always refuses and counts its calls, which shows whether the header check consulted
    // the entry position at all.
    input.CheckPosition = [&checks] {
        ++checks;
        return CheckResult{.Ok = false, .Focus = CheckedField::kName};
    };
    // This would raise a warning on its own, so the empty prompt list below proves that the
    // refused position ended the check earlier.
    input.PlaceOfIssue.clear();
    test::RecordingPrompts prompts;
    const CheckResult result = CheckDocumentHeader(input, prompts);
    EXPECT_FALSE(result.Ok);
    EXPECT_EQ(result.Focus, CheckedField::kName);
    EXPECT_EQ(checks, 1);
    EXPECT_TRUE(prompts.shown.empty());

    input.Kind = SectionCode::kPurchase;
    // The place of issue is still empty, so yes lets a warning about it pass. The counter staying
    // at 1 shows that the position was not consulted.
    prompts.answer = util::kPromptYes;
    EXPECT_TRUE(CheckDocumentHeader(input, prompts).Ok);
    EXPECT_EQ(checks, 1);
}

TEST(HeaderCheck, ARenumberedDocumentOnAStoredNumberAsksToReplaceIt)
{
    HeaderCheckInput input = CompleteHeader();
    // The document was opened as number 3 and now carries number 2, which DuplicateKey reports as
    // stored.
    input.Key = "2024032/3/2024";
    input.OpenedKey = "2024033/3/2024";
    input.DuplicateKey = "2024032/3/2024";
    test::RecordingPrompts prompts;
    prompts.answer = util::kPromptNo;
    EXPECT_FALSE(CheckDocumentHeader(input, prompts).Ok);
    ASSERT_EQ(prompts.shown.size(), 1u);
    // The question shows the key without its leading 202403: 2024032/3/2024 becomes 2/3/2024.
    EXPECT_EQ(prompts.shown[0].Text, "Faktura nr 2/3/2024 już istnieje.\r\nCzy chcesz ją zamienić?"_w);
    prompts.answer = util::kPromptYes;
    EXPECT_TRUE(CheckDocumentHeader(input, prompts).Ok);

    // Unchanged keys are never asked about.
    input.OpenedKey = input.Key;
    // DuplicateKey is still set, so the equal keys alone must silence the question. Earlier
    // questions are cleared first, or the list could not be empty.
    prompts.shown.clear();
    EXPECT_TRUE(CheckDocumentHeader(input, prompts).Ok);
    EXPECT_TRUE(prompts.shown.empty());
}

TEST(HeaderCheck, KindsThatOweNothingOrSettleAdvancesAreNotWarnedOfAZeroAmount)
{
    for (SectionCode kind : {SectionCode::kOrder, SectionCode::kCorrection, SectionCode::kSalesInvoice}) {
        HeaderCheckInput input = CompleteHeader();
        input.Kind = kind;
        input.AmountToPay = [] { return Units(0); };
        // An order and a correction pass with a zero amount by their kind; a sales invoice needs
        // this flag.
        input.SettlesAdvanceInvoices = kind == SectionCode::kSalesInvoice;
        input.CorrectionReason = "Zwrot towaru";
        test::RecordingPrompts prompts;
        EXPECT_TRUE(CheckDocumentHeader(input, prompts).Ok) << model::ToInt(kind);
        EXPECT_TRUE(prompts.shown.empty()) << model::ToInt(kind);
    }
    // The counterpart of the loop: the amount is 123 but no reason is given, so the correction is
    // questioned about the reason.
    HeaderCheckInput correction = CompleteHeader();
    correction.Kind = SectionCode::kCorrection;
    test::RecordingPrompts prompts;
    prompts.answer = util::kPromptNo;
    EXPECT_FALSE(CheckDocumentHeader(correction, prompts).Ok);
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].Text.rfind("Nie określono przyczyny wystawienia korekty. "_w, 0), 0u);
}

// Document is the expected phrase in UTF-8, demonstrative included; Name becomes part of the
// test's name.
struct IssuerCase {
    const char* Name;
    SectionCode Kind;
    const char* Document;
};

class MissingIssuer : public testing::TestWithParam<IssuerCase> {};

// The warning names the document the user is saving, as the kind's word
// in the genitive after the demonstrative of its gender.
TEST_P(MissingIssuer, NamesTheDocumentsKind)
{
    HeaderCheckInput input = CompleteHeader();
    input.Kind = GetParam().Kind;
    input.Issuer = " ";
    // Without a reason the correction case would gain a second sentence and fail the exact
    // comparison; the other kinds are given it too.
    input.CorrectionReason = "Zwrot towaru";
    test::RecordingPrompts prompts;
    prompts.answer = util::kPromptNo;
    const CheckResult result = CheckDocumentHeader(input, prompts);
    EXPECT_EQ(result.Focus, CheckedField::kIssuer);
    ASSERT_EQ(prompts.shown.size(), 1u);
    // The prompt is converted to UTF-8 because the expectation is joined from plain literals,
    // unlike the _w texts elsewhere.
    EXPECT_EQ(platform::Win1250ToUtf8(prompts.shown[0].Text),
              "Osoba upoważniona do wystawienia " + std::string(GetParam().Document) +
                  " nie została określona. \n\nCzy mimo wszystko chcesz kontynuować?");
}

// The generator replaces numeric suffixes with names, giving for example
// Kinds/MissingIssuer.NamesTheDocumentsKind/Order. GoogleTest requires these to be unique and
// without spaces.
INSTANTIATE_TEST_SUITE_P(Kinds, MissingIssuer,
                         testing::Values(IssuerCase{"Invoice", SectionCode::kSalesInvoice, "tej faktury"},
                                         IssuerCase{"Order", SectionCode::kOrder, "tego zamówienia"},
                                         IssuerCase{"DeliveryNote", SectionCode::kDeliveryNote, "tego dowodu"},
                                         IssuerCase{"CostEstimate", SectionCode::kCostEstimate, "tego kosztorysu"},
                                         IssuerCase{"Correction", SectionCode::kCorrection, "tej korekty"},
                                         IssuerCase{"Export", SectionCode::kExportInvoice, "tej faktury eksportowej"},
                                         IssuerCase{"Advance", SectionCode::kAdvanceInvoice, "tej faktury zaliczkowej"},
                                         IssuerCase{"Proforma", SectionCode::kProforma, "tej proformy"}),
                         [](const testing::TestParamInfo<IssuerCase>& info) { return info.param.Name; });

}  // namespace
}  // namespace orv::trade
