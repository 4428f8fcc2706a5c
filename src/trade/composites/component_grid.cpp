#include "trade/composites/component_grid.h"

namespace orv::trade {}  // namespace orv::trade
