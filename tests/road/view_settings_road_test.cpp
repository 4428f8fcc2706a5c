// What a run leaves for the next one: the entries typed into the remembering
// fields of a document, offered again after a restart, a long description
// kept in the company's text store, and the position kind and grid columns
// of the document editor; a damaged text store is reported once and the
// company opens all the same.

#include "app/session/session.h"
#include "controls/fields/my_combo_box.h"
#include "controls/memos/memo2.h"
#include "platform/win1250.h"
#include "shell/main_window/main_window.h"
#include "shell/program.h"
#include "store/bigger_ini_file.h"
#include "util/archive/compressed_text.h"
#include "util/archive/my_zip.h"

#include "controls/buttons/my_popup_menu.h"
#include "controls/grids/vst_grid.h"
#include "qt_test_support.h"
#include "road_steps.h"
#include "road_support.h"
#include "trade/editor/ui/document_editor.h"
#include "trade/positions/ui/positions_frame.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace orv::test {
namespace {

namespace fs = std::filesystem;
using namespace orv::literals;
using model::SectionCode;

QWidget* OpenEditor()
{
    for (QWidget* widget : QApplication::allWidgets())
        if (widget->objectName() == "DocumentEditor" && widget->isVisible())
            return widget;
    return nullptr;
}

std::string ReadBytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The remembering memo of the editor's field of this name.
controls::TMemo2* RememberingMemo(QWidget* editor, const char* name)
{
    QWidget* field = editor->findChild<QWidget*>(QString::fromLatin1(name));
    if (!field)
        return nullptr;
    if (auto* memo = qobject_cast<controls::TMemo2*>(field))
        return memo;
    return field->findChild<controls::TMemo2*>();
}

class ViewSettingsRoad : public RoadTest {
protected:
    // Ctrl+N in the invoices section, the proposed number accepted.
    trade::ui::TDocumentEditor* NewInvoice(orv::shell::MainWindow& window)
    {
        EXPECT_TRUE(window.GoToSection(SectionCode::kSalesInvoice));
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        answers.Then([](QWidget* numberWindow) { ClickButton(numberWindow, "OK"); }, "the number of the new invoice");
        QTest::keyClick(&window, Qt::Key_N, Qt::ControlModifier);
        EXPECT_TRUE(QTest::qWaitFor([] { return OpenEditor() != nullptr; }, 20000));
        return qobject_cast<trade::ui::TDocumentEditor*>(OpenEditor());
    }
};

TEST_F(ViewSettingsRoad, AnEntryTypedBeforeARestartIsOfferedAfterIt)
{
    const QString payment = QString::fromUtf8("przelewem w ciągu 21 dni");
    fs::path memFile;
    {
        std::unique_ptr<orv::shell::Program> program = StartAndShow();
        ASSERT_TRUE(program);
        memFile = program->GetSession().Folders().Data / "mem.lst";
        trade::ui::TDocumentEditor* editor = NewInvoice(program->Window());
        ASSERT_TRUE(editor);
        orv::test::TypeCompany(editor, "Hurtownia Beta");
        TypeHeaderFields(*editor);
        TypeOver(editor->findChild<QWidget*>("cbSposobZaplaty"), payment);
        TypeLine(*editor, {"Mąka żytnia", "kg", "10.61.21", "8 %", "12", "3,50"});
        answers.Then([](QWidget* offer) { ClickButton(offer, "Nie"); }, "the print offer");
        QTest::mouseClick(editor->findChild<QPushButton*>("btnFakturyOK"), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([this] { return answers.AllUsed(); }, 20000)) << SeenWindows(answers);
    }
    // Written back at exit, in the company's code page.
    EXPECT_NE(ReadBytes(memFile).find(platform::Utf8ToWin1250(payment.toStdString())), std::string::npos);

    std::unique_ptr<orv::shell::Program> program = StartAndShow();
    ASSERT_TRUE(program);
    trade::ui::TDocumentEditor* editor = NewInvoice(program->Window());
    ASSERT_TRUE(editor);
    controls::TMemo2* memo = RememberingMemo(editor, "cbSposobZaplaty");
    ASSERT_TRUE(memo);
    memo->setFocus();
    const std::string wanted = platform::Utf8ToWin1250(payment.toStdString());
    ASSERT_TRUE(QTest::qWaitFor([&] { return memo->Items().IndexOf(wanted) >= 0; }, 10000)) << memo->Items().Text();
}

TEST_F(ViewSettingsRoad, ADescriptionInTheTextStoreReadsBackAfterARestart)
{
    std::string description;
    for (int line = 0; line < 60; ++line)
        description += "Opis zlecenia: wymiana okien w budynku, etap "_w + std::to_string(line) + "\r\n";
    std::string stored;
    fs::path data;
    {
        std::unique_ptr<orv::shell::Program> program = StartAndShow();
        ASSERT_TRUE(program);
        data = program->GetSession().Folders().Data;
        ASSERT_TRUE(util::SharedTextArchive());
        EXPECT_EQ(util::SharedTextArchive()->DataFileName(), data / "text.dat");
        util::TTextZip text;
        text.SetText(description);
        stored = text.GetAsString();
        ASSERT_EQ(stored.front(), '\t') << "only a reference stays in the record";
    }
    EXPECT_EQ(util::SharedTextArchive(), nullptr) << "the store goes with the program";

    std::unique_ptr<orv::shell::Program> program = StartAndShow();
    ASSERT_TRUE(program);
    util::TTextZip read;
    read.SetAsString(stored);
    EXPECT_EQ(read.GetText(), description);
}

TEST_F(ViewSettingsRoad, ADamagedTextStoreIsReportedOnceAndTheCompanyOpens)
{
    fs::path header;
    {
        std::unique_ptr<orv::shell::Program> program = StartAndShow();
        ASSERT_TRUE(program);
        header = program->GetSession().Folders().Data / "text.lst";
    }
    const std::string damaged = "opis"_w + "\x95" + "1";
    std::ofstream(header, std::ios::binary | std::ios::trunc) << damaged;

    std::string message;
    answers.Then(
        [&](QWidget* window) {
            message = WindowText(window);
            ClickButton(window, "OK");
        },
        "the text store's message");
    {
        std::unique_ptr<orv::shell::Program> program = StartAndShow();
        ASSERT_TRUE(program);
        EXPECT_TRUE(program->Window().isVisible());
        EXPECT_TRUE(answers.AllUsed()) << SeenWindows(answers);
        EXPECT_NE(message.find("text.lst"), std::string::npos) << message;
        EXPECT_NE(message.find("Nie można otworzyć magazynu tekstów"), std::string::npos) << message;
        EXPECT_EQ(util::SharedTextArchive(), nullptr);
    }
    EXPECT_EQ(ReadBytes(header), damaged);
}

// A "mem.lst" that cannot be read (a folder in its place): one message, the
// company opens, and the run's entries never replace it.
TEST_F(ViewSettingsRoad, AnUnreadableRememberedEntriesFileIsReportedOnceAndKept)
{
    fs::path memFile;
    {
        std::unique_ptr<orv::shell::Program> program = StartAndShow();
        ASSERT_TRUE(program);
        memFile = program->GetSession().Folders().Data / "mem.lst";
    }
    fs::remove(memFile);
    fs::create_directory(memFile);
    std::ofstream(memFile / "kept.txt") << "x";

    std::string message;
    answers.Then(
        [&](QWidget* window) {
            message = WindowText(window);
            ClickButton(window, "OK");
        },
        "the remembered entries' message");
    {
        std::unique_ptr<orv::shell::Program> program = StartAndShow();
        ASSERT_TRUE(program);
        EXPECT_TRUE(program->Window().isVisible());
        EXPECT_TRUE(answers.AllUsed()) << SeenWindows(answers);
        EXPECT_NE(message.find("mem.lst"), std::string::npos) << message;
        EXPECT_NE(message.find("Nie można odczytać"), std::string::npos) << message;
    }
    EXPECT_TRUE(fs::is_directory(memFile));
    EXPECT_EQ(ReadBytes(memFile / "kept.txt"), "x");
}

// A first start offers goods positions and, left as it came, writes none of
// the view keys kept only when they differ from their defaults: the next
// start reads the defaults again (net sale and purchase prices, gross printing, the company
// block's panels of the installed modules, the three contact kinds).
TEST_F(ViewSettingsRoad, AFirstStartLeavesNoViewKeyThatEqualsItsDefault)
{
    {
        std::unique_ptr<orv::shell::Program> program = StartAndShow();
        ASSERT_TRUE(program);
        trade::ui::TDocumentEditor* editor = NewInvoice(program->Window());
        ASSERT_TRUE(editor);
        ASSERT_TRUE(editor->Pozycje());
        EXPECT_EQ(editor->Pozycje()->cbRodzaj()->currentText(), QString::fromUtf8("Towar"));
    }
    std::unique_ptr<orv::shell::Program> program = StartProgram();
    ASSERT_TRUE(program);
    store::TBiggerIniFile& settings = program->GetSession().Ovconfig();
    const std::pair<const char*, const char*> keys[] = {
        {"inne", "netto"},       {"inne", "zakup-netto"},      {"inne", "druk-brutto"}, {"firmy", "firma-inne"},
        {"firmy", "firmy-inne"}, {"firmy", "firma-inne-term"}, {"firmy", "kontakty"},
    };
    for (const auto& [section, key] : keys)
        EXPECT_FALSE(settings.ValueExists(section, key)) << section << "/" << key;
    // The positions frame's view is written back whatever it is.
    EXPECT_EQ(settings.ReadString("ostatnie", "towrodz", ""), "1");
    EXPECT_EQ(settings.ReadString("towary", "kolumny3", "x"), "");
}

// The position kind chosen in one invoice and the column the user hid in
// its grid are what the next invoice shows, in this run (the editor before
// it closed) and after a restart (the settings).
TEST_F(ViewSettingsRoad, ThePositionKindAndTheColumnsOfTheGridComeBackAfterARestart)
{
    const int pkwiu = 2;
    {
        std::unique_ptr<orv::shell::Program> program = StartAndShow();
        ASSERT_TRUE(program);
        trade::ui::TDocumentEditor* editor = NewInvoice(program->Window());
        ASSERT_TRUE(editor);
        trade::ui::TPozycje& panel = *editor->Pozycje();
        if (!panel.cxInne()->isChecked())
            QTest::mouseClick(panel.cxInne(), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&panel] { return panel.cbRodzaj()->isVisible(); }));
        panel.cbRodzaj()->setFocus();
        QTest::keyClick(panel.cbRodzaj(), Qt::Key_Down);
        ASSERT_EQ(panel.cbRodzaj()->currentText(), QString::fromUtf8("Usługa"));

        // The header's menu: unlocked, then "PKWiU" unticked.
        controls::TVSTGrid& grid = *panel.Grid();
        grid.BuildHeaderMenu()->findChild<QAction*>("miZablokuj")->trigger();
        ASSERT_FALSE(grid.Locked());
        for (QAction* item : grid.BuildHeaderMenu()->actions())
            if (item->text() == "PKWiU")
                item->trigger();
        ASSERT_FALSE(grid.IsColumnVisible(pkwiu));
    }
    {
        std::unique_ptr<orv::shell::Program> program = StartAndShow();
        ASSERT_TRUE(program);
        store::TBiggerIniFile& settings = program->GetSession().Ovconfig();
        EXPECT_EQ(settings.ReadString("ostatnie", "towrodz", ""), "2");
        EXPECT_TRUE(settings.ValueExists("towary", "kolumny3"));
        trade::ui::TDocumentEditor* editor = NewInvoice(program->Window());
        ASSERT_TRUE(editor);
        trade::ui::TPozycje& panel = *editor->Pozycje();
        EXPECT_EQ(panel.GetPositionKind(), trade::PositionKind::kService);
        EXPECT_FALSE(panel.Grid()->IsColumnVisible(pkwiu));
        EXPECT_FALSE(panel.Grid()->Locked());

        // Back to goods, the columns as built: the next start finds both so.
        if (!panel.cxInne()->isChecked())
            QTest::mouseClick(panel.cxInne(), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&panel] { return panel.cbRodzaj()->isVisible(); }));
        panel.cbRodzaj()->setFocus();
        QTest::keyClick(panel.cbRodzaj(), Qt::Key_Up);
        ASSERT_EQ(panel.GetPositionKind(), trade::PositionKind::kGoods);
        answers.Then([](QWidget* question) { ClickButton(question, "Tak"); }, "the original columns' question");
        panel.Grid()->BuildHeaderMenu()->findChild<QAction*>("miOryginalne")->trigger();
        ASSERT_TRUE(answers.AllUsed()) << SeenWindows(answers);
        EXPECT_TRUE(panel.Grid()->IsColumnVisible(pkwiu));
    }
    std::unique_ptr<orv::shell::Program> program = StartProgram();
    ASSERT_TRUE(program);
    store::TBiggerIniFile& settings = program->GetSession().Ovconfig();
    EXPECT_EQ(settings.ReadString("ostatnie", "towrodz", ""), "1");
    EXPECT_EQ(settings.ReadString("towary", "kolumny3", "x"), "");
}

}  // namespace
}  // namespace orv::test
