/*
 * Defines the one log category that the app code writes to.
 */
#include "app/log_category.h"

namespace orv::app {

Q_LOGGING_CATEGORY(Log, "orv.app")

}  // namespace orv::app
