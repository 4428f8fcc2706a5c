/*
 * Shows a crash in a modal window, then completes its report while the window is already visible.
 * Prepare writes the introduction, showing the window posts an event, and that event collects the
 * facts, appends them to the memo and writes the crash log. The label and the memo are the only
 * store of the report's text, so the log, the clipboard and the mail all read it back through
 * ReportText. The enabled state of the buttons carries the progress: "Zamknij" waits for a timer,
 * "Raport" for the completed report. CrashDialogShower makes, prepares, runs and deletes one
 * window per crash.
 */
#include "shell/crash/exception_dialog_mail.h"

#include "controls/buttons/fit_button.h"
#include "controls/text/qt_text.h"
#include "controls/text/text_room.h"
#include "platform/desktop_shell.h"
#include "platform/log.h"
#include "platform/win1250.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

using namespace orv::app;

namespace orv::shell {

using namespace orv::literals;
using controls::FromQString;
using controls::ToQString;

namespace {

// The message the window posts itself to complete the report once shown.
const QEvent::Type kCompleteReportEvent = static_cast<QEvent::Type>(QEvent::User + 256);

// The line break goes only between lines: "a" and "b" give "a\r\nb", and an empty list gives an
// empty text.
std::string JoinLines(const std::vector<std::string>& lines)
{
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            text += "\r\n";
        text += lines[i];
    }
    return text;
}

ReportFacts ReadReportFacts()
{
    ReportFacts facts;
    facts.System = ReadSystemFacts();
    facts.Modules = ReadLoadedModules();
    // Without a screen the facts keep their default size and depth.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        facts.Screen = {.Width = screen->size().width(), .Height = screen->size().height(), .Depth = screen->depth()};
    }
    facts.ActiveControls = FocusedControlChain();
    // The log's lines are UTF-8, while the report is held in Windows-1250 until it is mailed, so
    // they are converted here.
    for (const std::string& line : platform::LogTail(platform::LogFile(), app::kReportLogLines))
        facts.LogTail.push_back(platform::Utf8ToWin1250(line));
    return facts;
}

// Widgets with a "text" property, such as buttons and labels, are named by it; the others fall
// back to their window title.
QString Caption(const QWidget* widget)
{
    const QVariant text = widget->property("text");
    if (text.isValid() && text.canConvert<QString>())
        return text.toString();
    return widget->windowTitle();
}

}  // namespace

// Walks from the focused widget out through its parents, innermost first. A focused QPushButton
// reading "OK" gives the line QPushButton "OK", followed by its container. Without focus the list
// is empty.
std::vector<std::string> FocusedControlChain()
{
    std::vector<std::string> lines;
    for (const QWidget* widget = QApplication::focusWidget(); widget; widget = widget->parentWidget())
        lines.push_back(std::string(widget->metaObject()->className()) + " \"" + FromQString(Caption(widget)) + "\"");
    return lines;
}

TExceptionDialogMail::TExceptionDialogMail(CrashDialogOptions options, QWidget* parent)
    : TMyForm(parent), options_(std::move(options))
{
    setObjectName("ExceptionDialogMail");
    setWindowTitle(QCoreApplication::applicationName());

    auto* label1 =
        new QLabel(ToQString("Podczas pracy z programem pojawił się błąd. Wygenerowano raport o błędzie."_w), this);
    label1->setObjectName("Label1");
    label1->setWordWrap(true);
    controls::KeepTextRoom(label1);
    textLabel_ = new QLabel(this);
    textLabel_->setObjectName("TextLabel");
    textLabel_->setWordWrap(true);
    textLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    textLabel_->setTextFormat(Qt::PlainText);

    sendBtn_ = new controls::TFitButton("Wyślij (zalecane)"_w, this);
    sendBtn_->setObjectName("SendBtn");
    sendBtn_->setDefault(true);
    okBtn_ = new controls::TFitButton("Zamknij", this);
    okBtn_->setObjectName("OkBtn");
    // Disabled buttons hold the window open at first; the timer below enables this one,
    // CompleteReport the details button.
    okBtn_->setEnabled(false);
    detailsBtn_ = new controls::TFitButton("Raport >>", this);
    detailsBtn_->setObjectName("DetailsBtn");
    detailsBtn_->setEnabled(false);
    btnCopy_ = new controls::TFitButton("Kopiuj", this);
    btnCopy_->setObjectName("btnCopy");
    for (controls::TFitButton* button : {sendBtn_, okBtn_, detailsBtn_, btnCopy_})
        button->Fit(true, 24);

    detailsMemo_ = new QPlainTextEdit(this);
    detailsMemo_->setObjectName("DetailsMemo");
    detailsMemo_->setReadOnly(true);
    detailsMemo_->setLineWrapMode(QPlainTextEdit::NoWrap);
    detailsMemo_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    detailsMemo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    detailsMemo_->setMinimumSize(560, 240);
    QFont fixed("DejaVu Sans Mono");
    fixed.setStyleHint(QFont::Monospace);
    detailsMemo_->setFont(fixed);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(sendBtn_);
    buttons->addWidget(okBtn_);
    buttons->addStretch(1);
    buttons->addWidget(btnCopy_);
    buttons->addWidget(detailsBtn_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label1);
    layout->addWidget(textLabel_);
    layout->addLayout(buttons);
    layout->addWidget(detailsMemo_, 1);
    setMinimumWidth(560);
    // The height of 0 is provisional: SetDetailsShown at the end computes the real one for this
    // width.
    resize(600, 0);

    timer1_ = new QTimer(this);
    timer1_->setObjectName("Timer1");
    timer1_->setInterval(1000);
    connect(timer1_, &QTimer::timeout, this, [this] {
        // A QTimer repeats by default, so stopping it makes this a single wait of 1000 ms.
        timer1_->stop();
        okBtn_->setEnabled(true);
    });
    connect(okBtn_, &QPushButton::clicked, this, [this] { done(1); });
    connect(detailsBtn_, &QPushButton::clicked, this, [this] { SetDetailsShown(!detailsShown_); });
    connect(btnCopy_, &QPushButton::clicked, this, &TExceptionDialogMail::CopyReport);
    // Ctrl+C anywhere in the window copies the report, with a beep; a field
    // with a selection copies its selection.
    auto* copyAction = new QAction(this);
    copyAction->setObjectName("aKopiuj");
    copyAction->setShortcut(QKeySequence::Copy);
    addAction(copyAction);
    connect(copyAction, &QAction::triggered, this, [this] {
        CopyReport();
        QApplication::beep();
    });
    connect(sendBtn_, &QPushButton::clicked, this, &TExceptionDialogMail::Send);

    // This has to come last, because it uses the details button, the memo and the finished layout.
    SetDetailsShown(false);
}

// Must run before the window is shown: the completion reads info_ and appends its blocks below the
// introduction set here, which replaces any earlier text.
void TExceptionDialogMail::Prepare(const CrashInfo& info)
{
    info_ = info;
    textLabel_->setText(ToQString(CrashLabelText(info)));
    controls::KeepTextRoom(textLabel_);
    detailsMemo_->setPlainText(ToQString(JoinLines(CrashIntroLines(info))));
}

// The memo returns its lines separated by "\n" alone, so "a\nb" becomes "a\r\nb", matching the
// line ends used in the rest of the report.
std::string TExceptionDialogMail::ReportText() const
{
    QString details = detailsMemo_->toPlainText();
    details.replace('\n', QStringLiteral("\r\n"));
    return FromQString(textLabel_->text()) + "\r\n" + FromQString(details);
}

void TExceptionDialogMail::showEvent(QShowEvent* event)
{
    TMyForm::showEvent(event);
    // The wait starts only while "Zamknij" is still disabled, so a later show does not begin it
    // again.
    if (!timer1_->isActive() && !okBtn_->isEnabled())
        timer1_->start();
    sendBtn_->setEnabled(false);
    btnCopy_->setEnabled(false);
    QApplication::beep();
    // Posted rather than called, so that the show finishes before the slow collecting starts.
    QCoreApplication::postEvent(this, new QEvent(kCompleteReportEvent));
}

void TExceptionDialogMail::customEvent(QEvent* event)
{
    if (event->type() == kCompleteReportEvent) {
        CompleteReport();
        return;
    }
    TMyForm::customEvent(event);
}

void TExceptionDialogMail::CompleteReport()
{
    // An enabled details button marks a completed report; without this check another show would
    // append the blocks and write the log a second time.
    if (detailsBtn_->isEnabled())
        return;
    // Paints the window at once, since collecting the facts keeps the event loop from doing it.
    repaint();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // A supplied Facts function replaces the reading of the real system, just as Clock replaces
    // the current time below.
    facts_ = options_.Facts ? options_.Facts() : ReadReportFacts();
    for (const std::string& line : CrashReportBlocks(info_, facts_))
        detailsMemo_->appendPlainText(ToQString(line));
    // Comes after the loop because ReportText reads the memo, and before the buttons are enabled,
    // so the log is written before the user can send or copy.
    AppendCrashLog(options_.LogPath, ReportText(), options_.Clock ? options_.Clock() : util::Now());
    detailsMemo_->verticalScrollBar()->setValue(0);
    detailsMemo_->horizontalScrollBar()->setValue(0);
    sendBtn_->setEnabled(true);
    btnCopy_->setEnabled(true);
    detailsBtn_->setEnabled(true);
    // Qt gives no focus to a disabled button, so this follows the enabling.
    sendBtn_->setFocus();
    QApplication::restoreOverrideCursor();
}

void TExceptionDialogMail::SetDetailsShown(bool shown)
{
    detailsShown_ = shown;
    detailsBtn_->SetCaption(shown ? "<< Raport" : "Raport >>");
    detailsMemo_->setVisible(shown);
    // Shown, the window grows to its full height; hidden, it keeps the part
    // above the memo, as tall as the wrapped labels need at its width.
    layout()->activate();
    // The wrapped labels make the height depend on the width: a narrower window needs more lines
    // and so more height.
    const int height =
        layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width()) : layout()->totalSizeHint().height();
    // The minimum is set before the resize, because Qt does not shrink a window below it: hiding
    // the memo would otherwise leave the window tall.
    setMinimumHeight(shown ? height : 0);
    resize(width(), std::max(height, layout()->totalMinimumSize().height()));
}

void TExceptionDialogMail::CopyReport() { QGuiApplication::clipboard()->setText(ToQString(ReportText())); }

void TExceptionDialogMail::Send()
{
    const std::string subject = "(Raport o błędzie)"_w;
    const std::string body = ReportText();
    // A supplied SendMail gets the texts in Windows-1250 and ends the sending here; the mail draft
    // below takes them converted to UTF-8.
    if (options_.SendMail) {
        options_.SendMail(subject, body);
        return;
    }
    // A failed or cancelled message changes nothing: the report is in the log.
    platform::TMailDraft draft;
    draft.to = {kCrashReportAddress};
    draft.subject = platform::Win1250ToUtf8(subject);
    draft.body = platform::Win1250ToUtf8(body);
    (void)platform::ComposeMail(draft);
}

void TExceptionDialogMail::closeEvent(QCloseEvent* event)
{
    // Until the timer has fired, closing by the window's frame is refused.
    if (!okBtn_->isEnabled()) {
        event->ignore();
        return;
    }
    TMyForm::closeEvent(event);
}

// Escape reaches a dialog through reject without a close event, so the same wait is checked here
// too.
void TExceptionDialogMail::reject()
{
    if (okBtn_->isEnabled())
        TMyForm::reject();
}

CrashDialogShower::CrashDialogShower(CrashDialogOptions options, util::UserPrompts& prompts,
                                     std::function<QWidget*()> mainWindow)
    : options_(std::move(options)), prompts_(prompts), mainWindow_(std::move(mainWindow))
{}

void CrashDialogShower::ShowCrash(const CrashInfo& info)
{
    // If the main window is destroyed during exec it deletes this child, and the QPointer turns
    // null; the delete below then does nothing instead of freeing it twice.
    QPointer<TExceptionDialogMail> dialog = new TExceptionDialogMail(options_, mainWindow_ ? mainWindow_() : nullptr);
    dialog->Prepare(info);
    dialog->exec();
    delete dialog.data();
}

void CrashDialogShower::ShowPlainMessage(const std::string& text)
{
    prompts_.Show(text, util::PromptKind::kError, util::PromptButtons::kOk);
}

}  // namespace orv::shell
