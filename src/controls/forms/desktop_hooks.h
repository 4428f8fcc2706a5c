#pragma once

// The hooks through which the utility routines reach the desktop.  Main
// thread only.

namespace orv::controls {

// Puts the busy cursor (the application's override cursor) and
// MimeFileTypeName behind the utility routines' hooks
// (util/system/desktop_services.h).
void InstallDesktopHooks();

}  // namespace orv::controls
