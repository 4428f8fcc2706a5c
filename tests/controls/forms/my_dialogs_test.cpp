/*
 * Checks the message dialog: its buttons and keys, layout, second paragraph, check box, icons,
 * clipboard text and the lifetime of its forms. ShowDialog queues a callback and then makes the
 * modal call, so the callback works on the live form and the returned number tells which button
 * closed it. The dialogs object is shared between tests and keeps its icons and its Checked value
 * from one call to the next, which is why the fixture resets both before each test. The last tests
 * also cover the mode that returns at once and leaves its result to be asked for later.
 */
#include "controls/forms/my_dialogs.h"

#include "controls/buttons/fit_button.h"
#include "controls/buttons/my_check_box.h"
#include "controls/drawing/color_theme.h"
#include "controls/forms/modal_form.h"
#include "controls/text/qt_text.h"
#include "platform/win1250.h"

#include "dialog_test_support.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace orv::controls;
using namespace orv::literals;

namespace {

// Holds the arguments of one message dialog, with defaults for a plain Yes/No question, so that a
// test sets only what it is about.
struct Call {
    std::string text = "Czy zapisać zmiany?"_w;
    MsgDlgType type = MsgDlgType::kConfirmation;
    TMsgDlgButtons buttons = mbYes | mbNo;
    // Position among the shown buttons, counted from zero: with Tak and Nie, 1 makes Nie the
    // default.
    int defaultIndex = 0;
    // Captions separated by commas; an empty string means no custom buttons.
    std::string custom;
    std::string check;
    bool checkDisablesDefault = false;
    // Called with the result of the pressed button; returning true keeps the dialog open.
    std::function<bool(int)> onButton;
};

// Shows the dialog modally and runs `act` on its form once it is up.
int ShowDialog(const Call& call, const std::function<void(TModalForm*)>& act)
{
    // A timer with no delay fires only once an event loop runs, and that is the loop of the modal
    // call below. It must be queued before that call, which blocks until the form closes.
    QTimer::singleShot(0, [act] {
        TModalForm* form = orv::test::TestDialogs().MessageForm();
        // Key presses depend on the focus, so the steps wait until the window is active.
        EXPECT_TRUE(QTest::qWaitForWindowActive(form));
        act(form);
        // Close it anyway so that a failed step does not hang the test.
        QTimer::singleShot(3000, form, [form] {
            // The form is the timer's context object, so the timer is dropped if the form is
            // destroyed first. The result -1 is one that no test expects, which makes a forced
            // close show up as a failure.
            if (form->isVisible())
                form->done(-1);
        });
    });
    return orv::test::TestDialogs().MessageDlg(call.text, call.type, call.buttons,
                                               {.DefaultIndex = call.defaultIndex,
                                                .CustomButtons = call.custom,
                                                .CheckCaption = call.check,
                                                .CheckDisablesDefault = call.checkDisablesDefault,
                                                .OnButton = call.onButton});
}

// A missing button is reported by name and returned as null; callers other than Click use the
// pointer directly.
TFitButton* Button(TModalForm* form, const char* name)
{
    auto* b = form->findChild<TFitButton*>(name);
    EXPECT_NE(b, nullptr) << name;
    return b;
}

void Click(TModalForm* form, const char* name)
{
    if (TFitButton* b = Button(form, name))
        QTest::mouseClick(b, Qt::LeftButton);
}

class MessageDialog : public ::testing::Test {
protected:
    // The theme, the icon list and Checked outlive a single dialog, so a value left by one test
    // would change the next one.
    void SetUp() override
    {
        SetColorTheme(0);
        orv::test::TestDialogs().ClearIcons();
        orv::test::TestDialogs().Checked = 0;
    }
};

TEST_F(MessageDialog, EachButtonReturnsItsResult)
{
    struct Case {
        TMsgDlgButtons buttons;
        std::string custom;
        const char* click;
        int expected;
    };
    // Standard buttons are named after their captions, custom ones after their number. Numbering
    // starts at 11 and does not count standard buttons: with OK plus "Pokaż,Dodaj", the second
    // custom caption is still 12.
    const Case cases[] = {
        {mbYes | mbNo, "", "btnTak", mrYes},
        {mbYes | mbNo, "", "btnNie", mrNo},
        {mbOK, "", "btnOK", mrOk},
        {mbYes | mbNo | mbCancel, "", "btnAnuluj", mrCancel},
        {0, "Ponów próbę,Zamknij"_w, "btn11", 11},
        {0, "Ponów próbę,Zamknij"_w, "btn12", 12},
        {mbOK, "Pokaż,Dodaj"_w, "btn12", 12},
        // A custom caption equal to a standard one takes the standard result.
        {0, "Próbuj ponownie,Pomiń tę operację,Anuluj"_w, "btnAnuluj", mrCancel},
    };
    for (const Case& c : cases) {
        Call call;
        call.buttons = c.buttons;
        call.custom = c.custom;
        EXPECT_EQ(ShowDialog(call, [&](TModalForm* f) { Click(f, c.click); }), c.expected) << c.click;
    }
}

// Esc looks for a cancelling button: Anuluj if there is one, Nie in a Yes/No row, a lone OK, or
// the last of two custom captions. Enter follows the default index instead, so in a Yes/No row
// with index 1 both keys give Nie.
TEST_F(MessageDialog, KeysPressTheDefaultAndCancelButtons)
{
    struct Case {
        TMsgDlgButtons buttons;
        int defaultIndex;
        std::string custom;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int expected;
    };
    const Case cases[] = {
        {mbYes | mbNo, 1, "", Qt::Key_Escape, Qt::NoModifier, mrNo},
        {mbYes | mbNo, 0, "", Qt::Key_Return, Qt::NoModifier, mrYes},
        {mbYes | mbNo, 1, "", Qt::Key_Return, Qt::NoModifier, mrNo},
        {mbOK, 0, "", Qt::Key_Escape, Qt::NoModifier, mrOk},
        {mbOK, 0, "", Qt::Key_Enter, Qt::NoModifier, mrOk},
        {mbYes | mbNo | mbCancel, 0, "", Qt::Key_Escape, Qt::NoModifier, mrCancel},
        {0, 0, "Ponów próbę,Zamknij"_w, Qt::Key_Escape, Qt::NoModifier, 12},
        {0, 0, "Próbuj ponownie,Pomiń tę operację,Anuluj"_w, Qt::Key_Escape, Qt::NoModifier, mrCancel},
        // Accelerators: Tak -> T, Nie -> N, Anuluj -> A.
        {mbYes | mbNo | mbCancel, 0, "", Qt::Key_N, Qt::AltModifier, mrNo},
        {mbYes | mbNo | mbCancel, 0, "", Qt::Key_A, Qt::AltModifier, mrCancel},
        {mbYes | mbNo | mbCancel, 2, "", Qt::Key_T, Qt::AltModifier, mrYes},
    };
    for (const Case& c : cases) {
        Call call;
        call.buttons = c.buttons;
        call.defaultIndex = c.defaultIndex;
        call.custom = c.custom;
        const int result = ShowDialog(call, [&](TModalForm* f) {
            // Falls back to the form when nothing has the focus, so the key event always has a
            // receiver.
            QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : f;
            QTest::keyClick(target, c.key, c.modifiers);
        });
        EXPECT_EQ(result, c.expected) << "key " << c.key << " buttons " << c.buttons;
    }
}

// A Yes button with two custom ones contains nothing that counts as cancelling, so Esc must not
// pick one by guesswork.
TEST_F(MessageDialog, EscapeWithoutCancelButtonKeepsTheDialogOpen)
{
    Call call;
    call.buttons = mbYes;
    call.custom = "Dalej,Wstecz";
    bool stillOpen = false;
    const int result = ShowDialog(call, [&](TModalForm* f) {
        QTest::keyClick(f, Qt::Key_Escape);
        stillOpen = f->isVisible();
        Click(f, "btn12");
    });
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(result, 12);
}

TEST_F(MessageDialog, TitleBarCloseReturnsCancel)
{
    Call call;
    EXPECT_EQ(ShowDialog(call, [](TModalForm* f) { f->close(); }), mrCancel);
}

// Adding 1 to right() gives the edge just outside a button, since QRect counts the last pixel as
// inside. A lone OK ends 9 pixels from the right side of the form, while a row of several ends 12
// pixels from it with gaps of 6.
TEST_F(MessageDialog, ButtonRowAndHeightFollowTheRules)
{
    Call call;
    call.text = "Zapisano.";
    call.buttons = mbOK;
    call.type = MsgDlgType::kInformation;
    ShowDialog(call, [](TModalForm* f) {
        EXPECT_EQ(f->width(), 433);
        EXPECT_EQ(f->height(), 49 + 37);
        TFitButton* ok = Button(f, "btnOK");
        EXPECT_EQ(ok->geometry().right() + 1, 433 - 9);
        EXPECT_EQ(ok->y(), 49);
        EXPECT_EQ(ok->height(), 27);
        Click(f, "btnOK");
    });

    call.buttons = mbYes | mbNo | mbCancel;
    ShowDialog(call, [](TModalForm* f) {
        // The row starts at 59 and the form ends 36 pixels further down, at 95, so a row of three
        // makes the dialog taller than the 86 of a lone OK.
        EXPECT_EQ(f->height(), 95);
        TFitButton* tak = Button(f, "btnTak");
        TFitButton* nie = Button(f, "btnNie");
        TFitButton* anuluj = Button(f, "btnAnuluj");
        EXPECT_EQ(anuluj->y(), 59);
        EXPECT_EQ(anuluj->geometry().right() + 1, 433 - 12);
        EXPECT_EQ(nie->geometry().right() + 1, anuluj->x() - 6);
        EXPECT_EQ(tak->geometry().right() + 1, nie->x() - 6);
        EXPECT_EQ(tak->width(), 83);
        EXPECT_TRUE(tak->isDefault());
        Click(f, "btnAnuluj");
    });

    // Two custom buttons are widened to their text plus 40, three to plus 35,
    // the text measured in the font the button paints it in.
    call.buttons = 0;
    call.custom = "Ponów próbę,Zamknij"_w;
    ShowDialog(call, [](TModalForm* f) {
        TFitButton* retry = Button(f, "btn11");
        TFitButton* close = Button(f, "btn12");
        const QFontMetrics fm(retry->font());
        // The ampersand of the accelerator takes up no width when the caption is painted, so it is
        // left out of the measurement.
        EXPECT_EQ(retry->width(), fm.horizontalAdvance(retry->text().remove('&')) + 40);
        // The cancel button of a custom row stands one pixel further in.
        EXPECT_EQ(close->geometry().right() + 1, 433 - 12 - 1);
        Click(f, "btn11");
    });
    call.custom = "Próbuj ponownie,Pomiń tę operację,Anuluj"_w;
    ShowDialog(call, [](TModalForm* f) {
        TFitButton* retry = Button(f, "btn11");
        const QFontMetrics fm(retry->font());
        EXPECT_EQ(retry->width(), fm.horizontalAdvance(retry->text().remove('&')) + 35);
        // A custom caption that matches a standard one also keeps the standard width, while its
        // neighbours are widened.
        EXPECT_EQ(Button(f, "btnAnuluj")->width(), 83);
        Click(f, "btnAnuluj");
    });
}

TEST_F(MessageDialog, SecondParagraphAfterTheBulletByte)
{
    Call call;
    call.buttons = mbOK;
    // Two bullets make three parts; the third is not shown, so text after a second bullet is lost
    // to the user.
    call.text = "Nie można zapisać pliku.•Sprawdź, czy dysk nie jest pełny.•Tego nie widać."_w;
    ShowDialog(call, [](TModalForm* f) {
        auto* main = f->findChild<QLabel*>("lbText");
        auto* second = f->findChild<QLabel*>("lbText2");
        ASSERT_NE(main, nullptr);
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(main->text(), QString::fromUtf8("Nie można zapisać pliku."));
        EXPECT_EQ(second->text(), QString::fromUtf8("Sprawdź, czy dysk nie jest pełny."));
        EXPECT_EQ(second->y(), main->geometry().bottom() + 1 + 6);
        // QFont::pixelSize() gives -1 for a font set in points, so the size of the main font is
        // taken from QFontInfo, which resolves it.
        EXPECT_LT(second->font().pixelSize(), QFontInfo(main->font()).pixelSize());
        EXPECT_LE(second->geometry().bottom(), Button(f, "btnOK")->y());
        Click(f, "btnOK");
    });

    // A bullet with nothing behind it creates no second label, although the dialog still reserves
    // the gap.
    call.text = "Tylko jeden akapit\x95";
    ShowDialog(call, [](TModalForm* f) {
        EXPECT_EQ(f->findChild<QLabel*>("lbText2"), nullptr);
        EXPECT_EQ(f->findChild<QLabel*>("lbText")->text(), QStringLiteral("Tylko jeden akapit"));
        // The gap stays: a one-line text with the gap is 5 pixels taller.
        EXPECT_EQ(f->height(), 49 + 5 + 37);
        Click(f, "btnOK");
    });
}

TEST_F(MessageDialog, LongTextGrowsTheDialogAndStaysAboveTheButtons)
{
    Call call;
    call.buttons = mbYes | mbNo;
    std::string text;
    // Forty sentences are enough to wrap past five lines at the label's width of 364, and the same
    // text is used for both paragraphs.
    for (int i = 0; i < 40; ++i)
        text += "Dokument zostanie zapisany w bazie danych. ";
    call.text = text + "\x95" + text;
    ShowDialog(call, [](TModalForm* f) {
        auto* main = f->findChild<QLabel*>("lbText");
        auto* second = f->findChild<QLabel*>("lbText2");
        const QFontMetrics fm(main->font());
        EXPECT_GT(main->height(), 5 * fm.lineSpacing());
        EXPECT_EQ(main->width(), 364);
        // Allows a difference of two pixels between the label's own estimate and the height it was
        // given.
        EXPECT_EQ(main->heightForWidth(364) <= main->height() + 2, true);
        TFitButton* yes = Button(f, "btnTak");
        EXPECT_LT(second->geometry().bottom(), yes->y());
        EXPECT_LE(yes->geometry().bottom(), f->height());
        Click(f, "btnTak");
    });
}

// Checked is both input and output: 1 starts the box ticked, and the state at closing is written
// back, even when the answer is Nie.
TEST_F(MessageDialog, CheckBoxCarriesCheckedInAndOut)
{
    Call call;
    call.buttons = mbYes | mbNo;
    call.check = "Nie pytaj mnie ponownie";
    orv::test::TestDialogs().Checked = 1;
    bool startedTicked = false;
    const int result = ShowDialog(call, [&](TModalForm* f) {
        auto* box = f->findChild<TMyCheckBox*>("cxCheck");
        ASSERT_NE(box, nullptr);
        startedTicked = box->isChecked();
        EXPECT_EQ(box->y(), Button(f, "btnTak")->y() - 34);
        EXPECT_EQ(box->x(), 59);
        box->setChecked(false);
        Click(f, "btnNie");
    });
    EXPECT_TRUE(startedTicked);
    EXPECT_EQ(result, mrNo);
    EXPECT_EQ(orv::test::TestDialogs().Checked, 0);

    // With this option a tick disables the default button and removing the tick enables it again,
    // which is why the box is clicked twice before Tak can be pressed.
    call.checkDisablesDefault = true;
    orv::test::TestDialogs().Checked = 0;
    ShowDialog(call, [&](TModalForm* f) {
        auto* box = f->findChild<TMyCheckBox*>("cxCheck");
        TFitButton* yes = Button(f, "btnTak");
        // The click is aimed 4 pixels from the left edge and at half height, so that it lands on
        // the box at the start of the control.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
        EXPECT_TRUE(box->isChecked());
        EXPECT_FALSE(yes->isEnabled());
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
        EXPECT_TRUE(yes->isEnabled());
        Click(f, "btnTak");
    });
    EXPECT_EQ(orv::test::TestDialogs().Checked, 0);
}

TEST_F(MessageDialog, OnButtonCanKeepTheDialogOpen)
{
    Call call;
    call.buttons = mbOK;
    call.custom = "Pobierz";
    std::vector<int> seen;
    call.onButton = [&](int result) {
        seen.push_back(result);
        // Result 11 is the custom button, so that press leaves the dialog open; OK gives 1, the
        // callback returns false and the dialog closes. Both presses have to be recorded.
        return result == 11;
    };
    const int result = ShowDialog(call, [](TModalForm* f) {
        Click(f, "btn11");
        EXPECT_TRUE(f->isVisible());
        Click(f, "btnOK");
    });
    EXPECT_EQ(result, mrOk);
    EXPECT_EQ(seen, (std::vector<int>{11, 1}));
}

TEST_F(MessageDialog, CtrlCCopiesTheWholeDialog)
{
    Call call;
    // The literal is split on purpose: D is a hexadecimal digit, so "\x95Drugi" in one piece would
    // take it into the escape.
    call.text = "Pierwszy\x95"
                "Drugi";
    call.buttons = mbYes | mbNo;
    ShowDialog(call, [](TModalForm* f) {
        QTest::keyClick(f, Qt::Key_C, Qt::ControlModifier);
        Click(f, "btnTak");
    });
    // The copied text has title, message and buttons between lines of 27 dashes, with CRLF line
    // ends. The bullet turns into a line break, and each button caption keeps its ampersand and is
    // followed by three blanks.
    const QString rule(27, '-');
    const QString expected =
        rule + "\r\nOrvanta\r\n" + rule + "\r\nPierwszy\r\nDrugi\r\n" + rule + "\r\n&Tak   &Nie   \r\n" + rule + "\r\n";
    EXPECT_EQ(QApplication::clipboard()->text(), expected);
}

TEST_F(MessageDialog, IconsComeFromTheListByType)
{
    std::vector<QPixmap> icons;
    // The order of the list matters: information, warning, error, confirmation. Custom messages
    // share the fourth icon.
    for (QColor c : {Qt::blue, Qt::yellow, Qt::red, Qt::green}) {
        QPixmap p(32, 32);
        p.fill(c);
        icons.push_back(p);
    }
    orv::test::TestDialogs().SetIcons(icons);
    const std::pair<MsgDlgType, QColor> cases[] = {{MsgDlgType::kInformation, Qt::blue},
                                                   {MsgDlgType::kWarning, Qt::yellow},
                                                   {MsgDlgType::kError, Qt::red},
                                                   {MsgDlgType::kConfirmation, Qt::green},
                                                   {MsgDlgType::kCustom, Qt::green}};
    for (const auto& [type, colour] : cases) {
        Call call;
        call.type = type;
        call.buttons = mbOK;
        ShowDialog(call, [colour = colour](TModalForm* f) {
            auto* icon = f->findChild<QLabel*>("imIcon");
            EXPECT_EQ(icon->geometry(), QRect(13, 11, 32, 32));
            // The test icons are filled with one colour, so a single inner pixel is enough to tell
            // which was used.
            EXPECT_EQ(icon->pixmap().toImage().pixelColor(5, 5), colour);
            Click(f, "btnOK");
        });
    }
    // Without a list the style's icons are shown; an unknown type shows none.
    orv::test::TestDialogs().ClearIcons();
    Call call;
    call.buttons = mbOK;
    call.type = MsgDlgType::kError;
    ShowDialog(call, [](TModalForm* f) {
        EXPECT_FALSE(f->findChild<QLabel*>("imIcon")->pixmap().isNull());
        Click(f, "btnOK");
    });
    // A number for which the icon lookup has no entry must give an empty picture, even though the
    // style's icons are in use.
    call.type = MsgDlgType{9};
    ShowDialog(call, [](TModalForm* f) {
        EXPECT_TRUE(f->findChild<QLabel*>("imIcon")->pixmap().isNull());
        Click(f, "btnOK");
    });
}

TEST_F(MessageDialog, OnlyTheTenNewestHiddenFormsStayAlive)
{
    // QPointer becomes null when its object is destroyed, so it shows whether the first form was
    // deleted without touching freed memory.
    QPointer<TModalForm> first;
    for (int i = 0; i < 12; ++i) {
        Call call;
        call.buttons = mbOK;
        ShowDialog(call, [&](TModalForm* f) {
            if (i == 0)
                first = f;
            Click(f, "btnOK");
        });
        // Eleven is the ten hidden forms that are kept plus the one just used.
        EXPECT_LE(orv::test::TestDialogs().FormCount(), 11u);
    }
    EXPECT_TRUE(first.isNull());
    // A still visible oldest form stops the trimming.
    TModalForm* visible = orv::test::TestDialogs().NewDialogForm();
    visible->show();
    for (int i = 0; i < 11; ++i)
        orv::test::TestDialogs().NewDialogForm();
    EXPECT_FALSE(orv::test::TestDialogs().FormCount() < 11u);
    // Hidden again so that it no longer blocks trimming for the calls that follow on the shared
    // object.
    visible->hide();
}

// Without the modal loop the call returns 0 straight away, and NonModalResult() stays 0 until a
// button is pressed. The caller therefore has to poll it while the form remains open.
TEST_F(MessageDialog, NonModalModeReturnsAtOnceAndStoresTheButton)
{
    const int result = orv::test::TestDialogs().MessageDlg("Trwa zapisywanie.", MsgDlgType::kInformation,
                                                           mbOK | mbCancel, {.Modal = false});
    EXPECT_EQ(result, 0);
    TModalForm* form = orv::test::TestDialogs().MessageForm();
    EXPECT_TRUE(form->isVisible());
    // The form still counts as being in its modal state although the call did not block; pressing
    // a button ends that state together with the visibility.
    EXPECT_TRUE(form->IsModalState());
    // The title-bar close does nothing until a button was used.
    form->close();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(orv::test::TestDialogs().NonModalResult(), 0);
    QTest::mouseClick(form->findChild<TFitButton*>("btnAnuluj"), Qt::LeftButton);
    EXPECT_EQ(orv::test::TestDialogs().NonModalResult(), mrCancel);
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(form->IsModalState());
    // The buttons are not removed during the click itself but later from the event loop, so their
    // absence has to be waited for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->findChild<TFitButton*>("btnAnuluj") == nullptr; }, 2000));
}

// Fixes the order of the captions as well as their text, because callers ask for them by number: 0
// is Tak and 5 is Usuń.
TEST(MyDialogsCaptions, PolishRow)
{
    const char* const expected[] = {"Tak", "Nie", "OK", "Anuluj", "Dodaj", "Usuń"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(ToQString(orv::test::TestDialogs().ButtonCaption(i)), QString::fromUtf8(expected[i]));
}

}  // namespace
