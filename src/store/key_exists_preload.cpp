/*
 * Keeps in memory the names of the sections that have one key. A null cache_ means nothing is
 * loaded: Contains then triggers the load, while Refresh leaves it alone.
 */
#include "store/key_exists_preload.h"

#include "util/list_routines/string_list_routines.h"

namespace orv::store {

TKeyExistsPreload::TKeyExistsPreload(TBiggerIniFile& store, std::string key) : store_(store), key_(std::move(key)) {}

bool TKeyExistsPreload::Contains(std::string_view section)
{
    EnsureLoaded();
    return cache_->IndexOf(section) >= 0;
}

void TKeyExistsPreload::Refresh(std::string_view section)
{
    if (!cache_)
        return;
    // Adding a section already listed changes nothing, as the list ignores duplicates.
    if (store_.KeyExists(section, key_))
        cache_->Add(std::string(section));
    else
        util::DeleteStringFromList(*cache_, section, false);
}

void TKeyExistsPreload::EnsureLoaded()
{
    if (!cache_)
        Load();
}

void TKeyExistsPreload::Load()
{
    // The list is filled apart and replaces cache_ only when complete, so an exception from the
    // store leaves the earlier state.
    auto list = std::make_unique<util::TStringList>();
    const TSectionList& sections = store_.SectionList();
    for (int i = 0; i < store_.SectionCount(); ++i)
        if (store_.KeyExists(sections.Name(i), key_))
            list->Add(sections.Name(i));
    list->SetDuplicates(util::TDuplicates::dupIgnore);
    // Sorting after the loop orders the names once instead of at every insertion.
    list->SetSorted(true);
    cache_ = std::move(list);
}

}  // namespace orv::store
