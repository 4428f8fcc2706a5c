#pragma once

// TTrTree: a tree of named folders, each holding a set of text values (the
// user's folders of goods, companies and transfers; a value names an item).
// Saved as XML text: the root is a `node` element, every folder below it a
// `node` element with the attribute `text` holding its name, inside its
// parent's element; a folder's values, joined by CR LF, are the element's
// first child text.  Reading joins the element's text children and takes
// each line (a CR before its LF dropped) as a value.  Blank values (made
// only of characters below 33, the empty one too) are neither written nor
// read, so the layout of a hand-edited file adds none; blanks and tabs
// around other values are kept.  The XML text has no declaration and is read
// as Windows-1250.
//
// Values compare without regard to case (the Polish locale's comparison);
// folder names exactly.  Children are kept in name order by the locale's
// case-sensitive comparison, re-sorted on every Add and on Sort.

#include "util/lists/string_list.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orv::util {

class TTrItem;

// Called with every copy of a folder's values; may change the copy.
using TGetValuesEvent = std::function<void(TStringList& values, TTrItem& folder)>;
// Kept for the tree's users (the help contexts of the folder windows); the
// tree never calls it.
using TGetHelpContextsEvent = std::function<void(int& move, int& newFolder, int& rename)>;
using TTrItemEvent = std::function<void(TTrItem& folder)>;

// The ordered children of one folder; owns them.
class TTrItems {
public:
    explicit TTrItems(TTrItem* owner) : owner_(owner) {}
    TTrItems(const TTrItems&) = delete;
    TTrItems& operator=(const TTrItems&) = delete;

    // Appends the folder (taking it over), makes this list's owner its parent,
    // hands it the owner's events, re-sorts by name and signals the owner's
    // change.  Returns the index at which it was appended.
    int Add(std::unique_ptr<TTrItem> folder);
    // Takes the child out without freeing it and signals the owner's change.
    std::unique_ptr<TTrItem> Delete(int index);
    // Re-sorts by name and signals the owner's change.
    void Sort();
    int IndexOf(const TTrItem* folder) const;
    int Count() const { return static_cast<int>(list_.size()); }
    TTrItem* Items(int index) const;
    TTrItem* Owner() const { return owner_; }

private:
    void SortByName();

    TTrItem* owner_;
    std::vector<std::unique_ptr<TTrItem>> list_;
};

// One folder.
class TTrItem : public TObject {
public:
    TTrItem();
    TTrItem(const TTrItem&) = delete;
    TTrItem& operator=(const TTrItem&) = delete;

    TTrItem* GetParent() const { return parent_; }
    const std::string& Name() const { return name_; }
    // Sets the name and signals a change; the parent's order is not updated
    // (callers call the parent's Children().Sort()).
    void SetName(std::string name);

    // The folder's own values: sorted, case-insensitive, a value equal to one
    // present (case aside) is not added again; every change signals the
    // folder's change.
    TStringList& Values() { return values_; }
    const TStringList& Values() const { return values_; }

    // A copy of the values, passed through OnGetValues.  Recursive appends,
    // child by child in order (each with its own subtree first), every value
    // of the child's recursive copy not yet present; the root's recursive
    // copy is its own values only.
    std::unique_ptr<TStringList> GetValues(bool recursive);
    // The values of every folder below this one (not its own), each a copy
    // through OnGetValues, in pre-order, duplicates kept.
    std::unique_ptr<TStringList> GetSubfolderValues();

    TTrItems& Children() { return children_; }
    const TTrItems& Children() const { return children_; }

    TGetValuesEvent OnGetValues;
    TTrItemEvent OnChanged;
    void Changed();

private:
    friend class TTrItems;
    void AppendSubfolderValues(TStringList& out);

    TTrItem* parent_ = nullptr;
    std::string name_;
    TStringList values_;
    TTrItems children_{this};
};

class TTrTree {
public:
    explicit TTrTree(TGetValuesEvent onGetValues = {}, TGetHelpContextsEvent onGetHelpContexts = {});
    TTrTree(const TTrTree&) = delete;
    TTrTree& operator=(const TTrTree&) = delete;

    TTrItem& Root() { return *root_; }
    const TTrItem& Root() const { return *root_; }
    bool Modified() const { return modified_; }
    void SetModified(bool value) { modified_ = value; }
    const TGetHelpContextsEvent& OnGetHelpContexts() const { return onGetHelpContexts_; }

    // Replaces the tree by the one in the text (empty text: an empty tree).
    // Malformed XML raises xml::XmlError after the tree was emptied.  Clears
    // Modified.
    void LoadFromXml(std::string_view text);
    // The tree as XML text (Windows-1250, no declaration); clears Modified.
    std::string SaveToXml();

    // The first folder in pre-order with exactly this name; the empty name
    // finds the root; none when none.
    [[nodiscard]] TTrItem* FindByName(std::string_view name);
    // A copy of the folder's values (see TTrItem::GetValues); an empty list
    // when there is no such folder.
    std::unique_ptr<TStringList> ValuesOf(std::string_view name, bool recursive);
    // The folder's own values list; none when there is no such folder.
    TStringList* OwnValuesOf(std::string_view name);
    // The names of all folders but the root, sorted ignoring case,
    // duplicates kept.
    std::unique_ptr<TStringList> GetNames() const;
    // The first folder other than the root, in pre-order, whose own values
    // hold the value (case-insensitive).
    [[nodiscard]] TTrItem* FindFolderOf(std::string_view value);
    std::vector<TTrItem*> FoldersContaining(std::string_view value);
    std::string FolderNameOf(std::string_view value);
    // The folders holding the value, the root included as the byte 0x96, in
    // pre-order, joined by 0x95; empty when none.
    std::string FoldersOfValue(std::string_view value);
    // Makes the value a member of exactly the folders named in the text
    // (split at 0x95; 0x96 for the root; names compared ignoring case).
    // True when any folder changed.
    bool SetFoldersOfValue(std::string_view value, std::string_view text);
    bool FolderContains(std::string_view value, std::string_view folderName);
    // In every folder, the root included, the first entry equal to the old
    // value becomes the new value.
    void RenameValue(std::string_view oldValue, std::string_view newValue);
    // In every folder, the root included, the first entry equal to the value
    // is deleted; true when any folder lost one.
    bool RemoveValue(std::string_view value);
    bool IsRootEmpty() const { return root_->Values().Empty(); }

    // The folders' change event: sets Modified.
    void ItemChanged(TTrItem& folder);

    // Every folder in pre-order, the root first.
    std::vector<TTrItem*> AllFolders();

private:
    void NewRoot();

    TGetValuesEvent onGetValues_;
    TGetHelpContextsEvent onGetHelpContexts_;
    std::unique_ptr<TTrItem> root_;
    bool modified_ = false;
};

}  // namespace orv::util
