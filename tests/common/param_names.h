#pragma once

#include <string>
#include <string_view>

namespace orv::test {

// A name for a parameterised case from a UTF-8 text: its ASCII letters and
// digits, Polish letters without their marks, every other run of characters
// as one "_" (none at the ends); "Empty" when nothing is left.
inline std::string ParamName(std::string_view text)
{
    static constexpr std::string_view kPolish[][2] = {{"ą", "a"}, {"ć", "c"}, {"ę", "e"}, {"ł", "l"}, {"ń", "n"},
                                                      {"ó", "o"}, {"ś", "s"}, {"ź", "z"}, {"ż", "z"}, {"Ą", "A"},
                                                      {"Ć", "C"}, {"Ę", "E"}, {"Ł", "L"}, {"Ń", "N"}, {"Ó", "O"},
                                                      {"Ś", "S"}, {"Ź", "Z"}, {"Ż", "Z"}};
    std::string name;
    bool gap = false;
    auto put = [&](std::string_view letters) {
        if (gap && !name.empty())
            name += '_';
        gap = false;
        name += letters;
    };
    for (size_t i = 0; i < text.size();) {
        const char c = text[i];
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
            put(std::string_view(&text[i], 1));
            ++i;
            continue;
        }
        bool polish = false;
        for (const auto& [letter, plain] : kPolish) {
            if (text.substr(i).starts_with(letter)) {
                put(plain);
                i += letter.size();
                polish = true;
                break;
            }
        }
        if (!polish) {
            gap = true;
            ++i;
        }
    }
    return name.empty() ? "Empty" : name;
}

}  // namespace orv::test
