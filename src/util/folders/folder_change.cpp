/*
 * Holds one folder change, passes it through its record form and replays it on a tree. Reading and
 * writing share one routine, so the field order is the same both ways. A replay looks its folders
 * up by name and makes its checks before it touches the tree, so a refused change leaves nothing
 * half done.
 */
#include "util/folders/folder_change.h"

#include <charconv>

namespace orv::util {

namespace {

// Whether `folder` is `ancestor` or lies below it.
bool IsWithin(const TTrItem* folder, const TTrItem* ancestor)
{
    for (const TTrItem* f = folder; f; f = f->GetParent())
        if (f == ancestor)
            return true;
    return false;
}

}  // namespace

TDodajUsunFolder::TDodajUsunFolder(TFolderChangeKind kind, std::string parentName, std::string name,
                                   std::string oldName)
    : Kind(kind), OldName(std::move(oldName)), FolderName(std::move(name)), ParentName(std::move(parentName))
{}

void TDodajUsunFolder::ExchangeFields()
{
    if (Writing()) {
        WriteRaw(std::to_string(static_cast<int>(Kind)));
    } else {
        const std::string text = ReadRaw();
        int number = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        // Text such as "3" or "1x" leaves Kind as it was.
        if (error == std::errc() && end == text.data() + text.size() && number >= 0 && number <= 2)
            Kind = static_cast<TFolderChangeKind>(number);
    }
    FieldStr(OldName);
    FieldStr(FolderName);
    FieldStr(ParentName);
}

bool TDodajUsunFolder::ApplyTo(TTrTree& tree) const
{
    switch (Kind) {
    case TFolderChangeKind::Add: {
        TTrItem* parent = tree.FindByName(ParentName);
        // An unnamed root is found by the empty name, so a new folder without a name is refused
        // too.
        if (tree.FindByName(FolderName) || !parent)
            return false;
        auto folder = std::make_unique<TTrItem>();
        folder->SetName(FolderName);
        parent->Children().Add(std::move(folder));
        return true;
    }
    case TFolderChangeKind::RenameOrMove: {
        TTrItem* folder = tree.FindByName(OldName);
        TTrItem* parent = tree.FindByName(ParentName);
        // Moving a folder below itself would cut the whole branch off from the root. Excluding the
        // root also ensures that GetParent below is not null.
        if (!folder || !parent || folder == &tree.Root() || IsWithin(parent, folder))
            return false;
        // Folder names are unique in a tree.
        if (const TTrItem* namesake = tree.FindByName(FolderName); namesake && namesake != folder)
            return false;
        // The name is set before the folder is added again, because Add sorts by name; a plain
        // rename takes this route too.
        folder->SetName(FolderName);
        TTrItems& from = folder->GetParent()->Children();
        std::unique_ptr<TTrItem> taken = from.Delete(from.IndexOf(folder));
        parent->Children().Add(std::move(taken));
        return true;
    }
    case TFolderChangeKind::Delete: {
        TTrItem* folder = tree.FindByName(FolderName);
        if (!folder || folder == &tree.Root())
            return false;
        TTrItems& from = folder->GetParent()->Children();
        // The returned owner is dropped here, which destroys the folder with its sub-tree.
        from.Delete(from.IndexOf(folder));
        return true;
    }
    }
    return false;
}

}  // namespace orv::util
