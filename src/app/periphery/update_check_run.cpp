#include "app/periphery/update_check_run.h"

#include "app/log_category.h"
#include "app/updates/update_check.h"
#include "platform/win1250.h"

#include <optional>
#include <utility>

namespace orv::app {

using namespace orv::literals;

struct UpdateCheckRun::Download {
    std::atomic<bool> Cancel{false};
    std::thread Worker;
};

UpdateCheckRun::UpdateCheckRun(UpdateCheckSetup setup) : setup_(std::move(setup)) {}

UpdateCheckRun::~UpdateCheckRun() { Stop(); }

void UpdateCheckRun::Stop()
{
    if (!download_)
        return;
    download_->Cancel = true;
    if (download_->Worker.joinable())
        download_->Worker.join();
    download_.reset();
    running_ = false;
}

void UpdateCheckRun::StartUpdateCheck(bool manual)
{
    // A running download is freed: its text, should it come, is not offered.
    Stop();
    download_ = std::make_unique<Download>();
    running_ = true;
    Download* download = download_.get();
    const int number = ++started_;
    download->Worker = std::thread([this, download, number, manual, url = setup_.TableUrl] {
        std::optional<std::string> text = DownloadText(url, kMaxDownloadedTextSize, download->Cancel);
        if (download->Cancel)
            return;
        // Back on the main thread; dropped with this object.
        QMetaObject::invokeMethod(
            this, [this, number, manual, text = std::move(text)] { Arrived(number, manual, text); },
            Qt::QueuedConnection);
    });
}

void UpdateCheckRun::Arrived(int number, bool manual, const std::optional<std::string>& text)
{
    // A later check replaced this one.
    if (number != started_ || !download_)
        return;
    Stop();
    store::TBiggerIniFile* common = setup_.CommonSettings ? setup_.CommonSettings() : nullptr;
    if (text && common && setup_.Prompts)
        OfferUpdate(*text, setup_.ProgramVersion, *common, *setup_.Prompts, {.Manual = manual});
    else if (text)
        qCWarning(app::Log) << "update check: the table came while no company is open";
    else if (manual && setup_.Prompts)
        // Asked for by hand: the user learns that there is no answer (no
        // connection, the server silent), not only that nothing is new.
        setup_.Prompts->Show("Nie można sprawdzić, czy jest dostępne uaktualnienie programu. Sprawdź połączenie "
                             "z Internetem i spróbuj ponownie później."_w,
                             util::PromptKind::kWarning, util::PromptButtons::kOk);
    emit checkFinished();
}

}  // namespace orv::app
