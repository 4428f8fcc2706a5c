/*
 * Reads the main list's options, or gives default-constructed ones without it.
 */
#include "model/services/item_services.h"

namespace orv::model {

TItemOptions ItemOptions(const TItemServices* services)
{
    return services && services->MainList ? services->MainList->Options() : TItemOptions{};
}

}  // namespace orv::model
