#include "app/startup/data_conversions_hook.h"

namespace orv::app {

void RunDataConversions(Session& /*session*/)
{
    // Nothing to convert yet: the conversion chain is filled in here, in
    // its order, by the part of the program that imports older data.  It
    // runs after the options and lists are read and before the categories,
    // folder trees and the go-to list are loaded.
}

}  // namespace orv::app
