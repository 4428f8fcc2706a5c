/*
 * Caches the size answers of a wrapped label. Each of the three queries has its own record of the
 * text, font, margins and alignment it was measured for; when Same finds a difference, Remember
 * takes a new record and the answer is measured again.
 */
#include "controls/labels/wrap_label.h"

namespace orv::controls {

TWrapLabel::TWrapLabel(QWidget* parent) : QLabel(parent) { setWordWrap(true); }

bool TWrapLabel::Same(const Measured& m) const
{
    return m.Valid && m.Text == text() && m.Font == font() && m.Margins == contentsMargins() && m.Margin == margin() &&
           m.Indent == indent() && m.Alignment == alignment();
}

// Marks the record valid at once, so the caller must store the new answer right after.
void TWrapLabel::Remember(Measured& m) const
{
    m.Text = text();
    m.Font = font();
    m.Margins = contentsMargins();
    m.Margin = margin();
    m.Indent = indent();
    m.Alignment = alignment();
    m.Valid = true;
    m.Heights.clear();
}

int TWrapLabel::heightForWidth(int width) const
{
    // A layout settles through a few widths and asks each again.
    constexpr size_t kWidthsKept = 8;
    if (!Same(height_))
        Remember(height_);
    for (const auto& [asked, height] : height_.Heights)
        if (asked == width)
            return height;
    // When a ninth width is asked, the one measured first is dropped. A repeated question does not
    // move its entry back.
    if (height_.Heights.size() == kWidthsKept)
        height_.Heights.erase(height_.Heights.begin());
    const int height = QLabel::heightForWidth(width);
    height_.Heights.emplace_back(width, height);
    return height;
}

QSize TWrapLabel::minimumSizeHint() const
{
    if (!Same(minimum_)) {
        Remember(minimum_);
        minimum_.Size = QLabel::minimumSizeHint();
    }
    return minimum_.Size;
}

QSize TWrapLabel::sizeHint() const
{
    if (!Same(hint_)) {
        Remember(hint_);
        hint_.Size = QLabel::sizeHint();
    }
    return hint_.Size;
}

}  // namespace orv::controls
