/*
 * Edits a day or a time of day, given as a count of days with a fraction, in Qt's date-time field.
 * Kind, date form and format all lead to ApplyDisplayFormat, which chooses a picture and has it
 * translated into Qt's notation. The optional check box sits in the line edit's left margin and
 * shares the changed() signal with the value. Keys that open the calendar are turned into a press
 * on the arrow.
 */
#include "controls/fields/my_date_time_picker.h"

#include "controls/fields/theme_font.h"
#include "controls/labels/my_accessible.h"
#include "controls/text/qt_text.h"
#include "controls/text/text_height.h"
#include "util/amounts/format_settings.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <cmath>

namespace orv::controls {

namespace {

// Day 0 of the DateTime count: 1 is 31 December 1899 and 2 is 1 January 1900.
const QDate kDayZero(1899, 12, 30);

bool IsPictureLetter(char c)
{
    return c == 'd' || c == 'M' || c == 'y' || c == 'h' || c == 'H' || c == 'm' || c == 's' || c == 't';
}

}  // namespace

// Runs of picture letters become Qt fields, and other text is copied, with letters in quotes.
// "hh:mm tt" gives "hh:mm AP", and "d MMMM yyyy 'r.'" comes out unchanged.
QString ToQtDateTimeFormat(const std::string& format)
{
    QString out;
    QString literal;
    // Quoted text and bare letters next to each other are gathered into one quoted piece. Written
    // separately they would put two quotes side by side, which Qt reads as an apostrophe.
    auto flushLiteral = [&] {
        if (!literal.isEmpty()) {
            out += '\'' + literal + '\'';
            literal.clear();
        }
    };
    for (size_t i = 0; i < format.size();) {
        const char c = format[i];
        if (c == '\'') {
            // A quote that is never closed takes the rest of the format as plain text.
            const size_t end = format.find('\'', i + 1);
            literal += ToQString(format.substr(i + 1, (end == std::string::npos ? format.size() : end) - i - 1));
            i = end == std::string::npos ? format.size() : end + 1;
            continue;
        }
        if (!IsPictureLetter(c)) {
            const QString text = ToQString(std::string(1, c));
            // Letters that are no fields here can be fields to Qt, such as "z" for milliseconds or
            // "a" for am/pm, so they go out quoted.
            if (text[0].isLetter())
                literal += text;
            else {
                flushLiteral();
                out += text;
            }
            ++i;
            continue;
        }
        size_t run = 1;
        while (i + run < format.size() && format[i + run] == c)
            ++run;
        flushLiteral();
        // Qt knows years of two or four digits only, so "y" becomes "yy" and "yyy" becomes "yyyy".
        // Days and months keep up to four letters (the full name), the other fields two.
        if (c == 'y')
            out += run <= 2 ? QStringLiteral("yy") : QStringLiteral("yyyy");
        else if (c == 't')
            out += QStringLiteral("AP");
        else
            out += QString(static_cast<int>(std::min<size_t>(run, c == 'd' || c == 'M' ? 4 : 2)), QChar(c));
        i += run;
    }
    flushLiteral();
    return out;
}

TMyDateTimePicker::TMyDateTimePicker(QWidget* parent) : QDateTimeEdit(parent)
{
    setObjectName(QStringLiteral("MyDateTimePicker"));
    InstallAccessibleFactory();
    setLocale(QLocale(QLocale::Polish, QLocale::Poland));
    setCalendarPopup(true);
    // Set before the signal is connected, so the starting value, today at midnight, emits no
    // changed().
    setDateTime(QDateTime(QDate::currentDate(), QTime(0, 0)));
    setMinimumHeight(PolishTextHeight(font()) + 6);
    connect(this, &QDateTimeEdit::dateTimeChanged, this, [this] { emit changed(); });
    ApplyDisplayFormat();
    // The format reaches the field once more after it was made.
    reapplyTimer_.setSingleShot(true);
    // Fires once when the event loop runs, and reads the program's date forms afresh if no format
    // of its own was set.
    reapplyTimer_.setInterval(1);
    connect(&reapplyTimer_, &QTimer::timeout, this, [this] { ReapplyFormat(); });
    reapplyTimer_.start();
}

DateTime TMyDateTimePicker::Date() const { return static_cast<DateTime>(kDayZero.daysTo(date())); }

void TMyDateTimePicker::SetDate(DateTime value)
{
    // Only whole days count: 45000.75 selects 15 March 2023 and leaves the field's time as it is.
    if (std::trunc(value) == std::trunc(Date()))
        return;
    setDate(kDayZero.addDays(static_cast<qint64>(std::trunc(value))));
}

DateTime TMyDateTimePicker::Time() const { return time().msecsSinceStartOfDay() / 86400000.0; }

void TMyDateTimePicker::SetTime(DateTime value)
{
    // The fraction becomes milliseconds, 0.75 giving 64800000 or 18:00, and its sign is dropped
    // for days before day 0. The remainder turns a fraction that rounds up to a full day into
    // midnight, since 86400000 is no valid time.
    const QTime wanted = QTime::fromMSecsSinceStartOfDay(
        static_cast<int>(std::llround(std::fabs(value - std::trunc(value)) * 86400000.0)) % 86400000);
    const QTime now = time();
    if (wanted.hour() == now.hour() && wanted.minute() == now.minute() && wanted.second() == now.second())
        return;
    setTime(wanted);
}

void TMyDateTimePicker::SetKind(TDateTimeKind kind)
{
    kind_ = kind;
    ReapplyFormat();
}

void TMyDateTimePicker::SetDateFormat(TDTDateFormat format)
{
    dateFormat_ = format;
    ReapplyFormat();
}

void TMyDateTimePicker::SetFormat(const std::string& format)
{
    // ReapplyFormat passes the format already in force, so without its flag this test would stop
    // every reapplication.
    if (format == Format() && !reapplying_)
        return;
    // The long form is copied into format_ while Format() still answers ''. Reapplying therefore
    // passes '' again, which picks up a changed setting, or the short form after a switch to
    // dfShort.
    usingLongDateFormat_ = kind_ == TDateTimeKind::dtkDate && dateFormat_ == TDTDateFormat::dfLong && format.empty();
    format_ = usingLongDateFormat_ ? util::FormatSettings().LongDateFormat : format;
    ApplyDisplayFormat();
}

void TMyDateTimePicker::ReapplyFormat()
{
    reapplying_ = true;
    SetFormat(Format());
    reapplying_ = false;
}

void TMyDateTimePicker::ApplyDisplayFormat()
{
    // A format that was set wins over the kind, so a time field given "yyyy-MM-dd" shows a date.
    // Kind and date form decide only when it is empty.
    std::string picture = format_;
    if (picture.empty())
        picture = kind_ == TDateTimeKind::dtkTime        ? std::string("HH:mm:ss")
                  : dateFormat_ == TDTDateFormat::dfLong ? util::FormatSettings().LongDateFormat
                                                         : util::FormatSettings().ShortDateFormat;
    setDisplayFormat(ToQtDateTimeFormat(picture));
}

void TMyDateTimePicker::SetShowCheckbox(bool show)
{
    showCheckbox_ = show;
    // The box is made on the first request and later only shown or hidden. It starts checked,
    // before its signal is connected, so making it emits no changed().
    if (show && !checkBox_) {
        checkBox_ = new QCheckBox(this);
        checkBox_->setObjectName(QStringLiteral("DateCheck"));
        checkBox_->setChecked(true);
        checkBox_->setFocusPolicy(Qt::NoFocus);
        connect(checkBox_, &QCheckBox::toggled, this, [this](bool checked) {
            // Clearing the box only greys the text; Date() and Time() still return the value, so
            // callers must ask Checked() first.
            QPalette p = lineEdit()->palette();
            p.setColor(QPalette::Text,
                       checked ? palette().color(QPalette::Text) : palette().color(QPalette::Disabled, QPalette::Text));
            lineEdit()->setPalette(p);
            emit changed();
        });
    }
    if (checkBox_)
        checkBox_->setVisible(show);
    PlaceCheckBox();
}

// A field without a visible box always counts as holding a value.
bool TMyDateTimePicker::Checked() const { return !showCheckbox_ || !checkBox_ || checkBox_->isChecked(); }

void TMyDateTimePicker::SetChecked(bool checked)
{
    // If no box was ever asked for, the call changes nothing. A hidden box takes the new state,
    // but Checked() answers true until it is shown again.
    if (!checkBox_)
        SetShowCheckbox(showCheckbox_);
    if (checkBox_)
        checkBox_->setChecked(checked);
}

void TMyDateTimePicker::PlaceCheckBox()
{
    if (!checkBox_ || !showCheckbox_) {
        lineEdit()->setTextMargins(0, 0, 0, 0);
        return;
    }
    // The text begins to the right of the box; resizeEvent comes here again to keep the box
    // centred in height.
    const QSize size = checkBox_->sizeHint();
    checkBox_->setGeometry(3, (height() - size.height()) / 2, size.width(), size.height());
    lineEdit()->setTextMargins(size.width() + 2, 0, 0, 0);
}

void TMyDateTimePicker::resizeEvent(QResizeEvent* event)
{
    QDateTimeEdit::resizeEvent(event);
    PlaceCheckBox();
}

void TMyDateTimePicker::keyPressEvent(QKeyEvent* event)
{
    // Space switches the check box, as on the system's picker.
    if (checkBox_ && showCheckbox_ && event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier) {
        checkBox_->toggle();
        return;
    }
    // Arrow keys of the numeric keypad carry an extra modifier, which would otherwise make
    // Alt+Down from there fail the comparison.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const bool arrow = event->key() == Qt::Key_Down || event->key() == Qt::Key_Up;
    if (calendarPopup() &&
        ((arrow && modifiers == Qt::AltModifier) || (event->key() == Qt::Key_F4 && modifiers == Qt::NoModifier))) {
        DropDownCalendar();
        return;
    }
    QDateTimeEdit::keyPressEvent(event);
}

void TMyDateTimePicker::DropDownCalendar()
{
    // The calendar opens as a press on the field's arrow opens it.
    QStyleOptionComboBox option;
    // The style is asked for the arrow as on an editable combo box, the shape Qt gives a date
    // field with a calendar, so that the press lands on the arrow.
    option.initFrom(this);
    option.editable = true;
    option.frame = true;
    option.subControls = QStyle::SC_All;
    const QPoint arrow = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, this).center();
    QMouseEvent press(QEvent::MouseButtonPress, arrow, mapToGlobal(arrow), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    mousePressEvent(&press);
}

void TMyDateTimePicker::ApplyThemeFont() { ApplyFieldThemeFont(this); }

}  // namespace orv::controls
