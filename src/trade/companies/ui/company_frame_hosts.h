#pragma once

// The company block in its hosts.  Each host (the document editor, the
// companies page, the own-company window) makes its own TFirma and lays it
// out with PlaceCompanyFrame: the caption ("Dostawca" for orders, purchases
// and waste records in the editor, "Odbiorca" for the other documents,
// "Firma" elsewhere), the main-host flag, the identifier's drop-down (the
// editor only), the block disabled for waste records, the layout of the own
// company, and "Opcje »" as the host last left it (always closed in the
// own-company window).

#include "model/section_codes.h"
#include "trade/companies/ui/company_frame.h"

#include <string>
#include <string_view>

namespace orv::trade::ui {

// "Opcje »" per host, kept for the run; the composition owns one.  Keys:
// "firma-inne" (the document editor) and "firmy-inne" (the companies page)
// of the view settings' section "firmy".
class CompanyFrameHostMemory {
public:
    bool OptionsShown(CompanyFrameHost host) const;
    // The own-company window keeps nothing.
    void SetOptionsShown(CompanyFrameHost host, bool shown);
    // The view-settings key of the host; empty for the own-company window.
    static std::string_view Key(CompanyFrameHost host);

private:
    bool editor_ = false;
    bool companies_ = false;
};

// The caption of the block in the host for the section.
std::string CompanyFrameCaption(CompanyFrameHost host, model::SectionCode section);

// Lays the block out for its host.  In the editor on the goods section (no
// document) the block is emptied.
void PlaceCompanyFrame(TFirma& frame, CompanyFrameHost host, model::SectionCode section,
                       CompanyFrameHostMemory& memory);

}  // namespace orv::trade::ui
