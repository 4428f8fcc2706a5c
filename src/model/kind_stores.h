#pragma once

// The header stores of the entry kinds, opened on first use and kept by the
// main window.

#include "model/section_codes.h"
#include "store/bigger_ini_file.h"

namespace orv::model {

class TKindStores {
public:
    virtual ~TKindStores() = default;

    // The header store of the kind (its sections are the entries' keys);
    // null for a code that has no store.
    virtual store::TBiggerIniFile* GetKindStore(SectionCode kind) = 0;
};

}  // namespace orv::model
