#pragma once

// TMyLinkLabel: a label that looks like a link (navy and underlined, the
// accent colour in the colour theme, a hand cursor), or like a selected item
// while Checked (white on the button shadow colour).  A left click fires
// clicked().

#include "controls/drawing/theme_hook.h"
#include "controls/labels/my_label.h"

#include <functional>

namespace orv::controls {

class TMyLinkLabel : public TMyLabel, public ThemeHook {
    Q_OBJECT

public:
    explicit TMyLinkLabel(QWidget* parent = nullptr);
    TMyLinkLabel(const std::string& caption, QWidget* parent);

    bool Checked() const { return checked_; }
    void SetChecked(bool checked);

    // Applies the look of the state and the current colour look.
    void UpdateLook();
    void ApplyTheme() override { UpdateLook(); }

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool checked_ = false;
};

}  // namespace orv::controls
