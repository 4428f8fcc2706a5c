/*
 * Lends the ticks of a shared list to one entry at a time: marking writes the entry's names into
 * the list as ticks, and taking reads them back and wipes the list. Each take needs its own
 * marking first, since taking leaves no ticks behind. Stale blocks a take after a reset, so it
 * cannot overwrite the entry's names.
 */
#include "model/categories/category_ticks.h"

#include "util/errors.h"
#include "util/text/locale_compare.h"

#include <algorithm>
#include <memory>

namespace orv::model {

using namespace orv::util;

std::vector<TKategoria*> RecentCategories(TKategorieLista& list)
{
    list.Sort([](const util::TStrClass& a, const util::TStrClass& b) {
        const DateTime left = static_cast<const TKategoria&>(a).LastUsed;
        const DateTime right = static_cast<const TKategoria&>(b).LastUsed;
        return left < right ? -1 : left > right ? 1 : 0;
    });
    std::vector<TKategoria*> recent;
    // Walks from the latest use backwards; skipped Extra categories do not count towards the
    // limit.
    for (int i = list.Count() - 1; i >= 0 && static_cast<int>(recent.size()) < kRecentCategoryCount; --i)
        if (!list.GetItem(i)->Extra)
            recent.push_back(list.GetItem(i));
    // Sorting by name must follow the cut, or the alphabet would decide which categories are kept.
    std::stable_sort(recent.begin(), recent.end(),
                     [](const TKategoria* a, const TKategoria* b) { return AnsiCompareText(a->Name, b->Name) < 0; });
    return recent;
}

std::string ShortcutText(int shortcut)
{
    return shortcut == TKategoria::kNoShortcut ? std::string() : "CTRL+F" + std::to_string(shortcut);
}

TKategorieLista& CategoryTicks::Bound() const
{
    if (names_.Categories() == nullptr)
        throw AssertionFailed();
    return *names_.Categories();
}

std::string CategoryTicks::GetText() const
{
    // Called only for its check that a list is bound.
    Bound();
    return CategoriesToText(names_);
}

void CategoryTicks::SetText(std::string_view text)
{
    Bound();
    // The ticks still describe the old names, so they go before the new text is read.
    ResetMarks();
    TextToCategories(names_, text);
}

void CategoryTicks::MarkUsedInList(DateTime now)
{
    TKategorieLista& list = Bound();
    for (int i = 0; i < names_.Count(); ++i) {
        TKategoria* category = list.FindByName(names_[i]);
        if (category == nullptr) {
            auto extra = std::make_unique<TKategoria>();
            extra->Name = names_[i];
            extra->Extra = true;
            // The pointer is taken before ownership moves into the list.
            category = extra.get();
            list.Add(std::move(extra));
        }
        category->SetUsed(true, now);
        category->UseOrder = i + 1;
    }
    Changed = false;
    Stale = false;
}

bool CategoryTicks::TakeUsedFromList()
{
    if (Stale)
        return false;
    TKategorieLista& list = Bound();
    names_.Clear();
    for (const TKategoria* category : list.GetUsedInOrder())
        names_.Add(category->Name);
    const bool changed = Changed;
    // The names have been collected by now. Unticking comes before the deletion because an Extra
    // category still ticked does not count as unused.
    list.ClearUsed();
    list.DeleteUnusedExtras();
    return changed;
}

void CategoryTicks::ResetMarks()
{
    TKategorieLista& list = Bound();
    list.ClearUsed();
    list.DeleteUnusedExtras();
    Stale = true;
}

bool CategoryTicks::Toggle(TKategoria& category, const std::function<void(TKategoria&)>& beforeToggle, DateTime now)
{
    // Marking first gives category its true state for this entry before the flip. A rename in
    // beforeToggle reaches the entry because names are read back from the list. An unticked Extra
    // category is deleted by the final take, so callers must not use the reference afterwards.
    MarkUsedInList(now);
    if (beforeToggle)
        beforeToggle(category);
    category.SetUsed(!category.Used, now);
    Changed = true;
    return TakeUsedFromList();
}

}  // namespace orv::model
