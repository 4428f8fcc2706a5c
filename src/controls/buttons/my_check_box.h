#pragma once

// TMyCheckBox and TMyRadioButton: the kit's check box and radio button, 16
// pixels high, or taller when the caption's letters need it.  A check box
// with a FocusControl enables that control exactly while the box is checked
// and itself enabled.

#include <QCheckBox>
#include <QPointer>
#include <QRadioButton>

#include <string>

namespace orv::controls {

class TMyCheckBox : public QCheckBox {
    Q_OBJECT

public:
    explicit TMyCheckBox(QWidget* parent = nullptr);
    TMyCheckBox(const std::string& caption, QWidget* parent);

    std::string Caption() const;
    void SetCaption(const std::string& caption);

    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool on) { autoSize_ = on; }
    // The width becomes the caption's button width + 16.
    void FitWidth();

    QWidget* FocusControl() const { return focusControl_; }
    void SetFocusControl(QWidget* control);

protected:
    void changeEvent(QEvent* event) override;

private:
    void ApplyFocusControl();

    bool autoSize_ = true;
    QPointer<QWidget> focusControl_;
};

class TMyRadioButton : public QRadioButton {
    Q_OBJECT

public:
    explicit TMyRadioButton(QWidget* parent = nullptr);

    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool on) { autoSize_ = on; }
    void FitWidth();

protected:
    void changeEvent(QEvent* event) override;

private:
    bool autoSize_ = true;
};

}  // namespace orv::controls
