#pragma once

// Where the folder pickers report what they changed in a folder tree, so
// that the owner of the trees (the main window) can record it for the other
// installations that share the data.  The owner gives the pickers its sink
// together with the tree; without a sink nothing is reported.

#include "util/folders/folder_change.h"

#include <memory>
#include <string>

namespace orv::controls {

class TFolderChangeSink {
public:
    virtual ~TFolderChangeSink() = default;

    // A folder was added, renamed or moved, or deleted; the record is the
    // sink's.
    virtual void FolderChanged(util::TTrTree& tree, std::unique_ptr<util::TDodajUsunFolder> change) = 0;
    // A member was moved or copied into another folder.
    virtual void MemberMoved(util::TTrTree& tree, const std::string& member) = 0;
};

}  // namespace orv::controls
