/*
 * Defines the logging category under which the controls write messages.
 */
#include "controls/log_category.h"

namespace orv::controls {

Q_LOGGING_CATEGORY(Log, "orv.controls")

}  // namespace orv::controls
