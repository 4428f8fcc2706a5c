// A bookkeeper repeats a purchase: the fuel invoice received from KSeF is
// saved, "Kopiuj" makes the next purchase of the same name with its
// values, and the copy opens changed, so that leaving it asks to save.
// Then a purchase whose date was moved to another month than the list
// shows is copied: the copy is stored in the month it was made for.  A
// cancelled number or a refused save makes nothing.

#include "app/session/session.h"
#include "controls/fields/my_calc.h"
#include "controls/fields/my_combo_box.h"
#include "controls/fields/my_date_time_picker.h"
#include "controls/labels/headline.h"
#include "platform/win1250.h"
#include "shell/main_window/main_window.h"
#include "shell/program.h"
#include "trade/editor/ui/document_editor.h"
#include "trade/editor/ui/frames/cost_frame.h"
#include "util/dates/date_time.h"
#include "util/dates/month_keys.h"
#include "util/lists/string_list.h"
#include "util/records/packed_record.h"

#include "qt_test_support.h"
#include "road_steps.h"
#include "road_support.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <map>

namespace orv::test {
namespace {

using namespace orv::literals;
using model::SectionCode;
using trade::ui::TDocumentEditor;
using trade::ui::TKosztFrame;

class PurchaseCopyRoad : public RoadTest {
protected:
    void SetUp() override
    {
        program_ = StartAndShow();
        ASSERT_TRUE(program_);
        ASSERT_TRUE(Window().GoToSection(SectionCode::kPurchase));
        Window().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
    }
    void TearDown() override
    {
        if (HasFailure())
            ADD_FAILURE() << "the windows the road saw:\n" << SeenWindows(answers);
        program_.reset();
    }
    orv::shell::MainWindow& Window() { return program_->Window(); }
    store::TBiggerIniFile& Koszty() { return *program_->GetSession().GetKindStore(SectionCode::kPurchase); }
    TDocumentEditor* Editor() { return ShownEditor(Window()); }
    TKosztFrame& Values() { return *Editor()->findChild<TKosztFrame*>(); }

    // The number window of a new purchase: the proposal checked, then
    // confirmed (typed over first when a number is given).
    void AnswerNumber(const char* expectedProposal, const char* typed = nullptr)
    {
        answers.Then(
            [expectedProposal, typed](QWidget* window) {
                auto* field = window->findChild<QPlainTextEdit*>();
                if (!field) {
                    ADD_FAILURE() << "no number field";
                    return;
                }
                if (expectedProposal) {
                    EXPECT_EQ(field->toPlainText(), QString::fromUtf8(expectedProposal));
                }
                if (typed)
                    TypeOver(field, QString::fromUtf8(typed));
                auto* ok = window->findChild<QPushButton*>("BtnOk");
                const bool mayConfirm = ok && QTest::qWaitFor([ok] { return ok->isEnabled(); }, 5000);
                EXPECT_TRUE(mayConfirm) << "the number is refused";
                ClickButton(window, mayConfirm ? "OK" : "Anuluj");
            },
            "the number of the new purchase");
    }
    // A purchase of one gross amount at 23 %, typed and saved.
    std::string SavedPurchase(const char* number, const char* supplier, const char* amount)
    {
        AnswerNumber(nullptr, number);
        PressInWindow(Window(), Qt::Key_N, Qt::ControlModifier);
        EXPECT_TRUE(QTest::qWaitFor([this] { return Editor() != nullptr; }, 20000));
        if (!Editor())
            return {};
        Window().activateWindow();
        const std::string key = Editor()->Key();
        TypeCompany(Editor(), QString::fromUtf8(supplier));
        controls::TMyComboBox* rates = Values().cbStawkaVAT(0);
        rates->setFocus();
        QTest::keyClick(rates, Qt::Key_Home);
        for (int i = 0; i < 4; ++i)  // zw., 0 %, 5 %, 8 %, 23 %
            QTest::keyClick(rates, Qt::Key_Down);
        TypeOver(Values().edNetto(0), QString::fromUtf8(amount));
        QTest::keyClick(Values().edNetto(0), Qt::Key_Tab);
        // The tax book is kept: the purchase is posted as a purchase of
        // goods (typed in part; the field settles it when left).
        auto* event = Editor()->findChild<controls::TMyComboBox*>("cbZdarzenie");
        EXPECT_TRUE(event && event->isVisible());
        if (event && event->lineEdit()) {
            event->setFocus();
            event->lineEdit()->selectAll();
            TypeText(event->lineEdit(), "zakup tow");
            QTest::keyClick(event, Qt::Key_Tab);
            EXPECT_TRUE(QTest::qWaitFor(
                [event] { return event->currentText() == QString::fromUtf8("Zakup towarów handlowych i materiałów"); },
                5000));
        }
        ClickOk();
        return key;
    }
    void ClickOk()
    {
        QTest::mouseClick(Editor()->findChild<QPushButton*>("btnFakturyOK"), Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([this] { return Editor() == nullptr; }, 20000)) << SeenWindows(answers);
    }
    // "Kopiuj" beside the headline, as the user clicks it: the copy's key.
    std::string ClickCopy()
    {
        auto* copy = Window().findChild<QPushButton*>("btnKopiuj");
        EXPECT_TRUE(copy && copy->isVisible());
        if (!copy || !copy->isVisible())
            return {};
        EXPECT_EQ(copy->toolTip(), "Kopiuj ten dokument");
        const std::string before = Editor() ? Editor()->Key() : std::string();
        QTest::mouseClick(copy, Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([&] { return Editor() != nullptr && Editor()->Key() != before; }, 20000))
            << SeenWindows(answers);
        return Editor() ? Editor()->Key() : std::string();
    }
    std::map<std::string, std::string> Section(const std::string& key)
    {
        util::TStringList names;
        Koszty().ReadSection(key, names);
        std::map<std::string, std::string> values;
        for (int i = 0; i < names.Count(); ++i)
            values[names[i]] = Koszty().ReadString(key, names[i], "");
        return values;
    }

    std::unique_ptr<orv::shell::Program> program_;
};

TEST_F(PurchaseCopyRoad, ACopyOfTheSavedPurchaseOpensChangedUnderTheNextName)
{
    const std::string source = SavedPurchase("PALIWO", "Stacja Paliw Orzeł", "123,00");
    ASSERT_EQ(util::StripMonthKey(source), "PALIWO");
    // Received from KSeF: the number belongs to this invoice alone.
    Koszty().WriteString(source, "NrKsef", "5250001090-20240301-0A1B2C3D4E5F-6A");
    ASSERT_TRUE(OpenListedEntry(Window(), source));
    // A change typed before "Kopiuj" is saved with the purchase.
    TypeCompany(Editor(), QString::fromUtf8("Stacja Paliw Orzeł S.A."));

    // The name scheme proposes the same name; the number window makes it
    // unique.
    AnswerNumber("PALIWO");
    const std::string copy = ClickCopy();
    EXPECT_EQ(copy, util::MonthKeyOf(source) + "PALIWO - 2");
    EXPECT_EQ(Koszty().ReadString(source, "Odbior", ""), "Stacja Paliw Orzeł S.A."_w);
    // The copy holds the saved purchase's keys, its dates too (the same
    // month and name), but not the KSeF number.
    std::map<std::string, std::string> expected = Section(source);
    ASSERT_EQ(expected.erase("NrKsef"), 1u);
    EXPECT_EQ(Section(copy), expected);

    // Opened changed: the headline marks it, the list shows its row, and
    // leaving it asks to save.
    ASSERT_TRUE(Editor());
    EXPECT_TRUE(Editor()->IsChanged());
    EXPECT_TRUE(Window().findChild<controls::THeadline*>()->Modified());
    const auto& keys = Window().EntryKeys();
    EXPECT_NE(std::find(keys.begin(), keys.end(), copy), keys.end());
    std::string asked;
    answers.Then(
        [&asked](QWidget* window) {
            asked = WindowText(window);
            ClickButton(window, "Nie");
        },
        "the question about the changed copy");
    QTest::mouseClick(Editor()->findChild<QPushButton*>("btnFakturyAnuluj"), Qt::LeftButton);
    EXPECT_NE(asked.find("PALIWO - 2"), std::string::npos) << asked;
    EXPECT_NE(asked.find("Czy chcesz"), std::string::npos) << asked;
    EXPECT_TRUE(QTest::qWaitFor([this] { return Editor() == nullptr; }, 20000));
}

TEST_F(PurchaseCopyRoad, ACopyIsStoredInTheMonthItWasMadeForNotTheMonthShown)
{
    const std::string source = SavedPurchase("GAZ", "Gazownia", "50,00");
    ASSERT_TRUE(OpenListedEntry(Window(), source));
    const DateTime shown = Window().ShownMonth();
    ASSERT_GT(shown, 0);
    // The purchase is moved to the month after the one the list shows.
    int year = 0, month = 0, day = 0;
    util::DecodeDate(shown, year, month, day);
    const DateTime next = month == 12 ? util::EncodeDate(year + 1, 1, 10) : util::EncodeDate(year, month + 1, 10);
    TypeDate(Editor()->findChild<controls::TMyDateTimePicker*>("edDataWystawienia"), next);

    AnswerNumber("GAZ");
    const std::string copy = ClickCopy();
    const std::string nextKey = util::DateToYearMonthKey(next);
    // Saved under the new month, and the copy beside it, never under the
    // month the list showed when "Kopiuj" was clicked.
    EXPECT_TRUE(Koszty().SectionExists(nextKey + "GAZ"));
    EXPECT_EQ(copy, nextKey + "GAZ - 2");
    EXPECT_FALSE(Koszty().SectionExists(util::DateToYearMonthKey(shown) + "GAZ - 2"));
    EXPECT_EQ(Koszty().ReadString(copy, "DWyst", ""), util::DateToPacked(next));
    EXPECT_EQ(Koszty().ReadString(copy, "Odbior", ""), "Gazownia");
}

TEST_F(PurchaseCopyRoad, ACancelledNumberMakesNothingAndTheSavedPurchaseShowsAgain)
{
    const std::string source = SavedPurchase("WODA", "Wodociągi", "20,00");
    ASSERT_TRUE(OpenListedEntry(Window(), source));
    TypeCompany(Editor(), QString::fromUtf8("Wodociągi Miejskie"));
    util::TStringList before;
    Koszty().ReadSections(before);

    answers.Then([](QWidget* window) { ClickButton(window, "Anuluj"); }, "the number of the copy, cancelled");
    QTest::mouseClick(Window().findChild<QPushButton*>("btnKopiuj"), Qt::LeftButton);
    // The change was saved; no purchase was added, and the saved one is
    // open again, unchanged, on its row.
    EXPECT_EQ(Koszty().ReadString(source, "Odbior", ""), "Wodociągi Miejskie"_w);
    util::TStringList after;
    Koszty().ReadSections(after);
    EXPECT_EQ(after.Count(), before.Count());
    ASSERT_TRUE(QTest::qWaitFor([this] { return Editor() != nullptr; }, 20000));
    EXPECT_EQ(Editor()->Key(), source);
    EXPECT_FALSE(Editor()->IsChanged());
    EXPECT_TRUE(Window().findChild<QPushButton*>("btnKopiuj")->isVisible());
}

TEST_F(PurchaseCopyRoad, ARefusedSaveKeepsThePurchaseOpenAndMakesNothing)
{
    AnswerNumber(nullptr, "PRAD");
    PressInWindow(Window(), Qt::Key_N, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([this] { return Editor() != nullptr; }, 20000));
    Window().activateWindow();
    const std::string key = Editor()->Key();
    // No supplier: the save asks about it, and the user goes back.
    std::string asked;
    answers.Then(
        [&asked](QWidget* window) {
            asked = WindowText(window);
            for (auto* button : window->findChildren<QPushButton*>())
                if (button->text().remove('&').startsWith("Nie") || button->text().remove('&') == "Anuluj") {
                    button->click();
                    return;
                }
            ClickButton(window, "OK");
        },
        "the save's question about the purchase");
    util::TStringList before;
    Koszty().ReadSections(before);
    QTest::mouseClick(Window().findChild<QPushButton*>("btnKopiuj"), Qt::LeftButton);
    EXPECT_NE(asked.find("Nie podano kontrahenta."), std::string::npos) << asked;
    util::TStringList after;
    Koszty().ReadSections(after);
    EXPECT_EQ(after.Count(), before.Count());
    ASSERT_TRUE(Editor());
    EXPECT_EQ(Editor()->Key(), key);
}

}  // namespace
}  // namespace orv::test
