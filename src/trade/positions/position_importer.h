#pragma once

// The editor's import button asks for the positions of a stored document
// through this; the import window gives them (trade/imports/).

#include "model/section_codes.h"
#include "trade/positions/position_entry.h"

#include <optional>
#include <vector>

namespace orv::trade {

// Asks for a stored document and gives its positions.
class PositionImporter {
public:
    virtual ~PositionImporter() = default;
    // The positions to add to an open document of the kind; none when the
    // user cancelled or chose nothing that has positions.
    [[nodiscard]] virtual std::optional<std::vector<PositionRow>> TryChoosePositions(model::SectionCode target) = 0;
};

}  // namespace orv::trade
