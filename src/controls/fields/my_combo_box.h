#pragma once

// TMyComboBox: the fixed-choice list field, also the yes/no field (item 0
// "yes", item 1 "no").  Items are Windows-1250 texts.  With AutoDropCount
// the open list shows as many rows as fit on the screen.  Nd ("no data")
// is the field switched off.

#include "util/lists/string_list.h"

#include <QComboBox>

#include <functional>
#include <string>

namespace orv::controls {

enum class TComboBoxStyle { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };

class TMyComboBox : public QComboBox {
    Q_OBJECT

public:
    explicit TMyComboBox(QWidget* parent = nullptr);

    // csDropDown and csSimple take typed text; the others only choose.
    TComboBoxStyle Style() const { return style_; }
    void SetStyle(TComboBoxStyle style);

    bool Nd() const { return !isEnabled(); }
    void SetNd(bool nd) { setEnabled(!nd); }
    bool AutoDropCount() const { return autoDropCount_; }
    void SetAutoDropCount(bool on) { autoDropCount_ = on; }
    // Rows the open list shows.
    int DropDownCount() const { return maxVisibleItems(); }
    void SetDropDownCount(int rows) { setMaxVisibleItems(std::max(1, rows)); }

    // False exactly when the second item ("no") is chosen.
    bool AsBoolean() const { return ItemIndex() != 1; }
    void SetAsBoolean(bool value) { SetItemIndex(value ? 0 : 1); }

    util::TStringList Items() const;
    void SetItems(const util::TStringList& items);
    void AddItem(const std::string& text);
    int ItemIndex() const { return currentIndex(); }
    void SetItemIndex(int index) { setCurrentIndex(index); }
    std::string Text() const;

    // The font of the look: 9 points in the colour theme, else the parent's.
    void ApplyThemeFont();

    void showPopup() override;

signals:
    // After the user chose another item or typed.
    void changed();

private:
    TComboBoxStyle style_ = TComboBoxStyle::csDropDownList;
    bool autoDropCount_ = true;
};

}  // namespace orv::controls
