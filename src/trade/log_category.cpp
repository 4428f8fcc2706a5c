/*
 * Holds the single definition behind the category the header declares.
 */
#include "trade/log_category.h"

namespace orv::trade {

Q_LOGGING_CATEGORY(Log, "orv.trade")

}  // namespace orv::trade
