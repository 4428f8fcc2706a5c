#pragma once

// The own fields a user defines per card kind: each definition a name and a
// few display flags, the definitions of one kind kept as one packed list in
// section "firmy" of the company settings under "moje" and the kind code.

#include "model/section_codes.h"
#include "store/bigger_ini_file.h"
#include "util/records/str_obj.h"

#include <string>

namespace orv::model {

class TMojePole : public util::TStrObj {
public:
    // Windows-1250 text; may be empty.
    std::string Name;
    bool FirstUpper = false;
    bool AllUpper = false;
    // The field takes a whole row.
    bool Wide = false;
    // Printed on the company's documents.
    bool Print = false;

    void ExchangeFields() override;
};

class TMojePolaLista : public util::TStrObjListOf<TMojePole> {
public:
    TMojePole* GetItem(int index) const { return Items(index); }
};

// "moje" followed by the kind code as decimal text.
std::string OwnFieldsKey(SectionCode kind);
// The definitions of a kind (none when the key is absent).
void ReadOwnFields(store::TBiggerIniFile& settings, SectionCode kind, TMojePolaLista& fields);
// Writes the definitions; an empty list leaves no key.
void WriteOwnFields(store::TBiggerIniFile& settings, SectionCode kind, const TMojePolaLista& fields);

}  // namespace orv::model
