#pragma once

// TVSTWordWrap: a list box whose rows wrap their text over as many lines as
// it needs; each row is as high as its text with the room of its letters'
// accents and tails, plus VSpace blank pixels below.
// Rows have no tool tips.

#include "controls/lists/vst_list_box.h"

namespace orv::controls {

class TVSTWordWrap : public TVSTListBox {
    Q_OBJECT

public:
    explicit TVSTWordWrap(QWidget* parent = nullptr);

    int VSpace() const { return vSpace_; }
    // Rows are measured again.
    void SetVSpace(int value);

protected:
    int MeasureRow(int row) const override;
    std::string DoGetHint(int row, int column) const override;
    void DoBeforeCellPaint(TCellPaint& cell) const override;
    void DoAfterCellPaint(TCellPaint& cell) const override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QRect TextRect(const QRect& cellRect) const;
    bool OwnSelection() const;

    int vSpace_ = 10;
};

}  // namespace orv::controls
