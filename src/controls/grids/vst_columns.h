#pragma once

// TVSTColumns: a list box with a header whose columns the user may show,
// hide, move and resize unless the header is locked, and a layout text that
// the owner stores in its settings:
//   sort column (packed digits) 0x96 sort direction (0 ascending, 1
//   descending; packed digits) 0x96 Locked ("1"/"0") 0x96 per column its
//   position (packed digits), width (packed digits) and visibility
//   ("1"/"0"), all these fields joined with 0x95.
// The header's context menu lists the columns to show or hide, "Zablokuj"
// and "Oryginalne" (back to the layout the list was designed with).

#include "controls/lists/vst_list_box.h"
#include "util/prompts/user_prompts.h"

#include <optional>
#include <string>

namespace orv::controls {

class TMyPopupMenu;

class TVSTColumns : public TCustomVSTListBox {
    Q_OBJECT

public:
    explicit TVSTColumns(QWidget* parent = nullptr);

    // A column the user may click, drag and resize; hidden when not
    // visible.
    int AddColumn(int width, const std::string& caption, bool visible = true);
    int AddColumn(const TColumnDef& column) { return TCustomVSTListBox::AddColumn(column); }

    std::string GetLayout() const;
    // Applies a layout text; '' restores the initial layout.  The initial
    // layout is the one the list has when it is first shown or first given
    // a layout, whichever comes first.  A column part whose field count is
    // not three per column changes nothing of the columns.
    void SetLayout(const std::string& text);
    // The layout is the initial one, the width of the auto-size column
    // aside (it follows the list's own width); true while there is no
    // initial layout yet.  An owner keeps no layout of its own then.
    bool IsInitialLayout() const;

    // True while the header allows neither resizing nor moving columns.
    bool Locked() const { return locked_; }
    void SetLocked(bool value);
    // The column menu is attached while on; writing also sets Locked to the
    // opposite.
    bool ShowHeader() const { return showHeader_; }
    virtual void SetShowHeader(bool value);

    // The header's column menu, built anew as when it opens.
    TMyPopupMenu* BuildHeaderMenu();

    // The prompts the column menu asks through (its "Oryginalne" asks
    // before it restores the columns).  A list whose header menu is on
    // needs them: "Oryginalne" without them raises util::AssertionFailed.
    void SetPrompts(util::UserPrompts& prompts) { prompts_ = &prompts; }

protected:
    bool ColumnsLocked() const override { return locked_; }
    void showEvent(QShowEvent* event) override;

private:
    void RestoreOriginal();

    TMyPopupMenu* menu_ = nullptr;
    util::UserPrompts* prompts_ = nullptr;
    bool showHeader_ = true;
    bool locked_ = true;
    std::optional<std::string> initialLayout_;
};

}  // namespace orv::controls
