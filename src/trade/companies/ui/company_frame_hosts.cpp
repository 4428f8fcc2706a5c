/*
 * Sets a company block up for the place that shows it and remembers, place by place, whether its
 * options were open. PlaceCompanyFrame leads: it hands host and section to the frame, takes the
 * caption from CompanyFrameCaption and the remembered state from CompanyFrameHostMemory, then
 * applies the view settings. The frame keeps a pointer to that memory and writes option clicks
 * into it, so the memory has to outlive the frame's use of it.
 */
#include "trade/companies/ui/company_frame_hosts.h"

#include "platform/win1250.h"

namespace orv::trade::ui {

using model::SectionCode;

bool CompanyFrameHostMemory::OptionsShown(CompanyFrameHost host) const
{
    switch (host) {
    case CompanyFrameHost::kDocumentEditor: return editor_;
    case CompanyFrameHost::kCompaniesPage: return companies_;
    case CompanyFrameHost::kOwnCompanyWindow: return false;
    }
    return false;
}

void CompanyFrameHostMemory::SetOptionsShown(CompanyFrameHost host, bool shown)
{
    if (host == CompanyFrameHost::kDocumentEditor)
        editor_ = shown;
    else if (host == CompanyFrameHost::kCompaniesPage)
        companies_ = shown;
}

std::string_view CompanyFrameHostMemory::Key(CompanyFrameHost host)
{
    switch (host) {
    case CompanyFrameHost::kDocumentEditor: return "firma-inne";
    case CompanyFrameHost::kCompaniesPage: return "firmy-inne";
    case CompanyFrameHost::kOwnCompanyWindow: return {};
    }
    return {};
}

std::string CompanyFrameCaption(CompanyFrameHost host, SectionCode section)
{
    if (host != CompanyFrameHost::kDocumentEditor)
        return "Firma";
    switch (section) {
    case SectionCode::kOrder:
    case SectionCode::kPurchase:
    case SectionCode::kWaste: return "Dostawca";
    default: return "Odbiorca";
    }
}

void PlaceCompanyFrame(TFirma& frame, CompanyFrameHost host, SectionCode section, CompanyFrameHostMemory& memory)
{
    const bool editor = host == CompanyFrameHost::kDocumentEditor;
    frame.SetPlacement({.Host = host, .Section = section, .MainHost = true, .Autocomplete = editor});
    frame.SetCaption(CompanyFrameCaption(host, section));
    frame.SetOwnCompanyWindow(host == CompanyFrameHost::kOwnCompanyWindow);
    // The memory is detached while the remembered state is put in, so that setting it cannot write
    // back into the flag of any host.
    frame.SetHostMemory(nullptr);
    frame.SetOptionsShown(memory.OptionsShown(host));
    frame.SetHostMemory(&memory);
    frame.setEnabled(!(editor && section == SectionCode::kWaste));
    frame.ApplyViewSettings();
    if (editor && section == SectionCode::kGoods) {
        frame.SetIdentifierText("");
        frame.ForceReload();
    }
}

}  // namespace orv::trade::ui
