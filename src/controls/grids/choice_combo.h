#pragma once

// TChoiceCombo: a combo box whose drop-down is a list of choices in several
// columns (price levels, GTU codes): each choice has its texts per column,
// a font style and colour, framed cells, the caption the combo shows when it
// is chosen, and an integer key.
//
// Keys go to the list first, open or closed (Left as Up, Right as Down), so
// the arrow keys, Home, End and typed letters choose while the list is
// closed too; Alt+Up, Alt+Down and F4 open and close it; Enter chooses and
// Esc closes the open list.  Rows under the moving mouse become current
// without being chosen (Esc returns to the chosen one); a click chooses.
// The wheel scrolls the open list, and steps through the choices while it
// is closed.

#include "controls/drawing/colors.h"
#include "controls/fields/glyph_combo_box.h"
#include "controls/grids/vst_columns.h"
#include "util/lists/object_list.h"

#include <QPoint>

#include <array>
#include <functional>
#include <memory>
#include <string>

namespace orv::controls {

class TChoiceCombo;
class TOutsideClickHook;
class TScreenPanel;

// Font styles, combined with "|".
enum TFontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = unsigned;

inline constexpr int kChoiceColumnCount = 10;

class TChoiceItem : public util::TObject {
public:
    std::array<std::string, kChoiceColumnCount> Texts{};
    TFontStyles FontStyle = 0;
    // 0: the window text colour.
    TColor FontColor = 0;
    // The cell is drawn with a frame.
    std::array<bool, kChoiceColumnCount> Framed{};
    // What the combo shows when the item is chosen.
    std::string Caption;
    int Data = 0;
};

// The choices, owned; every change (an item added, deleted or extracted)
// runs OnChange.
class TChoiceItems {
public:
    int Count() const { return items_.Count(); }
    TChoiceItem* GetItem(int index) const { return items_.Items(index); }
    int GetItemData(int index) const { return items_.Items(index)->Data; }
    // The first item whose Data equals the value; -1 when none.
    int IndexOfData(int data) const;

    TChoiceItem* Add(std::unique_ptr<TChoiceItem> item);
    // A new item with the texts of the first columns, the caption and key.
    TChoiceItem* Add(std::initializer_list<std::string> texts, const std::string& caption, int data);
    void Delete(int index);
    std::unique_ptr<TChoiceItem> Extract(int index);
    void Clear();

    std::function<void()> OnChange;

private:
    void Changed();

    util::TObjectList<TChoiceItem> items_;
};

// The drop-down list of the combo.
class TChoiceList : public TVSTColumns {
    Q_OBJECT

public:
    TChoiceList(TChoiceCombo& combo, QWidget* parent);
    ~TChoiceList() override;

    // The column that takes the rest of the width.
    void SetAutoSizeColumn(int column);

    // The row only hovered by the mouse (current, not chosen); -1 for none.
    int HotRow() const { return hotRow_; }
    void ForgetHotRow() { hotRow_ = -1; }
    int RowAtPress() const { return rowAtPress_; }
    bool HotTracking() const { return hotTracking_; }
    // Makes the row current without choosing it.
    void SetHotIndex(int row);
    // The next mouse move only records where the mouse is.
    void ForgetMousePos() { lastMousePos_ = QPoint(0, 0); }
    bool MouseHookOn() const;

    // A key of the combo as the list takes it: moving keys and letters move
    // the current row (choosing it), Tab gives the combo the focus.
    void KeyMessage(QKeyEvent* event);

    // The list's key-down filter (before its own handling; a key set to 0
    // is dropped, so it stays a callback).
    std::function<void(int& key, Qt::KeyboardModifiers modifiers)> OnKeyDown;

signals:
    // A mouse press on the list.
    void mousePressed(Qt::MouseButton button, QPoint pos);

protected:
    std::string DoGetText(int row, int column) const override;
    void DoPaintText(const TCellPaint& cell, QFont& font, QColor& color) const override;
    void DoBeforeCellPaint(TCellPaint& cell) const override;
    bool DoFocusChanging(int oldRow, int newRow) override;
    void DoFocusChange(int row) override;

    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void MoveTo(int row);

    TChoiceCombo& combo_;
    QPoint lastMousePos_{0, 0};
    std::unique_ptr<TOutsideClickHook> hook_;
    bool hotTracking_ = false;
    int rowAtPress_ = -1;
    int hotRow_ = -1;
};

class TChoiceCombo : public TGlyphComboBox {
    Q_OBJECT

public:
    explicit TChoiceCombo(QWidget* parent = nullptr);
    ~TChoiceCombo() override;

    TChoiceItems& Items() { return items_; }
    const TChoiceItems& Items() const { return items_; }
    TChoiceList* List() const { return list_; }
    TScreenPanel* Panel() const { return panel_; }

    // Rows the open list shows, whatever the number of items.
    int DropDownCount() const { return dropDownCount_; }
    void SetDropDownCount(int count) { dropDownCount_ = count; }

    int GetItemIndex() const { return itemIndex_; }
    // Chooses the item as the user would, without changed(); -1 only removes
    // the list's current row (the chosen item and the text stay).
    void SetItemIndex(int index);

    bool IsColumnVisible(int column) const;
    void SetColumnVisible(int column, bool visible);
    // The list's width: the given one, or with 0 the sum of the visible
    // columns' widths; the panel is 4 pixels wider.
    void UpdateDropDownWidth(int width);
    // The combo's font and colour follow the chosen item.
    void UpdateFont();
    // The items changed: nothing is chosen any more (the text stays).
    virtual void ItemsChanged();

    bool PanelShown() const;
    void CloseUp() override;

signals:
    // The user chose another item.
    void changed();

protected:
    void DoPullDown() override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    friend class TChoiceList;

    // Makes the row the chosen item (text, font, changed() unless
    // SettingIndex).
    void Choose(int row);
    void OpenList();
    void KeyDown(int key, Qt::KeyboardModifiers modifiers);
    void ListKeyDown(int& key);
    void ListMouseDown(Qt::MouseButton button, QPoint pos);

    TChoiceItems items_;
    TScreenPanel* panel_ = nullptr;
    TChoiceList* list_ = nullptr;
    int dropDownCount_ = 8;
    int itemIndex_ = -1;
    int listWidth_ = 0;
    bool keyFromList_ = false;
    bool settingIndex_ = false;
    bool itemsChanging_ = false;
};

}  // namespace orv::controls
