#pragma once

// Salted password hashes: PBKDF2-HMAC-SHA256 over the password's bytes with
// a random 16-byte salt, 600 000 iterations.
//
// Text form: "\xA7pbkdf2-sha256$" (the marker starts with "§"), the
// iteration count in decimal, "$", the salt in Base64, "$", the 32-byte
// hash in Base64.  The marker's first byte lies outside the bytes of a
// packed number (0x20..0x84), so the form is never taken for a stored CRC-32
// check value, and the text holds no separator byte of the packed records.

#include <string>
#include <string_view>

namespace orv::model {

inline constexpr std::string_view kPasswordHashMarker = "\xA7pbkdf2-sha256$";

// The hash of a password with a new random salt.
std::string HashPassword(std::string_view password);
// Whether a stored value has the hash form's marker.
bool IsPasswordHash(std::string_view stored);
// Whether the password gives the stored hash; false for a value that is not
// a well-formed hash.
bool VerifyPassword(std::string_view password, std::string_view stored);

}  // namespace orv::model
