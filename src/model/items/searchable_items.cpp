/*
 * Keeps a list of named entries in step with the names a derived class supplies. Refresh builds
 * everything at first use and later replaces only the pending names; AddElement creates each entry
 * with its categories. CollectKeys refreshes, applies the main list's criteria to View3 and writes
 * out its keys.
 */
#include "model/items/searchable_items.h"

#include "model/search/card_criteria.h"

namespace orv::model {

using namespace orv::util;

TStringList MakePendingNames()
{
    TStringList names;
    names.SetDuplicates(TDuplicates::dupIgnore);
    names.SetSorted(true);
    return names;
}

TElementyLista::TElementyLista(const TCardServices* services)
    : TSzukaczStrList(services), pendingNames_(MakePendingNames())
{}

void TElementyLista::Refresh()
{
    if (loaded_) {
        if (pendingNames_.Empty())
            return;
        MainView().Rebuild();
        const TStringList names = CreateNameList();
        for (const TStringItem& pending : pendingNames_) {
            // The old entry goes in either case and comes back only if the name is still listed,
            // so a deleted name vanishes and a changed one is read anew.
            if (TNotatnikStrClass* entry = FindByKey(pending.Str))
                FreeItem(entry);
            if (names.IndexOf(pending.Str) >= 0)
                AddElement(pending.Str);
        }
    } else {
        ClearItems();
        const TStringList names = CreateNameList();
        SetCapacity(names.Count());
        for (const TStringItem& name : names)
            AddElement(name.Str);
        loaded_ = true;
    }
    pendingNames_.Clear();
}

TNotatnikStrClass* TElementyLista::AddElement(std::string_view name)
{
    std::unique_ptr<TNotatnikStrClass> entry = NewCard();
    entry->Key = std::string(name);
    entry->Categories = ReadCategories(name);
    TNotatnikStrClass* added = entry.get();
    Add(std::move(entry));
    return added;
}

void TElementyLista::CollectKeys(TStringList& strings)
{
    Refresh();
    const TItemServices* services = ItemServices();
    if (services && services->MainList)
        if (const TSzukacz* applied = services->MainList->AppliedCriteria())
            View3().Filter().Assign(*applied);
    // Rebuilt after the assignment, so that the keys follow the new criteria.
    View3().Rebuild();
    strings.Clear();
    for (const TNotatnikStrClass* entry : View3())
        strings.Add(entry->Key);
}

}  // namespace orv::model
