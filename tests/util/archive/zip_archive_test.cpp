/*
 * Checks packing and unpacking of single strings, files and whole folders, and the recursive file
 * search. What the packer writes is compared with the zip format field by field, using small
 * readers over zlib and OpenSSL instead of the unpacker under test. What the unpacker reads comes
 * partly from archives made by libzip, 7-Zip or Info-ZIP, so that a mistake shared by both
 * directions would not go unnoticed. The limits on unpacked size and free space are tested with
 * archives that declare too much or too little, together with the rule about what may be left on
 * disk after a refusal.
 */
#include "util/archive/zip_archive.h"

#include "platform/process_launcher.h"
#include "platform/win1250.h"
#include "util/archive/compressed_text.h"
#include "util/archive/my_zip.h"
#include "util/errors.h"
#include "util/files/files.h"
#include "util/records/packed_record.h"
#include "util/text/base64.h"

#include "../common/test_env.h"
#include "../common/zip_test_support.h"

#include <gtest/gtest.h>

#include <openssl/evp.h>
#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <ctime>
#include <fstream>
#include <random>
#include <set>
#include <vector>

namespace fs = std::filesystem;
using namespace orv::literals;
using namespace orv::util;
using orv::platform::Win1250ToPath;
using orv::test::ReadFileBytes;
using orv::test::TempDir;

namespace {

// Holds the nine Polish accented letters in both cases, as Windows-1250 bytes. It goes through
// Win1250ToPath before it names a file on disk, and is compared as it stands with names inside
// archives.
const std::string kPolishName = "zażółć gęślą jaźń ĄĆĘŁŃÓŚŹŻ.txt"_w;

// Zip fields are little-endian: the bytes 14 00 give 20. The casts to unsigned char keep bytes
// above 127 from turning negative, and at() throws when an archive is too short, which fails the
// test instead of reading past its end.
unsigned U16(const std::string& s, size_t at)
{
    return static_cast<unsigned char>(s.at(at)) | static_cast<unsigned char>(s.at(at + 1)) << 8;
}

// The low half comes first, so 0A 00 00 00 gives 10.
std::uint32_t U32(const std::string& s, size_t at)
{
    return U16(s, at) | static_cast<std::uint32_t>(U16(s, at + 2)) << 16;
}

// The caller has to know the unpacked size. The whole stream is inflated in one call, and if it
// does not end within that size the result is not Z_STREAM_END and the test fails.
std::string Inflate(const std::string& raw, size_t size)
{
    std::string out(size, '\0');
    z_stream z{};
    // Negative window bits select raw deflate data, without the zlib header and checksum; that is
    // how a zip entry stores it.
    inflateInit2(&z, -MAX_WBITS);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(raw.data()));
    z.avail_in = static_cast<uInt>(raw.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    const int rc = inflate(&z, Z_FINISH);
    inflateEnd(&z);
    EXPECT_EQ(rc, Z_STREAM_END);
    return out;
}

// The key must have 32 bytes, since OpenSSL reads that many from the pointer whatever the string's
// length. The input must be whole blocks of 16 bytes.
std::string Aes256Ecb(const std::string& input, const std::string& key, bool encrypt)
{
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    // OpenSSL may ask for up to one block more room than the input has. The string is cut to the
    // true length at the end.
    std::string out(input.size() + 16, '\0');
    int n = 0, last = 0;
    EVP_CipherInit_ex(ctx, EVP_aes_256_ecb(), nullptr, reinterpret_cast<const unsigned char*>(key.data()), nullptr,
                      encrypt ? 1 : 0);
    // The format fills its last block with zeros, not with the padding OpenSSL uses by default.
    // With padding on, decrypting would try to check and strip it.
    EVP_CIPHER_CTX_set_padding(ctx, 0);
    EVP_CipherUpdate(ctx, reinterpret_cast<unsigned char*>(out.data()), &n,
                     reinterpret_cast<const unsigned char*>(input.data()), static_cast<int>(input.size()));
    EVP_CipherFinal_ex(ctx, reinterpret_cast<unsigned char*>(out.data()) + n, &last);
    EVP_CIPHER_CTX_free(ctx);
    out.resize(static_cast<size_t>(n + last));
    return out;
}

// The same seed gives the same bytes on every run, so a failure can be repeated. Such data hardly
// compresses, which keeps the archive about as long as its input.
std::string RandomBytes(size_t count, unsigned seed)
{
    std::mt19937 rng(seed);
    std::string s(count, '\0');
    for (char& c : s)
        c = static_cast<char>(rng());
    return s;
}

// The entry names of an archive written here, read from its central
// directory, whose entries have no flags and no extra fields.
std::vector<std::string> CentralNames(const std::string& zip)
{
    // The end record stands last, so it is searched for from the back.
    const size_t end = zip.rfind(std::string("PK\x05\x06", 4));
    // The end record holds the start of the directory at 16 and the number of entries at 10.
    size_t at = U32(zip, end + 16);
    std::vector<std::string> names;
    for (unsigned i = 0; i < U16(zip, end + 10); ++i) {
        EXPECT_EQ(zip.substr(at, 4), std::string("PK\x01\x02", 4));
        EXPECT_EQ(U16(zip, at + 8), 0u);
        EXPECT_EQ(U16(zip, at + 30), 0u);
        const unsigned nameLength = U16(zip, at + 28);
        names.push_back(zip.substr(at + 46, nameLength));
        // An entry is 46 fixed bytes followed by name, extra field and comment, whose lengths
        // stand at 28, 30 and 32. The sum leads to the next entry.
        at += 46 + nameLength + U16(zip, at + 30) + U16(zip, at + 32);
    }
    // Sorted, so the tests do not depend on the order in which a folder was read.
    std::sort(names.begin(), names.end());
    return names;
}

// Makes the missing parent folders and replaces an existing file. The stream is a temporary,
// closed at the end of the statement, so the content can be read back at once.
void Write(const fs::path& file, const std::string& content)
{
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
}

// An archive with the given entry names, each holding its own name, written
// by libzip with the names' bytes as they are.
void WriteArchive(const fs::path& file, const std::vector<std::string>& names)
{
    int error = 0;
    zip_t* za = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(za, nullptr);
    for (const std::string& name : names) {
        // The final 0 leaves the buffer with the caller. libzip reads it in zip_close, so the
        // strings in names have to live until then.
        zip_source_t* source = zip_source_buffer(za, name.data(), name.size(), 0);
        // Without this flag libzip would guess the encoding of the name.
        ASSERT_GE(zip_file_add(za, name.c_str(), source, ZIP_FL_ENC_CP437), 0);
    }
    ASSERT_EQ(zip_close(za), 0);
}

// Every file below the folder with its content, by path relative to it.
std::vector<std::pair<std::string, std::string>> TreeOf(const fs::path& folder)
{
    // Folders get a trailing "/" and empty content, so an empty folder missing on one side makes
    // two trees differ. Sorting is needed because the directory iterator promises no order.
    std::vector<std::pair<std::string, std::string>> tree;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        tree.emplace_back(fs::relative(e.path(), folder).string() + (e.is_directory() ? "/" : ""),
                          e.is_directory() ? std::string() : ReadFileBytes(e.path()));
    std::sort(tree.begin(), tree.end());
    return tree;
}

// --- one string ---------------------------------------------------------

TEST(ZipString, PlainFormIsOneDeflatedEntryWithEmptyName)
{
    std::string data;
    for (int i = 0; i < 50; ++i)
        data += "Zażółć gęślą jaźń "_w + std::to_string(i) + "\r\n";
    // Taken before packing, to be compared with the time stamp in the archive.
    const std::time_t before = std::time(nullptr);
    const std::string zip = ZipString(data, "", false);

    // Local header.
    ASSERT_EQ(zip.substr(0, 4), std::string("PK\x03\x04", 4));
    EXPECT_EQ(U16(zip, 4), 20u);  // version needed 2.0
    EXPECT_EQ(U16(zip, 6), 0u);   // flags
    EXPECT_EQ(U16(zip, 8), 8u);   // deflate
    const unsigned time = U16(zip, 10), date = U16(zip, 12);
    EXPECT_EQ(U32(zip, 14), StringCrc32(data));
    // The compressed length, needed to find the central directory: nothing but the data lies
    // between the local header and it.
    const std::uint32_t packed = U32(zip, 18);
    EXPECT_EQ(U32(zip, 22), data.size());
    EXPECT_EQ(U16(zip, 26), 0u);  // name length
    EXPECT_EQ(U16(zip, 28), 0u);  // extra length
    // The local header is 30 bytes long, and with no name and no extra field the data starts right
    // behind it.
    EXPECT_EQ(Inflate(zip.substr(30, packed), data.size()), data);
    EXPECT_LT(packed, data.size() / 4);

    // The DOS time is the packing time.
    std::tm local{};
    localtime_r(&before, &local);
    std::tm stamp{};
    // DOS dates count years from 1980 and tm_year from 1900, hence 80: a year field of 44 becomes
    // 124, which is 2024.
    stamp.tm_year = static_cast<int>(date >> 9) + 80;
    stamp.tm_mon = static_cast<int>((date >> 5) & 15) - 1;
    stamp.tm_mday = static_cast<int>(date & 31);
    stamp.tm_hour = static_cast<int>(time >> 11);
    stamp.tm_min = static_cast<int>((time >> 5) & 63);
    // DOS time keeps seconds in steps of two.
    stamp.tm_sec = static_cast<int>(time & 31) * 2;
    // The DOS stamp says nothing about summer time, so the flag is borrowed from the local time of
    // the start. Otherwise mktime could be an hour off.
    stamp.tm_isdst = local.tm_isdst;
    EXPECT_LE(std::abs(std::difftime(std::mktime(&stamp), before)), 120.0);

    // Central directory.
    const size_t central = 30 + packed;
    ASSERT_EQ(zip.substr(central, 4), std::string("PK\x01\x02", 4));
    EXPECT_EQ(U16(zip, central + 6), 20u);
    EXPECT_EQ(U16(zip, central + 8), 0u);
    EXPECT_EQ(U16(zip, central + 10), 8u);
    // The central directory must repeat the time, sizes and checksum of the local header.
    EXPECT_EQ(U16(zip, central + 12), time);
    EXPECT_EQ(U16(zip, central + 14), date);
    EXPECT_EQ(U32(zip, central + 16), StringCrc32(data));
    EXPECT_EQ(U32(zip, central + 20), packed);
    EXPECT_EQ(U32(zip, central + 24), data.size());
    EXPECT_EQ(U16(zip, central + 28), 0u);  // name
    EXPECT_EQ(U16(zip, central + 30), 0u);  // extra
    EXPECT_EQ(U16(zip, central + 32), 0u);  // comment
    EXPECT_EQ(U32(zip, central + 38), 0u);  // external attributes
    EXPECT_EQ(U32(zip, central + 42), 0u);  // local header offset

    // End record, and nothing after it.
    const size_t end = central + 46;
    // The end record has 22 bytes when it carries no comment, so the archive stops exactly here.
    ASSERT_EQ(zip.size(), end + 22);
    EXPECT_EQ(zip.substr(end, 4), std::string("PK\x05\x06", 4));
    EXPECT_EQ(U16(zip, end + 8), 1u);
    EXPECT_EQ(U16(zip, end + 10), 1u);
    // One entry without name, extra field or comment takes 46 bytes.
    EXPECT_EQ(U32(zip, end + 12), 46u);
    EXPECT_EQ(U32(zip, end + 16), central);
    EXPECT_EQ(U16(zip, end + 20), 0u);
}

TEST(ZipString, EncryptedFormIsLengthThenZeroFilledAesBlocks)
{
    // Archive sizes with and without a partial last block.
    bool sawWhole = false, sawPartial = false;
    // The length of the data grows by one until both kinds of archive size have turned up; the
    // checks after the loop fail if one of them did not.
    for (size_t length = 1; length < 40 && !(sawWhole && sawPartial); ++length) {
        const std::string data = RandomBytes(length, static_cast<unsigned>(length));
        const std::string encrypted = ZipString(data, "abc", false);
        // The first four bytes are not encrypted and give the length of the archive without its
        // filling.
        const std::uint32_t n = U32(encrypted, 0);
        // For n = 112 the result is 4 + 112 = 116, with no extra block. For n = 115 it is 4 + 16 *
        // (7 + 1) = 132, with 13 zero bytes as filling.
        const size_t expected = n % 16 == 0 ? 4 + n : 4 + 16 * (n / 16 + 1);
        ASSERT_EQ(encrypted.size(), expected) << length;
        (n % 16 == 0 ? sawWhole : sawPartial) = true;

        // The key is the password followed by zero bytes.
        const std::string plain = Aes256Ecb(encrypted.substr(4), "abc" + std::string(29, '\0'), false);
        EXPECT_EQ(plain.substr(0, 4), std::string("PK\x03\x04", 4));
        // The end record must lie at n - 22, which shows that n counts the archive and not the
        // blocks.
        EXPECT_EQ(plain.substr(n - 22, 4), std::string("PK\x05\x06", 4));
        EXPECT_EQ(plain.substr(n), std::string(plain.size() - n, '\0'));
        // Once decrypted and cut to n bytes, the content is the same plain form that an empty
        // password gives.
        EXPECT_EQ(UnzipString(plain.substr(0, n), "", false), data);
        EXPECT_EQ(UnzipString(encrypted, "abc", false), data);
    }
    EXPECT_TRUE(sawWhole);
    EXPECT_TRUE(sawPartial);
}

TEST(ZipString, KeyUsesTheFirst32BytesOfThePassword)
{
    const std::string password = "0123456789abcdefghijklmnopqrstuvwxyzABCD";  // 40 bytes
    const std::string encrypted = ZipString("dane", password, false);
    EXPECT_EQ(UnzipString(encrypted, password.substr(0, 32), false), "dane");
    // Whatever follows the 32nd byte has no effect on the key.
    EXPECT_EQ(UnzipString(encrypted, password.substr(0, 32) + "xyz", false), "dane");
    const std::string plain = Aes256Ecb(encrypted.substr(4), password.substr(0, 32), false);
    EXPECT_EQ(plain.substr(0, 4), std::string("PK\x03\x04", 4));
    // With 31 bytes the last byte of the key becomes zero instead of "v", so decrypting gives no
    // archive.
    EXPECT_THROW(UnzipString(encrypted, password.substr(0, 31), false), orv::Error);
}

TEST(ZipString, RoundTripsEveryFormAndBase64HasNoLineBreaks)
{
    // The second value holds zero bytes, line ends and the separators of the packed records. Its
    // length is stated, since the literal would otherwise end at the first zero. The 100000 random
    // bytes are long enough for line breaks to show if the base64 text were wrapped.
    const std::vector<std::string> values = {"a", std::string("\0\x95\x96\r\n\0", 6), "Zażółć gęślą jaźń"_w,
                                             RandomBytes(100000, 7)};
    // No password, a short one with a letter outside ASCII, and one longer than the 32 bytes the
    // key uses.
    for (const std::string& password : {std::string(), "hasło"_w, std::string(40, 'k')})
        for (bool base64 : {false, true})
            for (const std::string& value : values) {
                const std::string packed = ZipString(value, password, base64);
                EXPECT_EQ(UnzipString(packed, password, base64), value) << password << base64;
                if (base64) {
                    EXPECT_EQ(packed.find_first_not_of(
                                  "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
                              std::string::npos);
                }
            }
}

TEST(ZipString, EmptyTextStaysEmpty)
{
    // Empty text is not made into an archive, whatever the password and form, and unpacking it is
    // no error.
    EXPECT_EQ(ZipString("", "hasło"_w, true), "");
    EXPECT_EQ(ZipString("", "", false), "");
    EXPECT_EQ(UnzipString("", "hasło"_w, true), "");
}

TEST(ZipString, TrailingBytesAfterTheEndRecordAreIgnored)
{
    const std::string zip = ZipString("dane", "", false);
    // 15 zero bytes are the most the encrypted form can add to fill its last block.
    EXPECT_EQ(UnzipString(zip + std::string(15, '\0'), "", false), "dane");
}

TEST(ZipString, BadInputRaises)
{
    const std::string encrypted = ZipString("dane dane dane", "dobre", false);
    // A wrong password is noticed because the decrypted bytes do not form an archive.
    EXPECT_THROW(UnzipString(encrypted, "złe"_w, false), ZipError);
    // The cut leaves a last block that is incomplete.
    EXPECT_THROW(UnzipString(encrypted.substr(0, encrypted.size() - 3), "dobre", false), ZipError);
    // The signature alone is not enough.
    EXPECT_THROW(UnzipString("PK\x03\x04 to nie jest archiwum", "", false), ZipError);
    // This text fails as base64, before there is anything to unpack, so the error is of another
    // type.
    EXPECT_THROW(UnzipString("***", "", true), ConvertError);

    // A damaged byte of the compressed data fails the CRC or the inflating.
    std::string zip = ZipString(RandomBytes(2000, 3) + std::string(2000, 'a'), "", false);
    // The compressed data starts at 30, so byte 40 lies inside it. XOR with a value other than
    // zero is certain to change the byte.
    zip[40] = static_cast<char>(zip[40] ^ 0x55);
    EXPECT_THROW(UnzipString(zip, "", false), ZipError);
}

// A one-entry archive of the data written by libzip.
std::string LibzipArchive(const std::string& data)
{
    // Written with libzip because ZipString itself refuses data beyond the limit that the tests
    // need to exceed.
    TempDir dir;
    const fs::path file = dir.Path() / "x.zip";
    int error = 0;
    zip_t* za = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    EXPECT_NE(za, nullptr);
    EXPECT_GE(zip_file_add(za, "a", zip_source_buffer(za, data.data(), data.size(), 0), 0), 0);
    EXPECT_EQ(zip_close(za), 0);
    return ReadFileBytes(file);
}

TEST(ZipString, DataBeyond64MegabytesAreNeitherUnpackedNorPacked)
{
    TempDir dir;
    // One byte more than allowed. Zeros shrink to a small fraction, so the archive itself stays
    // far below the limit.
    const std::string bomb = LibzipArchive(std::string(kMaxPackedStringSize + 1, '\0'));
    ASSERT_LT(bomb.size(), 200'000u);
    try {
        UnzipString(bomb, "", false);
        FAIL();
    } catch (const ZipError& e) {
        EXPECT_NE(std::string(e.what()).find("64 MB"), std::string::npos) << e.what();
    }
    EXPECT_THROW(UnzipString(Base64Encode(bomb), "", true), ZipError);
    EXPECT_THROW(UnzipStreamToFile(bomb, dir.Path() / "out.bin"), ZipError);
    // A refused archive leaves no file behind, not even an empty one.
    EXPECT_FALSE(fs::exists(dir.Path() / "out.bin"));

    // An archive that understates the size is stopped while it unpacks.
    std::string understated = bomb;
    const size_t central = understated.rfind(std::string("PK\x01\x02", 4));
    // The unpacked size is stored twice, at 22 in the local header and at 24 in the central entry.
    // Both are set to 10 here, so a check of the declared size passes and the real length shows up
    // during unpacking.
    for (const size_t at : {size_t{22}, central + 24})
        understated.replace(at, 4, std::string("\x0A\0\0\0", 4));
    EXPECT_THROW(UnzipString(understated, "", false), ZipError);

    // A compressed item of the text archive, and a text kept in a record.
    std::ofstream(dir.Path() / "text.dat", std::ios::binary) << bomb;
    std::ofstream(dir.Path() / "text.lst", std::ios::binary)
        << "A\x95" + IntToPacked(0) + "\x95" + IntToPacked(static_cast<std::int32_t>(bomb.size())) +
               "\x95"
               "1";
    // The header is valid, since the item ends where the data file ends. The refusal therefore
    // comes from extracting.
    TMyZip archive(dir.Path() / "text.dat", dir.Path() / "text.lst");
    std::string data;
    EXPECT_THROW(archive.Extract("A", {}, data), ZipError);
    EXPECT_THROW(archive.Extract("A", dir.Path() / "a.txt", data), ZipError);
    TTextZip text;
    SetTextZipInline(true);
    EXPECT_THROW(text.SetAsString(Base64Encode(bomb)), ZipError);
    // Switched off at once: the setting is made by a free function, not on the object text, and
    // would stay on for later tests.
    SetTextZipInline(false);

    // Up to the limit all is well; packing more is refused.
    EXPECT_EQ(UnzipString(LibzipArchive(std::string(kMaxPackedStringSize, 'a')), "", false).size(),
              kMaxPackedStringSize);
    // Packing has the same limit, so it does not produce an archive that unpacking would turn
    // down.
    EXPECT_THROW(ZipString(std::string(kMaxPackedStringSize + 1, 'a'), "", false), ZipError);
}

TEST(ZipString, FileToStreamAndBack)
{
    TempDir dir;
    const std::string content = "Treść pliku\r\n"_w + RandomBytes(5000, 9);
    Write(dir.Path() / "a.bin", content);
    // The stream is the plain form, without password or base64, so UnzipString can read it as
    // well.
    const std::string stream = ZipFileToStream(dir.Path() / "a.bin");
    EXPECT_EQ(UnzipString(stream, "", false), content);

    Write(dir.Path() / "b.bin", "stara treść");
    // The old content must be replaced completely, with nothing of it left.
    UnzipStreamToFile(stream, dir.Path() / "b.bin");
    EXPECT_EQ(ReadFileBytes(dir.Path() / "b.bin"), content);
    EXPECT_THROW(ZipFileToStream(dir.Path() / "brak.bin"), FileError);
    EXPECT_THROW(UnzipStreamToFile("nie archiwum", dir.Path() / "c.bin"), ZipError);
}

// --- folders ------------------------------------------------------------

class ZipFolder : public ::testing::Test {
protected:
    // The tree has two ordinary files and a hidden one at the top, Polish names for both a folder
    // and a file, a file two folders deep, and an empty folder. Each test picks out what its kind
    // of archive should hold.
    void SetUp() override
    {
        Write(Source() / "a.txt", "pierwszy");
        // Windows-1250 bytes that happen to be valid UTF-8 (CA AF).
        Write(Source() / Win1250ToPath("CIĘŻAR"_w), "ciężar"_w);
        Write(Source() / ".ukryty", "ukryty");
        Write(Source() / Win1250ToPath("Łódź"_w) / Win1250ToPath(kPolishName), "zażółć"_w);
        Write(Source() / "pod" / "głęboko" / "b.bin", RandomBytes(3000, 5));
        fs::create_directories(Source() / "pusty");
    }
    fs::path Source() const { return dir_.Path() / "src"; }
    fs::path Target() const { return dir_.Path() / "dst"; }
    // The archive lies beside the source folder, not in it, so it cannot be packed into itself.
    fs::path Zip() const { return dir_.Path() / "kopia.vro"; }
    TempDir dir_;
};

TEST_F(ZipFolder, RecursiveArchiveNamesFilesBelowTheFolderWithBackslashesInWindows1250)
{
    ASSERT_TRUE(ZipFolderToFile(Source(), Zip(), true, ""));
    // The names are spelt out in Windows-1250 bytes: CA AF stands for the two Polish letters of
    // the second file. The literals are split because "A", "b" and "d" are hex digits and would be
    // taken into the escape before them.
    const std::vector<std::string> expected = {".ukryty", "a.txt",
                                               "CI\xca\xaf"
                                               "AR",
                                               "pod\\g\xb3\xea"
                                               "boko\\b.bin",
                                               "\xa3\xf3"
                                               "d\x9f\\" +
                                                   kPolishName};
    std::vector<std::string> sorted = expected;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(CentralNames(ReadFileBytes(Zip())), sorted);

    ASSERT_TRUE(UnzipFileToFolder(Zip(), Target(), ""));
    fs::remove(Source() / "pusty");  // folders without files have no entry
    // Comparing the trees also shows that folders are made again from the paths of the files in
    // them.
    EXPECT_EQ(TreeOf(Target()), TreeOf(Source()));
}

TEST_F(ZipFolder, FlatArchiveHoldsTheOrdinaryFilesOnly)
{
    ASSERT_TRUE(ZipFolderToFile(Source(), Zip(), false, ""));
    // The hidden file and everything in subfolders are left out. Upper-case "C" sorts before "a".
    EXPECT_EQ(CentralNames(ReadFileBytes(Zip())), (std::vector<std::string>{"CI\xca\xaf"
                                                                            "AR",
                                                                            "a.txt"}));
}

TEST_F(ZipFolder, SingleFileIsPackedUnderItsBareName)
{
    // The first argument may be a file. The folder above it does not become part of the entry's
    // name.
    ASSERT_TRUE(ZipFolderToFile(Source() / Win1250ToPath("Łódź"_w) / Win1250ToPath(kPolishName), Zip(), true, ""));
    EXPECT_EQ(CentralNames(ReadFileBytes(Zip())), std::vector<std::string>{kPolishName});
}

TEST_F(ZipFolder, PasswordEncryptsTheWholeArchive)
{
    ASSERT_TRUE(ZipFolderToFile(Source(), Zip(), true, "tajne"));
    const std::string bytes = ReadFileBytes(Zip());
    const std::uint32_t n = U32(bytes, 0);
    // The archive is rounded up to whole blocks behind the four length bytes: n = 33 gives 4 + 48.
    EXPECT_EQ(bytes.size(), 4 + (n + 15) / 16 * 16);
    // The names are encrypted together with the data, so they cannot be read from the file.
    EXPECT_EQ(bytes.find("a.txt"), std::string::npos);

    // A wrong password is reported by the result, not by an exception as with UnzipString.
    EXPECT_FALSE(UnzipFileToFolder(Zip(), Target(), "inne"));
    ASSERT_TRUE(UnzipFileToFolder(Zip(), Target(), "tajne"));
    EXPECT_EQ(ReadFileBytes(Target() / Win1250ToPath("Łódź"_w) / Win1250ToPath(kPolishName)), "zażółć"_w);
}

TEST_F(ZipFolder, UnreadableFileOrMissingFolderWritesNoArchive)
{
    // Reading this file fails although it exists.
    fs::create_symlink("/proc/self/mem", Source() / "pamiec");
    // One file that cannot be read makes the whole archive fail; it is not skipped quietly, and no
    // partial archive remains.
    EXPECT_FALSE(ZipFolderToFile(Source(), Zip(), true, ""));
    EXPECT_FALSE(fs::exists(Zip()));

    EXPECT_FALSE(ZipFolderToFile(dir_.Path() / "brak", Zip(), true, ""));
    EXPECT_FALSE(fs::exists(Zip()));
}

TEST_F(ZipFolder, UnpackingReplacesExistingFilesAndRefusesGarbage)
{
    ASSERT_TRUE(ZipFolderToFile(Source(), Zip(), true, ""));
    // Stands in the way of an entry with the same name and must be replaced by it.
    Write(Target() / "a.txt", "stara wersja");
    ASSERT_TRUE(UnzipFileToFolder(Zip(), Target(), ""));
    EXPECT_EQ(ReadFileBytes(Target() / "a.txt"), "pierwszy");

    Write(dir_.Path() / "zle.vro", "to nie jest archiwum");
    // Garbage and a missing archive both end in a false result without an exception.
    EXPECT_FALSE(UnzipFileToFolder(dir_.Path() / "zle.vro", Target(), ""));
    EXPECT_FALSE(UnzipFileToFolder(dir_.Path() / "brak.vro", Target(), ""));
}

TEST(UnzipFileToFolder, EntriesLeavingTheFolderRefuseTheWholeArchive)
{
    // Parent steps are tried with both separators, at the start and in the middle, then absolute
    // paths and a drive letter. "\" is an ordinary character in Linux file names but a separator
    // in archive names, so it has to count when a name is judged. "ok/.." stays inside but names
    // the target folder itself, and is refused too.
    const std::vector<std::string> evil = {"../evil.txt",   "..\\evil.txt", "a/../../evil.txt", "a\\..\\..\\evil.txt",
                                           "/tmp/evil.txt", "\\evil.txt",   "C:\\evil.txt",     "ok/.."};
    for (const std::string& name : evil) {
        TempDir dir;
        // Two levels deep, so that one or two steps upwards still end inside the temporary folder,
        // where the checks below look.
        const fs::path target = dir.Path() / "a" / "b";
        // The good entry comes first, so its absence afterwards shows that all names are checked
        // before anything is written.
        WriteArchive(dir.Path() / "x.zip", {"good.txt", name});
        EXPECT_FALSE(UnzipFileToFolder(dir.Path() / "x.zip", target, "")) << name;
        EXPECT_FALSE(fs::exists(target / "good.txt")) << name;
        EXPECT_FALSE(fs::exists(dir.Path() / "a" / "evil.txt")) << name;
        EXPECT_FALSE(fs::exists(dir.Path() / "evil.txt")) << name;
    }
}

// A folder archive is unpacked only when what its entries declare fits the
// limit and the disk (less the reserve); otherwise nothing is written and
// the message says why.
TEST(UnzipFileToFolder, ArchiveBeyondTheLimitOrTheFreeSpaceIsRefusedBeforeAnythingIsWritten)
{
    TempDir dir;
    // Together the two files take 3 MB and 8 bytes, so a limit of exactly 3 MB is just too small.
    Write(dir.Path() / "src" / "zera.bin", std::string(size_t{3} << 20, '\0'));
    Write(dir.Path() / "src" / "a.txt", "pierwszy");
    const fs::path zip = dir.Path() / "kopia.vro";
    ASSERT_TRUE(ZipFolderToFile(dir.Path() / "src", zip, true, ""));
    // The small archive shows that the limits concern the unpacked size, not the size of the file
    // read.
    EXPECT_LT(fs::file_size(zip), 50000u);
    const fs::path target = dir.Path() / "out";
    // Stands in for the question about free disk space. It reports the reserve plus the given
    // megabytes, so exactly that many can be used.
    const auto freeSpace = [](std::uint64_t megabytes) {
        return [megabytes](const fs::path&) { return kUnpackedSpaceReserve + (megabytes << 20); };
    };
    struct Case {
        UnzipLimits limits;
        UnzipFailure failure;
        std::string text;
    };
    // 3 MB and 8 bytes are rounded up to 4 MB in the messages. The 67 MB free in the second one
    // include the reserve: 3 as given here and 64 kept back.
    const Case cases[] = {
        {{.MaxUnpackedSize = std::uint64_t{3} << 20},
         UnzipFailure::kTooLarge,
         "Archiwum „kopia.vro” po rozpakowaniu zajęłoby 4 MB, więcej niż 3 MB, które program rozpakowuje."_w},
        {{.FreeSpace = freeSpace(3)},
         UnzipFailure::kNoSpace,
         "Archiwum „kopia.vro” po rozpakowaniu zajęłoby 4 MB, a na dysku z folderem „"_w + target.string() +
             "” jest wolnych 67 MB."_w},
    };
    for (const Case& c : cases) {
        const UnzipResult result = UnzipFileToFolder(zip, target, "", c.limits);
        EXPECT_FALSE(result);
        EXPECT_EQ(result.Failure, c.failure);
        // rfind with position 0 tests whether the message begins with the text; what follows it is
        // left open.
        EXPECT_EQ(result.Message.rfind(c.text, 0), 0u) << result.Message;
        // The check comes before the target folder is even created.
        EXPECT_FALSE(fs::exists(target));
    }
    // One megabyte more on both limits is enough for the same archive.
    const UnzipResult fits =
        UnzipFileToFolder(zip, target, "", {.MaxUnpackedSize = std::uint64_t{4} << 20, .FreeSpace = freeSpace(4)});
    ASSERT_TRUE(fits) << fits.Message;
    EXPECT_EQ(fs::file_size(target / "zera.bin"), size_t{3} << 20);
}

// An entry that declares less than it holds is stopped at the declared size:
// its file is not written, so the sizes checked beforehand hold.
TEST(UnzipFileToFolder, EntryHoldingMoreThanItDeclaresStopsTheUnpacking)
{
    TempDir dir;
    Write(dir.Path() / "src" / "zera.bin", std::string(size_t{3} << 20, '\0'));
    const fs::path zip = dir.Path() / "kopia.vro";
    ASSERT_TRUE(ZipFolderToFile(dir.Path() / "src", zip, true, ""));
    // The entry still holds its 3 MB but now claims 1000 bytes, so the checks made before
    // unpacking let it pass.
    Write(zip, orv::test::WithDeclaredSizes(ReadFileBytes(zip), 1000));
    const fs::path target = dir.Path() / "out";
    const UnzipResult result = UnzipFileToFolder(zip, target, "");
    EXPECT_EQ(result.Failure, UnzipFailure::kDamaged);
    EXPECT_NE(result.Message.find("„zera.bin” zawiera więcej danych, niż podaje archiwum"_w), std::string::npos)
        << result.Message;
    // is_empty throws for a missing folder, so this also shows that the folder was made and
    // unpacking had begun before the entry was stopped.
    EXPECT_TRUE(fs::is_empty(target));
}

TEST(UnzipFileToFolder, NamesAreReadAsWindows1250)
{
    // Names as the program has always written them: Windows-1250 bytes,
    // "\" or "/" between folders, a trailing separator for a folder.
    TempDir dir;
    const std::string folder = "Łódź"_w;
    // The last two names end with a separator and become folders, although WriteArchive gives
    // these entries content too.
    WriteArchive(dir.Path() / "x.zip", {folder + "\\" + kPolishName, folder + "/pusty/", "inny\\"});
    ASSERT_TRUE(UnzipFileToFolder(dir.Path() / "x.zip", dir.Path() / "out", ""));
    EXPECT_EQ(ReadFileBytes(dir.Path() / "out" / Win1250ToPath(folder) / Win1250ToPath(kPolishName)),
              folder + "\\" + kPolishName);
    EXPECT_TRUE(fs::is_directory(dir.Path() / "out" / Win1250ToPath(folder) / "pusty"));
    EXPECT_TRUE(fs::is_directory(dir.Path() / "out" / "inny"));
}

TEST(UnzipFileToFolder, ReadsAnArchiveOfSevenZipWithUtf8Names)
{
    TempDir dir;
    ASSERT_TRUE(UnzipFileToFolder(fs::path(ORV_TEST_DATA_DIR) / "seven_zip_polish.zip", dir.Path(), ""));
    const fs::path lodz = dir.Path() / Win1250ToPath("Łódź"_w);
    // File contents are copied byte for byte: this text is UTF-8 and stays so, while the names are
    // found under the same paths as in the other tests.
    EXPECT_EQ(ReadFileBytes(lodz / Win1250ToPath(kPolishName)), "Zażółć gęślą jaźń — ĄĆĘŁŃÓŚŹŻ\n");
    EXPECT_TRUE(fs::is_directory(dir.Path() / "pusty"));
    const std::string text = ReadFileBytes(dir.Path() / "opis.txt");
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 200);
    EXPECT_EQ(text.substr(0, 26), "Wiersz 1 opisu do spakowan");
}

TEST(UnzipFileToFolder, ReadsAnArchiveOfInfoZip)
{
    // A missing program fails the test instead of skipping it.
    ASSERT_TRUE(fs::exists("/usr/bin/zip")) << "the zip program (Debian package zip) is needed by this test";
    TempDir dir;
    const fs::path source = dir.Path() / "src";
    Write(source / "a.txt", "pierwszy");
    // Half of the content hardly compresses and half does so very well.
    Write(source / "pod" / "glebiej" / "b.bin", RandomBytes(20000, 11) + std::string(20000, 'x'));
    fs::create_directories(source / "pusty");
    pid_t pid = -1;
    int code = -1;
    // The program runs inside the source folder and packs ".", so the entry names are relative to
    // it. The archive is written outside that folder.
    ASSERT_TRUE(orv::platform::StartChildProcess({"/usr/bin/zip", "-q", "-r", (dir.Path() / "x.zip").string(), "."},
                                                 source, pid));
    ASSERT_TRUE(orv::platform::WaitForProcess(pid, 30000, code));
    ASSERT_EQ(code, 0);

    ASSERT_TRUE(UnzipFileToFolder(dir.Path() / "x.zip", dir.Path() / "dst", ""));
    // The empty folder takes part in the comparison: zip -r writes entries for folders, unlike
    // ZipFolderToFile.
    EXPECT_EQ(TreeOf(dir.Path() / "dst"), TreeOf(source));
}

// --- listing ------------------------------------------------------------

TEST(ListFilesRecursive, ListsMatchingEntriesDepthFirstAndSearchesEveryFolder)
{
    TempDir dir;
    const fs::path root = dir.Path();
    Write(root / "a.txt", "");
    Write(root / "b.log", "");
    Write(root / ".h.txt", "");
    Write(root / "pod" / "c.txt", "");
    Write(root / "pod" / "gleb" / "d.txt", "");
    Write(root / "pod" / "gleb" / "e.log", "");
    // A folder whose own name matches the pattern has to be listed like a file.
    fs::create_directories(root / "kat.txt");

    const std::string base = orv::platform::PathToWin1250(root) + "/";
    const std::unique_ptr<TStringList> list = ListFilesRecursive(base + "*.txt");
    ASSERT_TRUE(list);
    std::vector<std::string> found = list->ToVector();
    // The level of an entry is the number of "/" behind the base: 0 for a.txt, 1 for pod/c.txt, 2
    // for pod/gleb/d.txt.
    const auto depth = [&](const std::string& s) { return std::count(s.begin() + base.size(), s.end(), '/'); };
    // Entries of a higher level must come before deeper ones. The order within one level is not
    // fixed, so the list is sorted before it is compared.
    EXPECT_TRUE(std::is_sorted(found.begin(), found.end(),
                               [&](const std::string& a, const std::string& b) { return depth(a) < depth(b); }));
    std::sort(found.begin(), found.end());
    // "pod" and "gleb" do not match the pattern themselves but are searched all the same, and
    // hidden files are included.
    EXPECT_EQ(found, (std::vector<std::string>{base + ".h.txt", base + "a.txt", base + "kat.txt", base + "pod/c.txt",
                                               base + "pod/gleb/d.txt"}));

    // A folder that does not exist gives an empty list, not a null pointer or an error.
    EXPECT_EQ(ListFilesRecursive(base + "brak/*")->Count(), 0);
}

}  // namespace
