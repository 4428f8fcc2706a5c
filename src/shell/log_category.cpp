/*
 * Defines the one category object that the header's declaration refers to.
 */
#include "shell/log_category.h"

namespace orv::shell {

Q_LOGGING_CATEGORY(Log, "orv.shell")

}  // namespace orv::shell
