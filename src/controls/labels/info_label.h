#pragma once

// TInfoLabel: a coloured information panel with a formatted (rich) text.

#include "controls/drawing/theme_hook.h"
#include "controls/panels/panel.h"

#include <string>

class QLabel;

namespace orv::controls {

enum class TInfoColors { icBlue, icOrange, icDarkOrange };

class TInfoLabel : public Panel, public ThemeHook {
    Q_OBJECT

public:
    explicit TInfoLabel(QWidget* parent = nullptr);

    // The text is stored trimmed; the panel grows one line per line break
    // (and more where the text's letters need it).
    std::string Caption() const { return caption_; }
    void SetCaption(const std::string& caption);
    TInfoColors Colors() const { return colors_; }
    void SetColors(TInfoColors colors);
    void SetFontSizeAndMargin(int pointSize, int topMargin);
    QLabel* InnerLabel() const { return label_; }

    void ApplyTheme() override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void ApplyColors();
    void PlaceLabel();
    int FittingHeight() const;
    // Grows (never shrinks) to the text after a change of font or margin.
    void GrowToText();

    QLabel* label_;
    std::string caption_;
    TInfoColors colors_ = TInfoColors::icBlue;
    int look_ = -1;
    int topMargin_ = 3;
};

}  // namespace orv::controls
