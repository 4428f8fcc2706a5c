#pragma once

// Standard Base64 (RFC 4648 alphabet A-Z a-z 0-9 + /, "=" padding, no line
// breaks) of byte strings.

#include <string>
#include <string_view>

namespace orv::util {

std::string Base64Encode(std::string_view bytes);
// Raises ConvertError for a text that is not padded Base64 of the standard
// alphabet.
std::string Base64Decode(std::string_view text);

}  // namespace orv::util
