#pragma once

// TNazwaRelatywna: a file name (an attachment, a picture) remembered with
// the shell folder (documents, desktop ...) under which it lay, so that it
// is still found when that folder has moved: on another computer, under
// another user's home, or stored by the Windows version of the program.
//
// Stored form: the empty text for no name; otherwise FileName, the packed
// FolderIndex and the packed RelativeStart joined with TAB.  A file under no
// shell folder is stored as the name, TAB, 0x84 0x21 (-1), TAB, " " (0).

#include "util/records/str_obj.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace orv::util {

class TNazwaRelatywna : public TStr {
public:
    std::string GetAsString() const override;
    // The empty text empties FileName only.  Any other text must have three
    // TAB-separated parts (else StringListError); the folder is not searched
    // again.
    void SetAsString(std::string_view text) override;

    bool IsEmpty() const { return fileName_.empty(); }
    // Sets the name and finds the first shell folder, by number 0 to 34,
    // that holds it (the folder compared ignoring case).
    void SetFileName(std::string_view name);
    // The name to use: FileName, or, when no file of that name exists, the
    // same path below the shell folder where it lies today, when a file
    // exists there.
    std::string Resolve() const;

    const std::string& FileName() const { return fileName_; }
    // The shell folder's number (CSIDL), -1 for none.
    std::int32_t FolderIndex() const { return folderIndex_; }
    // The position in FileName (from 1) where the part below the folder
    // starts; 0 for none.
    std::int32_t RelativeStart() const { return relativeStart_; }

private:
    std::string fileName_;
    std::int32_t folderIndex_ = -1;
    std::int32_t relativeStart_ = 0;
};

}  // namespace orv::util
