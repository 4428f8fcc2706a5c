/*
 * Builds a message dialog from scratch for each call, lays it out by measured text height and
 * reports which button closed it. MessageDlg creates the controls and shows the form; the buttons
 * lead to ButtonClicked, while an event filter on the form handles Escape, Ctrl+C, focus and the
 * close button. A modal message returns its result from exec, a non-modal one leaves it in
 * nonModalResult_ after the call has returned. The current message's state sits in members of
 * TMyDialogs, so it describes one message at a time, while finished forms stay hidden in forms_
 * for a while.
 */
#include "controls/forms/my_dialogs.h"

#include "controls/buttons/fit_button.h"
#include "controls/buttons/my_check_box.h"
#include "controls/drawing/color_theme.h"
#include "controls/forms/modal_form.h"
#include "controls/labels/control_layout.h"
#include "controls/labels/my_label.h"
#include "controls/panels/bottom_line.h"
#include "controls/panels/colorizer.h"
#include "controls/system/form_placement.h"
#include "controls/system/system_services.h"
#include "controls/text/fonts.h"
#include "controls/text/qt_text.h"
#include "controls/text/text_room.h"
#include "platform/win1250.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QStyle>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace orv::controls {

using namespace orv::literals;

namespace {

// Names of dynamic properties on the buttons. The first holds the button's result, and its mere
// presence marks a child as one of the message's buttons; the second says whether Escape may click
// it.
const char* const kResult = "orvModalResult";
const char* const kCancel = "orvCancel";

// Empty text gives no parts at all, so an empty CustomButtons adds no button. Otherwise empty
// parts are kept: "a,,b" gives "a", "" and "b".
std::vector<std::string> SplitAt(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    if (text.empty())
        return parts;
    std::size_t start = 0;
    for (;;) {
        const auto p = text.find(separator, start);
        parts.push_back(text.substr(start, p == std::string::npos ? std::string::npos : p - start));
        if (p == std::string::npos)
            return parts;
        start = p + 1;
    }
}

// Lines and height of a word-wrapped label of the given width.
int WrapLabel(QLabel* label, int width, int& lines)
{
    // The huge rectangle height leaves only the width to limit the text. Empty text still counts
    // as one line of the font. The line count is the rounded quotient: a height of 33 with a line
    // spacing of 17 gives 1.94, so 2 lines.
    const QFontMetrics fm(label->font());
    const QRect r = fm.boundingRect(QRect(0, 0, width, 1000000), Qt::TextWordWrap, label->text());
    const int height = std::max(r.height(), fm.height());
    lines = std::max(1, static_cast<int>(std::lround(static_cast<double>(height) / fm.lineSpacing())));
    // With the room the label keeps for the letters above and below a line.
    return height + label->contentsMargins().top() + label->contentsMargins().bottom();
}

std::vector<TFitButton*> ButtonsOf(QWidget* form)
{
    std::vector<TFitButton*> out;
    for (QObject* child : form->children())
        if (auto* b = qobject_cast<TFitButton*>(child); b && b->property(kResult).isValid())
            out.push_back(b);
    return out;
}

}  // namespace

TColor DialogColor() { return ColorTheme() == 1 ? clThemeBack : clWhite; }

// Key preview, activation and close handling of the message form.
class MessageFormFilter : public QObject {
public:
    // The filter is a child of the form and is freed with it, so nobody else has to keep or delete
    // it.
    MessageFormFilter(TMyDialogs* owner, TModalForm* form) : QObject(form), owner_(owner), form_(form)
    {
        form->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != form_)
            return false;
        switch (event->type()) {
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_C && key->modifiers() == Qt::ControlModifier) {
                QApplication::beep();
                CopyDialogTextToClipboard(form_);
                return true;
            }
            if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
                // Clicks the first cancelling button that is visible and enabled, so Escape takes
                // the same path as the mouse, through ButtonClicked.
                for (TFitButton* b : ButtonsOf(form_)) {
                    if (b->property(kCancel).toBool() && b->isVisible() && b->isEnabled()) {
                        b->click();
                        break;
                    }
                }
                // Escape is consumed even when no button could be clicked. Passed on, it would
                // make QDialog reject the form with result 0, and a non-modal message would vanish
                // without EndModal.
                return true;
            }
            return false;
        }
        case QEvent::WindowActivate:
            // Older forms stay alive with their filters, but focusTarget_ belongs to the latest
            // message, so other forms must not use it.
            if (owner_->messageForm_ == form_)
                SafeSetFocus(owner_->focusTarget_);
            return false;
        case QEvent::Close:
            if (form_->IsModalState()) {
                // The non-modal dialog closes through its buttons only.
                event->ignore();
                return true;
            }
            if (form_->isVisible()) {
                // Ends exec with mrCancel (2). The default close handling of QDialog would reject
                // with 0, which is no button's result. This path does not ask OnButton.
                form_->done(mrCancel);
                event->accept();
                return true;
            }
            return false;
        default: return false;
        }
    }

private:
    TMyDialogs* owner_;
    TModalForm* form_;
};

TMyDialogs::TMyDialogs() = default;

TMyDialogs::~TMyDialogs()
{
    // The forms have no parent widget, so they are freed here. A form deleted earlier has turned
    // its QPointer null, and deleting null does nothing.
    for (auto& form : forms_)
        delete form.data();
}

std::string TMyDialogs::ButtonCaption(int index) const
{
    static const std::string kCaptions[] = {"Tak", "Nie", "OK", "Anuluj", "Dodaj", "Usuń"_w};
    return index >= 0 && index < 6 ? kCaptions[index] : std::string();
}

TModalForm* TMyDialogs::NewDialogForm()
{
    // Works from the oldest form and drops entries whose form is gone, and hidden forms while 11
    // or more are held. It stops at the first visible form, so a message still on screen is not
    // deleted, even if newer ones are hidden.
    while (!forms_.empty() && (!forms_.front() || (forms_.size() >= 11 && forms_.front()->isHidden()))) {
        delete forms_.front().data();
        forms_.erase(forms_.begin());
    }
    auto* form = new TModalForm(nullptr);
    forms_.emplace_back(form);
    return form;
}

// Measures the text first, because the line count decides the label's position, the button row and
// the form's height. The button row is then built from captions, and the results follow from
// these. A modal call waits in exec, reads the check box and frees the buttons, the check box and
// the second label; a non-modal call leaves that work to ButtonClicked.
int TMyDialogs::MessageDlg(const std::string& text, MsgDlgType type, TMsgDlgButtons buttons, MessageDlgOptions options)
{
    const int msgType = ToInt(type);
    const bool theme = ColorTheme() == 1;
    const bool hasCheck = !options.CheckCaption.empty();

    // The form.
    TModalForm* form = NewDialogForm();
    messageForm_ = form;
    // ButtonClicked reads this to tell how the form was shown, so it must be set before a button
    // can be clicked.
    modal_ = options.Modal;
    form->setObjectName("MessageDlg");
    form->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint);
    TColorizer::ColorizeForm(form);
    ApplyDefaultFont(form);
    form->setWindowTitle(QApplication::applicationName());
    const int clientWidth = 433;
    form->resize(clientWidth, 101);
    QPalette pal = form->palette();
    pal.setColor(QPalette::Window, ToQColor(DialogColor()));
    form->setPalette(pal);
    form->setAutoFillBackground(true);
    new MessageFormFilter(this, form);

    auto* icon = new QLabel(form);
    icon->setObjectName("imIcon");
    icon->setGeometry(13, 11, 32, 32);
    auto* mainLabel = new TMainLabel(form);
    mainLabel->setObjectName("lbText");
    mainLabel->setWordWrap(true);
    auto* strip = new TBottomLine(form);

    // The icon of the message type.
    QPixmap picture;
    if (icons_) {
        // Translates the type's number into the order of icons_ (info, warning, error, confirm):
        // warning 0 takes picture 1, error 1 takes 2, information 2 takes 0. Confirmation and
        // custom share picture 3. If the list is too short, the message has no picture.
        static const int kIndex[] = {1, 2, 0, 3, 3};
        if (msgType >= 0 && msgType <= 4) {
            const auto index = static_cast<std::size_t>(kIndex[msgType]);
            if (index < icons_->size())
                picture = (*icons_)[index];
        }
    } else if (msgType >= 0 && msgType <= 4) {
        static const QStyle::StandardPixmap kStock[] = {QStyle::SP_MessageBoxWarning, QStyle::SP_MessageBoxCritical,
                                                        QStyle::SP_MessageBoxInformation, QStyle::SP_MessageBoxQuestion,
                                                        QStyle::SP_DesktopIcon};
        const QIcon stock = type == MsgDlgType::kCustom && !QApplication::windowIcon().isNull()
                                ? QApplication::windowIcon()
                                : form->style()->standardIcon(kStock[msgType]);
        picture = stock.pixmap(32, 32);
    }
    if (!picture.isNull())
        icon->setPixmap(picture.scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation));

    // Clears what the previous message left behind. The focus target stays null when DefaultIndex
    // matches no button, and an empty OnButton replaces the old handler.
    focusTarget_ = nullptr;
    OnButton = std::move(options.OnButton);

    // The text and its second paragraph.
    std::string first = text;
    std::string second;
    int gap = 0;
    if (text.find('\x95') != std::string::npos) {
        // The separator was found, so there are at least two parts. Only the first two are shown.
        const auto parts = SplitAt(text, '\x95');
        first = parts[0];
        second = parts.size() > 1 ? parts[1] : std::string();
        gap = 5;
    }
    const int labelWidth = clientWidth - 59 - 10;
    mainLabel->setText(ToQString(first));
    int lines = 0;
    const int mainHeight = WrapLabel(mainLabel, labelWidth, lines);
    // Short text starts lower, beside the icon: top 19 for one line, 13 for two, 10 for more. With
    // a check box the top is 10 whatever the count, which keeps the room below for the box.
    auto labelTop = [&](int l) { return hasCheck ? 10 : (l == 1 ? 19 : (l == 2 ? 13 : 10)); };
    int mainTop = labelTop(lines);
    mainLabel->setGeometry(59, mainTop, labelWidth, mainHeight);
    int lastBottom = mainTop + mainHeight;

    QLabel* secondLabel = nullptr;
    int lines2 = 0;
    if (!second.empty()) {
        secondLabel = new QLabel(form);
        secondLabel->setObjectName("lbText2");
        secondLabel->setTextFormat(Qt::PlainText);
        secondLabel->setWordWrap(true);
        KeepTextRoom(secondLabel);
        secondLabel->setText(ToQString(second));
        const int secondHeight = WrapLabel(secondLabel, labelWidth, lines2);
        // From here on lines counts both paragraphs. One line in each gives 2, so the main label
        // moves up from 19 to 13, and this must happen before the second label is placed under it.
        lines += lines2;
        if (!hasCheck) {
            mainTop = labelTop(lines);
            mainLabel->move(59, mainTop);
        }
        const int secondTop = mainTop + mainHeight + gap + 1;
        secondLabel->setGeometry(59, secondTop, labelWidth, secondHeight);
        lastBottom = secondTop + secondHeight;
    }

    // The buttons.
    std::vector<std::string> captions;
    // The order here is the order on screen from left to right, and the one DefaultIndex counts
    // in: Yes, No, OK, the caller's own, Cancel. With mbYes, mbCancel and "A,B", index 1 is "A".
    if (buttons & mbYes)
        captions.push_back(ButtonCaption(0));
    if (buttons & mbNo)
        captions.push_back(ButtonCaption(1));
    if (buttons & mbOK)
        captions.push_back(ButtonCaption(2));
    for (const std::string& c : SplitAt(options.CustomButtons, ','))
        captions.push_back(c);
    if (buttons & mbCancel)
        captions.push_back(ButtonCaption(3));
    const bool hasAnuluj = std::find(captions.begin(), captions.end(), ButtonCaption(3)) != captions.end();

    std::vector<TFitButton*> created;
    TFitButton* defaultButton = nullptr;
    int nextCustom = mrFirstCustom;
    for (std::size_t i = 0; i < captions.size(); ++i) {
        const std::string& caption = captions[i];
        auto* button = new TFitButton(caption, form);
        int result;
        // The result comes from the caption, not from the button mask. A custom caption equal to a
        // standard one therefore gets the standard result and uses up no custom number: "A,Nie,B"
        // gives 11, 7 and 12.
        if (caption == ButtonCaption(0))
            result = mrYes;
        else if (caption == ButtonCaption(1))
            result = mrNo;
        else if (caption == ButtonCaption(2))
            result = mrOk;
        else if (caption == ButtonCaption(3))
            result = mrCancel;
        else
            result = nextCustom++;
        button->setProperty(kResult, result);
        static const std::pair<int, const char*> kNames[] = {{mrYes, "btnTak"},
                                                             {mrNo, "btnNie"},
                                                             {mrOk, "btnOK"},
                                                             {mrCancel, "btnAnuluj"}};
        QString name = QStringLiteral("btn%1").arg(result);
        for (const auto& [r, n] : kNames)
            if (r == result)
                name = QString::fromLatin1(n);
        button->setObjectName(name);
        if (result >= mrFirstCustom)
            button->Fit(true, captions.size() < 3 ? 40 : 0);
        button->setAutoDefault(true);
        if (static_cast<int>(i) == options.DefaultIndex) {
            button->setDefault(true);
            defaultButton = button;
            focusTarget_ = button;
        }
        // A button cancels when it stands alone, when it is the second of two and neither "Tak"
        // nor "OK", when it is "Anuluj", or when it is "Nie" with no "Anuluj" in the row. So "Tak,
        // Nie" cancels with "Nie", but "Tak, Nie, Anuluj" only with "Anuluj".
        const bool cancel =
            captions.size() == 1 ||
            (captions.size() == 2 && i == 1 && caption != ButtonCaption(0) && caption != ButtonCaption(2)) ||
            caption == ButtonCaption(3) || (caption == ButtonCaption(1) && !hasAnuluj);
        button->setProperty(kCancel, cancel);
        QObject::connect(button, &QPushButton::clicked, form,
                         [this, button, result] { ButtonClicked(button, result); });
        created.push_back(button);
    }

    // Vertical layout.  The line heights 18 (21 in the colour theme) and 15
    // are those of the program's fonts; a taller font pushes the buttons
    // down so that no text is covered.
    const int t = theme ? 3 * lines : 0;
    int y;
    int clientHeight;
    if (hasCheck) {
        // The check box goes 34 above the buttons, so the second bound leaves at least 7 between
        // the text and the box. One plain line ending at 26 gives max(70, 67), so the buttons
        // start at 70 and the box at 36.
        y = std::max(18 * lines + 52 + gap - 3 * lines2 + t, lastBottom + 41);
        clientHeight = y + 36;
    } else {
        // Four lines give 18 + 76 = 94; if two of them belong to the second paragraph, 6 comes
        // off, as its lines are 15 high. The result is only a lower limit, since the row must also
        // stay 9 below the measured text.
        const int y0 = lines == 1 ? 49 : (lines == 2 ? 61 : (lines == 3 ? 76 : 18 * (lines - 3) + 76 - 3 * lines2));
        y = std::max(y0 + gap + t, lastBottom + 9);
        if (created.size() > 1) {
            y += 10;
            clientHeight = y + 36;
        } else {
            clientHeight = y + 37;
        }
    }
    form->setFixedSize(clientWidth, clientHeight);
    // One line with a single button gives y 49 and a height of 86, so the strip is 40 high; from a
    // height of 91 on it stays at 45.
    strip->SetStripHeight(std::min(45, clientHeight - 46));

    // Horizontal layout, from the last button to the first.
    if (created.size() == 1 && !hasCheck) {
        created[0]->move(clientWidth - 9 - created[0]->width(), y);
    } else {
        // Places the buttons leftwards from 421 with gaps of 6. Beside custom buttons a cancelling
        // button gets one more pixel on either side: if it is last and 75 wide, its left edge is
        // 420 - 75 = 345 and the next button ends at 338.
        int edge = clientWidth - 12;
        for (auto it = created.rbegin(); it != created.rend(); ++it) {
            const bool shift = (*it)->property(kCancel).toBool() && !options.CustomButtons.empty();
            if (shift)
                --edge;
            const int left = edge - (*it)->width();
            (*it)->move(left, y);
            edge = left - 6;
            if (shift)
                --edge;
        }
    }
    if (defaultButton)
        SetTabOrder(defaultButton, 0);

    PlaceFormOnMonitor(form);

    // The check box.
    TMyCheckBox* check = nullptr;
    // The form's size is already fixed, so the box has to fit into the room that the vertical
    // layout kept for it.
    if (hasCheck) {
        check = new TMyCheckBox(options.CheckCaption, form);
        check->setObjectName("cxCheck");
        const int textWidth = QFontMetrics(form->font()).horizontalAdvance(check->text()) + 19;
        check->setGeometry(59, y - 34, std::max(textWidth, check->sizeHint().width()), 16);
        check->setChecked(Checked != 0);
        if (options.CheckDisablesDefault && defaultButton)
            QObject::connect(check, &QCheckBox::clicked, form,
                             [check, defaultButton] { defaultButton->setEnabled(!check->isChecked()); });
    }

    AssignAcceleratorKeys(form, {.Labels = true, .CheckBoxes = true, .Buttons = true});
    // Must follow the setWindowFlags call above, which replaces the whole set of flags and would
    // drop the help button. It must also precede the showing, because changing flags hides a
    // visible window.
    form->SetHelpContext(options.HelpContext);

    int result = 0;
    if (options.Modal) {
        result = form->exec();
        // The click that ended exec has returned by now, so the buttons can be deleted directly.
        // The form itself stays in forms_, hidden, and MessageForm() still points to it.
        for (TFitButton* b : created)
            delete b;
        if (check) {
            Checked = check->isChecked() ? 1 : 0;
            delete check;
        }
        delete secondLabel;
        focusTarget_ = nullptr;
    } else {
        // These buttons outlive this call, so they are kept for ButtonClicked to free. The result
        // goes back to 0, which tells the caller that no button has been clicked yet.
        nonModalButtons_.assign(created.begin(), created.end());
        nonModalResult_ = 0;
        // Leaves out the close button, as this form closes through its buttons. The flags have to
        // be set before BeginModal shows the window.
        form->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        form->BeginModal();
    }
    return result;
}

// Finishes a message after a click. In the modal case done() makes exec return and MessageDlg
// cleans up; in the non-modal case MessageDlg returned long ago, so the cleaning up happens here.
void TMyDialogs::ButtonClicked(TFitButton* button, int result)
{
    TModalForm* form = qobject_cast<TModalForm*>(button->window());
    if (!form)
        return;
    if (modal_) {
        if (OnButton && OnButton(result))
            return;  // the dialog stays open
        form->done(result);
        return;
    }
    nonModalResult_ = result;
    // The buttons live on briefly after the form is hidden. A late click stops here, so that
    // EndModal and the cleanup do not run twice.
    if (!form->isVisible())
        return;
    if (auto* check = form->findChild<TMyCheckBox*>("cxCheck")) {
        Checked = check->isChecked() ? 1 : 0;
        check->deleteLater();
    }
    if (auto* second = form->findChild<QLabel*>("lbText2"))
        second->deleteLater();
    focusTarget_ = nullptr;
    // Hides the form before its flags change and gives the focus back to the window that was
    // active before.
    form->EndModal();
    form->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint);
    // The buttons cannot be freed inside their own click.
    auto buttons = std::move(nonModalButtons_);
    nonModalButtons_.clear();
    // With the form as context, the timer does not fire once the form is gone. The buttons are its
    // children and have then been freed with it.
    QTimer::singleShot(100, form, [buttons] {
        for (const auto& b : buttons)
            delete b.data();
    });
}

}  // namespace orv::controls
