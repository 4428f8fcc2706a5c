/*
 * Drives the currency frame through its own widgets and checks what it asks and what it changes. A
 * fixture fills a list with EUR and USD, opens the frame on EUR and answers its questions from
 * scripted values. The parameterised test spoils the selected currency in a different way per case
 * and expects one question, whose answer decides the outcome. The other tests cover a complete
 * currency, a removal and a typed rate; the removal also shows that the frame works on a copy of
 * the list it was given.
 */
#include "trade/editor/ui/frames/currency_frame.h"

#include "controls/fields/my_calc.h"
#include "controls/fields/my_combo_box.h"
#include "platform/win1250.h"
#include "util/dates/date_time.h"

#include "trade_test_support.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace orv::trade::ui {
namespace {

using namespace orv::literals;

const DateTime kDay = util::EncodeDate(2024, 5, 10);

// EUR (units as given) and USD, both rated for the day; EUR selected.
struct FrameFixture {
    explicit FrameFixture(std::int64_t euroUnits = 10000)
    {
        for (const char* code : {"EUR", "USD"}) {
            model::TKursWaluty* record = currencies.FindOrAdd(code, true)->Rates.RateForDate(kDay);
            // Raw amounts count ten-thousandths: 10000 is one unit and 43000 a rate of 4.3000.
            record->Multiplier = Currency::FromRaw(std::string(code) == "EUR" ? euroUnits : 10000);
            record->SellRate = Currency::FromRaw(43000);
            record->Derived = false;
        }
        frame = std::make_unique<TWalutaFrame>(
            CurrencyFrameSetup{.Currencies = &currencies, .Date = kDay, .SelectedCode = "EUR", .Prompts = &prompts});
    }
    void TypeCode(const char* text)
    {
        QLineEdit* line = frame->findChild<controls::TMyComboBox*>("cbKod")->lineEdit();
        // With the whole text selected, the typed keys replace the present code instead of adding
        // to it.
        line->selectAll();
        QTest::keyClicks(line, text);
    }
    model::TWalutyLista currencies;
    test::RecordingPrompts prompts;
    // Declared last so that it is destroyed first: it was given pointers to the list and the
    // prompts above.
    std::unique_ptr<TWalutaFrame> frame;
};

struct ValidationCase {
    const char* name;
    std::int64_t euroUnits;
    // What the user does before the check.
    std::function<void(FrameFixture&)> prepare;
    // Each message ends with a space, because several that apply at once are run together in one
    // question.
    const char* messages;
};

class CurrencyValidationTable : public testing::TestWithParam<ValidationCase> {};

TEST_P(CurrencyValidationTable, AsksAndGoesOnOnlyWithYes)
{
    const ValidationCase& c = GetParam();
    for (const int answer : {util::kPromptNo, util::kPromptYes}) {
        // A new frame for each answer, since the preparation changes the currency and the prompts
        // keep what they showed.
        FrameFixture f(c.euroUnits);
        c.prepare(f);
        f.prompts.answers = {answer};
        EXPECT_EQ(f.frame->ValidateSelected(), answer == util::kPromptYes);
        ASSERT_EQ(f.prompts.shown.size(), 1u);
        EXPECT_EQ(f.prompts.shown[0].Text,
                  platform::Utf8ToWin1250(c.messages) + "\n\nCzy mimo wszystko chcesz kontynuować?"_w);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Selected, CurrencyValidationTable,
    testing::Values(ValidationCase{"EmptyCode", 10000,
                                   [](FrameFixture& f) { f.frame->findChild<QPushButton*>("btnDodaj")->click(); },
                                   "Nie podano kodu waluty. "},
                    ValidationCase{"RepeatedCode", 10000,
                                   [](FrameFixture& f) {
                                       f.frame->findChild<QPushButton*>("btnDodaj")->click();
                                       // Lower case on purpose: "usd" must still count as a repeat
                                       // of the fixture's USD.
                                       f.TypeCode("usd");
                                   },
                                   "Kod waluty powtarza się. "},
                    ValidationCase{"ZeroUnits", 0, [](FrameFixture&) {}, "Jednostka waluty wynosi zero. "},
                    ValidationCase{"EmptyCodeAndZeroUnits", 10000,
                                   [](FrameFixture& f) {
                                       f.frame->findChild<QPushButton*>("btnDodaj")->click();
                                       auto* units = f.frame->findChild<controls::TMyCalc*>("edJednostka");
                                       units->SetValue(Currency());
                                       // The value is set from code, so the signal that stands for
                                       // the user's typing is emitted by hand.
                                       emit units->textEdited(units->text());
                                   },
                                   "Nie podano kodu waluty. Jednostka waluty wynosi zero. "}),
    [](const testing::TestParamInfo<ValidationCase>& info) { return std::string(info.param.name); });

TEST(CurrencyFrame, ACompleteCurrencyPassesWithoutAQuestion)
{
    FrameFixture f;
    EXPECT_TRUE(f.frame->ValidateSelected());
    EXPECT_TRUE(f.prompts.shown.empty());
}

TEST(CurrencyFrame, RemovingACurrencyIsAskedAndTouchesOnlyTheCopy)
{
    FrameFixture f;
    // The first click is answered No and must leave EUR in place, the second Yes and must remove
    // it.
    f.prompts.answers = {util::kPromptNo, util::kPromptYes};
    auto* remove = f.frame->findChild<QPushButton*>("btnUsun");
    remove->click();
    // With false, FindOrAdd only looks the code up, so null means it is absent.
    EXPECT_NE(f.frame->Currencies().FindOrAdd("EUR", false), nullptr);
    remove->click();
    ASSERT_EQ(f.prompts.shown.size(), 2u);
    EXPECT_EQ(f.prompts.shown[0].Text, "Czy na pewno chcesz usunąć walutę „EUR”?"_w);
    EXPECT_EQ(f.frame->Currencies().FindOrAdd("EUR", false), nullptr);
    EXPECT_EQ(f.frame->Selected(), nullptr);
    EXPECT_EQ(f.frame->findChild<QListWidget*>("lxWaluty")->count(), 1);
    // The program's list is the owner's to replace on OK.
    EXPECT_NE(f.currencies.FindOrAdd("EUR", false), nullptr);
}

TEST(CurrencyFrame, ATypedRateGoesIntoTheDaysRecordOfTheKind)
{
    FrameFixture f;
    auto* rate = f.frame->findChild<controls::TMyCalc*>("edKurs");
    rate->SetValue(Currency::FromRaw(45000));
    emit rate->textEdited(rate->text());
    const model::TKursWaluty* record = f.frame->Currencies().FindOrAdd("EUR", false)->Rates.RateForDate(kDay);
    EXPECT_EQ(record->SellRate, Currency::FromRaw(45000));
    EXPECT_EQ(record->BuyRate, Currency());
    // A list line is the code, a tab and the rate to four decimals: raw 45000 reads 4,5000.
    EXPECT_EQ(f.frame->findChild<QListWidget*>("lxWaluty")->item(0)->text().toStdString(), "EUR\t4,5000 zł");
}

}  // namespace
}  // namespace orv::trade::ui
