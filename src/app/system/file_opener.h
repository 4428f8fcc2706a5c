#pragma once

// Opens a file given on the command line or handed over by a later run of
// the program (a document to import, a backup to restore ...).  The document
// part of the program fills it in; until then a file is not opened.

#include <filesystem>

namespace orv::app {

class FileOpener {
public:
    virtual ~FileOpener() = default;
    virtual void OpenFile(const std::filesystem::path& file) = 0;
};

}  // namespace orv::app
