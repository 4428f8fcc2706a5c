#pragma once

// The recycle bin: the freedesktop.org trash.  A trashed entry is moved into
// the "files" folder of a trash and described by a ".trashinfo" file of the
// same name in its "info" folder (original path and deletion time), so the
// desktop's file manager can show and restore it.
//
// Entries on the file system of the home trash ($XDG_DATA_HOME/Trash) go
// there; entries on another file system go to the trash of that file
// system's top folder: $topdir/.Trash/$uid when the administrator made
// $topdir/.Trash (a sticky folder, not a link), else $topdir/.Trash-$uid.
// Nothing is ever copied across file systems.

#include <filesystem>

namespace orv::platform {

// $XDG_DATA_HOME/Trash.
std::filesystem::path HomeTrashFolder();

// Moves the file, folder or link (a link itself, not what it points to) into
// the trash.  True when it is there; false when it does not exist or could
// not be moved, and then nothing has changed.
bool MoveToTrash(const std::filesystem::path& path);

}  // namespace orv::platform
