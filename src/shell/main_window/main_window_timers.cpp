// The main window's one-shot offers (the PDF manual, the fiscal printer,
// the hint balloon at the accept button) and the monthly fiscal-report
// watch.  Each one-shot timer stops itself first in its handler.
#include "app/session/session.h"
#include "controls/forms/dialog_prompts.h"
#include "controls/text/qt_text.h"
#include "controls/text/text_room.h"
#include "platform/win1250.h"
#include "shell/main_window/main_window.h"
#include "trade/editor/ui/editor_document_commands.h"
#include "util/errors.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QTimer>

#include <exception>

using namespace orv::app;

namespace orv::shell {

using namespace orv::literals;

namespace {

// The timer is returned stopped, with the owner as its Qt parent, which deletes it. The object
// name lets it be found among the owner's children.
QTimer* MakeTimer(QObject* owner, const char* name, int intervalMs, bool singleShot)
{
    auto* timer = new QTimer(owner);
    timer->setObjectName(name);
    timer->setInterval(intervalMs);
    timer->setSingleShot(singleShot);
    return timer;
}

}  // namespace

void MainWindow::BuildTimers()
{
    tmPDFHelp_ = MakeTimer(this, "tmPDFHelp", 1000, true);
    tmFiscalPrinterHelp_ = MakeTimer(this, "tmFiscalPrinterHelp", 500, true);
    tmAcceptBalloon_ = MakeTimer(this, "tmAcceptBalloon", 1000, true);
    tmCloseAcceptBalloon_ = MakeTimer(this, "tmCloseAcceptBalloon", 10000, true);
    // One-shot although the watch repeats: WatchFiscalReport starts it again after each tick, with
    // the interval that tick asked for, so ticks can't pile up while a booking or its error prompt
    // is still running.
    tmRapFisk_ = MakeTimer(this, "tmRapFisk", FiscalReportWatch::kFirstIntervalMs, true);
    connect(tmPDFHelp_, &QTimer::timeout, this, &MainWindow::OfferPdfManual);
    connect(tmFiscalPrinterHelp_, &QTimer::timeout, this, &MainWindow::tmFiscalPrinterHelpTimer);
    connect(tmAcceptBalloon_, &QTimer::timeout, this, &MainWindow::tmAcceptBalloonTimer);
    connect(tmCloseAcceptBalloon_, &QTimer::timeout, this, &MainWindow::CloseAcceptBalloon);
    connect(tmRapFisk_, &QTimer::timeout, this, &MainWindow::WatchFiscalReport);
}

// Callers get a reference and need no null check; a window set up without prompts fails here with
// an exception instead.
util::UserPrompts& MainWindow::Prompts()
{
    if (!services_.Prompts)
        throw util::AssertionFailed();
    return *services_.Prompts;
}

// Starting a timer that already runs begins its interval anew, so several calls within the 1000 ms
// lead to one offer.
void MainWindow::AppHelp() { tmPDFHelp_->start(); }

void MainWindow::StartFiscalPrinterHelp() { tmFiscalPrinterHelp_->start(); }

void MainWindow::StartAcceptBalloon() { tmAcceptBalloon_->start(); }

void MainWindow::OfferPdfManual()
{
    tmPDFHelp_->stop();
    if (session_.DatabasesOpen())
        pdfHelp_.Run(Prompts(), session_.Parametry());
}

void MainWindow::tmFiscalPrinterHelpTimer()
{
    tmFiscalPrinterHelp_->stop();
    if (!session_.DatabasesOpen())
        return;
    // The flag is raised just around the trigger, whose directly connected slots run before it
    // returns. Opening the settings in the usual way therefore finds it false.
    OfferFiscalPrinterSetup(Prompts(), session_.Ovconfig(), [this] {
        // The settings open on the printing chapter with the wizard.
        settingsForFiscalPrinter_ = true;
        aKonfiguracja_->trigger();
        settingsForFiscalPrinter_ = false;
    });
}

void MainWindow::tmAcceptBalloonTimer()
{
    tmAcceptBalloon_->stop();
    // The balloon is about the accept button of the document open in the
    // editor.
    const trade::ui::TDocumentEditor* editor =
        services_.DocumentEditor ? services_.DocumentEditor->OpenEditor() : nullptr;
    // Tested before the state is filled in, since the fields below read from the editor. The
    // document may have been closed during the timer's second of waiting.
    if (!session_.DatabasesOpen() || !editor)
        return;
    const AcceptBalloonState state{.GoodsExist = session_.Towary().SectionCount() > 0,
                                   .EditorReady = editor->isVisible() && editor->isEnabled(),
                                   .AcceptButtonVisible = !editor->AcceptCaption().empty(),
                                   .DocumentPageShown = !ShowsEmptyPage(),
                                   .Section = editor->Kind(),
                                   .BalloonShown = !acceptBalloon_.isNull(),
                                   .AcceptCaption = editor->AcceptCaption()};
    // An empty result means no balloon is due for this state, and the closing timer is then left
    // alone.
    const auto balloon = TakeAcceptBalloon(session_.Ovconfig(), state);
    if (!balloon)
        return;
    // The tooltip flag makes the label a window of its own though the main window is its parent,
    // which is why it is placed in screen coordinates below.
    auto* label = new QLabel(this, Qt::ToolTip);
    label->setObjectName("AcceptBalloon");
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setText(controls::ToQString(balloon->Title + "\n" + balloon->Text));
    label->setMargin(8);
    controls::KeepTextRoom(label);
    // The size has to be settled before the move, which subtracts the label's width and height.
    label->adjustSize();
    const QRect area = centralWidget()->geometry();
    // Lower right corner of the central area, 20 pixels in from the right and 60 up. With an area
    // at (0, 100) of 1000 by 600, right is 999 and bottom 699, so a label of 200 by 50 goes to
    // (779, 589) in the window, then mapped to the screen.
    label->move(mapToGlobal(QPoint(area.right() - label->width() - 20, area.bottom() - label->height() - 60)));
    label->show();
    acceptBalloon_ = label;
    tmCloseAcceptBalloon_->start();
}

void MainWindow::CloseAcceptBalloon()
{
    tmCloseAcceptBalloon_->stop();
    if (acceptBalloon_)
        acceptBalloon_->deleteLater();
    // Cleared at once, as deleteLater removes the label only when control is back in the event
    // loop; until then the balloon already counts as not shown.
    acceptBalloon_ = nullptr;
}

void MainWindow::WatchFiscalReport()
{
    tmRapFisk_->stop();
    if (!fiscalWatch_)
        return;
    const DateTime now = services_.Today ? services_.Today() : util::Now();
    // A modal window (or a company reload) blocks the main window: the
    // watch looks again shortly and books once it is free.
    const bool free = isEnabled() && QApplication::activeModalWidget() == nullptr;
    // The values that hold if OnTimer throws: the timer restarts with its present interval, so one
    // failed booking doesn't end the watch.
    FiscalReportWatch::Tick tick{.Restart = true, .IntervalMs = tmRapFisk_->interval()};
    try {
        tick = fiscalWatch_->OnTimer(now, free, tmRapFisk_->interval());
    } catch (const std::exception& error) {
        // The month stays watched: a later tick books it again.
        (void)Prompts().Show("Nie udało się zaksięgować raportu fiskalnego.\n\n"_w + error.what(),
                             util::PromptKind::kError, util::PromptButtons::kOk);
    }
    // Without a restart the timer stays stopped until StartFiscalWatch starts it again.
    if (!tick.Restart)
        return;
    tmRapFisk_->setInterval(tick.IntervalMs);
    tmRapFisk_->start();
}

}  // namespace orv::shell
