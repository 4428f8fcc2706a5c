/*
 * Stores named secrets as lines of hexadecimal text, each value encrypted on its own with
 * AES-256-GCM. Write loads all lines into a map, changes one entry and writes the whole file
 * again; Read finds the line and decrypts it. Both use the one key file, which is created by the
 * first Write of a value and not by a Read. Failures on the reading side come back as an empty
 * text, while failures to encrypt are thrown as Error. LunexaPassword puts one password per
 * company folder on top of this.
 */
#include "app/settings/secret_store.h"

#include "platform/error.h"
#include "platform/folders.h"
#include "platform/private_file.h"
#include "platform/win1250.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <sys/stat.h>

#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

namespace orv::app {

using namespace orv::literals;
namespace fs = std::filesystem;

namespace {

constexpr size_t kKeySize = 32;
// 12 bytes is the nonce length OpenSSL assumes for GCM; another size would also have to be set on
// the cipher context, in Encrypt and Decrypt alike.
constexpr size_t kNonceSize = 12;
constexpr size_t kTagSize = 16;

// A file that is missing or cannot be opened reads as an empty text, which the callers take as no
// key or no entries.
std::string ReadWhole(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string ToHex(std::string_view bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// Reads what ToHex writes, so lower-case digits only: "4a" gives 4 * 16 + 10 = 74. An odd length
// or a foreign character makes the whole result empty, not just the part after it.
std::string FromHex(std::string_view text)
{
    auto value = [](char c) -> int {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        return -1;
    };
    std::string out;
    if (text.size() % 2 != 0)
        return {};
    for (size_t i = 0; i < text.size(); i += 2) {
        const int high = value(text[i]);
        const int low = value(text[i + 1]);
        if (high < 0 || low < 0)
            return {};
        out += static_cast<char>(high * 16 + low);
    }
    return out;
}

// "name<TAB>hex" lines; the name in hexadecimal too, so any bytes fit.
std::map<std::string, std::string> ReadLines(const fs::path& file)
{
    // Lines without a tab are skipped, and of two lines with the same name the later one wins. The
    // values stay in hexadecimal and are decrypted only on request.
    std::map<std::string, std::string> lines;
    std::istringstream in(ReadWhole(file));
    std::string line;
    while (std::getline(in, line)) {
        const auto tab = line.find('\t');
        if (tab != std::string::npos)
            lines[FromHex(line.substr(0, tab))] = line.substr(tab + 1);
    }
    return lines;
}

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// The result is nonce, ciphertext and tag in one hexadecimal string: a value of 8 bytes gives 12 +
// 8 + 16 = 36 bytes, or 72 digits. The key must have kKeySize bytes, as the cipher reads that many
// without a check here; Key(true) provides them.
std::string Encrypt(const std::string& key, std::string_view name, std::string_view value)
{
    unsigned char nonce[kNonceSize];
    // A new nonce is drawn for each call because GCM loses its protection when one repeats under
    // the same key.
    if (RAND_bytes(nonce, kNonceSize) != 1)
        throw Error("Nie można zaszyfrować hasła."_w);
    CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    std::string out(reinterpret_cast<const char*>(nonce), kNonceSize);
    std::string cipher(value.size() + kTagSize, '\0');
    int n = 0;
    int total = 0;
    const auto* k = reinterpret_cast<const unsigned char*>(key.data());
    // The update without an output buffer feeds in the name as authenticated data. It is not part
    // of the result, but a value copied to the line of another name will not decrypt.
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, k, nonce) != 1 ||
        EVP_EncryptUpdate(ctx.get(), nullptr, &n, reinterpret_cast<const unsigned char*>(name.data()),
                          static_cast<int>(name.size())) != 1 ||
        EVP_EncryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(cipher.data()), &n,
                          reinterpret_cast<const unsigned char*>(value.data()), static_cast<int>(value.size())) != 1)
        throw Error("Nie można zaszyfrować hasła."_w);
    total = n;
    if (EVP_EncryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(cipher.data()) + total, &n) != 1)
        throw Error("Nie można zaszyfrować hasła."_w);
    total += n;
    unsigned char tag[kTagSize];
    // The tag exists only once the final step has run.
    if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, tag) != 1)
        throw Error("Nie można zaszyfrować hasła."_w);
    cipher.resize(static_cast<size_t>(total));
    out += cipher;
    out.append(reinterpret_cast<const char*>(tag), kTagSize);
    return ToHex(out);
}

std::string Decrypt(const std::string& key, std::string_view name, std::string_view hex)
{
    const std::string bytes = FromHex(hex);
    // The length check also keeps the subtraction below from wrapping around; exactly 28 bytes
    // means an empty plaintext.
    if (key.size() != kKeySize || bytes.size() < kNonceSize + kTagSize)
        return {};
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t length = bytes.size() - kNonceSize - kTagSize;
    CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    std::string plain(length + kTagSize, '\0');
    int n = 0;
    const auto* k = reinterpret_cast<const unsigned char*>(key.data());
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, k, data) != 1 ||
        EVP_DecryptUpdate(ctx.get(), nullptr, &n, reinterpret_cast<const unsigned char*>(name.data()),
                          static_cast<int>(name.size())) != 1 ||
        EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()), &n, data + kNonceSize,
                          static_cast<int>(length)) != 1)
        return {};
    int total = n;
    unsigned char tag[kTagSize];
    std::memcpy(tag, data + kNonceSize + length, kTagSize);
    // The tag has to be set before the final step, which compares it. Until that succeeds the
    // plaintext is unverified, so a mismatch returns nothing of it.
    if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, tag) != 1 ||
        EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()) + total, &n) != 1)
        return {};
    total += n;
    plain.resize(static_cast<size_t>(total));
    return plain;
}

}  // namespace

SecretStore::SecretStore() : SecretStore(platform::AppConfigFolder()) {}

SecretStore::SecretStore(fs::path folder) : folder_(std::move(folder)) {}

std::string SecretStore::Key(bool create) const
{
    const fs::path file = folder_ / "secrets.key";
    std::string key = ReadWhole(file);
    // Without create the text is returned whatever its length, and Decrypt rejects a wrong one.
    // With create a key of another length is replaced, and values encrypted under a former key can
    // no longer be read.
    if (key.size() == kKeySize || !create)
        return key;
    std::error_code ignored;
    fs::create_directories(folder_, ignored);
    ::chmod(folder_.c_str(), 0700);
    key.assign(kKeySize, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(key.data()), kKeySize) != 1)
        throw Error("Nie można zaszyfrować hasła."_w);
    platform::WritePrivateFile(file, key);
    return key;
}

std::string SecretStore::Read(std::string_view name) const
{
    const auto lines = ReadLines(File());
    const auto found = lines.find(std::string(name));
    if (found == lines.end())
        return {};
    return Decrypt(Key(false), name, found->second);
}

void SecretStore::Write(std::string_view name, std::string_view value)
{
    auto lines = ReadLines(File());
    if (value.empty()) {
        // Removing a name that is not stored leaves the file untouched.
        if (lines.erase(std::string(name)) == 0)
            return;
    } else {
        lines[std::string(name)] = Encrypt(Key(true), name, value);
    }
    std::string text;
    // Other entries are written back in their encrypted form, so changing one secret does not need
    // the rest to be decrypted.
    for (const auto& [key, hex] : lines)
        text += ToHex(key) + '\t' + hex + '\n';
    std::error_code ignored;
    fs::create_directories(folder_, ignored);
    platform::WritePrivateFile(File(), text);
}

// The path is made absolute and normalised so that different spellings find the same entry:
// "/data/a/../b" and "/data/b" both end in "/data/b". A company folder that is moved gets a new
// name and so no stored password. The store is held by reference and must outlive this object.
LunexaPassword::LunexaPassword(SecretStore& secrets, const fs::path& companyFolder)
    : secrets_(secrets), name_("lunexa/haslo/" + fs::absolute(companyFolder).lexically_normal().string())
{}

}  // namespace orv::app
