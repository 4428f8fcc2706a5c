#pragma once

#include "controls/drawing/theme_hook.h"
#include "controls/panels/panel.h"

#include <string>

class QLabel;

namespace orv::controls {

// TDescHeader: the section header of settings pages: a bold caption with a
// line right under it across the header.  19 pixels high, or taller when
// the caption's font needs it.
class TDescHeader : public Panel, public ThemeHook {
    Q_OBJECT

public:
    explicit TDescHeader(QWidget* parent = nullptr);

    std::string Caption() const;
    void SetCaption(const std::string& caption);
    QWidget* Line() const { return line_; }

    void ApplyTheme() override;

protected:
    void changeEvent(QEvent* event) override;

private:
    static constexpr int kLeastHeight = 19;
    void FitCaption();

    QLabel* label_;
    QWidget* line_;
};

}  // namespace orv::controls
