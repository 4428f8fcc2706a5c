#pragma once

// Opens a file given on the command line or handed over by a later run of
// the program.  The program's own files (".orv", in any letter case) are
// taken as they are: starting or raising the program is all they ask.  A
// file of any other kind, or one that is not there, is told to the user in
// Polish, never passed over in silence.  The parameter "/repairs" is no
// file (the first activation opens the repairs for it).

#include "util/prompts/user_prompts.h"

#include <filesystem>

namespace orv::app {

class FileOpener {
public:
    virtual ~FileOpener() = default;
    virtual void OpenFile(const std::filesystem::path& file) = 0;
};

// Whether the file is one of the program's own (its extension ".orv").
[[nodiscard]] bool HandleOpenedFile(const std::filesystem::path& file);

class ProgramFileOpener : public FileOpener {
public:
    explicit ProgramFileOpener(util::UserPrompts& prompts) : prompts_(prompts) {}
    void OpenFile(const std::filesystem::path& file) override;

private:
    util::UserPrompts& prompts_;
};

}  // namespace orv::app
