#pragma once

// Helpers of the utility tests: byte strings written as lists of codes.

#include <initializer_list>
#include <string>

namespace orv::test {

inline std::string Bytes(std::initializer_list<int> codes)
{
    std::string s;
    for (int c : codes)
        s.push_back(static_cast<char>(c));
    return s;
}

}  // namespace orv::test
