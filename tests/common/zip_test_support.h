#pragma once

// Archives that declare other sizes than they hold, for the tests of the
// unpacking limits.

#include <cstddef>
#include <cstdint>
#include <string>

namespace orv::test {

// The archive (as util::ZipFolderToFile writes it: no data descriptors, no
// ZIP64 fields) with the unpacked size of every entry declared as size, in
// the local headers and in the central directory alike.
inline std::string WithDeclaredSizes(std::string zip, std::uint32_t size)
{
    const auto patch = [&zip, size](const std::string& signature, size_t offset) {
        for (size_t at = zip.find(signature); at != std::string::npos; at = zip.find(signature, at + 4))
            for (size_t i = 0; i < 4 && at + offset + i < zip.size(); ++i)
                zip[at + offset + i] = static_cast<char>(size >> (8 * i) & 0xFF);
    };
    patch(std::string("PK\x03\x04", 4), 22);
    patch(std::string("PK\x01\x02", 4), 24);
    return zip;
}

}  // namespace orv::test
