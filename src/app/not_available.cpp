/*
 * Writes one warning per object: the mutable flag, set from a const method, silences every later
 * call, whatever its name, so the log names only the first call.
 */
#include "app/not_available.h"

#include <QString>

#include <string>
#include <utility>

namespace orv::app {

NotAvailable::NotAvailable(std::string service, Category category) : service_(std::move(service)), category_(category)
{}

void NotAvailable::LogOnce(std::string_view call) const
{
    if (logged_)
        return;
    logged_ = true;
    qCWarning(category_).noquote() << QString::fromStdString("not available in this program yet: " + service_ + " (" +
                                                             std::string(call) + "); it answers that there is none");
}

}  // namespace orv::app
