/*
 * Drives the recycle bin's frame through simulated mouse input over an installation in a temporary
 * directory, and checks the stored sections, the bin's files and the frame's signals afterwards.
 * The confirmations are modal, so a click does not return until they are closed; a polling timer
 * finds each one from inside the nested event loop and presses the button the test named. The
 * fixture puts two deleted items in the bin and shows the frame before a test begins, and it
 * counts the frame's change signals so that refused actions can be told from completed ones.
 */
#include "controls/forms/dialog_prompts.h"
#include "shell/recycle/recycle_bin_frame.h"

#include "../app/network/network_test_support.h"
#include "controls/buttons/fit_button.h"
#include "controls/forms/my_dialogs.h"
#include "controls/lists/vst_list_box.h"
#include "controls/text/qt_text.h"
#include "platform/win1250.h"
#include "qt_test_support.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace orv::shell;

namespace {

namespace fs = std::filesystem;
using namespace orv::literals;
using orv::controls::TFitButton;
using orv::model::SectionCode;
using orv::shell::TKoszFrame;
using orv::test::Installation;
using orv::test::TempDir;

// Answers the program's dialogs as they open, one answer (a button's
// caption) per dialog, and records each dialog's text.
class DialogAnswers : public QObject {
public:
    // The timer starts at once, so the object must exist before the action that opens a dialog and
    // must live until that action is over.
    explicit DialogAnswers(std::vector<QString> answers) : answers_(std::move(answers))
    {
        timer_.setInterval(5);
        connect(&timer_, &QTimer::timeout, this, [this] { Look(); });
        timer_.start();
    }
    std::vector<std::string> texts;
    size_t Left() const { return answers_.size() - next_; }

private:
    void Look()
    {
        // A dialog that was already answered may still be the active modal widget on later ticks
        // while it closes, and must not use up a second answer. Once the answers run out a dialog
        // is left alone, so a test has to supply one for each dialog it expects.
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog || dialog == answered_ || !dialog->isVisible() || next_ >= answers_.size())
            return;
        std::string text;
        for (QLabel* label : dialog->findChildren<QLabel*>())
            text += orv::controls::FromQString(label->text());
        texts.push_back(text);
        // The mnemonic mark is dropped before comparing, so an answer is written as the user reads
        // it: "&Zamknij" would match "Zamknij".
        for (TFitButton* button : dialog->findChildren<TFitButton*>())
            if (button->text().remove('&') == answers_[next_]) {
                // Marked as answered before the click, because the click may itself close the
                // dialog and run further program code.
                answered_ = dialog;
                ++next_;
                button->click();
                return;
            }
        // Without a matching button the dialog is closed and its answer counted as used, so the
        // test fails with a message instead of waiting in the dialog for good.
        ADD_FAILURE() << "no button " << answers_[next_].toStdString();
        answered_ = dialog;
        ++next_;
        dialog->close();
    }

    std::vector<QString> answers_;
    size_t next_ = 0;
    // A QPointer turns null when the dialog is destroyed, so a later dialog created at the same
    // address is not taken for the answered one.
    QPointer<QWidget> answered_;
    QTimer timer_;
};

// An installation whose bin holds a deleted invoice and a deleted goods
// item, and the bin's frame over it.
class RecycleBinFrameTest : public ::testing::Test {
protected:
    RecycleBinFrameTest() : shared_("orv-shared"), a_(shared_.Path())
    {
        a_.Faktury().WriteString("202401FV 1/01/2024", "Nr", "1");
        a_.Towary().WriteString("Śruba"_w, "Cena", "5");
        // A card change with an old name and an empty new one is a deletion: it takes the section
        // written above out of its store and into the bin. The invoice's key is the year and month
        // followed by the number, so "202401FV 1/01/2024" is listed as "FV 1/01/2024".
        a_.Network().RecordCardChange({.Kind = SectionCode::kSalesInvoice, .Name = "", .OldName = "202401FV 1/01/2024"},
                                      {});
        a_.Network().RecordCardChange({.Kind = SectionCode::kGoods, .Name = "", .OldName = "Śruba"_w}, {});
        frame_ =
            std::make_unique<TKoszFrame>(a_.Bin(), orv::app::RestoreTargets{.Network = &a_.Network(), .Stores = &a_},
                                         prompts_);
        QObject::connect(frame_.get(), &orv::shell::TKoszFrame::binChanged, frame_.get(), [this] { ++changes_; });
        QObject::connect(frame_.get(), &orv::shell::TKoszFrame::closeRequested, frame_.get(),
                         [this] { closed_ = true; });
        frame_->resize(500, 300);
        frame_->show();
        // EXPECT rather than ASSERT, since the fatal form returns from the function and cannot be
        // used in a constructor. The window has to be exposed before mouse events and row
        // rectangles mean anything.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(frame_.get()));
    }

    TFitButton* Button(const char* name) { return frame_->findChild<TFitButton*>(name); }
    orv::controls::TVSTListBox* List() { return frame_->List(); }

    // Clicks the button while the dialogs get the answers.
    std::vector<std::string> Click(const char* button, std::vector<QString> answers)
    {
        DialogAnswers dialogs(std::move(answers));
        QTest::mouseClick(Button(button), Qt::LeftButton);
        orv::test::Settle();
        // Fails when fewer dialogs opened than answers were given; callers check the returned
        // texts for what was asked.
        EXPECT_EQ(dialogs.Left(), 0u);
        return dialogs.texts;
    }

    TempDir shared_;
    Installation a_;
    // The program's own dialogs: the tests answer their buttons.
    orv::controls::TMyDialogs dialogs_;
    orv::controls::DialogPrompts prompts_{dialogs_};
    // Declared after the installation and the prompts it uses, so it is destroyed before them.
    std::unique_ptr<TKoszFrame> frame_;
    int changes_ = 0;
    bool closed_ = false;
};

TEST_F(RecycleBinFrameTest, ShowsTheEntriesWithTheirCommands)
{
    ASSERT_EQ(List()->GetCount(), 2);
    EXPECT_NE(List()->Items()[0].find("Faktura nr FV 1/01/2024"), std::string::npos);
    EXPECT_NE(List()->Items()[1].find("Towar „Śruba”"_w), std::string::npos);
    EXPECT_EQ(frame_->findChild<QWidget*>("gbKosz")->property("title").toString(), "Kosz");
    EXPECT_EQ(Button("btnPrzywroc")->text(), QString::fromUtf8("Przywróć &wybrany element"));
    EXPECT_TRUE(Button("btnPrzywroc")->isDefault());
    EXPECT_TRUE(Button("btnPrzywroc")->font().bold());
    EXPECT_EQ(Button("btnOproznij")->text(), QString::fromUtf8("&Opróżnij"));
    EXPECT_EQ(Button("btnZamknij")->text(), "&Zamknij");
    // The menu repeats the restore and empty commands with the buttons' captions, and its default
    // action matches the default button.
    const QList<QAction*> items = frame_->PopupMenu()->actions();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0]->text(), Button("btnPrzywroc")->text());
    EXPECT_EQ(items[1]->text(), Button("btnOproznij")->text());
    EXPECT_EQ(frame_->PopupMenu()->defaultAction(), items[0]);
}

TEST_F(RecycleBinFrameTest, RestoresTheChosenEntryWhenConfirmed)
{
    List()->SetItemIndex(0);
    // "No" keeps everything.
    auto texts = Click("btnPrzywroc", {"Nie"});
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find("Czy na pewno chcesz przywrócić fakturę nr\u00A0FV 1/01/2024?"_w), std::string::npos);
    EXPECT_FALSE(a_.Faktury().SectionExists("202401FV 1/01/2024"));
    EXPECT_EQ(a_.Bin().Count(), 2);

    texts = Click("btnPrzywroc", {"Tak"});
    EXPECT_EQ(a_.Faktury().ReadString("202401FV 1/01/2024", "Nr", ""), "1");
    ASSERT_EQ(a_.Bin().Count(), 1);
    ASSERT_EQ(List()->GetCount(), 1);
    // The selection moves on to the remaining goods item, which is why the next click restores
    // "Śruba" without choosing a row first.
    EXPECT_EQ(List()->ItemIndex(), 0);
    EXPECT_EQ(a_.Bin().Items().Item(0).Key, "Śruba"_w);
    // One change so far: the refused attempt did not emit the signal.
    EXPECT_EQ(changes_, 1);

    // The goods item was made again meanwhile: replaced only on "Tak".
    a_.Towary().WriteString("Śruba"_w, "Cena", "7");
    // The first answer confirms the restore and the second refuses the replacement, so the price
    // stays 7 and the entry stays in the bin.
    texts = Click("btnPrzywroc", {"Tak", "Nie"});
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_NE(texts[1].find("Towar „Śruba” już istnieje.\r\nCzy chcesz go zamienić?"_w), std::string::npos);
    EXPECT_EQ(a_.Towary().ReadString("Śruba"_w, "Cena", ""), "7");
    EXPECT_EQ(a_.Bin().Count(), 1);

    // A double click restores too.
    DialogAnswers dialogs({"Tak", "Tak"});
    // Item views take mouse events on their viewport, and visualRect() gives the row in that
    // widget's coordinates.
    const QRect row = List()->visualRect(List()->GetNode(0));
    QTest::mouseDClick(List()->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
    orv::test::Settle();
    // The price is 5 again, the value the item had when it was deleted, in place of the newer 7.
    EXPECT_EQ(a_.Towary().ReadString("Śruba"_w, "Cena", ""), "5");
    EXPECT_EQ(a_.Bin().Count(), 0);
    EXPECT_EQ(List()->GetCount(), 0);
    EXPECT_EQ(changes_, 2);
}

TEST_F(RecycleBinFrameTest, EmptiesTheBinOnlyWithTheOwnButton)
{
    // The paths are collected first, because the emptied bin has no items left to derive them
    // from.
    std::vector<fs::path> files;
    for (int i = 0; i < a_.Bin().Count(); ++i)
        files.push_back(a_.Bin().EntryFile(a_.Bin().Items().Item(i)));

    auto texts = Click("btnOproznij", {"Anuluj"});
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find("Czy na pewno chcesz trwale usunąć wszystkie elementy z kosza?"_w), std::string::npos);
    EXPECT_EQ(a_.Bin().Count(), 2);

    // The confirming button carries its own caption instead of "Tak".
    Click("btnOproznij", {QString::fromUtf8("Usuń wszystko trwale")});
    EXPECT_EQ(a_.Bin().Count(), 0);
    EXPECT_EQ(List()->GetCount(), 0);
    for (const fs::path& file : files)
        EXPECT_FALSE(fs::exists(file)) << file;
    EXPECT_EQ(changes_, 1);

    // An empty bin asks nothing.
    Click("btnOproznij", {});
}

TEST_F(RecycleBinFrameTest, CloseEndsTheViewAfterItsHandler)
{
    QTest::mouseClick(Button("btnZamknij"), Qt::LeftButton);
    // The signal has not arrived when the click returns; it comes from the event loop that
    // qWaitFor() runs. A receiver can therefore drop the frame without the button's handler still
    // being on the stack.
    EXPECT_FALSE(closed_);
    EXPECT_TRUE(QTest::qWaitFor([&] { return closed_; }));
}

}  // namespace
