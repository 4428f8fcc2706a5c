/*
 * Works out a running calculation one key at a time and wraps it in a popup window with a display
 * and buttons. Clicks on the pad and typed characters go through Press, which feeds Key, redraws
 * the display and reports the number shown. A number being typed lives as text in entry_ until an
 * operator or an evaluation moves it into value_; while entry_ is empty, value_ is what is shown.
 * Popup has to start each use, because it resets both the calculation and accepted_, the flag by
 * which hideEvent tells acceptance from cancellation.
 */
#include "controls/fields/calculator.h"

#include "controls/text/qt_text.h"
#include "platform/win1250.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

#include <charconv>
#include <cmath>
#include <system_error>

namespace orv::controls {

using namespace orv::literals;

namespace {

// Up to 15 significant digits with "." as printf's "%.15Lg" writes them in
// the C locale, whatever the C library's locale is.
std::string NumberText(long double value)
{
    char buffer[64];
    // Digits past the fifteenth are rounded away, so 0.1 + 0.2 shows as 0.3. A failed conversion
    // gives an empty string.
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    return std::string(buffer, error == std::errc() ? end : buffer);
}

}  // namespace

// ---- TCalculator -------------------------------------------------------------------

void TCalculator::Reset(long double value)
{
    value_ = value;
    operand_ = 0;
    pending_ = 0;
    entry_.clear();
    failed_ = false;
}

long double TCalculator::Entry() const
{
    // The entry holds only what Key let in: an optional "-", digits and at
    // most one ".", or a number NumberText wrote.
    long double value = 0;
    if (!entry_.empty() && entry_ != "-")
        (void)std::from_chars(entry_.data(), entry_.data() + entry_.size(), value);
    return value;
}

// With nothing typed the right operand is value_, so 5 + = gives 10. Division by zero sets failed_
// and leaves 0 in value_; pending_ and entry_ are cleared either way.
void TCalculator::Apply()
{
    const long double right = entry_.empty() ? value_ : Entry();
    long double result = right;
    switch (pending_) {
    case '+': result = operand_ + right; break;
    case '-': result = operand_ - right; break;
    case '*': result = operand_ * right; break;
    case '/':
        if (right == 0) {
            failed_ = true;
            result = 0;
        } else {
            result = operand_ / right;
        }
        break;
    default: break;
    }
    value_ = result;
    pending_ = 0;
    entry_.clear();
}

// With nothing pending and nothing typed this changes nothing, so a second "=" does not repeat the
// operation.
void TCalculator::Evaluate()
{
    if (pending_ != 0)
        Apply();
    else if (!entry_.empty()) {
        value_ = Entry();
        entry_.clear();
    }
}

bool TCalculator::Key(char key)
{
    // After a failure the other known keys are swallowed (true) and unknown ones still refused;
    // only "C" or a digit reaches the reset below.
    if (failed_ && key != 'C' && !(key >= '0' && key <= '9'))
        return key == '+' || key == '-' || key == '*' || key == '/' || key == '=' || key == '%' || key == '\b' ||
               key == 'N' || key == ',' || key == '.';
    if (failed_)
        Reset(0);
    switch (key) {
    case '0':
    case '1':
    case '2':
    case '3':
    case '4':
    case '5':
    case '6':
    case '7':
    case '8':
    case '9':
        // A lone zero is replaced, so 0 then 5 gives "5" and not "05".
        if (entry_ == "0")
            entry_.clear();
        // The limit of 18 characters counts the sign and the separator too. Digits beyond it are
        // dropped, yet the key still counts as handled.
        if (entry_.size() < 18)
            entry_ += key;
        return true;
    case ',':
    case '.':
        if (entry_.find('.') == std::string::npos)
            entry_ += entry_.empty() || entry_ == "-" ? "0." : ".";
        return true;
    case '+':
    case '-':
    case '*':
    case '/':
        // An operator typed right after another only replaces pending_. Otherwise the earlier
        // operation is worked out first: in 2 + 3 * 4 = the "*" stores 5 as operand_, and the
        // result is 20.
        if (!entry_.empty() || pending_ == 0)
            Evaluate();
        if (!failed_) {
            operand_ = value_;
            pending_ = key;
        }
        return true;
    case '=': Evaluate(); return true;
    case '%':
        // 200 + 10 % puts "20" into the entry, and "=" then gives 220. Without a pending operation
        // the key has no effect.
        if (pending_ != 0) {
            entry_ = NumberText(operand_ * (entry_.empty() ? value_ : Entry()) / 100);
        }
        return true;
    case '\b':
        if (!entry_.empty())
            entry_.pop_back();
        if (entry_ == "-")
            entry_.clear();
        return true;
    case 'C': Reset(0); return true;
    case 'N':
        if (entry_.empty()) {
            value_ = -value_;
        } else if (entry_.front() == '-') {
            entry_.erase(0, 1);
        } else {
            entry_ = "-" + entry_;
        }
        return true;
    default: return false;
    }
}

// A lone "-" counts as 0 here, although Display shows the sign.
long double TCalculator::Shown() const { return entry_.empty() ? value_ : Entry(); }

std::string TCalculator::Display() const
{
    if (failed_)
        return "Błąd"_w;
    std::string text = entry_.empty() ? NumberText(value_) : entry_;
    for (char& c : text)
        if (c == '.')
            c = ',';
    return text;
}

// ---- TCalculatorPopup --------------------------------------------------------------

TCalculatorPopup::TCalculatorPopup(QWidget* parent) : QFrame(parent, Qt::Popup)
{
    setObjectName(QStringLiteral("Calculator"));
    setFrameShape(QFrame::Box);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->setSpacing(3);
    display_ = new QLabel(this);
    display_->setObjectName(QStringLiteral("CalculatorDisplay"));
    display_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    display_->setFrameShape(QFrame::StyledPanel);
    display_->setAutoFillBackground(true);
    display_->setBackgroundRole(QPalette::Base);
    display_->setMinimumHeight(display_->fontMetrics().height() + 8);
    layout->addWidget(display_);
    auto* pad = new QGridLayout;
    pad->setSpacing(2);
    // Caption and key of each button, row by row.
    const struct {
        const char* caption;
        char key;
    } buttons[] = {
        {"C", 'C'},        {"\xE2\x86\x90", '\b'},
        {"\xC2\xB1", 'N'}, {"/", '/'},
        {"7", '7'},        {"8", '8'},
        {"9", '9'},        {"*", '*'},
        {"4", '4'},        {"5", '5'},
        {"6", '6'},        {"-", '-'},
        {"1", '1'},        {"2", '2'},
        {"3", '3'},        {"+", '+'},
        {"0", '0'},        {",", ','},
        {"%", '%'},        {"=", '='},
    };
    int index = 0;
    for (const auto& b : buttons) {
        auto* button = new QToolButton(this);
        button->setText(QString::fromUtf8(b.caption));
        button->setObjectName(QStringLiteral("CalcKey") + QString::number(index));
        // The pad buttons take no focus, so typed keys keep going to keyPressEvent of the popup
        // even after a click.
        button->setFocusPolicy(Qt::NoFocus);
        button->setMinimumSize(28, 24);
        // Copied for the lambda, which outlives the local table.
        const char key = b.key;
        connect(button, &QToolButton::clicked, this, [this, key] { Press(key); });
        // Four buttons to a row: index 13, the "2", lands in row 3, column 1.
        pad->addWidget(button, index / 4, index % 4);
        ++index;
    }
    auto* ok = new QToolButton(this);
    ok->setText(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("CalcOk"));
    ok->setFocusPolicy(Qt::NoFocus);
    ok->setMinimumHeight(24);
    ok->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(ok, &QToolButton::clicked, this, [this] { Accept(); });
    pad->addWidget(ok, 5, 0, 1, 4);
    layout->addLayout(pad);
}

void TCalculatorPopup::Popup(long double value, const QRect& below)
{
    calculator_.Reset(value);
    accepted_ = false;
    Refresh();
    // The size has to be settled before height() and width() are used for placing.
    adjustSize();
    QPoint place(below.left(), below.bottom() + 1);
    if (const QScreen* screen = QApplication::screenAt(below.center())) {
        const QRect area = screen->availableGeometry();
        // Without room below, the popup goes above the field; its x is moved left as far as needed
        // to keep the right edge on the screen.
        if (place.y() + height() > area.bottom())
            place.setY(below.top() - height());
        place.setX(std::min(place.x(), area.right() - width()));
    }
    move(place);
    show();
}

void TCalculatorPopup::Refresh() { display_->setText(ToQString(calculator_.Display())); }

void TCalculatorPopup::Press(char key)
{
    if (!calculator_.Key(key))
        return;
    Refresh();
    // A failed calculation sends no valueChanged, so a listener keeps the last valid number.
    if (!calculator_.Failed())
        emit valueChanged(calculator_.Shown());
}

void TCalculatorPopup::Accept()
{
    calculator_.Evaluate();
    Refresh();
    if (calculator_.Failed())
        return;
    // Set before hide(), because hideEvent would otherwise emit cancelled ahead of accepted.
    accepted_ = true;
    hide();
    emit accepted(calculator_.Value());
}

void TCalculatorPopup::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: Accept(); return;
    case Qt::Key_Escape: hide(); return;
    case Qt::Key_Backspace: Press('\b'); return;
    case Qt::Key_Delete: Press('C'); return;
    case Qt::Key_F9: Press('N'); return;
    default: break;
    }
    const QString text = event->text();
    const char key = text.size() == 1 && text[0].unicode() < 128 ? static_cast<char>(text[0].toUpper().unicode()) : 0;
    // Upper-casing lets "c" clear, but a typed "n" must not change the sign, which is left to F9
    // and the button. Characters the calculator refuses still end here and are not passed on.
    if (key != 0 && key != 'N' && key != '\b') {
        Press(key);
        return;
    }
    QFrame::keyPressEvent(event);
}

void TCalculatorPopup::hideEvent(QHideEvent* event)
{
    QFrame::hideEvent(event);
    if (!accepted_)
        emit cancelled();
    // Keeps a repeated hide from emitting cancelled again until Popup clears the flag.
    accepted_ = true;
}

}  // namespace orv::controls
