#include "trade/composites/component_substitutes.h"

namespace orv::trade {}  // namespace orv::trade
