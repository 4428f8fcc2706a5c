#pragma once

// Whether the sections of a store have one key, for thousands of sections
// without a query each: the sorted list of the sections that have the key
// is read once, at the first question, and kept up to date by Refresh,
// which every writer of the key calls for the section it changed.  The
// main window keeps one over the goods store and the key "sklad".

#include "store/bigger_ini_file.h"
#include "util/lists/string_list.h"

#include <memory>
#include <string>
#include <string_view>

namespace orv::store {

class TKeyExistsPreload {
public:
    // The store must outlive this object; nothing is read yet.
    TKeyExistsPreload(TBiggerIniFile& store, std::string key);

    // Whether the section (any case) has the key; loads the list first.
    bool Contains(std::string_view section);
    // Asks the store again about one section and adds or removes it; does
    // nothing before the list is loaded (the load will see the change).
    void Refresh(std::string_view section);
    bool IsLoaded() const { return cache_ != nullptr; }
    void EnsureLoaded();
    // Reads the list: every section of the store that has the key.
    void Load();

private:
    TBiggerIniFile& store_;
    std::string key_;
    // Sorted, compared without regard to case, duplicates ignored.
    std::unique_ptr<util::TStringList> cache_;
};

}  // namespace orv::store
