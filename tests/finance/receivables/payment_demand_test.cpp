// The payment demand of a counterparty: the choices read from its record,
// the last ones used and the defaults; the unpaid documents of money due
// to the own company as rows; what OK writes back.  The window is a
// recording one.

#include "finance/receivables/payment_demand.h"

#include "finance/receivables/company_documents.h"
#include "finance/receivables/receivable.h"
#include "receivables_test_support.h"
#include "store/sqlite_big_ini.h"
#include "store/sqlite_file.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace orv::finance {
namespace {

using model::SectionCode;
using test::Units;

// Shows nothing; records what it was given and, on OK, leaves the choices
// the test sets.
class RecordingDemandWindow : public PaymentDemandWindow {
public:
    // Answers from the two flags below and ignores the choices passed in, so a test decides which
    // option boxes exist.
    bool OptionShown(PaymentDemandOption option, const PaymentDemandChoices&) const override
    {
        return option == PaymentDemandOption::kPrz ? PrzShown : HisShown;
    }
    // Copies both arguments before touching them, so Shown keeps what the window was offered and
    // not what it answered. The changes are made even when Ok is false, so the cancel test can
    // hand back altered choices and check that they are dropped.
    bool ShowModal(PaymentDemandChoices& choices, std::vector<PaymentDemandRow>& rows) override
    {
        Shown.push_back({choices, rows});
        if (Answer)
            choices = *Answer;
        if (RowChoice)
            for (PaymentDemandRow& row : rows)
                row.InterestChoice = *RowChoice;
        return Ok;
    }

    bool PrzShown = true;
    bool HisShown = false;
    bool Ok = true;
    // Replaces the choices as a whole, so fields a test leaves out return to their defaults; when
    // empty, the choices go back as they came.
    std::optional<PaymentDemandChoices> Answer;
    // Written into the interest choice of every row; the percent of a row is left alone.
    std::optional<int> RowChoice;
    // One entry for each ShowModal call, so its size also tells whether the window opened at all.
    std::vector<std::pair<PaymentDemandChoices, std::vector<PaymentDemandRow>>> Shown;
};

class PaymentDemandTest : public ::testing::Test {
protected:
    PaymentDemandTest() : database_(folder_.Path() / "settings.db"), settings_(database_, "ovconfig") {}

    // A document of the company: amount, repaid part, issue day in March
    // 2024.
    void Document(SectionCode kind, const std::string& key, double amount, double repaid, int day = 1)
    {
        // The date fields are built inside March: the due day is day + 14, so day can be at most
        // 17.
        store::TBiggerIniFile& header = context_.Header(kind);
        header.WriteString(key, "Odbior", "Alfa");
        header.WriteString(key, "DWyst", test::PackedDay(2024, 3, day));
        TDlug dlug;
        dlug.Amount = Units(amount);
        dlug.DueDate = util::EncodeDate(2024, 3, day + 14);
        // With nothing repaid no TSplata is added. Otherwise a single repayment falls on the day
        // after issue, for example 40 of 100 leaves 60 due.
        if (repaid != 0) {
            TSplata repayment;
            repayment.Date = util::EncodeDate(2024, 3, day + 1);
            repayment.Amount = Units(repaid);
            dlug.Splaty.Add(repayment);
        }
        dlug.SaveToDocument(kind, key, false, context_);
        // The call gets only kind and key, no counterparty, so "Odbior" has to be in the header
        // before the document is linked.
        LinkDocument(context_, {.Add = true, .Kind = kind, .Key = key});
    }
    store::TBiggerIniFile& Record() { return context_.Companies(); }

    test::StoreReceivables context_;
    // Declaration order matters: the database path lies in this folder and settings_ is built on
    // the database. Destruction runs the other way, so the folder outlives both.
    test::TempDir folder_{"orv-demand"};
    store::TSqliteFile database_;
    store::TSqliteBiggerIniFile settings_;
    RecordingDemandWindow window_;
};

TEST_F(PaymentDemandTest, ACompanyWhoseDocumentsArePaidOrOwedByUsShowsNothing)
{
    Document(SectionCode::kSalesInvoice, "2024031/03/2024", 100, 100);
    // A purchase is money the own company owes.
    Document(SectionCode::kPurchase, "2024032/03/2024", 50, 0);
    TDokiFirmy documents("Alfa", context_);
    EXPECT_FALSE(PaymentDemand(documents, settings_, window_));
    // An empty Shown proves that the demand ended before the window opened, not that the window
    // was cancelled.
    EXPECT_TRUE(window_.Shown.empty());
    EXPECT_FALSE(Record().ValueExists("Alfa", "wezdn"));
    EXPECT_FALSE(settings_.SectionExists("ostatnie"));
}

// Where the days to pay come from.
struct DaysCase {
    const char* Name;
    // std::nullopt leaves the key unwritten, while 0 is really stored; the cases need both.
    std::optional<int> Record;    // "wezdn" of the company record
    std::optional<int> LastUsed;  // "wezdn" of "ostatnie"
    std::optional<int> Term;      // "inne"/"termin"
    int Days;
};

class DemandDays : public PaymentDemandTest, public ::testing::WithParamInterface<DaysCase> {};

// Stores only the sources the case has and leaves out any document, since the choices are read
// from the stores alone.
TEST_P(DemandDays, TheRecordThenTheLastUsedThenThePaymentTerm)
{
    const DaysCase& c = GetParam();
    if (c.Record)
        Record().WriteInteger("Alfa", "wezdn", *c.Record);
    if (c.LastUsed)
        settings_.WriteInteger("ostatnie", "wezdn", *c.LastUsed);
    if (c.Term)
        settings_.WriteInteger("inne", "termin", *c.Term);
    EXPECT_EQ(ReadPaymentDemandChoices(context_, settings_, "Alfa", window_).Days, c.Days);
}

// A stored 0 counts as not set and passes the question on: 0, 21, 10 gives 21, and 0, 0, 10 gives
// 10. With no key at all the result is 14.
INSTANTIATE_TEST_SUITE_P(
    Sources, DemandDays,
    ::testing::Values(DaysCase{"Record", 30, 21, 10, 30}, DaysCase{"RecordZeroTakesLastUsed", 0, 21, 10, 21},
                      DaysCase{"BothZeroTakeTheTerm", 0, 0, 10, 10},
                      DaysCase{"NothingTakesFourteen", std::nullopt, std::nullopt, std::nullopt, 14}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(PaymentDemandTest, TheOtherChoicesAndTheOptionsFollowTheirSources)
{
    Record().WriteInteger("Alfa", "wezods", 2);
    // An empty title in the record does not win; the last used "Wezwanie" is taken, as a zero is
    // passed over for the days.
    Record().WriteString("Alfa", "wezty", "");
    settings_.WriteString("ostatnie", "wezty", "Wezwanie");
    settings_.WriteInteger("ostatnie", "wezro", 1);
    settings_.WriteFloat("ostatnie", "wezpr", 11.5);
    // Both options were on last time; the window shows only the first box.
    settings_.WriteBool("ostatnie", "wezprz", true);
    settings_.WriteBool("ostatnie", "wezhis", true);
    // The record says false, yet the option is expected on: the options are read from "ostatnie"
    // and not from the company.
    Record().WriteBool("Alfa", "wezprz", false);
    const PaymentDemandChoices choices = ReadPaymentDemandChoices(context_, settings_, "Alfa", window_);
    // Each field falls back by itself: the interest choice 2 is the record's, kind, percent and
    // title are the last used ones, and the days have no source and become 14. The second option
    // was stored as true but is off because its box is hidden.
    EXPECT_EQ(choices, (PaymentDemandChoices{.Days = 14,
                                             .InterestChoice = 2,
                                             .DemandKind = 1,
                                             .InterestPercent = Units(11.5),
                                             .Title = "Wezwanie",
                                             .OptionPrz = true,
                                             .OptionHis = false}));
}

TEST_F(PaymentDemandTest, TheUnpaidDocumentsAreShownAndOkWritesTheChoicesBack)
{
    Record().WriteInteger("Alfa", "wezods", 2);
    Record().WriteFloat("Alfa", "wezpr", 1.5);
    Document(SectionCode::kSalesInvoice, "2024031/03/2024", 100, 40, 1);
    Document(SectionCode::kSalesInvoice, "2024032/03/2024", 100, 100, 2);  // paid
    Document(SectionCode::kSalesInvoice, "2024033/03/2024", 80, 0, 3);
    // The document's own interest choice goes before the record's 2. It has no percent of its own,
    // so that one still comes from the record.
    context_.Header(SectionCode::kSalesInvoice).WriteInteger("2024033/03/2024", "wezods", 1);

    // Differs from what the stores hold in days, interest choice, kind, percent and title, so the
    // values found afterwards can only be the answer.
    window_.Answer = PaymentDemandChoices{.Days = 45,
                                          .InterestChoice = 3,
                                          .DemandKind = 1,
                                          .InterestPercent = Units(12.25),
                                          .Title = "Ostateczne wezwanie",
                                          .OptionPrz = true,
                                          .OptionHis = false};
    // Differs from the 3 in the answer, to tell a row's own choice from the common one when the
    // headers are checked.
    window_.RowChoice = 4;
    TDokiFirmy documents("Alfa", context_);
    ASSERT_TRUE(PaymentDemand(documents, settings_, window_));

    ASSERT_EQ(window_.Shown.size(), 1U);
    const std::vector<PaymentDemandRow>& rows = window_.Shown[0].second;
    const SectionCode invoice = SectionCode::kSalesInvoice;
    // These are the rows as offered, before RowChoice put 4 into them. The first owes 100 - 40 =
    // 60 and is due on day 1 + 14 = 15; the fully repaid second invoice gives no row.
    EXPECT_EQ(rows, (std::vector<PaymentDemandRow>{{.Key = "2024031/03/2024",
                                                    .Kind = invoice,
                                                    .IssueDate = util::EncodeDate(2024, 3, 1),
                                                    .DueDate = util::EncodeDate(2024, 3, 15),
                                                    .Remaining = Units(60),
                                                    .CurrencyCode = "",
                                                    .RateFactor = Units(1),
                                                    .InterestChoice = 2,
                                                    .InterestPercent = Units(1.5)},
                                                   {.Key = "2024033/03/2024",
                                                    .Kind = invoice,
                                                    .IssueDate = util::EncodeDate(2024, 3, 3),
                                                    .DueDate = util::EncodeDate(2024, 3, 17),
                                                    .Remaining = Units(80),
                                                    .CurrencyCode = "",
                                                    .RateFactor = Units(1),
                                                    .InterestChoice = 1,
                                                    .InterestPercent = Units(1.5)}}));

    // The cast gives both list elements one pointer type, without which the braced list could not
    // be deduced. Comparing addresses then picks the section each store keeps its choices in.
    for (store::TBiggerIniFile* store : {&Record(), static_cast<store::TBiggerIniFile*>(&settings_)}) {
        const std::string section = store == &settings_ ? "ostatnie" : "Alfa";
        SCOPED_TRACE(section);
        EXPECT_EQ(store->ReadInteger(section, "wezdn", 0), 45);
        EXPECT_EQ(store->ReadInteger(section, "wezods", 0), 3);
        EXPECT_EQ(store->ReadInteger(section, "wezro", 0), 1);
        EXPECT_EQ(store->ReadFloat(section, "wezpr", 0), 12.25);
        EXPECT_EQ(store->ReadString(section, "wezty", ""), "Ostateczne wezwanie");
    }
    EXPECT_TRUE(settings_.ReadBool("ostatnie", "wezprz", false));
    // Checked by presence because the answer was false, which a read with a false default could
    // not tell from a missing key.
    EXPECT_TRUE(settings_.ValueExists("ostatnie", "wezhis"));
    EXPECT_FALSE(Record().ValueExists("Alfa", "wezprz"));
    EXPECT_FALSE(Record().ValueExists("Alfa", "wezhis"));
    store::TBiggerIniFile& header = context_.Header(invoice);
    for (const char* key : {"2024031/03/2024", "2024033/03/2024"}) {
        // The headers get the choice and percent of their rows, 4 and 1.5, and not the 3 and 12.25
        // of the common choices.
        EXPECT_EQ(header.ReadInteger(key, "wezods", 0), 4) << key;
        EXPECT_EQ(header.ReadFloat(key, "wezpr", 0), 1.5) << key;
    }
    // The paid document is not part of the demand.
    EXPECT_FALSE(header.ValueExists("2024032/03/2024", "wezods"));
}

TEST_F(PaymentDemandTest, ACancelledWindowWritesNothing)
{
    Document(SectionCode::kSalesInvoice, "2024031/03/2024", 100, 0);
    window_.Ok = false;
    // The window changes the days before it reports the cancel, so a write that ignored the result
    // would show up as 45.
    window_.Answer = PaymentDemandChoices{.Days = 45};
    TDokiFirmy documents("Alfa", context_);
    EXPECT_FALSE(PaymentDemand(documents, settings_, window_));
    // Shows that the window did open, so the false comes from the cancel and not from a lack of
    // unpaid documents.
    EXPECT_EQ(window_.Shown.size(), 1U);
    EXPECT_FALSE(Record().ValueExists("Alfa", "wezdn"));
    EXPECT_FALSE(settings_.ValueExists("ostatnie", "wezdn"));
    EXPECT_FALSE(context_.Header(SectionCode::kSalesInvoice).ValueExists("2024031/03/2024", "wezods"));
}

}  // namespace
}  // namespace orv::finance
