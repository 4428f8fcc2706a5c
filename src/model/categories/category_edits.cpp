/*
 * Applies edits straight to the list it was given and words the questions that go with them. Only
 * Rename asks anything itself, through its callback and before it changes a thing. Delete,
 * SetColor and SetShortcut act at once, so a caller that wants consent must get it first;
 * SetShortcut also leaves another holder's shortcut in place, which FindShortcutHolder can reveal
 * beforehand. Edits raise Modified and nothing here lowers it, while a mere Sort leaves it alone.
 */
#include "model/categories/category_edits.h"

#include "platform/win1250.h"
#include "util/records/packed_record.h"
#include "util/text/locale_compare.h"
#include "util/text/text_helpers.h"

#include <algorithm>

namespace orv::model {

using namespace orv::util;
using namespace orv::literals;

namespace {

std::string Quoted(std::string_view name) { return "„"_w + std::string(name) + "”"_w; }

int CompareByName(const TKategoria& a, const TKategoria& b) { return AnsiCompareText(a.Name, b.Name); }

int CompareByShortcut(const TKategoria& a, const TKategoria& b)
{
    // Categories with equal values, such as those without a shortcut, fall through to the name.
    if (a.Shortcut != b.Shortcut)
        return a.Shortcut < b.Shortcut ? -1 : 1;
    return CompareByName(a, b);
}

}  // namespace

int FirstFreeCategoryColor(const TKategorieLista& list)
{
    for (int color = 1; color <= kLastCategoryColor; ++color) {
        bool taken = false;
        // With colours 1, 2 and 4 in use, 1 and 2 are found taken and 3 is returned.
        for (int i = 0; i < list.Count() && !taken; ++i)
            taken = list.GetItem(i)->Color == color;
        if (!taken)
            return color;
    }
    return 1;
}

std::string MergeQuestion(std::string_view existing, std::string_view current)
{
    return "Kategoria "_w + Quoted(existing) + " już istnieje. Czy chcesz połączyć kategorie "_w + Quoted(current) +
           " i " + Quoted(existing) + "?";
}

std::string DeleteQuestion(std::string_view name)
{
    return "Czy na pewno chcesz usunąć kategorię "_w + Quoted(name) + "?" + kFieldSeparator +
           "Usuwając tę kategorię usuniesz ją z głównej listy kategorii ale nie wpłynie to na poprzednio "
           "skategoryzowane elementy."_w;
}

std::string ShortcutQuestion(std::string_view holder, std::string_view category)
{
    return "Kategoria "_w + Quoted(holder) +
           " już używa tego skrótu klawiszowego. Czy na pewno chcesz przepisać go do kategorii "_w + Quoted(category) +
           "?";
}

CategoryEdits::RenameResult CategoryEdits::Rename(TKategoria& category, std::string_view text,
                                                  const ConfirmMerge& confirmMerge)
{
    std::string name = Trim(text);
    // The empty test must come before name[0] is touched. As case is ignored, retyping a name in
    // other case counts as unchanged.
    if (name.empty() || AnsiSameText(name, category.Name))
        return RenameResult::kUnchanged;
    name[0] = AnsiUpperChar(name[0]);
    RenameResult result = RenameResult::kRenamed;
    if (TKategoria* existing = list_.FindByName(name); existing != nullptr && existing != &category) {
        // A missing callback counts as a refusal. Nothing has been written yet, so refusing leaves
        // the list and the recorded names as they were.
        if (!confirmMerge || !confirmMerge(*existing, category))
            return RenameResult::kRefused;
        // The tick is passed on before the deletion because existing must not be read afterwards.
        if (existing->Used && !category.Used)
            category.SetUsed(true);
        list_.DeleteItem(existing);
        result = RenameResult::kMerged;
    }
    // Both names are recorded before the assignment overwrites one and moves the other. Renaming A
    // to B and then B to C records two pairs, to be replayed in that order.
    OldNames.Add(category.Name);
    NewNames.Add(name);
    category.Name = std::move(name);
    Modified = true;
    return result;
}

CategoryEdits::DeleteResult CategoryEdits::Delete(int index)
{
    TKategoria* category = list_.GetItem(index);
    Modified = true;
    if (category->Used) {
        category->Extra = true;
        category->Color = kNoCategoryColor;
        category->Shortcut = TKategoria::kNoShortcut;
        return DeleteResult::kMadeExtra;
    }
    list_.DeleteAt(index);
    return DeleteResult::kFreed;
}

void CategoryEdits::SetColor(TKategoria& category, int color)
{
    // Clamping comes before the narrowing: 300 becomes kLastCategoryColor, whereas casting first
    // would turn it into 44.
    category.Color = static_cast<std::uint8_t>(std::clamp(color, kNoCategoryColor, kLastCategoryColor));
    Modified = true;
}

TKategoria* CategoryEdits::FindShortcutHolder(const TKategoria& category, int shortcut) const
{
    if (shortcut == TKategoria::kNoShortcut)
        return nullptr;
    // Searched from the end, so the last holder wins if several share the shortcut.
    for (int i = list_.Count() - 1; i >= 0; --i)
        if (list_.GetItem(i) != &category && list_.GetItem(i)->Shortcut == shortcut)
            return list_.GetItem(i);
    return nullptr;
}

void CategoryEdits::SetShortcut(TKategoria& category, int shortcut)
{
    category.Shortcut = shortcut;
    Modified = true;
}

void CategoryEdits::Sort(CategorySortColumn column, bool descending)
{
    const auto compare = column == CategorySortColumn::kShortcut ? CompareByShortcut : CompareByName;
    list_.Sort([compare, descending](const TStrClass& a, const TStrClass& b) {
        const int order = compare(static_cast<const TKategoria&>(a), static_cast<const TKategoria&>(b));
        // Negating the whole result reverses the tie-break by name as well.
        return descending ? -order : order;
    });
}

}  // namespace orv::model
