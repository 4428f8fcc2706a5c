/*
 * Hands a rendered printout to the desktop's opener and keeps one record per launch until the
 * outcome is known. ShowPreviewWindow starts the program and stores the record; the notifier then
 * leads to OpenerEnded and the timer to Forget, and once either has removed the record the other
 * finds nothing to do. A failed start or a non-zero exit status ends in ShowInOwnWindow, which
 * blocks in a modal window. The waiting relies on a running Qt event loop.
 */
#include "output/dispatch/ui/preview_window.h"

#include "output/dispatch/printout_previewer.h"
#include "output/log_category.h"
#include "output/print/ui/preview_form.h"
#include "platform/desktop_shell.h"
#include "platform/log.h"
#include "platform/process_launcher.h"
#include "platform/win1250.h"

#include <QApplication>
#include <QObject>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <string>
#include <system_error>

namespace orv::output::ui {

using namespace orv::literals;
namespace fs = std::filesystem;

// The notifier belongs to context_, not to this record, so the QPointer turns null if Qt deletes
// it first.
struct PodgladPreview::Opening {
    fs::path File;
    platform::TProgramWatch Watch;
    QPointer<QSocketNotifier> Notifier;
};

PodgladPreview::PodgladPreview(QWidget* parent) : parent_(parent), context_(std::make_unique<QObject>()) {}

// Deleting context_ deletes its child notifiers, and with them the connections and pending timers
// bound to them, so no lambda holding this can run afterwards.
PodgladPreview::~PodgladPreview()
{
    // The notifiers go before the descriptors they watch.
    context_.reset();
    openings_.clear();
}

QWidget* PodgladPreview::Owner() const
{
    QWidget* modal = QApplication::activeModalWidget();
    return modal ? modal : parent_;
}

void PodgladPreview::ShowPreview(const fs::path& htmlFile, const std::string&) { ShowPreviewWindow(htmlFile); }

void PodgladPreview::ShowPreviewWindow(const fs::path& file)
{
    platform::TProgramWatch watch = platform::OpenWithDefaultProgramWatched(file.string());
    if (!watch.Started()) {
        qCWarning(Log) << "preview:"
                       << "the desktop's opener (xdg-open) could not be started";
        ShowInOwnWindow(file);
        return;
    }
    auto opening = std::make_unique<Opening>(Opening{.File = file, .Watch = std::move(watch), .Notifier = {}});
    // The record's address is its key: it stays the same when the unique_ptr moves into the vector
    // or the vector grows. The handlers look it up before touching the record.
    const Opening* key = opening.get();
    auto* notifier = new QSocketNotifier(opening->Watch.Descriptor(), QSocketNotifier::Read, context_.get());
    opening->Notifier = notifier;
    openings_.push_back(std::move(opening));
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [this, key] { OpenerEnded(key); });
    // Past that, the opener is taken to have opened the file.
    QTimer::singleShot(kDesktopAnswerMs, notifier, [this, key] { Forget(key); });
}

void PodgladPreview::Forget(const Opening* opening)
{
    const auto found = std::find_if(openings_.begin(), openings_.end(),
                                    [opening](const std::unique_ptr<Opening>& o) { return o.get() == opening; });
    if (found == openings_.end())
        return;
    // The notifier may be the one calling: it goes when the call is over,
    // after it stopped watching the descriptor closed here.
    if (QSocketNotifier* notifier = (*found)->Notifier) {
        notifier->setEnabled(false);
        notifier->deleteLater();
    }
    openings_.erase(found);
}

void PodgladPreview::OpenerEnded(const Opening* opening)
{
    const auto found = std::find_if(openings_.begin(), openings_.end(),
                                    [opening](const std::unique_ptr<Opening>& o) { return o.get() == opening; });
    if (found == openings_.end())
        return;
    // An activation while the program still runs leaves the record and its notifier in place for
    // the next one.
    const platform::TProgramWatch::State state = (*found)->Watch.Poll();
    if (state == platform::TProgramWatch::State::kRunning)
        return;
    // Exit code and path are copied out first, because Forget destroys the record. Forget in turn
    // comes before the preview window, whose nested event loop could otherwise fire the same
    // notifier again.
    const int exitCode = (*found)->Watch.ExitCode();
    const fs::path file = (*found)->File;
    Forget(opening);
    if (state == platform::TProgramWatch::State::kLost) {
        qCWarning(Log) << "preview:"
                       << "the desktop's opener ended without telling how; taken as opened";
        return;
    }
    if (exitCode == 0)
        return;
    const std::string reason = "the desktop could not open the printout (xdg-open ended with " +
                               std::to_string(exitCode) + "); the program's preview window shows it";
    qCWarning(Log) << "preview:" << reason.c_str();
    ShowInOwnWindow(file);
}

void PodgladPreview::ShowInOwnWindow(const fs::path& file)
{
    std::error_code error;
    // With the error_code overload a failed query does not throw; it counts as a missing file, as
    // a directory does.
    if (!fs::is_regular_file(file, error)) {
        const std::string text = PreviewFileMissing(file);
        if (prompts_)
            prompts_->Show(text, util::PromptKind::kWarning, util::PromptButtons::kOk);
        else
            platform::LogLine(text);
        return;
    }
    TPodgladForm form(file, {.Settings = settings_ ? settings_() : nullptr, .Section = "ostatnie", .Key = "podglad"},
                      Owner());
    form.exec();
}

}  // namespace orv::output::ui
