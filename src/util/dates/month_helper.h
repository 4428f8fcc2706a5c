#pragma once

// TMonthHelper: the months a month picker offers and the texts of its rows.
// The months are whole day numbers of their first days (as the month lists
// of the month keys give them); with ShowYears a year header stands before
// the first month of each year, kept in the same list as the negated first
// day of its year.  The month combo and the month list box each hold one
// and show its rows.
//
// Row texts: without ShowYears "marzec  2024" (month name, two blanks,
// year); with ShowYears a header "2024" and the months "    marzec" (four
// blanks, month name).  Month names come from the format settings.

#include "util/amounts/dynamic_arrays.h"
#include "util/dates/date_time.h"

#include <string>
#include <vector>

namespace orv::util {

class TMonthHelper {
public:
    // The offered months, headers included.
    const TIntArr& Months() const { return months_; }
    // Takes a copy of the months; Refill shows them.
    void SetMonths(const TIntArr& months) { months_ = months; }
    bool ShowYears() const { return showYears_; }
    void SetShowYears(bool on) { showYears_ = on; }

    // Puts a header before the first month of each year (ShowYears) or
    // takes the headers out (without), and gives the rows' texts in order.
    std::vector<std::string> Refill();

    // The entry of a row as a date: the month's first day, negative for a
    // year header, 0 for a row that does not exist.
    DateTime DateAt(int row) const;
    // The row whose entry is the date's whole day number; -1 when none.
    int RowOf(DateTime date) const;
    // With ShowYears, the year of a header row; otherwise 0.
    int YearAt(int row) const;
    bool IsYearRow(int row) const;

private:
    TIntArr months_;
    bool showYears_ = false;
};

}  // namespace orv::util
