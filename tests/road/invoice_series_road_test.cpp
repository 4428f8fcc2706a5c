// A series of invoices from a template: the seller issues an invoice dated
// yesterday to one buyer and, at its output dialog, asks for "Seria
// Faktur"; the program asks about the template's date, the seller picks
// three recipients, and the template's next OK issues one invoice per
// recipient, dated and numbered in the template's month, each with its own
// recipient's keys, and prints the template with every copy at once.  A
// second series stopped after its first copy leaves that copy issued and
// prints nothing.  The printer is a private CUPS scheduler's queue.  Saved
// as PDF and sent by e-mail instead, a series goes out invoice by invoice:
// a PDF of each beside the one chosen, and a message of each to its own
// buyer.

#include "app/session/session.h"
#include "controls/fields/my_date_time_picker.h"
#include "controls/lists/vst_list_box.h"
#include "model/named_addresses.h"
#include "platform/process_launcher.h"
#include "platform/win1250.h"
#include "shell/main_window/main_window.h"
#include "shell/program.h"
#include "trade/editor/ui/document_editor.h"
#include "util/dates/date_time.h"
#include "util/dates/dates.h"
#include "util/dates/month_keys.h"
#include "util/lists/string_list.h"

#include "../output/print/pdf_tools.h"
#include "qt_test_support.h"
#include "road_hand.h"
#include "road_steps.h"
#include "road_support.h"
#include "test_env.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cups/cups.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace orv::test {
namespace {

namespace fs = std::filesystem;
using model::SectionCode;

// A private CUPS scheduler with one raw queue, the default printer; this
// process's client library (the program's spool) is pointed at it.
class PrivateCups {
public:
    explicit PrivateCups(const fs::path& root) : root_(root)
    {
        for (const char* sub : {"spool/tmp", "cache", "state", "log", "client"})
            fs::create_directories(root / sub);
        fs::permissions(root, fs::perms::all);
        socket_ = root / "cups.sock";
        std::ofstream(root / "cupsd.conf") << "Listen " << socket_.string()
                                           << "\nLogLevel warn\nBrowsing No\nWebInterface No\n"
                                              "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                              "<Location /admin>\n  Order allow,deny\n  Allow all\n</Location>\n";
        std::ofstream(root / "cups-files.conf")
            << "ServerRoot " << root.string() << "\nRequestRoot " << (root / "spool").string() << "\nStateDir "
            << (root / "state").string() << "\nCacheDir " << (root / "cache").string() << "\nTempDir "
            << (root / "spool/tmp").string() << "\nErrorLog " << (root / "log/error_log").string() << "\nAccessLog "
            << (root / "log/access_log").string() << "\nPageLog " << (root / "log/page_log").string()
            << "\nServerBin /usr/lib/cups\nDataDir /usr/share/cups\n";
    }
    ~PrivateCups()
    {
        if (cupsd_ > 0) {
            ::kill(cupsd_, SIGTERM);
            int code = 0;
            platform::WaitForProcess(cupsd_, -1, code);
        }
        cupsSetServer(nullptr);
    }
    // Started, with the queue "Biuro" as the default printer.
    bool Start(EnvGuard& env)
    {
        if (!platform::StartChildProcess({"/usr/sbin/cupsd", "-f", "-c", (root_ / "cupsd.conf").string(), "-s",
                                          (root_ / "cups-files.conf").string()},
                                         {}, cupsd_))
            return false;
        for (int i = 0; i < 500 && !fs::exists(socket_); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (!fs::exists(socket_))
            return false;
        env.Set("CUPS_SERVER", socket_.string());
        env.Set("CUPS_SERVERROOT", (root_ / "client").string());
        env.Set("LPDEST", std::nullopt);
        env.Set("PRINTER", std::nullopt);
        cupsSetServer(nullptr);
        return Run({"/usr/sbin/lpadmin", "-h", socket_.string(), "-p", "Biuro", "-E", "-v", "socket://127.0.0.1:9"}) &&
               Run({"/usr/sbin/lpadmin", "-h", socket_.string(), "-d", "Biuro"});
    }
    // The titles of the jobs sent to the queue, in the order they came.
    static std::vector<std::string> JobTitles()
    {
        cups_job_t* jobs = nullptr;
        const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, "Biuro", 0, CUPS_WHICHJOBS_ALL);
        std::vector<std::pair<int, std::string>> sorted;
        for (int i = 0; i < count; ++i)
            sorted.emplace_back(jobs[i].id, jobs[i].title);
        cupsFreeJobs(count, jobs);
        std::sort(sorted.begin(), sorted.end());
        std::vector<std::string> titles;
        for (const auto& [id, title] : sorted)
            titles.push_back(title);
        return titles;
    }

private:
    static bool Run(const std::vector<std::string>& args)
    {
        pid_t pid = -1;
        int code = -1;
        return platform::StartChildProcess(args, {}, pid) && platform::WaitForProcess(pid, 30000, code) && code == 0;
    }
    fs::path root_;
    fs::path socket_;
    pid_t cupsd_ = -1;
};

struct Recipient {
    const char* Identifier;
    const char* Name;
    const char* Nip;
    const char* Street;
    const char* PostalCode;
    const char* City;
};
constexpr Recipient kRecipients[] = {
    {"Alfa Serwis", "Alfa Serwis Sp. z o.o.", "526-000-12-46", "ul. Lipowa 3", "20-020", "Lublin"},
    {"Beta Handel", "Beta Handel S.A.", "779-100-22-33", "ul. Długa 8", "80-831", "Gdańsk"},
    {"Gamma Trans", "Gamma Trans s.c.", "851-200-33-44", "ul. Portowa 12", "70-001", "Szczecin"},
};

// The recipients' company records, as their cards keep them.
void StoreRecipients(app::Session& session)
{
    for (const Recipient& r : kRecipients) {
        model::TAdresyLista addresses;
        addresses.SetAsString("");
        model::TAdres& address = *addresses.GetItem(0);
        address.Street = platform::Utf8ToWin1250(r.Street);
        address.PostalCode = r.PostalCode;
        address.City = platform::Utf8ToWin1250(r.City);
        const std::string id = platform::Utf8ToWin1250(r.Identifier);
        session.Adresy().WriteString(id, "Adr", addresses.GetAsString());
        session.Adresy().WriteString(id, "Nazwa", platform::Utf8ToWin1250(r.Name));
        session.Adresy().WriteString(id, "NIP", r.Nip);
    }
}

// The series window: the recipients typed, one row each (none: the list
// it shows kept), and OK; the question how many invoices to make answered
// "Tak".
void ChooseRecipients(ModalAnswers& answers, std::vector<std::string> names)
{
    answers.Then(
        [names](QWidget* window) {
            auto* field = window->findChild<QComboBox*>("cbOdbiorca");
            for (size_t i = 0; i < names.size(); ++i) {
                // "Dodaj" (Alt+D) makes a new empty row for the next name.
                if (i > 0)
                    window->findChild<QPushButton*>("btnDodaj")->click();
                field->setEditText(QString::fromStdString(names[i]));
            }
            ClickButton(window, "OK");
        },
        "the series window");
    answers.Then(
        [](QWidget* question) {
            if (!road::ClickButton(question, "Tak")) {
                ADD_FAILURE() << "how many invoices: " << WindowText(question);
                question->close();
            }
        },
        "how many invoices");
}

// The header store's sections of the month key other than the template's.
std::vector<std::string> CopiesOf(app::Session& session, const std::string& monthKey, const std::string& templateKey)
{
    util::TStringList sections;
    session.Faktury().ReadSections(sections);
    std::vector<std::string> keys;
    for (int i = 0; i < sections.Count(); ++i)
        if (sections[i].rfind(monthKey, 0) == 0 && sections[i] != templateKey)
            keys.push_back(sections[i]);
    return keys;
}

// xdg-email replaced (first in PATH while the object lives) by a script
// that writes the arguments of each call, one a line, into a file of its
// own.
class RecordingMailClient {
public:
    RecordingMailClient()
    {
        const fs::path script = bin_.Path() / "xdg-email";
        std::ofstream(script) << "#!/bin/sh\nout=\"" << (bin_.Path() / "wiadomosc").string()
                              << "-$$\"\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$out.tmp\"\n"
                                 "mv \"$out.tmp\" \"$out\"\n";
        fs::permissions(script, fs::perms::owner_all);
        const char* path = std::getenv("PATH");
        env_.Set("PATH", bin_.Path().string() + ":" + (path ? path : "/usr/bin:/bin"));
    }
    // The arguments of each message handed over, once there are count.
    std::vector<std::vector<std::string>> Messages(size_t count) const
    {
        std::vector<std::vector<std::string>> messages;
        const auto read = [&] {
            messages.clear();
            for (const auto& entry : fs::directory_iterator(bin_.Path())) {
                const std::string name = entry.path().filename().string();
                if (name.rfind("wiadomosc-", 0) != 0 || name.find(".tmp") != std::string::npos)
                    continue;
                std::vector<std::string> lines;
                std::ifstream in(entry.path());
                for (std::string line; std::getline(in, line);)
                    lines.push_back(line);
                messages.push_back(lines);
            }
            return messages.size() >= count;
        };
        EXPECT_TRUE(QTest::qWaitFor(read, 30000)) << messages.size() << " messages";
        return messages;
    }

private:
    TempDir bin_{"orv-mail-bin"};
    EnvGuard env_;
};

// The value that follows an option among a message's arguments.
std::string OptionOf(const std::vector<std::string>& args, const std::string& option)
{
    const auto found = std::find(args.begin(), args.end(), option);
    return found != args.end() && found + 1 != args.end() ? *(found + 1) : std::string();
}

class InvoiceSeriesRoad : public RoadTest {};

TEST_F(InvoiceSeriesRoad, ATemplateOfYesterdayIsIssuedToThreeRecipientsAndPrintedWithThemAndAStoppedSeriesPrintsNothing)
{
    if (!fs::exists("/usr/sbin/cupsd") || !fs::exists("/usr/sbin/lpadmin"))
        GTEST_SKIP() << "cupsd is not installed";
    TempDir cupsRoot{"orv-series-cups"};
    EnvGuard env;
    PrivateCups cups(cupsRoot.Path());
    ASSERT_TRUE(cups.Start(env)) << "cupsd did not start";

    std::unique_ptr<orv::shell::Program> program = StartAndShow();
    ASSERT_TRUE(program);
    orv::shell::MainWindow& window = program->Window();
    app::Session& session = program->GetSession();
    StoreRecipients(session);
    ASSERT_TRUE(window.GoToSection(SectionCode::kSalesInvoice));

    // The template: to its own buyer, dated yesterday.
    const std::string key = StartNewInvoice(window, answers);
    ASSERT_FALSE(key.empty()) << SeenWindows(answers);
    trade::ui::TDocumentEditor& editor = *ShownEditor(window);
    orv::test::TypeCompany(&editor, QString::fromUtf8("Hurtownia Wzorzec"));
    TypeOver(orv::test::BlockField(&editor, "cbUlica"), QString::fromUtf8("ul. Zgierska 9"));
    TypeOver(orv::test::BlockField(&editor, "cbKod"), QString::fromUtf8("91-002"));
    TypeOver(orv::test::BlockField(&editor, "cbMiasto"), QString::fromUtf8("Łódź"));
    TypeHeaderFields(editor);
    const DateTime yesterday = util::DateOf(util::Now()) - 1;
    TypeDate(editor.findChild<controls::TMyDateTimePicker*>("edDataWystawienia"), yesterday);
    TypeLine(editor, {"Abonament serwisowy", "mies.", "", "23 %", "1", "300,00"});
    const std::string templateKey = util::DateToYearMonthKey(yesterday) + util::StripMonthKey(key);
    const std::string monthKey = util::DateToYearMonthKey(yesterday);

    // OK: at the output dialog "Seria Faktur"; the date question names the
    // template's date in words, then the recipients.
    std::string dateQuestion;
    auto offers = std::make_shared<int>(0);
    answers.Then(
        [offers](QWidget* dialog) {
            ++*offers;
            QAction* series = dialog->findChild<QAction*>("miSeria");
            ASSERT_TRUE(series && series->isVisible());
            series->trigger();
        },
        "the template's output dialog");
    answers.Then(
        [&dateQuestion](QWidget* question) {
            dateQuestion = WindowText(question);
            ClickButton(question, "Tak");
        },
        "the template's date");
    std::vector<std::string> names;
    for (const Recipient& r : kRecipients)
        names.push_back(r.Identifier);
    ChooseRecipients(answers, names);
    QTest::mouseClick(editor.findChild<QPushButton*>("btnFakturyOK"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers.AllUsed(); }, 30000)) << SeenWindows(answers);
    const std::string longDate = platform::Win1250ToUtf8(util::FormatDateLong({}, yesterday));
    EXPECT_NE(dateQuestion.find("Data wystawienia faktury wzorcowej to " + longDate + "."), std::string::npos)
        << dateQuestion;
    EXPECT_NE(dateQuestion.find("Czy mimo wszystko chcesz kontynuować?"), std::string::npos) << dateQuestion;
    // The template stays open for the OK that issues the series; nothing
    // is issued before it.
    ASSERT_EQ(ShownEditor(window), &editor);
    EXPECT_TRUE(CopiesOf(session, monthKey, templateKey).empty());

    // OK again: the progress, then one output dialog for the whole series,
    // confirmed with "Tak".
    std::vector<std::string> seriesMenu;
    answers.Then(
        [&seriesMenu](QWidget* dialog) {
            seriesMenu.push_back(dialog->findChild<QAction*>("miSeria")->isVisible() ? "offered" : "hidden");
            ClickButton(dialog, "Tak");
        },
        "the series' output dialog");
    QTest::mouseClick(editor.findChild<QPushButton*>("btnFakturyOK"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers.AllUsed() && !ShownEditor(window); }, 120000))
        << SeenWindows(answers);
    EXPECT_EQ(seriesMenu, std::vector<std::string>{"hidden"});

    // Three invoices with the next numbers of the template's month, dated
    // like it, each with its own recipient's keys and no KSeF number.
    const std::vector<std::string> copies = CopiesOf(session, monthKey, templateKey);
    ASSERT_EQ(copies.size(), 3u) << SeenWindows(answers);
    store::TBiggerIniFile& header = session.Faktury();
    const std::string number = util::StripMonthKey(templateKey);
    const int first = std::stoi(number.substr(0, number.find('/')));
    for (size_t i = 0; i < 3; ++i) {
        const Recipient& r = kRecipients[i];
        const std::string copy =
            monthKey + std::to_string(first + 1 + static_cast<int>(i)) + number.substr(number.find('/'));
        SCOPED_TRACE(copy);
        ASSERT_TRUE(header.SectionExists(copy));
        EXPECT_EQ(platform::Win1250ToUtf8(header.ReadString(copy, "Odbior", "")), r.Identifier);
        const std::string address = platform::Win1250ToUtf8(header.ReadString(copy, "Adr", ""));
        EXPECT_EQ(address.rfind(std::string(r.Street) + "\t" + r.PostalCode + "\t" + r.City, 0), 0u) << address;
        EXPECT_EQ(platform::Win1250ToUtf8(header.ReadString(copy, "NazNIP", "")), std::string(r.Name) + "\t" + r.Nip);
        EXPECT_FALSE(header.ValueExists(copy, "NrKsef"));
        EXPECT_EQ(header.ReadString(copy, "DWyst", ""), header.ReadString(templateKey, "DWyst", ""));
    }

    // Four documents printed, the template first, each an original and a
    // copy.
    std::vector<std::string> printed = PrivateCups::JobTitles();
    printed.erase(std::unique(printed.begin(), printed.end()), printed.end());
    std::vector<std::string> expected{"Faktura nr " + number};
    for (int i = 1; i <= 3; ++i)
        expected.push_back("Faktura nr " + std::to_string(first + i) + number.substr(number.find('/')));
    EXPECT_EQ(printed, expected);
    const size_t jobs = PrivateCups::JobTitles().size();

    // A second series over the template, from the invoice list: stopped
    // while the first copy is being issued.
    ASSERT_TRUE(window.GoToSection(SectionCode::kSalesInvoice));
    const std::vector<std::string>& listed = window.EntryKeys();
    const auto row = std::find(listed.begin(), listed.end(), templateKey);
    ASSERT_NE(row, listed.end());
    window.findChild<controls::TVSTListBox*>("ListBox")->SetItemIndex(static_cast<int>(row - listed.begin()));
    answers.Then([](QWidget* question) { ClickButton(question, "Tak"); }, "the template's date again");
    // The window shows the last series' recipients again: taken as they are.
    ChooseRecipients(answers, {});
    window.findChild<QAction*>("aSeria")->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers.AllUsed() && ShownEditor(window); }, 30000))
        << SeenWindows(answers);
    // "Stop" pressed as soon as the progress names the first recipient.
    QTimer stopper;
    bool stopped = false;
    QObject::connect(&stopper, &QTimer::timeout, [&stopped] {
        QWidget* progress = QApplication::activeModalWidget();
        if (stopped || !progress || progress->objectName() != "ProgressDlg")
            return;
        auto* text = progress->findChild<QLabel*>("lbText");
        if (text && text->text().contains(QString::fromUtf8(kRecipients[0].Identifier))) {
            stopped = true;
            QTest::mouseClick(progress->findChild<QPushButton*>("btnStop"), Qt::LeftButton);
        }
    });
    stopper.start(0);
    QTest::mouseClick(ShownEditor(window)->findChild<QPushButton*>("btnFakturyOK"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ShownEditor(window); }, 60000)) << SeenWindows(answers);
    stopper.stop();
    EXPECT_TRUE(stopped);
    const std::vector<std::string> after = CopiesOf(session, monthKey, templateKey);
    ASSERT_EQ(after.size(), 4u);
    const std::string stoppedCopy = monthKey + std::to_string(first + 4) + number.substr(number.find('/'));
    EXPECT_EQ(platform::Win1250ToUtf8(header.ReadString(stoppedCopy, "Odbior", "")), kRecipients[0].Identifier);
    EXPECT_EQ(PrivateCups::JobTitles().size(), jobs) << "nothing printed";
    EXPECT_TRUE(answers.AllUsed()) << SeenWindows(answers);
}

TEST_F(InvoiceSeriesRoad, ASeriesSavedAsPdfAndMailedGoesOutInvoiceByInvoiceEachToItsOwnBuyer)
{
    ORV_REQUIRE_POPPLER();
    RecordingMailClient mailClient;
    std::unique_ptr<orv::shell::Program> program = StartAndShow();
    ASSERT_TRUE(program);
    orv::shell::MainWindow& window = program->Window();
    app::Session& session = program->GetSession();
    StoreRecipients(session);
    // The first two recipients have an e-mail address among their contacts.
    session.Adresy().WriteString(platform::Utf8ToWin1250(kRecipients[0].Identifier), "Tel",
                                 "E-mail=biuro@alfaserwis.pl");
    session.Adresy().WriteString(platform::Utf8ToWin1250(kRecipients[1].Identifier), "Tel",
                                 "E-mail=faktury@betahandel.pl");
    ASSERT_TRUE(window.GoToSection(SectionCode::kSalesInvoice));

    // The template, dated today, to a buyer without an e-mail address.
    const std::string templateKey = StartNewInvoice(window, answers);
    ASSERT_FALSE(templateKey.empty()) << SeenWindows(answers);
    trade::ui::TDocumentEditor& editor = *ShownEditor(window);
    orv::test::TypeCompany(&editor, QString::fromUtf8("Hurtownia Wzorzec"));
    TypeHeaderFields(editor);
    TypeLine(editor, {"Abonament serwisowy", "mies.", "", "23 %", "1", "300,00"});
    answers.Then([](QWidget* dialog) { dialog->findChild<QAction*>("miSeria")->trigger(); },
                 "the template's output dialog");
    ChooseRecipients(answers, {kRecipients[0].Identifier, kRecipients[1].Identifier});
    QTest::mouseClick(editor.findChild<QPushButton*>("btnFakturyOK"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers.AllUsed(); }, 30000)) << SeenWindows(answers);

    // OK again: the series' output dialog, "Zapisz do pliku" as PDF under a
    // name of the seller's.
    answers.Then([](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_S, Qt::ControlModifier); },
                 "the series' output dialog");
    const fs::path chosen = home.Path() / "seria grudzien";
    answers.Then([chosen](QWidget* dialog) { SaveAsPdf(dialog, chosen); }, "the save window");
    QTest::mouseClick(editor.findChild<QPushButton*>("btnFakturyOK"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers.AllUsed() && !ShownEditor(window); }, 120000))
        << SeenWindows(answers);
    const std::string monthKey = templateKey.substr(0, templateKey.size() - util::StripMonthKey(templateKey).size());
    const std::vector<std::string> copies = CopiesOf(session, monthKey, templateKey);
    ASSERT_EQ(copies.size(), 2u);
    // The template under the name chosen, each copy beside it under its
    // own title, each naming its own buyer.
    const auto safe = [](const std::string& key) {
        std::string number = util::StripMonthKey(key);
        std::replace(number.begin(), number.end(), '/', ' ');
        return number;
    };
    const std::vector<std::pair<fs::path, std::string>> pdfs = {
        {home.Path() / "seria grudzien.pdf", "Hurtownia Wzorzec"},
        {home.Path() / ("seria grudzien Faktura nr " + safe(copies[0]) + ".pdf"), kRecipients[0].Name},
        {home.Path() / ("seria grudzien Faktura nr " + safe(copies[1]) + ".pdf"), kRecipients[1].Name},
    };
    for (const auto& [pdf, buyer] : pdfs) {
        SCOPED_TRACE(pdf.filename().string());
        ASSERT_TRUE(QTest::qWaitFor([&pdf] { return fs::exists(pdf); }, 60000));
        EXPECT_NE(PdfText(pdf).find(buyer), std::string::npos) << PdfText(pdf);
    }

    // The same series mailed: from the invoice list's "Seria Faktur" over
    // the template, the recipients kept, then Ctrl+H at the output dialog.
    const std::vector<std::string>& listed = window.EntryKeys();
    const auto row = std::find(listed.begin(), listed.end(), templateKey);
    ASSERT_NE(row, listed.end());
    window.findChild<controls::TVSTListBox*>("ListBox")->SetItemIndex(static_cast<int>(row - listed.begin()));
    ChooseRecipients(answers, {});
    window.findChild<QAction*>("aSeria")->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers.AllUsed() && ShownEditor(window); }, 30000))
        << SeenWindows(answers);
    answers.Then([](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_H, Qt::ControlModifier); },
                 "the mailed series' output dialog");
    QTest::mouseClick(ShownEditor(window)->findChild<QPushButton*>("btnFakturyOK"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers.AllUsed() && !ShownEditor(window); }, 120000))
        << SeenWindows(answers);
    const std::vector<std::string> mailed = CopiesOf(session, monthKey, templateKey);
    ASSERT_EQ(mailed.size(), 4u);
    // One message for each invoice: its own title and printout, and its
    // buyer's address where the buyer has one.
    std::map<std::string, std::vector<std::string>> bySubject;
    for (std::vector<std::string>& args : mailClient.Messages(3))
        bySubject[OptionOf(args, "--subject")] = std::move(args);
    ASSERT_EQ(bySubject.size(), 3u) << ::testing::PrintToString(bySubject);
    const std::vector<std::pair<std::string, std::string>> expected = {{templateKey, ""},
                                                                       {mailed[2], "biuro@alfaserwis.pl"},
                                                                       {mailed[3], "faktury@betahandel.pl"}};
    for (const auto& [key, address] : expected) {
        const std::string subject = "Faktura nr " + platform::Win1250ToUtf8(util::StripMonthKey(key));
        SCOPED_TRACE(subject);
        ASSERT_EQ(bySubject.count(subject), 1u) << ::testing::PrintToString(bySubject);
        const std::vector<std::string>& args = bySubject[subject];
        EXPECT_EQ(args.back() == address, !address.empty()) << ::testing::PrintToString(args);
        const fs::path attached = OptionOf(args, "--attach");
        EXPECT_EQ(attached.filename().string(), "Faktura nr " + safe(key) + ".html");
    }
    EXPECT_TRUE(answers.AllUsed()) << SeenWindows(answers);
}

}  // namespace
}  // namespace orv::test
