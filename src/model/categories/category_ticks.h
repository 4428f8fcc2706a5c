#pragma once

// The categories of one entry while the user ticks them.  The program's list
// of categories (TKategorieLista) carries the ticks (Used) of the entry being
// edited only while a menu, a window or a shortcut is at work:
// MarkUsedInList ticks the entry's names in the list (adding the names the
// list lacks as Extra categories), the user ticks and unticks, and
// TakeUsedFromList reads the ticked names back into the entry and clears the
// list again.  Opening the menu, the window or using a shortcut on an entry
// thus stamps LastUsed of all its categories and clears their FirstUse.

#include "model/categories/categories.h"
#include "util/dates/date_time.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace orv::model {

// How many recently used categories the category menu and the click
// category chooser offer.
inline constexpr int kRecentCategoryCount = 15;

// The recently used categories: the list itself is sorted by LastUsed,
// earliest first; of its categories that are not Extra the last
// kRecentCategoryCount are taken, in the order of their names (case
// ignored).
std::vector<TKategoria*> RecentCategories(TKategorieLista& list);

// The text of a shortcut: "CTRL+F" and its number; "" for none.
std::string ShortcutText(int shortcut);

class CategoryTicks {
public:
    // The program's list, which the entry's names are looked up in; not
    // owned.
    TKategorieLista* Categories() const { return names_.Categories(); }
    void SetCategories(TKategorieLista* categories) { names_.SetCategories(categories); }

    const TUzyteKategorie& Names() const { return names_; }

    // The entry's names as CategoriesToText gives them.  Raises
    // util::AssertionFailed when no list is bound.
    std::string GetText() const;
    // ResetMarks, then the names of the text.  Raises util::AssertionFailed
    // when no list is bound.
    void SetText(std::string_view text);

    // Ticks the entry's names in the program's list in the entry's order
    // (UseOrder 1, 2, ...), adding a name the list lacks as an Extra
    // category.  Clears Changed and Stale.
    void MarkUsedInList(DateTime now = util::Now());
    // Unless Stale: the entry's names become the ticked categories in
    // UseOrder (the entry's order, then those ticked later in the order they
    // were ticked); then the ticks are cleared and the Extra categories
    // leave the list.  True when the entry's names were taken and Changed
    // was set.
    [[nodiscard]] bool TakeUsedFromList();
    // Clears the list's ticks and its Extra categories; the list no longer
    // reflects the entry (Stale).
    void ResetMarks();

    // Ticks or unticks one category of the program's list for the entry:
    // MarkUsedInList, `beforeToggle` (the rename on first use), the toggle,
    // TakeUsedFromList.  True when the entry changed.
    [[nodiscard]] bool Toggle(TKategoria& category, const std::function<void(TKategoria&)>& beforeToggle = {},
                              DateTime now = util::Now());

    // The user changed a tick since MarkUsedInList.
    bool Changed = false;
    // The ticks of the program's list do not reflect the entry.
    bool Stale = true;

private:
    TKategorieLista& Bound() const;

    TUzyteKategorie names_;
};

}  // namespace orv::model
