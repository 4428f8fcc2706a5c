#pragma once

// The rows of the settings pages: a title with a description and a button
// (TDescButton), a check box with a description (TDescCheck), a plain
// container row (TDescPanel) and a separator (TDescSeparator).  Their parent
// lays them out one under another, 6 pixels apart.

#include "controls/drawing/theme_hook.h"
#include "controls/panels/panel.h"

#include <QLabel>

#include <functional>
#include <string>

namespace orv::controls {

class TFitButton;
class TMyBevel;
class TMyCheckBox;

class TDescButton : public Panel, public ThemeHook {
    Q_OBJECT

public:
    explicit TDescButton(QWidget* parent = nullptr);

    std::string GetCaption() const;
    void SetCaption(const std::string& caption);
    std::string GetCaptionLabel() const;
    void SetCaptionLabel(const std::string& text);
    std::string GetCaptionButton() const;
    void SetCaptionButton(const std::string& caption);
    TFitButton* Button() const { return button_; }

    void ApplyTheme() override;

signals:
    void Clicked();

private:
    QLabel* title_;
    QLabel* description_;
    TFitButton* button_;
};

class TDescCheck : public Panel, public ThemeHook {
    Q_OBJECT

public:
    explicit TDescCheck(QWidget* parent = nullptr);

    bool GetChecked() const;
    // Stores the value and sets the box; the caption turns bold while the
    // box differs from the stored value.  Clicked fires only when the box
    // changes.
    void SetChecked(bool checked);
    std::string CaptionCheck() const;
    void SetCaptionCheck(const std::string& caption);
    std::string CaptionLabel() const;
    void SetCaptionLabel(const std::string& text);
    TMyCheckBox* CheckBox() const { return box_; }

    void ApplyTheme() override;

signals:
    // After the box changed.
    void Clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Toggle();
    void UpdateCaptionWeight();
    void BoxChanged();

    TMyCheckBox* box_;
    QLabel* description_;
    bool stored_ = false;
};

class TDescPanel : public Panel {
    Q_OBJECT

public:
    explicit TDescPanel(QWidget* parent = nullptr);
};

class TDescSeparator : public Panel {
    Q_OBJECT

public:
    explicit TDescSeparator(QWidget* parent = nullptr);
    TMyBevel* Bevel() const { return bevel_; }

private:
    TMyBevel* bevel_;
};

}  // namespace orv::controls
