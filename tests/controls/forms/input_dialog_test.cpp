/*
 * Exercises the dialog that asks for one value: text, text with suggestions, a number, a date, a
 * password or a choice from a list. Ask schedules a callback for the open form, makes the blocking
 * call and returns the accepted flag together with the value string, which carries the starting
 * value in and the answer out. Numbers and dates travel through that string in packed form, so the
 * tests pack them before the call and compare or unpack them afterwards. While a value is not
 * acceptable the OK button is not the default one, and the tests use isDefault() as the visible
 * sign of that state. Text typed in the memo reaches that state with a delay, so checks that
 * depend on it wait for the event loop.
 */
#include "controls/drawing/color_theme.h"
#include "controls/dropdown/pull_memo3.h"
#include "controls/fields/my_calc.h"
#include "controls/fields/my_combo_box.h"
#include "controls/fields/my_date_time_picker.h"
#include "controls/fields/pass_edit.h"
#include "controls/forms/my_dialogs.h"
#include "controls/labels/my_label.h"
#include "platform/win1250.h"
#include "util/dates/date_time.h"
#include "util/errors.h"
#include "util/records/packed_record.h"

#include "dialog_test_support.h"
#include "qt_test_support.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

using namespace orv::controls;
using namespace orv::literals;
using orv::test::Button;
using orv::test::NextMessage;
using orv::test::Settle;
using orv::test::TypeText;
using orv::test::WhenShown;

namespace {

// The value is kept even when the dialog was not accepted, because cancelled dialogs and custom
// buttons also have something to check in it.
struct Answer {
    bool accepted = false;
    std::string value;
};

// Shows the input dialog and runs `act` on its form once it is up.
Answer Ask(std::string value, InputDlgOptions options, const std::function<void(TModalForm*)>& act,
           const std::string& prompt = "Nazwa:")
{
    // Has to be scheduled first, as InputDlg does not return until the form closes. The callback
    // is responsible for closing it.
    WhenShown([] { return orv::test::TestDialogs().InputForm(); }, act);
    Answer answer;
    // The local copy of value is both the starting value and the place where InputDlg leaves its
    // answer, so it is read only after the call.
    answer.accepted = orv::test::TestDialogs().InputDlg("Nowa grupa", prompt, value, std::move(options));
    answer.value = value;
    return answer;
}

// For the text kinds only: a dialog asking for a number has no edText, and the lookup would then
// give a null pointer to call GetMemo on.
TPullMemo* Memo(TModalForm* f) { return f->findChild<TPullMemo3*>("edText")->GetMemo(); }

void Click(TModalForm* f, const char* name)
{
    // A button that is not found is skipped, so the mouse event is never sent to a null widget.
    if (TFitButton* b = Button(f, name))
        QTest::mouseClick(b, Qt::LeftButton);
}

void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // Uses the current focus widget, as a real key press would; some widget must have the focus at
    // this point.
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

class InputDialog : public ::testing::Test {
protected:
    void SetUp() override { SetColorTheme(0); }
};

// The starting text is already acceptable, so each outcome depends on the way of closing alone.
// The value must come back unchanged from both the accepting and the cancelling routes.
TEST_F(InputDialog, ButtonsKeysAndAcceleratorsCloseIt)
{
    struct Case {
        const char* what;
        InputButtons buttons;
        std::function<void(TModalForm*)> act;
        bool accepted;
    };
    const Case cases[] = {
        {"OK", InputButtons::kOkCancel, [](TModalForm* f) { Click(f, "btnFirst"); }, true},
        {"Anuluj", InputButtons::kOkCancel, [](TModalForm* f) { Click(f, "btnSecond"); }, false},
        {"Enter", InputButtons::kOkCancel, [](TModalForm*) { Key(Qt::Key_Return); }, true},
        {"keypad Enter", InputButtons::kOkCancel, [](TModalForm*) { Key(Qt::Key_Enter, Qt::KeypadModifier); }, true},
        {"Esc", InputButtons::kOkCancel, [](TModalForm*) { Key(Qt::Key_Escape); }, false},
        {"Alt+O", InputButtons::kOkCancel, [](TModalForm*) { Key(Qt::Key_O, Qt::AltModifier); }, true},
        {"Alt+A", InputButtons::kOkCancel, [](TModalForm*) { Key(Qt::Key_A, Qt::AltModifier); }, false},
        {"title bar", InputButtons::kOkCancel, [](TModalForm* f) { f->close(); }, false},
        {"Tak", InputButtons::kYesNo, [](TModalForm* f) { Click(f, "btnFirst"); }, true},
        {"Nie", InputButtons::kYesNo, [](TModalForm* f) { Click(f, "btnSecond"); }, false},
        {"Alt+T", InputButtons::kYesNo, [](TModalForm*) { Key(Qt::Key_T, Qt::AltModifier); }, true},
        // Enter on a focused button presses that button.
        {"Enter on Anuluj", InputButtons::kOkCancel,
         [](TModalForm* f) {
             // Moving the focus changes what Enter means: from the field it accepts the dialog, as
             // the "Enter" case shows, while here it must cancel.
             Button(f, "btnSecond")->setFocus();
             Key(Qt::Key_Return);
         },
         false},
    };
    for (const Case& c : cases) {
        const Answer answer = Ask("Usługi"_w, {.ButtonKind = c.buttons}, c.act);
        EXPECT_EQ(answer.accepted, c.accepted) << c.what;
        EXPECT_EQ(answer.value, "Usługi"_w) << c.what;
    }
}

TEST_F(InputDialog, CaptionsFocusAndLabelFollowTheKind)
{
    Ask("", {.ButtonKind = InputButtons::kYesNo}, [](TModalForm* f) {
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Nowa grupa"));
        // The ampersand marks the accelerator letter in a Qt button text, so it is removed before
        // the caption is compared.
        EXPECT_EQ(Button(f, "btnFirst")->text().remove('&'), QStringLiteral("Tak"));
        EXPECT_EQ(Button(f, "btnSecond")->text().remove('&'), QStringLiteral("Nie"));
        EXPECT_EQ(QApplication::focusWidget(), Memo(f));
        Click(f, "btnSecond");
    });
    // A number has to be passed in packed form; 3 is also not zero, a value this kind would
    // refuse.
    Ask(orv::util::CurrToPacked(orv::Currency::FromUnits(3)), {.ValueKind = InputValueKind::kNumber},
        [](TModalForm* f) {
            auto* number = f->findChild<TMyCalc*>("edNumber");
            EXPECT_EQ(QApplication::focusWidget(), number);
            EXPECT_EQ(f->findChild<TMainLabel*>("lbPrompt")->FocusControl(), number);
            // The text field is absent, not just hidden, when another kind of value is asked for.
            EXPECT_EQ(f->findChild<TPullMemo3*>("edText"), nullptr);
            // Alt and the prompt's letter put the focus into the field.
            Button(f, "btnSecond")->setFocus();
            // N is the first letter of the default prompt "Nazwa:". The focus was moved to a
            // button just before, so finding it in the field again shows that the accelerator
            // works.
            Key(Qt::Key_N, Qt::AltModifier);
            EXPECT_EQ(QApplication::focusWidget(), number);
            Click(f, "btnSecond");
        });
}

// Positions are derived from the measured height of the prompt, which depends on the font. With a
// label 16 pixels high the field starts at 30, the OK button at 65 and the form ends at 101.
TEST_F(InputDialog, LayoutFollowsThePromptAndTheLines)
{
    // These two keep the measurements of the one-line dialog so that the three-line one can be
    // compared with it after the first form has closed.
    int oneLineTop = 0;
    int memoOneLine = 0;
    Ask("", {}, [&](TModalForm* f) {
        auto* label = f->findChild<TMainLabel*>("lbPrompt");
        const int t = label->height() + 14;
        TFitButton* ok = Button(f, "btnFirst");
        EXPECT_EQ(label->geometry(), QRect(13, 10, 344, label->height()));
        EXPECT_EQ(f->findChild<TPullMemo3*>("edText")->geometry().topLeft(), QPoint(13, t));
        EXPECT_EQ(ok->y(), t + 35);
        EXPECT_EQ(f->height(), t + 71);
        EXPECT_EQ(f->width(), 370);
        EXPECT_EQ(ok->x(), 186);
        EXPECT_EQ(Button(f, "btnSecond")->x(), 275);
        oneLineTop = ok->y();
        memoOneLine = f->findChild<TPullMemo3*>("edText")->height();
        Click(f, "btnSecond");
    });
    Ask("", {.Lines = 3}, [&](TModalForm* f) {
        auto* memo = f->findChild<TPullMemo3*>("edText");
        // The growth is measured instead of being fixed, since the height of a line depends on the
        // font; two more lines must add at least 30 pixels, and the buttons must move down by
        // exactly the same amount.
        const int grown = memo->height() - memoOneLine;
        EXPECT_GE(grown, 30);
        EXPECT_EQ(Button(f, "btnFirst")->y(), oneLineTop + grown);
        EXPECT_LE(memo->geometry().bottom() + 12, Button(f, "btnFirst")->y());
        Click(f, "btnSecond");
    });
    // A prompt of several lines pushes everything down.
    Ask(
        "", {.ValueKind = InputValueKind::kPassword},
        [&](TModalForm* f) {
            auto* label = f->findChild<TMainLabel*>("lbPrompt");
            const int t = label->height() + 14;
            // Makes sure the long prompt really wrapped to more than two lines; otherwise the
            // checks below would not test a tall label.
            EXPECT_GT(label->height(), 2 * QFontMetrics(label->font()).lineSpacing());
            EXPECT_EQ(f->findChild<TPassEdit*>("edPassword")->y(), t);
            EXPECT_GE(Button(f, "btnFirst")->y(), t + 21 + 12);
            Click(f, "btnSecond");
        },
        "Podaj hasło, którym zostanie zaszyfrowana kopia zapasowa danych firmy. Bez tego hasła kopii nie "
        "będzie można odtworzyć."_w);
}

// In this kind the list holds entries that already exist, so typing one of them is refused and
// only a new text is accepted. The comparison ignores case and surrounding blanks, while the
// accepted text keeps the letters as typed.
TEST_F(InputDialog, SuggestionsAreNotAcceptable)
{
    std::string message;
    const Answer answer = Ask("",
                              {.Items = orv::util::TStringList{"Narzędzia"_w, "Usługi"_w},
                               .ValueKind = InputValueKind::kTextWithList,
                               .LetterCase = InputLetterCase::kAsTyped},
                              [&](TModalForm* f) {
                                  TFitButton* ok = Button(f, "btnFirst");
                                  EXPECT_FALSE(ok->isDefault());  // empty
                                  TypeText(Memo(f), QString::fromUtf8("usługi "));
                                  Settle();
                                  EXPECT_FALSE(ok->isDefault());  // a suggestion, case and blanks aside
                                  // Enter does not accept it: the user is told why.
                                  NextMessage next;
                                  // The message catcher is set up before the key press, because
                                  // the refusal appears in response to that key.
                                  Key(Qt::Key_Return);
                                  message = next.Text();
                                  EXPECT_TRUE(f->isVisible());
                                  // The field has the focus again.
                                  ASSERT_TRUE(QTest::qWaitForWindowActive(f));
                                  EXPECT_EQ(QApplication::focusWidget(), Memo(f));
                                  // End puts the caret behind the trailing blank and drops any
                                  // selection, so Backspace removes just that blank. "usługi "
                                  // becomes "usługi", and the next typing makes it "usługi i
                                  // montaż".
                                  Key(Qt::Key_End);
                                  Key(Qt::Key_Backspace);
                                  TypeText(Memo(f), QString::fromUtf8(" i montaż"));
                                  // The memo reports a change on its next turn of the event loop,
                                  // which a loaded machine may take a while to reach.
                                  EXPECT_TRUE(QTest::qWaitFor([ok] { return ok->isDefault(); }, 5000));
                                  Key(Qt::Key_Return);
                              });
    // The message quotes the typed text without its trailing blank, in the user's lower case and
    // not as the list spells it.
    EXPECT_EQ(message, "Pozycja „usługi” jest już na liście."_w);
    EXPECT_TRUE(answer.accepted);
    EXPECT_EQ(answer.value, "usługi i montaż"_w);
}

// OK can be clicked while it is not the default button; the click then brings up a message and
// leaves the dialog open. The validator cases use "FV", whose size of 2 fails the test for more
// than 3, once with the general message and once with one supplied by the caller.
TEST_F(InputDialog, EachKindTellsWhyItsValueIsRefused)
{
    struct Case {
        const char* what;
        std::string value;
        InputDlgOptions options;
        // Written as UTF-8 and converted just before the comparison, since the dialog's messages
        // are in Windows-1250.
        const char* expected;
    };
    Case cases[] = {
        {"empty text", "  ", {}, "Pole nie może być puste."},
        {"zero",
         orv::util::CurrToPacked(orv::Currency()),
         {.ValueKind = InputValueKind::kNumber},
         "Wpisz liczbę różną od zera."},
        {"no choice",
         "inna",
         {.Items = orv::util::TStringList{"23%", "8%"}, .ValueKind = InputValueKind::kChoice},
         "Wybierz pozycję z listy."},
        {"empty password", "", {.ValueKind = InputValueKind::kPassword}, "Wpisz hasło."},
        {"validator",
         "FV",
         {.OnValidate = [](const std::string& v) { return v.size() > 3; }},
         "Wpisana wartość jest nieprawidłowa."},
        {"validator's message",
         "FV",
         {.OnValidate = [](const std::string& v) { return v.size() > 3; },
          .InvalidMessage = "Symbol musi mieć co najmniej 4 znaki."_w},
         "Symbol musi mieć co najmniej 4 znaki."},
    };
    // The cases are not const because the options are moved out of them, so a case can be shown
    // only once.
    for (Case& c : cases) {
        std::string message;
        // Both flags start at the opposite of what is expected, so the test also fails if the
        // callback never runs.
        bool defaultOk = true;
        bool open = false;
        const Answer answer = Ask(c.value, std::move(c.options), [&](TModalForm* f) {
            defaultOk = Button(f, "btnFirst")->isDefault();
            // Must exist before the click, which is what triggers the message.
            NextMessage next;
            Click(f, "btnFirst");
            message = next.Text();
            open = f->isVisible();
            // The refused dialog is still open, so it has to be cancelled for Ask to return; that
            // is also why accepted is false below.
            Click(f, "btnSecond");
        });
        EXPECT_FALSE(defaultOk) << c.what;
        EXPECT_EQ(message, orv::platform::Utf8ToWin1250(c.expected)) << c.what;
        EXPECT_TRUE(open) << c.what;
        EXPECT_FALSE(answer.accepted) << c.what;
    }
}

// Text loses its surrounding blanks before the validator sees it, so the validator judges the same
// string that the caller receives. A password is exempt from the trimming, because blanks may be
// part of it.
TEST_F(InputDialog, ValidatorSeesTheValueAsItGoesBack)
{
    std::vector<std::string> seen;
    const Answer answer = Ask("  Kowalski  ",
                              {.OnValidate =
                                   [&](const std::string& v) {
                                       seen.push_back(v);
                                       return true;
                                   }},
                              [](TModalForm* f) { Click(f, "btnFirst"); });
    ASSERT_FALSE(seen.empty());
    // The first call is checked, as the validator may run more than once and even the earliest run
    // has to get the trimmed text.
    EXPECT_EQ(seen.front(), "Kowalski");
    EXPECT_TRUE(answer.accepted);
    EXPECT_EQ(answer.value, "Kowalski");

    // A password goes as typed, blanks and all.
    seen.clear();
    const Answer password = Ask("",
                                {.OnValidate =
                                     [&](const std::string& v) {
                                         seen.push_back(v);
                                         return !v.empty();
                                     },
                                 .ValueKind = InputValueKind::kPassword},
                                [](TModalForm* f) {
                                    TypeText(f->findChild<TPassEdit*>("edPassword"), " tajne ");
                                    Key(Qt::Key_Return);
                                });
    // The last call is the one that matters here: earlier ones may have seen the empty start or a
    // partly typed password.
    EXPECT_EQ(seen.back(), " tajne ");
    EXPECT_TRUE(password.accepted);
    EXPECT_EQ(password.value, " tajne ");
}

// A raw currency unit is one ten-thousandth, so 15000 is 1.5 and the typed "2,125" becomes 21250.
// Decimals in the dialog options and ThreeDecimals in the packing have to agree, or the string
// would be read at the wrong scale.
TEST_F(InputDialog, NumberInThousandths)
{
    const Answer answer = Ask(orv::util::CurrToPacked(orv::Currency::FromRaw(15000), {.ThreeDecimals = true}),
                              {.ValueKind = InputValueKind::kNumber, .Decimals = 3}, [](TModalForm* f) {
                                  auto* number = f->findChild<TMyCalc*>("edNumber");
                                  TFitButton* ok = Button(f, "btnFirst");
                                  EXPECT_EQ(number->Value(), orv::Currency::FromRaw(15000));
                                  EXPECT_EQ(number->DecimalPlaces(), 3);
                                  EXPECT_TRUE(ok->isDefault());
                                  number->selectAll();
                                  // Zero makes the number unacceptable. The button is checked
                                  // right after the typing, without the wait that the memo needs.
                                  TypeText(number, "0");
                                  EXPECT_FALSE(ok->isDefault());
                                  number->selectAll();
                                  TypeText(number, "2,125");
                                  EXPECT_TRUE(ok->isDefault());
                                  Key(Qt::Key_Return);
                              });
    EXPECT_TRUE(answer.accepted);
    EXPECT_EQ(answer.value, orv::util::CurrToPacked(orv::Currency::FromRaw(21250), {.ThreeDecimals = true}));
    EXPECT_EQ(orv::util::PackedToCurr(answer.value, {.ThreeDecimals = true}), orv::Currency::FromRaw(21250));
    // Two decimals: hundredths.
    const Answer cents = Ask(orv::util::CurrToPacked(orv::Currency::FromRaw(123400)),
                             {.ValueKind = InputValueKind::kNumber}, [](TModalForm*) { Key(Qt::Key_Return); });
    EXPECT_EQ(cents.value, orv::util::CurrToPacked(orv::Currency::FromRaw(123400)));
}

// The start is the day before a leap day, so one step up must give 29 February 2024 and not 1
// March.
TEST_F(InputDialog, DateComesBackPacked)
{
    const orv::DateTime start = orv::util::EncodeDate(2024, 2, 28);
    const Answer answer = Ask(orv::util::DateToPacked(start), {.ValueKind = InputValueKind::kDate}, [&](TModalForm* f) {
        auto* date = f->findChild<TMyDateTimePicker*>("edDate");
        EXPECT_EQ(date->Date(), start);
        EXPECT_TRUE(Button(f, "btnFirst")->isDefault());
        // The Up key steps the section that is current in the editor, so the day is selected
        // explicitly first.
        date->setCurrentSection(QDateTimeEdit::DaySection);
        Key(Qt::Key_Up);
        Key(Qt::Key_Return);
    });
    EXPECT_TRUE(answer.accepted);
    EXPECT_EQ(orv::util::PackedToDate(answer.value, 0), orv::util::EncodeDate(2024, 2, 29));
}

// The starting value is matched against the items: "8%" selects index 1, and one Down moves to
// "5%" at index 2. A value that matches no item selects nothing, index -1, and is not acceptable
// until a row is chosen.
TEST_F(InputDialog, ChoiceByKeysAndMouse)
{
    const orv::util::TStringList rates{"23%", "8%", "5%", "zw."};
    const Answer byKeys = Ask("8%", {.Items = rates, .ValueKind = InputValueKind::kChoice}, [](TModalForm* f) {
        auto* choice = f->findChild<TMyComboBox*>("cbChoice");
        EXPECT_EQ(choice->ItemIndex(), 1);
        EXPECT_EQ(choice->DropDownCount(), 32);
        Key(Qt::Key_Down);
        Key(Qt::Key_Return);
    });
    EXPECT_TRUE(byKeys.accepted);
    EXPECT_EQ(byKeys.value, "5%");

    const Answer byMouse = Ask("", {.Items = rates, .ValueKind = InputValueKind::kChoice}, [](TModalForm* f) {
        auto* choice = f->findChild<TMyComboBox*>("cbChoice");
        EXPECT_EQ(choice->ItemIndex(), -1);
        EXPECT_FALSE(Button(f, "btnFirst")->isDefault());
        choice->showPopup();
        QAbstractItemView* view = choice->view();
        // The popup is a window of its own and must be on screen before a click on its row can
        // land.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
        // Index 3 counts from zero, so this is the fourth rate, "zw.".
        const QRect row = view->visualRect(view->model()->index(3, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, row.center());
        // Waits for the choice made in the popup to reach the dialog before OK is clicked.
        EXPECT_TRUE(QTest::qWaitFor([f] { return Button(f, "btnFirst")->isDefault(); }, 5000));
        Click(f, "btnFirst");
    });
    EXPECT_TRUE(byMouse.accepted);
    EXPECT_EQ(byMouse.value, "zw.");

    // A choice with no items is a programming error and throws. InputDlg is called directly, so no
    // callback is scheduled for a form that is not expected.
    std::string value;
    EXPECT_THROW(orv::test::TestDialogs().InputDlg("Stawka", "Stawka:", value, {.ValueKind = InputValueKind::kChoice}),
                 orv::util::AssertionFailed);
}

// The same typed "łódź" is used for the three settings. Its letters lie outside ASCII, so a
// conversion limited to A to Z would fail the first two.
TEST_F(InputDialog, LetterCaseOfTheText)
{
    const std::pair<InputLetterCase, std::string> cases[] = {{InputLetterCase::kFirstUpper, "Łódź"_w},
                                                             {InputLetterCase::kAllUpper, "ŁÓDŹ"_w},
                                                             {InputLetterCase::kAsTyped, "łódź"_w}};
    for (const auto& [letterCase, expected] : cases) {
        const Answer answer = Ask("", {.LetterCase = letterCase}, [](TModalForm* f) {
            TypeText(Memo(f), QString::fromUtf8("łódź"));
            Key(Qt::Key_Return);
        });
        EXPECT_EQ(answer.value, expected);
    }
}

// While the suggestion list is open, a click on either button is spent on the list and the dialog
// stays up; a further click is needed to close the dialog itself.
TEST_F(InputDialog, ButtonsWhileTheSuggestionListIsOpen)
{
    const Answer answer =
        Ask("", {.Items = orv::util::TStringList{"Gdańsk"_w, "Gdynia"}, .ValueKind = InputValueKind::kTextWithList},
            [](TModalForm* f) {
                TPullMemo* memo = Memo(f);
                TypeText(memo, "Gd");
                Key(Qt::Key_F4);
                ASSERT_TRUE(memo->IsDroppedDown());
                // "Anuluj" closes the list as Esc would; the dialog stays.
                Click(f, "btnSecond");
                EXPECT_FALSE(memo->IsDroppedDown());
                EXPECT_TRUE(f->isVisible());
                // The list is opened again, since the previous click closed it; two presses of
                // Down then reach the second entry, "Gdynia".
                Key(Qt::Key_F4);
                Key(Qt::Key_Down);
                Key(Qt::Key_Down);
                // "OK" takes the highlighted entry and closes the list only.
                Click(f, "btnFirst");
                EXPECT_FALSE(memo->IsDroppedDown());
                EXPECT_TRUE(f->isVisible());
                EXPECT_EQ(memo->Text(), "Gdynia");
                // With the list closed the same button now cancels the dialog.
                Click(f, "btnSecond");
            });
    EXPECT_FALSE(answer.accepted);
    // The text in the field comes back even though the dialog was cancelled, so callers must look
    // at the returned flag before they use the value.
    EXPECT_EQ(answer.value, "Gdynia");
}

// Custom buttons are numbered from 11 in the order of their captions, and the number is added to
// the value after a tab: pressing the second one gives "Faktura", a tab and 12. Callers must split
// the string at that tab. Closing by the title bar adds 2, which belongs to none of the buttons.
TEST_F(InputDialog, CustomButtonsAppendTheirResult)
{
    struct Case {
        std::string buttons;
        std::function<void(TModalForm*)> act;
        std::string expectedSuffix;
    };
    // In the row of four, Enter picks "Tak" with 12 and Esc picks "Nie" with 13, not the last
    // button, 14. Without such captions, as in the row of two, Enter takes the first button and
    // Esc the last.
    const Case cases[] = {
        {"OK,Anuluj", [](TModalForm* f) { Click(f, "btn12"); }, "\t12"},
        {"OK,Anuluj", [](TModalForm*) { Key(Qt::Key_Escape); }, "\t12"},
        {"OK,Anuluj", [](TModalForm*) { Key(Qt::Key_Return); }, "\t11"},
        {"OK,Anuluj", [](TModalForm* f) { f->close(); }, "\t2"},
        // The last "OK" or "Tak" is the default; "Nie" and the last one cancel.
        {"Zastąp,Tak,Nie,Pomiń"_w, [](TModalForm*) { Key(Qt::Key_Return); }, "\t12"},
        {"Zastąp,Tak,Nie,Pomiń"_w, [](TModalForm*) { Key(Qt::Key_Escape); }, "\t13"},
        {"Zastąp,Dołącz"_w, [](TModalForm*) { Key(Qt::Key_Return); }, "\t11"},
        {"Zastąp,Dołącz"_w, [](TModalForm*) { Key(Qt::Key_Escape); }, "\t12"},
    };
    for (const Case& c : cases) {
        bool firstHidden = false;
        const Answer answer =
            Ask("Faktura", {.ButtonKind = InputButtons::kCustom, .CustomButtons = c.buttons}, [&](TModalForm* f) {
                // The two standard buttons still exist in this mode, so the lookups succeed and
                // hiding is what has to be checked.
                firstHidden = !Button(f, "btnFirst")->isVisible() && !Button(f, "btnSecond")->isVisible();
                c.act(f);
            });
        EXPECT_TRUE(firstHidden);
        // Custom buttons never count as "OK".
        EXPECT_FALSE(answer.accepted) << c.buttons;
        EXPECT_EQ(answer.value, "Faktura" + c.expectedSuffix) << c.buttons;
    }

    // Right-aligned from the dialog's right edge less 12, 6 apart; the
    // default one takes the acceptability of the value.
    Ask("", {.ButtonKind = InputButtons::kCustom, .CustomButtons = "OK,Anuluj"}, [](TModalForm* f) {
        TFitButton* ok = Button(f, "btn11");
        TFitButton* cancel = Button(f, "btn12");
        EXPECT_EQ(cancel->geometry().right() + 1, f->width() - 12);
        EXPECT_EQ(ok->geometry().right() + 1, cancel->x() - 6);
        EXPECT_EQ(ok->y(), cancel->y());
        // The field is still empty here, so the default mark must be missing until some text has
        // been typed.
        EXPECT_FALSE(ok->isDefault());
        TypeText(Memo(f), "Rachunek");
        EXPECT_TRUE(QTest::qWaitFor([ok] { return ok->isDefault(); }, 5000));
        Click(f, "btn12");
    });
}

}  // namespace
