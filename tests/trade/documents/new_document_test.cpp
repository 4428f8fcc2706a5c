#include "trade/documents/header_fields.h"
#include "trade/documents/new_document.h"

#include "platform/win1250.h"
#include "util/dates/date_time.h"
#include "util/records/packed_record.h"

#include "trade_test_support.h"

#include <gtest/gtest.h>

namespace orv::trade {
namespace {

using namespace orv::literals;
using model::SectionCode;

// Answers the number question as told; may store a document first, as
// another installation would while the question is open.
class ScriptedConfirmation : public NumberConfirmation {
public:
    std::optional<std::string> TryConfirmNumber(const NumberQuestion& question) override
    {
        asked.push_back(question);
        if (whileAsked)
            whileAsked();
        return answer ? std::optional(*answer) : (cancel ? std::nullopt : std::optional(question.Number));
    }
    std::vector<NumberQuestion> asked;
    std::optional<std::string> answer;
    bool cancel = false;
    std::function<void()> whileAsked;
};

struct AllFields : HeaderFieldRules {
    bool IsHeaderFieldUsed(SectionCode, HeaderField) const override { return true; }
};

class NewDocumentTest : public testing::Test {
protected:
    NewDocumentTest()
    {
        db_.header.WriteString("2024031/3/2024", "Odbior", "Alfa");
        db_.header.WriteString("2024032/3/2024", "Odbior", "Beta");
    }
    NewDocumentMaker Maker(NewDocumentOptions options = {})
    {
        return NewDocumentMaker({.Schemes = &schemes_,
                                 .Stores = &stores_,
                                 .Settings = &db_.settings,
                                 .Fields = &fields_,
                                 .Confirmation = &confirmation_,
                                 .Prompts = &prompts_,
                                 .NewDocumentDate = [this](SectionCode kind) { return date_.GetNewDocumentDate(kind); },
                                 .Issuer = "Anna",
                                 .Options = options});
    }
    std::string Key(const std::string& key, const char* name) { return db_.header.ReadString(key, name, "<none>"); }

    test::CompanyStores db_;
    test::FixedDate date_;
    model::TNumberingOptions options_;
    model::TNumeracjaKartotek schemes_{{.Settings = db_.settings, .Options = options_, .Services = date_}};
    test::OneStore stores_{db_.header};
    AllFields fields_;
    ScriptedConfirmation confirmation_;
    test::RecordingPrompts prompts_;
};

TEST_F(NewDocumentTest, TheSchemeProposesTheNextNumberAndTheConfirmedOneIsCreated)
{
    NewDocumentMaker maker = Maker();
    const NewDocumentResult made = maker.Make({.Kind = SectionCode::kSalesInvoice});
    ASSERT_EQ(confirmation_.asked.size(), 1u);
    EXPECT_EQ(confirmation_.asked[0].Number, "3/3/2024");
    EXPECT_EQ(confirmation_.asked[0].Caption, "Nowa faktura");
    EXPECT_EQ(confirmation_.asked[0].Prompt, "Podaj numer nowej faktury:");
    EXPECT_TRUE(made.Created);
    EXPECT_EQ(made.Key, "2024033/3/2024");
    EXPECT_TRUE(db_.header.SectionExists("2024033/3/2024"));
    EXPECT_TRUE(prompts_.shown.empty());
}

TEST_F(NewDocumentTest, CancelWritesNothingAndLeavesTheProposal)
{
    confirmation_.cancel = true;
    NewDocumentMaker maker = Maker();
    const NewDocumentResult made = maker.Make({.Kind = SectionCode::kSalesInvoice});
    EXPECT_FALSE(made.Created);
    EXPECT_EQ(made.Number, "3/3/2024");
    const auto before = db_.Dump();
    EXPECT_EQ(before.size(), 2u);
}

TEST_F(NewDocumentTest, ANumberTakenWhileAskedIsReplacedAndTheUserIsToldTheNewOne)
{
    confirmation_.whileAsked = [this] { db_.header.WriteString("2024033/3/2024", "Odbior", "Gamma"); };
    NewDocumentMaker maker = Maker();
    const NewDocumentResult made = maker.Make({.Kind = SectionCode::kSalesInvoice});
    ASSERT_TRUE(made.Created);
    EXPECT_EQ(made.Number, "4/3/2024");
    // The other installation's document keeps its data.
    EXPECT_EQ(Key("2024033/3/2024", "Odbior"), "Gamma");
    EXPECT_EQ(Key("2024033/3/2024", "DWyst"), "<none>");
    ASSERT_EQ(prompts_.shown.size(), 1u);
    EXPECT_EQ(prompts_.shown[0].Text, NumberTakenMessage("3/3/2024", "4/3/2024"));
    EXPECT_NE(prompts_.shown[0].Text.find("4/3/2024"), std::string::npos);
}

TEST_F(NewDocumentTest, TheHeaderStartsFromTheLastUsedValues)
{
    db_.settings.WriteString("ostatnie", "MiejsceWystawienia", "Kraków"_w);
    db_.settings.WriteString("ostatnie", "SposobZaplaty", "przelewem");
    db_.settings.WriteString("ostatnie", "Uwagi1", "Pierwsza");
    db_.settings.WriteString("ostatnie", "Uwagi1_2", "Druga");
    db_.settings.WriteBool("ostatnie", "Bieżący1"_w, true);
    NewDocumentMaker maker = Maker();
    const NewDocumentResult made = maker.Make({.Kind = SectionCode::kSalesInvoice, .NoPrompt = true});
    ASSERT_TRUE(made.Created);
    EXPECT_TRUE(confirmation_.asked.empty());
    const std::string packed = util::DateToPacked(util::EncodeDate(2024, 3, 15));
    EXPECT_EQ(Key(made.Key, "MWyst"), "Kraków"_w);
    EXPECT_EQ(Key(made.Key, "SpZap"), "przelewem");
    EXPECT_EQ(Key(made.Key, "Uwagi"), "Pierwsza|Druga");
    EXPECT_EQ(Key(made.Key, "Wyst"), "Anna");
    EXPECT_EQ(Key(made.Key, "DWyst"), packed);
    EXPECT_EQ(Key(made.Key, "DSprz"), packed);
    EXPECT_EQ(Key(made.Key, "Godz"), "  I");
    EXPECT_NE(Key(made.Key, "Biez"), "<none>");
    EXPECT_EQ(Key(made.Key, "STrans"), "<none>");

    // With "pusteuwagi" the remarks start empty.
    NewDocumentMaker blank = Maker({.BlankRemarks = true});
    const NewDocumentResult second = blank.Make({.Kind = SectionCode::kSalesInvoice, .NoPrompt = true});
    ASSERT_TRUE(second.Created);
    EXPECT_EQ(Key(second.Key, "Uwagi"), "<none>");
}

TEST_F(NewDocumentTest, ADeliveryNoteGetsItsTitleAndNoInvoiceNeededKeyByDefault)
{
    NewDocumentMaker maker = Maker({.DeliveryNotePrices = true, .DeliveryNoteInvoice = true});
    const NewDocumentResult made = maker.Make({.Kind = SectionCode::kDeliveryNote, .NoPrompt = true});
    ASSERT_TRUE(made.Created);
    EXPECT_EQ(Key(made.Key, "Tytul"), "Dowód dostawy"_w);
    EXPECT_EQ(Key(made.Key, "PotFa"), "<none>");
    EXPECT_EQ(Key(made.Key, "DruCen"), "0");
}

TEST_F(NewDocumentTest, NumberOnlyAndFixedNumbersWriteNothingOrAskNothing)
{
    NewDocumentMaker maker = Maker();
    EXPECT_EQ(maker.Make({.Kind = SectionCode::kSalesInvoice, .NumberOnly = true}).Number, "3/3/2024");
    EXPECT_EQ(maker.Make({.Kind = SectionCode::kSalesInvoice, .NumberOnly = true, .FixedNumber = "Z/1"}).Number, "Z/1");
    EXPECT_EQ(db_.Dump().size(), 2u);
    const NewDocumentResult fixed = maker.Make({.Kind = SectionCode::kOrder, .FixedNumber = "Zamówienie Zbiorcze"_w});
    EXPECT_EQ(fixed.Key, "202403" + "Zamówienie Zbiorcze"_w);
    EXPECT_TRUE(confirmation_.asked.empty());
}

TEST_F(NewDocumentTest, ACallWhileANewDocumentIsMadeDoesNothing)
{
    NewDocumentMaker maker = Maker();
    NewDocumentResult nested;
    confirmation_.whileAsked = [&] { nested = maker.Make({.Kind = SectionCode::kSalesInvoice, .NoPrompt = true}); };
    const NewDocumentResult made = maker.Make({.Kind = SectionCode::kSalesInvoice});
    EXPECT_TRUE(made.Created);
    EXPECT_FALSE(nested.Created);
    EXPECT_TRUE(nested.Number.empty());
    EXPECT_FALSE(maker.Busy());
}

}  // namespace
}  // namespace orv::trade
