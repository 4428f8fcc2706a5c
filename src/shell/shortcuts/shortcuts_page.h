#pragma once

// The shortcut editor of the settings window's "Wygląd" chapter: the list
// of functions with their shortcuts, the field that takes a new shortcut,
// the check box that removes it and the label that names a conflicting
// function.

#include "app/shortcuts/shortcut_editor.h"

#include <QWidget>

#include <functional>

class QCheckBox;
class QKeySequenceEdit;
class QLabel;
class QTreeWidget;

namespace orv::shell {

class TShortcutsPage : public QWidget {
    Q_OBJECT

public:
    explicit TShortcutsPage(app::ShortcutEditor& editor, QWidget* parent = nullptr);

    // Fills the list from the editor's rows and selects the first row.
    void ShowRows();
    void SelectRow(int row);
    int SelectedRow() const;
    // As a key combination typed into the field.
    void ApplyKey(std::uint16_t shortCut);
    // "Drukuj skróty": the caller prints the list.
    void SetOnPrint(std::function<void()> onPrint) { onPrint_ = std::move(onPrint); }

private:
    void RowSelected();
    void Changed(std::uint16_t shortCut, bool fromRemove);
    void ShowRowShortcut(int row);
    void UpdateConflict();
    void PaintRows();

    app::ShortcutEditor& editor_;
    std::function<void()> onPrint_;
    bool loading_ = false;
    QTreeWidget* lxSkroty_ = nullptr;
    QLabel* lbSkrot_ = nullptr;
    QKeySequenceEdit* edSkrot_ = nullptr;
    QCheckBox* cxUsunSkrot_ = nullptr;
    QLabel* lbKonflikt_ = nullptr;
};

}  // namespace orv::shell
