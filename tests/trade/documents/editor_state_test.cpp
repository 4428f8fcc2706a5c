/*
 * Drives the steps of opening, changing and leaving an entry against a fake main window, then
 * checks two tables of plain answers: the wording of the save question and the header fields a
 * kind uses. A test selects a row and calls OpenSelectedEntry, which works on the shared
 * EditorState and asks the host to arrange, load, save, restore or close. The fake adds a word to
 * one string for those calls, so a single comparison checks both which calls came and their order.
 * Questions go to recording prompts, whose preset answer decides the path taken.
 */
#include "trade/documents/editor_state.h"
#include "trade/documents/header_fields.h"

#include "platform/win1250.h"

#include "trade_test_support.h"

#include <gtest/gtest.h>

namespace orv::trade {
namespace {

using namespace orv::literals;
using model::SectionCode;

// The main window's list and editor, recording what is asked of them.
class FakeHost : public EditorHost {
public:
    int SelectedRow() const override { return selected; }
    // A row past the end reads as empty text instead of indexing outside the vector.
    std::string RowText(int row) const override { return row < static_cast<int>(rows.size()) ? rows[row] : ""; }
    void SelectRow(int row) override { selected = row; }
    void RestoreRowText() override { calls += "restore;"; }
    // Agrees whatever the argument and adds nothing to calls, so the expected strings do not tell
    // whether it was asked.
    bool CloseEmbeddedEditors(bool) override { return true; }
    void ArrangeEditorForKind() override { calls += "arrange;"; }
    void LoadDocument() override { calls += "load;"; }
    void LoadCompany() override { calls += "company;"; }
    void OpenLedgerRow() override { calls += "ledger;"; }
    void OpenFixedAssets() override { calls += "assets;"; }
    void OpenReport() override { calls += "report;"; }
    void CloseEditor() override { calls += "close;"; }
    // The word is added before the result is returned, so a failed save still shows as "save;".
    bool SaveOpenEntry() override
    {
        calls += "save;";
        return saveSucceeds;
    }
    std::string OpenEntryNumber() const override { return "20240312/2024"; }

    // Row 1 carries the text that OpenSelectedEntry may take for a correction; rows 0 and 2 are
    // plain entries to move between.
    std::vector<std::string> rows{"nr 1", "korekta", "nr 2"};
    int selected = -1;
    bool saveSucceeds = true;
    // Grows until a test clears it, so tests clear it just before the step they want to look at.
    std::string calls;
};

class EditorStateTest : public testing::Test {
protected:
    // The selection has already moved when the entry is opened, as after a click in the list. A
    // refused move therefore has to set the row back through the host.
    void Open(int row)
    {
        host_.selected = row;
        OpenSelectedEntry(state_, host_, prompts_);
    }
    EditorState state_{.Section = SectionCode::kSalesInvoice};
    FakeHost host_;
    test::RecordingPrompts prompts_;
};

TEST_F(EditorStateTest, OpeningRowsAndCorrections)
{
    Open(0);
    // The order matters here: the editor is arranged for the kind before the document is loaded
    // into it.
    EXPECT_EQ(host_.calls, "arrange;load;");
    EXPECT_TRUE(state_.EditorShown);
    EXPECT_EQ(state_.Page, EditorPage::kDocuments);
    EXPECT_FALSE(state_.IsChanged());  // loading marks nothing
    // The open entry again: nothing.
    host_.calls.clear();
    Open(0);
    EXPECT_EQ(host_.calls, "");

    // "korekta" beneath a sales invoice opens a correction; ending it
    // returns to the invoices.
    Open(1);
    EXPECT_EQ(state_.Section, SectionCode::kCorrection);
    // Section now says kCorrection, so this field is what still tells which kind of list the
    // correction was opened from.
    EXPECT_EQ(state_.CorrectionBaseKind, SectionCode::kSalesInvoice);
    Open(2);
    EXPECT_EQ(state_.Section, SectionCode::kSalesInvoice);
    EXPECT_FALSE(state_.CorrectionBaseKind);

    // No row: the editor closes.
    host_.calls.clear();
    Open(-1);
    EXPECT_EQ(host_.calls, "close;");
    EXPECT_EQ(state_.Page, EditorPage::kEmpty);
    // Nothing was marked as changed on the way, so none of these moves may ask a question.
    EXPECT_TRUE(prompts_.shown.empty());
}

// The same "korekta" row is judged by the section it stands in: beneath purchases it is an
// ordinary entry, so the section stays and no base kind is set.
TEST_F(EditorStateTest, CorrectionRowInPurchasesOpensAPurchase)
{
    state_.Section = SectionCode::kPurchase;
    Open(1);
    EXPECT_EQ(state_.Section, SectionCode::kPurchase);
    EXPECT_FALSE(state_.CorrectionBaseKind);
}

TEST_F(EditorStateTest, ChangesWhileLoadingAreNotMarks)
{
    // While the counter is above zero MarkChanged has no effect. A raise needs its matching
    // decrement, or real changes made afterwards would go unmarked.
    ++state_.LoadingCounter;
    MarkChanged(state_);
    EXPECT_FALSE(state_.IsChanged());
    --state_.LoadingCounter;
    MarkChanged(state_);
    EXPECT_EQ(state_.ChangeMarker, "Zmieniono");
}

TEST_F(EditorStateTest, AnswersOfTheSaveChangesQuestion)
{
    // The field result tells whether the move to row 2 went through; the entry must still be
    // marked as changed exactly when it did not. The field openRowAfter is compared with both the
    // state's last opened row and the host's selection.
    struct Case {
        int answer;
        bool saveSucceeds;
        bool result;
        const char* calls;
        int openRowAfter;
    };
    // Yes and No both end on row 2 and differ in the call before the load. A failed save and
    // Cancel both stay on row 0, but Cancel reaches the host with no recorded call.
    const Case cases[] = {
        {util::kPromptYes, true, true, "save;arrange;load;", 2},
        {util::kPromptYes, false, false, "save;", 0},  // a warning answered No
        {util::kPromptNo, true, true, "restore;arrange;load;", 2},
        {util::kPromptFirstCustom, true, false, "", 0},  // Cancel
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // The cases share one fixture, so state, host and prompts start afresh; the new host also
        // sets saveSucceeds back to true after the failing case.
        state_ = {.Section = SectionCode::kSalesInvoice};
        host_ = {};
        prompts_.shown.clear();
        Open(0);
        // Drops the "arrange;load;" of row 0, leaving just the calls made by the move to row 2.
        host_.calls.clear();
        MarkChanged(state_);
        prompts_.answer = c.answer;
        host_.saveSucceeds = c.saveSucceeds;
        Open(2);
        ASSERT_EQ(prompts_.shown.size(), 1u);
        EXPECT_EQ(host_.calls, c.calls);
        EXPECT_EQ(state_.LastOpenedRow, c.openRowAfter);
        // The selection was 2 when the question came up, so a 0 here shows that it was put back.
        EXPECT_EQ(host_.selected, c.openRowAfter);
        EXPECT_EQ(state_.IsChanged(), !c.result);
        // The flag has to be down again after a refused move as well as a completed one.
        EXPECT_FALSE(state_.Opening);
    }
}

TEST_F(EditorStateTest, GateAsksOnlyAboutAChangedEntryAndNotWhenForced)
{
    Open(0);
    EXPECT_TRUE(FinishEditing(state_, host_, prompts_));
    MarkChanged(state_);
    // Forcing lets a changed entry go without a question and without a save, and the change mark
    // is dropped with it.
    EXPECT_TRUE(FinishEditing(state_, host_, prompts_, {.Force = true}));
    EXPECT_TRUE(prompts_.shown.empty());
    EXPECT_FALSE(state_.IsChanged());
    EXPECT_EQ(host_.calls.find("save"), std::string::npos);
}

// The Polish participle and pronoun agree with the noun of the kind: "zmieniona" with "ją" for an
// invoice, "zmieniony" with "go" for a bill. The texts hold just a part of the question, and their
// line ends, "\r\n" or "\n", are part of the comparison.
TEST(SaveChangesQuestion, FollowsTheGenderOfTheKind)
{
    const struct {
        SectionCode section;
        bool collective;
        const char* text;
    } cases[] = {
        {SectionCode::kSalesInvoice, false, "została zmieniona.\r\nCzy chcesz ją zachować?"},
        {SectionCode::kBill, false, "został zmieniony.\r\nCzy chcesz go zachować?"},
        {SectionCode::kOrder, true, "Zamówienie Zbiorcze zostało zmienione.\r\nCzy chcesz je zachować?"},
        {SectionCode::kWaste, false, "Odpady zostały zmienione.\nCzy chcesz je zachować?"},
        {SectionCode::kTaxBook, false, "Pozycja nr 7 została zmieniona.\nCzy chcesz ją zachować?"},
    };
    for (const auto& c : cases) {
        const std::string number = c.section == SectionCode::kTaxBook ? "7" : "20240312/2024";
        const std::string text = SaveChangesQuestion(c.section, number, c.collective);
        // The table is UTF-8 and the question is Windows-1250, so the expected text is converted
        // before the search, and the result is converted back to be readable in a failure.
        EXPECT_NE(text.find(platform::Utf8ToWin1250(c.text)), std::string::npos) << platform::Win1250ToUtf8(text);
    }
    // The year and month in front of the number are not shown: "20240312/2024" is "202403"
    // followed by "12/2024".
    EXPECT_NE(SaveChangesQuestion(SectionCode::kBill, "20240312/2024", false).find("12/2024"), std::string::npos);
}

TEST(HeaderFields, ApplicabilityPerKind)
{
    using F = HeaderField;
    // The other three settings objects differ from this one in a single value, so where two rows
    // for the same field and kind disagree, that value is the cause.
    const HeaderFieldSettings plain{};
    HeaderFieldSettings invoiceFields{};
    invoiceFields.InvoiceFieldsOnDeliveryNotes = true;
    HeaderFieldSettings ledger{};
    ledger.LedgerOn = true;
    HeaderFieldSettings saleDates{};
    saleDates.DeliveryDateType = 2;
    const struct {
        F field;
        int kind;
        const HeaderFieldSettings* settings;
        bool used;
    } cases[] = {
        // A receipt has no place of issue, issuer or remarks.
        {F::kPlaceOfIssue, 2, &plain, false},
        {F::kIssuer, 2, &plain, false},
        {F::kRemarks, 2, &plain, false},
        {F::kPaymentMethod, 2, &plain, true},
        // A delivery note with invoice fields shows the payment method and
        // hides the title and the print-prices choice.
        {F::kPaymentMethod, 3, &plain, false},
        {F::kTitle, 3, &plain, true},
        {F::kPrintPrices, 3, &plain, true},
        {F::kPaymentMethod, 3, &invoiceFields, true},
        {F::kTitle, 3, &invoiceFields, false},
        {F::kPrintPrices, 3, &invoiceFields, false},
        // The sale date of an invoice only with a delivery-date form.
        {F::kSaleDate, 1, &plain, false},
        {F::kSaleDate, 1, &saleDates, true},
        {F::kSaleDate, 11, &plain, true},
        // Ledger fields.
        {F::kBusinessEvent, 1, &plain, false},
        {F::kBusinessEvent, 1, &ledger, true},
        {F::kSadNumber, 7, &ledger, true},
        {F::kInvoiceNumber, 6, &ledger, true},
        {F::kInvoiceNumber, 6, &plain, false},
        {F::kAuxiliaryPurchaseButton, 6, &ledger, true},
        {F::kCorrectionReason, 8, &plain, true},
        {F::kIssueDate, 204, &plain, false},
        {F::kOrderButton, 4, &plain, true},
        // The second remarks field gives way to the business event.
        {F::kRemarks2, 1, &plain, true},
        {F::kRemarks2, 1, &ledger, false},
        {F::kIssuer, 1, &plain, true},
    };
    for (const auto& c : cases) {
        // The kinds stand in the table as numbers, the highest being 204, which fits the narrow
        // type of the conversion. The last argument of the check below stays false for the whole
        // table; the due-date checks pass true.
        const SectionCode kind = model::SectionCodeFromInt(static_cast<std::uint8_t>(c.kind));
        EXPECT_EQ(IsHeaderFieldUsed(c.field, kind, *c.settings, false), c.used)
            << "field " << static_cast<int>(c.field) << " kind " << c.kind;
    }
    // The due date: payable documents other than transfers; shown with
    // right 11.
    EXPECT_TRUE(IsHeaderFieldUsed(F::kDueDate, SectionCode::kSalesInvoice, plain, true));
    EXPECT_FALSE(IsHeaderFieldUsed(F::kDueDate, SectionCode::kTransfer, plain, true));
    // Same field, kind and settings as the first due-date check, but with the right withheld: a
    // field can be used and still not shown.
    EXPECT_FALSE(IsHeaderFieldShown(F::kDueDate, SectionCode::kSalesInvoice, plain, true, {.DueDate = false}));
}

}  // namespace
}  // namespace orv::trade
