/*
 * Checks what happens when a document is confirmed: it is checked, its positions' goods are
 * stored, it is saved and then offered for output. A refusal or failure at one step must keep the
 * later ones from happening, which the tests see from the stores, the recorded prompts and the
 * keys that reached the output service. The last test covers the search for a number already in
 * use among the stored keys.
 */
#include "trade/documents/document_confirmation.h"

#include "util/dates/date_time.h"

#include "trade_test_support.h"

#include <gtest/gtest.h>

namespace orv::trade {
namespace {

using model::SectionCode;

// Counts every header field as used, so the tests do not hang on which fields a kind has.
struct AllFields : HeaderFieldRules {
    bool IsHeaderFieldUsed(SectionCode, HeaderField) const override { return true; }
};

// Stands in for printing: it notes the key of each document offered and answers with the outcome
// the test has set.
class RecordingOutput : public DocumentOutputService {
public:
    OutputOutcome OutputDocument(SectionCode, std::string_view key) override
    {
        keys.emplace_back(key);
        return outcome;
    }
    // No duplicates here.
    OutputOutcome OutputDuplicate(SectionCode, std::string_view) override { return OutputOutcome::kNotOffered; }
    std::vector<std::string> keys;
    OutputOutcome outcome = OutputOutcome::kDone;
};

class ConfirmTest : public testing::Test {
protected:
    ConfirmServices Services()
    {
        return {.Stores = {.Database = &db_.Database(),
                           .Header = &db_.header,
                           .Positions = &db_.positions,
                           .Settings = &db_.settings,
                           .Companies = &db_.companies},
                .Save = {.Events = &events_, .Prompts = &prompts_},
                .Output = &output_};
    }
    // A valid request to start from. The key is "202403" followed by the number "3/3/2024", and
    // the opened key is the same, so the document does not clash with itself.
    ConfirmRequest Request()
    {
        ConfirmRequest request;
        request.Check.Key = "2024033/3/2024";
        request.Check.OpenedKey = request.Check.Key;
        request.Check.AmountToPay = [] { return Currency::FromUnits(10); };
        request.Save.Context.Kind = SectionCode::kSalesInvoice;
        request.Save.Context.Fields = &fields_;
        request.Save.Context.Rates = &rates_;
        request.Save.Key = request.Check.Key;
        request.Save.Number = "3/3/2024";
        return request;
    }
    // The record is built on demand, and built_ counts how often, which shows whether the
    // confirmation got as far as asking for it.
    std::function<DocumentRecord()> Record()
    {
        return [this] {
            ++built_;
            DocumentRecord record;
            record.Counterparty = "Alfa";
            record.Positions = {{.Name = "Kawa", .Price = Currency::FromUnits(10), .VatLabel = "23 %"}};
            return record;
        };
    }

    test::CompanyStores db_;
    DocumentEvents events_;
    test::RecordingPrompts prompts_;
    RecordingOutput output_;
    AllFields fields_;
    VatRateList rates_;
    int built_ = 0;
};

TEST_F(ConfirmTest, ARefusedCheckWritesNothingAndOffersNothing)
{
    ConfirmRequest request = Request();
    // Request() fills in no place of issue, so showing the field makes the check ask about it, and
    // the "no" answer refuses the confirmation.
    request.Check.PlaceOfIssueShown = true;
    prompts_.answer = util::kPromptNo;
    const ConfirmResult result = ConfirmDocument(Services(), request, Record(), prompts_);
    EXPECT_EQ(result.Outcome, ConfirmOutcome::kRefused);
    EXPECT_EQ(result.Focus, CheckedField::kPlaceOfIssue);
    EXPECT_EQ(built_, 0);
    EXPECT_TRUE(db_.Dump().empty());
    EXPECT_TRUE(output_.keys.empty());
}

TEST_F(ConfirmTest, TheSavedDocumentIsOfferedForOutputAndStaysOpenWhenNothingWasMade)
{
    // Closing the offer without output keeps the document open, though it is saved. With the offer
    // left out the same outcome is never asked for, so the document closes.
    const struct {
        OutputOutcome output;
        bool withoutOffer;
        ConfirmOutcome expected;
        size_t offers;
    } cases[] = {
        {OutputOutcome::kDone, false, ConfirmOutcome::kSavedAndClosed, 1},
        {OutputOutcome::kNotOffered, false, ConfirmOutcome::kSavedAndClosed, 1},
        {OutputOutcome::kClosedWithoutOutput, false, ConfirmOutcome::kSavedAndOpen, 1},
        {OutputOutcome::kClosedWithoutOutput, true, ConfirmOutcome::kSavedAndClosed, 0},
    };
    for (const auto& c : cases) {
        // The rounds share one output service, so keys from the round before would spoil the
        // count.
        output_.keys.clear();
        output_.outcome = c.output;
        ConfirmRequest request = Request();
        request.WithoutPrintOffer = c.withoutOffer;
        const ConfirmResult result = ConfirmDocument(Services(), request, Record(), prompts_);
        EXPECT_EQ(result.Outcome, c.expected) << static_cast<int>(c.output);
        EXPECT_EQ(result.Key, "2024033/3/2024");
        EXPECT_EQ(output_.keys.size(), c.offers);
        EXPECT_EQ(db_.header.ReadString("2024033/3/2024", "Odbior", ""), "Alfa");
        EXPECT_EQ(db_.positions.ReadString("2024033/3/2024", "naz", ""), "Kawa");
    }
}

TEST_F(ConfirmTest, AFailedSaveIsReportedAndNotOffered)
{
    test::RecordingListener failing;
    // The listener fails while the save is being announced, so the checks below also show that no
    // header stays behind.
    failing.failSaved = true;
    events_.Subscribe(failing);
    const ConfirmResult result = ConfirmDocument(Services(), Request(), Record(), prompts_);
    // The listener is a local object and would be destroyed before events_, which must not keep a
    // reference to it.
    events_.Unsubscribe(failing);
    EXPECT_EQ(result.Outcome, ConfirmOutcome::kSaveFailed);
    EXPECT_TRUE(output_.keys.empty());
    EXPECT_FALSE(db_.header.SectionExists("2024033/3/2024"));
    EXPECT_EQ(prompts_.shown.size(), 1u);
}

TEST_F(ConfirmTest, TheEnteredPositionsGoodsAreStoredBeforeTheSaveAndARefusalSavesNothing)
{
    // The refused round has to come first: both rounds use the same stores, and a document saved
    // earlier would already be there.
    for (const bool stored : {false, true}) {
        ConfirmRequest request = Request();
        // Starts as true so that the check below also fails if the callback is never called.
        bool savedBefore = true;
        request.StorePositionGoods = [&] {
            savedBefore = db_.header.SectionExists("2024033/3/2024");
            return stored;
        };
        const ConfirmResult result = ConfirmDocument(Services(), request, Record(), prompts_);
        EXPECT_FALSE(savedBefore) << stored;
        EXPECT_EQ(result.Outcome, stored ? ConfirmOutcome::kSavedAndClosed : ConfirmOutcome::kRefused);
        EXPECT_EQ(result.Focus, stored ? std::nullopt : std::optional(CheckedField::kName));
        EXPECT_EQ(db_.header.SectionExists("2024033/3/2024"), stored);
    }
}

TEST_F(ConfirmTest, TheDuplicateNumberIsFoundAmongTheKindsStoredKeys)
{
    // A longer number ending in the same text, and a number of letters
    // stored in the other case.
    for (const char* key : {"20240317/3/2024", "2024037/3/2024", "202403fv1/3/2024", "2024015/1/2024"})
        db_.header.WriteString(key, "Odbior", "Alfa");
    test::FixedDate date;
    model::TNumberingOptions options;
    model::TNumeracjaKartotek schemes({.Settings = db_.settings, .Options = options, .Services = date});
    test::OneStore stores(db_.header);
    const DuplicateNumberFinder find = MakeDuplicateNumberFinder(schemes, stores);
    // The date is in June while the matching keys start with 202403 and 202401, so the match does
    // not depend on the month of the date.
    const DateTime june = util::EncodeDate(2024, 6, 1);
    // "7/3/2024" must find "2024037/3/2024" and not "20240317/3/2024", which ends in the same
    // text. "FV1/3/2024" matches the key stored in small letters, but the key returned has the
    // letters as typed. A document's own old key is no duplicate, and an empty text means none was
    // found.
    const struct {
        const char* number;
        const char* oldKey;
        const char* expected;
    } cases[] = {
        {"7/3/2024", "", "2024037/3/2024"},
        {"17/3/2024", "", "20240317/3/2024"},
        {"5/1/2024", "", "2024015/1/2024"},
        {"FV1/3/2024", "", "202403FV1/3/2024"},
        {"7/3/2024", "2024037/3/2024", ""},
        {"27/3/2024", "", ""},
        {"3/2024", "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(find(SectionCode::kSalesInvoice, c.number, june, c.oldKey), c.expected) << c.number;
}

}  // namespace
}  // namespace orv::trade
