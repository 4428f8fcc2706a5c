/*
 * Adjusts Windows-1250 texts for messages, one byte per character.
 */
#include "app/message_text.h"

#include "util/text/locale_compare.h"

namespace orv::app {

std::string KeepNumberTogether(std::string_view text)
{
    std::string result;
    size_t start = 0;
    while (true) {
        const size_t found = text.find("nr ", start);
        if (found == std::string_view::npos)
            break;
        result.append(text.substr(start, found - start));
        result += "nr\xA0";
        // Skips the three bytes of "nr ", so "Faktura nr 5" continues at the "5".
        start = found + 3;
    }
    result.append(text.substr(start));
    return result;
}

std::string InSentence(std::string_view name)
{
    std::string result(name);
    if (result.empty())
        return result;
    const std::string first = result.substr(0, 1);
    // Only the second character decides: "WZ" has a capital there and stays, while "Faktura"
    // becomes "faktura".
    const bool abbreviation = result.size() > 1 && util::AnsiLowerCase(result.substr(1, 1)) != result.substr(1, 1);
    if (!abbreviation)
        result.replace(0, 1, util::AnsiLowerCase(first));
    return result;
}

}  // namespace orv::app
