/*
 * Converts text between Windows-1250 bytes and QString one character at a time, through the code
 * page lookups of the platform layer.
 */
#include "controls/text/qt_text.h"

#include "platform/win1250.h"

namespace orv::controls {

QString ToQString(std::string_view win1250)
{
    // Each byte gives exactly one UTF-16 unit, so the buffer is sized up front and the loop fills
    // every position.
    QString out(static_cast<qsizetype>(win1250.size()), Qt::Uninitialized);
    QChar* p = out.data();
    for (char c : win1250)
        *p++ = QChar(static_cast<char16_t>(platform::Win1250CodePoint(static_cast<unsigned char>(c))));
    return out;
}

std::string FromQString(const QString& text)
{
    std::string out;
    out.reserve(static_cast<size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.unicode() < 0x80) {
            out.push_back(static_cast<char>(c.unicode()));
            continue;
        }
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;  // one character outside the code page: one '?'
        // c is still the first half of a skipped pair here, so the pair gives one '?', as does a
        // lone surrogate.
        const int b = c.isSurrogate() ? -1 : platform::Win1250ByteOf(c.unicode());
        out.push_back(b < 0 ? '?' : static_cast<char>(b));
    }
    return out;
}

}  // namespace orv::controls
