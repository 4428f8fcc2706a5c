// Text and fiscal printers as a user meets them.  With "Drukarka igłowa"
// ticked and the dot-matrix queue chosen in the settings, a sales invoice
// typed and saved comes out of that queue as the invoice's text template
// filled in, in the printer's code page, and a cash voucher prints through
// its sheet or as text.  A Posnet installed by the wizard from the
// settings takes the receipts saved, also after a restart; a damaged
// configuration is told and kept.  "Szablony wydruków" opens the template
// editor with the sample XML of the printouts made.

#include "app/session/session.h"
#include "app/vouchers/cash_voucher.h"
#include "controls/buttons/my_check_box.h"
#include "controls/fields/my_combo_box.h"
#include "controls/labels/desc_rows.h"
#include "output/sheets/ui/template_editor.h"
#include "platform/win1250.h"
#include "shell/main_window/main_window.h"
#include "shell/main_window/main_window_actions_more.h"
#include "shell/program.h"
#include "trade/editor/ui/document_editor.h"
#include "util/dates/dates.h"
#include "util/text/text_printer_template.h"

#include "../output/print/pdf_tools.h"
#include "../output/private_cups.h"
#include "qt_test_support.h"
#include "road_hand.h"
#include "road_steps.h"
#include "road_support.h"

#include <QAction>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace orv::test {
namespace {

namespace fs = std::filesystem;
using model::SectionCode;
using namespace orv::literals;

class TextPrintersRoad : public RoadTest {
protected:
    // Settings, "8: Drukowanie": "Drukarka igłowa" ticked, the queue
    // chosen, OK.
    void ChooseTheTextPrinter(orv::shell::MainWindow& window, const char* queue)
    {
        answers.Then(
            [queue](QWidget* settings) {
                OpenSettingsChapter(settings, "8: Drukowanie");
                auto* dotMatrix = settings->findChild<controls::TDescCheck*>("cxIglowa");
                ASSERT_TRUE(dotMatrix);
                if (!dotMatrix->CheckBox()->isChecked())
                    QTest::mouseClick(dotMatrix->CheckBox(), Qt::LeftButton);
                auto* printer = settings->findChild<controls::TMyComboBox*>("cbDrukarka");
                ASSERT_TRUE(printer);
                const int index = printer->Items().IndexOf(queue);
                ASSERT_GT(index, 0);
                printer->SetItemIndex(index);
                ClickButton(settings, "OK");
            },
            "the settings: the dot-matrix printer");
        window.findChild<QAction*>("aKonfiguracja")->trigger();
        ASSERT_TRUE(answers.AllUsed()) << SeenWindows(answers);
    }
};

// The bytes of a Windows-1250 text (given in UTF-8) as the printer gets them.
std::string Printed(const char* utf8) { return util::ConvertToMazovia(platform::Utf8ToWin1250(utf8)); }

TEST_F(TextPrintersRoad, ASavedInvoiceComesOutOfTheDotMatrixQueueInItsCodePage)
{
    if (!fs::exists("/usr/sbin/cupsd"))
        GTEST_SKIP() << "cupsd is not installed";
    PrivateCups cups;
    ASSERT_TRUE(cups.Started()) << cups.Problem();
    RawPrinterListener* dotMatrix = cups.AddRawQueue("Iglowa");
    ASSERT_TRUE(dotMatrix && cups.AddRawQueue("Laserowa"));
    ASSERT_TRUE(cups.SetDefault("Laserowa"));

    std::unique_ptr<orv::shell::Program> program = StartAndShow();
    ASSERT_TRUE(program);
    orv::shell::MainWindow& window = program->Window();
    ChooseTheTextPrinter(window, "Iglowa");
    EXPECT_EQ(program->GetSession().Ovconfig().ReadString("drukowanie", "tekstowo", ""), "1");
    ASSERT_TRUE(window.GoToSection(SectionCode::kSalesInvoice));

    const std::string key = StartNewInvoice(window, answers);
    ASSERT_FALSE(key.empty()) << SeenWindows(answers);
    trade::ui::TDocumentEditor& editor = *ShownEditor(window);
    TypeCompany(&editor, QString::fromUtf8("Hurtownia Łąka"));
    TypeOver(BlockField(&editor, "cbUlica"), QString::fromUtf8("ul. Zgierska 9"));
    TypeOver(BlockField(&editor, "cbKod"), QString::fromUtf8("91-002"));
    TypeOver(BlockField(&editor, "cbMiasto"), QString::fromUtf8("Łódź"));
    TypeHeaderFields(editor);
    TypeLine(editor, {"Usługa montażu", "godz.", "43.21.10-00.00", "23 %", "8", "150,00"});
    // OK saves; "Tak" in the output dialog prints.
    answers.Then([](QWidget* dialog) { ClickButton(dialog, "Tak"); }, "the output dialog: Tak");
    QTest::mouseClick(editor.findChild<QPushButton*>("btnFakturyOK"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ShownEditor(window) && answers.AllUsed(); })) << SeenWindows(answers);

    const std::vector<std::string> jobs = dotMatrix->WaitForJobs(1);
    ASSERT_EQ(jobs.size(), 1U);
    EXPECT_EQ(PrivateCups::JobTitles("Laserowa"), std::vector<std::string>{});
    const std::string& text = jobs[0];
    for (const char* expected : {"Hurtownia Łąka", "Łódź", "Usługa montażu", "1200,00", "1476,00", "Anna Nowak",
                                 "przelewem", "jeden tysiąc czterysta siedemdziesiąt sześć"})
        EXPECT_NE(text.find(Printed(expected)), std::string::npos) << expected << "\n" << text;
    // Printer codes, no tags: the footer's condensed pitch and the form feed.
    EXPECT_EQ(text.find("<"), std::string::npos) << text;
    EXPECT_NE(text.find("\x0F"), std::string::npos);
    EXPECT_EQ(text.back(), '\x0C');
}

// The lines the simulated fiscal printers received.
std::string FiscalCalls(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The simulated devices stand in for the makers' controls while the test
// runs; the variable is the program's own.
class FiscalSimulation {
public:
    explicit FiscalSimulation(const fs::path& file) { ::setenv("ORV_FISCAL_SIMULATION", file.c_str(), 1); }
    ~FiscalSimulation() { ::unsetenv("ORV_FISCAL_SIMULATION"); }
    FiscalSimulation(const FiscalSimulation&) = delete;
    FiscalSimulation& operator=(const FiscalSimulation&) = delete;
};

// A new receipt with one position; the editor shown, or null.
trade::ui::TDocumentEditor* NewReceipt(orv::shell::MainWindow& window, ModalAnswers& answers)
{
    if (!window.GoToSection(SectionCode::kReceipt))
        return nullptr;
    PressInWindow(window, Qt::Key_N, Qt::ControlModifier);
    if (!QTest::qWaitFor([&window] { return ShownEditor(window) != nullptr; }, 20000)) {
        ADD_FAILURE() << "no receipt" << SeenWindows(answers);
        return nullptr;
    }
    window.activateWindow();
    trade::ui::TDocumentEditor* editor = ShownEditor(window);
    TypeHeaderFields(*editor);
    TypeLine(*editor, {"Taboret sosnowy", "szt.", "", "23 %", "2", "120,00"});
    return editor;
}

TEST_F(TextPrintersRoad, APosnetInstalledInTheSettingsPrintsTheSavedReceiptsAlsoAfterARestart)
{
    const fs::path calls = home.Path() / "kasa.txt";
    FiscalSimulation simulation(calls);
    std::unique_ptr<orv::shell::Program> program = StartAndShow();
    ASSERT_TRUE(program);
    orv::shell::MainWindow& window = program->Window();

    // A receipt without a fiscal printer: the program offers to install
    // one; "Tak" opens the settings on the wizard.  Posnet, its first model
    // and port, the header of the own company, "Dalej" to the device, which
    // asks whether its NIP is in; "Zakończ", and the settings' OK.
    bool finished = false;
    answers.Always("FiscalPrinterForm", [&finished](QWidget* wizard) {
        auto* vendors = wizard->findChild<QTableWidget*>("gdVendors");
        ASSERT_TRUE(vendors);
        const QList<QTableWidgetItem*> posnet = vendors->findItems("Posnet", Qt::MatchExactly);
        ASSERT_EQ(posnet.size(), 1);
        QTest::mouseClick(vendors->viewport(), Qt::LeftButton, {}, vendors->visualItemRect(posnet.front()).center());
        for (int page = 0; page < 4; ++page)
            QTest::mouseClick(wizard->findChild<QPushButton*>("btnNext"), Qt::LeftButton);
        auto* finish = wizard->findChild<QPushButton*>("btnFinish");
        ASSERT_TRUE(finish && finish->isVisible()) << WindowText(wizard);
        QTest::mouseClick(finish, Qt::LeftButton);
        finished = true;
    });
    answers.Always("KonfiguracjaForm", [](QWidget* settings) { ClickButton(settings, "OK"); });
    answers.Then(
        [](QWidget* offer) {
            EXPECT_NE(WindowText(offer).find("Drukarka fiskalna nie jest zainstalowana"), std::string::npos);
            ClickButton(offer, "Tak");
        },
        "the fiscal-printer offer");
    answers.Then([](QWidget* question) { ClickButton(question, "Tak"); }, "Posnet: the NIP is in the printer");
    ASSERT_TRUE(window.GoToSection(SectionCode::kReceipt));
    PressInWindow(window, Qt::Key_N, Qt::ControlModifier);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return finished && answers.AllUsed() && QApplication::activeModalWidget() == nullptr; },
                        60000))
        << SeenWindows(answers);
    const std::string stored = program->GetSession().Ovconfig().ReadString("drukowanie", "fisprint", "");
    EXPECT_EQ(stored.rfind("Posnet\t", 0), 0u) << stored;
    // The rates went to the printer: "zw." as 100.
    EXPECT_NE(FiscalCalls(calls).find("$p100/0/5/8/23/"), std::string::npos) << FiscalCalls(calls);

    // A receipt, saved: OK, "Tak" in the output dialog; its lines reach
    // the printer.
    trade::ui::TDocumentEditor* editor = NewReceipt(window, answers);
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->findChild<QPushButton*>("btnFakturyOK")->text().toStdString(),
              platform::Win1250ToUtf8("&OK - zapisz, drukuj, zakończ edycję"_w));
    answers.Then([](QWidget* dialog) { ClickButton(dialog, "Tak"); }, "the output dialog: Tak");
    QTest::mouseClick(editor->findChild<QPushButton*>("btnFakturyOK"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ShownEditor(window) && answers.AllUsed(); }, 20000))
        << SeenWindows(answers);
    const std::string received = FiscalCalls(calls);
    EXPECT_NE(received.find(platform::Win1250ToUtf8(platform::Utf8ToWin1250("Taboret sosnowy"))), std::string::npos)
        << received;
    EXPECT_NE(received.find("240.00"), std::string::npos) << received;

    // After a restart the receipt editor offers printing on it again.
    program.reset();
    program = StartAndShow();
    ASSERT_TRUE(program);
    editor = NewReceipt(program->Window(), answers);
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->findChild<QPushButton*>("btnFakturyOK")->text().toStdString(),
              platform::Win1250ToUtf8("&OK - zapisz, drukuj, zakończ edycję"_w));
}

// A configuration that does not read: the user is told, receipts print
// through the output dialog as without a printer, and the text stays.
TEST_F(TextPrintersRoad, ADamagedFiscalConfigurationIsToldAndKept)
{
    const std::string damaged = "Posnet\tThermal\x95/dev/ttyS0\t5260250995\x96Sklep\x96\x96"
                                "9";
    std::unique_ptr<orv::shell::Program> program = StartAndShow();
    ASSERT_TRUE(program);
    program->GetSession().Ovconfig().WriteString("drukowanie", "fisprint", damaged);
    program.reset();
    answers.Then(
        [](QWidget* message) {
            EXPECT_NE(WindowText(message).find("drukark"), std::string::npos) << WindowText(message);
            ClickButton(message, "OK");
        },
        "the damaged fiscal configuration");
    program = StartAndShow();
    ASSERT_TRUE(program);
    ASSERT_TRUE(answers.AllUsed()) << SeenWindows(answers);
    EXPECT_EQ(program->GetSession().Ovconfig().ReadString("drukowanie", "fisprint", ""), damaged);
    // A receipt: no fiscal printer to print on, the offer to install one.
    answers.Then([](QWidget* offer) { ClickButton(offer, "Nie"); }, "the fiscal-printer offer");
    trade::ui::TDocumentEditor* editor = NewReceipt(program->Window(), answers);
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->findChild<QPushButton*>("btnFakturyOK")->text().toStdString(),
              platform::Win1250ToUtf8("&OK - zapisz, zakończ edycję"_w));
    ASSERT_TRUE(QTest::qWaitFor([this] { return answers.AllUsed(); }, 10000)) << SeenWindows(answers);
}

// A new sales invoice to "Hurtownia Łąka" of one service for 100,00 net,
// typed and left open: its key, empty when none was started.
std::string TypeInvoiceOfOneService(orv::shell::MainWindow& window, ModalAnswers& answers)
{
    if (!window.GoToSection(SectionCode::kSalesInvoice))
        return {};
    const std::string key = StartNewInvoice(window, answers);
    if (key.empty())
        return {};
    trade::ui::TDocumentEditor& editor = *ShownEditor(window);
    TypeCompany(&editor, QString::fromUtf8("Hurtownia Łąka"));
    TypeHeaderFields(editor);
    TypeLine(editor, {"Usługa montażu", "godz.", "", "23 %", "1", "100,00"});
    return key;
}

// A cash voucher of a saved invoice: through the "kpkw" sheet as a PDF,
// and with the text printer as text on its queue.
TEST_F(TextPrintersRoad, ACashVoucherPrintsThroughItsSheetAndAsText)
{
    ORV_REQUIRE_POPPLER();
    std::unique_ptr<orv::shell::Program> program = StartAndShow();
    ASSERT_TRUE(program);
    orv::shell::MainWindow& window = program->Window();
    const std::string key = TypeInvoiceOfOneService(window, answers);
    ASSERT_FALSE(key.empty()) << SeenWindows(answers);
    trade::ui::TDocumentEditor& editor = *ShownEditor(window);
    answers.Then([](QWidget* dialog) { ClickButton(dialog, "Nie"); }, "the output dialog: Nie");
    QTest::mouseClick(editor.findChild<QPushButton*>("btnFakturyOK"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ShownEditor(window) && answers.AllUsed(); })) << SeenWindows(answers);

    const app::CashPayment payment{.Kind = SectionCode::kSalesInvoice,
                                   .Key = key,
                                   .CurrencyCode = {},
                                   .Amount = Currency::FromUnits(123),
                                   .VoucherNumber = "KP 7/2026",
                                   .Title = "Zapłata za fakturę"_w,
                                   .Flag = 1};
    auto* actions = window.findChild<orv::shell::MainWindowMoreActions*>();
    ASSERT_TRUE(actions);
    const fs::path pdf = home.Path() / "dowod wplaty";
    answers.Then([](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_S, Qt::ControlModifier); },
                 "the output dialog: Zapisz do pliku");
    answers.Then([pdf](QWidget* save) { SaveAsPdf(save, pdf); }, "the save window");
    EXPECT_TRUE(actions->PrintCashVoucher(payment));
    fs::path written = pdf;
    written += ".pdf";
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers.AllUsed() && fs::exists(written); }, 60000))
        << SeenWindows(answers);
    const std::string text = PdfText(written);
    for (const char* expected : {"KP 7/2026", "sto dwadzieścia trzy", "Hurtownia Łąka"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;

    // With the dot-matrix printer the voucher goes to its queue as text.
    if (!fs::exists("/usr/sbin/cupsd"))
        return;
    PrivateCups cups;
    ASSERT_TRUE(cups.Started()) << cups.Problem();
    RawPrinterListener* dotMatrix = cups.AddRawQueue("Iglowa");
    ASSERT_TRUE(dotMatrix && cups.AddRawQueue("Laserowa"));
    ASSERT_TRUE(cups.SetDefault("Laserowa"));
    ChooseTheTextPrinter(window, "Iglowa");
    answers.Then([](QWidget* dialog) { ClickButton(dialog, "Tak"); }, "the output dialog: Tak");
    EXPECT_TRUE(actions->PrintCashVoucher(payment));
    const std::vector<std::string> jobs = dotMatrix->WaitForJobs(1);
    ASSERT_EQ(jobs.size(), 1U);
    for (const char* expected : {"KP 7/2026", "Dowód wpłaty", "123,00", "sto dwadzieścia trzy"})
        EXPECT_NE(jobs[0].find(Printed(expected)), std::string::npos) << expected << "\n" << jobs[0];
}

// "Szablony wydruków" in the settings: the editor opens, and the sample XML
// of the invoice printed before lies in the "testxml" folder.
TEST_F(TextPrintersRoad, TheTemplateEditorOpensWithTheSampleOfTheInvoicePrinted)
{
    ORV_REQUIRE_POPPLER();
    std::unique_ptr<orv::shell::Program> program = StartAndShow();
    ASSERT_TRUE(program);
    orv::shell::MainWindow& window = program->Window();
    const std::string key = TypeInvoiceOfOneService(window, answers);
    ASSERT_FALSE(key.empty()) << SeenWindows(answers);
    ASSERT_FALSE(ConfirmSavingPdf(window, answers, home.Path() / "faktura").empty());

    const fs::path sample = program->GetSession().Folders().TestXml / "faktura.xml";
    std::string kinds;
    answers.Then(
        [](QWidget* settings) {
            OpenSettingsChapter(settings, "8: Drukowanie");
            auto* button = settings->findChild<QPushButton*>("btnSzablony");
            ASSERT_TRUE(button);
            EXPECT_TRUE(button->isEnabled());
            EXPECT_TRUE(button->toolTip().isEmpty()) << button->toolTip().toStdString();
            QTest::mouseClick(button, Qt::LeftButton);
            ClickButton(settings, "OK");
        },
        "the settings: Szablony wydruków");
    answers.Then(
        [&kinds, sample](QWidget* templates) {
            EXPECT_EQ(templates->windowTitle(), QString::fromUtf8("Szablony wydruków"));
            EXPECT_TRUE(fs::exists(sample)) << sample;
            if (auto* form = qobject_cast<output::ui::TEdytorForm*>(templates))
                for (const output::ui::TemplateKindRow& row : form->KindRows())
                    kinds += row.Kind + " ";
            QTest::keyClick(templates, Qt::Key_Escape);
        },
        "the template editor");
    window.findChild<QAction*>("aKonfiguracja")->trigger();
    ASSERT_TRUE(QTest::qWaitFor([this] { return answers.AllUsed(); }, 20000)) << SeenWindows(answers);
    EXPECT_NE(kinds.find("faktura "), std::string::npos) << kinds;
    std::ifstream in(sample, std::ios::binary);
    std::stringstream xml;
    xml << in.rdbuf();
    EXPECT_NE(xml.str().find("Hurtownia"), std::string::npos);
}

}  // namespace
}  // namespace orv::test
