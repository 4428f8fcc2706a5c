// The command "Seria Faktur" over a stored invoice of a started company.

#include "trade/series/ui/series_command.h"

#include "controls/lists/vst_list_box.h"
#include "model/named_addresses.h"
#include "platform/win1250.h"
#include "shell/main_window/main_window.h"
#include "store/text_ini_file.h"
#include "trade/series/ui/series_window.h"
#include "trade/stock/used_deliveries.h"
#include "trade/workspace/document_workspace.h"
#include "util/dates/date_time.h"
#include "util/records/packed_record.h"

#include "../app/app_test_support.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

using namespace orv::shell;

namespace orv::trade::ui {
namespace {

using namespace orv::literals;
using model::SectionCode;

// Agrees to every question and gives no list name, so the command runs through without a user. The
// texts are kept in call order, which lets a test compare the exact questions after the command
// has returned.
class YesPrompts : public SeriesPrompts {
public:
    void Warn(const std::string& text) override { warnings.push_back(text); }
    bool Ask(const std::string& text, const std::string&, bool&) override
    {
        questions.push_back(text);
        return true;
    }
    std::optional<std::string> TryAskListName(const std::string&) override { return std::nullopt; }
    std::vector<std::string> warnings, questions;
};

// A started company with two counterparties in the address book and one sales invoice made out to
// Alfa. The workspace is built over session_ and points to prompts_, so both are declared before
// it and outlive it when the fixture is destroyed.
class SeriesCommand : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(session_.Started());
        app::Session& session = session_.Get();
        for (const char* name : {"Alfa", "Beta"}) {
            model::TAdresyLista addresses;
            // GetItem(0) is dereferenced unchecked on the next line, so the list must already hold
            // an item once SetAsString has returned.
            addresses.SetAsString("");
            addresses.GetItem(0)->Street = std::string("ul. ") + name + " 1";
            session.Adresy().WriteString(name, "Adr", addresses.GetAsString());
        }
        store::TBiggerIniFile& header = session.Faktury();
        header.WriteString(kModel, "Odbior", "Alfa");
        header.WriteString(kModel, "MWyst", "Kraków"_w);
        header.WriteString(kModel, "DWyst", util::DateToPacked(util::EncodeDate(2026, 12, 1)));
        // The position lies in a second file under the same key as the header, and that shared key
        // ties the two together.
        session.Faktpoz().WriteString(kModel, "naz", "Abonament");
        session.Faktpoz().WriteString(kModel, "cen", util::IntToPacked(10000));
        session.Faktpoz().WriteString(kModel, "vat", "23 %");
        session.Faktpoz().WriteString(kModel, "uz", PackPositionQuantities({Currency::FromUnits(1)}));
        // Today is pinned to 14 December 2026, while the model is dated 1 December, so a run does
        // not depend on the clock.
        workspace_ =
            std::make_unique<DocumentWorkspace>(session, WorkspaceServices{.Prompts = &prompts_, .Today = [] {
                                                                               return util::EncodeDate(2026, 12, 14);
                                                                           }});
    }

    static constexpr const char* kModel = "2026121/12/2026";
    orv::test::StartedSession session_;
    orv::test::RecordingPrompts prompts_;
    YesPrompts seriesPrompts_;
    std::unique_ptr<DocumentWorkspace> workspace_;
};

TEST_F(SeriesCommand, IssuesOneInvoicePerRecipientAndKeepsTheListAndTheTransfersChoice)
{
    const SeriesIssueResult result =
        RunSeriesCommand({.Workspace = workspace_.get(),
                          .Prompts = &seriesPrompts_,
                          .Show =
                              [](QWidget& shown) {
                                  // Show gets the window as a plain QWidget and takes the place of
                                  // the modal loop: it fills in the fields, accepts and hands back
                                  // the dialog's result as exec() would.
                                  auto& window = static_cast<TSeria&>(shown);
                                  auto* field = window.findChild<QComboBox*>("cbOdbiorca");
                                  field->setEditText("Beta");
                                  window.Add();
                                  // Alfa is typed but not passed through Add, yet it stands in the
                                  // list saved at the end.
                                  field->setEditText("Alfa");
                                  window.findChild<QCheckBox*>("cxPrzelewy")->setChecked(true);
                                  window.Accept();
                                  return window.result();
                              }},
                         {.Kind = SectionCode::kSalesInvoice, .Key = kModel, .TransfersOn = true});

    // The model's own counterparty is dropped from the series.
    EXPECT_EQ(seriesPrompts_.questions, std::vector<std::string>{"Czy chcesz utworzyć Faktur: 1?"_w});
    ASSERT_TRUE(result.Complete);
    // Two names went in and Alfa is the buyer of the model, so 2 - 1 = 1 invoice is asked about
    // and issued. A wrong size has to stop the test here, since Issued[0] is read below.
    ASSERT_EQ(result.Issued.size(), 1u);
    EXPECT_EQ(result.Issued[0].Counterparty, "Beta");
    store::TBiggerIniFile& header = session_.Get().Faktury();
    EXPECT_EQ(header.ReadString(result.Issued[0].Key, "Odbior", ""), "Beta");
    // The recipient's address as a document keeps it (tab form).
    EXPECT_EQ(header.ReadString(result.Issued[0].Key, "Adr", ""), "ul. Beta 1\t\t\t\t");
    EXPECT_EQ(session_.Get().Faktpoz().ReadString(result.Issued[0].Key, "naz", ""), "Abonament");

    store::TTextIniFile list(session_.Get().Folders().Data / "seria.lst");
    // Both names are saved, Alfa too, although it got no invoice. The literal is split because
    // \x95 also takes in the hex digits that follow it, and the B and e of Beta are such digits.
    EXPECT_EQ(list.ReadString("", "odb", ""), "Alfa\x95"
                                              "Beta");
    EXPECT_EQ(session_.Get().Ovconfig().ReadString("ostatnie", "seriaprzel", ""), "1");
}

TEST_F(SeriesCommand, ACancelledWindowIssuesNothing)
{
    // Zero is QDialog::Rejected, the result a cancelled window gives.
    const SeriesIssueResult result = RunSeriesCommand({.Workspace = workspace_.get(),
                                                       .Prompts = &seriesPrompts_,
                                                       .Show = [](QWidget&) { return 0; }},
                                                      {.Kind = SectionCode::kSalesInvoice, .Key = kModel});
    EXPECT_TRUE(result.Issued.empty());
    util::TStringList sections;
    session_.Get().Faktury().ReadSections(sections);
    // SetUp stored one header, so a count of one means that no section was added.
    EXPECT_EQ(sections.Count(), 1);
    EXPECT_FALSE(std::filesystem::exists(session_.Get().Folders().Data / "seria.lst"));
}

TEST_F(SeriesCommand, TheMainWindowOffersTheSeriesOnTheSelectedInvoice)
{
    orv::app::OpenCompany company(session_.Get());
    orv::shell::MainWindow window(company, {.Prompts = &prompts_, .Workspace = workspace_.get()});
    ASSERT_TRUE(window.GoToSection(SectionCode::kSalesInvoice));
    auto* list = window.findChild<controls::TVSTListBox*>("ListBox");
    auto* action = window.findChild<QAction*>("aSeria");
    ASSERT_NE(action, nullptr);
    list->SetItemIndex(0);
    ASSERT_NE(list, nullptr);
    // The index was set in code, so the signal of a user's click is emitted by hand to let the
    // window react to the selection.
    emit list->rowClicked();
    ASSERT_TRUE(action->isEnabled());
    // The entry list's menu offers it.
    const std::unique_ptr<QMenu> menu(window.BuildEntryMenu());
    EXPECT_TRUE(menu->actions().contains(action));
    // The series window opens over the selected invoice (a key that names
    // no stored invoice opens nothing).
    int shown = 0;
    // trigger() returns only after the modal window has closed, so the window has to be closed
    // from inside its own event loop. The timer is started first and polls until the window is up.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        // Before the window opens there may be no modal widget; qobject_cast passes the null on
        // and the pass ends.
        auto* series = qobject_cast<TSeria*>(QApplication::activeModalWidget());
        if (!series || !series->isVisible())
            return;
        // reject() hides the window in the same pass, so a final count of one means that it opened
        // exactly once.
        ++shown;
        series->reject();
    });
    closer.start(5);
    action->trigger();
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(std::filesystem::exists(session_.Get().Folders().Data / "seria.lst")) << "cancelled";
}

}  // namespace
}  // namespace orv::trade::ui
