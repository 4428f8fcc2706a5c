// The output dialog offscreen: how it closes, the actions and their
// shortcuts, the save dialog's file type and folder, the sets, the printer
// menu, the FTP window and the attachment choice.

#include "output/dispatch/ui/output_dialog.h"

#include "output/dispatch/ui/attachment_choice.h"
#include "output/dispatch/ui/ftp_window.h"
#include "output/sheets/print_sheets.h"
#include "platform/error.h"
#include "platform/log.h"
#include "platform/win1250.h"
#include "store/bigger_ini_file.h"

#include "dispatch/output_entry_fixtures.h"
#include "qt_test_support.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace orv::output::ui {
namespace {

using namespace orv::literals;
namespace fs = std::filesystem;

// Runs the dialog through the entry with hooks the test sets, and drives it
// with the given steps once it is shown.
class OutputDialog : public ::testing::Test, public test::OutputEntryFixture {
protected:
    // A fatal failure here keeps the test body from running without a session.
    void SetUp() override { ASSERT_TRUE(session.Started()); }

    // The result is what OutputDocument returned; the request is a copy taken from the dialog's
    // run, because the entry owns the one the dialog worked on.
    struct Outcome {
        bool result = false;
        OutputRequest request;
    };
    // Control goes from OutputDocument to the runner, which builds and shows the dialog, lets
    // drive act on it and hands its closing result back to the entry. The output itself is then up
    // to the entry, so jobs and files can be checked once Run returns. drive has to close the
    // dialog, or see that it closes.
    Outcome Run(const std::function<void(TfTestPub&)>& drive, const std::string& kind = "faktura")
    {
        // A local struct can't reach the fixture's members or the arguments of the enclosing
        // function, so hooks and drive are copied into it.
        struct Runner : OutputDialogRunner {
            OutputDialogHooks hooks;
            std::function<void(TfTestPub&)> drive;
            OutputRequest last;
            OutputDialogClose Run(OutputEntry& entry, OutputRequest& request) override
            {
                TfTestPub dialog(entry, request, hooks);
                dialog.show();
                // The shortcuts need the dialog active.
                dialog.activateWindow();
                EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
                drive(dialog);
                // Copied after the steps, so it holds what the dialog changed in the request.
                last = request;
                // A check that goes on, not one that stops: the function returns a value, and
                // GoogleTest's fatal checks work only in functions returning void.
                EXPECT_TRUE(dialog.Done());
                return dialog.CloseResult();
            }
        } runner;
        // The hooks are copied now. Assigning a hook during the run has no effect on the open
        // dialog, but what its lambda captured by reference can still change.
        runner.hooks = hooks;
        runner.drive = drive;
        entry.SetDialogRunner(&runner);
        Outcome outcome;
        outcome.result = entry.OutputDocument(source, kind, {});
        outcome.request = runner.last;
        // The runner is a local object, so the entry must let go of it before Run returns.
        entry.SetDialogRunner(nullptr);
        return outcome;
    }

    OutputDialogHooks hooks;
    std::vector<SaveFileQuestion> questions;
};

TEST_F(OutputDialog, NoAndCancelCloseWithoutOutput)
{
    // "No" counts as a finished dialog and gives true although nothing is output. Escape gives
    // false, so a caller can tell the two apart; OutputExecuted tells whether anything was output.
    Outcome no = Run([](TfTestPub& d) { QTest::mouseClick(d.findChild<QPushButton*>("btnNo"), Qt::LeftButton); });
    EXPECT_TRUE(no.result);
    EXPECT_FALSE(entry.State().OutputExecuted);
    Outcome cancel = Run([](TfTestPub& d) { QTest::keyClick(&d, Qt::Key_Escape); });
    EXPECT_FALSE(cancel.result);
    EXPECT_TRUE(spool.Jobs().empty());
    EXPECT_TRUE(source.renders.empty());
}

TEST_F(OutputDialog, TheShortcutsSendAnEmailAsHtmlOrPdf)
{
    const struct {
        const char* keys;
        bool pdf;
    } cases[] = {{"Ctrl+H", false}, {"Ctrl+P", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        std::vector<platform::TMailDraft> mails;
        // Set anew in each pass, because it refers to that pass's own list of mails.
        entry.Services().ComposeMail = [&mails](const platform::TMailDraft& draft) {
            mails.push_back(draft);
            return true;
        };
        // Writes a small file in place of a real conversion, so that there is something to attach
        // under the PDF's name.
        entry.Services().HtmlToPdf = [](const fs::path&, const fs::path& pdf, const std::string&, bool) {
            std::ofstream(pdf) << "%PDF";
            return PdfFooter::kAdded;
        };
        Outcome outcome = Run([&c](TfTestPub& d) {
            // Qt parses the shortcut's text. Its first combination is split into key and
            // modifiers, which is what keyClick takes.
            const QKeySequence keys(c.keys);
            QTest::keyClick(&d, static_cast<Qt::Key>(keys[0].key()), keys[0].keyboardModifiers());
        });
        EXPECT_TRUE(outcome.result);
        EXPECT_TRUE(entry.State().OutputExecuted);
        EXPECT_EQ(outcome.request.Action, OutputAction::kEmail);
        EXPECT_EQ(outcome.request.AsPdf, c.pdf);
        ASSERT_EQ(mails.size(), 1u);
        ASSERT_FALSE(mails[0].attachments.empty());
        EXPECT_EQ(mails[0].attachments[0].extension(), c.pdf ? ".pdf" : ".html");
    }
}

TEST_F(OutputDialog, SavingOpensAtTheStoredTypeAndRemembersTypeAndFolder)
{
    // Type numbers start at 1: HTML is 1 and PDF is 2. The stored 2 must be the type the question
    // opens at.
    Settings().WriteInteger("ostatnie", "faktura.roz", 2);
    const fs::path folder = work.Path() / "dokumenty";
    fs::create_directories(folder);
    hooks.ChooseSaveFile = [&](const SaveFileQuestion& question) {
        questions.push_back(question);
        // The name has no extension, so the type decides it: 1 turns "wynik" into "wynik.html".
        return std::optional<SaveFileAnswer>(SaveFileAnswer{.File = folder / "wynik", .FilterIndex = 1});
    };
    entry.Services().HtmlToPdf = {};
    Outcome outcome = Run([](TfTestPub& d) { QTest::keyClick(&d, Qt::Key_S, Qt::ControlModifier); });
    EXPECT_TRUE(outcome.result);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].FilterIndex, 2);
    EXPECT_EQ(questions[0].FileName, "Faktura nr 7 2026");
    // The three types are offered although the PDF converter was just taken away.
    EXPECT_EQ(questions[0].Types.size(), 3u);
    EXPECT_TRUE(fs::exists(folder / "wynik.html"));
    EXPECT_EQ(Settings().ReadInteger("ostatnie", "faktura.roz", 0), 1);
    // The folder is stored with a closing slash, yet the next question below gets it without one.
    // Paths with and without it don't compare equal, so the difference matters to these checks.
    EXPECT_EQ(platform::Win1250ToPath(Settings().ReadString("ostatnie", "dokzap", "")), folder.string() + "/");

    // The next save starts in that folder; a cancelled save dialog returns
    // the dialog to printing and keeps it open.
    hooks.ChooseSaveFile = [&](const SaveFileQuestion& question) {
        questions.push_back(question);
        return std::optional<SaveFileAnswer>();
    };
    Outcome cancelled = Run([](TfTestPub& d) {
        d.miEksportClick();
        // The cancelled question must leave the dialog open; the click on "No" below is what
        // closes it.
        EXPECT_FALSE(d.Done());
        QTest::mouseClick(d.findChild<QPushButton*>("btnNo"), Qt::LeftButton);
    });
    ASSERT_EQ(questions.size(), 2u);
    EXPECT_EQ(questions[1].Folder, folder);
    // The export had set another action. Had it stayed after the cancelling, a later "Yes" would
    // save instead of print.
    EXPECT_EQ(cancelled.request.Action, OutputAction::kPrint);
}

// The platform's save dialog answered: the type it opened at, then a type
// chosen in its list and the name typed.
struct SaveWindowStep {
    // Compared with the start of the list's text, so "Plik PDF" finds "Plik PDF (*.pdf)".
    QString typeChosen;
    fs::path name;
    // Filled in by the answering code with the type the window opened at, and read by the test
    // afterwards.
    QString typeShown = {};
};

void AnswerShownSaveWindow(SaveWindowStep& step, QFileDialog* window);

// The save window runs its own event loop and holds up the caller until it is answered. So the
// answer is planned ahead: a timer looks every 10 ms for a visible file dialog and sets itself
// again until there is one. The step is kept by reference and must live until then.
void AnswerSaveWindow(SaveWindowStep& step)
{
    QTimer::singleShot(10, [&step] {
        auto* window = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!window || !window->isVisible()) {
            AnswerSaveWindow(step);
            return;
        }
        // Answered once the window's own loop is going.
        QTimer::singleShot(0, window, [&step, window] { AnswerShownSaveWindow(step, window); });
    });
}

// Works through the keyboard as a user would: picks the type, replaces the name and confirms. The
// type shown is noted before any key is pressed, since that is the type the window opened at.
void AnswerShownSaveWindow(SaveWindowStep& step, QFileDialog* window)
{
    auto* types = window->findChild<QComboBox*>("fileTypeCombo");
    auto* name = window->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_TRUE(types && name);
    step.typeShown = types->currentText();
    types->setFocus();
    // The list may open above or below the wanted type. Down is tried first, then Up. From PDF to
    // HTML, which lies above it, Down runs to the end of the list and Up comes back. Both loops
    // are limited by the number of types, so a type that isn't there can't hang the test.
    for (int i = 0; i < types->count() && !types->currentText().startsWith(step.typeChosen); ++i)
        QTest::keyClick(types, Qt::Key_Down);
    for (int i = 0; i < types->count() && !types->currentText().startsWith(step.typeChosen); ++i)
        QTest::keyClick(types, Qt::Key_Up);
    name->setFocus();
    // The name offered is selected so that the typing replaces it and doesn't add to it.
    name->selectAll();
    test::TypeText(name, QString::fromStdString(step.name.string()));
    QTest::keyClick(name, Qt::Key_Return);
}

TEST_F(OutputDialog, TheSaveWindowOpensAtTheTypeChosenOrTypedLast)
{
    entry.Services().HtmlToPdf = [](const fs::path&, const fs::path& pdf, const std::string&, bool) {
        std::ofstream(pdf) << "%PDF";
        return PdfFooter::kAdded;
    };
    const fs::path folder = work.Path();
    // The order matters, as each step opens at the type the one before it left in the settings.
    SaveWindowStep steps[] = {
        {"Plik PDF", folder / "pierwsza"},
        // "Plik HTML" kept in the list, the name typed with ".pdf".
        {"Plik HTML", folder / "druga.pdf"},
        {"Plik HTML", folder / "trzecia"},
    };
    for (SaveWindowStep& step : steps) {
        SCOPED_TRACE(step.name.filename().string());
        // Has to come before Run: miEksportClick doesn't return until the save window is answered.
        AnswerSaveWindow(step);
        Outcome outcome = Run([](TfTestPub& d) { d.miEksportClick(); });
        EXPECT_TRUE(outcome.result);
    }
    // Nothing is stored yet, so the first window opens at HTML.
    EXPECT_EQ(steps[0].typeShown, "Plik HTML (*.html *.htm)");
    EXPECT_TRUE(fs::exists(folder / "pierwsza.pdf"));
    EXPECT_EQ(steps[1].typeShown, "Plik PDF (*.pdf)");
    EXPECT_TRUE(fs::exists(folder / "druga.pdf"));
    // The typed extension wins over the type in the list: no second ending is added and no HTML
    // file is written.
    EXPECT_FALSE(fs::exists(folder / "druga.html"));
    // The PDF ending typed in the second step was remembered, not the HTML chosen in the list. The
    // third name has no ending, so there the list decides and 1 is stored at the end.
    EXPECT_EQ(steps[2].typeShown, "Plik PDF (*.pdf)");
    EXPECT_TRUE(fs::exists(folder / "trzecia.html"));
    EXPECT_EQ(Settings().ReadInteger("ostatnie", "faktura.roz", 0), 1);
}

TEST_F(OutputDialog, ARefusedOverwriteAsksForTheFileAgain)
{
    const fs::path file = work.Path() / "jest.html";
    // The temporary stream is closed at the end of the statement, so the old content is on disk
    // before the dialog runs.
    std::ofstream(file) << "stara";
    int asked = 0;
    hooks.ChooseSaveFile = [&](const SaveFileQuestion&) {
        // The first answer names the existing file. After the refusal the second names a new one,
        // whose ending already tells the type.
        return ++asked == 1 ? std::optional<SaveFileAnswer>(SaveFileAnswer{.File = file, .FilterIndex = 1})
                            : std::optional<SaveFileAnswer>(SaveFileAnswer{.File = work.Path() / "nowy.html"});
    };
    // The answer to the question about overwriting.
    prompts.answers = {util::kPromptNo};
    Outcome outcome = Run([&](TfTestPub& d) {
        d.miEksportClick();
        // The click may return before the file has been asked for again, so the closing is waited
        // for, at most five seconds.
        ASSERT_TRUE(QTest::qWaitFor([&] { return d.Done(); }, 5000));
    });
    EXPECT_TRUE(outcome.result);
    EXPECT_EQ(asked, 2);
    // The refused file must be untouched, not emptied or partly written.
    EXPECT_EQ(test::ReadFileBytes(file), "stara");
    EXPECT_TRUE(fs::exists(work.Path() / "nowy.html"));
}

TEST_F(OutputDialog, AFailedSaveIsToldAndTheDialogCloses)
{
    // The name ends in ".pdf", so the save goes to the converter below, which fails.
    const fs::path file = work.Path() / "brak" / "wynik.pdf";
    hooks.ChooseSaveFile = [&](const SaveFileQuestion&) {
        return std::optional<SaveFileAnswer>(SaveFileAnswer{.File = file, .FilterIndex = 2});
    };
    // The return type is written out because the body only throws, and a deduced void would not
    // fit the service.
    entry.Services().HtmlToPdf = [](const fs::path&, const fs::path& pdf, const std::string&, bool) -> PdfFooter {
        throw Error("Nie można zapisać pliku "_w + platform::PathToWin1250(pdf) + ".");
    };
    // The first sentence gives the bare file name; the second is the error's own text with the
    // full path. The literals here are UTF-8, so the prompt's text is converted before the
    // comparison.
    const std::string told =
        "Zapis do pliku „wynik.pdf” nie powiódł się.\r\nNie można zapisać pliku " + file.string() + ".";
    Outcome outcome = Run([](TfTestPub& d) { d.miEksportClick(); });
    EXPECT_TRUE(outcome.result);
    // The output counts as carried out even though the save failed; OutputExecuted alone doesn't
    // prove that a file exists.
    EXPECT_TRUE(entry.State().OutputExecuted);
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(platform::Win1250ToUtf8(prompts.shown[0].Text), told);

    // Without prompts the entry raises it; the dialog keeps it in the log.
    std::vector<std::string> log;
    // The sink refers to the local list. The old one is put back right after the run, before any
    // check can leave the test, so that no later log line is written into a list that is gone.
    const platform::LogSink old = platform::SetLogSink([&log](std::string_view line) { log.emplace_back(line); });
    entry.Services().Prompts = nullptr;
    outcome = Run([](TfTestPub& d) { d.miEksportClick(); });
    platform::SetLogSink(old);
    EXPECT_TRUE(outcome.result);
    // The message arrives as one log line: the line break of the prompt's text has become a space.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(platform::Win1250ToUtf8(log[0]),
              "Zapis do pliku „wynik.pdf” nie powiódł się. Nie można zapisać pliku " + file.string() + ".");
}

TEST_F(OutputDialog, SetsAreAskedAndShownInTheMenu)
{
    hooks.AskCopies = [](int current) {
        // The hook is given the present number of sets, 1 when none was chosen.
        EXPECT_EQ(current, 1);
        return std::optional<int>(4);
    };
    Outcome outcome = Run([](TfTestPub& d) {
        d.miKompletyClick();
        // The caption is brought up to date when the menu is about to open, so this is called
        // before the text is read.
        d.pmActionsPopup();
        EXPECT_EQ(d.findChild<QAction*>("miKomplety")->text(), "Komplety: 4");
        QTest::mouseClick(d.findChild<QPushButton*>("btnYes"), Qt::LeftButton);
    });
    EXPECT_EQ(outcome.request.Copies, 4);
    // The original and the copy of the invoice, each in four sets.
    ASSERT_EQ(spool.Jobs().size(), 2u);
    // The sets travel as a number inside each job: two jobs of four copies, not eight jobs.
    for (const platform::PrintJobRequest& job : spool.Jobs())
        EXPECT_EQ(job.Copies, 4);
}

TEST_F(OutputDialog, ThePrinterMenuListsTheDefaultAndEveryPrinterAndStoresTheChoice)
{
    Run([this](TfTestPub& d) {
        d.pmActionsPopup();
        const QList<QAction*> items = d.findChild<QMenu*>("miDrukarka")->actions();
        // The default entry and the two printers. The size is fixed before the items are read by
        // index.
        ASSERT_EQ(items.size(), 3);
        EXPECT_EQ(items[0]->text(), QString::fromUtf8("Domyślna (Biuro)"));
        EXPECT_TRUE(items[0]->isChecked());
        EXPECT_EQ(items[2]->text(), "Magazyn");
        items[2]->trigger();
        EXPECT_EQ(Settings().ReadString("drukowanie", "drukarka", ""), "Magazyn");
        items[0]->trigger();
        // Choosing the default removes the key instead of storing "Biuro", so no printer is named
        // in the settings any more.
        EXPECT_FALSE(Settings().KeyExists("drukowanie", "drukarka"));
        QTest::mouseClick(d.findChild<QPushButton*>("btnNo"), Qt::LeftButton);
    });
    // A system without a default printer: the choice is named alone.
    entry.Services().DefaultPrinter = [] { return std::string(); };
    Run([](TfTestPub& d) {
        d.pmActionsPopup();
        const QList<QAction*> items = d.findChild<QMenu*>("miDrukarka")->actions();
        ASSERT_EQ(items.size(), 3);
        EXPECT_EQ(items[0]->text(), QString::fromUtf8("Domyślna"));
        QTest::mouseClick(d.findChild<QPushButton*>("btnNo"), Qt::LeftButton);
    });
    // With a single printer there is nothing to choose and the whole menu is hidden. A submenu's
    // visibility in its parent is that of its menuAction.
    printers = {"Biuro"};
    Run([](TfTestPub& d) {
        d.pmActionsPopup();
        EXPECT_FALSE(d.findChild<QMenu*>("miDrukarka")->menuAction()->isVisible());
        QTest::mouseClick(d.findChild<QPushButton*>("btnNo"), Qt::LeftButton);
    });
}

TEST_F(OutputDialog, TheFtpWindowAsksUntilThePasswordIsKept)
{
    std::vector<app::FtpSendJob> started;
    entry.Services().StartUpload = [&started](app::FtpSendJob job) { started.push_back(std::move(job)); };
    std::vector<std::string> shownPasswords;
    // Captured by reference, so the change made further down reaches the hook already set.
    bool keep = false;
    hooks.RunFtpWindow = [&](TfFTP& window) {
        shownPasswords.push_back(window.edHaslo()->text().toStdString());
        // No upload has started when the window first opens, so the folder is "/". Later it is the
        // "www" stored by the first upload.
        EXPECT_EQ(window.edKatalog()->text(), started.empty() ? "/" : "www");
        window.edFTP()->setText("ftp.zuraw.pl");
        window.edUzytkownik()->setText("jan");
        window.edKatalog()->setText("www");
        window.edHaslo()->setText("sekret");
        // Ticking this box is what has the password stored and the window left out next time.
        window.cxNiePokazuj()->setChecked(keep);
        return true;
    };
    const auto upload = [](TfTestPub& d) { d.miWWWClick(); };
    Run(upload, "cennik");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].Server.Password.Reveal(), "sekret");
    EXPECT_EQ(started[0].RemoteFileName, "cennik.html");
    EXPECT_EQ(Settings().ReadString("ftp", "serwer", ""), "ftp.zuraw.pl");
    // The box was not ticked: server and folder go to the settings, but the password is not
    // stored.
    EXPECT_TRUE(passwords.LoadFtpPassword().Empty());

    // Asked again in the same run, with the run's password filled in; kept
    // this time, so the next upload goes without the window.
    keep = true;
    Run(upload, "cennik");
    // The second window came filled with "sekret" although the store was empty, so the password
    // was remembered for the run.
    ASSERT_EQ(shownPasswords, (std::vector<std::string>{"", "sekret"}));
    EXPECT_EQ(passwords.LoadFtpPassword().Reveal(), "sekret");
    Run(upload, "cennik");
    // Still two windows after three uploads: the third went out with the stored data, checked
    // below.
    EXPECT_EQ(shownPasswords.size(), 2u);
    ASSERT_EQ(started.size(), 3u);
    EXPECT_EQ(started[2].Server.Host, "ftp.zuraw.pl");
    EXPECT_EQ(started[2].RemoteDir, "www");
}

TEST_F(OutputDialog, AChosenPrintoutLanguageBecomesTheSheetsFirst)
{
    // The kind "eksportowa" is what makes the language menu visible in this test.
    Run(
        [](TfTestPub& d) {
            ASSERT_TRUE(d.findChild<QMenu*>("miJezyk")->menuAction()->isVisible());
            QAction* english = nullptr;
            for (QAction* item : d.findChild<QMenu*>("miJezyk")->actions()) {
                // Polish starts as the checked language, and it alone.
                EXPECT_EQ(item->isChecked(), item->data().toString() == "pl");
                if (item->data().toString() == "en")
                    english = item;
            }
            // Stops the steps before a missing item is used.
            ASSERT_NE(english, nullptr);
            english->trigger();
            // The choice is stored as it is made, so closing the dialog without output doesn't
            // undo it.
            QTest::mouseClick(d.findChild<QPushButton*>("btnNo"), Qt::LeftButton);
        },
        "eksportowa");
    TArkuszeDokLista stored;
    // A fresh list is loaded from the session's parameters, which shows that the order was stored
    // and not just changed in the dialog. "en" moves to the front; "pl" is kept behind it.
    stored.Load(session.Get().Parametry());
    EXPECT_EQ(stored.GetCurrentSheet("eksportowa")->Languages, (std::vector<std::string>{"en", "pl"}));
}

TEST_F(OutputDialog, TheHintedOptionsMenuOpensByItselfInTheFirstDialogOnly)
{
    session.Get().Parametry().WriteBool("last", "printhint", true);
    Run([](TfTestPub& d) {
        // Nothing is clicked here: the menu has to open by itself when the hint's delay ends.
        ASSERT_TRUE(QTest::qWaitFor([&d] { return d.pmActions()->isVisible(); }, 5000));
        d.pmActions()->hide();
        QTest::mouseClick(d.findChild<QPushButton*>("btnNo"), Qt::LeftButton);
    });
    // Seen once, the hint is spent, whatever the dialog was closed with.
    EXPECT_FALSE(session.Get().Parametry().ReadBool("last", "printhint", true));
    Run([](TfTestPub& d) {
        // Two checks: the delay was never started, and after the waiting events are handled the
        // menu is still closed.
        EXPECT_FALSE(d.HintDelayRunning());
        test::Settle();
        EXPECT_FALSE(d.pmActions()->isVisible());
        QTest::mouseClick(d.findChild<QPushButton*>("btnNo"), Qt::LeftButton);
    });
}

// The save question is used as the moment to look: it is asked in the middle of the user's action,
// when a late hint would open its menu over it.
TEST_F(OutputDialog, TheHintedMenuNeverOpensOverWhatTheUserStartedFirst)
{
    const struct {
        const char* name;
        std::function<void(TfTestPub&)> act;
    } cases[] = {{"Ctrl+S before the hint", [](TfTestPub& d) { QTest::keyClick(&d, Qt::Key_S, Qt::ControlModifier); }},
                 {"Opcje before the hint", [](TfTestPub& d) {
                      // Here the user opens the menu by hand and closes it again, then starts the
                      // save from its item. That must use up the hint as well.
                      QTest::mouseClick(d.btnInne(), Qt::LeftButton);
                      ASSERT_TRUE(QTest::qWaitFor([&d] { return d.pmActions()->isVisible(); }, 5000));
                      d.pmActions()->hide();
                      d.miEksport()->trigger();
                  }}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        session.Get().Parametry().WriteBool("last", "printhint", true);
        // The user acts within the hint's delay (made long here); the delay
        // ends while the save dialog is open.
        std::vector<bool> menuOverSaveDialog;
        // Both pointers are filled in when the dialog exists, before the action that leads to the
        // hook. They are valid just for that run.
        QTimer* hint = nullptr;
        TfTestPub* dialog = nullptr;
        hooks.ChooseSaveFile = [&](const SaveFileQuestion&) {
            // A delay still running is made to end at once, so a hint that wasn't stopped would
            // show its menu during Settle. If the action has stopped it, it must not be started
            // again here.
            if (hint->isActive())
                hint->start(0);
            test::Settle();
            menuOverSaveDialog.push_back(dialog->pmActions()->isVisible());
            return std::optional<SaveFileAnswer>();
        };
        Run([&](TfTestPub& d) {
            dialog = &d;
            hint = d.findChild<QTimer*>("tmHint");
            ASSERT_TRUE(hint && hint->isActive());
            // 3600000 ms is one hour, so the delay can't end by itself before the user's action,
            // however slow the machine.
            hint->start(3600000);
            c.act(d);
            QTest::mouseClick(d.findChild<QPushButton*>("btnNo"), Qt::LeftButton);
        });
        // One entry, and it is false: the save was asked for exactly once, and the menu was closed
        // then. An empty list would mean the hook was never reached.
        EXPECT_EQ(menuOverSaveDialog, std::vector<bool>{false});
    }
}

// MissingFieldMessage names the first empty field in the order of the table. Each pass checks the
// message and then fills that field, so the next pass must name the next one. The last row has no
// field: everything is filled and the message is empty.
TEST(FtpWindow, RefusesEmptyFieldsOneAtATime)
{
    TfFTP window(nullptr);
    const struct {
        const char* field;
        const char* message;
    } steps[] = {{"edFTP", "Wpisz adres serwera FTP."},
                 {"edUzytkownik", "Wpisz nazwę użytkownika."},
                 {"edHaslo", "Wpisz hasło."},
                 {"edPlik", "Wpisz nazwę pliku."},
                 {nullptr, ""}};
    // The file name is cleared first, so that it counts as missing when its turn comes.
    window.edPlik()->setEditText("");
    for (const auto& step : steps) {
        EXPECT_EQ(platform::Win1250ToUtf8(window.MissingFieldMessage()), step.message);
        if (!step.field)
            break;
        // The file name is an editable combo box, not a plain line edit, so it is filled through
        // setEditText. The second condition keeps the combo's inner line edit out of this branch,
        // should the search find it.
        if (auto* edit = window.findChild<QLineEdit*>(step.field); edit && edit != window.edPlik()->lineEdit())
            edit->setText("x");
        else
            window.edPlik()->setEditText("index.html");
    }
}

TEST(AttachmentChoice, ListsEveryAttachmentAndFollowsTheChecks)
{
    // Two positions with three attachments between them. The list shows them in one run: rows 0
    // and 1 belong to the first position, row 2 to the second.
    std::vector<PositionAttachments> lists = {{"Stół"_w,
                                               {{"rysunek", "/tmp/a.pdf", false}, {"zdjęcie"_w, "/tmp/b.jpg", true}}},
                                              {"Krzesło"_w, {{"instrukcja", "/tmp/c.pdf", false}}}};
    TWyslijZalacznikiForm form(lists);
    ASSERT_EQ(form.findChild<QListWidget*>("lxWyslij")->count(), 3);
    // The number is that of the position, not of the row: row 1 is still "1.", row 2 is "2.".
    EXPECT_EQ(form.findChild<QListWidget*>("lxWyslij")->item(1)->text(), QString::fromUtf8("1. Stół – zdjęcie"));
    EXPECT_EQ(form.findChild<QListWidget*>("lxWyslij")->item(2)->text(), QString::fromUtf8("2. Krzesło – instrukcja"));
    // The row already marked for sending is the current one at the start.
    EXPECT_EQ(form.findChild<QListWidget*>("lxWyslij")->currentRow(), 1);
    EXPECT_TRUE(form.findChild<QPushButton*>("btnOK")->isDefault());
    // The form works on the caller's lists, so a check mark changes Send there at once, without
    // waiting for OK.
    form.findChild<QListWidget*>("lxWyslij")->item(1)->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(lists[0].Attachments[1].Send);
    // Nothing is left to send, so OK stops being the default button. It becomes the default again
    // once an attachment is checked, as the last line shows.
    EXPECT_FALSE(form.findChild<QPushButton*>("btnOK")->isDefault());
    form.findChild<QListWidget*>("lxWyslij")->item(2)->setCheckState(Qt::Checked);
    EXPECT_TRUE(lists[1].Attachments[0].Send);
    EXPECT_TRUE(form.findChild<QPushButton*>("btnOK")->isDefault());
}

// "Seria Faktur" is offered only for the document the series takes as its
// template; choosing it starts the series over that document, and a series
// set up closes the dialog without output, as "Anuluj" does, so that the
// template stays open for the OK that issues it.
TEST_F(OutputDialog, TheSeriesIsOfferedForItsTemplateAndASeriesSetUpClosesWithoutOutput)
{
    // The document's key, which the entry passes to both series services. It has to match exactly
    // for the series to be offered.
    source.key = "2026121/12/2026";
    std::vector<std::string> started;
    bool setUp = false;
    entry.Services().SeriesOffered = [](model::SectionCode section, const std::string& key) {
        return section == model::SectionCode::kSalesInvoice && key == "2026121/12/2026";
    };
    // Returns whether a series was set up. setUp is read at the time of the call, so the same
    // service first plays the cancelled window and later the finished one.
    entry.Services().StartSeries = [&](model::SectionCode, const std::string& key) {
        started.push_back(key);
        return setUp;
    };
    bool offered = false;
    // Cancelled in the series window: the dialog stays.
    Outcome cancelled = Run([&](TfTestPub& d) {
        // Read while the dialog is shown and kept for after the run, since the dialog is gone by
        // then.
        offered = d.miSeria()->isVisible();
        d.miSeria()->trigger();
        EXPECT_TRUE(d.isVisible());
        EXPECT_FALSE(d.Done());
        QTest::mouseClick(d.findChild<QPushButton*>("btnNo"), Qt::LeftButton);
    });
    EXPECT_TRUE(offered);
    // The true comes from the click on "No"; the cancelled series left the dialog as it was.
    EXPECT_TRUE(cancelled.result);
    setUp = true;
    // No button is clicked here: the series that was set up must close the dialog by itself, or
    // the check in Run fails.
    Outcome series = Run([](TfTestPub& d) { d.miSeria()->trigger(); });
    EXPECT_FALSE(series.result);
    EXPECT_FALSE(entry.State().OutputExecuted);
    EXPECT_TRUE(spool.Jobs().empty());
    // Called once in each run, both times with the key of the document being output.
    EXPECT_EQ(started, (std::vector<std::string>{"2026121/12/2026", "2026121/12/2026"}));

    // Another document, or no series service: not offered.
    source.key = "2026122/12/2026";
    // The key now differs from the one the service accepts, so the item must be hidden although
    // the service is still there.
    Run([&](TfTestPub& d) {
        offered = d.miSeria()->isVisible();
        QTest::mouseClick(d.findChild<QPushButton*>("btnNo"), Qt::LeftButton);
    });
    EXPECT_FALSE(offered);
}

}  // namespace
}  // namespace orv::output::ui
