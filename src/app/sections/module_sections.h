#pragma once

// The sections each installed module brings to the go-to list, the ones a
// module keeps off until the user switches them on, and the default order
// of all sections.

#include "model/section_codes.h"

#include <vector>

namespace orv::app {

class TModuly;

struct ModuleSectionsOptions {
    // Every section of the program in the default order, whatever is
    // installed.
    bool All = false;
    // The installed modules' sections that stay off until switched on.
    bool HiddenByDefault = false;
};

// The sections of the installed modules, in the order of the module table
// (3, 6, 8, 4, 11, 0, 1, 7, then goods, companies and reports), each once;
// the companies always.  With .All the default order of all sections; with
// .HiddenByDefault those hidden by default (invoices and receipts beside
// bills, bills without them, the tax book beside the lump-sum ledger, the
// lump-sum ledger without it, the waste records without the tax book).
std::vector<model::SectionCode> GetModuleSections(const TModuly& modules, ModuleSectionsOptions options = {});

}  // namespace orv::app
