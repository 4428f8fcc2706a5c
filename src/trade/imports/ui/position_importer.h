#pragma once

// The editor's import button: the import window asks for a stored
// document or a composite goods item, and its positions are added to the
// open one (trade/imports/position_merge.h).

#include "trade/imports/import_choice.h"
#include "trade/imports/import_lists.h"
#include "trade/imports/position_import.h"
#include "trade/positions/position_importer.h"
#include "trade/workspace/document_workspace.h"

#include <functional>
#include <string>

class QWidget;

namespace orv::trade::ui {

struct WindowPositionImporterSetup {
    // The running go-to list; null: the cards follow their codes.
    const GoToListView* GoTo = nullptr;
    ImportListSource* Lists = nullptr;
    // Whether a section is on; null: every one.
    std::function<bool(model::SectionCode)> IsSectionOn{};
    // Whether composite goods are in use (the card "Towar złożony"); null:
    // they are not.
    std::function<bool()> CompositeGoods{};
    // Today; null: the clock's.
    std::function<DateTime()> Today{};
};

class WindowPositionImporter : public PositionImporter {
public:
    WindowPositionImporter(DocumentWorkspace& workspace, WindowPositionImporterSetup setup, QWidget* parent = nullptr);
    void SetParent(QWidget* parent) { parent_ = parent; }

    [[nodiscard]] bool ImportPositions(ImportTarget& target) override;

private:
    // The components of the composite goods item as positions.
    ImportSource CompositeSource(const std::string& name, const ImportTarget& target);
    // The stored document's composite copies the open one lacks are added
    // to the open document's.
    void MergeComposites(model::SectionCode card, const std::string& key, model::SectionCode target);
    ImportGoods Goods(const ImportTarget& target);

    DocumentWorkspace& workspace_;
    WindowPositionImporterSetup setup_;
    QWidget* parent_ = nullptr;
};

}  // namespace orv::trade::ui
