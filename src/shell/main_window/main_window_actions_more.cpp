/*
 * Sets up four checkable commands on the main window, with their shortcuts, and runs them: fiscal
 * report, file import and export, calendar, and online upload. A triggered command goes to a
 * method that asks the host for rights, dates or prompts where it needs them, and leaves the real
 * work to the window or the integrations object. The check mark is tied to the open window, not to
 * the click. Apart from the commands, an event filter on the main window starts a one-shot timer
 * that launches the REGON lookup program.
 */
#include "shell/main_window/main_window_actions_more.h"

#include "app/session/session.h"
#include "controls/forms/dialog_prompts.h"
#include "controls/forms/my_dialogs.h"
#include "controls/forms/wait_cursor.h"
#include "controls/text/qt_text.h"
#include "platform/win1250.h"
#include "shell/main_window/main_window.h"
#include "shell/main_window/main_window_toolbar.h"
#include "util/dates/dates.h"
#include "util/records/packed_record.h"

#include <QAction>
#include <QEvent>
#include <QTimer>

using namespace orv::app;

namespace orv::shell {

using namespace orv::literals;
using model::UserRight;

namespace {

// Shows an action checked while its window is open.
class CheckedWhileOpen {
public:
    // The check lasts as long as the guard's scope, early returns included. setChecked emits
    // toggled but not triggered, so the command is not run again.
    explicit CheckedWhileOpen(QAction* action) : action_(action) { action_->setChecked(true); }
    ~CheckedWhileOpen() { action_->setChecked(false); }
    // A copy would clear the check when it died, while the first guard still held it.
    CheckedWhileOpen(const CheckedWhileOpen&) = delete;
    CheckedWhileOpen& operator=(const CheckedWhileOpen&) = delete;

private:
    QAction* action_;
};

}  // namespace

MainWindowMoreActions::MainWindowMoreActions(MainWindow& window, MainWindowMoreActionsHost& host,
                                             MainWindowIntegrations& integrations)
    : QObject(&window), window_(window), host_(host), integrations_(integrations)
{
    setObjectName("MainWindowMoreActions");
    auto make = [&window](const char* name, const std::string& caption, QKeySequence key) {
        auto* action = new QAction(controls::ToQString(caption), &window);
        action->setObjectName(name);
        action->setShortcut(key);
        action->setCheckable(true);
        // Adding the action to the window lets its shortcut work even when no menu or toolbar
        // holds it.
        window.addAction(action);
        return action;
    };
    aRapFisk_ = make("aRapFisk", "Raport fiskalny", QKeySequence(Qt::ALT | Qt::Key_F10));
    aImportExport_ = make("aImportExport", "Dane do/z pliku", QKeySequence(Qt::ALT | Qt::Key_F8));
    aKalendarz_ = make("aKalendarz", "Kalendarz", QKeySequence(Qt::ALT | Qt::Key_F2));
    aCirrala_ = make("aCirrala", "Dizezuz Azazor", QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_O));
    // A check shows an open window; a click never leaves it changed.
    connect(aRapFisk_, &QAction::triggered, this, [this] {
        // Qt flips a checkable action before it emits triggered, so the flip is undone first;
        // otherwise a command refused early would stay checked.
        aRapFisk_->setChecked(false);
        RunFiscalReport();
    });
    connect(aImportExport_, &QAction::triggered, this, [this] {
        aImportExport_->setChecked(false);
        ShowImportExport();
    });
    // No reset is needed here, since both ways out of ToggleCalendar set the check from
    // CalendarShown().
    connect(aKalendarz_, &QAction::triggered, this, [this] { ToggleCalendar(); });
    connect(aCirrala_, &QAction::triggered, this, [this] {
        aCirrala_->setChecked(false);
        ShowCirralaUpload({});
    });
    UpdateAvailability();

    tmGusRegon_ = new QTimer(this);
    tmGusRegon_->setObjectName("tmGusRegon");
    tmGusRegon_->setSingleShot(true);
    tmGusRegon_->setInterval(500);
    connect(tmGusRegon_, &QTimer::timeout, this, [this] {
        // The lookup is fetched when the timer fires, and a null pointer means nothing is started.
        if (RegonLookup* lookup = integrations_.Regon())
            StartRegonProgram(*lookup, window_.GetSession().ProgramFolder());
    });
    window.installEventFilter(this);
}

MainWindowMoreActions::~MainWindowMoreActions() = default;

bool MainWindowMoreActions::eventFilter(QObject* watched, QEvent* event)
{
    // The first activation of a window with an open company starts the
    // timer of the REGON lookup program.
    if (watched == &window_ && event->type() == QEvent::Show && !activated_ && window_.GetSession().DatabasesOpen()) {
        // A show without open databases leaves the flag false, so a later show can still start the
        // timer; once set, further shows are ignored.
        activated_ = true;
        EnableRegonTimer();
    }
    // The base filter returns false, so the window still receives the event.
    return QObject::eventFilter(watched, event);
}

void MainWindowMoreActions::EnableRegonTimer() { tmGusRegon_->start(); }

void MainWindowMoreActions::UpdateAvailability()
{
    SetUnavailable(aImportExport_,
                   integrations_.HasImportExport()
                       ? std::string()
                       : "Niedostępne: ta wersja programu nie ma jeszcze importu i eksportu danych z plików."_w);
    // The online service has no window of its own in the toolbar: without
    // its upload window the command is not offered at all.
    aCirrala_->setVisible(integrations_.HasOnlineUpload());
}

void MainWindowMoreActions::RunFiscalReport()
{
    // The right is tested first, so a user without it keeps the current edit untouched. If editing
    // cannot be finished, the editor stays open and no report is run.
    if (!host_.UserMay(UserRight::kOther) || !window_.FinishEditing())
        return;
    window_.CloseEditor();
    const CheckedWhileOpen checked(aRapFisk_);
    // On 17 May the proposed month is 1 May.
    const DateTime proposed = util::FirstDayOfMonth(host_.Today());
    std::optional<DateTime> month;
    if (AskReportMonth) {
        // This answer is used as returned, while a date from the general prompt is moved to the
        // first of its month: 20 March becomes 1 March.
        month = AskReportMonth(proposed);
    } else {
        if (const std::optional<std::string> value =
                host_.Prompts().AskValue({.Caption = "Raport fiskalny",
                                          .Prompt = "Wykonaj raport fiskalny miesiąca:"_w,
                                          .Value = util::DateToPacked(proposed),
                                          .Kind = util::ValueKind::kDate,
                                          .Format = "MMMM yyyy",
                                          .HelpContext = 20400}))
            month = util::FirstDayOfMonth(util::PackedToDate(*value, proposed));
    }
    if (!month)
        return;
    // The receipts of the month are booked into the ledger as its fiscal
    // report, whether the month is over or not.
    window_.CheckOverdueFiscalReport(true, *month);
}

void MainWindowMoreActions::ShowImportExport()
{
    const CheckedWhileOpen checked(aImportExport_);
    if (host_.UserMay(UserRight::kOther))
        integrations_.ShowImportExport();
}

void MainWindowMoreActions::ToggleCalendar()
{
    // The flag stops a second trigger that arrives while the calendar is still being opened or
    // closed. The check is then read back, because the click has already flipped it.
    if (!host_.UserMay(UserRight::kOther) || calendarOpening_) {
        aKalendarz_->setChecked(integrations_.CalendarShown());
        return;
    }
    calendarOpening_ = true;
    {
        const controls::WaitCursor wait;
        if (integrations_.CalendarShown())
            integrations_.CloseCalendar();
        else
            integrations_.OpenCalendar();
    }
    calendarOpening_ = false;
    // The state is asked for again instead of inverted, so a calendar that did not open is not
    // shown as checked.
    aKalendarz_->setChecked(integrations_.CalendarShown());
}

void MainWindowMoreActions::ShowCirralaUpload(std::string password)
{
    for (;;) {
        MainWindowIntegrations::UploadAnswer answer;
        {
            // The inner scope clears the check before the answer is examined, so it is set anew
            // for each round.
            const CheckedWhileOpen checked(aCirrala_);
            // The second argument tells whether a password is being passed along: the menu command
            // starts with false, and a retry that returns a password makes it true.
            answer = integrations_.ShowOnlineUpload(password, !password.empty());
        }
        if (!answer.Retry)
            return;
        password = answer.Password;
    }
}

bool MainWindowMoreActions::PrintCashVoucher(const CashPayment& payment)
{
    CashVoucherHost* host = integrations_.CashVouchers();
    // Without a voucher host the result is false and nothing is printed. The app:: prefix is
    // needed because this method hides the free function of the same name.
    return host && app::PrintCashVoucher(payment, *host);
}

}  // namespace orv::shell
