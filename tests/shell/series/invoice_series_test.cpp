// The series of invoices over a stored template of a started company: the
// question about a template dated otherwise than a new document, the
// series window, the wait for the template's save, the copies and their
// printout, and the state cleared however the run ends.

#include "trade/series/ui/invoice_series_runner.h"

#include "model/named_addresses.h"
#include "platform/win1250.h"
#include "trade/series/ui/series_window.h"
#include "trade/stock/used_deliveries.h"
#include "trade/workspace/document_workspace.h"
#include "util/dates/date_time.h"
#include "util/records/packed_record.h"

#include "../app/app_test_support.h"

#include <QComboBox>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace orv::trade::ui {
namespace {

using namespace orv::literals;
using model::SectionCode;

// Agrees to each question and gives no list name. The question about the template's date does not
// come here: it goes through the workspace's prompts, which the tests answer themselves.
class YesPrompts : public SeriesPrompts {
public:
    void Warn(const std::string& text) override { warnings.push_back(text); }
    bool Ask(const std::string&, const std::string&, bool&) override { return true; }
    std::optional<std::string> TryAskListName(const std::string&) override { return std::nullopt; }
    std::vector<std::string> warnings;
};

// Records the series printed; throws when asked to.
class RecordingSeriesPrintout : public SeriesPrintout {
public:
    void PrintSeries(SectionCode kind, const std::vector<std::string>& keys) override
    {
        // Recorded before the throw, so a failed printout also leaves an entry.
        printed.push_back({kind, keys});
        if (fail)
            throw std::runtime_error("drukarka");
    }
    std::vector<std::pair<SectionCode, std::vector<std::string>>> printed;
    bool fail = false;
};

// Runs a series against a started session with three addresses and one stored template invoice.
// The workspace supplies the date and the message prompts, while the series window is driven by a
// callback in place of a user. A test starts the series, which only sets up its state, and then
// calls RunAfterSave() itself to stand for the editor having saved the template.
class InvoiceSeriesTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(session_.Started());
        app::Session& session = session_.Get();
        // Each card gets a full name such as "Gamma sp. j.", which the test of the issued copies
        // finds again in the copy's header.
        for (const char* name : {"Alfa", "Beta", "Gamma"}) {
            model::TAdresyLista addresses;
            addresses.SetAsString("");
            addresses.GetItem(0)->Street = std::string("ul. ") + name + " 1";
            session.Adresy().WriteString(name, "Adr", addresses.GetAsString());
            session.Adresy().WriteString(name, "Nazwa", std::string(name) + " sp. j.");
        }
        // One day before the workspace's fixed today, so starting a series asks about the date
        // unless a test stores the template again.
        StoreTemplate(util::EncodeDate(2026, 12, 13));
        // Built only after the session has started, since it works on that session; it borrows the
        // prompts.
        workspace_ =
            std::make_unique<DocumentWorkspace>(session, WorkspaceServices{.Prompts = &prompts_, .Today = [] {
                                                                               return util::EncodeDate(2026, 12, 14);
                                                                           }});
    }
    // Writes the header and its single position under the same key in two stores. A second call
    // overwrites the same template, which is how a test changes its date.
    void StoreTemplate(DateTime issued)
    {
        store::TBiggerIniFile& header = session_.Get().Faktury();
        header.WriteString(kTemplate, "Odbior", "Alfa");
        header.WriteString(kTemplate, "DWyst", util::DateToPacked(issued));
        header.WriteString(kTemplate, "DSprz", util::DateToPacked(issued));
        session_.Get().Faktpoz().WriteString(kTemplate, "naz", "Abonament");
        session_.Get().Faktpoz().WriteString(kTemplate, "cen", util::IntToPacked(10000));
        session_.Get().Faktpoz().WriteString(kTemplate, "vat", "23 %");
        session_.Get().Faktpoz().WriteString(kTemplate, "uz", PackPositionQuantities({Currency::FromUnits(1)}));
    }
    // The series whose window chooses these recipients (or is cancelled
    // with none).
    std::unique_ptr<InvoiceSeries> Series(std::vector<std::string> chosen)
    {
        // The series borrows the workspace, printout and prompts from the fixture; the tests keep
        // it in a local variable, so it ends before they do.
        return std::make_unique<InvoiceSeries>(
            InvoiceSeriesServices{.Workspace = workspace_.get(),
                                  .Printout = &printout_,
                                  .IsOpenInEditor =
                                      [](SectionCode kind, std::string_view key) {
                                          // Only the template counts as open, so a series is
                                          // offered for no other key.
                                          return kind == SectionCode::kSalesInvoice && key == kTemplate;
                                      },
                                  .Prompts = &seriesPrompts_,
                                  .ShowWindow =
                                      [this, chosen](QWidget& shown) {
                                          ++windows_;
                                          // The callback receives a plain widget; the cast relies
                                          // on the runner passing its series window here.
                                          auto& window = static_cast<TSeria&>(shown);
                                          if (chosen.empty())
                                              return 0;
                                          auto* field = window.findChild<QComboBox*>("cbOdbiorca");
                                          // The first name goes into the field as the window
                                          // opens, and Add() comes before each further one. For
                                          // Beta and Gamma: type Beta, Add(), type Gamma; the last
                                          // name needs no Add() because Accept() takes it.
                                          for (size_t i = 0; i < chosen.size(); ++i) {
                                              if (i > 0)
                                                  window.Add();
                                              field->setEditText(QString::fromStdString(chosen[i]));
                                          }
                                          // The window is not shown on screen here, so isVisible()
                                          // would be false for any child. isVisibleTo() tells
                                          // whether the box would appear if the window did.
                                          transfersShown_ =
                                              window.findChild<QWidget*>("cxPrzelewy")->isVisibleTo(&window);
                                          window.Accept();
                                          // Hands back the outcome Accept() left in the window,
                                          // not a fixed success value.
                                          return window.result();
                                      }});
    }

    // The key is year and month, then the number: "202612" and "13/12/2026". The 13 is the
    // invoice's number and not its day, so the next free key of the month is "20261214/12/2026".
    static constexpr const char* kTemplate = "20261213/12/2026";
    orv::test::StartedSession session_;
    orv::test::RecordingPrompts prompts_;
    YesPrompts seriesPrompts_;
    RecordingSeriesPrintout printout_;
    std::unique_ptr<DocumentWorkspace> workspace_;
    int windows_ = 0;
    // Starts as true so that a false value proves the window was opened and looked at.
    bool transfersShown_ = true;
};

TEST_F(InvoiceSeriesTest, ATemplateDatedOtherwiseAsksWithTheLongDateAndNoSetsUpNothing)
{
    const std::unique_ptr<InvoiceSeries> series = Series({"Beta"});
    prompts_.answers = {util::kPromptNo};
    EXPECT_FALSE(series->StartInvoiceSeries(SectionCode::kSalesInvoice, kTemplate));
    ASSERT_EQ(prompts_.shown.size(), 1u);
    // The prompt's text is in Windows-1250 and is converted before it is compared with the UTF-8
    // literal.
    EXPECT_EQ(platform::Win1250ToUtf8(prompts_.shown[0].Text),
              "Data wystawienia faktury wzorcowej to 13 grudnia 2026. \n\nCzy mimo wszystko chcesz kontynuować?");
    // The question comes before the window, so a refusal leaves no window opened and nothing
    // pending. The same series object can be started again below.
    EXPECT_EQ(windows_, 0);
    EXPECT_FALSE(series->State().Pending);

    // Dated today, as a new invoice would be: nothing is asked.
    StoreTemplate(util::EncodeDate(2026, 12, 14));
    EXPECT_TRUE(series->StartInvoiceSeries(SectionCode::kSalesInvoice, kTemplate));
    // Still the one question from the first attempt.
    EXPECT_EQ(prompts_.shown.size(), 1u);
    EXPECT_EQ(windows_, 1);
}

TEST_F(InvoiceSeriesTest, TheSeriesWaitsForItsTemplatesSaveThenIssuesAndPrintsEveryDocumentOnce)
{
    const std::unique_ptr<InvoiceSeries> series = Series({"Beta", "Gamma"});
    EXPECT_TRUE(series->IsOffered(SectionCode::kSalesInvoice, kTemplate));
    EXPECT_FALSE(series->IsOffered(SectionCode::kSalesInvoice, "20261214/12/2026")) << "not the open document";
    prompts_.answers = {util::kPromptYes};
    ASSERT_TRUE(series->StartInvoiceSeries(SectionCode::kSalesInvoice, kTemplate));
    // The transfers' printout is not there yet: the box is not offered.
    EXPECT_FALSE(transfersShown_);
    // A reference to the live state, so the checks after the run see what the run left behind.
    const InvoiceSeriesState& state = series->State();
    EXPECT_TRUE(state.Pending);
    // The template's own recipient comes first, followed by the chosen ones. The keys hold only
    // the template so far, because the copies get their numbers when the series runs.
    EXPECT_EQ(state.Recipients, (std::vector<std::string>{"Alfa", "Beta", "Gamma"}));
    EXPECT_EQ(state.Keys, std::vector<std::string>{kTemplate});
    EXPECT_EQ(state.PrintIndex, -1);
    // Set up: offered no more, and a second start does nothing.
    EXPECT_FALSE(series->IsOffered(SectionCode::kSalesInvoice, kTemplate));
    EXPECT_FALSE(series->StartInvoiceSeries(SectionCode::kSalesInvoice, kTemplate));
    EXPECT_TRUE(series->IsPendingFor(SectionCode::kSalesInvoice, kTemplate));
    EXPECT_FALSE(series->IsPendingFor(SectionCode::kSalesInvoice, "20261214/12/2026"));
    // The document kind has to match as well as the key.
    EXPECT_FALSE(series->IsPendingFor(SectionCode::kBill, kTemplate));
    // The close of another document leaves it waiting.
    series->Abandon(SectionCode::kSalesInvoice, "20261214/12/2026");
    ASSERT_TRUE(series->IsPendingFor(SectionCode::kSalesInvoice, kTemplate));

    // Issues the copies and then prints the template and copies in a single call, with the keys in
    // the recipients' order: Alfa has 13, Beta 14 and Gamma 15.
    series->RunAfterSave(SectionCode::kSalesInvoice, kTemplate);
    // Dated like the template: the next numbers of its month.
    const std::vector<std::string> keys{kTemplate, "20261214/12/2026", "20261215/12/2026"};
    ASSERT_EQ(printout_.printed.size(), 1u);
    EXPECT_EQ(printout_.printed[0].first, SectionCode::kSalesInvoice);
    EXPECT_EQ(printout_.printed[0].second, keys);
    store::TBiggerIniFile& header = session_.Get().Faktury();
    EXPECT_EQ(header.ReadString(keys[1], "Odbior", ""), "Beta");
    EXPECT_EQ(header.ReadString(keys[2], "Odbior", ""), "Gamma");
    // Taken from Gamma's address card, not copied from the template, whose recipient is Alfa.
    EXPECT_EQ(header.ReadString(keys[2], "NazNIP", ""), "Gamma sp. j.\t");
    // The copies carry the template's date, 13 December, although today is the 14th.
    EXPECT_EQ(header.ReadString(keys[2], "DWyst", ""), header.ReadString(kTemplate, "DWyst", ""));
    EXPECT_FALSE(state.Pending);
    EXPECT_TRUE(state.Keys.empty());
    EXPECT_TRUE(state.Recipients.empty());
    // Once: the next save of the template issues nothing.
    series->RunAfterSave(SectionCode::kSalesInvoice, kTemplate);
    EXPECT_EQ(printout_.printed.size(), 1u);
    // A repeated run would have taken number 16 next.
    EXPECT_FALSE(header.SectionExists("20261216/12/2026"));
}

TEST_F(InvoiceSeriesTest, AFailedPrintoutIsToldAndTheStateIsClearedAndAnAbandonedSeriesNeverRuns)
{
    {
        // The inner block ends the first series before the second one is created over the same
        // template and stores.
        const std::unique_ptr<InvoiceSeries> series = Series({"Beta"});
        prompts_.answers = {util::kPromptYes};
        ASSERT_TRUE(series->StartInvoiceSeries(SectionCode::kSalesInvoice, kTemplate));
        printout_.fail = true;
        // The printout's exception does not leave RunAfterSave(): its text reaches the user
        // through the workspace's prompts, and the state is cleared so the template can start a
        // series again.
        series->RunAfterSave(SectionCode::kSalesInvoice, kTemplate);
        EXPECT_FALSE(series->State().Pending);
        EXPECT_TRUE(series->IsOffered(SectionCode::kSalesInvoice, kTemplate));
        ASSERT_FALSE(prompts_.shown.empty());
        EXPECT_NE(prompts_.shown.back().Text.find("drukarka"), std::string::npos);
        // The copy issued before stays.
        EXPECT_EQ(session_.Get().Faktury().ReadString("20261214/12/2026", "Odbior", ""), "Beta");
    }
    // The failed printout was recorded too, so the list is emptied before checking that the
    // abandoned series prints nothing.
    printout_.printed.clear();
    printout_.fail = false;
    const std::unique_ptr<InvoiceSeries> series = Series({"Gamma"});
    // The template is still dated the 13th, so the date question comes up again and needs a new
    // answer.
    prompts_.answers = {util::kPromptYes};
    ASSERT_TRUE(series->StartInvoiceSeries(SectionCode::kSalesInvoice, kTemplate));
    // The template closed without its save.
    series->Abandon(SectionCode::kSalesInvoice, kTemplate);
    series->RunAfterSave(SectionCode::kSalesInvoice, kTemplate);
    EXPECT_TRUE(printout_.printed.empty());
    // Number 14 was taken by the first series' copy, so 15 is the one an unwanted run would have
    // issued.
    EXPECT_FALSE(session_.Get().Faktury().SectionExists("20261215/12/2026"));
}

}  // namespace
}  // namespace orv::trade::ui
