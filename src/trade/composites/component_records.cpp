#include "trade/composites/component_records.h"

namespace orv::trade {}  // namespace orv::trade
