/*
 * Defines the category object that the header's declaration refers to.
 */
#include "output/log_category.h"

namespace orv::output {

Q_LOGGING_CATEGORY(Log, "orv.output")

}  // namespace orv::output
