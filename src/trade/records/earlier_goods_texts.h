#pragma once

// The texts a document keeps for its positions in place of its goods
// records' (key "snaz" of its section in the positions store): per position
// index the name, unit and PKWiU code it printed, each counting only while
// its flag is set.  A document names its goods by text and takes the unit
// and the code from the goods record when it is shown or printed; when a
// goods item is later renamed or gets another unit or code, the documents
// already written keep the texts they had here, so that they go on printing
// what they printed.  Only sales-side kinds keep them (1, 5, 7, 8, 10, 13).

#include "model/section_codes.h"
#include "store/bigger_ini_file.h"
#include "util/records/str_obj.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace orv::trade {

// Exchanged as: the position index (packed integer), the name, the unit,
// the code, then the three flags.
class TStaraNazwa : public util::TStrObj {
public:
    std::int32_t Position = 0;
    std::string Name;
    std::string Unit;
    std::string Pkwiu;
    bool NameKept = false;
    bool UnitKept = false;
    bool PkwiuKept = false;

    void ExchangeFields() override;
};

class TStaraNazwaTowaru : public util::TStrObjListOf<TStaraNazwa> {
public:
    // The first entry of the position; with create a new one appended when
    // there is none, else none.
    [[nodiscard]] TStaraNazwa* FindEntry(int position, bool create);

    // Keep the name (the unit, the code) the position had, unless one is
    // kept already: a kept text is never overwritten.  A code that is only
    // its edit mask is kept as empty.  Changed() tells whether anything was
    // kept.
    void KeepOldName(int position, std::string_view name);
    void KeepOldUnit(int position, std::string_view unit);
    void KeepOldPkwiu(int position, std::string_view code);

    // The list of "snaz" of the section (empty when absent).
    void Load(store::TBiggerIniFile& positions, std::string_view section);
    // Writes "snaz", or removes it when the list is empty.
    void Save(store::TBiggerIniFile& positions, std::string_view section) const;

    bool Changed() const { return changed_; }
    void ClearChanged() { changed_ = false; }

private:
    // The text and its flag, unless the flag is set already.
    void KeepText(std::string& text, bool& kept, std::string value);

    bool changed_ = false;
};

// Kinds whose documents keep the texts (1, 5, 7, 8, 10, 13).
bool KeepsEarlierGoodsTexts(model::SectionCode kind);

}  // namespace orv::trade
