// Files in and out of the main window, as a user meets them: an invoice
// dragged out of the headline onto the desktop as its printout (and the
// print XML it was made of left for the print-template editor when the
// program ends), the buyer's address dragged the same way, a click on the
// headline that drags nothing; the program's own file dropped on the
// window is taken while a text file gets the no-drop cursor and changes
// nothing; a second start of the program with two files hands both over
// in their order; and "Uaktualnij" in the settings asks the update server
// and tells that there is no newer version.

#include "app/session/session.h"
#include "app/system/single_instance.h"
#include "controls/buttons/fit_button.h"
#include "controls/labels/desc_rows.h"
#include "controls/labels/headline.h"
#include "controls/lists/vst_list_box.h"
#include "model/document_kinds.h"
#include "platform/win1250.h"
#include "shell/main_window/main_window.h"
#include "shell/main_window/main_window_files.h"
#include "shell/program.h"
#include "trade/editor/ui/document_editor.h"
#include "util/files/file_names.h"

#include "../app/local_http_server.h"
#include "qt_test_support.h"
#include "road_hand.h"
#include "road_steps.h"
#include "road_support.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <sstream>
#include <string>

namespace orv::test {
namespace {

namespace fs = std::filesystem;
using model::SectionCode;

std::string ReadFile(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// What the desktop got from a drag out of the headline.
struct Dragged {
    int Count = 0;
    std::vector<fs::path> Files;
    // Each file's text, read while the drag ran.
    std::vector<std::string> Texts;
};

class FilesRoad : public RoadTest {
protected:
    // The drags of the headline go to this desktop instead of the
    // platform's.
    void CatchDrags(orv::shell::MainWindow& window)
    {
        auto* files = window.findChild<orv::shell::MainWindowFiles*>("MainWindowFiles");
        ASSERT_TRUE(files);
        files->SetDragRunner([this](std::unique_ptr<QMimeData> data, const QPixmap& picture, QPoint) {
            ++dragged.Count;
            dragged.Files.clear();
            dragged.Texts.clear();
            EXPECT_FALSE(picture.isNull());
            for (const QUrl& url : data->urls()) {
                dragged.Files.emplace_back(url.toLocalFile().toStdString());
                dragged.Texts.push_back(ReadFile(dragged.Files.back()));
            }
        });
    }

    // The headline pressed, moved by more than the drag distance and let go.
    static void DragHeadline(orv::shell::MainWindow& window, int distance)
    {
        controls::THeadline& headline = window.Headline();
        const QPoint from(headline.width() / 3, headline.height() / 2);
        QTest::mousePress(&headline, Qt::LeftButton, {}, from);
        QMouseEvent move(QEvent::MouseMove, QPointF(from + QPoint(distance, 0)),
                         headline.mapToGlobal(QPointF(from + QPoint(distance, 0))), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&headline, &move);
        QTest::mouseRelease(&headline, Qt::LeftButton, {}, from + QPoint(distance, 0));
    }

    Dragged dragged;
};

TEST_F(FilesRoad, TheOpenInvoiceAndACompanysAddressAreDraggedOutOfTheHeadlineAsTheirPrintouts)
{
    fs::path testXml;
    {
        std::unique_ptr<orv::shell::Program> program = StartAndShow();
        ASSERT_TRUE(program);
        orv::shell::MainWindow& window = program->Window();
        testXml = program->GetSession().Folders().TestXml;
        CatchDrags(window);
        ASSERT_TRUE(window.GoToSection(SectionCode::kSalesInvoice));

        const std::string key = StartNewInvoice(window, answers);
        ASSERT_FALSE(key.empty()) << SeenWindows(answers);
        {
            trade::ui::TDocumentEditor& editor = *ShownEditor(window);
            orv::test::TypeCompany(&editor, QString::fromUtf8("Hurtownia Beta"));
            TypeHeaderFields(editor);
            TypeLine(editor, {"Mąka żytnia", "kg", "", "8 %", "12", "3,50"});
            // A new invoice, not saved yet, has no printout to drag.
            DragHeadline(window, 40);
            EXPECT_EQ(dragged.Count, 0);
            answers.Then([](QWidget* offer) { ClickButton(offer, "Nie"); }, "the print offer");
            QTest::mouseClick(editor.findChild<QPushButton*>("btnFakturyOK"), Qt::LeftButton);
            ASSERT_TRUE(QTest::qWaitFor([this] { return answers.AllUsed(); }, 20000)) << SeenWindows(answers);
        }
        ASSERT_TRUE(OpenListedEntry(window, key)) << SeenWindows(answers);

        // A click without a move drags nothing.
        QTest::mouseClick(&window.Headline(), Qt::LeftButton, {}, QPoint(10, 10));
        EXPECT_EQ(dragged.Count, 0);

        DragHeadline(window, 40);
        ASSERT_EQ(dragged.Count, 1) << SeenWindows(answers);
        ASSERT_EQ(dragged.Files.size(), 1u);
        // Named after the printout's title, made safe for a file name.
        EXPECT_EQ(dragged.Files[0].filename(),
                  platform::Win1250ToPath(
                      util::MakeSafeFileName(model::DocumentKindWithNumber(SectionCode::kSalesInvoice, key,
                                                                           model::kNominative),
                                             " ", false) +
                      ".html"));
        EXPECT_NE(dragged.Texts[0].find("Hurtownia Beta"), std::string::npos);
        EXPECT_NE(dragged.Texts[0].find("Mąka żytnia"), std::string::npos);
        const fs::path firstFolder = dragged.Files[0].parent_path();
        EXPECT_TRUE(window.findChild<orv::shell::MainWindowFiles*>("MainWindowFiles")->DocumentDrag());

        // The document drags as the editor shows it: a line typed and not
        // saved yet goes with it.
        TypeLine(*ShownEditor(window), {"Cukier biały", "kg", "", "8 %", "2", "4,00"});
        DragHeadline(window, 40);
        ASSERT_EQ(dragged.Count, 2) << SeenWindows(answers);
        EXPECT_NE(dragged.Texts[0].find("Cukier biały"), std::string::npos);
        EXPECT_NE(dragged.Texts[0].find("Mąka żytnia"), std::string::npos);

        // The buyer's address (from the own company) from the companies
        // section, in a folder of its own.
        answers.Then([](QWidget* question) { ClickButton(question, "Nie"); }, "the changed invoice's question");
        ASSERT_TRUE(window.GoToSection(SectionCode::kCompanies)) << SeenWindows(answers);
        ASSERT_TRUE(answers.AllUsed()) << SeenWindows(answers);
        const std::vector<std::string>& companies = window.EntryKeys();
        const auto row = std::find(companies.begin(), companies.end(), "Hurtownia Beta");
        ASSERT_NE(row, companies.end()) << [&companies] {
            std::string listed;
            for (const std::string& company : companies)
                listed += platform::Win1250ToUtf8(company) + "; ";
            return listed;
        }();
        auto* list = window.findChild<controls::TVSTListBox*>("ListBox");
        ASSERT_TRUE(list);
        list->SetItemIndex(static_cast<int>(row - companies.begin()));
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&window] { return window.Headline().isVisible(); }, 20000));
        DragHeadline(window, 40);
        ASSERT_EQ(dragged.Count, 3) << SeenWindows(answers);
        ASSERT_EQ(dragged.Files.size(), 1u);
        EXPECT_EQ(dragged.Files[0].filename(), "Adres.html");
        EXPECT_NE(dragged.Files[0].parent_path(), firstFolder);
        EXPECT_NE(dragged.Texts[0].find("Hurtownia Beta"), std::string::npos) << dragged.Texts[0];
        EXPECT_NE(dragged.Texts[0].find(OwnCompanyOfTheRoads::Name), std::string::npos) << dragged.Texts[0];
        EXPECT_FALSE(window.findChild<orv::shell::MainWindowFiles*>("MainWindowFiles")->DocumentDrag());
    }
    // The program's end leaves the invoice's print XML for the template
    // editor, in UTF-8.
    const std::string sample = ReadFile(testXml / "faktura.xml");
    EXPECT_NE(sample.find("Mąka żytnia"), std::string::npos) << sample.substr(0, 200);
}

// A file dragged from the desktop over the window and dropped.
struct DropResult {
    bool AcceptedOver = false;
    bool AcceptedDrop = false;
};

DropResult DropOn(QWidget& window, const fs::path& file)
{
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(file.string()))});
    const QPoint at(window.width() / 2, window.height() / 2);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    enter.setAccepted(false);
    QApplication::sendEvent(&window, &enter);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    drop.setAccepted(false);
    QApplication::sendEvent(&window, &drop);
    return {.AcceptedOver = enter.isAccepted() && enter.dropAction() == Qt::CopyAction,
            .AcceptedDrop = drop.isAccepted()};
}

TEST_F(FilesRoad, OwnFilesDropAnotherKindGetsTheNoDropCursorAndASecondStartHandsBothFilesOver)
{
    std::unique_ptr<orv::shell::Program> program = StartAndShow();
    ASSERT_TRUE(program);
    orv::shell::MainWindow& window = program->Window();
    const fs::path own = home.Path() / "Zamówienie.ORV";
    const fs::path text = home.Path() / "notatka.txt";
    std::ofstream(own) << "x";
    std::ofstream(text) << "x";
    const std::size_t seenBefore = answers.Seen().size();

    const DropResult ownDrop = DropOn(window, own);
    EXPECT_TRUE(ownDrop.AcceptedOver);
    EXPECT_TRUE(ownDrop.AcceptedDrop);
    const DropResult textDrop = DropOn(window, text);
    EXPECT_FALSE(textDrop.AcceptedOver);
    EXPECT_FALSE(textDrop.AcceptedDrop);
    // Neither asked anything nor opened a window.
    road::Settle();
    EXPECT_EQ(answers.Seen().size(), seenBefore);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // A window kept disabled (a long task runs) takes no drop at all.
    window.setEnabled(false);
    const DropResult whileDisabled = DropOn(window, own);
    window.setEnabled(true);
    EXPECT_FALSE(whileDisabled.AcceptedOver);
    EXPECT_FALSE(whileDisabled.AcceptedDrop);

    // A second start with two files: each is handed over, in order (the
    // text files are told to the user one after the other).
    const QString key = app::SingleInstance::KeyForProgram(home.Path() / "orvanta");
    app::SingleInstance instance(key);
    ASSERT_TRUE(instance.TryBecomeFirst());
    program->FollowLaterStarts(instance);
    const fs::path second = home.Path() / "umowa.txt";
    std::ofstream(second) << "x";
    answers.Then([](QWidget* message) { ClickButton(message, "OK"); }, "the first file's message");
    answers.Then([](QWidget* message) { ClickButton(message, "OK"); }, "the second file's message");
    std::future<bool> handed = std::async(std::launch::async, [&] {
        return app::SingleInstance::HandOver(key, {QString::fromStdString(text.string()),
                                                   QString::fromStdString(second.string())});
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers.AllUsed(); }, 20000)) << SeenWindows(answers);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return handed.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 20000));
    EXPECT_TRUE(handed.get());
    const std::vector<std::string>& seen = answers.Seen();
    ASSERT_EQ(seen.size(), seenBefore + 2) << SeenWindows(answers);
    EXPECT_NE(seen[seenBefore].find("notatka.txt"), std::string::npos) << seen[seenBefore];
    EXPECT_NE(seen[seenBefore + 1].find("umowa.txt"), std::string::npos) << seen[seenBefore + 1];
}

TEST_F(FilesRoad, UaktualnijInTheSettingsTellsThatThereIsNoNewerVersion)
{
    TempDir site("orv-site");
    std::ofstream(site.Path() / "wersja.xml")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Wersja><Numer>0.1.0.7</Numer></Wersja>";
    LocalHttpServer server(site.Path());
    ASSERT_NE(server.Port(), 0);
    // The program asks this server for its update table; the same release
    // is there.  The automatic check of the start says nothing of it.
    std::unique_ptr<orv::shell::Program> program = orv::shell::Program::Start(
        {.ProgramFolder = ProgramFolder(), .VersionText = "0.1.0.0", .UpdateTableUrl = server.Url("/wersja.xml")});
    ASSERT_TRUE(program);
    program->Show();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return !QApplication::activeModalWidget() &&
                   program->GetSession().Adresy().ValueExists("Moja firma", "Adr");
        },
        20000));
    orv::shell::MainWindow& window = program->Window();
    const std::size_t seenBefore = answers.Seen().size();

    QWidget* settingsWindow = nullptr;
    answers.Then(
        [&settingsWindow](QWidget* settings) {
            settingsWindow = settings;
            auto* chapters = settings->findChild<QListWidget*>("lxSpis");
            ASSERT_TRUE(chapters);
            const QList<QListWidgetItem*> found = chapters->findItems("10: O programie", Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1);
            QTest::mouseClick(chapters->viewport(), Qt::LeftButton, {},
                              chapters->visualItemRect(found.front()).center());
            auto* update = settings->findChild<controls::TDescButton*>("btnAktualizacje");
            ASSERT_TRUE(update);
            ASSERT_TRUE(QTest::qWaitFor([update] { return update->isVisible(); }));
            QTest::mouseClick(update->Button(), Qt::LeftButton);
        },
        "the settings, the chapter about the program, \"Uaktualnij\"");
    std::string told;
    answers.Then(
        [&told, &settingsWindow](QWidget* message) {
            told = WindowText(message);
            ClickButton(message, "OK");
            // Then the settings close with OK; the company opens again.
            QTimer::singleShot(0, settingsWindow, [&settingsWindow] { ClickButton(settingsWindow, "OK"); });
        },
        "the answer of the update check");
    // The settings run until they close.
    PressInWindow(window, Qt::Key_F5, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers.AllUsed() && !QApplication::activeModalWidget(); }, 30000))
        << SeenWindows(answers);
    EXPECT_NE(told.find("Nie ma dostępnych uaktualnień programu."), std::string::npos) << told;
    EXPECT_EQ(answers.Seen().size(), seenBefore + 2) << SeenWindows(answers);
}

// The check of the first start finds a newer version on the server and
// offers it; the answer "Nie" remembers the version so that the next start
// stays silent about it.
TEST_F(FilesRoad, TheCheckAtTheFirstStartOffersANewerVersion)
{
    TempDir site("orv-site");
    std::ofstream(site.Path() / "wersja.xml")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Wersja><Numer>0.2.0.0</Numer></Wersja>";
    LocalHttpServer server(site.Path());
    ASSERT_NE(server.Port(), 0);
    std::string offered;
    answers.Then(
        [&offered](QWidget* question) {
            offered = WindowText(question);
            ClickButton(question, "Nie");
        },
        "the offer of the newer version");
    std::unique_ptr<orv::shell::Program> program = orv::shell::Program::Start(
        {.ProgramFolder = ProgramFolder(), .VersionText = "0.1.0.0", .UpdateTableUrl = server.Url("/wersja.xml")});
    ASSERT_TRUE(program);
    program->Show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers.AllUsed() && !QApplication::activeModalWidget(); }, 30000))
        << SeenWindows(answers);
    EXPECT_NE(offered.find("Jest dostępne uaktualnienie programu. Czy chcesz je pobrać?"), std::string::npos)
        << offered;
    EXPECT_EQ(program->GetSession().Parametry().ReadString("inne", "wersja-ost", ""), "0.2.0.0");
}

}  // namespace
}  // namespace orv::test
