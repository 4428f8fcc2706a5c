#pragma once

// A series of invoices set up over the document open in the editor: it
// waits for the template's next save by OK and then issues its copies.  The
// series fills it; the editor only asks.

#include "model/section_codes.h"

#include <string>
#include <string_view>

namespace orv::trade {

class PendingInvoiceSeries {
public:
    virtual ~PendingInvoiceSeries() = default;
    // A series waits for the save of this document (its key before the
    // save).
    [[nodiscard]] virtual bool IsPendingFor(model::SectionCode kind, std::string_view key) const = 0;
    // The template was saved under the key by OK: the series runs (its
    // state is cleared however it ends).
    virtual void RunAfterSave(model::SectionCode kind, const std::string& key) = 0;
    // The template's editing ended without that save: the series is
    // dropped.
    virtual void Abandon(model::SectionCode kind, std::string_view key) = 0;
};

}  // namespace orv::trade
