/*
 * Finds the bytes 0x95 to 0x98 in goods names or replaces them one for one, so a cleaned name
 * keeps its length.
 */
#include "trade/goods/goods_name_text.h"

#include <algorithm>

namespace orv::trade {

namespace {

bool IsSeparatorByte(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x95 && byte <= 0x98;
}

}  // namespace

std::string CleanGoodsName(std::string_view name)
{
    std::string out(name);
    for (char& c : out) {
        const auto byte = static_cast<unsigned char>(c);
        // The dashes are tested first, because IsSeparatorByte accepts them too and would turn
        // them into spaces.
        if (byte == 0x96 || byte == 0x97)
            c = '-';
        else if (IsSeparatorByte(c))
            c = ' ';
    }
    return out;
}

bool HasSeparatorBytes(std::string_view name) { return std::any_of(name.begin(), name.end(), IsSeparatorByte); }

}  // namespace orv::trade
