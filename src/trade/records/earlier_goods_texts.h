#pragma once

// The texts a document keeps for its positions in place of its goods
// records' (key "snaz" of its section in the positions store): per position
// index the name, unit and PKWiU code it printed, each counting only while
// its flag is set.  A saved document keeps the unit and code its positions
// were entered with, so that it prints them whatever becomes of the goods
// record (or when there is none); a renamed goods item leaves its old name
// here.

#include "util/records/str_obj.h"

#include <cstdint>
#include <string>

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
};

}  // namespace orv::trade
