#include "app/lifecycle/autosave.h"

#include "app/session/session.h"

namespace orv::app {

void Autosave::Enable(bool on)
{
    if (on)
        timer_.Start();
    else
        timer_.Stop();
}

void Autosave::Run()
{
    const bool wasRunning = timer_.IsActive();
    timer_.Stop();
    participants_.SaveMonthEvents();
    participants_.SaveFolderTrees();
    session_.CommonDatabase().Flush();
    session_.DataDatabase().Flush();
    // Called at once by the editor while the autosave is off, the timer
    // stays off.
    if (wasRunning)
        timer_.Start();
}

}  // namespace orv::app
