#pragma once

// Document numbers: texts such as "12/03/2024" (counter, month, year) or
// "12/2024" (counter, year), possibly with other characters around the
// digits.  A number is read as up to three digit groups (maximal runs of
// 0..9, everything else separates them): with three or more the first is
// the counter, the second the month and the third the year (later ones are
// ignored); with two the counter and the year; with one only the counter.
// A number's period is its year, or its month and year.
//
// Routines that depend on today take the current moment as their last
// parameter `now`; it defaults to the clock.

#include "util/amounts/dynamic_arrays.h"
#include "util/dates/date_time.h"
#include "util/lists/string_list.h"

#include <string>
#include <string_view>

namespace orv::util {

struct DatedNumberOptions {
    bool WithMonth = false;
    bool TwoDigitMonth = false;
};
// n + "/" + the year of today, or with WithMonth n + "/" + month + "/" +
// year, the month of two digits when TwoDigitMonth ("12/03/2024") and
// unpadded otherwise ("12/3/2024").
std::string MakeDatedNumber(int n, DatedNumberOptions options = {}, DateTime now = Now());
// -1, 0 or 1 by year, then month (when both have one), then counter, each
// compared as a number, after everything from the first space on is cut.
// A number without a year or counter (fewer than two groups) compares
// equal to anything that is not already decided.
int CompareDocumentNumbers(std::string_view a, std::string_view b);
// The highest number of the list (the first of equal ones); the empty text
// when there is none.  Deletes the list's empty items first.
std::string MaxDocumentNumber(TStringList& list);
// Keeps in the list the numbers used in the current numbering period: false
// (list unchanged) when the list's highest number lies in a later period
// than the number's; else clears the list when the number's period is later
// than that of the list's highest, appends the number and returns true.
bool TrackPeriodNumber(std::string_view number, TStringList& list);
struct PeriodNumberOptions {
    // A month put in is written with two digits.
    bool TwoDigitMonth = false;
    // The counter restarts every month.
    bool MonthlyPeriod = false;
    // The following number; else the preceding one.
    bool Up = false;
};
// The number following (Up) or preceding a number, for today's period: an
// older year becomes the current year, a month older than the current one
// (or in a replaced year) becomes the current month, and the counter starts
// again at 1 in a new period (a different year, or with MonthlyPeriod a
// different month), else moves by one (never below 0).  Everything outside
// the changed groups is kept; a text without digits comes back unchanged.
std::string NextPeriodNumber(std::string_view text, PeriodNumberOptions options = {}, DateTime now = Now());
void DeleteEmptyItems(TStringList& list);
// The values of the text's digit groups in order; a group of more than 10
// digits or above 2147483647 counts as 2147483647.
void ExtractNumberGroups(std::string_view text, TIntArr& groups);
// Compares two texts by their digit groups, from the first group or
// (fromLast) from the last one backwards, over the shorter count: the first
// non-zero difference of two groups, 0 when all are equal.  Callers test
// the sign only.
int CompareNumberGroups(std::string_view a, std::string_view b, bool fromLast);

}  // namespace orv::util
