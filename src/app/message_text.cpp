#include "app/message_text.h"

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
        start = found + 3;
    }
    result.append(text.substr(start));
    return result;
}

}  // namespace orv::app
