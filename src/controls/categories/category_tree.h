#pragma once

// The list of the all-categories window: one row per category of a
// TKategorieLista (row = index in the list), a check box per row, the
// colour swatch and the name in the first column, the shortcut in the
// second.  A double click, Space or a click on the box toggles the check;
// F2 edits the current row's name in place.

#include "controls/lists/vst_list_box.h"
#include "model/categories/categories.h"

#include <QLineEdit>
#include <QPointer>

#include <functional>
#include <string>

namespace orv::controls {

class CategoryTree : public TCustomVSTListBox {
    Q_OBJECT

public:
    explicit CategoryTree(QWidget* parent = nullptr);

    // What a category outside the main list shows after its name.
    static const std::string& ExtraSuffix();

    // The rows anew from the list (not owned), keeping nothing.
    void SetList(model::TKategorieLista* list);
    // The rows anew after the list changed; the category becomes current
    // (none: no row).
    void Rebuild(const model::TKategoria* current);
    model::TKategoria* CategoryAt(int row) const;
    model::TKategoria* Current() const { return CategoryAt(ItemIndex()); }

    bool IsChecked(int row) const { return NodeCheckState(row) == TCheckState::Checked; }

    // In-place editing of the name of a row.
    void BeginEdit(int row);
    bool IsEditing() const { return editor_ != nullptr; }
    QLineEdit* Editor() const { return editor_; }
    // Ends the edit: with commit edited() gets the text; with refocus the
    // list takes the focus back.
    void EndEdit(bool commit, bool refocus = true);
    // Whether the row's name may be edited (a query, kept a callback).
    std::function<bool(int row)> CanEdit;

signals:
    // After the user toggled a row's check box (the box already shows the
    // new state).
    void toggled(int row, bool checked);
    void edited(int row, const std::string& text);

protected:
    std::string DoGetText(int row, int column) const override;
    void DoPaintText(const TCellPaint& cell, QFont& font, QColor& color) const override;
    void DoGetImageIndex(int row, int column, const TImageList*& images, int& index) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Toggle(int row);
    void SyncChecks();

    model::TKategorieLista* list_ = nullptr;
    QPointer<QLineEdit> editor_;
    int editRow_ = -1;
};

}  // namespace orv::controls
