#pragma once

// Helpers of the tests of the XML settings files and the XML key store.

#include "util/xml/xml_document.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace orv::test {

inline void WriteBytes(const std::filesystem::path& file, const std::string& content)
{
    std::ofstream(file, std::ios::binary) << content;
}

// ASCII text as UTF-16 little-endian with its byte-order mark.
inline std::string Utf16LeWithBom(const std::string& ascii)
{
    std::string out = "\xFF\xFE";
    for (char c : ascii) {
        out += c;
        out += '\0';
    }
    return out;
}

// The message of the XmlError the action raises; "no error" when none.
inline std::string XmlErrorMessage(const std::function<void()>& action)
{
    try {
        action();
    } catch (const orv::util::xml::XmlError& e) {
        return e.what();
    }
    return "no error";
}

}  // namespace orv::test
