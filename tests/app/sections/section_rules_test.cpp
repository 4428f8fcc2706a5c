/*
 * Checks what the left side of the main window shows for a section and how its lists are filled.
 * DescribeSection turns a section code and the company's options into a layout: buttons, chooser,
 * required right, hint and the place the months come from. ReadMonthList then collects the months
 * from the names or lengths of the stored sections, and ReadMonthEntries the rows of one month.
 * The month tests write to a database in a temporary folder and pass a fixed date as today.
 */
#include "app/sections/section_rules.h"

#include "app_test_support.h"
#include "model/document_kinds.h"
#include "platform/win1250.h"
#include "store/sqlite_big_ini.h"
#include "util/dates/date_time.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace orv::literals;
using orv::app::ChooserKind;
using orv::app::SectionLayout;
using orv::model::SectionCode;
using orv::model::UserRight;

namespace {

// An empty Right means the layout asks for no right to see the list, as with the reports.
struct LayoutCase {
    int Code;
    bool NewDeleteVisible;
    ChooserKind Chooser;
    std::optional<UserRight> Right;
    SectionLayout::MonthSource Months;
};

class SectionLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(SectionLayoutTest, LaysOutTheLeftSideForTheSection)
{
    const LayoutCase c = GetParam();
    // Default options and context are enough here, because the checked fields are expected from
    // the code alone.
    orv::app::CompanyOptions options;
    orv::app::KindContext context;
    const SectionLayout layout =
        orv::app::DescribeSection(orv::model::SectionCodeFromInt(static_cast<std::uint8_t>(c.Code)), options, context);
    EXPECT_EQ(layout.NewDeleteVisible, c.NewDeleteVisible);
    // The caption of the new-entry button is empty exactly when the buttons are hidden.
    EXPECT_EQ(layout.NewCaption.empty(), !c.NewDeleteVisible);
    EXPECT_EQ(layout.Chooser, c.Chooser);
    EXPECT_EQ(layout.ListRight, c.Right);
    EXPECT_EQ(layout.MonthsFrom, c.Months);
    EXPECT_FALSE(layout.ChooserLabel.empty());
    EXPECT_FALSE(layout.Hint.empty());
}

using Src = SectionLayout::MonthSource;
// The suffix is built from the code, giving names such as Section200. Test names must be unique,
// so a code can appear here once.
INSTANTIATE_TEST_SUITE_P(
    Sections, SectionLayoutTest,
    ::testing::Values(LayoutCase{1, true, ChooserKind::kMonth, UserRight::kDocuments, Src::kKindHeaders},
                      LayoutCase{13, true, ChooserKind::kMonth, UserRight::kDocuments, Src::kKindHeaders},
                      LayoutCase{9, true, ChooserKind::kFolder, UserRight::kDocuments, Src::kNone},
                      LayoutCase{100, true, ChooserKind::kFolder, UserRight::kGoods, Src::kNone},
                      LayoutCase{150, true, ChooserKind::kFolder, UserRight::kCompanies, Src::kNone},
                      LayoutCase{200, true, ChooserKind::kMonth, UserRight::kTaxes, Src::kLedger},
                      LayoutCase{203, false, ChooserKind::kMonth, UserRight::kTaxes, Src::kLedger},
                      LayoutCase{204, false, ChooserKind::kMonth, UserRight::kTaxes, Src::kKindHeaders},
                      LayoutCase{210, false, ChooserKind::kFolder, std::nullopt, Src::kNone}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return "Section" + std::to_string(info.param.Code); });

TEST(SectionLayout, HintsOfTheFixedSections)
{
    orv::app::CompanyOptions options;
    orv::app::KindContext context;
    EXPECT_EQ(orv::app::DescribeSection(SectionCode::kReports, options, context).Hint,
              "«  Wybierz z listy Zestawienie, aby je wydrukować."_w);
    EXPECT_EQ(orv::app::DescribeSection(SectionCode::kWaste, options, context).Hint,
              "«  Wybierz z listy Dokument, aby rozpocząć jego edycję lub wydruk."_w);
    // The ledger hint is longer, so two pieces of it are checked rather than the whole text.
    const std::string ledger = orv::app::DescribeSection(SectionCode::kTaxBook, options, context).Hint;
    EXPECT_NE(ledger.find("\nAby zobaczyć "_w), std::string::npos);
    EXPECT_NE(ledger.find("użyj przycisków „Podgląd” i „Drukuj” na dole."_w), std::string::npos);
}

TEST(SectionLayout, SearchFieldFollowsTheOptionExceptInLedgersAndReports)
{
    orv::app::KindContext context;
    orv::app::CompanyOptions off;
    // Only this one has the search switched on; the other keeps the default, under which no
    // section shows the field.
    orv::app::CompanyOptions on;
    on.SearchShown = true;
    // Takes ordinary sections and both ends of the range 200 to 205, whose sections ignore the
    // option just as 210 does.
    for (int code : {1, 9, 100, 150, 200, 204, 205, 210}) {
        const auto kind = orv::model::SectionCodeFromInt(static_cast<std::uint8_t>(code));
        EXPECT_FALSE(orv::app::DescribeSection(kind, off, context).SearchVisible) << code;
        const bool expected = !(code >= 200 && code <= 205) && code != 210;
        EXPECT_EQ(orv::app::DescribeSection(kind, on, context).SearchVisible, expected) << code;
    }
}

TEST(SectionLayout, CodesTheSwitcherDoesNotHandleAreRefused)
{
    orv::app::CompanyOptions options;
    orv::app::KindContext context;
    // These codes lie just outside or between the handled ranges, with 0 and 255 as the ends of
    // the byte. The check and the exception have to agree, so that a caller can ask first and not
    // have to catch.
    for (int code : {0, 14, 99, 120, 121, 152, 206, 211, 255}) {
        const auto kind = orv::model::SectionCodeFromInt(static_cast<std::uint8_t>(code));
        EXPECT_FALSE(orv::app::IsSwitchableSection(kind)) << code;
        EXPECT_THROW(orv::app::DescribeSection(kind, options, context), orv::model::UnexpectedRegister) << code;
    }
}

class MonthListTest : public ::testing::Test {
protected:
    orv::test::TempDir dir_;
    // The members are built in the order they are declared: the folder, the database in it, then
    // the table in the database.
    orv::store::TSqliteFile db_{dir_.Path() / "data.db"};
    orv::store::TSqliteBiggerIniFile store_{db_, "skarbpoz"};
    // A fixed day keeps the expected lists independent of the clock; it is why May 2024 closes
    // them.
    const orv::DateTime today_ = orv::util::EncodeDate(2024, 5, 17);
};

TEST_F(MonthListTest, DocumentMonthsComeFromSectionNamesWithTheCurrentMonthAdded)
{
    store_.WriteString("202401FV 1/2024", "Odbior", "A");
    store_.WriteString("202401FV 2/2024", "Odbior", "B");
    store_.WriteString("202303FV 1/2023", "Odbior", "C");
    store_.WriteString("bez klucza", "Odbior", "D");
    const auto months = orv::app::ReadMonthList(store_, {.Section = SectionCode::kSalesInvoice, .Today = today_});
    // The first six characters of a section name are the month, so the two January invoices give
    // one value and "bez klucza" gives none. Months come in ascending order as the day number of
    // their first day, with the current month added although it has no document.
    EXPECT_EQ(months, (orv::util::TIntArr{static_cast<int>(orv::util::EncodeDate(2023, 3, 1)),
                                          static_cast<int>(orv::util::EncodeDate(2024, 1, 1)),
                                          static_cast<int>(orv::util::EncodeDate(2024, 5, 1))}));
}

TEST_F(MonthListTest, LedgerMonthsNeedANonZeroLengthOfTheirKind)
{
    // The key carries the number of the ledger's kind. February has a length of 0 and March a
    // length only for 201, so neither is a month of the tax book.
    store_.WriteInteger("202401", "200-len", 3);
    store_.WriteInteger("202402", "200-len", 0);
    store_.WriteInteger("202403", "201-len", 5);
    auto months = orv::app::ReadMonthList(store_, {.Section = SectionCode::kTaxBook, .Today = today_});
    EXPECT_EQ(months, (orv::util::TIntArr{static_cast<int>(orv::util::EncodeDate(2024, 1, 1)),
                                          static_cast<int>(orv::util::EncodeDate(2024, 5, 1))}));
    // Fixed assets count in the ledger's own kind.
    months = orv::app::ReadMonthList(store_, {.Section = SectionCode::kFixedAssets,
                                              .LedgerSection = SectionCode::kTaxBook,
                                              .Today = today_,
                                              .LedgerPeriod = orv::util::EncodeDate(2023, 12, 1)});
    // The lengths are read under 200, the ledger passed in, not under the section's own 203.
    // December 2023 has nothing stored and comes from LedgerPeriod, much as May comes from Today.
    EXPECT_EQ(months, (orv::util::TIntArr{static_cast<int>(orv::util::EncodeDate(2023, 12, 1)),
                                          static_cast<int>(orv::util::EncodeDate(2024, 1, 1)),
                                          static_cast<int>(orv::util::EncodeDate(2024, 5, 1))}));
}

// Months whose sections do not follow each other, names that are no month
// key between them, and a ledger month whose first section has no length.
TEST_F(MonthListTest, MonthsComeFromEverySectionWhateverTheirOrder)
{
    const struct {
        const char* what;
        SectionCode section;
        // The length matters only to the ledger case. There one section with a length is enough
        // for the month, wherever it stands: 202401 counts through "202401x" and 202403 through
        // its first section, while 202402 has only a 0.
        std::vector<std::pair<std::string, int>> sections;  // name, "200-len"
        std::vector<orv::DateTime> months;
    } cases[] = {
        {"months mixed",
         SectionCode::kSalesInvoice,
         {{"202402FV 1", 1}, {"202401FV 1", 1}, {"202402FV 2", 1}, {"202312FV 1", 1}, {"202401FV 2", 1}},
         {orv::util::EncodeDate(2023, 12, 1), orv::util::EncodeDate(2024, 1, 1), orv::util::EncodeDate(2024, 2, 1),
          orv::util::EncodeDate(2024, 5, 1)}},
        {"no month keys between",
         SectionCode::kSalesInvoice,
         {{"2024", 1}, {"202401FV 1", 1}, {"abcdefFV 1", 1}, {"abcdefFV 2", 1}, {"202401FV 2", 1}, {"x", 1}},
         {orv::util::EncodeDate(2024, 1, 1), orv::util::EncodeDate(2024, 5, 1)}},
        {"ledger month with an empty first section",
         SectionCode::kTaxBook,
         {{"202401", 0}, {"202401x", 2}, {"202402", 0}, {"202403", 1}, {"202403x", 0}},
         {orv::util::EncodeDate(2024, 1, 1), orv::util::EncodeDate(2024, 3, 1), orv::util::EncodeDate(2024, 5, 1)}},
    };
    for (const auto& c : cases) {
        // Each case gets a database of its own, since sections left by an earlier one would add
        // their months.
        orv::test::TempDir dir;
        orv::store::TSqliteFile db(dir.Path() / "data.db");
        orv::store::TSqliteBiggerIniFile store(db, "skarbpoz");
        // Written in the order listed, which sets sections of the same month apart in the first
        // case.
        for (const auto& [name, length] : c.sections)
            store.WriteInteger(name, "200-len", length);
        orv::util::TIntArr expected;
        // Converted to whole day numbers, the form in which the month list is returned.
        for (const orv::DateTime month : c.months)
            expected.push_back(static_cast<int>(month));
        EXPECT_EQ(orv::app::ReadMonthList(store, {.Section = c.section, .Today = today_}), expected) << c.what;
    }
}

TEST_F(MonthListTest, EntryRowsOfOneMonthCarryNumberAndCounterparty)
{
    store_.WriteString("202401FV 1/2024", "Odbior", "Żabka sp. z o.o."_w);
    store_.WriteString("202402FV 1/2024", "Odbior", "Inna");
    store_.WriteString("202401FV 2/2024", "DWyst", "x");
    const auto rows = orv::app::ReadMonthEntries(store_, orv::util::EncodeDate(2024, 1, 1));
    // Stops here on a wrong count, because the lines below index the rows. The February invoice
    // has the same number but belongs to another month.
    ASSERT_EQ(rows.size(), 2U);
    EXPECT_EQ(rows[0].Text, "nr FV 1/2024\xA0\xA0" + "Żabka sp. z o.o."_w);
    // The key keeps the month that the visible text drops, so the row still leads to its stored
    // section.
    EXPECT_EQ(rows[0].Key, "202401FV 1/2024");
    // The second invoice has no "Odbior" value. It is listed all the same, with the two separating
    // spaces and nothing after them.
    EXPECT_EQ(rows[1].Text, "nr FV 2/2024\xA0\xA0");
}

}  // namespace
