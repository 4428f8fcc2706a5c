/*
 * Checks how a new document comes into being: NewDocumentMaker takes the next number from the
 * numbering scheme, has it confirmed, creates the section under its key and fills in the starting
 * header. The fixture gives it a real store with two invoices, a fixed date and a scripted answer,
 * and the tests read the written keys back. The second half adds stores for corrections and checks
 * that a correction starts as a copy of its invoice, without what belongs to the invoice alone,
 * and is linked to it. Cancelled and refused attempts must leave the stores as they were.
 */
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
    // Records the question, runs the hook and then answers. A set answer wins over cancel; with
    // neither, the proposed number is confirmed as it stands. An empty result means that the user
    // cancelled.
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
    // Runs when a number has been proposed but its document not yet created, the gap in which
    // another document can take the number.
    std::function<void()> whileAsked;
};

// With every field in use for every kind, a key missing from a new header cannot be put down to
// the field rules.
struct AllFields : HeaderFieldRules {
    bool IsHeaderFieldUsed(SectionCode, HeaderField) const override { return true; }
};

class NewDocumentTest : public testing::Test {
protected:
    // Invoices 1 and 2 of March 2024, so the next free number is 3. A key is the year and month
    // followed by the number: "202403" and "1/3/2024".
    NewDocumentTest()
    {
        db_.header.WriteString("2024031/3/2024", "Odbior", "Alfa");
        db_.header.WriteString("2024032/3/2024", "Odbior", "Beta");
    }
    // The services point into the fixture and into the given stores, so both have to outlive the
    // maker built from them.
    NewDocumentServices Services(model::TKindStores& stores, NewDocumentOptions options = {})
    {
        return {.Schemes = &schemes_,
                .Stores = &stores,
                .Settings = &db_.settings,
                .Fields = &fields_,
                .Confirmation = &confirmation_,
                .Prompts = &prompts_,
                .NewDocumentDate = [this](SectionCode kind) { return date_.GetNewDocumentDate(kind); },
                .Issuer = [] { return std::string("Anna"); },
                .Options = options};
    }
    NewDocumentMaker Maker(NewDocumentOptions options = {}) { return NewDocumentMaker(Services(stores_, options)); }
    std::string Key(const std::string& key, const char* name) { return db_.header.ReadString(key, name, "<none>"); }

    // Members are built in the order they are declared: schemes_ takes db_, date_ and options_,
    // and stores_ takes db_, so these must stay above them.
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
    // "202403" for the month of the fixed date, then the confirmed number "3/3/2024".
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
    // The proposed number is returned even though nothing was created, so callers must go by
    // Created and not by a filled Number.
    EXPECT_EQ(made.Number, "3/3/2024");
    const auto before = db_.Dump();
    // The two invoices written by the fixture are still the whole content.
    EXPECT_EQ(before.size(), 2u);
}

TEST_F(NewDocumentTest, ANumberTakenWhileAskedIsReplacedAndTheUserIsToldTheNewOne)
{
    // The number is free when it is proposed and taken when the answer comes, so it has to be
    // checked again at creation.
    confirmation_.whileAsked = [this] { db_.header.WriteString("2024033/3/2024", "Odbior", "Gamma"); };
    NewDocumentMaker maker = Maker();
    const NewDocumentResult made = maker.Make({.Kind = SectionCode::kSalesInvoice});
    ASSERT_TRUE(made.Created);
    EXPECT_EQ(made.Number, "4/3/2024");
    // The other installation's document keeps its data.
    EXPECT_EQ(Key("2024033/3/2024", "Odbior"), "Gamma");
    // A header written into the other document's section would have left an issue date here.
    EXPECT_EQ(Key("2024033/3/2024", "DWyst"), "<none>");
    ASSERT_EQ(prompts_.shown.size(), 1u);
    EXPECT_EQ(prompts_.shown[0].Text, NumberTakenMessage("3/3/2024", "4/3/2024"));
    EXPECT_NE(prompts_.shown[0].Text.find("4/3/2024"), std::string::npos);
}

TEST_F(NewDocumentTest, TheHeaderStartsFromTheLastUsedValues)
{
    // The section "ostatnie" holds the values remembered from earlier documents; a new header
    // takes its starting values from here.
    db_.settings.WriteString("ostatnie", "MiejsceWystawienia", "Kraków"_w);
    db_.settings.WriteString("ostatnie", "SposobZaplaty", "przelewem");
    db_.settings.WriteString("ostatnie", "Uwagi1", "Pierwsza");
    db_.settings.WriteString("ostatnie", "Uwagi1_2", "Druga");
    db_.settings.WriteBool("ostatnie", "Bieżący1"_w, true);
    NewDocumentMaker maker = Maker();
    // NoPrompt takes the proposed number without a question, as the empty list of questions below
    // confirms.
    const NewDocumentResult made = maker.Make({.Kind = SectionCode::kSalesInvoice, .NoPrompt = true});
    ASSERT_TRUE(made.Created);
    EXPECT_TRUE(confirmation_.asked.empty());
    const std::string packed = util::DateToPacked(util::EncodeDate(2024, 3, 15));
    EXPECT_EQ(Key(made.Key, "MWyst"), "Kraków"_w);
    EXPECT_EQ(Key(made.Key, "SpZap"), "przelewem");
    // Two remembered remarks go into one key, separated by "|".
    EXPECT_EQ(Key(made.Key, "Uwagi"), "Pierwsza|Druga");
    EXPECT_EQ(Key(made.Key, "Wyst"), "Anna");
    // Issue and sale date both start as the date of the new document, 15 March 2024.
    EXPECT_EQ(Key(made.Key, "DWyst"), packed);
    EXPECT_EQ(Key(made.Key, "DSprz"), packed);
    EXPECT_EQ(Key(made.Key, "Godz"), "  I");
    EXPECT_NE(Key(made.Key, "Biez"), "<none>");
    EXPECT_EQ(Key(made.Key, "STrans"), "<none>");

    // With "pusteuwagi" the remarks start empty.
    NewDocumentMaker blank = Maker({.BlankRemarks = true});
    // Made in the same store after the first, so the remembered remarks are still there, and it is
    // the option alone that keeps them out.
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
    // With both options on, "PotFa" is left out of the section altogether, while "DruCen" is
    // written as "0".
    EXPECT_EQ(Key(made.Key, "PotFa"), "<none>");
    EXPECT_EQ(Key(made.Key, "DruCen"), "0");
}

TEST_F(NewDocumentTest, NumberOnlyAndFixedNumbersWriteNothingOrAskNothing)
{
    NewDocumentMaker maker = Maker();
    // NumberOnly returns the number without creating anything. It is not reserved either, and a
    // fixed number given along with it is returned in place of the proposal.
    EXPECT_EQ(maker.Make({.Kind = SectionCode::kSalesInvoice, .NumberOnly = true}).Number, "3/3/2024");
    EXPECT_EQ(maker.Make({.Kind = SectionCode::kSalesInvoice, .NumberOnly = true, .FixedNumber = "Z/1"}).Number, "Z/1");
    EXPECT_EQ(db_.Dump().size(), 2u);
    const NewDocumentResult fixed = maker.Make({.Kind = SectionCode::kOrder, .FixedNumber = "Zamówienie Zbiorcze"_w});
    // A fixed number goes into the key unchanged after the year and month, even when it is a text
    // and not a number.
    EXPECT_EQ(fixed.Key, "202403" + "Zamówienie Zbiorcze"_w);
    EXPECT_TRUE(confirmation_.asked.empty());
}

TEST_F(NewDocumentTest, ACallWhileANewDocumentIsMadeDoesNothing)
{
    NewDocumentMaker maker = Maker();
    NewDocumentResult nested;
    // The inner call comes while the outer one waits for its answer. It must return at once with
    // an empty result, since both would otherwise work on the same proposed number.
    confirmation_.whileAsked = [&] { nested = maker.Make({.Kind = SectionCode::kSalesInvoice, .NoPrompt = true}); };
    const NewDocumentResult made = maker.Make({.Kind = SectionCode::kSalesInvoice});
    EXPECT_TRUE(made.Created);
    EXPECT_FALSE(nested.Created);
    EXPECT_TRUE(nested.Number.empty());
    // The mark is taken down when the outer call ends, leaving the maker ready for further
    // documents.
    EXPECT_FALSE(maker.Busy());
}

// ---- Corrections -----------------------------------------------------------

// Invoices in "faktury"/"faktpoz", corrections in "kor"/"korpoz".
class CorrectionStores : public model::TKindStores {
public:
    CorrectionStores(test::CompanyStores& db) : db_(db) {}
    // Kinds other than the correction share the invoice store. PositionsOf has to split the kinds
    // in the same way, or a header and its lines would end up in stores that do not belong
    // together.
    store::TBiggerIniFile* GetKindStore(SectionCode kind) override
    {
        return kind == SectionCode::kCorrection ? &corrections : &db_.header;
    }
    store::TBiggerIniFile* PositionsOf(SectionCode kind)
    {
        return kind == SectionCode::kCorrection ? &correctionPositions : &db_.positions;
    }

private:
    test::CompanyStores& db_;

public:
    // Must stay below db_, which the initialisers use to reach the database.
    store::TSqliteBiggerIniFile corrections{db_.Database(), "kor"}, correctionPositions{db_.Database(), "korpoz"};
};

class NewCorrectionTest : public NewDocumentTest {
protected:
    // The first of the two invoices written by the base fixture, whose constructor runs first and
    // has already stored its counterparty.
    static constexpr const char* kInvoice = "2024031/3/2024";

    NewCorrectionTest()
    {
        // The invoice's own state besides its data: the kinds made from it,
        // its receivable with a repayment, its KSeF number and posting date.
        for (const auto& [name, value] : std::initializer_list<std::pair<const char*, std::string>>{
                 {"Adr", "ul. Polna 1"},
                 {"SpZap", "przelewem"},
                 {"Netto", "0"},
                 {"Wyn", "06;"},
                 {"Dlug", "dług\x95spłaty"_w},
                 {"NieZapl", "1"},
                 {"OstSpl", util::DateToPacked(util::EncodeDate(2024, 3, 10))},
                 {"wezods", "1"},
                 {"wezpr", "8"},
                 {"NrKsef", "1234567890-20240301-ABCDEF-12"},
                 {"DzisK", util::DateToPacked(util::EncodeDate(2024, 3, 2))}})
            db_.header.WriteString(kInvoice, name, value);
        // A positions key holds the values of both lines, separated by the byte 0x95; the keys
        // below follow the same order of lines.
        db_.positions.WriteString(kInvoice, "naz", "Kawa\x95Herbata");
        db_.positions.WriteString(kInvoice, "cen", util::IntToPacked(2500) + "\x95" + util::IntToPacked(1000));
        // The literal is split because a hex escape takes in all the hex digits that follow:
        // "\x951" would be read as a single, too large character.
        db_.positions.WriteString(kInvoice, "uz",
                                  "3\x95"
                                  "1");
    }
    // Extends the common services with what corrections need: positions, links, the count of
    // earlier corrections and the stock setting. The parameter is captured by value because the
    // function is called after this method has returned, whereas earlier_ is read from the fixture
    // at the time of the call.
    NewDocumentMaker CorrectionMaker(bool stockKeeping)
    {
        NewDocumentServices services = Services(kinds_);
        services.PositionsOf = [this](SectionCode kind) { return kinds_.PositionsOf(kind); };
        services.AddLink = [this](const DocumentRef& source, const DocumentRef& made) {
            links_.push_back({source, made});
        };
        services.CorrectionCount = [this](const DocumentRef&) { return earlier_; };
        services.StockKeeping = [stockKeeping] { return stockKeeping; };
        return NewDocumentMaker(std::move(services));
    }
    NewDocumentResult Correct(NewDocumentMaker& maker)
    {
        return maker.Make(
            {.Kind = SectionCode::kCorrection, .Corrected = DocumentRef{SectionCode::kSalesInvoice, kInvoice}});
    }

    CorrectionStores kinds_{db_};
    std::vector<std::pair<DocumentRef, DocumentRef>> links_;
    // The number of corrections the invoice is said to have already; set by a test and independent
    // of what the stores hold.
    int earlier_ = 0;
};

TEST_F(NewCorrectionTest, StartsAsACopyOfTheInvoiceWithoutItsReceivableKsefAndRegisterState)
{
    NewDocumentMaker maker = CorrectionMaker(true);
    const NewDocumentResult made = Correct(maker);
    ASSERT_TRUE(made.Created);
    ASSERT_EQ(confirmation_.asked.size(), 1u);
    EXPECT_EQ(confirmation_.asked[0].Caption, "Nowa korekta");
    // Corrections are counted in their own store, so the first one gets 1 although two invoices
    // exist, and "K" stands in its number.
    EXPECT_EQ(made.Key, "2024031/K/3/2024");
    // Its own store, not the invoice's.
    store::TBiggerIniFile& kor = kinds_.corrections;
    EXPECT_TRUE(kor.SectionExists(made.Key));
    for (const char* kept : {"Odbior", "Adr", "SpZap", "Netto"}) {
        SCOPED_TRACE(kept);
        // The two defaults differ, so a key missing from both stores fails the check instead of
        // passing as equal.
        EXPECT_EQ(kor.ReadString(made.Key, kept, "<none>"), db_.header.ReadString(kInvoice, kept, "?"));
    }
    // These keys must be absent, not just empty, since ValueExists looks for the key itself.
    for (const char* left : {"Wyn", "Dlug", "NieZapl", "OstSpl", "wezods", "wezpr", "NrKsef", "DzisK"}) {
        SCOPED_TRACE(left);
        EXPECT_FALSE(kor.ValueExists(made.Key, left));
        // The invoice keeps its own.
        EXPECT_TRUE(db_.header.ValueExists(kInvoice, left));
    }
    // The correction is issued on its own date.
    EXPECT_EQ(kor.ReadString(made.Key, "DWyst", ""), util::DateToPacked(util::EncodeDate(2024, 3, 15)));
    // Every positions key, byte for byte.
    util::TStringList invoiceLines, correctionLines;
    db_.positions.ReadSectionValues(kInvoice, invoiceLines);
    kinds_.correctionPositions.ReadSectionValues(made.Key, correctionLines);
    // The count of three, for "naz", "cen" and "uz", comes first because two empty lists would
    // also compare as equal.
    EXPECT_EQ(correctionLines.Count(), 3);
    EXPECT_EQ(correctionLines.Text(), invoiceLines.Text());
    // The register links the invoice to its correction.
    ASSERT_EQ(links_.size(), 1u);
    // The invoice is the source of the link and the correction the document made from it, not the
    // other way round.
    EXPECT_EQ(links_[0].first, (DocumentRef{SectionCode::kSalesInvoice, kInvoice}));
    EXPECT_EQ(links_[0].second, (DocumentRef{SectionCode::kCorrection, made.Key}));
}

TEST_F(NewCorrectionTest, AFurtherCorrectionWithStockKeptIsToldOnce)
{
    // Both conditions are needed for the message: stock is kept and at least one correction came
    // before.
    const struct {
        const char* name;
        bool stockKeeping;
        int earlier;
        bool told;
    } cases[] = {
        {"second, stock kept", true, 1, true},
        {"third, stock kept", true, 2, true},
        {"second, no stock", false, 1, false},
        {"first, stock kept", true, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The passes share the fixture and add real corrections to the same store, so the prompts
        // are emptied to count one pass at a time.
        prompts_.shown.clear();
        earlier_ = c.earlier;
        NewDocumentMaker maker = CorrectionMaker(c.stockKeeping);
        ASSERT_TRUE(Correct(maker).Created);
        // Stops the test on a wrong count, so the element read below is sure to exist.
        ASSERT_EQ(prompts_.shown.size(), c.told ? 1u : 0u);
        if (c.told) {
            EXPECT_EQ(prompts_.shown[0].Text, FurtherCorrectionInformation());
            EXPECT_EQ(prompts_.shown[0].Kind, util::PromptKind::kInformation);
        }
    }
}

TEST_F(NewCorrectionTest, NothingIsMadeOfADocumentNotStoredOrWhenTheNumberIsCancelled)
{
    // A copy of the whole content, compared at the end to show that the refusals and the cancel
    // changed nothing.
    const auto before = db_.Dump();
    NewDocumentMaker maker = CorrectionMaker(true);
    // No corrected document: refused before any question.
    EXPECT_FALSE(maker.Make({.Kind = SectionCode::kCorrection}).Created);
    // A well-formed key of an invoice that is not stored: the document must exist, not merely be
    // named.
    EXPECT_FALSE(maker
                     .Make({.Kind = SectionCode::kCorrection,
                            .Corrected = DocumentRef{SectionCode::kSalesInvoice, "2024039/3/2024"}})
                     .Created);
    EXPECT_TRUE(confirmation_.asked.empty());
    // One message for each of the two refusals; the cancelled number question comes after this
    // count.
    EXPECT_EQ(prompts_.shown.size(), 2u);
    confirmation_.cancel = true;
    EXPECT_FALSE(Correct(maker).Created);
    // The link may be added only once the correction exists, so a cancel at the number question
    // leaves none.
    EXPECT_TRUE(links_.empty());
    EXPECT_EQ(kinds_.corrections.SectionCount(), 0);
    EXPECT_EQ(kinds_.correctionPositions.SectionCount(), 0);
    EXPECT_EQ(db_.Dump(), before);
}

}  // namespace
}  // namespace orv::trade
