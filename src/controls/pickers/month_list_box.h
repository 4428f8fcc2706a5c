#pragma once

// TMonthListBox: the month list as a list box (rows 18 pixels high at
// least).  The owner gives the months that hold entries (the first day of
// each as a whole day number); the list shows their names, with ShowYears
// grouped under year headers, which stand 2 pixels higher, in bold one
// point larger, and answers the chosen month as a date.  Set ShowYears
// before the months.

#include "controls/lists/vst_list_box.h"
#include "util/dates/date_time.h"
#include "util/dates/month_helper.h"

namespace orv::controls {

class TMonthListBox : public TVSTListBox {
    Q_OBJECT

public:
    explicit TMonthListBox(QWidget* parent = nullptr);

    // The months become a copy of the list; the rows are rebuilt.
    void SetMonths(const util::TIntArr& months);
    // The months, year headers included (as negated first days of years).
    const util::TIntArr& GetMonths() const { return helper_.Months(); }
    // The first day of the current row's month; negative for a year
    // header; 0 when no row is current.
    DateTime GetDate() const { return helper_.DateAt(ItemIndex()); }
    // Makes the row of the date's day current; a day that is not offered
    // leaves no row current.
    void SetDate(DateTime date) { SetItemIndex(helper_.RowOf(date)); }
    // The year of the current year header (ShowYears); otherwise 0.
    int GetYear() const { return helper_.YearAt(ItemIndex()); }
    bool ShowYears() const { return helper_.ShowYears(); }
    void SetShowYears(bool on);

protected:
    int MeasureRow(int row) const override;
    void DoPaintText(const TCellPaint& cell, QFont& font, QColor& color) const override;

private:
    void Refill();

    util::TMonthHelper helper_;
};

}  // namespace orv::controls
