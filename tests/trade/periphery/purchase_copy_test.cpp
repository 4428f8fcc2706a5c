/*
 * Tests for copying a purchase: which name or number the copy proposes, the key it is stored
 * under, and which fields it takes from its source. Copy follows the command's path:
 * CopyProposedNumber feeds the maker, the maker asks the confirmation and stores a new section
 * with its dates, and CopyPurchaseSection then fills that section from the source. The fixture's
 * stores, numbering schemes and confirmation are shared by these steps, so a test that runs
 * several cases has to reset them in between.
 */
#include "trade/periphery/purchase_copy.h"

#include "trade/documents/new_document.h"

#include "platform/win1250.h"
#include "util/dates/date_time.h"
#include "util/dates/month_keys.h"
#include "util/records/packed_record.h"

#include "trade_test_support.h"

#include <gtest/gtest.h>

#include <map>
#include <tuple>

namespace orv::trade {
namespace {

using namespace orv::literals;
using model::SectionCode;

TEST(CopyNameBase, TakesTheTextBeforeTheSuffixWithoutTheRepetitionMark)
{
    // The cut is at the first " - ", so "FV 1 - 2 - 3" gives "FV 1". The mark is removed as often
    // as it is repeated, and also behind a month prefix, which stays: "202403" plus the mark and
    // "Gaz - 4" gives "202403Gaz". In a new case, a name starting with a hex digit such as B must
    // not directly follow \xA0 in the same literal, as the escape would swallow it.
    const std::pair<std::string, std::string> cases[] = {
        {"Powtórzenie\xA0Paliwo - 2"_w, "Paliwo"},
        {"Paliwo", "Paliwo"},
        {"FV 1 - 2 - 3", "FV 1"},
        {"Powtórzenie\xA0Powtórzenie\xA0Gaz"_w, "Gaz"},
        {"202403Powtórzenie\xA0Gaz - 4"_w, "202403Gaz"},
        // Only the word with its no-break space, and in this spelling.
        {"Powtórzenie Gaz"_w, "Powtórzenie Gaz"_w},
        {"powtórzenie\xA0Gaz"_w, "powtórzenie\xA0Gaz"_w},
        {"", ""},
    };
    for (const auto& [name, base] : cases)
        EXPECT_EQ(CopyNameBase(name), base) << name;
}

// Confirms the number the question proposes, as a user pressing OK.
struct TakeProposal : NumberConfirmation {
    std::optional<std::string> TryConfirmNumber(const NumberQuestion& question) override
    {
        asked.push_back(question.Number);
        return question.Number;
    }
    // Keeps each proposal in order, so a test can check both the number offered and that the
    // question came up just once.
    std::vector<std::string> asked;
};

class PurchaseCopyTest : public testing::Test {
protected:
    // The purchases are numbered "counter/year" (a yearly counter), or by
    // their default: one free name.
    void UseScheme(bool counter)
    {
        // ForKind hands out a reference into schemes_, so the change applies to the maker as well,
        // which holds a pointer to the same object.
        model::TNumeracja& scheme = schemes_.ForKind(SectionCode::kPurchase);
        if (counter)
            scheme.SetAsString(" \x95\x95 \x95\"\x96\"\x95/\x95!\x95 \x96!\x95\x95$\x95\"");
        else
            scheme.SetDefault();
    }
    void StorePurchase(const std::string& key, DateTime issued)
    {
        // Issue and sale date get the same value. NrKsef is stored on purpose: it is the one field
        // a copy must not take over.
        const std::string date = util::DateToPacked(issued);
        for (const auto& [name, value] : std::map<std::string, std::string>{{"Odbior", "Stacja Orzeł"_w},
                                                                            {"DWyst", date},
                                                                            {"DSprz", date},
                                                                            {"Netto1", "100"},
                                                                            {"NrKsef", "5250001090-20240301-AB"},
                                                                            {"Uwagi", "paliwo"}})
            db_.header.WriteString(key, name, value);
    }
    // "Kopiuj" as the command runs it: the new purchase through the number
    // question, then the section copied into its stored key.
    std::string Copy(const std::string& source, DateTime date)
    {
        const NewDocumentResult made =
            maker_.Make({.Kind = SectionCode::kPurchase,
                         .Date = date,
                         .ProposedNumber = CopyProposedNumber(schemes_.ForKind(SectionCode::kPurchase), source)});
        EXPECT_TRUE(made.Created);
        // The dates have to be read before the section is copied, since copying may replace them
        // with the source's.
        madeDates = {db_.header.ReadString(made.Key, "DWyst", ""), db_.header.ReadString(made.Key, "DSprz", "")};
        CopyPurchaseSection(db_.header, source, made.Key);
        return made.Key;
    }
    std::map<std::string, std::string> Section(const std::string& key)
    {
        util::TStringList names;
        db_.header.ReadSection(key, names);
        std::map<std::string, std::string> values;
        for (int i = 0; i < names.Count(); ++i)
            values[names[i]] = db_.header.ReadString(key, names[i], "");
        return values;
    }

    // The issue and sale dates the new purchase was made with.
    std::pair<std::string, std::string> madeDates;
    // The order of these members matters: schemes_ refers to db_, options_ and date_, and maker_
    // points to most of the others, so each is declared after what it uses.
    test::CompanyStores db_;
    test::FixedDate date_;
    model::TNumberingOptions options_;
    model::TNumeracjaKartotek schemes_{{.Settings = db_.settings, .Options = options_, .Services = date_}};
    test::OneStore stores_{db_.header};
    test::AllFieldsUsed fields_;
    TakeProposal confirmation_;
    NewDocumentMaker maker_{{.Schemes = &schemes_,
                             .Stores = &stores_,
                             .Settings = &db_.settings,
                             .Fields = &fields_,
                             .Confirmation = &confirmation_,
                             .NewDocumentDate = [this](SectionCode kind) { return date_.GetNewDocumentDate(kind); }}};
};

TEST_F(PurchaseCopyTest, TheCopyTakesTheSourcesValuesUnderItsOwnNumberAndDates)
{
    const DateTime february = util::EncodeDate(2024, 2, 10);
    const DateTime march = util::EncodeDate(2024, 3, 15);
    struct Case {
        const char* what;
        bool counterScheme;
        std::string source;
        DateTime sourceDate;
        std::vector<std::string> stored;  // stored before, besides the source
        DateTime copyDate;
        std::string proposed;  // what the number question offers
        std::string key;       // where the copy is stored
        bool sourceDates;      // the copy keeps the source's dates
    };
    // A key is the six-digit month followed by the number. In the counter scheme "202402" +
    // "15/2024" copied in March becomes "202403" + "16/2024". In the name scheme the base is
    // offered and a suffix added only if the key is taken: with "202403Paliwo" and "202403Paliwo -
    // 2" stored, the copy lands on "202403Paliwo - 3", though the question still shows "Paliwo".
    const Case cases[] = {
        {"counter scheme: the next number", true, "20240215/2024", february, {}, march, "", "20240316/2024", false},
        {"name scheme, repetition in its month: the bare base and the source's dates",
         false,
         "202403Powtórzenie\xA0Paliwo - 2"_w,
         march,
         {},
         march,
         "Paliwo",
         "202403Paliwo",
         true},
        {"name scheme, another month: the base and its own dates",
         false,
         "202402Powtórzenie\xA0Paliwo - 2"_w,
         february,
         {},
         march,
         "Paliwo",
         "202403Paliwo",
         false},
        {"name scheme, the base taken in the month: the next suffix",
         false,
         "202403Paliwo",
         march,
         {"202403Paliwo - 2"},
         march,
         "Paliwo",
         "202403Paliwo - 3",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one store, and a purchase left by an earlier case would shift the next
        // free number or suffix. The names are gathered first, so erasing does not disturb the
        // list being walked.
        util::TStringList sections;
        db_.header.ReadSections(sections);
        for (int i = 0; i < sections.Count(); ++i)
            db_.header.EraseSection(sections[i]);
        confirmation_.asked.clear();
        UseScheme(c.counterScheme);
        StorePurchase(c.source, c.sourceDate);
        for (const std::string& other : c.stored)
            StorePurchase(other, c.sourceDate);
        const std::string key = Copy(c.source, c.copyDate);
        // Comparing with a list of one also proves that a single question was asked. An empty
        // proposal leaves the number to the scheme, so the expected one is taken from the key
        // without its six-digit month.
        EXPECT_EQ(confirmation_.asked, std::vector<std::string>{c.proposed.empty() ? key.substr(6) : c.proposed});
        EXPECT_EQ(key, c.key);
        // The expectation is the source's whole section, so a field lost or added by the copy
        // shows up as well as a wrong value.
        std::map<std::string, std::string> expected = Section(c.source);
        expected.erase("NrKsef");
        if (!c.sourceDates) {
            EXPECT_EQ(madeDates.first, util::DateToPacked(c.copyDate));
            // Both map entries are referenced at once; this holds because inserting into a
            // std::map does not invalidate references to its other elements.
            std::tie(expected["DWyst"], expected["DSprz"]) = madeDates;
        }
        EXPECT_EQ(Section(key), expected);
        // The source is left as it was.
        EXPECT_EQ(Section(c.source).count("NrKsef"), 1u);
    }
}

TEST_F(PurchaseCopyTest, AnEmptyOwnDateLeavesTheCopyWithoutIt)
{
    StorePurchase("202402Gaz", util::EncodeDate(2024, 2, 1));
    // The target is written by hand with an issue date only, skipping the maker, because the case
    // needs a section that lacks its sale date.
    db_.header.WriteString("202403Gaz", "DWyst", util::DateToPacked(util::EncodeDate(2024, 3, 4)));
    CopyPurchaseSection(db_.header, "202402Gaz", "202403Gaz");
    EXPECT_EQ(db_.header.ReadString("202403Gaz", "DWyst", ""), util::DateToPacked(util::EncodeDate(2024, 3, 4)));
    // The source has a sale date of its own in February; it must not slip into a March copy. The
    // odd default tells a missing key from an empty value.
    EXPECT_EQ(db_.header.ReadString("202403Gaz", "DSprz", "<none>"), "<none>");
    EXPECT_EQ(db_.header.ReadString("202403Gaz", "Netto1", ""), "100");
}

}  // namespace
}  // namespace orv::trade
