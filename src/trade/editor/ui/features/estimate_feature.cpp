/*
 * Puts an estimate's own sections in place of the program's template while the estimate is edited,
 * and brings the template back afterwards.
 */
#include "trade/editor/ui/features/estimate_feature.h"

#include "trade/amounts/vat_rates.h"

namespace orv::trade::ui {

std::optional<VatTotals> EstimateFeature::Totals() const
{
    if (!Sections())
        return std::nullopt;
    return totals_;
}

TGrupyLista* EstimateFeature::Sections() const { return open_ ? links_.Template.Sections() : nullptr; }

bool EstimateFeature::Open(const std::optional<std::string>& stored)
{
    End(true);
    // The labels go in before the stored text is read, once for the shared links.
    if (!links_.Template.Loaded()) {
        links_.Template = SectionTemplate(host_->Rates().LabelsWithComponents());
        links_.Template.LoadOnce(links_.Read ? links_.Read() : std::string());
    }
    const bool damaged = links_.Template.Open(stored);
    open_ = true;
    return damaged;
}

void EstimateFeature::End(bool withWrite)
{
    if (!open_)
        return;
    // Lowered first, so the destructor's End does nothing after a normal end.
    open_ = false;
    (void)links_.Template.Close();
    if (withWrite && links_.Write)
        links_.Write(links_.Template.SettingsText());
}

}  // namespace orv::trade::ui
