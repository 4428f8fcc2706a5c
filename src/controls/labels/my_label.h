#pragma once

// TMyLabel: the label that names a field; TMainLabel: the heading label of
// dialogs.

#include <QLabel>
#include <QPointer>

#include <string>

namespace orv::controls {

class TMyLabel : public QLabel {
    Q_OBJECT

public:
    explicit TMyLabel(QWidget* parent = nullptr);
    TMyLabel(const std::string& caption, QWidget* parent);

    std::string Caption() const;
    void SetCaption(const std::string& caption);

    QWidget* FocusControl() const { return focusControl_; }
    // Sets the field the label names and registers the label with it.
    void SetFocusControl(QWidget* control);
    // The control the label stands for (the field itself for plain fields).
    QWidget* GetFocusTarget() const { return focusControl_; }

    // The label's field takes a whole row in the column layout.
    bool Wide() const { return wide_; }
    void SetWide(bool wide) { wide_ = wide; }

    // With automatic size the label follows its text (and its font);
    // without it, its size is the least and it grows to its text.
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool on);

    // With force: the width becomes the button width of the caption.
    void FitWidth(bool force);

protected:
    void changeEvent(QEvent* event) override;
    // TMainLabel keeps automatic size.
    struct KeepAutoSize {};
    TMyLabel(KeepAutoSize, QWidget* parent);

private:
    void Adjust();

    QPointer<QWidget> focusControl_;
    bool wide_ = false;
    bool autoSize_ = true;
};

class TMainLabel : public TMyLabel {
    Q_OBJECT

public:
    explicit TMainLabel(QWidget* parent = nullptr);
};

}  // namespace orv::controls
