#pragma once

// The sections of cost estimates kept from one estimate to the next: the
// template an estimate opens with (read once from the program's lists),
// the estimate's own sections in its place while it is edited, the sums
// of every section as the document's totals, and the template taking over
// again when the editing ends (its new text handed back to the lists).
// Without it a cost estimate keeps one section of its own.

#include "trade/editor/ui/editor_feature.h"
#include "trade/estimates/estimate_sections.h"

#include <optional>
#include <string>

namespace orv::trade::ui {

class EstimateFeature final : public EditorFeature {
public:
    static constexpr EditorFeatureSlot kSlot = EditorFeatureSlot::kEstimate;
    explicit EstimateFeature(EstimateSectionLinks& links) : links_(links) {}
    // An estimate still open gives the template back, its text unwritten.
    ~EstimateFeature() override { End(false); }
    EstimateFeature(const EstimateFeature&) = delete;
    EstimateFeature& operator=(const EstimateFeature&) = delete;
    static EditorFeatureFactory Factory(EstimateSectionLinks& links)
    {
        return [&links] { return std::make_unique<EstimateFeature>(links); };
    }

    EditorFeatureSlot Slot() const override { return kSlot; }
    void Attach(EditorHost& host) override { host_ = &host; }
    // The sums of every section while an estimate is open.
    std::optional<VatTotals> Totals() const override;

    // The sections of the open estimate; null while none is open.
    TGrupyLista* Sections() const;
    // The estimate opens with its stored sections (the record's "grupy";
    // none: a new estimate or one stored without them) or else the
    // template's copy; the template is read the first time.  True when
    // a stored text was damaged.  An estimate still open is ended first.
    [[nodiscard]] bool Open(const std::optional<std::string>& stored);
    // The open estimate's sections are those of the template.
    bool MatchesTemplate() const { return links_.Template.MatchesTemplate(); }
    // The sums of every section, counted by the editor.
    void KeepTotals(const VatTotals& totals) { totals_ = totals; }
    // The editing ends: the template takes over again and (withWrite)
    // its text goes to the program's lists.
    void End(bool withWrite);

private:
    EstimateSectionLinks& links_;
    EditorHost* host_ = nullptr;
    bool open_ = false;
    VatTotals totals_;
};

}  // namespace orv::trade::ui
