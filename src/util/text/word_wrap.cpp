#include "util/text/word_wrap.h"

namespace orv::util {

std::string WrapText(std::string_view line, std::string_view breakStr, std::string_view breakChars, int maxCol)
{
    // Positions count from 1.  lineStart is where the line being built
    // begins, breakAt the last break point seen (0: none), col the column the
    // next character takes.
    const int len = static_cast<int>(line.size());
    const auto at = [&](int p) { return line[static_cast<size_t>(p) - 1]; };
    const auto isBreakChar = [&](char c) { return breakChars.find(c) != std::string_view::npos; };
    const auto breakStrAt = [&](int p) {
        return !breakStr.empty() && line.substr(static_cast<size_t>(p) - 1).starts_with(breakStr);
    };

    std::string result;
    result.reserve(line.size() + line.size() / 8);
    int pos = 1;
    int col = 1;
    int lineStart = 1;
    int breakAt = 0;
    bool existingBreak = false;
    while (pos <= len) {
        const char c = at(pos);
        if (!breakStr.empty() && c == breakStr.front()) {
            existingBreak = breakStrAt(pos);
            if (existingBreak) {
                pos += static_cast<int>(breakStr.size()) - 1;
                breakAt = pos;
            }
        } else if (isBreakChar(c)) {
            breakAt = pos;
        }
        ++pos;
        ++col;
        if (!existingBreak && !(col > maxCol && breakAt > lineStart))
            continue;
        col = pos - breakAt;
        result.append(line.substr(static_cast<size_t>(lineStart) - 1, static_cast<size_t>(breakAt - lineStart + 1)));
        // Break characters and line breaks right after the break point are
        // passed over as break points; they still begin the next line.
        while (pos <= len) {
            if (isBreakChar(at(pos)))
                ++pos;
            else if (line.substr(static_cast<size_t>(pos) - 1).starts_with("\r\n"))
                pos += 2;
            else
                break;
        }
        if (!existingBreak && pos <= len)
            result.append(breakStr);
        lineStart = breakAt + 1;
        existingBreak = false;
    }
    result.append(line.substr(static_cast<size_t>(lineStart) - 1));
    return result;
}

std::string WrapText(std::string_view line, int maxCol) { return WrapText(line, "\r\n", " -\t", maxCol); }

}  // namespace orv::util
