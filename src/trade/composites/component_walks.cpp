#include "trade/composites/component_walks.h"

namespace orv::trade {}  // namespace orv::trade
