#pragma once

// The monthly fiscal report of receipts: with receipts and a ledger book
// kept, the receipts of each ended month are booked into the ledger once.
// The earliest month still waiting for its report is kept in
// "inne"/"zalegrapfisk" (a packed date); start-up checks it, the timer
// tmRapFisk watches the turn of the month, the save of a receipt and a
// receipt received through the shared folder mark or book their month, and
// the user may run the report of any month ("Raport fiskalny").

#include "util/dates/date_time.h"

#include <vector>

namespace orv::store {
class TBiggerIniFile;
}

namespace orv::app {

// What the watch books and refreshes; the ledger part of the program fills
// it in, until then the composition's not-available ledger.
class FiscalReportLedger {
public:
    virtual ~FiscalReportLedger() = default;
    // Books the receipts of the date's month as its fiscal report.
    virtual void PostMonthFiscalReport(DateTime month) = 0;
    // The entry list shows a ledger book of the date's month: it is read
    // again after a booking.  An optional hook: a ledger without a list of
    // its own has nothing to read again.
    virtual void ReloadLedgerListOf(DateTime /*month*/) {}
};

struct FiscalReportWatchOptions {
    // The tax book (200) or the VAT sales register (201) is kept.
    bool LedgerBookOn = false;
    // Receipts (2) are kept as well: the timer watches the turn of the month.
    bool ReceiptsOn = false;
};

class FiscalReportWatch {
public:
    FiscalReportWatch(store::TBiggerIniFile& settings, FiscalReportLedger& ledger, FiscalReportWatchOptions options)
        : settings_(settings), ledger_(ledger), options_(options)
    {}

    // The timer runs exactly when receipts and a ledger book are kept.
    bool TimerOn() const { return options_.ReceiptsOn && options_.LedgerBookOn; }
    // Start-up: notes the end of the current month and books a pending
    // month that is over.  Nothing when the timer is off.
    void Start(DateTime now);
    // Books the month of the date when it is over (or when forced), else
    // marks it pending unless an earlier month is pending already; date 0
    // is the pending month.  Unless forced, a pending month that is over is
    // booked together with every ended month after it, and its mark goes.
    // A forced report books the date's month alone and clears the mark only
    // when the mark names that month.  The months booked, in order.
    std::vector<DateTime> CheckOverdueFiscalReport(bool force, DateTime date, DateTime now);

    // The timer's tick: the interval of the next tick in milliseconds.  The
    // month watched is over once today lies in a later month (a computer
    // asleep over the 1st still books it).  While the main window is
    // blocked by a modal window nothing is checked and the timer looks
    // again each second, so the month turned meanwhile is booked as soon
    // as the modal window closes.
    struct Tick {
        bool Restart = false;
        int IntervalMs = 0;
    };
    Tick OnTimer(DateTime now, bool windowEnabled, int intervalMs);

    DateTime NextCheckDate() const { return nextCheck_; }
    static constexpr int kFirstIntervalMs = 1000;
    static constexpr int kBlockedIntervalMs = 1000;

private:
    store::TBiggerIniFile& settings_;
    FiscalReportLedger& ledger_;
    FiscalReportWatchOptions options_;
    // The last day of the month watched.
    DateTime nextCheck_ = 0;
};

// The last day of the date's month.
DateTime LastDayOfMonth(DateTime date);

}  // namespace orv::app
