/*
 * Opens the progress window on construction and closes it on destruction; each report updates the
 * window, then throws if the user has stopped the work.
 */
#include "controls/forms/progress_session.h"

namespace orv::controls {

TProgressSession::TProgressSession(TMyDialogs& dialogs, const std::string& caption, int max, ProgressOptions options)
    : dialogs_(dialogs)
{
    dialogs_.ShowProgress(caption, max, options);
}

TProgressSession::~TProgressSession() { dialogs_.CloseProgress(); }

void TProgressSession::Report(const std::string& text, int position)
{
    dialogs_.UpdateProgress(text, position);
    dialogs_.CheckStopped();
}

}  // namespace orv::controls
