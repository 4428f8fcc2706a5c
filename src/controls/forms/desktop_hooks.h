#pragma once

// The hooks through which the utility routines reach the desktop and the
// user.  Main thread only.

namespace orv::controls {

// Puts the busy cursor (the application's override cursor),
// MimeFileTypeName, and the message dialog's retry question ("Ponów próbę",
// "Zamknij") behind the utility routines' hooks.
void InstallDesktopHooks();

}  // namespace orv::controls
