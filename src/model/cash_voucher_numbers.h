#pragma once

// Numbers of cash receipts (KP) and cash payments (KW): counter, optional
// month, year, separated by "/" ("12/2024", "12/03/2024").  TKpwNr remembers
// the numbers used in the current numbering period, one list per voucher
// kind, proposes the next number, and keeps the lists in the files
// "last.kp.lst" and "last.kw.lst" of the company's data folder (one number
// a line).
//
// Routines that depend on today take the current moment as their last
// parameter `now`; it defaults to the clock.

#include "util/dates/date_time.h"
#include "util/lists/string_list.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace orv::model {

class TKpwNr {
public:
    TKpwNr(bool withMonth, std::uint8_t twoDigitMonth, bool monthlyPeriod);

    // The numbers used in the current period.
    util::TStringList KpNumbers;
    util::TStringList KwNumbers;
    // New numbers carry the month; the month has two digits (1) or not (0);
    // the counter restarts every month instead of every year.
    bool WithMonth;
    std::uint8_t TwoDigitMonth;
    bool MonthlyPeriod;

    // Copies both lists (not the settings).
    void Assign(const TKpwNr& other);
    // Records a used number: false (nothing changed) when the list holds
    // numbers of a later period; a number of a newer period clears the list
    // first.
    bool Record(std::string_view number, bool isKp);
    // Forgets the first entry equal to the number, when there is one.
    void Release(std::string_view number, bool isKp);
    // The number following the highest of the kind's list, leaving out the
    // numbers of `without` and adding those of `with` (either may be null);
    // with no number at all the first number of today's period.
    std::string NextNumber(bool isKp, const util::TStringList* without, const util::TStringList* with,
                           DateTime now = util::Now()) const;

    // Loads both lists when the folder holds "last.kp.lst"; otherwise leaves
    // them as they are.  Raises orv::Error when a file cannot be read.
    void LoadFromFolder(const std::filesystem::path& folder);
    // Writes both lists; raises orv::Error when a file cannot be written.
    void SaveToFolder(const std::filesystem::path& folder) const;

private:
    util::TStringList& NumbersOf(bool isKp) { return isKp ? KpNumbers : KwNumbers; }
    const util::TStringList& NumbersOf(bool isKp) const { return isKp ? KpNumbers : KwNumbers; }
};

}  // namespace orv::model
