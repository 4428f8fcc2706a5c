/*
 * Turns a password into a text that carries its own salt and iteration count, and checks passwords
 * against such a text. HashPassword derives with a fresh salt and encodes the parts;
 * VerifyPassword splits them again and derives with the stored salt and count, so hashes made with
 * another count stay valid. A malformed stored text gives false, while a failure inside OpenSSL
 * throws.
 */
#include "model/people/password_hash.h"

#include "platform/log.h"
#include "util/errors.h"
#include "util/text/base64.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <charconv>
#include <stdexcept>
#include <vector>

namespace orv::model {

using namespace orv::util;

namespace {

// Used for new hashes only. It must lie within the limits below, or VerifyPassword would refuse
// what HashPassword makes.
constexpr int kIterations = 600000;
// Stored counts outside this range are refused (a damaged value must not
// make a log-on take forever).
constexpr int kMinIterations = 1;
constexpr int kMaxIterations = 10000000;
constexpr size_t kSaltBytes = 16;
// Changing this length would make VerifyPassword refuse every hash stored before.
constexpr size_t kHashBytes = 32;

std::string Derive(std::string_view password, std::string_view salt, int iterations)
{
    std::string hash(kHashBytes, '\0');
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                          reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()),
                          iterations, EVP_sha256(), static_cast<int>(hash.size()),
                          reinterpret_cast<unsigned char*>(hash.data())) != 1)
        throw std::runtime_error("PBKDF2 failed");
    return hash;
}

std::string Encode(int iterations, std::string_view salt, std::string_view hash)
{
    return std::string(kPasswordHashMarker) + std::to_string(iterations) + "$" + Base64Encode(salt) + "$" +
           Base64Encode(hash);
}

}  // namespace

std::string HashPassword(std::string_view password)
{
    std::string salt(kSaltBytes, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(salt.data()), static_cast<int>(salt.size())) != 1)
        throw std::runtime_error("RAND_bytes failed");
    return Encode(kIterations, salt, Derive(password, salt, kIterations));
}

bool IsPasswordHash(std::string_view stored) { return stored.starts_with(kPasswordHashMarker); }

bool VerifyPassword(std::string_view password, std::string_view stored)
{
    if (!IsPasswordHash(stored))
        return false;
    std::string_view rest = stored.substr(kPasswordHashMarker.size());
    // Base64 has no "$", so the first two found are the separators: in "600000$salt$hash" they
    // stand at 6 and 11.
    const size_t first = rest.find('$');
    if (first == std::string_view::npos)
        return false;
    const size_t second = rest.find('$', first + 1);
    if (second == std::string_view::npos)
        return false;
    int iterations = 0;
    const std::string_view count = rest.substr(0, first);
    const auto [end, error] = std::from_chars(count.data(), count.data() + count.size(), iterations);
    // The number must fill its whole part: "600000x" is refused, as is a count too large for int.
    if (error != std::errc() || end != count.data() + count.size() || iterations < kMinIterations ||
        iterations > kMaxIterations)
        return false;
    std::string salt;
    std::string expected;
    try {
        salt = Base64Decode(rest.substr(first + 1, second - first - 1));
        expected = Base64Decode(rest.substr(second + 1));
    } catch (const ConvertError& error) {
        platform::LogLine(std::string("reading a stored password hash: ") + error.what());
        return false;
    }
    // The exact length also keeps the comparison below inside both buffers.
    if (salt.empty() || expected.size() != kHashBytes)
        return false;
    const std::string actual = Derive(password, salt, iterations);
    // CRYPTO_memcmp takes the same time wherever the bytes differ, so timing tells nothing about
    // the hash.
    return CRYPTO_memcmp(actual.data(), expected.data(), kHashBytes) == 0;
}

}  // namespace orv::model
