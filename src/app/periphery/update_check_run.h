#pragma once

// The check for a newer program version as the program runs it: the
// update table is downloaded on a thread of its own ("Uaktualnienia"), so
// the window goes on meanwhile, and the text that arrives is handed to the
// offer (OfferUpdate) on the main thread with the common store as it is
// open then.  A check started while another runs drops the other: only
// the newest one's text is offered.  Automatic at the first activation
// (silent when there is nothing new) and asked for by hand from the
// settings ("Nie ma dostępnych uaktualnień programu." when there is none,
// and a warning when the table could not be had).

#include "store/bigger_ini_file.h"
#include "util/prompts/user_prompts.h"

#include <QObject>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace orv::app {

struct UpdateCheckSetup {
    // The address of the update table.
    std::string TableUrl = {};
    // The running program's version, four numbers.
    std::string ProgramVersion = {};
    // The common store as it is open now; null: the text is not offered.
    std::function<store::TBiggerIniFile*()> CommonSettings = {};
    util::UserPrompts* Prompts = nullptr;
};

class UpdateCheckRun : public QObject {
    Q_OBJECT

public:
    explicit UpdateCheckRun(UpdateCheckSetup setup);
    // A download still running is given up and waited for.
    ~UpdateCheckRun() override;
    UpdateCheckRun(const UpdateCheckRun&) = delete;
    UpdateCheckRun& operator=(const UpdateCheckRun&) = delete;

    // Starts the download; manual: asked for by the user.
    void StartUpdateCheck(bool manual);
    // A download runs or its text waits for the main thread.
    bool Running() const { return running_; }

signals:
    // The newest check ended: its text was offered, or none came.
    void checkFinished();

private:
    struct Download;
    void Stop();
    void Arrived(int number, bool manual, const std::optional<std::string>& text);

    UpdateCheckSetup setup_;
    std::unique_ptr<Download> download_;
    bool running_ = false;
    // The checks started, the newest one's number.
    int started_ = 0;
};

}  // namespace orv::app
