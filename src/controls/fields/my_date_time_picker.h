#pragma once

// TMyDateTimePicker: the date (or time) field of every editor, with a
// calendar drop-down (Alt+Down or F4) and an optional check box that says
// whether the field holds a value at all.  Nd ("no data") is the field
// switched off.
//
// Format is the picture the field shows the value in ("yyyy-MM-dd",
// "d MMMM yyyy", "HH:mm", quoted text kept); '' is the program's short or
// long date form (DateFormat), or the time form for a time field.  Month
// and weekday names are Polish.

#include "util/dates/date_time.h"

#include <QDateTimeEdit>
#include <QTimer>

#include <functional>
#include <string>

class QCheckBox;

namespace orv::controls {

enum class TDateTimeKind { dtkDate, dtkTime };
enum class TDTDateFormat { dfShort, dfLong };
enum class TDTDateMode { dmComboBox, dmUpDown };

class TMyDateTimePicker : public QDateTimeEdit {
    Q_OBJECT

public:
    explicit TMyDateTimePicker(QWidget* parent = nullptr);

    // The day (no time of day).  Writing changes the field only when the
    // day differs; the time of day stays.
    DateTime Date() const;
    void SetDate(DateTime date);
    // The time of day.  Writing changes the field only when the hour,
    // minute or second differ.
    DateTime Time() const;
    void SetTime(DateTime time);

    TDateTimeKind Kind() const { return kind_; }
    void SetKind(TDateTimeKind kind);
    TDTDateFormat DateFormat() const { return dateFormat_; }
    void SetDateFormat(TDTDateFormat format);
    TDTDateMode DateMode() const { return calendarPopup() ? TDTDateMode::dmComboBox : TDTDateMode::dmUpDown; }
    void SetDateMode(TDTDateMode mode) { setCalendarPopup(mode == TDTDateMode::dmComboBox); }

    bool ShowCheckbox() const { return showCheckbox_; }
    void SetShowCheckbox(bool show);
    bool Checked() const;
    void SetChecked(bool checked);

    bool Nd() const { return !isEnabled(); }
    void SetNd(bool nd) { setEnabled(!nd); }

    // '' while the program's long date form stands in for it.
    std::string Format() const { return usingLongDateFormat_ ? std::string() : format_; }
    void SetFormat(const std::string& format);

    // The font of the look: 9 points in the colour theme, else the parent's.
    void ApplyThemeFont();
    // Opens the calendar (also Alt+Down, Alt+Up and F4).
    void DropDownCalendar();

signals:
    // After every change of the value or of the check box.
    void changed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ReapplyFormat();
    void ApplyDisplayFormat();
    void PlaceCheckBox();

    TDateTimeKind kind_ = TDateTimeKind::dtkDate;
    TDTDateFormat dateFormat_ = TDTDateFormat::dfShort;
    std::string format_;
    bool usingLongDateFormat_ = false;
    bool reapplying_ = false;
    bool showCheckbox_ = false;
    QCheckBox* checkBox_ = nullptr;
    QTimer reapplyTimer_;
};

// A date and time picture in the system's notation ("d MMMM yyyy",
// "hh:mm tt") in Qt's.
QString ToQtDateTimeFormat(const std::string& format);

}  // namespace orv::controls
