#pragma once

// The editor's import button: the import window asks for a stored
// document and its positions are read for the open one.

#include "trade/editor/document_workspace.h"
#include "trade/imports/import_choice.h"
#include "trade/imports/import_lists.h"
#include "trade/imports/position_import.h"
#include "trade/positions/position_importer.h"

#include <functional>

class QWidget;

namespace orv::trade::ui {

struct WindowPositionImporterSetup {
    // The running go-to list; null: the cards follow their codes.
    const GoToListView* GoTo = nullptr;
    ImportListSource* Lists = nullptr;
    // Whether a section is on; null: every one.
    std::function<bool(model::SectionCode)> IsSectionOn{};
    // The option for importing composite goods.
    bool CompositeGoods = false;
    // Today; null: the clock's.
    std::function<DateTime()> Today{};
};

class WindowPositionImporter : public PositionImporter {
public:
    WindowPositionImporter(DocumentWorkspace& workspace, WindowPositionImporterSetup setup, QWidget* parent = nullptr);
    void SetParent(QWidget* parent) { parent_ = parent; }

    [[nodiscard]] std::optional<std::vector<PositionRow>> TryChoosePositions(model::SectionCode target) override;

private:
    DocumentWorkspace& workspace_;
    WindowPositionImporterSetup setup_;
    QWidget* parent_ = nullptr;
};

}  // namespace orv::trade::ui
