/*
 * Creates a temporary folder that lives as long as the returned QTemporaryDir, and turns Qt's path
 * to it into a std::filesystem::path.
 */
#include "app/system/temp_dir.h"

#include "platform/error.h"
#include "platform/folders.h"
#include "platform/win1250.h"

#include <QFile>

namespace orv::app {

namespace fs = std::filesystem;
using namespace orv::literals;

QTemporaryDir MakeTempDir()
{
    const fs::path parent = platform::TempFolder();
    QTemporaryDir dir(QFile::decodeName((parent / "orv-XXXXXX").c_str()));
    if (!dir.isValid())
        throw orv::Error("Nie można utworzyć folderu tymczasowego w „"_w + platform::PathToWin1250(parent) + "”: "_w +
                         platform::Utf8ToWin1250(dir.errorString().toStdString()));
    return dir;
}

// Appending an empty part adds the separator: "/tmp/orv-a1B2c3" becomes "/tmp/orv-a1B2c3/".
fs::path TempDirPath(const QTemporaryDir& dir) { return fs::path(QFile::encodeName(dir.path()).toStdString()) / ""; }

}  // namespace orv::app
