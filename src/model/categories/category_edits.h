#pragma once

// The changes the all-categories window makes to its working copy of the
// program's list: renames (and merges into a category of the same name),
// removals, colours, shortcuts and the order of the list.  Renames are
// recorded as pairs (old name, new name) so that the owner of the entries
// can rename the entries' names the same way (RenameCategories).

#include "model/categories/categories.h"
#include "util/lists/string_list.h"

#include <functional>
#include <string>
#include <string_view>

namespace orv::model {

// The colour of a new category: the first colour 1..25 that no category of
// the list has; 1 when all are taken.
int FirstFreeCategoryColor(const TKategorieLista& list);

// The question of a merge: "Kategoria „existing” już istnieje. Czy chcesz
// połączyć kategorie „current” i „existing”?"
std::string MergeQuestion(std::string_view existing, std::string_view current);
// The question before a category is removed, its second paragraph after
// 0x95.
std::string DeleteQuestion(std::string_view name);
// The question before a shortcut is taken from its holder.
std::string ShortcutQuestion(std::string_view holder, std::string_view category);

enum class CategorySortColumn : int { kName = 0, kShortcut = 1 };

class CategoryEdits {
public:
    // Works on `list` (not owned).
    explicit CategoryEdits(TKategorieLista& list) : list_(list) {}

    TKategorieLista& List() const { return list_; }

    // Asked before a category is merged into the one that already has the
    // new name; true merges.
    using ConfirmMerge = std::function<bool(const TKategoria& existing, const TKategoria& current)>;

    enum class RenameResult { kUnchanged, kRenamed, kMerged, kRefused };
    // Renames the category to the trimmed text with its first letter in
    // upper case.  An empty text, or one equal to the current name (case
    // ignored), changes nothing.  When another category has the name, the
    // merge is asked: Yes removes the other category (its tick passes to
    // this one) and renames this one; No changes nothing.  A rename is
    // recorded in OldNames and NewNames.
    RenameResult Rename(TKategoria& category, std::string_view text, const ConfirmMerge& confirmMerge);

    enum class DeleteResult { kFreed, kMadeExtra };
    // Removes the category at index: a ticked category stays for the entry
    // as an Extra one without colour and shortcut (it leaves the program's
    // list when the entry's ticks are taken back); any other is freed.
    DeleteResult Delete(int index);

    void SetColor(TKategoria& category, int color);
    // The category other than `category` that holds the shortcut; none for
    // no shortcut.
    [[nodiscard]] TKategoria* FindShortcutHolder(const TKategoria& category, int shortcut) const;
    void SetShortcut(TKategoria& category, int shortcut);

    // Sorts the list: by name (case ignored), or by shortcut number with the
    // name as the tie-break.
    void Sort(CategorySortColumn column, bool descending);

    // The renames in the order they were made.
    util::TStringList OldNames;
    util::TStringList NewNames;
    // Something of the list changed.
    bool Modified = false;

private:
    TKategorieLista& list_;
};

}  // namespace orv::model
