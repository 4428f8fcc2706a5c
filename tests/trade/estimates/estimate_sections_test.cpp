/*
 * These tests cover the sections of a cost estimate as stored text, the template that new
 * estimates start from, and the list of computed goods. A list packs its sections with or without
 * their content, and reading either form back gives sections that compare as the same. Copied
 * sections remember their source, which ties an open estimate to its template. SectionTemplate is
 * used in the order LoadOnce, Open, Close: changes made between Open and Close reach the template
 * if the estimate matched it when opened.
 */
#include "trade/estimates/estimate_sections.h"

#include "platform/win1250.h"
#include "trade/amounts/vat_rates.h"
#include "trade/estimates/computed_goods.h"
#include "util/errors.h"

#include <gtest/gtest.h>

namespace orv::trade {
namespace {

using namespace orv::literals;
using namespace std::string_literals;

Currency C(double value) { return Currency::FromDouble(value); }

// VAT rates are stored as label text such as "23 %" and held as an index, so each section gets the
// labels to translate between the two.
const std::vector<std::string> kLabels = VatRateList().LabelsWithComponents();

// "Ogólne" (title printed, 100 % of its sum to the next section as
// "Robocizna", content: 10 × "Cegla" at 2.50, 23 %) and "Robocizna".
void FillExample(TGrupyLista& list)
{
    TGrupa* first = list.AddSection("Ogólne"_w);
    first->PrintTitle = true;
    first->SumToNext = true;
    first->SumPercent = C(100);
    first->SetSumGoods("Robocizna");
    TSkladnik* brick = first->Content.AddComponent();
    brick->Name = "Cegla";
    brick->Quantity = C(10);
    brick->Price = C(2.5);
    brick->VatRate = VatRateList().IndexOf("23 %");
    list.AddSection("Robocizna");
}

// Packed digits: 10000 is 01 00 00 → "!  ", 0 is " ", 250 is 02 50 → "\"R".
const std::string kFirstWithoutContent = "Og\xF3lne\x95"
                                         "1\x95"
                                         "1\x95!  \x95Robocizna\x95"s;
// The content lies inside a field of the section's record, so it uses 0x97 between its fields
// where the record uses 0x95. The quantity has three decimals ("!  " is 10.000) and the price two
// ("\"R" is 2.50).
const std::string kFirstContent = "Cegla\x97!  \x97 \x97\x97\"R\x97"
                                  "23 %"s;
// A whole record has six fields: title, print flag, sum flag, percent, sum goods and content. The
// last 0x95 opens the empty content field and has to be there even when nothing follows.
const std::string kSecond = "Robocizna\x95"
                            "0\x95"
                            "0\x95 \x95\x95"s;

// Fixes the stored format to the byte, because a reading test alone would not notice a change made
// to both writer and reader.
TEST(EstimateSections, TwoSectionsAreWrittenByteForByte)
{
    TGrupyLista list(kLabels);
    FillExample(list);
    EXPECT_EQ(list.GetAsString(), kFirstWithoutContent + kFirstContent + "\x96" + kSecond);
    EXPECT_EQ(list.GetAsStringWithoutContent(), kFirstWithoutContent + "\x96" + kSecond);
}

// Runs once for each form and fills a fresh list every time.
TEST(EstimateSections, TheStoredFormsReadBackToTheSameSections)
{
    TGrupyLista list(kLabels);
    FillExample(list);
    for (const bool withContent : {true, false}) {
        SCOPED_TRACE(withContent);
        TGrupyLista read(kLabels);
        read.SetAsString(withContent ? list.GetAsString() : list.GetAsStringWithoutContent());
        EXPECT_FALSE(read.Damaged());
        ASSERT_EQ(read.Count(), 2);
        // This holds for the form without content too, because SameAs does not compare contents.
        EXPECT_TRUE(read.SameAs(list));
        EXPECT_EQ(read.CreateNameList(), (std::vector<std::string>{"Ogólne"_w, "Robocizna"}));
        EXPECT_EQ(read.GetItem(0)->SumPercent, C(100));
        EXPECT_EQ(read.GetItem(0)->SumGoods(), "Robocizna");
        ASSERT_EQ(read.GetItem(0)->Content.Count(), withContent ? 1 : 0);
        if (withContent) {
            const TSkladnik& brick = *read.GetItem(0)->Content.Get(0);
            EXPECT_EQ(brick.Name, "Cegla");
            EXPECT_EQ(brick.Quantity, C(10));
            EXPECT_EQ(brick.Price, C(2.5));
            EXPECT_EQ(brick.VatRate, VatRateList().IndexOf("23 %"));
            // Packing what was read gives the same text again, so repeated saving does not alter a
            // record.
            EXPECT_EQ(read.GetAsString(), list.GetAsString());
        }
    }
}

// Two components are the least that need a separator between them. It is 0x98, since 0x96 would
// end the section when the list is split.
TEST(EstimateSections, AContentOfSeveralComponentsNestsItsSeparators)
{
    TGrupyLista list(kLabels);
    TGrupa* section = list.AddSection("Materiały"_w);
    for (const char* name : {"Cegla", "Piasek"})
        section->Content.AddComponent()->Name = name;
    list.AddSection("Inne");
    const std::string text = list.GetAsString();
    // Only the one 0x96 between the two sections; the content's own
    // separators are 0x97 and 0x98.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\x96'), 1);
    // Components with nothing but a name have zeros packed as a single space and an empty VAT
    // label.
    EXPECT_EQ(text.substr(0, text.find('\x96')), "Materia\xB3y\x95"
                                                 "0\x95"
                                                 "0\x95 \x95\x95"
                                                 "Cegla\x97 \x97 \x97\x97 \x97\x98Piasek\x97 \x97 \x97\x97 \x97"s);
    TGrupyLista read(kLabels);
    read.SetAsString(text);
    ASSERT_EQ(read.Count(), 2);
    ASSERT_EQ(read.GetItem(0)->Content.Count(), 2);
    EXPECT_EQ(read.GetItem(0)->Content.Get(1)->Name, "Piasek");
}

// Percent and goods mean something while SumToNext is set. Without it they are dropped in both
// directions, on packing and on reading.
TEST(EstimateSections, ASectionWithoutSumToNextKeepsNoPercentAndGoods)
{
    TGrupa section(kLabels);
    section.SetName("Praca");
    // Set without SumToNext, so 50 % must not show in the packed text, where the percent is a
    // space, meaning 0.
    section.SumPercent = C(50);
    section.SetSumGoods("Robocizna");
    EXPECT_EQ(section.Pack(false), "Praca\x95"
                                   "0\x95"
                                   "0\x95 \x95\x95"s);
    // A stored text with the fields filled all the same reads them as none.
    TGrupa read(kLabels);
    // The text says 100 % and "Robocizna" behind a sum flag of 0.
    read.SetAsString("Praca\x95"
                     "0\x95"
                     "0\x95!  \x95Robocizna\x95"s);
    EXPECT_EQ(read.SumPercent, Currency());
    EXPECT_EQ(read.SumGoods(), "");
}

TEST(EstimateSections, FlagsReadAsOneOrTrueInAnyCase)
{
    const std::vector<std::pair<std::string, bool>> cases = {{"1", true},    {"true", true}, {"TRUE", true},
                                                             {"True", true}, {"0", false},   {"", false},
                                                             {"yes", false}, {"2", false}};
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        TGrupa read(kLabels);
        // Puts the same text into the print flag and the sum flag, so both are known to follow one
        // rule. Anything other than "1" or "true" counts as false, even "2".
        read.SetAsString("A\x95"s + text + "\x95" + text + "\x95 \x95\x95");
        EXPECT_EQ(read.PrintTitle, expected);
        EXPECT_EQ(read.SumToNext, expected);
    }
}

// A separator inside a title would split the record at the wrong place, so the setters replace
// such characters before they reach the text.
TEST(EstimateSections, TitlesAndSumGoodsHoldingSeparatorsDoNotBreakTheRecord)
{
    TGrupyLista list(kLabels);
    // The literal is cut into pieces because a hex escape takes in all the hex digits that follow
    // it: "\x95B" would be read as one escape.
    TGrupa* first = list.AddSection("A\x95"
                                    "B\x96"
                                    "C\x97"
                                    "D\x98"
                                    "E"s);
    first->SumToNext = true;
    first->SetSumGoods("X\x95Y\x96Z"s);
    list.AddSection("Druga");
    // 0x95 becomes "*", 0x96 and 0x97 become "-" and 0x98 becomes "?". The replacement is visible
    // at once, not just after saving.
    EXPECT_EQ(first->Name(), "A*B-C-D?E");
    EXPECT_EQ(first->SumGoods(), "X*Y-Z");
    TGrupyLista read(kLabels);
    read.SetAsString(list.GetAsString());
    EXPECT_FALSE(read.Damaged());
    EXPECT_EQ(read.CreateNameList(), (std::vector<std::string>{"A*B-C-D?E", "Druga"}));
    EXPECT_EQ(read.GetItem(0)->SumGoods(), "X*Y-Z");
}

TEST(EstimateSections, AShortRecordReadsWithDefaultsAndIsReportedDamaged)
{
    TGrupyLista read(kLabels);
    // The first record stops after two of the six fields. The second has five and lacks the 0x95
    // that opens its content, which is enough to count as damaged. The third is whole.
    read.SetAsString("Stara\x95"
                     "1\x96"
                     "Druga\x95"
                     "0\x95"
                     "1\x95!  \x95Robocizna\x96" +
                     kSecond);
    ASSERT_EQ(read.Count(), 3);
    // One damaged section marks the whole list, although the sections after it are still read
    // correctly.
    EXPECT_TRUE(read.Damaged());
    EXPECT_TRUE(read.GetItem(0)->Damaged());
    EXPECT_TRUE(read.GetItem(1)->Damaged());
    EXPECT_FALSE(read.GetItem(2)->Damaged());
    EXPECT_EQ(read.GetItem(0)->Name(), "Stara");
    // Fields that are present keep their values, and those missing take defaults: the title is
    // printed as stored, while the sum flag falls back to false.
    EXPECT_TRUE(read.GetItem(0)->PrintTitle);
    EXPECT_FALSE(read.GetItem(0)->SumToNext);
    EXPECT_EQ(read.GetItem(1)->SumPercent, C(100));
    EXPECT_EQ(read.GetItem(1)->SumGoods(), "Robocizna");
    EXPECT_FALSE(DamagedSectionsMessage().empty());
    // Read again whole, the damage is gone.
    read.SetAsString(read.GetAsString());
    // Packing writes all six fields, so the text is whole again, and reading it has to clear the
    // earlier mark.
    EXPECT_FALSE(read.Damaged());
}

// Each case changes one thing in a copy of the first section and compares it with its source in
// both modes. The sum link here means the flag and the goods name; the percent belongs to the
// rest.
TEST(EstimateSections, SameAsComparesTheSumLinkAlwaysAndTheRestUnlessSumOnly)
{
    struct Case {
        const char* what;
        // A plain function pointer is enough, since the lambdas in the table capture nothing.
        void (*change)(TGrupa&);
        bool same;
        // Expected result when just the sum link is compared. Names are compared with letter case,
        // and a changed content makes no difference in either mode.
        bool sameSumOnly;
    };
    const Case cases[] = {
        {"nothing", [](TGrupa&) {}, true, true},
        {"title", [](TGrupa& g) { g.SetName("Inna"); }, false, true},
        {"title case", [](TGrupa& g) { g.SetName("ogólne"_w); }, false, true},
        {"print title", [](TGrupa& g) { g.PrintTitle = !g.PrintTitle; }, false, true},
        {"percent", [](TGrupa& g) { g.SumPercent = C(90); }, false, true},
        {"sum to next", [](TGrupa& g) { g.SumToNext = false; }, false, false},
        {"sum goods case", [](TGrupa& g) { g.SetSumGoods("robocizna"); }, false, false},
        {"content", [](TGrupa& g) { g.Content.AddComponent()->Name = "Piasek"; }, true, true},
    };
    TGrupyLista list(kLabels);
    FillExample(list);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TGrupa copy(kLabels);
        // A new copy for each case keeps one change from leaking into the next.
        copy.CopyFrom(*list.GetItem(0));
        EXPECT_EQ(copy.Source, list.GetItem(0));
        c.change(copy);
        EXPECT_EQ(copy.SameAs(*list.GetItem(0), false), c.same);
        EXPECT_EQ(copy.SameAs(*list.GetItem(0), true), c.sameSumOnly);
    }
}

TEST(EstimateSections, CopiesRememberTheirSourcesAndTakeTheTemplateContent)
{
    TGrupyLista templ(kLabels);
    FillExample(templ);
    TGrupyLista copy(kLabels);
    copy.CopyFrom(templ);
    EXPECT_TRUE(copy.SameAs(templ));
    EXPECT_EQ(copy.IndexOfSource(templ.GetItem(1)), 1);
    // The search goes by the section copied from, not by the copy itself, so a section of the list
    // is not found as its own source.
    EXPECT_EQ(copy.IndexOfSource(copy.GetItem(1)), -1);
    EXPECT_EQ(copy.GetItem(0)->Content.Count(), 1);

    TGrupyLista stored(kLabels);
    stored.SetAsString(templ.GetAsStringWithoutContent());
    // Old content that has to be replaced, not added to, when the template's content is copied
    // over.
    stored.GetItem(1)->Content.AddComponent()->Name = "Stare";
    TGrupyUtils::CopyTemplateContent(templ, stored);
    // The full texts agree, so the first section has received "Cegla" and the second has lost
    // "Stare".
    EXPECT_EQ(stored.GetAsString(), templ.GetAsString());

    stored.AddSection("Trzecia");
    // Contents are matched section by section. With three sections against two there is no
    // pairing, and the call throws instead of copying a part.
    EXPECT_THROW(TGrupyUtils::CopyTemplateContent(templ, stored), util::AssertionFailed);
}

// StoreContent turns the named rows of the grid into components, joining each with the used
// deliveries recorded for it.
TEST(EstimateSections, StoringTheContentTakesTheNamedRowsAndTheirDeliveries)
{
    TGrupa section(kLabels);
    // In the order of the columns, the filled cells are name, unit, discount, quantity, price and
    // VAT label. Prices are text with a decimal comma, so "2,50" has to become 2.50.
    section.Grid.Rows = {{"Cegla", "", "szt.", "5", "10", "2,50", "", "23 %", "", ""},
                         {},
                         {"Piasek", "", "kg", "", "3", "1,20", "", "8 %", "", ""}};
    // One record is added for each grid row, including the unnamed one, so that records and rows
    // share their index.
    section.UsedLots.AddNew()->AddQuantity("ab", 0, C(10));
    section.UsedLots.AddNew();
    section.UsedLots.AddNew();
    const VatRateList rates;
    section.StoreContent(rates);
    // Without the mark the call does nothing, which lets a caller run it over all sections.
    EXPECT_EQ(section.Content.Count(), 0) << "not marked";

    section.ContentInNew = true;
    section.StoreContent(rates);
    // The mark is cleared once the content is stored, so a second call would leave the content
    // alone.
    EXPECT_FALSE(section.ContentInNew);
    // The unnamed middle row gives no component, which makes "Piasek" the second one.
    ASSERT_EQ(section.Content.Count(), 2);
    const TSkladnik& brick = *section.Content.Get(0);
    EXPECT_EQ(brick.Name, "Cegla");
    EXPECT_EQ(brick.Discount, C(5));
    EXPECT_EQ(brick.Quantity, C(10));
    EXPECT_EQ(brick.Price, C(2.5));
    EXPECT_EQ(brick.VatRate, rates.IndexOf("23 %"));
    EXPECT_EQ(brick.Delivery, section.UsedLots.GetItem(0)->GetAsString());
    EXPECT_EQ(section.Content.Get(1)->Name, "Piasek");
    EXPECT_EQ(section.Content.Get(1)->Delivery, "") << "the third row's record is empty";
}

// The template's life across cost estimates.
class Template : public ::testing::Test {
protected:
    // Builds the settings text from the example and loads it, so each test starts with a closed
    // keeper whose template has "Ogólne" and "Robocizna".
    Template()
    {
        TGrupyLista stored(kLabels);
        FillExample(stored);
        settings = stored.GetAsString();
        keeper.LoadOnce(settings);
    }

    // Kept unchanged for comparison with what the keeper gives back at the end.
    std::string settings;
    SectionTemplate keeper{kLabels};
};

// Opens an estimate with the template's sections, renames one while it is open and expects the
// template to have the new title after closing.
TEST_F(Template, AMatchingEstimateHandsItsChangedTitleOnToTheTemplate)
{
    TGrupyLista stored(kLabels);
    FillExample(stored);
    EXPECT_FALSE(keeper.Open(stored.GetAsStringWithoutContent()));
    EXPECT_TRUE(keeper.MatchesTemplate());
    // The stored header has no contents: they come from the template.
    EXPECT_EQ(keeper.Sections()->GetItem(0)->Content.Count(), 1);
    keeper.Sections()->GetItem(1)->SetName("Praca");
    // False here and true for an estimate that differs: the result tells the caller whether the
    // list of sections on show has gone back to the template's.
    EXPECT_FALSE(keeper.Close());
    EXPECT_EQ(keeper.Sections()->CreateNameList(), (std::vector<std::string>{"Ogólne"_w, "Praca"}));
    // While open, a section points to the template section it came from. Once it has become the
    // template itself, no such link may remain.
    EXPECT_EQ(keeper.Sections()->GetItem(1)->Source, nullptr);
    EXPECT_NE(keeper.SettingsText().find("Praca"), std::string::npos);
}

TEST_F(Template, AnEstimateThatDiffersLeavesTheTemplateUnchanged)
{
    // One section against the template's two, so nothing pairs up.
    EXPECT_FALSE(keeper.Open("Stary kosztorys\x95"
                             "0\x95"
                             "0\x95 \x95\x95"s));
    EXPECT_FALSE(keeper.MatchesTemplate());
    EXPECT_EQ(keeper.Sections()->CreateNameList(), std::vector<std::string>{"Stary kosztorys"});
    keeper.Sections()->GetItem(0)->SetName("Zmieniony");
    EXPECT_TRUE(keeper.Close()) << "the choice list shows the template again";
    // Renaming the section of an estimate that does not match has no effect on the settings, which
    // stay the same to the byte.
    EXPECT_EQ(keeper.SettingsText(), settings);
}

TEST_F(Template, ANewEstimateStartsWithTheContentMarkedInTheLastMatchingOne)
{
    ASSERT_TRUE(keeper.IsOpen() == false);
    // No stored text means a new estimate, which begins as a copy of the template and therefore
    // matches it.
    keeper.Open(std::nullopt);
    EXPECT_TRUE(keeper.MatchesTemplate());
    TGrupa& labour = *keeper.Sections()->GetItem(1);
    labour.Grid.Rows = {{"Murowanie", "", "h", "", "8", "40,00", "", "23 %", "", ""}};
    labour.ContentInNew = true;
    // Goes over both sections, but the first is not marked and keeps the content it has from the
    // template.
    for (int i = 0; i < keeper.Sections()->Count(); ++i)
        keeper.Sections()->GetItem(i)->StoreContent(VatRateList());
    keeper.Close();

    keeper.Open(std::nullopt);
    // The content has travelled through Close into the template and from there into the next new
    // estimate.
    ASSERT_EQ(keeper.Sections()->GetItem(1)->Content.Count(), 1);
    EXPECT_EQ(keeper.Sections()->GetItem(1)->Content.Get(0)->Name, "Murowanie");
    EXPECT_EQ(keeper.Sections()->GetItem(1)->Content.Get(0)->Price, C(40));
    keeper.Close();
    // The settings text is packed with the contents, so the row would also outlast a restart once
    // that text is saved.
    EXPECT_NE(keeper.SettingsText().find("Murowanie"), std::string::npos);
}

TEST(SectionTemplateStart, AnEmptyTemplateGivesOneGeneralSection)
{
    SectionTemplate keeper(kLabels);
    // An empty settings text has no sections to start from, so the keeper has to supply one.
    keeper.LoadOnce("");
    keeper.Open(std::nullopt);
    EXPECT_EQ(keeper.Sections()->CreateNameList(), std::vector<std::string>{"Ogólne"_w});
    keeper.Close();
    EXPECT_EQ(keeper.Sections()->CreateNameList(), std::vector<std::string>{"Ogólne"_w})
        << "a new estimate matches the template, so its section is the template now";
}

// Name and price together identify an entry. Adding the same pair again changes nothing, so four
// calls give three entries.
TEST(ComputedGoods, EntriesAreUniquePerNameWithCaseAndExactPrice)
{
    TObliczoneTowaryLista list;
    list.Add("Robocizna", C(55));
    list.Add("Robocizna", C(55));
    list.Add("robocizna", C(55));
    list.Add("Robocizna", C(55.01));
    // "W " is 55.00 and "W!" is 55.01: a difference in the last digit makes a new entry, and so
    // does a change of letter case.
    EXPECT_EQ(list.GetAsString(), "Robocizna\x95W \x96robocizna\x95W \x96Robocizna\x95W!"s);
    EXPECT_NE(list.Find("Robocizna", C(55.01)), nullptr);
    EXPECT_EQ(list.Find("ROBOCIZNA", C(55)), nullptr);

    TObliczoneTowaryLista read;
    read.SetAsString(list.GetAsString());
    ASSERT_EQ(read.Count(), 3);
    EXPECT_EQ(read.GetItem(2)->Price, C(55.01));
    TObliczoneTowaryLista copy;
    copy.Add("Transport", C(10));
    copy.CopyFrom(read);
    // CopyFrom adds to what the list already holds: "Transport" and the three entries read make
    // four.
    EXPECT_EQ(copy.Count(), 4);
}

}  // namespace
}  // namespace orv::trade
