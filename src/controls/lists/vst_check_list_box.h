#pragma once

// TVSTCheckListBox: the list box with a check box on every row.  A row may
// be disabled: it is drawn greyed and the user cannot change its check.

#include "controls/lists/vst_list_box.h"

namespace orv::controls {

class TVSTCheckListBox : public TVSTListBox {
    Q_OBJECT

public:
    explicit TVSTCheckListBox(QWidget* parent = nullptr);

signals:
    // Fires after the user changed a check (box clicked, Space, a click on
    // the current row, a double click).
    void checkClicked();

public:
    // Check state of a row; writing fires nothing.  Writing a value outside
    // the three states raises orv::Error("Unexpected State").
    TCheckState GetState(int index) const;
    void SetState(int index, TCheckState state);
    bool GetChecked(int index) const { return GetState(index) == TCheckState::Checked; }
    void SetChecked(int index, bool value);
    bool GetItemEnabled(int index) const { return NodeEnabled(index); }
    void SetItemEnabled(int index, bool enabled);
    // Every enabled row gets value; then the first checked row becomes
    // current.
    void CheckAll(bool value);
    int CheckedCount() const;
    // The first row whose checked state equals value becomes current and
    // the top row; row 0 when there is none.
    void SelectFirstWithChecked(bool value);

    // Keeps each row's check and enabled state by index.
    void RefreshItems() override;

protected:
    void DoChecked(int row) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The user's toggle of an enabled row: true when it changed.
    bool Toggle(int row);

    bool settingState_ = false;
};

}  // namespace orv::controls
