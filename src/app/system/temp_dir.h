#pragma once

#include <QTemporaryDir>

#include <filesystem>

namespace orv::app {

// A new private folder (mode 0700) in the temporary folder ($TMPDIR when set
// and absolute, otherwise /tmp), removed with its contents when the object
// goes.  Throws orv::Error when the folder cannot be made.
QTemporaryDir MakeTempDir();

// The folder of a temporary dir, with a trailing separator.
std::filesystem::path TempDirPath(const QTemporaryDir& dir);

}  // namespace orv::app
