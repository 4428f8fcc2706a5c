#pragma once

// TOptionMemo: a drop-down memo with two small option buttons inside its
// frame, one left and one right of the text (the right one just left of the
// arrow button).  Each button is shown only while its Visible... switch is
// on and is then as wide as its Tag (the scroll bar's width); the text
// gets the rest.  A left press on a button, outside the dead pixels at its
// left and right edges, focuses the memo and fires OnDown...; the release
// there fires OnUp....

#include "controls/dropdown/pull_memo3.h"

#include <QPixmap>

#include <functional>

namespace orv::controls {

class TrmSpeedButton2;

class TOptionMemo : public TPullMemo3 {
    Q_OBJECT

public:
    explicit TOptionMemo(QWidget* parent = nullptr);

    void SetPngLeft(const QPixmap& picture);
    void SetPngLeftDown(const QPixmap& picture);
    void SetPngRight(const QPixmap& picture);
    void SetPngRightDown(const QPixmap& picture);

    // Pixels at the left and right edge of each button where a press does
    // not count.
    int DeadLeftLeft() const { return deadLeftLeft_; }
    void SetDeadLeftLeft(int pixels) { deadLeftLeft_ = pixels; }
    int DeadLeftRight() const { return deadLeftRight_; }
    void SetDeadLeftRight(int pixels) { deadLeftRight_ = pixels; }
    int DeadRightLeft() const { return deadRightLeft_; }
    void SetDeadRightLeft(int pixels) { deadRightLeft_ = pixels; }
    int DeadRightRight() const { return deadRightRight_; }
    void SetDeadRightRight(int pixels) { deadRightRight_ = pixels; }

    bool VisibleLeft() const { return visibleLeft_; }
    void SetVisibleLeft(bool visible);
    bool VisibleRight() const { return visibleRight_; }
    void SetVisibleRight(bool visible);

    TrmSpeedButton2* LeftButton() const { return left_; }
    TrmSpeedButton2* RightButton() const { return right_; }

signals:
    void downLeft();
    void downRight();
    void upLeft();
    void upRight();

public:
    int GetLeftExtraWidth() const override;
    int GetRightExtraWidth() const override;
    void AdjustLayout() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TrmSpeedButton2* NewButton(const char* name);

    TrmSpeedButton2* left_ = nullptr;
    TrmSpeedButton2* right_ = nullptr;
    int deadLeftLeft_ = 0;
    int deadLeftRight_ = 0;
    int deadRightLeft_ = 0;
    int deadRightRight_ = 0;
    bool visibleLeft_ = false;
    bool visibleRight_ = false;
};

}  // namespace orv::controls
