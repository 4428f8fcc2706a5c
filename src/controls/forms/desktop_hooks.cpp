/*
 * Hands the utility routines two Qt-based callbacks, one for the busy cursor and one for file type
 * names.
 */
#include "controls/forms/desktop_hooks.h"

#include "controls/system/system_services_qt.h"
#include "util/system/desktop_services.h"

#include <QCursor>
#include <QGuiApplication>

namespace orv::controls {

void InstallDesktopHooks()
{
    util::SetBusyCursor([](bool busy) {
        // Qt stacks override cursors, so every true must be paired with a false.
        if (busy)
            QGuiApplication::setOverrideCursor(Qt::BusyCursor);
        else
            QGuiApplication::restoreOverrideCursor();
    });
    util::SetFileTypeNameSource(MimeFileTypeName);
}

}  // namespace orv::controls
