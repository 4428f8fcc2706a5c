/*
 * Edits a number as text, keeps it in value_ and offers a button that opens a calculator. Typing
 * only sets editing_; Commit reads the text into value_ when Enter is pressed, the focus leaves or
 * the calculator opens. ShowValue writes value_ back, in a plain edit form while the field has the
 * focus and in the display format otherwise. The calculator's values come back through signals and
 * are stored, shown and announced in the same way.
 */
#include "controls/fields/calc_edit.h"

#include "controls/fields/float_format.h"
#include "controls/text/qt_text.h"
#include "util/amounts/amounts.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QToolButton>

#include <cmath>

namespace orv::controls {

namespace {

// The default picture of the button: a small calculator.
QPixmap CalculatorGlyph(bool enabled)
{
    QPixmap picture(12, 14);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    const QColor ink = enabled ? QColor(40, 40, 40) : QColor(150, 150, 150);
    p.setPen(ink);
    p.drawRect(0, 0, 11, 13);
    p.fillRect(2, 2, 8, 3, enabled ? QColor(90, 140, 200) : QColor(200, 200, 200));
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            p.fillRect(2 + col * 3, 6 + row * 2, 2, 1, ink);
    return picture;
}

}  // namespace

TCalcEdit::TCalcEdit(QWidget* parent) : QLineEdit(parent)
{
    setObjectName(QStringLiteral("CalcEdit"));
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    button_ = new QToolButton(this);
    button_->setObjectName(QStringLiteral("CalcButton"));
    button_->setFocusPolicy(Qt::NoFocus);
    button_->setCursor(Qt::ArrowCursor);
    connect(button_, &QToolButton::clicked, this, [this] {
        setFocus(Qt::OtherFocusReason);
        DropDown();
    });
    UpdateButtonGlyph();
    ShowValue();
}

TCalcEdit::~TCalcEdit()
{
    // The signals are cut first, so that deleting the popup cannot call back into a field that is
    // being destroyed.
    if (popup_) {
        disconnect(popup_, nullptr, this, nullptr);
        delete popup_;
    }
}

// While the user types, the value is read from the text, where text that is no number counts as 0;
// value_ itself stays unchanged until Commit.
long double TCalcEdit::FloatValue() const
{
    if (!editing_)
        return value_;
    double typed = 0;
    return util::TryParseNumber(FromQString(text()), typed) ? typed : 0;
}

void TCalcEdit::SetFloatValue(long double value)
{
    value_ = value;
    editing_ = false;
    ShowValue();
    emit changed();
}

void TCalcEdit::SetDisplayFormat(const std::string& format)
{
    displayFormat_ = format;
    ShowValue();
}

void TCalcEdit::SetDecimalPlaces(int places)
{
    decimalPlaces_ = std::max(0, places);
    ShowValue();
}

void TCalcEdit::SetDecimalPlacesAlwaysShown(bool on)
{
    decimalPlacesAlwaysShown_ = on;
    ShowValue();
}

bool TCalcEdit::ButtonFlat() const { return button_->autoRaise(); }

void TCalcEdit::SetButtonFlat(bool flat) { button_->setAutoRaise(flat); }

void TCalcEdit::SetGlyph(const QPixmap& glyph)
{
    glyph_ = glyph;
    UpdateButtonGlyph();
}

void TCalcEdit::SetNumGlyphs(int count)
{
    numGlyphs_ = std::max(1, count);
    UpdateButtonGlyph();
}

void TCalcEdit::UpdateButtonGlyph()
{
    QPixmap shown;
    if (glyph_.isNull()) {
        shown = CalculatorGlyph(isEnabled());
    } else {
        const int width = glyph_.width() / numGlyphs_;
        // The glyphs lie side by side: a picture 32 wide with 2 glyphs gives 16 each, and a
        // disabled field shows the second, from x = 16.
        const int index = !isEnabled() && numGlyphs_ > 1 ? 1 : 0;
        shown = glyph_.copy(index * width, 0, width, glyph_.height());
    }
    button_->setIcon(QIcon(shown));
    button_->setIconSize(shown.size());
}

std::string TCalcEdit::FormatDisplayText(long double value) const { return FormatFloat(displayFormat_, value); }

std::string TCalcEdit::EditText(long double value) const
{
    // Two decimal places give the format "0.##", or "0.00" when they are always shown.
    std::string text =
        FormatFloat("0." + std::string(static_cast<size_t>(decimalPlaces_), decimalPlacesAlwaysShown_ ? '0' : '#'),
                    value);
    // With no decimals shown the separator can be left at the end, so "12," becomes "12".
    if (!text.empty() && text.back() == ',')
        text.pop_back();
    return text;
}

void TCalcEdit::ShowValue()
{
    const std::string shown = hasFocus() ? EditText(value_) : FormatDisplayText(value_);
    setText(ToQString(shown));
}

void TCalcEdit::Commit()
{
    if (!editing_)
        return;
    // Read before editing_ is cleared, because FloatValue would otherwise return the old value_.
    const long double typed = FloatValue();
    editing_ = false;
    if (typed != value_)
        SetFloatValue(typed);
    else
        ShowValue();
}

void TCalcEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // A popup that opens or closes shifts the focus with this reason; typing in progress is then
    // neither rewritten nor committed.
    if (event->reason() == Qt::PopupFocusReason)
        return;
    ShowValue();
    selectAll();
}

void TCalcEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (event->reason() == Qt::PopupFocusReason)
        return;
    Commit();
    // Needed even when nothing was typed: Commit returns early then, and the text must still
    // change to the display format.
    ShowValue();
}

void TCalcEdit::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if ((key == Qt::Key_Down && modifiers == Qt::AltModifier) || (key == Qt::Key_F4 && modifiers == Qt::NoModifier)) {
        DropDown();
        return;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        Commit();
        event->ignore();  // the window's default button
        return;
    }
    const QString text = event->text();
    if (!text.isEmpty() && text[0] >= QChar(' ') && !(modifiers & Qt::ControlModifier)) {
        const QChar c = text[0];
        if (c.isDigit() || c == QChar('-') || c == QChar(',') || c == QChar('.')) {
            editing_ = true;
            // A typed point is entered as a comma, so 1.5 becomes 1,5.
            QKeyEvent typed(event->type(), key, event->modifiers(), c == QChar('.') ? QStringLiteral(",") : QString(c));
            QLineEdit::keyPressEvent(&typed);
        } else {
            QApplication::beep();
        }
        event->accept();
        return;
    }
    // Backspace and Ctrl+V arrive here as well as the cursor keys, so only a changed text counts
    // as editing.
    const QString before = this->text();
    QLineEdit::keyPressEvent(event);
    if (this->text() != before)
        editing_ = true;
}

void TCalcEdit::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    // At a height of 24 the button is 20 pixels square, 2 from the edges, and the text keeps 22
    // pixels clear at the right.
    const int side = height() - 4;
    button_->setGeometry(width() - side - 2, 2, side, side);
    setTextMargins(0, 0, side + 2, 0);
}

void TCalcEdit::changeEvent(QEvent* event)
{
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        UpdateButtonGlyph();
}

bool TCalcEdit::PopupVisible() const { return popup_ && popup_->isVisible(); }

void TCalcEdit::DropDown()
{
    if (!isEnabled() || isReadOnly() || PopupVisible())
        return;
    // Typed text is taken over first, so that the calculator starts from it and cancelling returns
    // to it.
    Commit();
    if (!popup_) {
        popup_ = new TCalculatorPopup(this);
        connect(popup_, &TCalculatorPopup::valueChanged, this, [this](long double value) {
            if (enablePopupChange_)
                SetValueFromPopup(value);
        });
        connect(popup_, &TCalculatorPopup::accepted, this, [this](long double value) { SetFloatValue(value); });
        // Only live changes need undoing: 10 changed to 15 in the calculator goes back to 10, and
        // changed is emitted again.
        connect(popup_, &TCalculatorPopup::cancelled, this, [this] {
            if (enablePopupChange_ && value_ != valueBeforePopup_)
                SetFloatValue(valueBeforePopup_);
        });
    }
    valueBeforePopup_ = value_;
    popup_->Popup(value_, QRect(mapToGlobal(QPoint(0, 0)), size()));
}

void TCalcEdit::SetValueFromPopup(long double value)
{
    value_ = value;
    editing_ = false;
    ShowValue();
    emit changed();
}

}  // namespace orv::controls
