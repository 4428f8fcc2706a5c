/*
 * Drives the crash report window as a user would, with its clock, mail and log path replaced so
 * that the results can be compared exactly. Each test builds the options, passes a crash to
 * Prepare, shows the dialog and waits for the report button to become enabled, the sign that the
 * report is complete and can be read. The checks then compare the widgets, the log file and the
 * recorded mails with the dialog's own report text. Logs go into a temporary directory belonging
 * to the test.
 */
#include "shell/crash/exception_dialog_mail.h"

#include "controls/text/qt_text.h"
#include "platform/log.h"
#include "platform/win1250.h"
#include "test_env.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace orv::shell;

namespace {

using namespace orv;
using namespace orv::literals;

// Widget texts are compared as QString, so expected labels go through here, while expected
// std::string texts with Polish letters use the _w literal.
QString Q(const char* utf8) { return QString::fromUtf8(utf8); }

struct SentMail {
    std::string subject, body;
};

orv::shell::CrashDialogOptions Options(const std::filesystem::path& log, std::vector<SentMail>* sent)
{
    return {.LogPath = log,
            .Facts =
                [] {
                    app::ReportFacts facts;
                    facts.System.SystemName = "Debian";
                    return facts;
                },
            .SendMail =
                [sent](const std::string& subject, const std::string& body) {
                    sent->push_back({subject, body});
                    return true;
                },
            .Clock = [] { return 46370.5; }};
}

TEST(ExceptionDialogMail, ShowsTheTextsCompletesTheReportAndLogsIt)
{
    test::TempDir dir;
    const auto log = dir.Path() / "błędy.log";
    std::vector<SentMail> sent;
    orv::shell::TExceptionDialogMail dialog(Options(log, &sent));
    app::CrashInfo info;
    info.ClassName = "orv::Error";
    info.Message = "Nie można zapisać pliku"_w;
    dialog.Prepare(info);

    auto* label1 = dialog.findChild<QLabel*>("Label1");
    auto* textLabel = dialog.findChild<QLabel*>("TextLabel");
    auto* send = dialog.findChild<QPushButton*>("SendBtn");
    auto* ok = dialog.findChild<QPushButton*>("OkBtn");
    auto* details = dialog.findChild<QPushButton*>("DetailsBtn");
    auto* copy = dialog.findChild<QPushButton*>("btnCopy");
    auto* memo = dialog.findChild<QPlainTextEdit*>("DetailsMemo");
    ASSERT_TRUE(label1 && textLabel && send && ok && details && copy && memo);
    EXPECT_EQ(label1->text(), Q("Podczas pracy z programem pojawił się błąd. Wygenerowano raport o błędzie."));
    // The message was given without a full stop; the dialog adds it.
    EXPECT_EQ(textLabel->text(), Q("Nie można zapisać pliku."));
    EXPECT_EQ(send->text(), Q("Wyślij (zalecane)"));
    EXPECT_TRUE(send->isDefault());
    EXPECT_EQ(ok->text(), Q("Zamknij"));
    EXPECT_EQ(details->text(), Q("Raport >>"));
    EXPECT_EQ(copy->text(), Q("Kopiuj"));
    // Prepare alone leaves these two disabled: the report button waits for the dialog to be shown
    // and the report completed, the closing button for the timer.
    EXPECT_FALSE(ok->isEnabled());
    EXPECT_FALSE(details->isEnabled());
    EXPECT_TRUE(memo->isReadOnly());

    dialog.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return details->isEnabled(); }));
    EXPECT_TRUE(send->isEnabled());
    EXPECT_TRUE(copy->isEnabled());
    EXPECT_TRUE(memo->toPlainText().contains(Q("Opis wyjątku: Nie można zapisać pliku.")));
    EXPECT_TRUE(memo->toPlainText().contains(Q("System   : Debian")));

    // The log holds the stamp and the whole report.
    const std::string logged = test::ReadFileBytes(log);
    EXPECT_NE(logged.find("===== 14.12.2026 12:00 ="), std::string::npos);
    EXPECT_NE(logged.find(dialog.ReportText()), std::string::npos);
    // Searching backwards from position 0 can match only at the start, so this checks how the
    // report begins.
    EXPECT_EQ(dialog.ReportText().rfind("Nie można zapisać pliku.\r\nZalecane jest"_w, 0), 0u);

    // Closing is refused until the timer's first tick.
    if (!ok->isEnabled()) {
        // The wait for the report may have lasted past that tick; closing is then already allowed
        // and these checks are skipped.
        QTest::keyClick(&dialog, Qt::Key_Escape);
        EXPECT_TRUE(dialog.isVisible());
        dialog.close();
        EXPECT_TRUE(dialog.isVisible());
    }

    QTest::mouseClick(details, Qt::LeftButton);
    EXPECT_EQ(details->text(), Q("<< Raport"));
    EXPECT_TRUE(memo->isVisible());
    QTest::mouseClick(details, Qt::LeftButton);
    EXPECT_EQ(details->text(), Q("Raport >>"));
    EXPECT_FALSE(memo->isVisible());

    // Ctrl+C from the window's buttons copies the whole report.
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(send, Qt::Key_C, Qt::ControlModifier);
    // The clipboard was emptied first, so the text can only come from this key press.
    EXPECT_EQ(controls::FromQString(QGuiApplication::clipboard()->text()), dialog.ReportText());

    QTest::mouseClick(send, Qt::LeftButton);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].subject, "(Raport o błędzie)"_w);
    EXPECT_EQ(sent[0].body, dialog.ReportText());

    ASSERT_TRUE(QTest::qWaitFor([&] { return ok->isEnabled(); }));
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    // 1 is QDialog::Accepted.
    EXPECT_EQ(dialog.result(), 1);
}

TEST(ExceptionDialogMail, TwoCrashesAppendTwoReports)
{
    test::TempDir dir;
    const auto log = dir.Path() / "błędy.log";
    std::vector<SentMail> sent;
    for (const char* message : {"Pierwszy", "Drugi"}) {
        orv::shell::TExceptionDialogMail dialog(Options(log, &sent));
        app::CrashInfo info;
        info.Message = message;
        dialog.Prepare(info);
        dialog.show();
        auto* details = dialog.findChild<QPushButton*>("DetailsBtn");
        // The first report must be complete before the loop destroys this dialog and starts the
        // next.
        ASSERT_TRUE(QTest::qWaitFor([&] { return details->isEnabled(); }));
    }
    const std::string logged = test::ReadFileBytes(log);
    const auto first = logged.find("===== 14.12.2026");
    // The fixed clock gives both headings the same text, so the search resumes one character past
    // the first. With no heading at all, npos + 1 wraps to 0 and the second search fails too.
    const auto second = logged.find("===== 14.12.2026", first + 1);
    ASSERT_NE(second, std::string::npos);
    EXPECT_LT(logged.find("Pierwszy."), second);
    EXPECT_GT(logged.find("Drugi."), second);
}

}  // namespace

namespace {

TEST(ExceptionDialogMail, TheReportCarriesTheLastLinesOfTheProgramsLog)
{
    test::TempDir dir;
    ASSERT_TRUE(platform::OpenLogFile(dir.Path() / "orvanta.log"));
    // Written before the dialog exists, so that the line is already in the log when the report is
    // put together.
    platform::LogLine("Nie można odczytać zapisu „stan” – przyjęto wartość domyślną."_w);
    std::vector<SentMail> sent;
    orv::shell::CrashDialogOptions options = Options(dir.Path() / "błędy.log", &sent);
    options.Facts = nullptr;  // the facts the program gathers itself
    orv::shell::TExceptionDialogMail dialog(options);
    app::CrashInfo info;
    info.ClassName = "orv::Error";
    info.Message = "Błąd";
    dialog.Prepare(info);
    dialog.show();
    auto* details = dialog.findChild<QPushButton*>("DetailsBtn");
    ASSERT_TRUE(details);
    ASSERT_TRUE(QTest::qWaitFor([&] { return details->isEnabled(); }));
    // Takes the process-wide log off the temporary file before its directory object goes.
    platform::OpenLogFile({});
    const std::string report = dialog.ReportText();
    const auto block = report.find("Ostatnie wpisy dziennika programu:");
    ASSERT_NE(block, std::string::npos) << report;
    // Searching from the heading onwards proves that the line stands in the log section, not
    // earlier in the report.
    EXPECT_NE(report.find("Nie można odczytać zapisu „stan” – przyjęto wartość domyślną."_w, block), std::string::npos);
}

}  // namespace
