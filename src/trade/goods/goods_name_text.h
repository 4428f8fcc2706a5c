#pragma once

// Goods names are kept free of the bytes that separate and escape the
// fields of stored records (0x95..0x98; in Windows-1250 the bullet, the en
// and em dashes and an unused code), so a name stored inside a record, or
// inside a record nested in another, always reads back whole.  They are
// replaced where names enter the program: typed or pasted into the name
// field, saved or renamed on the goods card.

#include <string>
#include <string_view>

namespace orv::trade {

// The name with the dashes 0x96 and 0x97 turned into "-" and the bytes
// 0x95 and 0x98 into a space.
std::string CleanGoodsName(std::string_view name);
// Whether the name holds any of the bytes 0x95..0x98.
bool HasSeparatorBytes(std::string_view name);

}  // namespace orv::trade
