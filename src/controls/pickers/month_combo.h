#pragma once

// TMonthCombo: the month list as a combo box.  The owner gives the months
// that hold entries (the first day of each as a whole day number); the
// combo shows their names, with ShowYears grouped under year headers, and
// answers the chosen month as a date.  The open list shows DropDownCount
// rows (AutoDropCount is off).  Set ShowYears before the months.

#include "controls/fields/my_combo_box.h"
#include "util/dates/date_time.h"
#include "util/dates/month_helper.h"

namespace orv::controls {

class TMonthCombo : public TMyComboBox {
    Q_OBJECT

public:
    explicit TMonthCombo(QWidget* parent = nullptr);

    // The months become a copy of the list; the rows are rebuilt.
    void SetMonths(const util::TIntArr& months);
    // The months, year headers included (as negated first days of years).
    const util::TIntArr& GetMonths() const { return helper_.Months(); }
    // The first day of the chosen month; negative for a year header; 0 when
    // no row is chosen.
    DateTime GetDate() const { return helper_.DateAt(ItemIndex()); }
    // Chooses the row of the date's day; a day that is not offered leaves
    // no row chosen.
    void SetDate(DateTime date) { SetItemIndex(helper_.RowOf(date)); }
    bool ShowYears() const { return helper_.ShowYears(); }
    void SetShowYears(bool on);

private:
    void Refill();

    util::TMonthHelper helper_;
};

}  // namespace orv::controls
