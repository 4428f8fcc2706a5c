/*
 * Checks the questions asked about the program's state: which documents are payable, what is open
 * in the editor, which sections are on, which GTU marks and reports apply. The answers come from
 * the session, the company options, the register of derived documents, the editor and two
 * callbacks, all supplied by the fixture. Most cases build the queries once and then change the
 * fixture's members, so the answers have to follow the present state and not a copy taken at the
 * start.
 */
#include "app/queries/main_queries.h"

#include "app/sections/section_rules.h"

#include "app/kinds/kind_maps.h"
#include "app/session/session.h"
#include "app_test_support.h"
#include "platform/win1250.h"

#include <gtest/gtest.h>

using namespace orv::literals;
using orv::app::MainQueries;
using orv::model::SectionCode;

namespace {

// Lets the tables name sections by number. The value is cut to eight bits, so it has to lie
// between 0 and 255.
SectionCode Code(int value) { return orv::model::SectionCodeFromInt(static_cast<std::uint8_t>(value)); }

class FakeEditor : public orv::app::EditorState {
public:
    bool IsEditing() const override { return editing; }
    std::string OpenKey() const override { return key; }
    bool CalendarShown() const override { return calendar; }
    std::vector<std::string> PositionVatLabels() const override { return labels; }
    std::optional<std::vector<std::string>> PositionGtuCodes() const override { return gtu; }
    std::string EditedGtuCode() const override { return edited; }
    int EditedRow() const override { return editedRow; }

    bool editing = false;
    std::string key;
    bool calendar = false;
    std::vector<std::string> labels;
    // No value means that there is no list of positions, which is not the same as an empty list:
    // the edited code is then used instead.
    std::optional<std::vector<std::string>> gtu;
    std::string edited;
    // -1 means that no row is being edited, so the edited code replaces nothing in the list.
    int editedRow = -1;
};

class RegisterWithDerived : public orv::app::DerivedDocumentsRegister {
public:
    // One key at a time has derived documents, whatever its kind.
    bool HasDerived(SectionCode, std::string_view key) const override { return key == derivedKey; }
    std::string derivedKey;
};

class MainQueriesTest : public ::testing::Test {
protected:
    // Both callbacks hold this fixture, so the queries must not outlive it. They read navigation_
    // and rights_ at each call, which lets a case change them after Make.
    MainQueries Make()
    {
        return MainQueries({.State = session_.Get(),
                            .Options = options_,
                            .Derived = derived_,
                            .Editor = editor_,
                            .NavigationCodes = [this] { return navigation_; },
                            .UserMay = [this](orv::model::UserRight right) { return rights_.test(ToIndex(right)); }});
    }
    static size_t ToIndex(orv::model::UserRight right) { return static_cast<size_t>(right); }

    orv::test::StartedSession session_;
    orv::app::CompanyOptions options_;
    RegisterWithDerived derived_;
    FakeEditor editor_;
    std::vector<SectionCode> navigation_ = orv::app::NavigationSections(SectionCode::kTaxBook);
    // All rights are granted at first, so a case only has to take away the one it is about.
    orv::model::UserRights rights_ = orv::model::UserRights().set();
};

TEST_F(MainQueriesTest, PayableDocumentsByKindOptionAndDerivedDocuments)
{
    ASSERT_TRUE(session_.Started());
    derived_.derivedKey = "202401PF 1";
    const MainQueries queries = Make();
    struct Case {
        int Kind;
        bool DeliveryNotesPayable;
        const char* Key;
        bool Payable;
    };
    // Kinds 1, 5, 9 and 13 are payable and 2, 4 and 100 are not. Kind 3 needs the option, kind 12
    // does not, and both stop being payable once the key has derived documents, as 202401PF 1 has.
    for (const Case c :
         {Case{1, false, "k", true}, Case{2, false, "k", false}, Case{4, false, "k", false}, Case{5, false, "k", true},
          Case{9, false, "k", true}, Case{13, false, "k", true}, Case{3, false, "k", false}, Case{3, true, "k", true},
          Case{3, true, "202401PF 1", false}, Case{12, false, "k", true}, Case{12, false, "202401PF 1", false},
          Case{100, false, "k", false}}) {
        options_.DeliveryNotesPayable = c.DeliveryNotesPayable;
        EXPECT_EQ(queries.IsPayableDocument(Code(c.Kind), c.Key), c.Payable) << c.Kind << " " << c.Key;
    }
}

TEST_F(MainQueriesTest, PaymentScheduleAndPaymentMethodKeyFollowTheCurrentSection)
{
    ASSERT_TRUE(session_.Started());
    options_.NewDocumentsPaid = true;
    options_.NewOrdersPaid = false;
    const MainQueries queries = Make();
    struct Case {
        int Section;
        bool Schedule;
        const char* Key;
    };
    // The key is the given text with an ending chosen by section: "x" becomes xSposobZaplatyZam in
    // section 6, xSposobZaplatyZak in 11 and xSposobZaplaty in the rest of the table.
    for (const Case c :
         {Case{1, true, "xSposobZaplaty"}, Case{6, false, "xSposobZaplatyZam"}, Case{9, false, "xSposobZaplaty"},
          Case{11, true, "xSposobZaplatyZak"}, Case{12, false, "xSposobZaplaty"}, Case{13, true, "xSposobZaplaty"}}) {
        // Neither query takes a section, so the current one has to be set before asking.
        session_.Get().SetCurrentSection(Code(c.Section));
        EXPECT_EQ(queries.UsesPaymentSchedule(), c.Schedule) << c.Section;
        EXPECT_EQ(queries.AppendPaymentMethodKey("x"), c.Key) << c.Section;
    }
}

TEST_F(MainQueriesTest, OpenInEditorNeedsKindKeyAndNoCalendarUnlessAskedUnderIt)
{
    ASSERT_TRUE(session_.Started());
    session_.Get().SetCurrentSection(SectionCode::kSalesInvoice);
    editor_.editing = true;
    editor_.key = "202401FV 1";
    const MainQueries queries = Make();
    EXPECT_TRUE(queries.IsOpenInEditor(SectionCode::kSalesInvoice, "202401FV 1", false));
    // Keys are compared with regard to case: "fv" is not "FV".
    EXPECT_FALSE(queries.IsOpenInEditor(SectionCode::kSalesInvoice, "202401fv 1", false));
    EXPECT_FALSE(queries.IsOpenInEditor(SectionCode::kBill, "202401FV 1", false));
    editor_.calendar = true;
    EXPECT_FALSE(queries.IsOpenInEditor(SectionCode::kSalesInvoice, "202401FV 1", false));
    // The last argument asks about the document under the calendar, so a calendar on top no longer
    // matters. Editing still has to be on, as the final check shows.
    EXPECT_TRUE(queries.IsOpenInEditor(SectionCode::kSalesInvoice, "202401FV 1", true));
    editor_.editing = false;
    EXPECT_FALSE(queries.IsOpenInEditor(SectionCode::kSalesInvoice, "202401FV 1", true));
}

TEST_F(MainQueriesTest, SectionsOnAreThoseOfTheGoToList)
{
    ASSERT_TRUE(session_.Started());
    const MainQueries queries = Make();
    EXPECT_TRUE(queries.IsSectionOn(SectionCode::kGoods));
    EXPECT_FALSE(queries.IsSectionOn(SectionCode::kCalendar));
    EXPECT_TRUE(queries.IsAnyLedgerOn());
    // One ledger in the list is enough, and the VAT purchase register counts as one. The lump sum
    // ledger below does not.
    navigation_ = {SectionCode::kSalesInvoice, SectionCode::kVatPurchaseRegister};
    EXPECT_TRUE(queries.IsAnyLedgerOn());
    navigation_ = {SectionCode::kSalesInvoice, SectionCode::kLumpSumLedger};
    EXPECT_FALSE(queries.IsAnyLedgerOn());
}

TEST_F(MainQueriesTest, DocumentExistsInTheKindsHeaderStore)
{
    ASSERT_TRUE(session_.Started());
    session_.Get().Faktury().WriteString("202401FV 1", "Odbior", "A");
    const MainQueries queries = Make();
    EXPECT_TRUE(queries.DocumentExists(SectionCode::kSalesInvoice, "202401FV 1"));
    EXPECT_FALSE(queries.DocumentExists(SectionCode::kSalesInvoice, "202401FV 2"));
    // The key is in the store of invoices, but reports are not kept there, so the kind decides
    // where to look.
    EXPECT_FALSE(queries.DocumentExists(SectionCode::kReports, "202401FV 1"));
}

TEST_F(MainQueriesTest, ReverseChargeNeedsTheNoBreakSpace)
{
    ASSERT_TRUE(session_.Started());
    const MainQueries queries = Make();
    // This label has a plain space and is not recognized. The one added below has the Windows-1250
    // no-break space \xA0.
    editor_.labels = {"23 %", "odwr. obc."};
    EXPECT_FALSE(queries.HasReverseChargePosition());
    editor_.labels.push_back("odwr.\xA0obc.");
    EXPECT_TRUE(queries.HasReverseChargePosition());
}

TEST(MainQueries, PrintoutOrientationAndTemplateLanguages)
{
    // The base class itself serves as an editor with nothing open. The queries in this case are
    // static and need no session.
    orv::app::EditorState editor;
    EXPECT_FALSE(MainQueries::IsPortraitPrintout("zeszyt", editor));
    EXPECT_FALSE(MainQueries::IsPortraitPrintout("srodkitrw", editor));
    EXPECT_TRUE(MainQueries::IsPortraitPrintout("przelew", editor));
    EXPECT_TRUE(MainQueries::IsPortraitPrintout("faktura", editor));
    EXPECT_EQ(MainQueries::GetTemplateLanguages("faktura"), (std::vector<std::string>{"pl"}));
    EXPECT_EQ(MainQueries::GetTemplateLanguages("eksportowa"), (std::vector<std::string>{"pl", "en"}));
    EXPECT_TRUE(MainQueries::GetTemplateLanguages("mojafirma").empty());
    EXPECT_TRUE(MainQueries::GetTemplateLanguages("utils").empty());
    // Codes 0, 2, 3, 4, 9 and 12 are the ones without marks.
    for (int code = 0; code <= 13; ++code) {
        const bool expected =
            code == 1 || code == 5 || code == 6 || code == 7 || code == 8 || code == 10 || code == 11 || code == 13;
        EXPECT_EQ(MainQueries::SectionHasJpkMarks(Code(code)), expected) << code;
    }
}

TEST_F(MainQueriesTest, GtuMarksAreDistinctWithoutNoneAndTakeTheEditedRow)
{
    ASSERT_TRUE(session_.Started());
    const MainQueries queries = Make();
    // Both "-" and an empty text mean no code, so nothing is left to join.
    editor_.gtu = std::vector<std::string>{"-", "-", ""};
    EXPECT_EQ(queries.GetDocumentGtuMarks(), "");
    // Row 1 is being edited, so its "-" gives way to 01 and the rows read 06, 01, 06, 12. The
    // second 06 is dropped and the others keep the order in which they first appear.
    editor_.gtu = std::vector<std::string>{"06", "-", "06", "12"};
    editor_.editedRow = 1;
    editor_.edited = "01";
    EXPECT_EQ(queries.GetDocumentGtuMarks(), "GTU_06, GTU_01, GTU_12");
    EXPECT_EQ(queries.GetPositionGtuMark(3, nullptr), "GTU_12");
    // A list passed in is used in place of the editor's. Row 1 gives its own 05, not the edited
    // 01, although the editor is on row 1.
    const std::vector<std::string> given{"-", "05"};
    EXPECT_EQ(queries.GetPositionGtuMark(0, &given), "");
    EXPECT_EQ(queries.GetPositionGtuMark(1, &given), "GTU_05");
    editor_.gtu.reset();
    // Without a list the edited code answers, even for row 0 while row 1 is the edited one.
    EXPECT_EQ(queries.GetPositionGtuMark(0, nullptr), "GTU_01");
}

TEST_F(MainQueriesTest, AnEmptyKsefNumberRemovesTheKey)
{
    ASSERT_TRUE(session_.Started());
    const MainQueries queries = Make();
    auto& faktury = session_.Get().Faktury();
    queries.WriteKsefNumber(SectionCode::kSalesInvoice, "202401FV 1", "1234-ABC");
    EXPECT_EQ(queries.ReadKsefNumber(SectionCode::kSalesInvoice, "202401FV 1"), "1234-ABC");
    queries.WriteKsefNumber(SectionCode::kSalesInvoice, "202401FV 1", "");
    // The store is asked directly, because reading the number could not tell a removed value from
    // an empty one.
    EXPECT_FALSE(faktury.ValueExists("202401FV 1", "NrKsef"));
}

TEST_F(MainQueriesTest, ReportsByRightsSectionsAndStock)
{
    ASSERT_TRUE(session_.Started());
    orv::app::KindContext context;
    const MainQueries queries = Make();
    // Asks anew at each call and sorts the codes, so the checks do not depend on the order of the
    // list.
    auto codes = [&] {
        std::vector<int> list;
        const auto reports = queries.GetReportList(context);
        for (int i = 0; i < reports.Count(); ++i)
            list.push_back(static_cast<int>(reports.IntObjects(i)));
        std::sort(list.begin(), list.end());
        return list;
    };
    options_.StockOn = true;
    options_.CurrentDocuments = true;
    EXPECT_EQ(codes(), (std::vector<int>{211, 212, 213, 214, 215, 216, 217}));
    // Without stock the reports 211, 214 and 215 drop out and the other four stay.
    options_.StockOn = false;
    EXPECT_EQ(codes(), (std::vector<int>{212, 213, 216, 217}));
    options_.CurrentDocuments = false;
    // With sales invoices as the only section and current documents off, no report has anything to
    // work on.
    navigation_ = {SectionCode::kSalesInvoice};
    EXPECT_TRUE(codes().empty());
    options_.StockOn = true;
    navigation_ = {SectionCode::kOrder};
    // Stock and a section are on again, so the list is empty here with the right to reports taken
    // away.
    rights_.reset(static_cast<size_t>(orv::model::UserRight::kReports));
    EXPECT_TRUE(codes().empty());
}

}  // namespace
