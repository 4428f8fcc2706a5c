/*
 * Checks numbering schemes: lists of parts (counter, date, fixed text, free text) that propose the
 * next document number, split and check numbers, find duplicates and fill the number editor. A
 * scheme gets its kind first, then its parts from the defaults, the settings or a test, and
 * normalizing brings them into a valid shape before use. Proposals and duplicate searches work on
 * document keys, which are six digits of year and month followed by the number. The last tests
 * cover unique card names, which depend on a kind having no counter or date part, and the
 * comparisons used for sorting numbers.
 */
#include "model/document_numbering.h"

#include "model_test_support.h"
#include "store/text_ini_file.h"
#include "util/dates/dates.h"
#include "util/records/packed_record.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

using namespace orv::model;
using orv::DateTime;
using orv::model::test::FakeDocumentServices;
using orv::model::test::SettingsDatabase;
using orv::store::TTextIniFile;
using orv::util::EncodeDate;
using orv::util::TStringList;

namespace {

// Carries the raw values of one part; Custom copies them into a scheme and normalizes it, so the
// scheme may end up with other widths and periods.
struct Part {
    NumberingPartKind kind;
    std::string text;
    std::int32_t width;
    NumberingPeriod period;
};

// Shorthands of parts.
Part Counter(std::int32_t width, NumberingPeriod period) { return {NumberingPartKind::kCounter, "", width, period}; }
Part Month(std::int32_t width) { return {NumberingPartKind::kDate, "", width, NumberingPeriod::kMonth}; }
Part Year(std::int32_t width) { return {NumberingPartKind::kDate, "", width, NumberingPeriod::kYear}; }
// The width 0 is a placeholder: normalizing sets it to the length of the text.
Part Fixed(std::string text) { return {NumberingPartKind::kFixedText, std::move(text), 0, NumberingPeriod::kUnset}; }
Part Free() { return {NumberingPartKind::kFreeText, "", 0, NumberingPeriod::kUnset}; }

// A scheme's parts as text: C (counter), D (date part), F'text', T (free
// text), each with width and period.
std::string Describe(const TNumeracja& scheme)
{
    // For example "C0:2 F'/'1:3 D4:2" is an unpadded yearly counter, a slash and a four-digit
    // year. Period 1 is the month, 2 the year, and 3 is what texts get.
    std::string out;
    for (int i = 0; i < scheme.Count(); ++i) {
        const TNumeracjaPole& p = *scheme.GetPart(i);
        if (!out.empty())
            out += " ";
        // Picks the letter by the numeric value of the kind, so the string has to follow the
        // enumeration's order: counter 0, date 1, fixed text 2, free text 3.
        out += std::string(1, "CDFT"[ToInt(p.Kind)]);
        if (p.Kind == NumberingPartKind::kFixedText)
            out += "'" + p.Text + "'";
        out += std::to_string(p.Width) + ":" + std::to_string(ToInt(p.Period));
    }
    return out;
}

class NumberingTest : public ::testing::Test {
protected:
    TTextIniFile settings{""};
    TNumberingOptions options;
    FakeDocumentServices services;
    // Declared last because it is built from the three members above. Options changed during a
    // test reach schemes that already exist, as the sorting test relies on.
    TNumeracjaEnv env{settings, options, services};

    // The kind's default scheme under the current options.
    std::unique_ptr<TNumeracja> Default(SectionCode kind)
    {
        auto scheme = std::make_unique<TNumeracja>(env);
        // The kind has to be set first, since the default parts depend on it. The options are read
        // at this moment too, so flipping a flag later does not change the parts.
        scheme->SetDocKind(kind);
        scheme->SetDefault();
        return scheme;
    }
    // Builds a scheme from given parts and normalizes it, as loading from the settings does. The
    // kind matters little for the parts but names the scheme's section.
    std::unique_ptr<TNumeracja> Custom(std::initializer_list<Part> parts, SectionCode kind = SectionCode::kSalesInvoice)
    {
        auto scheme = std::make_unique<TNumeracja>(env);
        scheme->SetDocKind(kind);
        for (const Part& part : parts) {
            TNumeracjaPole* p = scheme->AddNew();
            p->Kind = part.kind;
            p->Text = part.text;
            p->Width = part.width;
            p->Period = part.period;
        }
        scheme->Normalize();
        return scheme;
    }
};

// A key such as "2024037/3/2024" is the document 7/3/2024 of March 2024.
TStringList Keys(std::initializer_list<std::string> keys) { return TStringList(keys); }

}  // namespace

// ---- Default schemes and their invariants ---------------------------------------

TEST_F(NumberingTest, DefaultSchemesByKindAndOptions)
{
    struct Case {
        SectionCode kind;
        bool numerMies, pelnyNrMies, pierwCoMies;
        const char* parts;
    };
    // Reading the rows: the first flag adds the month, the second makes it two digits wide (D2:1),
    // and the third restarts the counter monthly (C0:1). Receipts and purchases ignore all three.
    const Case cases[] = {
        {SectionCode::kSalesInvoice, true, false, false, "C0:2 F'/'1:3 D1:1 F'/'1:3 D4:2"},
        {SectionCode::kSalesInvoice, true, true, false, "C0:2 F'/'1:3 D2:1 F'/'1:3 D4:2"},
        {SectionCode::kSalesInvoice, true, false, true, "C0:1 F'/'1:3 D1:1 F'/'1:3 D4:2"},
        // Without the month in numbers neither the two-digit month nor the
        // monthly counter applies.
        {SectionCode::kSalesInvoice, false, true, true, "C0:2 F'/'1:3 D4:2"},
        {SectionCode::kCorrection, true, false, false, "C0:2 F'/K/'3:3 D1:1 F'/'1:3 D4:2"},
        {SectionCode::kEuInvoice, false, false, false, "C0:2 F'/EU/'4:3 D4:2"},
        {SectionCode::kAdvanceInvoice, false, false, false, "C0:2 F'/ZAL/'5:3 D4:2"},
        {SectionCode::kReceipt, true, true, true, "F'BON '4:3 C4:2"},
        {SectionCode::kPurchase, true, false, false, "T0:3"},
        {SectionCode::kTask, false, false, false, "C0:2 F'/'1:3 D4:2"},
    };
    for (const Case& c : cases) {
        // Each row sets the three flags anew, so no row depends on the one before it.
        options.NumerMies = c.numerMies;
        options.PelnyNrMies = c.pelnyNrMies;
        options.PierwCoMies = c.pierwCoMies;
        EXPECT_EQ(Describe(*Default(c.kind)), c.parts) << "kind " << int(c.kind);
    }
}

TEST_F(NumberingTest, NormalizeEstablishesTheInvariants)
{
    auto scheme = Custom({{NumberingPartKind::kCounter, "x", 3, NumberingPeriod{7}},
                          {NumberingPartKind::kFixedText, "ab", 9, NumberingPeriod::kMonth},
                          {NumberingPartKind::kDate, "y", 2, NumberingPeriod::kNone},
                          {NumberingPartKind::kFreeText, "z", 5, NumberingPeriod::kMonth},
                          {NumberingPartKind::kDate, "", 4, NumberingPeriod::kMonth}});
    // The counter's unknown period 7 and the first date part's missing period both become the
    // year. The fixed text's width drops from 9 to its length 2, the free text loses its width,
    // and the last date part was valid and stays.
    EXPECT_EQ(Describe(*scheme), "C3:2 F'ab'2:3 D2:2 T0:3 D4:1");
    // The scheme's period is that of its counter, whatever its date parts say.
    EXPECT_EQ(scheme->NumberPeriod(), NumberingPeriod::kYear);

    EXPECT_EQ(Custom({Counter(0, NumberingPeriod::kMonth), Fixed("/"), Month(2)})->NumberPeriod(),
              NumberingPeriod::kMonth);
    EXPECT_EQ(Custom({Counter(0, NumberingPeriod::kNone)})->NumberPeriod(), NumberingPeriod::kNone);
    // Without a counter there is nothing to restart, so the answer is kNone, as for an empty
    // scheme.
    EXPECT_EQ(Custom({Fixed("A"), Free()})->NumberPeriod(), NumberingPeriod::kNone);
    EXPECT_EQ(Custom({})->NumberPeriod(), NumberingPeriod::kNone);
}

// ---- Stored form -------------------------------------------------------------------------

TEST(NumberingStore, DefaultSchemeLeavesNoKeyAndChangedOneIsStoredPacked)
{
    SettingsDatabase db;
    TNumberingOptions options;
    FakeDocumentServices services;
    TNumeracjaEnv env{db.Settings(), options, services};

    TNumeracja receipt(env);
    receipt.SetDocKind(SectionCode::kReceipt);
    receipt.Load();
    EXPECT_EQ(Describe(receipt), "F'BON '4:3 C4:2");
    EXPECT_TRUE(receipt.IsDefault());
    receipt.Save();
    // A scheme equal to the default is not written. A missing key therefore means the default,
    // which is how Load has just built this one.
    EXPECT_FALSE(db.Settings().ValueExists("numery", "2"));

    // A five-digit counter: kind, text, width, period per part as packed
    // digits (value + 32), fields joined by 0x95, parts by 0x96.
    receipt.GetPart(1)->Width = 5;
    EXPECT_FALSE(receipt.IsDefault());
    receipt.Save();
    // Read with 32 subtracted, the first part is kind 2, "BON ", width 4, period 3. The second is
    // kind 0, no text, width 5, period 2.
    EXPECT_EQ(db.Settings().ReadString("numery", "2", ""), "\"\x95"
                                                           "BON \x95$\x95#\x96 \x95\x95%\x95\"");

    TNumeracja again(env);
    again.SetDocKind(SectionCode::kReceipt);
    again.Load();
    EXPECT_EQ(Describe(again), "F'BON '4:3 C5:2");

    // Back to the default: the key goes away.
    again.SetDefault();
    // Saving has to remove the old key, not merely skip writing; otherwise the five-digit scheme
    // would come back on the next load.
    again.Save();
    EXPECT_FALSE(db.Settings().ValueExists("numery", "2"));
}

TEST(NumberingStore, LoadedSchemeIsNormalized)
{
    TTextIniFile settings("");
    TNumberingOptions options;
    FakeDocumentServices services;
    TNumeracjaEnv env{settings, options, services};
    // A fixed text stored with a wrong width and a counter with period 0.
    settings.WriteString("numery", "1",
                         "\"\x95"
                         "AB\x95)\x95!\x96 \x95\x95 \x95 ");
    // The stored fixed text has width 9, from ")" or 41, and gets 2. The counter's period 0
    // becomes the year, which sets it apart from a counter that never restarts: kNone survives
    // normalizing.
    TNumeracjaKartotek schemes(env);
    TNumeracja& scheme = schemes.ForKind(SectionCode::kSalesInvoice);
    EXPECT_EQ(Describe(scheme), "F'AB'2:3 C0:2");
    // One scheme object is kept per kind, so a reference stays usable and later changes to the
    // settings do not reach a scheme that is already loaded.
    EXPECT_EQ(&schemes.ForKind(SectionCode::kSalesInvoice), &scheme);
    EXPECT_EQ(Describe(schemes.ForKind(SectionCode::kPurchase)), "T0:3");
    // Purchases have no stored key but count as well, since asking for them loaded the default.
    EXPECT_EQ(schemes.Count(), 2);
}

// A damaged width (here 118162024 digits, and a negative one) is lowered to
// what the settings offer, so that a proposal is a number, not a text of
// millions of zeros.
TEST(NumberingStore, WidthsBeyondTheSettingsAreLowered)
{
    TTextIniFile settings("");
    TNumberingOptions options;
    FakeDocumentServices services;
    TNumeracjaEnv env{settings, options, services};
    settings.WriteString("numery", "1",
                         std::string(" \x95\x95!2048\x95\"\x96\"\x95/\x95!\x95#\x96!\x95\x95") +
                             orv::util::IntToPacked(-5) + "\x95\"");
    TNumeracjaKartotek schemes(env);
    TNumeracja& scheme = schemes.ForKind(SectionCode::kSalesInvoice);
    // "!2048" holds the base-100 digits 1, 18, 16, 20 and 24, hence 118162024. The counter's width
    // is capped at 10 and the negative width of the year is raised to 0.
    EXPECT_EQ(Describe(scheme), "C10:2 F'/'1:3 D0:2");
    orv::util::TStringList keys;
    keys.Add("2024030000000007/24");
    // The counter is padded to the capped ten digits, and a year of width 0 is written with two.
    EXPECT_EQ(scheme.NextNumber(keys, EncodeDate(2024, 3, 15)), "0000000008/24");
}

// ---- Proposals ---------------------------------------------------------------------------

TEST_F(NumberingTest, NextNumberByScheme)
{
    const DateTime march = EncodeDate(2024, 3, 15);
    const DateTime april = EncodeDate(2024, 4, 10);
    struct Case {
        const char* name;
        std::unique_ptr<TNumeracja> scheme;
        TStringList keys;
        DateTime date;
        const char* expected;
    };
    // These schemes are built ahead of the table because a flag must be on only while the default
    // parts are made. The flags are then put back for the rows that use the plain default.
    options.PelnyNrMies = true;
    auto twoDigitMonth = Default(SectionCode::kSalesInvoice);
    options.PelnyNrMies = false;
    options.PierwCoMies = true;
    auto monthlyCounter = Default(SectionCode::kSalesInvoice);
    // A second copy is needed because a row takes over its scheme and the unique_ptr can be moved
    // just once.
    auto monthlyCounter2 = Default(SectionCode::kSalesInvoice);
    options.PierwCoMies = false;
    options.NumerMies = false;
    auto yearNoMonth = Default(SectionCode::kSalesInvoice);
    options.NumerMies = true;

    std::vector<Case> cases;
    auto add = [&](const char* name, std::unique_ptr<TNumeracja> scheme, TStringList keys, DateTime date,
                   const char* expected) {
        cases.push_back({name, std::move(scheme), std::move(keys), date, expected});
    };

    // The counter restarts yearly, so number 40 of December 2023 has no say and the count begins
    // at 1.
    add("default, nothing this year", Default(SectionCode::kSalesInvoice), Keys({"20231240/12/2023"}), march,
        "1/3/2024");
    add("two-digit month", std::move(twoDigitMonth), Keys({}), march, "1/03/2024");
    add("monthly counter, same month", std::move(monthlyCounter), Keys({"2024037/3/2024", "2024029/2/2024"}), march,
        "8/3/2024");
    // The same keys as in the row before, asked for April: no document of that month exists, so
    // the counter starts again.
    add("monthly counter, next month", std::move(monthlyCounter2), Keys({"2024037/3/2024", "2024029/2/2024"}), april,
        "1/4/2024");
    // The latest document is 6/2/2024, so 7 follows. The unused 2, 3 and 4 are not filled in.
    add("yearly counter with month, gaps", Default(SectionCode::kSalesInvoice),
        Keys({"2024011/1/2024", "2024015/1/2024", "2024026/2/2024", "2023127/12/2023"}), march, "7/3/2024");
    // March's 7 beats February's 9 because the month in the key is compared first.
    add("yearly counter, newest month wins over a higher number", std::move(yearNoMonth),
        Keys({"2024029/2024", "2024037/2024"}), march, "8/2024");
    // Digits are picked out of the counter piece: "FV12A" counts as 12, and the letters are not
    // carried into the proposal.
    add("letters around the counter", Default(SectionCode::kSalesInvoice), Keys({"202403FV12A/3/2024"}), march,
        "13/3/2024");
    // 99 plus 1 is padded to four digits again.
    add("counter keeps its width", Custom({Counter(4, NumberingPeriod::kYear), Fixed("/"), Year(4)}),
        Keys({"2024020099/2024"}), march, "0100/2024");
    add("two-digit year", Custom({Counter(3, NumberingPeriod::kYear), Fixed("/"), Year(2)}), Keys({"202401007/24"}),
        march, "008/24");
    add("year first, counter last", Custom({Year(4), Fixed("-"), Counter(0, NumberingPeriod::kYear)}),
        Keys({"2024032024-7"}), march, "2024-8");
    // Fixed texts are taken from the latest number and not from the scheme, so a user's "-" in
    // place of "/" lives on.
    add("changed separator carries over", Custom({Counter(3, NumberingPeriod::kYear), Fixed("/"), Year(4)}),
        Keys({"202402007-2024"}), march, "008-2024");
    add("changed prefix carries over", Custom({Fixed("FV "), Counter(0, NumberingPeriod::kYear)}), Keys({"202402FX 4"}),
        march, "FX 5");
    // A counter piece without digits counts as 0, and the next number is 1.
    add("counter piece without digits", Custom({Fixed("A-"), Counter(0, NumberingPeriod::kYear)}), Keys({"202402A-x"}),
        march, "A-1");
    add("receipt, first", Default(SectionCode::kReceipt), Keys({"202312BON 0100"}), march, "BON 0001");
    add("receipt, next", Default(SectionCode::kReceipt), Keys({"202401BON 0009"}), march, "BON 0010");
    // A scheme of free text alone has nothing to count and proposes nothing.
    add("purchase", Default(SectionCode::kPurchase), Keys({"202403abc"}), march, "");
    // A counter that never restarts continues from the newest number of any
    // period.
    add("never restarts, no documents", Custom({Counter(0, NumberingPeriod::kNone)}), Keys({}), march, "1");
    add("never restarts, across years", Custom({Counter(0, NumberingPeriod::kNone)}),
        Keys({"20231141", "20240142", "20240343"}), march, "44");
    // The counter goes on from 2023, while the year is written from the date asked for.
    add("never restarts, older year only", Custom({Counter(0, NumberingPeriod::kNone), Fixed("/"), Year(4)}),
        Keys({"20231241/2023"}), march, "42/2024");
    // The newest key, 4 of February, would lead to 5, but January already holds 5, so 6 is
    // proposed.
    add("never restarts, taken numbers skipped", Custom({Counter(0, NumberingPeriod::kNone)}),
        Keys({"2024015", "2024023", "2024024"}), march, "6");
    // "abc99" does not begin with a year and month, so its 99 is passed over and 7 leads to 8.
    add("never restarts, non-document sections ignored", Custom({Counter(0, NumberingPeriod::kNone)}),
        Keys({"abc99", "2024017"}), march, "8");

    for (Case& c : cases)
        EXPECT_EQ(c.scheme->NextNumber(c.keys, c.date), c.expected) << c.name;
}

TEST_F(NumberingTest, TakenProposalFallsBackToOlderCandidates)
{
    options.NumerMies = false;
    auto scheme = Default(SectionCode::kSalesInvoice);
    const DateTime march = EncodeDate(2024, 3, 15);
    // 8/2024 exists in January: the next older candidate 9/2024 gives 10.
    EXPECT_EQ(scheme->NextNumber(Keys({"2024029/2024", "2024037/2024", "2024018/2024"}), march), "10/2024");
    // Duplicates of one number in two months.
    EXPECT_EQ(scheme->NextNumber(Keys({"2024015/2024", "2024025/2024"}), march), "6/2024");
}

TEST_F(NumberingTest, NoFreeNumberGivesTheEmptyProposal)
{
    // A monthly counter without the month in the number repeats numbers
    // within the year: every candidate's proposal is taken.
    auto scheme = Custom({Counter(0, NumberingPeriod::kMonth), Fixed("/"), Year(4)});
    // March has no document yet, so the count starts at 1, but 1/2024 exists from February. There
    // is no other candidate to fall back on, so callers must expect an empty proposal.
    EXPECT_EQ(scheme->NextNumber(Keys({"2024021/2024"}), EncodeDate(2024, 3, 1)), "");
    // Within February the counter simply goes on from 1 to 2, and 2/2024 is free.
    EXPECT_EQ(scheme->NextNumber(Keys({"2024021/2024"}), EncodeDate(2024, 2, 1)), "2/2024");
}

TEST_F(NumberingTest, SortFromTheRightOrLeft)
{
    auto scheme = Default(SectionCode::kSalesInvoice);
    // Both keys lie in March 2024, so their order rests on the number text. From the right the
    // months 3 and 2 decide and 2/3/2024 is the latest; from the left 10 beats 2.
    const TStringList keys = Keys({"2024032/3/2024", "20240310/2/2024"});
    EXPECT_EQ(scheme->NextNumber(keys, EncodeDate(2024, 3, 15)), "3/3/2024");
    options.SortFromRight = false;
    // Asks the same scheme again, so the option is read at the call and not when the scheme was
    // made.
    EXPECT_EQ(scheme->NextNumber(keys, EncodeDate(2024, 3, 15)), "11/3/2024");
}

TEST_F(NumberingTest, DateZeroTakesTheDocumentEditorsDate)
{
    auto scheme = Default(SectionCode::kBill);
    services.NewDocumentDate = EncodeDate(2025, 1, 1);
    // Date 0 is replaced by 1 January 2025 from the services. Number 31 belongs to the year
    // before, so counting starts at 1.
    EXPECT_EQ(scheme->NextNumber(Keys({"20241231/12/2024"}), 0), "1/1/2025");
    // The services are asked once, and with the scheme's own kind.
    EXPECT_EQ(services.Asked, std::vector<SectionCode>{SectionCode::kBill});
}

// ---- Duplicates ----------------------------------------------------------------------------

TEST_F(NumberingTest, FindDuplicateNumberWithinThePeriod)
{
    auto scheme = Default(SectionCode::kSalesInvoice);
    // The last key is in lower case on purpose: a search for "FV1/3/2024" finds it but answers in
    // the spelling asked for, so the result may differ in case from the stored key.
    const TStringList keys = Keys({"2024037/3/2024", "2024015/1/2024", "202403fv1/3/2024"});
    const DateTime june = EncodeDate(2024, 6, 1);
    EXPECT_EQ(scheme->FindDuplicateNumber("7/3/2024", keys, june, "", false), "2024037/3/2024");
    // A date in June finds a January document, because a yearly counter makes the whole year the
    // search range.
    EXPECT_EQ(scheme->FindDuplicateNumber("5/1/2024", keys, june, "", false), "2024015/1/2024");
    // The document's own key is no duplicate.
    EXPECT_EQ(scheme->FindDuplicateNumber("7/3/2024", keys, june, "2024037/3/2024", false), "");
    // Another year.
    EXPECT_EQ(scheme->FindDuplicateNumber("7/3/2024", keys, EncodeDate(2025, 3, 1), "", false), "");
    // Keys compare without regard to case.
    EXPECT_EQ(scheme->FindDuplicateNumber("FV1/3/2024", keys, june, "", false), "202403FV1/3/2024");
    // Date 0 is today.
    EXPECT_EQ(scheme->FindDuplicateNumber("7/3/2024", keys, 0, "", false, EncodeDate(2024, 12, 31)), "2024037/3/2024");
}

TEST_F(NumberingTest, FindDuplicateNumberWidenedToThePreviousPeriod)
{
    auto monthly = Custom({Counter(0, NumberingPeriod::kMonth), Fixed("/"), Month(2)});
    const TStringList keys = Keys({"2024023/02"});
    // The number exists in February only, and without widening the search stays within March.
    EXPECT_EQ(monthly->FindDuplicateNumber("3/02", keys, EncodeDate(2024, 3, 31), "", false), "");
    // 31 March must step back to February even though that month has no 31st day.
    EXPECT_EQ(monthly->FindDuplicateNumber("3/02", keys, EncodeDate(2024, 3, 31), "", true), "2024023/02");
    // Widening reaches back one period and no further: from April that is March.
    EXPECT_EQ(monthly->FindDuplicateNumber("3/02", keys, EncodeDate(2024, 4, 1), "", true), "");

    options.NumerMies = false;
    auto yearly = Default(SectionCode::kSalesInvoice);
    // For a yearly counter the step goes to the year before, again from a day, 29 February, that
    // 2023 lacks. The match sits in December.
    EXPECT_EQ(yearly->FindDuplicateNumber("5/2024", Keys({"2023125/2024"}), EncodeDate(2024, 2, 29), "", true),
              "2023125/2024");
}

TEST_F(NumberingTest, FindDuplicateNumberAcrossMonthsForCountersThatNeverRestart)
{
    auto scheme = Custom({Counter(0, NumberingPeriod::kNone)});
    const TStringList keys = Keys({"20221242", "2024017"});
    // A counter that never restarts has no period to limit the search, so a document from December
    // 2022 still counts as a duplicate.
    EXPECT_EQ(scheme->FindDuplicateNumber("42", keys, EncodeDate(2024, 3, 1), "", false), "20221242");
    EXPECT_EQ(scheme->FindDuplicateNumber("42", keys, EncodeDate(2024, 3, 1), "20221242", false), "");
    EXPECT_EQ(scheme->FindDuplicateNumber("43", keys, EncodeDate(2024, 3, 1), "", true), "");
}

TEST_F(NumberingTest, FreeTextNumbersHaveNoDuplicates)
{
    auto scheme = Default(SectionCode::kPurchase);
    // The very same number exists in the same month, yet nothing is reported: repeated purchase
    // numbers are allowed.
    EXPECT_EQ(scheme->FindDuplicateNumber("abc", Keys({"202403abc"}), EncodeDate(2024, 3, 1), "", true), "");
}

// ---- Splitting and checking -----------------------------------------------------------

TEST_F(NumberingTest, SplitNumberIntoPieces)
{
    auto byDefault = Default(SectionCode::kSalesInvoice);
    // A counter or date piece runs up to the following fixed text, so its length may differ from
    // the part's width, as the month 11 below does with width 1.
    EXPECT_EQ(byDefault->SplitNumber("12/3/2024").ToVector(), (std::vector<std::string>{"12", "/", "3", "/", "2024"}));
    EXPECT_EQ(byDefault->SplitNumber("12/11/2024").ToVector(),
              (std::vector<std::string>{"12", "/", "11", "/", "2024"}));
    // No separator after the counter: an empty counter piece.
    EXPECT_EQ(byDefault->SplitNumber("12").ToVector(), (std::vector<std::string>{"", "1", "2", "", ""}));
    // As with "12" above, the result has one piece per part even when the text runs out. There the
    // counter finds no slash and stays empty, the slash then takes "1" by its length, and the
    // month takes "2".
    EXPECT_EQ(byDefault->SplitNumber("").ToVector(), (std::vector<std::string>{"", "", "", "", ""}));

    EXPECT_EQ(Default(SectionCode::kReceipt)->SplitNumber("BON 12").ToVector(),
              (std::vector<std::string>{"BON ", "12"}));
    EXPECT_EQ(Default(SectionCode::kPurchase)->SplitNumber("FZ 1/2").ToVector(), (std::vector<std::string>{"FZ 1/2"}));
    // The counter is followed by free text, which offers no fixed text to stop at. It therefore
    // stays empty and the free text takes all of "12x".
    EXPECT_EQ(Custom({Fixed("FV"), Counter(0, NumberingPeriod::kYear), Free()})->SplitNumber("FV12x").ToVector(),
              (std::vector<std::string>{"FV", "", "12x"}));
}

TEST_F(NumberingTest, IsCompleteChecksEveryPiece)
{
    // The schemes live in locals because the rows below hold bare pointers to them.
    auto byDefault = Default(SectionCode::kSalesInvoice);
    auto receipt = Default(SectionCode::kReceipt);
    auto purchase = Default(SectionCode::kPurchase);
    auto noParts = Custom({});
    struct Case {
        const TNumeracja* scheme;
        const char* number;
        bool complete;
    };
    // A width is a minimum for counters and dates: "03" passes for a month of width 1, while "24"
    // fails for the year and "12" for a receipt's four digits. "12-3-2024" fails because without a
    // slash the counter piece stays empty.
    const Case cases[] = {
        {byDefault.get(), "12/3/2024", true},
        {byDefault.get(), "12/03/2024", true},
        {byDefault.get(), "12/3/24", false},
        {byDefault.get(), "/3/2024", false},
        {byDefault.get(), "12-3-2024", false},
        {byDefault.get(), "12/3/20245", true},  // the year takes four, the rest is ignored
        {receipt.get(), "BON 0012", true},
        {receipt.get(), "XYZ 0012", true},  // fixed texts count by length only
        {receipt.get(), "BON 12", false},
        {purchase.get(), "abc", true},
        {noParts.get(), "anything", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.scheme->IsComplete(c.number), c.complete) << c.number;
}

// ---- The number editor ---------------------------------------------------------------

namespace {

// Stands in for one control of the number editor. It writes its tag into a list shared by the
// editors of a test, so the order of focus calls can be checked.
struct FakeEditor : TNumeracjaEditor {
    FakeEditor(bool edit, int tag, std::string text, std::vector<int>& focused)
        : edit_(edit), tag_(tag), text_(std::move(text)), focused_(focused)
    {}
    bool IsEditControl() const override { return edit_; }
    int Tag() const override { return tag_; }
    std::string Text() const override { return text_; }
    void SetText(std::string_view text) override
    {
        text_ = text;
        if (owner)
            owner->EditorChanged();  // as a real control reports the change
    }
    void SetFocus() override { focused_.push_back(tag_); }

    // Null until the test sets it, in which case a text change is reported to no one.
    TNumeracja* owner = nullptr;
    bool edit_;
    int tag_;
    std::string text_;
    std::vector<int>& focused_;
};

}  // namespace

TEST_F(NumberingTest, EditorsFillComposeAndFocus)
{
    auto scheme = Default(SectionCode::kSalesInvoice);
    std::vector<int> focused;
    std::vector<FakeEditor*> editors;
    // One editor per part with the part's index as its tag. Fixed texts get a control that is not
    // an edit field, like a label.
    for (int i = 0; i < scheme->Count(); ++i) {
        auto editor =
            std::make_unique<FakeEditor>(scheme->GetPart(i)->Kind != NumberingPartKind::kFixedText, i, "", focused);
        editor->owner = scheme.get();
        // The pointer is noted before the scheme takes ownership. It is valid until ClearEditors
        // and must not be used after that.
        editors.push_back(editor.get());
        scheme->AddEditor(std::move(editor));
    }
    int changes = 0;
    scheme->SetOnChange([&](TNumeracja& sender) {
        EXPECT_EQ(&sender, scheme.get());
        ++changes;
    });

    // With editors attached, an empty number means what the editors hold: this is false now and
    // true for the same call once they are filled.
    EXPECT_FALSE(scheme->IsComplete(""));
    scheme->FocusFirstEmpty();
    EXPECT_EQ(focused, std::vector<int>{0});

    scheme->FillEditors("12/3/2024");
    // Each SetText above reported a change to the scheme, but changes made while it fills its own
    // editors are held back from the callback.
    EXPECT_EQ(changes, 0);
    EXPECT_FALSE(scheme->Updating());
    EXPECT_EQ(editors[0]->text_, "12");
    EXPECT_EQ(editors[1]->text_, "");  // labels are left alone
    EXPECT_EQ(editors[2]->text_, "3");
    // The slashes come from the scheme's parts, since the label editors were left empty.
    EXPECT_EQ(scheme->ComposeFromEditors(), "12/3/2024");
    EXPECT_TRUE(scheme->IsComplete(""));

    editors[2]->SetText("");
    EXPECT_EQ(changes, 1);
    // An emptied piece leaves its separators in place, so the gap stays visible in the composed
    // number.
    EXPECT_EQ(scheme->ComposeFromEditors(), "12//2024");
    EXPECT_FALSE(scheme->IsComplete(""));
    focused.clear();
    scheme->FocusFirstEmpty();
    EXPECT_EQ(focused, std::vector<int>{2});

    editors[2]->SetText("4");
    focused.clear();
    scheme->FocusFirstEmpty();
    // With no empty editor left, the focus goes to the first one.
    EXPECT_EQ(focused, std::vector<int>{0});

    scheme->ClearEditors();
    EXPECT_TRUE(scheme->Editors().empty());
    // Without editors just the fixed texts remain.
    EXPECT_EQ(scheme->ComposeFromEditors(), "//");
}

// ---- Card names -----------------------------------------------------------------------

namespace {

class FakeKindStores : public TKindStores {
public:
    TTextIniFile store{""};
    // Two kinds share one store and the rest get null, so both a used name and a kind without a
    // store can be tested.
    orv::store::TBiggerIniFile* GetKindStore(SectionCode kind) override
    {
        return kind == SectionCode::kPurchase || kind == SectionCode::kSalesInvoice ? &store : nullptr;
    }
};

}  // namespace

TEST_F(NumberingTest, UniqueCardNameAddsACountedSuffixWithoutANumberingPeriod)
{
    TNumeracjaKartotek schemes(env);
    FakeKindStores stores;
    // A name is taken when the store has a section of that name; the key and value inside do not
    // matter here.
    stores.store.WriteString("X", "a", "1");
    stores.store.WriteString("X - 2", "a", "1");

    // The base ends at the first " - " with blanks around the dash, so "X-2" is a whole name.
    EXPECT_EQ(CardNameBase("X - 2 - b"), "X");
    EXPECT_EQ(CardNameBase("X-2"), "X-2");

    // The old suffix is cut first and counting starts from the base: "X" and "X - 2" are taken,
    // which makes "X - 3" and not "X - 2 - 2".
    EXPECT_EQ(UniqueCardName(schemes, stores, "X - 2", SectionCode::kPurchase, ""), "X - 3");
    // Names are compared without regard to case, yet the result keeps the spelling asked for.
    EXPECT_EQ(UniqueCardName(schemes, stores, "x", SectionCode::kPurchase, ""), "x - 3");
    EXPECT_EQ(UniqueCardName(schemes, stores, "Y", SectionCode::kPurchase, ""), "Y");
    // The entry's own name is free for it.
    EXPECT_EQ(UniqueCardName(schemes, stores, "X", SectionCode::kPurchase, "X"), "X");
    // The asked suffix 5 is dropped as well. "X" is taken, and "X - 2" is the entry's own name, so
    // it counts as free.
    EXPECT_EQ(UniqueCardName(schemes, stores, "X - 5", SectionCode::kPurchase, "X - 2"), "X - 2");
    // Kinds whose scheme has a counter or a date part keep the name.
    EXPECT_EQ(UniqueCardName(schemes, stores, "X", SectionCode::kSalesInvoice, ""), "X");
    EXPECT_EQ(UniqueCardName(schemes, stores, "X - 2", SectionCode::kTask, ""), "X - 2");
    // A kind without a store: nothing is taken.
    settings.WriteString("numery", "154", "#");
    // The "#" is packed kind 3, a single free text, so this kind has no counter and the name is
    // worked on. It is written before the kind is first asked for, since schemes are kept once
    // loaded. With no store the bare base is free.
    EXPECT_EQ(UniqueCardName(schemes, stores, "X - 2", SectionCode::kDescription, ""), "X");
}

// ---- Sort comparisons ------------------------------------------------------------------

TEST(NumberSort, ByDateThenByDigitGroups)
{
    TStringList list;
    const DateTime feb = EncodeDate(2024, 2, 1);
    const DateTime mar = EncodeDate(2024, 3, 1);
    // The list carries the day number in the object slot of each line, so no objects are allocated
    // or freed here.
    list.AddIntObject("1/3/2024", static_cast<std::intptr_t>(mar));
    list.AddIntObject("9/2/2024", static_cast<std::intptr_t>(feb));
    list.AddIntObject("2/1/2024", static_cast<std::intptr_t>(mar));
    // Bits above the low 16 are not part of the day number.
    list.AddIntObject("5/2/2024", static_cast<std::intptr_t>(feb) + 0x10000);
    // The flag compares digit groups from the right: among the March lines the months 1 and 3
    // decide, which puts 2/1/2024 first. The date outranks the number in either direction.
    list.CustomSort([](const TStringList& l, int a, int b) { return CompareNumberItemsByWordDate(l, a, b, true); });
    EXPECT_EQ(list.ToVector(), (std::vector<std::string>{"5/2/2024", "9/2/2024", "2/1/2024", "1/3/2024"}));
    // From the left the counters decide and 1/3/2024 comes before 2/1/2024.
    list.CustomSort([](const TStringList& l, int a, int b) { return CompareNumberItemsByWordDate(l, a, b, false); });
    EXPECT_EQ(list.ToVector(), (std::vector<std::string>{"5/2/2024", "9/2/2024", "1/3/2024", "2/1/2024"}));

    TStringList sorts;
    // The list has to own its objects, as the loop below creates them with new and nothing else
    // deletes them.
    sorts.SetOwnsObjects(true);
    for (auto [number, date] : {std::pair{"3", mar}, std::pair{"7", feb}, std::pair{"1", mar}}) {
        auto* sort = new TNumeracjaSort;
        sort->Date = date;
        sorts.AddObject(number, sort);
    }
    // This comparison takes the date from the attached TNumeracjaSort instead of from an integer:
    // 7 is from February and so comes before the two March numbers.
    sorts.CustomSort([](const TStringList& l, int a, int b) { return CompareNumberItems(l, a, b, true); });
    EXPECT_EQ(sorts.ToVector(), (std::vector<std::string>{"7", "1", "3"}));
}
