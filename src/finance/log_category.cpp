/*
 * Defines the category object that the finance code's log lines use.
 */
#include "finance/log_category.h"

namespace orv::finance {

Q_LOGGING_CATEGORY(Log, "orv.finance")

}  // namespace orv::finance
