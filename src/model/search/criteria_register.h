#pragma once

// The register of the criteria lists, one per kind of entry, kept by the
// main window for the whole run: it registers the lists at start, reads
// them from the company settings and writes them back at exit.
//
// Stored form (company settings, section "ostatnie", key "szukacze2"): per
// registered list a group of six fields, all fields of all groups joined
// with 0x95:
//   1. the kind code as a packed integer;
//   2. the recent texts joined with 0x97;
//   3. their DOS date-times as packed integers joined with 0x97;
//   4. the saved criteria: the list's escaped text;
//   5. the name of the secondary criterion ("" for none);
//   6. the search text last applied.
// Reading applies the last search text again, so a list comes back with
// the search that was applied when it was written.

#include "model/search/criteria.h"
#include "model/section_codes.h"
#include "store/bigger_ini_file.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orv::model {

class TSzukaczeListaLista {
public:
    static constexpr std::string_view kSettingsSection = "ostatnie";
    static constexpr std::string_view kSettingsKey = "szukacze2";

    // Takes the list over; returns it.
    TSzukaczeLista* Register(std::unique_ptr<TSzukaczeLista> list);
    // The first list of that kind; none when none.
    [[nodiscard]] TSzukaczeLista* FindByKind(SectionCode kind) const;
    int Count() const { return static_cast<int>(lists_.size()); }
    TSzukaczeLista* Items(int index) const { return lists_.at(static_cast<size_t>(index)).get(); }

    std::string SaveToText() const;
    // Groups of kinds not registered are skipped; a registered list that no
    // group names is reset to its defaults.
    void LoadFromText(std::string_view text);

    void LoadFromSettings(store::TBiggerIniFile& settings);
    void SaveToSettings(store::TBiggerIniFile& settings) const;

private:
    std::vector<std::unique_ptr<TSzukaczeLista>> lists_;
};

}  // namespace orv::model
