#pragma once

// Colours by numeric identifier, with a default colour for identifiers
// that have none.

#include "util/records/str_obj.h"

#include <cstdint>

namespace orv::model {

// Exchanged as two packed integers: Id, then Color.
class TKolorID : public util::TStrObj {
public:
    std::int32_t Id = 0;
    // A colour value 0x00BBGGRR.
    std::int32_t Color = 0;

    void ExchangeFields() override;
};

class TKoloryIDLista : public util::TStrObjListOf<TKolorID> {
public:
    // The default of the program's list.
    static constexpr std::int32_t kProgramDefaultColor = 15062946;  // 0xE5D7A2

    explicit TKoloryIDLista(std::int32_t defaultColor) : defaultColor_(defaultColor) {}

    std::int32_t DefaultColor() const { return defaultColor_; }

    // The first entry of that identifier; when there is none and add is set,
    // a new one appended; otherwise none.
    [[nodiscard]] TKolorID* Find(std::int32_t id, bool add);
    // The entry's colour, or the default (nothing is added).
    std::int32_t ColorOf(std::int32_t id) const;
    void SetColor(std::int32_t id, std::int32_t color);

private:
    TKolorID* Existing(std::int32_t id) const;

    std::int32_t defaultColor_;
};

}  // namespace orv::model
