#pragma once

// TPullMemo2: the host panel of a drop-down memo.  It holds one TPullMemo
// beside an arrow button, paints the combo-box border around both, shows a
// red error marker in its top-left corner and carries the "no data" switch
// Nd (a field without data is a disabled field).
//
// Layout: the memo at the left (left extra + 3), as wide as the host less
// the button and 5 pixels, and as high as the host, its text 3 rows below
// the host's top (the memo's top gap); the button at the right edge.  The
// host's height (set by the fitting memo) decides how many lines show.
// Descendants reserve room left and right of the memo through
// GetLeftExtraWidth and GetRightExtraWidth.
//
// A press on the arrow button gives the memo the focus and opens its list;
// a press while the list is open closes it.

#include "controls/drawing/colors.h"
#include "controls/memos/memo_host.h"

#include <QPixmap>
#include <QWidget>

#include <functional>

class QMouseEvent;

namespace orv::controls {

class TMyPanel;
class TPullMemo;
class TrmSpeedButton2;

enum class TArrowDirection { adUp, adDown, adStop, adUpDown, adLeft, adRight };

class TPullMemo2 : public QWidget, public TMemoHost {
    Q_OBJECT

public:
    explicit TPullMemo2(QWidget* parent = nullptr);
    ~TPullMemo2() override;

    // The memo's distance from the host's left edge (after the left extra)
    // and of its text from the host's top edge.
    static constexpr int kMemoInset = 3;

    TPullMemo* Memo() const { return memo_; }
    // The memo moves into the host, loses its border and gets the arrow
    // button as its host button.
    void SetMemo(TPullMemo* memo);
    TMemMemo* HostedMemo() const override;

    bool BtnVisible() const { return btnVisible_; }
    void SetBtnVisible(bool visible);
    TColor BtnColor() const { return btnColor_; }
    void SetBtnColor(TColor color);
    TArrowDirection BtnDirection() const { return btnDirection_; }
    void SetBtnDirection(TArrowDirection direction);
    const QPixmap& PngImage() const { return pngImage_; }
    void SetPngImage(const QPixmap& image);
    bool BtnActive() const { return btnActive_; }
    void SetBtnActive(bool active);

    // No data: the field is disabled (memo and button with it).
    bool Nd() const { return !isEnabled(); }
    void SetNd(bool nd) { setEnabled(!nd); }
    // The red marker of an invalid content.
    bool Error() const { return errorMarker_ != nullptr; }
    void SetError(bool error);

    TrmSpeedButton2* Button() const { return button_; }
    // The width the layout gives the button (0 while it is hidden).
    int ButtonWidth() const;
    void SetBtnDown(bool down);
    // Replaces the arrow button's mouse-up handling.
    void SetBtnMouseUp(std::function<void(QMouseEvent* event)> handler) { btnMouseUp_ = std::move(handler); }

    virtual void AdjustLayout();
    // The focused look of the border (the memo sets it as it gains and
    // loses the focus).
    virtual void SetFocusedLook(bool focused);
    bool FocusedLook() const { return focusedLook_; }
    // Room for controls of descendants left and right of the memo; none here.
    virtual int GetLeftExtraWidth() const { return 0; }
    virtual int GetRightExtraWidth() const { return 0; }

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void ButtonPressed();
    void UpdateGlyph();
    // The combo-box border over the rectangle, in the host's state.
    void PaintBorder(QPainter& painter, const QRect& rect);

    TPullMemo* memo_ = nullptr;
    TrmSpeedButton2* button_;
    TMyPanel* bottomLine_;
    QWidget* errorMarker_ = nullptr;
    QPixmap pngImage_;
    bool btnVisible_ = true;
    TColor btnColor_ = clBlack;
    TArrowDirection btnDirection_ = TArrowDirection::adDown;
    bool btnActive_ = false;
    bool focusedLook_ = false;
    bool hot_ = false;
    std::function<void(QMouseEvent* event)> btnMouseUp_;
};

}  // namespace orv::controls
