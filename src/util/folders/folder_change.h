#pragma once

// TDodajUsunFolder: one change of a folder tree (a folder added, renamed or
// moved, or deleted), recorded where it was made and replayed on the tree of
// another installation that shares the data.
//
// Stored form (a field-visitor record): the kind as decimal text, the old
// name, the folder's name, the parent's name.
//
//   kind            OldName         FolderName      ParentName
//   Add             ''              new folder      parent ('' for the top)
//   RenameOrMove    previous name   new name        parent after the change
//   Delete          ''              deleted folder  ''

#include "util/folders/folder_tree.h"
#include "util/records/str_obj.h"

#include <cstdint>
#include <string>

namespace orv::util {

enum class TFolderChangeKind : std::uint8_t { Add = 0, RenameOrMove = 1, Delete = 2 };

class TDodajUsunFolder : public TStrObj {
public:
    TDodajUsunFolder() = default;
    TDodajUsunFolder(TFolderChangeKind kind, std::string parentName, std::string name, std::string oldName);

    TFolderChangeKind Kind = TFolderChangeKind::Add;
    std::string OldName;
    std::string FolderName;
    std::string ParentName;

    void ExchangeFields() override;

    // Replays the change on the tree; true when the tree changed.  A change
    // whose folders are missing, whose new name another folder has, that
    // would rename, move or delete the top folder, or move a folder into its
    // own sub-tree, changes nothing.
    bool ApplyTo(TTrTree& tree) const;
};

}  // namespace orv::util
