/*
 * Packs strings, files and folders into ZIP archives in memory and unpacks them again. Packing
 * runs through TZipWriter, which deflates with zlib and lays out the ZIP records itself; unpacking
 * runs through TZipReader, which opens a byte buffer with libzip. A password wraps the finished
 * archive as a whole, so encryption follows Finish and decryption comes before a reader is built;
 * Base64, where asked for, is the outermost layer. Folder unpacking first checks the names and
 * declared sizes in the archive and only then writes, holding each file to its declared size. The
 * string functions raise ZipError, while UnzipFileToFolder turns errors into an UnzipResult.
 */
#include "util/archive/zip_archive.h"
#include "platform/log.h"

#include "platform/win1250.h"
#include "util/files/files.h"
#include "util/text/base64.h"
#include "util/text/text_helpers.h"

#include <openssl/evp.h>
#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <exception>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

namespace orv::util {
namespace fs = std::filesystem;
using namespace orv::literals;
using platform::PathToWin1250;
using platform::Win1250ToPath;

namespace {

// Encrypted data are whole blocks of this size after the 4-byte length, since AesEcb runs without
// padding.
constexpr size_t kAesBlock = 16;
constexpr size_t kAesKeyLength = 32;

// The library's reason is converted from UTF-8 to join the Windows-1250 text; a null reason leaves
// the message ending in ": ".
[[noreturn]] void RaiseZipError(const std::string& what, const char* reason)
{
    throw ZipError(what + ": " + platform::Utf8ToWin1250(reason ? reason : ""));
}

// Copies the text before zip_error_fini, because the string from zip_error_strerror belongs to the
// error object and goes away with it.
[[noreturn]] void RaiseZipError(const std::string& what, zip_error_t& error)
{
    const std::string reason = zip_error_strerror(&error);
    zip_error_fini(&error);
    RaiseZipError(what, reason.c_str());
}

std::string CannotWriteArchive() { return "Nie można utworzyć archiwum ZIP"_w; }
std::string CannotReadArchive() { return "Nie można odczytać archiwum ZIP"_w; }

[[noreturn]] void RaiseTooLarge()
{
    // Shifting by 20 turns bytes into whole megabytes: 64 << 20 is shown as 64.
    throw ZipError("Dane archiwum ZIP przekraczają "_w + std::to_string(kMaxPackedStringSize >> 20) + " MB");
}

// An archive built in memory, entry by entry.
//
// Written here rather than with libzip: libzip refuses a name it is told is
// not UTF-8 when its bytes happen to be valid UTF-8 (Windows-1250 "CIĘŻAR"
// is), and otherwise marks such a name as UTF-8, while our names are
// Windows-1250 bytes stored as they are, with no flag.
class TZipWriter {
public:
    // The time is taken once, so all entries of one archive carry the same stamp.
    TZipWriter()
    {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        // tm_year counts from 1900 and DOS years from 1980, so anything below 80 would give a
        // negative year field.
        if (local.tm_year < 80) {
            dosDate_ = 1 << 5 | 1;  // 1980-01-01 00:00
            return;
        }
        // Seven bits of year, four of month, five of day. A tm_year of 124 gives 44 << 9 = 22528,
        // tm_mon 0 becomes month 1 (32), and day 3 makes the sum 22563.
        dosDate_ = static_cast<std::uint16_t>((local.tm_year - 80) << 9 | (local.tm_mon + 1) << 5 | local.tm_mday);
        // Seconds are kept in steps of two to fit five bits: 13:45:31 gives 26624 + 1440 + 15 =
        // 28079, read back as 13:45:30.
        dosTime_ = static_cast<std::uint16_t>(local.tm_hour << 11 | local.tm_min << 5 | local.tm_sec / 2);
    }

    // An entry under the name (Windows-1250 bytes, stored as they are).
    void Add(std::string_view name, std::string_view data)
    {
        // Compressed before any header is built, because the local header in front of the data
        // already states the packed size.
        const std::string packed = Deflate(data);
        const std::uint64_t offset = bytes_.size();
        // The format's fields are 16 bits for the name length and entry count and 32 bits for
        // sizes and offsets; without this test the casts below would cut values silently. The 30
        // is the fixed part of a local header: 4 signature bytes and the 26 of common. Nothing has
        // been appended yet, so a refused entry leaves the writer as it was.
        if (name.size() > 0xFFFF || count_ == 0xFFFF || data.size() > 0xFFFFFFFFu || packed.size() > 0xFFFFFFFFu ||
            offset + 30 + name.size() + packed.size() > 0xFFFFFFFFu)
            throw ZipError("Archiwum ZIP byłoby zbyt duże"_w);
        // The CRC covers the unpacked data. crc32_z takes a size_t length, so no splitting is
        // needed here as it is in Deflate; the inner call supplies the starting value.
        const auto crc = static_cast<std::uint32_t>(
            crc32_z(crc32_z(0, Z_NULL, 0), reinterpret_cast<const Bytef*>(data.data()), data.size()));
        // Fields shared by the local header and the central directory, from
        // "version needed" to "extra field length".
        std::string common;
        Put16(common, kVersion);
        Put16(common, 0);  // general flags
        Put16(common, kDeflated);
        Put16(common, dosTime_);
        Put16(common, dosDate_);
        Put32(common, crc);
        Put32(common, static_cast<std::uint32_t>(packed.size()));
        Put32(common, static_cast<std::uint32_t>(data.size()));
        Put16(common, static_cast<std::uint16_t>(name.size()));
        Put16(common, 0);  // extra field length

        // Header, name and data must follow each other directly: the reader finds the data by the
        // name length and packed size in the header.
        bytes_.append("PK\x03\x04", 4).append(common).append(name).append(packed);

        // The matching directory record is collected apart and appended by Finish, as the
        // directory has to stand after the last entry. Reusing common keeps both records in
        // agreement.
        central_.append("PK\x01\x02", 4);
        Put16(central_, kVersion);  // made by: MS-DOS, 2.0
        central_.append(common);
        Put16(central_, 0);  // comment length
        Put16(central_, 0);  // disk number
        Put16(central_, 0);  // internal attributes
        Put32(central_, 0);  // external attributes
        // Where this entry's local header starts, counted from the beginning of the archive; taken
        // before bytes_ grew.
        Put32(central_, static_cast<std::uint32_t>(offset));
        central_.append(name);
        ++count_;
    }

    // The archive's bytes; the writer is spent.
    std::string Finish()
    {
        // The directory begins where the entries end, so this must be read before central_ is
        // appended.
        const std::uint64_t offset = bytes_.size();
        if (offset + central_.size() > 0xFFFFFFFFu)
            throw ZipError("Archiwum ZIP byłoby zbyt duże"_w);
        bytes_.append(central_);
        bytes_.append("PK\x05\x06", 4);
        Put16(bytes_, 0);  // this disk
        Put16(bytes_, 0);  // disk of the central directory
        // The count appears twice, for this disk and for the whole archive; with a single disk
        // they are equal.
        Put16(bytes_, count_);
        Put16(bytes_, count_);
        Put32(bytes_, static_cast<std::uint32_t>(central_.size()));
        Put32(bytes_, static_cast<std::uint32_t>(offset));
        Put16(bytes_, 0);  // comment length
        // A member is not moved implicitly on return; without std::move the whole archive would be
        // copied.
        return std::move(bytes_);
    }

private:
    static constexpr std::uint16_t kVersion = 20;
    static constexpr std::uint16_t kDeflated = 8;

    // Low byte first whatever the machine's own byte order: 0x1234 is written as 34 12.
    static void Put16(std::string& out, std::uint16_t value)
    {
        out += static_cast<char>(value & 0xFF);
        out += static_cast<char>(value >> 8);
    }
    static void Put32(std::string& out, std::uint32_t value)
    {
        Put16(out, static_cast<std::uint16_t>(value & 0xFFFF));
        Put16(out, static_cast<std::uint16_t>(value >> 16));
    }

    // Raw deflate data (no zlib header or trailer) at zlib's defaults.
    static std::string Deflate(std::string_view data)
    {
        // Zeroed fields make zlib use its own allocation functions.
        z_stream stream{};
        // The negative window size is what asks for raw data; the CRC and sizes are kept in the
        // ZIP headers instead.
        if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
            throw ZipError(CannotWriteArchive());
        std::string out;
        char buffer[65536];
        size_t done = 0;
        int rc = Z_OK;
        while (rc != Z_STREAM_END) {
            // avail_in is narrower than size_t, so input goes in pieces of at most 1 GiB: 2.5 GiB
            // takes three rounds, and only the third finishes the stream. Empty data give one
            // round with a zero chunk and Z_FINISH, which still yields a valid empty stream.
            const size_t chunk = std::min<size_t>(data.size() - done, 1u << 30);
            stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data() + done));
            stream.avail_in = static_cast<uInt>(chunk);
            const bool last = done + chunk == data.size();
            // A completely filled buffer may mean that more output is waiting, so the call is
            // repeated until some room is left; by then the whole chunk has been taken.
            do {
                stream.next_out = reinterpret_cast<Bytef*>(buffer);
                stream.avail_out = sizeof buffer;
                rc = deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
                // Only this code is fatal. Z_BUF_ERROR merely says that a call had nothing to do,
                // which can happen after the previous one filled the buffer exactly.
                if (rc == Z_STREAM_ERROR) {
                    deflateEnd(&stream);
                    throw ZipError(CannotWriteArchive());
                }
                out.append(buffer, sizeof buffer - stream.avail_out);
            } while (stream.avail_out == 0);
            done += chunk;
        }
        deflateEnd(&stream);
        return out;
    }

    // Local headers and packed data so far; its length is the offset of the next entry.
    std::string bytes_;
    std::string central_;
    std::uint16_t count_ = 0;
    std::uint16_t dosDate_ = 0;
    std::uint16_t dosTime_ = 0;
};

bool IsAscii(std::string_view s)
{
    // The cast matters where char is signed: bytes from 0x80 up would be negative there and pass
    // as ASCII.
    return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// An archive read from memory; the bytes must outlive the reader.  Whatever
// follows the end record (the block filling of the encrypted form) is
// ignored.
class TZipReader {
public:
    explicit TZipReader(std::string_view bytes)
    {
        zip_error_t error;
        zip_error_init(&error);
        // The 0 tells libzip not to free the buffer, which stays with the caller.
        zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
        if (!source)
            RaiseZipError(CannotReadArchive(), error);
        archive_ = zip_open_from_source(source, ZIP_RDONLY, &error);
        if (!archive_) {
            // zip_open_from_source takes over the source only when it succeeds, so after a failure
            // it is still ours to free. The destructor does not run for a constructor that throws.
            zip_source_free(source);
            RaiseZipError(CannotReadArchive(), error);
        }
        zip_error_fini(&error);
    }
    // Releases the archive without trying to write anything back.
    ~TZipReader() { zip_discard(archive_); }
    // A copy would discard the same handle a second time.
    TZipReader(const TZipReader&) = delete;
    TZipReader& operator=(const TZipReader&) = delete;

    zip_uint64_t Count() const
    {
        const zip_int64_t n = zip_get_num_entries(archive_, 0);
        // A negative count is treated as an empty archive, which FirstEntryData then reports.
        return n < 0 ? 0 : static_cast<zip_uint64_t>(n);
    }

    // The entry's name in Windows-1250: as stored, or converted when the
    // entry marks it as UTF-8.
    std::string Name(zip_uint64_t index) const
    {
        const char* raw = zip_get_name(archive_, index, ZIP_FL_ENC_RAW);
        if (!raw)
            RaiseZipError(CannotReadArchive(), zip_strerror(archive_));
        const std::string name = raw;
        // ASCII bytes mean the same in UTF-8 and Windows-1250, so the mark need not be looked at.
        if (IsAscii(name))
            return name;
        // Strict decoding leaves a name marked as UTF-8 as it is and decodes
        // any other from code page 437, which changes every byte above 127.
        const char* strict = zip_get_name(archive_, index, ZIP_FL_ENC_STRICT);
        // An unmarked name with byte 0xCA comes back from strict decoding as three other bytes,
        // differs, and is returned as stored. A marked name compares equal and is converted.
        return strict && name == strict ? platform::Utf8ToWin1250(name) : name;
    }

    // The entry's uncompressed data (its CRC checked).  Data beyond the
    // limit raise ZipError before they are unpacked further.
    std::string Data(zip_uint64_t index, size_t limit = std::numeric_limits<size_t>::max()) const
    {
        // The size the archive claims is only a hint for the memory taken
        // ahead: the data may be shorter or longer.
        constexpr zip_uint64_t kLargestReserve = 1u << 24;
        zip_stat_t st;
        const bool sized = zip_stat_index(archive_, index, 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE);
        // Refuses an oversized entry before it is opened; the loop below still counts, as the
        // declared size may be too low or absent.
        if (sized && st.size > limit)
            RaiseTooLarge();
        zip_file_t* file = zip_fopen_index(archive_, index, 0);
        if (!file)
            RaiseZipError(CannotReadArchive(), zip_strerror(archive_));
        std::string data;
        if (sized)
            data.reserve(static_cast<size_t>(std::min(st.size, kLargestReserve)));
        char buffer[65536];
        zip_int64_t n;
        while ((n = zip_fread(file, buffer, sizeof buffer)) > 0) {
            // data never exceeds limit, so the subtraction cannot wrap; adding n to the size
            // instead could overflow with the default limit.
            if (static_cast<size_t>(n) > limit - data.size()) {
                zip_fclose(file);
                RaiseTooLarge();
            }
            data.append(buffer, static_cast<size_t>(n));
        }
        // A negative count also covers a CRC mismatch, which libzip reports once the end of the
        // data is reached.
        if (n < 0) {
            // Copied first, because the text belongs to the file handle being closed.
            const std::string reason = zip_file_strerror(file);
            zip_fclose(file);
            RaiseZipError(CannotReadArchive(), reason.c_str());
        }
        zip_fclose(file);
        return data;
    }

    // The size the entry declares unpacked; none when the archive gives none.
    std::optional<zip_uint64_t> DeclaredSize(zip_uint64_t index) const
    {
        zip_stat_t st;
        if (zip_stat_index(archive_, index, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
            return std::nullopt;
        return st.size;
    }

    // Hands the entry's data to the sink part by part (its CRC checked at
    // the end); false as soon as the sink refuses a part.  Raises ZipError
    // when the entry cannot be read.
    bool ReadInParts(zip_uint64_t index, const std::function<bool(std::string_view part)>& sink) const
    {
        zip_file_t* file = zip_fopen_index(archive_, index, 0);
        if (!file)
            RaiseZipError(CannotReadArchive(), zip_strerror(archive_));
        // Closes the entry on each way out, including an exception thrown by the sink.
        const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> closer(file, &zip_fclose);
        std::vector<char> buffer(size_t{1} << 16);
        zip_int64_t n;
        while ((n = zip_fread(file, buffer.data(), buffer.size())) > 0)
            if (!sink(std::string_view(buffer.data(), static_cast<size_t>(n))))
                return false;
        if (n < 0)
            RaiseZipError(CannotReadArchive(), zip_file_strerror(file));
        return true;
    }

    // Takes entry 0 whatever its name, as a packed string has an empty one; further entries are
    // ignored.
    std::string FirstEntryData() const
    {
        if (Count() == 0)
            throw ZipError("Archiwum ZIP nie zawiera żadnego pliku"_w);
        return Data(0, kMaxPackedStringSize);
    }

private:
    zip_t* archive_ = nullptr;
};

std::string OneEntryArchive(std::string_view data)
{
    // What could not be unpacked again is not packed.
    if (data.size() > kMaxPackedStringSize)
        RaiseTooLarge();
    TZipWriter writer;
    // The empty name does no harm on the way back, since FirstEntryData goes by index.
    writer.Add({}, data);
    return writer.Finish();
}

// AES-256 in ECB mode without padding over whole blocks.
std::string AesEcb(std::string_view input, std::string_view password, bool encrypt)
{
    unsigned char key[kAesKeyLength] = {};
    // The minimum keeps a long password from running past the key; for a short one the zeros from
    // the initialiser remain behind it.
    std::copy_n(password.begin(), std::min(password.size(), kAesKeyLength), key);
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    // One block more than the input, the room OpenSSL asks for in an update; the resize at the end
    // cuts it off.
    std::string output(input.size() + kAesBlock, '\0');
    int written = 0, last = 0;
    // The steps stop at the first failure, and EVP_CipherFinal_ex relies on written being set by
    // the update. With padding off it fails unless the input is whole blocks. The cast to int
    // relies on both callers having bounded the size.
    const bool ok =
        context && EVP_CipherInit_ex(context.get(), EVP_aes_256_ecb(), nullptr, key, nullptr, encrypt ? 1 : 0) == 1 &&
        EVP_CIPHER_CTX_set_padding(context.get(), 0) == 1 &&
        EVP_CipherUpdate(context.get(), reinterpret_cast<unsigned char*>(output.data()), &written,
                         reinterpret_cast<const unsigned char*>(input.data()), static_cast<int>(input.size())) == 1 &&
        EVP_CipherFinal_ex(context.get(), reinterpret_cast<unsigned char*>(output.data()) + written, &last) == 1;
    // Done before the result is looked at, so the key is wiped on the failure path too.
    OPENSSL_cleanse(key, sizeof key);
    if (!ok)
        throw ZipError("Błąd szyfrowania archiwum"_w);
    output.resize(static_cast<size_t>(written + last));
    return output;
}

std::string EncryptArchive(std::string_view archive, std::string_view password)
{
    // Leaves room for the filling: at most 15 bytes are added below, so the padded size still fits
    // the int that AesEcb passes to OpenSSL.
    if (archive.size() > static_cast<size_t>(INT32_MAX) - kAesBlock)
        throw ZipError("Archiwum jest zbyt duże, aby je zaszyfrować"_w);
    const auto n = static_cast<std::uint32_t>(archive.size());
    std::string padded(archive);
    // Rounds up to whole blocks: 100 bytes become 115 / 16 * 16 = 112, while 96 stay 96.
    padded.resize((padded.size() + kAesBlock - 1) / kAesBlock * kAesBlock, '\0');
    std::string out;
    // Lowest byte first: a length of 300 is written as 2C 01 00 00.
    for (int shift = 0; shift < 32; shift += 8)
        out += static_cast<char>((n >> shift) & 0xFF);
    return out + AesEcb(padded, password, true);
}

// The decrypted archive, followed by the zero filling of its last block.
std::string DecryptArchive(std::string_view data, std::string_view password)
{
    // The first test keeps the subtractions from wrapping. A total of 116 bytes passes (4 + 7
    // blocks), 104 does not.
    if (data.size() < 4 || (data.size() - 4) % kAesBlock != 0 || data.size() - 4 > static_cast<size_t>(INT32_MAX))
        throw ZipError("Zaszyfrowane archiwum jest uszkodzone"_w);
    // The length prefix is skipped, not used. A wrong password raises nothing here, as there is no
    // padding to check; it shows when TZipReader finds no archive in the result.
    return AesEcb(data.substr(4), password, false);
}

// The path below the target folder that an entry name ("\" between folders)
// stands for; none when the name is absolute or leads out of the folder.
std::optional<fs::path> RelativeEntryPath(std::string_view name)
{
    // The caller has already turned "/" into "\", so this one test covers absolute names of both
    // kinds.
    if (!name.empty() && name[0] == '\\')
        return std::nullopt;
    // A drive prefix such as "C:", with or without a "\" after it.
    if (name.size() >= 2 && name[1] == ':')
        return std::nullopt;
    fs::path relative;
    size_t start = 0;
    // "<=" gives one last, empty part when the name ends in "\"; it is skipped below. After the
    // last part start becomes size + 1, which ends the loop.
    while (start <= name.size()) {
        size_t end = name.find('\\', start);
        if (end == std::string_view::npos)
            end = name.size();
        const std::string_view part = name.substr(start, end - start);
        // Refused wherever it stands, even in "a\..\b", which would stay inside the folder.
        if (part == "..")
            return std::nullopt;
        // Doubled separators and "." vanish: "docs\.\\a.txt" gives docs/a.txt. An empty name gives
        // an empty path, which the caller takes as the folder itself.
        if (!part.empty() && part != ".")
            relative /= Win1250ToPath(part);
        start = end + 1;
    }
    return relative;
}

}  // namespace

std::string ZipString(std::string_view data, std::string_view password, bool base64)
{
    if (data.empty())
        return {};
    // The layers go on in the order archive, encryption, Base64; UnzipString must take them off in
    // the reverse order.
    std::string result = OneEntryArchive(data);
    if (!password.empty())
        result = EncryptArchive(result, password);
    return base64 ? Base64Encode(result) : result;
}

std::string UnzipString(std::string_view data, std::string_view password, bool base64)
{
    if (data.empty())
        return {};
    // A named string, because the reader below only refers to these bytes and they have to last
    // until the data are extracted.
    std::string bytes = base64 ? Base64Decode(data) : std::string(data);
    if (!password.empty())
        bytes = DecryptArchive(bytes, password);
    return TZipReader(bytes).FirstEntryData();
}

// The file is loaded whole; one above kMaxPackedStringSize raises ZipError.
std::string ZipFileToStream(const fs::path& file) { return OneEntryArchive(LoadFileToString(file)); }

void UnzipStreamToFile(std::string_view archive, const fs::path& file)
{
    // Unpacked completely before the file is touched, so a bad archive leaves an existing file
    // unchanged.
    const std::string data = TZipReader(archive).FirstEntryData();
    if (!TryWriteStringToFile(data, file))
        throw FileError("Nie można zapisać do pliku „"_w + PathToWin1250(file) + "”"_w);
}

bool ZipFolderToFile(const fs::path& source, const fs::path& zipFile, bool recursive, std::string_view password)
{
    // The leading part cut from each listed path to get its entry name.
    std::string base;
    std::unique_ptr<TStringList> list;
    std::error_code ec;
    if (fs::is_regular_file(source, ec)) {
        const std::string file = PathToWin1250(source);
        // "/data/in/a.txt" gives the base "/data/in/" and thus the entry "a.txt". A bare file name
        // gives an empty base, which the existence test below lets through.
        base = file.substr(0, file.size() - PathToWin1250(source.filename()).size());
        list = std::make_unique<TStringList>();
        list->Add(file);
    } else {
        base = IncludeTrailingDelimiter(PathToWin1250(source), '/');
        if (recursive) {
            list = ListFilesRecursive(base + "*");
        } else {
            list = std::make_unique<TStringList>();
            ListFilesByMask(base + "*", true, *list, false);
        }
    }
    try {
        // Without this a missing folder would produce a valid archive with no entries.
        if (!base.empty() && !DirectoryExists(Win1250ToPath(base)))
            return false;
        TZipWriter writer;
        for (const TStringItem& entry : *list) {
            const fs::path file = Win1250ToPath(entry.Str);
            // Listed folders get no entry of their own, so empty folders are not kept in the
            // archive.
            if (!fs::is_regular_file(file, ec))
                continue;
            // Relies on the listed paths starting with base: with base "/data/in/", the file
            // "/data/in/sub/b.txt" is stored as "sub\b.txt".
            writer.Add(ReplaceAll(std::string_view(entry.Str).substr(base.size()), "/", "\\"), LoadFileToString(file));
        }
        // The archive is complete in memory before the target is opened, so a source file that
        // cannot be read leaves an earlier archive in place.
        const std::string archive = writer.Finish();
        if (password.empty())
            return TryWriteStringToFile(archive, zipFile);
        return SaveStringToFile(zipFile, EncryptArchive(archive, password), false);
    } catch (const std::exception& error) {
        platform::LogLine(std::string("writing an encrypted archive: ") + error.what());
        return false;
    }
}

namespace {

// Stops at the maximum instead of wrapping, so that huge declared sizes cannot add up to a small
// total and slip under the limits in UnzipFileToFolder.
std::uint64_t SaturatingAdd(std::uint64_t a, std::uint64_t b) { return a > UINT64_MAX - b ? UINT64_MAX : a + b; }

std::string Megabytes(std::uint64_t bytes)
{
    // Rounds up: one byte is shown as 1 MB, and 3 MB plus one byte as 4 MB.
    return std::to_string(bytes / (1u << 20) + (bytes % (1u << 20) != 0)) + " MB";
}

// The free space of the disk that holds the folder, or will hold it.
std::uint64_t FreeSpaceOf(const fs::path& folder)
{
    std::error_code ec;
    fs::path existing = folder;
    // The target folder may not exist yet, so the walk goes up to the nearest folder that does.
    // The last comparison ends it at the root, which is its own parent.
    while (!existing.empty() && !fs::exists(existing, ec) && existing.has_parent_path() &&
           existing.parent_path() != existing)
        existing = existing.parent_path();
    const fs::space_info space = fs::space(existing.empty() ? fs::path(".") : existing, ec);
    // An unknown amount counts as no space, so the unpacking is refused rather than tried.
    return ec ? 0 : space.available;
}

}  // namespace

UnzipResult UnzipFileToFolder(const fs::path& zipFile, const fs::path& folder, std::string_view password,
                              const UnzipLimits& limits)
{
    const std::string archiveName = "„"_w + PathToWin1250(zipFile.filename()) + "”"_w;
    const auto failed = [](UnzipFailure failure, std::string message) {
        return UnzipResult{.Failure = failure, .Message = std::move(message)};
    };
    const auto damaged = [&](const std::string& why) {
        return failed(UnzipFailure::kDamaged, "Archiwum "_w + archiveName + " jest uszkodzone: "_w + why);
    };
    const auto cannotWrite = [&](const fs::path& path) {
        return failed(UnzipFailure::kCannotWrite, "Nie można zapisać „"_w + PathToWin1250(path) +
                                                      "” podczas rozpakowywania archiwum "_w + archiveName + ".");
    };
    try {
        std::string bytes = LoadFileToString(zipFile);
        if (!password.empty())
            bytes = DecryptArchive(bytes, password);
        // Refers to bytes, which is declared earlier and therefore destroyed later.
        const TZipReader reader(bytes);

        // What the first pass learned about an entry; for a file, size is the ceiling the second
        // pass enforces.
        struct TTarget {
            fs::path path;
            bool folder;
            zip_uint64_t size;
        };
        // Holds one element per entry in archive order, since the loop either adds one or returns.
        // The second pass depends on this when it uses the same index for targets and reader.
        std::vector<TTarget> targets;
        std::uint64_t total = 0;
        for (zip_uint64_t i = 0; i < reader.Count(); ++i) {
            const std::string name = ReplaceAll(reader.Name(i), "/", "\\");
            const std::optional<fs::path> relative = RelativeEntryPath(name);
            if (!relative)
                return damaged("plik „"_w + name + "” leży poza folderem rozpakowywania. Nic nie rozpakowano."_w);
            // An empty relative path stands for the target folder itself. Testing it first also
            // keeps name.back() away from an empty name.
            const bool isFolder = relative->empty() || name.back() == '\\';
            const std::optional<zip_uint64_t> size = isFolder ? zip_uint64_t{0} : reader.DeclaredSize(i);
            if (!size)
                return damaged("nie podaje rozmiaru pliku „"_w + name + "”. Nic nie rozpakowano."_w);
            targets.push_back({folder / *relative, isFolder, *size});
            // A 10-byte file counts as 4096 and a 10000-byte file as 10000, so a multitude of tiny
            // or empty entries still reaches the limit.
            total = SaturatingAdd(total, std::max<std::uint64_t>(*size, kUnpackedEntryCost));
        }
        if (total > limits.MaxUnpackedSize)
            return failed(UnzipFailure::kTooLarge,
                          "Archiwum "_w + archiveName + " po rozpakowaniu zajęłoby "_w + Megabytes(total) +
                              ", więcej niż "_w + Megabytes(limits.MaxUnpackedSize) +
                              ", które program rozpakowuje. Archiwum jest uszkodzone albo nie pochodzi z programu; "
                              "nic z niego nie rozpakowano."_w);
        const std::uint64_t free = limits.FreeSpace ? limits.FreeSpace(folder) : FreeSpaceOf(folder);
        // Stays at 0 when less than the reserve is free, where a plain subtraction would wrap; 100
        // MB free leaves 36 MB usable.
        const std::uint64_t usable = free > kUnpackedSpaceReserve ? free - kUnpackedSpaceReserve : 0;
        if (total > usable)
            return failed(UnzipFailure::kNoSpace,
                          "Archiwum "_w + archiveName + " po rozpakowaniu zajęłoby "_w + Megabytes(total) +
                              ", a na dysku z folderem „"_w + PathToWin1250(folder) + "” jest wolnych "_w +
                              Megabytes(free) +
                              ". Zwolnij miejsce na dysku i spróbuj ponownie; nic z archiwum nie "
                              "rozpakowano."_w);
        // The first change on the disk; each refusal above leaves it untouched.
        if (!ForceDirectories(folder))
            return cannotWrite(folder);

        for (zip_uint64_t i = 0; i < targets.size(); ++i) {
            const TTarget& target = targets[i];
            if (target.folder) {
                if (!ForceDirectories(target.path))
                    return cannotWrite(target.path);
                continue;
            }
            // Archives need not list their folders, and those from ZipFolderToFile never do, so
            // the parents are made from the file's own path.
            if (!ForceDirectories(target.path.parent_path()))
                return cannotWrite(target.path.parent_path());
            // No entry writes more than it declared, so that the sizes
            // checked above hold.
            bool beyondDeclared = false;
            std::exception_ptr readError;
            const bool written = TryWriteFileInParts(target.path, [&](const PartSink& sink) {
                std::uint64_t done = 0;
                try {
                    return reader.ReadInParts(i, [&](std::string_view part) {
                        // Counted before the part is passed on, so the part that crosses the limit
                        // is not written. With 100000 bytes declared, 65536 pass and the next full
                        // part, at 131072, stops the entry.
                        done += part.size();
                        if (done > target.size) {
                            beyondDeclared = true;
                            return false;
                        }
                        return sink(part);
                    });
                } catch (...) {
                    // Raised again once the half-written file is gone.
                    readError = std::current_exception();
                    return false;
                }
            });
            // Read errors, excess data and write failures all end with written false, so the two
            // specific causes are tested before it is blamed on the disk.
            if (readError)
                std::rethrow_exception(readError);
            if (beyondDeclared)
                return damaged("plik „"_w + PathToWin1250(target.path.lexically_relative(folder)) +
                               "” zawiera więcej danych, niż podaje archiwum. Rozpakowywanie przerwano."_w);
            if (!written)
                return cannotWrite(target.path);
        }
        return {};
    } catch (const ZipError& e) {
        // Has to stand before the handler for orv::Error, its base class, which would otherwise
        // catch it.
        return damaged(e.what());
    } catch (const orv::Error& e) {
        return failed(UnzipFailure::kDamaged, "Nie można odczytać archiwum "_w + archiveName + ": " + e.what());
    } catch (const std::exception&) {
        // Any other standard exception, for example from running out of memory; its text is left
        // out of the user's message.
        return failed(UnzipFailure::kDamaged, "Nie można odczytać archiwum "_w + archiveName + ".");
    }
}

std::unique_ptr<TStringList> ListFilesRecursive(std::string_view pathWithMask)
{
    return FindFilesOrEmpty(pathWithMask, true, 0);
}

}  // namespace orv::util
