#include "trade/imports/ui/position_importer.h"

#include "trade/imports/ui/import_window.h"

#include <cmath>

namespace orv::trade::ui {

WindowPositionImporter::WindowPositionImporter(DocumentWorkspace& workspace, WindowPositionImporterSetup setup,
                                               QWidget* parent)
    : workspace_(workspace), setup_(std::move(setup)), parent_(parent)
{}

std::optional<std::vector<PositionRow>> WindowPositionImporter::TryChoosePositions(model::SectionCode target)
{
    TImportujForm window({.Offered = PositionImportCards(setup_.IsSectionOn, setup_.CompositeGoods),
                          .GoToList = setup_.GoTo ? setup_.GoTo->GoToSections() : SectionCodes{},
                          .RememberedKey = ImportChoiceKey(target),
                          .Settings = &workspace_.Session().Ovconfig(),
                          .Lists = setup_.Lists,
                          .Today = setup_.Today ? setup_.Today() : std::floor(util::Now())},
                         parent_);
    if (window.exec() != QDialog::Accepted || !window.Chosen())
        return std::nullopt;
    const model::SectionCode card = window.GetSelectedKind();
    // A composite good gives no stored document to copy.
    if (card == model::SectionCode::kGoods)
        return std::nullopt;
    const DocumentStores stores = workspace_.Stores(card);
    if (!stores.Header)
        return std::nullopt;
    return StoredPositionRows(workspace_.Context(card), *stores.Header, stores.Positions, window.GetNumberAt(-1));
}

}  // namespace orv::trade::ui
