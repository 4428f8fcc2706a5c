/*
 * Drives the program for the road tests as a user would, mostly with keys and clicks on widgets
 * found by object name, and waits for what each step should bring. A step that raises a modal
 * window first queues its answer in ModalAnswers and only then presses the key or button, so the
 * answer is ready when the window comes; queued answers must stand in the order of the windows.
 * Editors are looked up afresh through ShownEditor. Failures are recorded with gtest, and steps
 * that return a pointer, key or path give null or empty when nothing came, which the caller has to
 * check.
 */
#include "road_steps.h"

#include "controls/buttons/my_check_box.h"
#include "controls/fields/my_calc.h"
#include "controls/fields/my_combo_box.h"
#include "controls/fields/my_date_time_picker.h"
#include "controls/grids/choice_combo.h"
#include "controls/labels/desc_rows.h"
#include "controls/lists/vst_list_box.h"
#include "controls/memos/memo2.h"
#include "platform/win1250.h"
#include "shell/main_window/main_window.h"
#include "trade/editor/ui/document_editor.h"
#include "trade/editor/ui/goods_card/goods_card.h"
#include "trade/levels/ui/level_editor.h"
#include "trade/positions/ui/positions_frame.h"
#include "util/dates/dates.h"

#include "qt_test_support.h"
#include "road_support.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace orv::test {

namespace fs = std::filesystem;

// A hidden editor counts as none, so callers can wait on this both for an editor to open and for
// it to close.
trade::ui::TDocumentEditor* ShownEditor(orv::shell::MainWindow& window)
{
    auto* editor = window.findChild<trade::ui::TDocumentEditor*>("DocumentEditor");
    return editor && editor->isVisible() ? editor : nullptr;
}

// The key goes to the widget with the focus, or to the window itself when none has it. The window
// is activated first because Qt reports a focus widget only for the active window.
void PressInWindow(orv::shell::MainWindow& window, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &window, key, modifiers);
}

// Accepts the number window with OK, typing nothing into it. Returns the key of the new document,
// or an empty string when no editor is shown within 20 seconds.
std::string StartNewInvoice(orv::shell::MainWindow& window, ModalAnswers& answers)
{
    answers.Then([](QWidget* question) { ClickButton(question, "OK"); }, "the number of the new invoice");
    PressInWindow(window, Qt::Key_N, Qt::ControlModifier);
    if (!QTest::qWaitFor([&window] { return ShownEditor(window) != nullptr; }, 20000))
        return {};
    // The fields take the keys of the active window.
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    return ShownEditor(window)->Key();
}

// The name is compared byte for byte with the list's keys and must be in Windows-1250 like them;
// it is turned into UTF-8 only for the failure message. Returns null when the name is not listed
// or no card appears.
trade::ui::TGoodsCard* OpenGoodsCard(orv::shell::MainWindow& window, const std::string& name)
{
    EXPECT_TRUE(window.GoToSection(model::SectionCode::kGoods));
    const std::vector<std::string>& keys = window.EntryKeys();
    const auto row = std::find(keys.begin(), keys.end(), name);
    if (row == keys.end()) {
        ADD_FAILURE() << "the goods list does not name " << platform::Win1250ToUtf8(name);
        return nullptr;
    }
    auto* list = window.findChild<controls::TVSTListBox*>("ListBox");
    // The position among the keys serves as the row of the list box, which relies on both having
    // the same order.
    list->SetItemIndex(static_cast<int>(row - keys.begin()));
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Return);
    // A card closed by its OK may still wait for its deletion: the one
    // shown is the card opened.
    trade::ui::TGoodsCard* card = nullptr;
    EXPECT_TRUE(QTest::qWaitFor([&] {
        // Cleared on each poll, so a card seen in an earlier round is not kept once it is hidden.
        card = nullptr;
        for (trade::ui::TGoodsCard* shown : window.findChildren<trade::ui::TGoodsCard*>())
            if (shown->isVisible())
                card = shown;
        return card != nullptr;
    }));
    // The desktop makes the opened card the active window: the fields
    // typed into then get and lose the focus as they do for the user.
    if (card) {
        card->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(card));
    }
    return card;
}

// Works on the section already chosen and, unlike OpenGoodsCard, returns null without recording a
// failure. The wait accepts whichever editor is visible, so no other editor should be open before
// the call.
trade::ui::TDocumentEditor* OpenListedEntry(orv::shell::MainWindow& window, const std::string& key)
{
    const std::vector<std::string>& keys = window.EntryKeys();
    const auto row = std::find(keys.begin(), keys.end(), key);
    auto* list = window.findChild<controls::TVSTListBox*>("ListBox");
    if (row == keys.end() || !list)
        return nullptr;
    list->SetItemIndex(static_cast<int>(row - keys.begin()));
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Return);
    if (!QTest::qWaitFor([&window] { return ShownEditor(window) != nullptr; }, 20000))
        return nullptr;
    return ShownEditor(window);
}

// Selecting the old content makes the typed text replace it. Only line edits and plain text edits,
// with their subclasses, are selected here; another widget just gets the focus and the keys.
void TypeOver(QWidget* field, const QString& text)
{
    field->setFocus();
    if (auto* line = qobject_cast<QLineEdit*>(field))
        line->selectAll();
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(field))
        memo->selectAll();
    TypeText(field, text);
}

void TypeAndLeave(QWidget* field, const char* text)
{
    TypeOver(field, QString::fromUtf8(text));
    QTest::keyClick(field, Qt::Key_Tab);
    Settle();
}

void TypeHeaderFields(trade::ui::TDocumentEditor& editor)
{
    const std::pair<const char*, const char*> fields[] = {{"cbSposobZaplaty", "przelewem"},
                                                          {"cbMiejsceWystawienia", "Kraków"},
                                                          {"cbWystawil", "Anna Nowak"},
                                                          {"cbSrodekTransportu", "własny sprzedawcy"}};
    // Fields that are absent or hidden are passed over silently, so one list serves editors that
    // show only some of them.
    for (const auto& [name, text] : fields)
        if (auto* field = editor.findChild<QWidget*>(name); field && field->isVisible())
            TypeOver(field, QString::fromUtf8(text));
}

// Fills the fields of one line, with the price last, because Return in the price field is what
// enters the line. The rate has to be in the list already, under exactly the label given.
void TypeLine(trade::ui::TDocumentEditor& editor, const TypedLine& line)
{
    trade::ui::TPozycje& panel = *editor.Pozycje();
    TypeOver(panel.cbNazwa(), QString::fromUtf8(line.Name));
    TypeOver(panel.cbJm(), QString::fromUtf8(line.Unit));
    TypeOver(panel.cbPKWiU(), QString::fromUtf8(line.Pkwiu));
    // The rate is chosen in its list with the arrow keys.
    controls::TMyComboBox* rates = panel.cbStawkaVAT();
    rates->setFocus();
    const int rate = rates->findText(QString::fromUtf8(line.Rate));
    EXPECT_GE(rate, 0) << line.Rate;
    // Steps one row at a time towards the rate: from row 4 to row 3 is a single Up. The count of
    // rows bounds the loop, so a list that ignores the keys ends in the failed check below and not
    // in an endless loop. A rate not found gives -1 and no key is pressed.
    for (int step = 0; step < rates->count() && rate >= 0 && rates->currentIndex() != rate; ++step)
        QTest::keyClick(rates, rates->currentIndex() < rate ? Qt::Key_Down : Qt::Key_Up);
    EXPECT_EQ(rates->currentText(), QString::fromUtf8(line.Rate));
    TypeOver(panel.edIlosc(), QString::fromUtf8(line.Quantity));
    TypeOver(panel.edSprzedaz(), QString::fromUtf8(line.Price));
    QTest::keyClick(panel.edSprzedaz(), Qt::Key_Return);
    Settle();
    // A new goods name asked "Nowy towar": the window under it is active
    // again, as the desktop makes it.
    editor.window()->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(editor.window()));
}

// Registered with Always under the window's name, so it serves each such question, while Then
// queues an answer for one window.
void AnswerNewGoods(ModalAnswers& answers, const char* quantity)
{
    // Copied into a string because the answer is kept after this function returns, when the
    // caller's buffer may be gone.
    const std::string typed = quantity;
    answers.Always("NowyTowar", [typed](QWidget* question) {
        auto* value = question->findChild<QLineEdit*>();
        ASSERT_TRUE(value);
        value->selectAll();
        QTest::keyClicks(value, QString::fromStdString(typed));
        ClickButton(question, "OK");
    });
}

// Adds a level in the level editor and returns to the general page. A null threshold leaves the
// turnover field untouched. The ASSERT checks end only this function, so a caller that depends on
// the level has to look for a fatal failure itself.
void AddPriceLevel(trade::ui::TDocumentEditor& editor, const char* surcharge, const char* remark, const char* threshold)
{
    controls::TChoiceCombo* levels = editor.Pozycje()->cbPoziom();
    ASSERT_TRUE(levels->isVisible());
    levels->setFocus();
    // End picks the last entry of the level list, and choosing it is what brings up the level
    // editor used below.
    QTest::keyClick(levels, Qt::Key_End);
    Settle();
    trade::ui::TPoziomy* frame = editor.LevelEditor();
    ASSERT_TRUE(frame && frame->isVisible());
    ClickButton(frame, "Dodaj");
    TypeOver(frame->findChild<QWidget*>("edMinus"), QString::fromUtf8(surcharge));
    Settle();
    TypeOver(frame->findChild<QWidget*>("cbNazwa"), QString::fromUtf8(remark));
    Settle();
    if (threshold) {
        TypeOver(frame->findChild<QWidget*>("edOdObrotow"), QString::fromUtf8(threshold));
        Settle();
    }
    QWidget* list = frame->findChild<QWidget*>("VST");
    list->setFocus();
    // Home moves the list back to its first row, so the frame is not left with the added level as
    // the current one.
    QTest::keyClick(list, Qt::Key_Home);
    Settle();
    ClickButton(frame, "OK - powrót do informacji ogólnych");
    ASSERT_TRUE(QTest::qWaitFor([frame] { return !frame->isVisible(); }));
}

void TypeDate(controls::TMyDateTimePicker* field, DateTime date)
{
    int year = 0;
    int month = 0;
    int day = 0;
    util::DecodeDate(date, year, month, day);
    // Tab into the field selects its first section, the day.  A section
    // that cannot take more goes on to the next by itself; otherwise a
    // space, the separator, does.
    field->setFocus(Qt::TabFocusReason);
    // The parts follow the order day, month name, year, which the field's display format must
    // share. The month name comes from the field's own locale, so that the field can recognise it.
    const QString parts[] = {QString::number(day), field->locale().monthName(month, QLocale::LongFormat),
                             QString::number(year)};
    for (const QString& part : parts) {
        const QDateTimeEdit::Section section = field->currentSection();
        TypeText(field, part);
        // Space is pressed only if typing left the cursor in the same section; otherwise a section
        // would be skipped. Comparing addresses marks the year as the last part, after which there
        // is nowhere to go on to.
        if (field->currentSection() == section && &part != &parts[2])
            QTest::keyClick(field, Qt::Key_Space);
    }
    // The field takes the date when the focus leaves it.
    QTest::keyClick(field, Qt::Key_Tab);
    Settle();
}

// The label must match in full, number included, as in "5: Dodatkowe narzędzia". List items are
// not widgets, so the click goes to the viewport at the centre of the item's rectangle.
void OpenSettingsChapter(QWidget* settings, const char* chapter)
{
    auto* chapters = settings->findChild<QListWidget*>("lxSpis");
    ASSERT_TRUE(chapters);
    const QList<QListWidgetItem*> found = chapters->findItems(QString::fromUtf8(chapter), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << chapter;
    QTest::mouseClick(chapters->viewport(), Qt::LeftButton, {}, chapters->visualItemRect(found.front()).center());
}

// The answer for the page must already be queued behind the one that calls this, as
// SwitchNetworkOn does.
void OpenDetailPage(QWidget* settings, const char* chapter, const char* button)
{
    OpenSettingsChapter(settings, chapter);
    // A failed ASSERT in OpenSettingsChapter leaves only that function; without this check the
    // step would go on in the wrong chapter.
    if (::testing::Test::HasFatalFailure())
        return;
    auto* opener = settings->findChild<QPushButton*>(button);
    ASSERT_TRUE(opener) << button;
    EXPECT_TRUE(QTest::qWaitFor([opener] { return opener->isVisible(); }));
    // The page is answered by the caller; the settings close with OK after it.
    QTest::mouseClick(opener, Qt::LeftButton);
    ClickButton(settings, "OK");
}

// The click toggles the box, so the step expects it unticked at the start; called with the box
// already on, it would switch it off and fail the check after the click.
void TickRrInvoicesInTheSettings(orv::shell::MainWindow& window, ModalAnswers& answers)
{
    answers.Then(
        [](QWidget* settings) {
            auto* chapters = settings->findChild<QListWidget*>("lxSpis");
            ASSERT_TRUE(chapters);
            const QList<QListWidgetItem*> found =
                chapters->findItems(QString::fromUtf8("7: Więcej szczegółów dokumentów"), Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1);
            QTest::mouseClick(chapters->viewport(), Qt::LeftButton, {},
                              chapters->visualItemRect(found.front()).center());
            auto* rr = settings->findChild<controls::TDescCheck*>("cxZamRR");
            ASSERT_TRUE(rr);
            ASSERT_TRUE(QTest::qWaitFor([rr] { return rr->isVisible(); }));
            QTest::mouseClick(rr->CheckBox(), Qt::LeftButton);
            EXPECT_TRUE(rr->CheckBox()->isChecked());
            ClickButton(settings, "OK");
        },
        "the settings, chapter 7");
    window.findChild<QAction*>("aKonfiguracja")->trigger();
    EXPECT_TRUE(QTest::qWaitFor([&answers] { return answers.AllUsed(); }, 10000)) << SeenWindows(answers);
}

// Returns the state the box had before, so a test can put it back later. It also returns false
// when the box was not found, which is recorded as a failure.
bool SwitchNewDocumentsPaid(orv::shell::MainWindow& window, ModalAnswers& answers, bool on)
{
    bool before = false;
    answers.Then(
        [on, &before](QWidget* settings) {
            auto* paid = settings->findChild<controls::TDescCheck*>("cxNoweZaplacone");
            if (!paid) {
                ADD_FAILURE() << "no \"Nowe jako zapłacone\" in the settings";
                settings->close();
                return;
            }
            // The documents' chapter chosen in the list, its box clicked.
            auto* chapters = settings->findChild<QListWidget*>("lxSpis");
            // A missing chapter list gives an empty result, so the click is skipped and the wait
            // for the box to be visible reports the trouble.
            const QList<QListWidgetItem*> found =
                chapters ? chapters->findItems(QString::fromUtf8("6: Szczegóły dokumentów"), Qt::MatchExactly)
                         : QList<QListWidgetItem*>();
            if (found.size() == 1)
                QTest::mouseClick(chapters->viewport(), Qt::LeftButton, {},
                                  chapters->visualItemRect(found.front()).center());
            EXPECT_TRUE(QTest::qWaitFor([paid] { return paid->CheckBox()->isVisible(); }));
            before = paid->CheckBox()->isChecked();
            // Clicked only when the state differs, so asking for the state already set changes
            // nothing.
            if (before != on)
                QTest::mouseClick(paid->CheckBox(), Qt::LeftButton);
            EXPECT_EQ(paid->CheckBox()->isChecked(), on);
            ClickButton(settings, "OK");
        },
        "the settings, \"Nowe jako zapłacone\"");
    PressInWindow(window, Qt::Key_F5, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&answers] { return answers.AllUsed(); }, 20000)) << SeenWindows(answers);
    return before;
}

// Returns right after the key press without checking that the answers were used; the caller has to
// wait for that. This is also why the number and the folder are captured by value.
void SwitchNetworkOn(orv::shell::MainWindow& window, ModalAnswers& answers, int computers, const fs::path& folder)
{
    answers.Then([](QWidget* settings) { OpenDetailPage(settings, "5: Dodatkowe narzędzia", "btnSiec"); },
                 "the settings, the chapter of the tools");
    answers.Then(
        [computers, folder](QWidget* page) {
            TypeOver(page->findChild<QWidget*>("edSiecLiczba"), QString::number(computers));
            // Leaving the number field lets the page take the count and enable the folder field.
            // The wait below matters because a disabled field would not take the typed path.
            QTest::keyClick(page->findChild<QWidget*>("edSiecLiczba"), Qt::Key_Tab);
            auto* shared = page->findChild<QLineEdit*>("cbSiecFolder");
            ASSERT_TRUE(shared);
            EXPECT_TRUE(QTest::qWaitFor([shared] { return shared->isEnabled(); }));
            TypeOver(shared, QString::fromStdString(folder.string()));
            ClickButton(page, "OK");
        },
        "the page of the work on several computers");
    PressInWindow(window, Qt::Key_F5, Qt::AltModifier);
}

// Answers one warning only, so it is called again before each save that raises it, just ahead of
// the click, to keep its place in the queue.
void GoOnDespiteTheLedgersWarning(ModalAnswers& answers)
{
    answers.Then([](QWidget* warning) { ClickButton(warning, "Tak"); }, "the ledger's warning");
}

// A section already on stays on, so the step can be repeated. A box that is missing or hidden does
// not stop the answer: the settings are still closed with OK, and the failure is recorded at the
// end.
void SwitchLedgerSectionOn(orv::shell::MainWindow& window, ModalAnswers& answers, const char* check)
{
    bool offered = false;
    answers.Then(
        [&offered, check](QWidget* settings) {
            // Chapter 2, the ledgers and registers.
            auto* chapters = settings->findChild<QListWidget*>("lxSpis");
            ASSERT_TRUE(chapters);
            chapters->setCurrentRow(1);
            auto* section = settings->findChild<controls::TDescCheck*>(check);
            offered = section && section->isVisible();
            if (offered && !section->CheckBox()->isChecked())
                QTest::mouseClick(section->CheckBox(), Qt::LeftButton);
            ClickButton(settings, "OK");
        },
        "the settings");
    window.findChild<QAction*>("aKonfiguracja")->trigger();
    EXPECT_TRUE(QTest::qWaitFor([&answers] { return answers.AllUsed(); }, 20000)) << SeenWindows(answers);
    EXPECT_TRUE(offered) << "the settings offer " << check;
}

// Searches subfolders too. A folder that cannot be opened gives an empty list, and an error on the
// way ends the walk with the files found so far. The order is whatever the file system gives, so
// callers should not rely on it.
std::vector<fs::path> ChangeRecordFiles(const fs::path& folder)
{
    std::vector<fs::path> files;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".orvd")
            files.push_back(it->path());
    return files;
}

// Puts each window on an indented line of its own, starting with a line break so it can follow a
// message directly; empty when no window was seen.
std::string SeenWindows(const ModalAnswers& answers)
{
    std::string seen;
    for (const std::string& window : answers.Seen())
        seen += "\n  " + window;
    return seen;
}

// Needs Qt's own file dialog, whose inner widgets carry these object names; a native dialog has
// neither and fails the check. The file is named without ".pdf".
void SaveAsPdf(QWidget* window, const fs::path& file)
{
    auto* types = window->findChild<QComboBox*>("fileTypeCombo");
    auto* name = window->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_TRUE(types && name) << "not the widget save window: " << window->metaObject()->className();
    types->setFocus();
    // Moves only downwards from the current type, so the PDF entry must be at or below it. The row
    // count bounds the loop, and the check after it catches a list without that entry.
    for (int i = 0; i < types->count() && !types->currentText().startsWith("Plik PDF"); ++i)
        QTest::keyClick(types, Qt::Key_Down);
    ASSERT_TRUE(types->currentText().startsWith("Plik PDF")) << types->currentText().toStdString();
    name->setFocus();
    name->selectAll();
    TypeText(name, QString::fromStdString(file.string()));
    QTest::keyClick(name, Qt::Key_Return);
}

namespace {

// The button clicked; at the output dialog it opens "Zapisz do pliku"
// (Ctrl+S) saves the printout under the file's name as a PDF, the dialog,
// on top again for a moment when the save window closes, answered once.
fs::path SavePrintoutAsPdf(ModalAnswers& answers, const fs::path& file, QPushButton* button)
{
    if (!button) {
        ADD_FAILURE() << "no button opens the printout";
        return {};
    }
    // Shared with the answer, because an Always answer stays registered after this function
    // returns and a local counter would be gone by then.
    auto offers = std::make_shared<int>(0);
    answers.Always("fTestPub", [offers](QWidget* dialog) {
        // Ctrl+S is pressed only the first time. When the dialog comes up again after saving, a
        // second press would open another save window for which no answer is queued.
        if ((*offers)++ == 0)
            QTest::keyClick(dialog, Qt::Key_S, Qt::ControlModifier);
    });
    answers.Then([file](QWidget* dialog) { SaveAsPdf(dialog, file); }, "the save window");
    QTest::mouseClick(button, Qt::LeftButton);
    fs::path pdf = file;
    // Appended, not set as the extension, so a name with a dot keeps its end: "faktura 1.5"
    // becomes "faktura 1.5.pdf".
    pdf += ".pdf";
    // Both are needed: the file alone does not show that the queued windows were answered, and
    // used answers do not show that a file was written.
    if (!QTest::qWaitFor([&] { return answers.AllUsed() && fs::exists(pdf); }, 60000)) {
        ADD_FAILURE() << "no PDF came" << SeenWindows(answers);
        return {};
    }
    EXPECT_GE(*offers, 1);
    return pdf;
}

}  // namespace

// Clicks the editor's own OK, so the document is confirmed by the same click that leads to the
// output dialog. The editor must be open; the path returned is empty on failure.
fs::path ConfirmSavingPdf(orv::shell::MainWindow& window, ModalAnswers& answers, const fs::path& file)
{
    trade::ui::TDocumentEditor* editor = ShownEditor(window);
    if (!editor) {
        ADD_FAILURE() << "no editor is shown";
        return {};
    }
    return SavePrintoutAsPdf(answers, file, editor->findChild<QPushButton*>("btnFakturyOK"));
}

// The button belongs to the main window, so no editor is needed. If it is missing,
// SavePrintoutAsPdf gets null and records the failure.
fs::path SaveDuplicateAsPdf(orv::shell::MainWindow& window, ModalAnswers& answers, const fs::path& file)
{
    return SavePrintoutAsPdf(answers, file, window.findChild<QPushButton*>("btnDuplikat"));
}

trade::ui::TDocumentEditor* StartCorrection(orv::shell::MainWindow& window, ModalAnswers& answers)
{
    answers.Then([](QWidget* question) { ClickButton(question, "OK"); }, "the number of the correction");
    QTest::mouseClick(window.findChild<QPushButton*>("btnKorekta"), Qt::LeftButton);
    const bool shown = QTest::qWaitFor(
        [&] {
            trade::ui::TDocumentEditor* editor = ShownEditor(window);
            // The kind is checked as well, because an editor of another kind may be visible
            // already and would end the wait too early.
            return editor && editor->Kind() == model::SectionCode::kCorrection;
        },
        20000);
    if (!shown) {
        ADD_FAILURE() << "no correction came" << SeenWindows(answers);
        return nullptr;
    }
    return ShownEditor(window);
}

void SwitchSearchOn(orv::shell::MainWindow& window, ModalAnswers& answers)
{
    answers.Then(
        [](QWidget* settings) {
            // The tools chapter's "Szukaj".
            if (auto* search = settings->findChild<controls::TDescCheck*>("cxSzukaj"))
                search->CheckBox()->setChecked(true);
            else
                ADD_FAILURE() << "no Szukaj in the settings";
            settings->close();
        },
        "the settings");
    window.findChild<QAction*>("aKonfiguracja")->trigger();
    EXPECT_TRUE(answers.AllUsed()) << ::testing::PrintToString(answers.Seen());
}

}  // namespace orv::test
