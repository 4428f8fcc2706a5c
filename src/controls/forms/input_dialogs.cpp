// The input dialog (one value) and the list dialog (lines of text) of
// TMyDialogs, built in code on a new dialog form each time.

#include "controls/buttons/fit_button.h"
#include "controls/dropdown/pull_memo3.h"
#include "controls/fields/my_calc.h"
#include "controls/fields/my_combo_box.h"
#include "controls/fields/my_date_time_picker.h"
#include "controls/fields/pass_edit.h"
#include "controls/forms/modal_form.h"
#include "controls/forms/my_dialogs.h"
#include "controls/labels/control_layout.h"
#include "controls/labels/my_label.h"
#include "controls/lists/vst_list_box.h"
#include "controls/panels/bottom_line.h"
#include "controls/panels/colorizer.h"
#include "controls/system/form_placement.h"
#include "controls/text/fonts.h"
#include "controls/text/qt_text.h"
#include "platform/win1250.h"
#include "util/amounts/currency.h"
#include "util/errors.h"
#include "util/list_routines/string_list_routines.h"
#include "util/records/packed_record.h"
#include "util/text/text_helpers.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QKeyEvent>

#include <algorithm>

namespace orv::controls {

using namespace orv::literals;

namespace {

// Pixels. The field's 13 + 344 leaves another 13 free at the right edge of 370.
constexpr int kClientWidth = 370;
constexpr int kFieldLeft = 13;
constexpr int kFieldWidth = 344;
// Name of the dynamic property that marks a cancel button. Esc finds its button by this mark, not
// by caption or object name.
const char* const kCancelButton = "orvCancel";

// Changes one role in a copy of the form's palette, so its other colours stay as they were.
void SetBackground(QWidget* form, TColor color)
{
    QPalette pal = form->palette();
    pal.setColor(QPalette::Window, ToQColor(color));
    form->setPalette(pal);
    form->setAutoFillBackground(true);
}

// The height of a word-wrapped label of the given width, with the room its
// letters keep above and below.
int WrappedHeight(QLabel* label, int width)
{
    label->resize(width, label->height());
    return label->heightForWidth(width);
}

// The first visible and enabled button of the form marked as a cancel button.
void PressCancelButton(QWidget* form)
{
    // Only direct children are searched, in child order. In a dialog with custom buttons the
    // hidden second button also carries the mark, and the visibility test passes over it.
    for (QObject* child : form->children())
        if (auto* b = qobject_cast<QPushButton*>(child);
            b && b->property(kCancelButton).toBool() && b->isVisible() && b->isEnabled()) {
            b->click();
            return;
        }
}

}  // namespace

// ---- The input dialog ------------------------------------------------------------

// One input dialog while it is shown: its controls and its rules.  Key
// preview: Enter presses the focused button or the default one, Esc the
// cancel button; an open suggestion list takes both keys itself.
class InputDialog : public QObject {
public:
    InputDialog(TMyDialogs& owner, TModalForm* form, const InputDlgOptions& options)
        : QObject(form), owner_(owner), form_(form), options_(options)
    {
        // Qt offers a key press that the focused control ignores to its parents in turn, which is
        // how keys typed in a field get to this filter.
        form->installEventFilter(this);
    }
    // The form outlives the dialog (hidden, among the dialog forms): its
    // fields no longer call back.
    ~InputDialog() override
    {
        if (memo_)
            QObject::disconnect(memo_, &TPullMemo3::fieldChanged, this, nullptr);
        if (number_)
            QObject::disconnect(number_, nullptr, this, nullptr);
        if (date_)
            QObject::disconnect(date_, nullptr, this, nullptr);
        if (choice_)
            QObject::disconnect(choice_, nullptr, this, nullptr);
    }
    InputDialog(const InputDialog&) = delete;
    InputDialog& operator=(const InputDialog&) = delete;

    void Build(const std::string& prompt, const std::string& value, Currency number, DateTime date);
    int Show() { return form_->exec(); }
    // The value as the validator sees it and as it goes back to the caller.
    std::string Value() const;
    // Why the value cannot be accepted; empty when it can.
    std::string Refusal() const;
    void DeleteCustomButtons()
    {
        // The buttons are children of the form, which stays alive after the call, so they have to
        // be removed explicitly.
        for (TFitButton* b : custom_)
            delete b;
        custom_.clear();
    }

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildValueControl(const std::string& value, Currency number, DateTime date);
    void BuildButtons();
    void PlaceButtons(int top);
    QWidget* ValueControl() const;
    // Sets the default state of the accepting button by the value.
    void Revalidate();
    bool ListOpen() const { return memo_ && memo_->GetMemo()->IsDroppedDown(); }
    // A press on the button closed the open suggestion list: its click does
    // nothing more.
    bool SwallowClick(QPushButton* button)
    {
        // The mark is cleared by the next click on either standard button, whether or not it
        // matches, so one closed list swallows at most one click.
        const bool swallow = listClosedBy_ == button;
        listClosedBy_ = nullptr;
        return swallow;
    }
    // The first button or the custom default button: closes with the result
    // when the value is acceptable, else tells the user why.
    void TryAccept(int result);
    void SecondClicked();

    TMyDialogs& owner_;
    TModalForm* form_;
    const InputDlgOptions& options_;
    TMainLabel* prompt_ = nullptr;
    // BuildValueControl creates just one of the five value controls, chosen by ValueKind, and the
    // others stay null. The null tests in Value, Refusal and ValueControl rely on this to pick the
    // rule.
    TPullMemo3* memo_ = nullptr;
    TMyComboBox* choice_ = nullptr;
    TMyCalc* number_ = nullptr;
    TMyDateTimePicker* date_ = nullptr;
    TPassEdit* password_ = nullptr;
    // Null until Build has made the value control; Revalidate does nothing while it is.
    TFitButton* first_ = nullptr;
    TFitButton* second_ = nullptr;
    // Set only for InputButtons::kCustom: the one custom button whose click has to pass TryAccept.
    TFitButton* customDefault_ = nullptr;
    std::vector<TFitButton*> custom_;
    // Build may enlarge it for a long row of custom buttons, and PlaceButtons reads it, so it must
    // be final before the buttons are placed.
    int clientWidth_ = kClientWidth;
    // Set in eventFilter when the mouse press takes the focus, and used up in SwallowClick when
    // the click of that press arrives.
    QPushButton* listClosedBy_ = nullptr;
};

// Runs once, before Show. The order matters: the controls are created, then coloured, then
// measured, because the layout uses their real heights and widths. Revalidate comes last, when
// both the value and the buttons exist.
void InputDialog::Build(const std::string& prompt, const std::string& value, Currency number, DateTime date)
{
    form_->setObjectName(options_.FormName.empty() ? QStringLiteral("InputDlg")
                                                   : QString::fromLatin1(options_.FormName.c_str()));
    // CustomizeWindowHint turns off the default title bar hints, so only those listed here apply
    // and there is no minimize or maximize button.
    form_->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint);
    TColorizer::ColorizeForm(form_);
    ApplyDefaultFont(form_);
    form_->resize(kClientWidth, 200);

    prompt_ = new TMainLabel(form_);
    prompt_->setObjectName(QStringLiteral("lbPrompt"));
    prompt_->setWordWrap(true);
    prompt_->setText(ToQString(prompt));
    // Created before the buttons, so it comes ahead of them in Qt's default tab order.
    BuildValueControl(value, number, date);
    first_ = new TFitButton(form_);
    first_->setObjectName(QStringLiteral("btnFirst"));
    second_ = new TFitButton(form_);
    second_->setObjectName(QStringLiteral("btnSecond"));
    second_->setProperty(kCancelButton, true);
    // Push buttons in a QDialog are auto-default and would become the default on getting the
    // focus. With that off, the default state is left to Revalidate.
    for (TFitButton* b : {first_, second_})
        b->setAutoDefault(false);
    QObject::connect(first_, &QPushButton::clicked, this, [this] {
        if (!SwallowClick(first_))
            TryAccept(mrOk);
    });
    QObject::connect(second_, &QPushButton::clicked, this, [this] {
        if (!SwallowClick(second_))
            SecondClicked();
    });
    auto* strip = new TBottomLine(form_);
    strip->SetStripHeight(42);
    // A newer sibling is stacked on top in Qt, so without this the strip would cover the two
    // buttons created before it.
    strip->lower();

    BuildButtons();

    // The look of the controls, then the layout in their real sizes.  A row
    // of custom buttons wider than the dialog widens it.
    TColorizer::ColorizeControl(form_);
    SetBackground(form_, DialogColor());
    int rowWidth = 0;
    for (TFitButton* b : custom_)
        rowWidth += b->width() + 6;
    // Each button was counted with a gap of 6, and the last gap is taken back. Three buttons of
    // 130 give a row of 408 and a width of 13 + 408 - 6 + 12 = 427. With no custom buttons the sum
    // is 19 and the default width stands.
    clientWidth_ = std::max(kClientWidth, kFieldLeft + rowWidth - 6 + 12);
    // All extra width goes to the field: at 427 it is 401 wide, which keeps the right margin at
    // 13.
    const int fieldWidth = clientWidth_ - kClientWidth + kFieldWidth;
    const int labelHeight = WrappedHeight(prompt_, fieldWidth);
    prompt_->setGeometry(kFieldLeft, 10, fieldWidth, labelHeight);
    // The prompt starts at 10, so the control begins 4 pixels below it.
    const int t = labelHeight + 14;
    QWidget* control = ValueControl();
    const int lines = std::max(1, options_.Lines);
    int controlHeight = 0;
    if (memo_) {
        TPullMemo* memo = memo_->GetMemo();
        // The first line takes the full height of a one-line field, and each further line adds one
        // line step.
        controlHeight = memo->OneLineHeight(memo_->DefaultHeight()) + (lines - 1) * memo->LineStep();
    } else {
        controlHeight = std::max({password_ ? 21 : 23, control->minimumHeight(), control->sizeHint().height()});
    }
    control->setGeometry(kFieldLeft, t, fieldWidth, controlHeight);
    const int h = password_ ? 21 : 23;
    // The first term is a nominal layout and the second takes over when the control comes out
    // taller. For a three-line text the first gives t + 23 + 12 + 30 = t + 65, so a control higher
    // than 53 pushes the buttons down.
    const int buttonsTop = std::max(t + h + 12 + 15 * (lines - 1), t + controlHeight + 12);
    PlaceButtons(buttonsTop);
    const int buttonHeight = first_->height();
    // 36 is room for a button 27 high with 9 below it; a higher button makes the form grow and
    // keeps the 9.
    form_->setFixedSize(clientWidth_, std::max(buttonsTop + 36, buttonsTop + buttonHeight + 9));
    PlaceFormOnMonitor(form_);

    prompt_->SetFocusControl(control);
    Revalidate();
    // Done after the prompt and the button captions are set, since the keys are assigned to those
    // texts.
    AssignAcceleratorKeys(form_, {.Labels = true, .CheckBoxes = true, .Buttons = true});
    form_->SetHelpContext(options_.HelpContext);
}

// In each case the starting value is set before the signals are connected, so filling the control
// does not run the validator.
void InputDialog::BuildValueControl(const std::string& value, Currency number, DateTime date)
{
    switch (options_.ValueKind) {
    case InputValueKind::kDate:
        date_ = new TMyDateTimePicker(form_);
        date_->setObjectName(QStringLiteral("edDate"));
        date_->SetDateFormat(TDTDateFormat::dfLong);
        if (!options_.Format.empty())
            date_->SetFormat(options_.Format);
        date_->SetDate(date);
        QObject::connect(date_, &TMyDateTimePicker::changed, this, [this] { Revalidate(); });
        break;
    case InputValueKind::kNumber:
        number_ = new TMyCalc(form_);
        number_->setObjectName(QStringLiteral("edNumber"));
        number_->SetDecimalPlaces(options_.Decimals);
        if (!options_.Format.empty())
            number_->SetDisplayFormat(options_.Format);
        number_->SetValue(number);
        QObject::connect(number_, &TCalcEdit::changed, this, [this] { Revalidate(); });
        // The value counts as it is typed.
        QObject::connect(number_, &QLineEdit::textEdited, this, [this] { Revalidate(); });
        break;
    case InputValueKind::kPassword:
        password_ = new TPassEdit(form_);
        password_->setObjectName(QStringLiteral("edPassword"));
        password_->setText(ToQString(value));
        QObject::connect(password_, &QLineEdit::textChanged, this, [this] { Revalidate(); });
        break;
    case InputValueKind::kChoice: {
        choice_ = new TMyComboBox(form_);
        choice_->setObjectName(QStringLiteral("cbChoice"));
        choice_->SetStyle(TComboBoxStyle::csDropDownList);
        choice_->SetAutoDropCount(false);
        choice_->SetDropDownCount(32);
        // InputDlg has already refused a choice dialog without Items, so the pointer can be
        // dereferenced here.
        choice_->SetItems(*options_.Items);
        // A starting value that is not among the items leaves nothing chosen; without a validator,
        // Refusal then asks for a choice.
        choice_->SetItemIndex(options_.Items->IndexOf(value));
        QObject::connect(choice_, &TMyComboBox::changed, this, [this] { Revalidate(); });
        QObject::connect(choice_, &QComboBox::currentIndexChanged, this, [this] { Revalidate(); });
        break;
    }
    case InputValueKind::kText:
    case InputValueKind::kTextWithList:
    default: {
        memo_ = new TPullMemo3(form_);
        memo_->setObjectName(QStringLiteral("edText"));
        memo_->GetMemo()->setObjectName(QStringLiteral("edTextMemo"));
        // Unlike a choice, a text needs no Items: a null pointer simply gives an empty list.
        memo_->SetItems(options_.Items ? *options_.Items : util::TStringList());
        const int lines = std::max(1, options_.Lines);
        // Equal limits fix the number of lines, matching the height Build reserves for them.
        memo_->SetMinLines(lines);
        memo_->SetMaxLines(lines);
        memo_->SetUpperCaseFirst(options_.LetterCase == InputLetterCase::kFirstUpper);
        memo_->SetUpperCaseAll(options_.LetterCase == InputLetterCase::kAllUpper);
        memo_->SetBtnVisible(options_.ValueKind == InputValueKind::kTextWithList);
        memo_->SetText(value);
        QObject::connect(memo_, &TPullMemo3::fieldChanged, this, [this] { Revalidate(); });
        // Lets eventFilter see the memo lose the focus while its suggestion list is open.
        memo_->GetMemo()->installEventFilter(this);
        break;
    }
    }
}

void InputDialog::BuildButtons()
{
    switch (options_.ButtonKind) {
    case InputButtons::kYesNo:
        first_->SetCaption(owner_.ButtonCaption(0));
        second_->SetCaption(owner_.ButtonCaption(1));
        break;
    case InputButtons::kCustom: {
        // Hidden, not left out: Build still takes the button height from first_, and its hidden
        // state tells Revalidate and the Enter key to use the custom default instead.
        first_->hide();
        second_->hide();
        const std::vector<std::string> captions = util::SplitToList(options_.CustomButtons, ',').ToVector();
        for (std::size_t i = 0; i < captions.size(); ++i) {
            const std::string& caption = captions[i];
            auto* b = new TFitButton(caption, form_);
            // The result encodes the button's position in CustomButtons, counted from zero;
            // InputDlg passes it on to the caller.
            const int result = mrFirstCustom + static_cast<int>(i);
            b->setObjectName(QStringLiteral("btn%1").arg(result));
            b->setAutoDefault(false);
            // A caption wider than the button widens it.
            if (QFontMetrics(b->font()).horizontalAdvance(b->text()) + 16 > b->width())
                b->Fit(true);
            // The first button is the default until a later one bears the owner's caption 2 or 0,
            // and the last such button wins. For "A", caption 2, "B", the default moves from A to
            // the middle button.
            if (caption == owner_.ButtonCaption(2) || caption == owner_.ButtonCaption(0) || i == 0)
                customDefault_ = b;
            // Several buttons can be marked, and Esc then clicks the first usable one. A lone
            // button is both default and cancel, so Esc on it goes through TryAccept as well.
            const bool cancel =
                caption == owner_.ButtonCaption(3) || caption == owner_.ButtonCaption(1) || i + 1 == captions.size();
            b->setProperty(kCancelButton, cancel);
            QObject::connect(b, &QPushButton::clicked, this, [this, b, result] {
                // Compared at click time, not when connecting, because a later caption may still
                // take over as the default.
                if (b == customDefault_)
                    TryAccept(result);
                else
                    form_->done(result);
            });
            custom_.push_back(b);
        }
        break;
    }
    case InputButtons::kOkCancel:
    default:
        first_->SetCaption(owner_.ButtonCaption(2));
        second_->SetCaption(owner_.ButtonCaption(3));
        break;
    }
}

void InputDialog::PlaceButtons(int top)
{
    // At the default width these are x = 186 and 275, the same places as in the list dialog.
    first_->move(clientWidth_ - 184, top);
    second_->move(clientWidth_ - 95, top);
    // Custom buttons right-aligned, the last one 12 pixels from the edge.
    int edge = clientWidth_ - 12;
    // Goes from the last button to the first, so the row keeps the caption order. At width 370 two
    // buttons of 83 land at 275 and then at 269 - 83 = 186.
    for (auto it = custom_.rbegin(); it != custom_.rend(); ++it) {
        (*it)->move(edge - (*it)->width(), top);
        edge -= (*it)->width() + 6;
    }
}

QWidget* InputDialog::ValueControl() const
{
    if (date_)
        return date_;
    if (number_)
        return number_;
    if (password_)
        return password_;
    if (memo_)
        return memo_;
    return choice_;
}

// Dates and numbers go out in packed form, the same form InputDlg reads the starting value from. A
// password is returned exactly as typed, while other texts lose their outer blanks.
std::string InputDialog::Value() const
{
    if (date_)
        return util::DateToPacked(date_->Date());
    // ThreeDecimals has to agree with the flag InputDlg uses for unpacking, or the number would
    // not survive the round trip.
    if (number_)
        return util::CurrToPacked(number_->Value(), {.ThreeDecimals = options_.Decimals == 3});
    if (password_)
        return FromQString(password_->text());
    if (memo_)
        return util::Trim(memo_->GetText());
    return util::Trim(choice_->Text());
}

std::string InputDialog::Refusal() const
{
    const std::string value = Value();
    // A validator replaces all the built-in rules below: an empty text or a zero passes if it
    // returns true.
    if (options_.OnValidate) {
        if (options_.OnValidate(value))
            return {};
        return options_.InvalidMessage.empty() ? "Wpisana wartość jest nieprawidłowa."_w : options_.InvalidMessage;
    }
    if (memo_) {
        if (value.empty())
            return "Pole nie może być puste."_w;
        if (memo_->GetItems().IndexOf(value) >= 0)
            return "Pozycja „"_w + value + "” jest już na liście."_w;
        return {};
    }
    if (number_)
        return number_->Value() == Currency() ? "Wpisz liczbę różną od zera."_w : std::string();
    if (choice_)
        return choice_->ItemIndex() < 0 ? "Wybierz pozycję z listy."_w : std::string();
    if (password_)
        return value.empty() ? "Wpisz hasło."_w : std::string();
    // A date has no built-in rule, so without a validator it is accepted as it stands.
    return {};
}

void InputDialog::Revalidate()
{
    if (!first_)
        return;  // still building
    const bool acceptable = Refusal().empty();
    // During Build the form is not shown yet and isVisible() would be false; isVisibleTo asks only
    // whether the button itself has been hidden. An unacceptable value takes away the default
    // state but leaves the button clickable, so that TryAccept can explain the refusal.
    if (first_->isVisibleTo(form_))
        first_->setDefault(acceptable);
    if (customDefault_)
        customDefault_->setDefault(acceptable);
}

void InputDialog::TryAccept(int result)
{
    // With the list open, accepting means taking its entry; the dialog stays open and a second
    // press is needed to finish.
    if (ListOpen()) {
        memo_->GetMemo()->CloseList(false);
        return;
    }
    // A validator runs here, again in Refusal just below, and once more in InputDlg after mrOk, so
    // it must stand repeated calls with the same value.
    Revalidate();
    const std::string refusal = Refusal();
    if (!refusal.empty()) {
        owner_.MessageDlg(refusal, MsgDlgType::kWarning, mbOK);
        // The message was a window of its own, so the form is activated again and the focus goes
        // back to the value to be corrected.
        form_->activateWindow();
        SafeSetFocus(ValueControl());
        return;
    }
    form_->done(result);
}

void InputDialog::SecondClicked()
{
    // Cancelling is done in two stages: the first press drops the list without its entry, the next
    // one closes the dialog. The value is not checked on this path.
    if (ListOpen()) {
        memo_->GetMemo()->CloseList(true);
        return;
    }
    form_->done(mrCancel);
}

bool InputDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (memo_ && watched == memo_->GetMemo()) {
        // A press on the first or the second button while the suggestion
        // list is open closes the list (accepting its entry, or as Esc) and
        // leaves the dialog open; the memo keeps the focus.
        if (event->type() == QEvent::FocusOut && ListOpen() &&
            static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason) {
            // Qt has already moved focusWidget() to the new widget when it delivers FocusOut, so
            // this is the button being pressed.
            QWidget* to = QApplication::focusWidget();
            if (to == first_ || to == second_) {
                listClosedBy_ = static_cast<QPushButton*>(to);
                memo_->GetMemo()->CloseList(to == second_);
            }
        }
        // The filter only watches here; the memo still has to process its own event.
        return false;
    }
    if (watched != form_)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        // Enter on the numeric keypad carries KeypadModifier, which must not count as a modifier
        // here.
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        // Handled here rather than by QDialog, which would click the default button. An
        // unacceptable value leaves no default, and Enter would then do nothing instead of showing
        // the reason.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && modifiers == Qt::NoModifier) {
            // A focused button takes Enter itself; otherwise the accepting
            // button does.
            auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget());
            if (focused && focused->window() == form_ && focused->isVisible())
                focused->click();
            else if (first_->isVisibleTo(form_))
                TryAccept(mrOk);
            else if (customDefault_)
                customDefault_->click();
            // Stops the event, so that QDialog does not act on the same key a second time.
            return true;
        }
        if (key->key() == Qt::Key_Escape && modifiers == Qt::NoModifier) {
            PressCancelButton(form_);
            // Taken even when no cancel button was found; otherwise QDialog would reject the form
            // by itself.
            return true;
        }
        return false;
    }
    // Runs on each activation, so coming back from another window puts the focus in the value
    // control again.
    case QEvent::WindowActivate: SafeSetFocus(ValueControl()); return false;
    case QEvent::Close:
        if (form_->isVisible()) {
            // InputDlg reads the value even after a cancel, so the open list is settled first.
            if (ListOpen())
                memo_->GetMemo()->CloseList(false);
            form_->done(mrCancel);
        }
        event->accept();
        // The filter consumes the event after accepting it, so the dialog's own close handling
        // does not run.
        return true;
    default: return false;
    }
}

// The value is overwritten however the dialog ends, so the caller must go by the return value.
// With custom buttons the text is followed by a tab and the button's result: "abc" ended by the
// second button becomes "abc", a tab and mrFirstCustom + 1.
bool TMyDialogs::InputDlg(const std::string& caption, const std::string& prompt, std::string& value,
                          InputDlgOptions options)
{
    if (options.ValueKind == InputValueKind::kChoice && !options.Items)
        throw util::AssertionFailed();
    // The starting value of a number or a date, read before anything shows.
    Currency number;
    DateTime date = 0;
    if (options.ValueKind == InputValueKind::kNumber)
        number = util::PackedToCurr(value, {.ThreeDecimals = options.Decimals == 3});
    else if (options.ValueKind == InputValueKind::kDate)
        date = util::PackedToDate(value, 0);

    TModalForm* form = NewDialogForm();
    inputForm_ = form;
    auto* dialog = new InputDialog(*this, form, options);
    dialog->Build(prompt, value, number, date);
    form->setWindowTitle(ToQString(caption));
    const int result = dialog->Show();
    const bool accepted = result == mrOk && dialog->Refusal().empty();
    value = dialog->Value();
    if (options.ButtonKind == InputButtons::kCustom) {
        value += '\t' + std::to_string(result);
        dialog->DeleteCustomButtons();
    }
    // The rules hold references to the options of this call.
    delete dialog;
    inputForm_ = nullptr;
    return accepted;
}

// ---- The list dialog ----------------------------------------------------------------

// The list dialog while it is shown: a line list, a line editor and their
// buttons.  "Dodaj" is the default button, so Enter in the editor starts a
// new line.
class ListDialog : public QObject {
public:
    ListDialog(TMyDialogs& owner, TModalForm* form) : QObject(form), owner_(owner), form_(form)
    {
        form->installEventFilter(this);
    }
    ~ListDialog() override
    {
        // Still null if Build has not run.
        if (list_)
            QObject::disconnect(list_, &TVSTListBox::rowClicked, this, nullptr);
    }
    ListDialog(const ListDialog&) = delete;
    ListDialog& operator=(const ListDialog&) = delete;

    void Build(const std::string& prompt);
    TVSTListBox* List() const { return list_; }
    void ShowLine(int index);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void EditorChanged();
    void AddClicked();
    void DeleteClicked();

    TMyDialogs& owner_;
    TModalForm* form_;
    // The list holds the lines being edited, and the editor only mirrors the chosen one; EditList
    // reads the result from here.
    TVSTListBox* list_ = nullptr;
    TPullMemo3* editor_ = nullptr;
    // Set while the editor shows a line: its change is no edit.
    bool showing_ = false;
};

void ListDialog::Build(const std::string& prompt)
{
    form_->setObjectName(QStringLiteral("EditList"));
    form_->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint);
    ApplyDefaultFont(form_);
    form_->resize(kClientWidth, 300);

    auto* label = new TMainLabel(form_);
    label->setObjectName(QStringLiteral("lbPrompt"));
    label->setWordWrap(true);
    label->setText(ToQString(prompt));
    list_ = new TVSTListBox(form_);
    list_->setObjectName(QStringLiteral("lbLines"));
    auto* add = new TFitButton(owner_.ButtonCaption(4), form_);
    add->setObjectName(QStringLiteral("btnDodaj"));
    auto* remove = new TFitButton(owner_.ButtonCaption(5), form_);
    remove->setObjectName(QStringLiteral("btnUsun"));
    editor_ = new TPullMemo3(form_);
    editor_->setObjectName(QStringLiteral("edLine"));
    editor_->GetMemo()->setObjectName(QStringLiteral("edLineMemo"));
    editor_->SetBtnVisible(false);
    auto* ok = new TFitButton(owner_.ButtonCaption(2), form_);
    ok->setObjectName(QStringLiteral("btnOK"));
    auto* cancel = new TFitButton(owner_.ButtonCaption(3), form_);
    cancel->setObjectName(QStringLiteral("btnAnuluj"));
    cancel->setProperty(kCancelButton, true);
    add->setDefault(true);

    QObject::connect(add, &QPushButton::clicked, this, [this] { AddClicked(); });
    QObject::connect(remove, &QPushButton::clicked, this, [this] { DeleteClicked(); });
    QObject::connect(ok, &QPushButton::clicked, form_, [this] { form_->done(mrOk); });
    QObject::connect(cancel, &QPushButton::clicked, form_, [this] { form_->done(mrCancel); });
    QObject::connect(list_, &TVSTListBox::rowClicked, this, [this] { ShowLine(list_->ItemIndex()); });
    // Every change of the editor's text replaces the chosen line at once.
    QObject::connect(editor_->GetMemo(), &QPlainTextEdit::textChanged, this, [this] { EditorChanged(); });

    TColorizer::ColorizeForm(form_);

    // Layout, top to bottom, in the controls' real sizes.
    const int labelHeight = WrappedHeight(label, kFieldWidth);
    label->setGeometry(kFieldLeft, 10, kFieldWidth, labelHeight);
    const int listTop = labelHeight + 14;
    list_->setGeometry(kFieldLeft, listTop, kFieldWidth, 100);
    const int lineButtonsTop = listTop + list_->height() + 6;
    add->move(kFieldLeft, lineButtonsTop);
    // QRect::right() is the last pixel inside, hence the + 1: a button at 13 that is 83 wide ends
    // at 95, and the next one starts at 102, after a gap of 6.
    remove->move(add->geometry().right() + 1 + 6, lineButtonsTop);
    const int editorTop = lineButtonsTop + add->height() + 6;
    editor_->setGeometry(kFieldLeft, editorTop, kFieldWidth, editor_->height());
    const int buttonsTop = editorTop + editor_->height() + 12;
    ok->move(186, buttonsTop);
    cancel->move(275, buttonsTop);
    form_->setFixedSize(kClientWidth, std::max(buttonsTop + 36, buttonsTop + ok->height() + 9));
    PlaceFormOnMonitor(form_);
    label->SetFocusControl(list_);
}

void ListDialog::ShowLine(int index)
{
    // Accepts an index of -1, as when no line is chosen, and leaves the editor alone.
    if (index < 0 || index >= list_->Items().Count())
        return;
    // SetText makes the memo emit textChanged, and the flag keeps EditorChanged from taking that
    // for typing.
    showing_ = true;
    editor_->SetText(list_->Items()[index]);
    showing_ = false;
}

void ListDialog::EditorChanged()
{
    const int index = list_->ItemIndex();
    // With no line chosen, typing in the editor changes nothing in the list.
    if (showing_ || index < 0 || index >= list_->Items().Count())
        return;
    const std::string text = editor_->GetText();
    if (list_->Items()[index] != text)
        list_->Items().SetStrings(index, text);
}

void ListDialog::AddClicked()
{
    list_->Items().Add(std::string());
    // The new line must be chosen before it is shown and typed into, because EditorChanged writes
    // to the chosen line. After three lines the new one has index 3.
    list_->SetItemIndex(list_->Items().Count() - 1);
    ShowLine(list_->ItemIndex());
    SafeSetFocus(editor_);
}

void ListDialog::DeleteClicked()
{
    util::TStringList& lines = list_->Items();
    const int index = list_->ItemIndex();
    // The list is never emptied by deleting: the last remaining line is only cleared.
    if (lines.Count() >= 2) {
        if (index < 0)
            return;
        lines.Delete(index);
        // The index now belongs to the line that followed, unless the last one was deleted:
        // removing 2 of 0 to 2 chooses 1.
        list_->SetItemIndex(std::min(index, lines.Count() - 1));
        ShowLine(list_->ItemIndex());
    } else {
        // The showing_ flag is left unset on purpose of the write-back: EditorChanged sees this
        // change and clears the chosen line in the list as well.
        editor_->SetText(std::string());
    }
}

bool ListDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != form_)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        // Only Esc is taken here; Enter is left to the dialog and its default button.
        if (key->key() == Qt::Key_Escape && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            PressCancelButton(form_);
            return true;
        }
        return false;
    }
    case QEvent::WindowActivate: SafeSetFocus(editor_); return false;
    case QEvent::Close:
        if (form_->isVisible())
            form_->done(mrCancel);
        event->accept();
        return true;
    default: return false;
    }
}

bool TMyDialogs::EditList(const std::string& caption, const std::string& prompt, util::TStringList& lines)
{
    TModalForm* form = NewDialogForm();
    listForm_ = form;
    auto* dialog = new ListDialog(*this, form);
    dialog->Build(prompt);
    form->setWindowTitle(ToQString(caption));
    TVSTListBox* list = dialog->List();
    util::TStringList copy;
    // The dialog works on a copy, so a cancel leaves the caller's lines untouched.
    copy.Assign(lines);
    // The editor needs a line to write into, so an empty list starts with one blank line. It is
    // dropped again on OK if nothing was typed.
    if (copy.Empty())
        copy.Add(std::string());
    list->SetItems(copy);
    list->SetItemIndex(0);
    // The editor is otherwise filled on a row click, so the first line is shown explicitly.
    dialog->ShowLine(0);
    AssignAcceleratorKeys(form, {.Labels = true, .CheckBoxes = true, .Buttons = true});

    const int result = form->exec();
    bool accepted = false;
    if (result == mrOk) {
        util::TStringList edited;
        edited.Assign(list->Items());
        util::DeleteBlankLines(edited);
        lines.Assign(edited);
        accepted = true;
    }
    // The form stays alive, so the filter and handlers of this call are removed with the object,
    // after the lines have been read from the list.
    delete dialog;
    listForm_ = nullptr;
    return accepted;
}

}  // namespace orv::controls
