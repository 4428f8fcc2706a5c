#pragma once

// The main window's actions that hand work to other parts of the program
// (MainWindowIntegrations): the monthly fiscal report of receipts booked
// into the ledger for a month asked (the main window's watch), the data
// import and export window, the calendar page and the online service's
// upload window;
// the timer that starts the REGON lookup program after the first
// activation; and the cash voucher of a payment, printed for the repayment
// window.

#include "app/integrations/main_window_integrations.h"
#include "app/vouchers/cash_voucher.h"
#include "model/people/user_rights.h"
#include "util/dates/date_time.h"

#include <QObject>

#include <functional>
#include <optional>

class QAction;
class QTimer;

namespace orv::shell {

class MainWindow;

// What the more actions need of the main window beyond its public face: the
// user's rights, the day taken for today and the program's prompts.
class MainWindowMoreActionsHost {
public:
    virtual ~MainWindowMoreActionsHost() = default;
    virtual bool UserMay(model::UserRight right) const = 0;
    virtual DateTime Today() const = 0;
    virtual util::UserPrompts& Prompts() = 0;
};

class MainWindowMoreActions : public QObject {
    Q_OBJECT

public:
    MainWindowMoreActions(MainWindow& window, MainWindowMoreActionsHost& host,
                          app::MainWindowIntegrations& integrations);
    ~MainWindowMoreActions() override;

    // The month of the fiscal report, asked with the proposed month;
    // nothing when the user cancels.  Null: the program's input dialog.
    std::function<std::optional<DateTime>(DateTime proposed)> AskReportMonth;

    QAction* RapFisk() const { return aRapFisk_; }
    QAction* ImportExport() const { return aImportExport_; }
    QAction* Kalendarz() const { return aKalendarz_; }
    QAction* Cirrala() const { return aCirrala_; }

    // The online service's upload window, again with the password taken
    // while it asks for a repeat.
    void ShowCirralaUpload(std::string password);
    // The commands whose part of the program is not there (no import and
    // export window, no upload window) are disabled
    // with a hint naming what is missing, or not offered.
    void UpdateAvailability();
    // The 500 ms one-shot timer that starts the REGON lookup program.
    void EnableRegonTimer();
    QTimer* RegonTimer() const { return tmGusRegon_; }
    // The cash voucher of a payment made in cash, for the repayment window;
    // false when nothing was printed (also while no part of the program
    // gives the voucher's host).
    bool PrintCashVoucher(const app::CashPayment& payment);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void RunFiscalReport();
    void ToggleCalendar();
    void ShowImportExport();

    MainWindow& window_;
    MainWindowMoreActionsHost& host_;
    app::MainWindowIntegrations& integrations_;
    QAction* aRapFisk_ = nullptr;
    QAction* aImportExport_ = nullptr;
    QAction* aKalendarz_ = nullptr;
    QAction* aCirrala_ = nullptr;
    QTimer* tmGusRegon_ = nullptr;
    bool calendarOpening_ = false;
    bool activated_ = false;
};

}  // namespace orv::shell
