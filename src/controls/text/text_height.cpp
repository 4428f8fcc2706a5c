#include "controls/text/text_height.h"

#include <QFontMetrics>
#include <QString>

#include <algorithm>

namespace orv::controls {

// Measures the ink of sample letters and takes the font's own line height whenever that is larger.
int PolishTextHeight(const QFont& font)
{
    const QFontMetrics metrics(font);
    const int inked = metrics.boundingRect(QStringLiteral(u"ŻŚĆÓŃŹĄĘŁgjpqy")).height();
    return std::max(inked, metrics.height());
}

}  // namespace orv::controls
