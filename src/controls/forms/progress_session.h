#pragma once

// TProgressSession: long work under the progress window for the life of the
// object.  The window opens at construction and closes at destruction, also
// when the work ends by an exception; the work reports to it through
// util::ProgressReporter, and a "Stop" the user pressed reaches the work at
// its next report as util::SilentAbort:
//
//   try {
//       TProgressSession progress(dialogs, "Eksport", count);  // the owner's TMyDialogs
//       ExportAll(data, progress);   // Report(...) between its steps
//   } catch (const util::SilentAbort&) {
//       // stopped: ExportAll's guards undid what it began
//   }

#include "controls/forms/my_dialogs.h"
#include "util/progress.h"

#include <string>

namespace orv::controls {

class TProgressSession final : public util::ProgressReporter {
public:
    TProgressSession(TMyDialogs& dialogs, const std::string& caption, int max, ProgressOptions options = {});
    ~TProgressSession() override;
    TProgressSession(const TProgressSession&) = delete;
    TProgressSession& operator=(const TProgressSession&) = delete;

    // The text and position shown, then the stop check.
    void Report(const std::string& text, int position) override;
    bool StopRequested() const override { return dialogs_.Stopped; }

private:
    TMyDialogs& dialogs_;
};

}  // namespace orv::controls
