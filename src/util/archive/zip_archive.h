#pragma once

// ZIP archives: one string packed into a one-entry archive (and back), a
// folder's files packed into an archive file (and back), optionally
// encrypted with a password.
//
// Archives written here are plain ZIP files: one entry per item, deflated
// at zlib's default level, version needed 2.0, general flags 0, the CRC-32
// of the data, the packing time as the entry's DOS date and time, no extra
// fields, no comments, external attributes 0.  A packed string is the only
// entry of its archive and has the empty name.
//
// Encrypted form (any packing with a non-empty password):
//   4 bytes   N, the length of the plain archive, unsigned little-endian
//   then      the archive encrypted with AES-256 in ECB mode block by block,
//             its last partial block filled up with zero bytes (no extra
//             block when N is a multiple of 16)
// The key is the password's Windows-1250 bytes, at most the first 32,
// followed by zero bytes up to 32.  There is no salt, initialisation
// vector or checksum: this form only keeps archives of old versions
// readable and is weak protection (equal blocks show, the password is the
// key itself, nothing detects tampering).
//
// Base64 form: the archive (plain or encrypted) in standard Base64.
//
// Folder archives name their entries by the path below the packed folder
// with "\" between folders, in Windows-1250.  Reading takes "/" as well,
// and reads an entry whose name is marked as UTF-8 as UTF-8.

#include "platform/error.h"
#include "util/lists/string_list.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace orv::util {

// An archive that cannot be read (damaged, not a ZIP file, a wrong
// password) or written.
class ZipError : public orv::Error {
public:
    using Error::Error;
};

// The most data a one-entry archive holds (64 MB): packing more raises
// ZipError, and so does unpacking more, before the memory is taken, so that a
// small damaged or planted archive cannot fill the memory.  Folder archives
// have the limits of UnzipLimits.
inline constexpr size_t kMaxPackedStringSize = size_t{64} << 20;

// The most a folder archive unpacks to (16 GB: many times the data of any
// company), and the free space an unpacking leaves on the disk at least.
// Every entry counts at least kUnpackedEntryCost, the disk block of a file.
inline constexpr std::uint64_t kMaxUnpackedFolderSize = std::uint64_t{16} << 30;
inline constexpr std::uint64_t kUnpackedSpaceReserve = std::uint64_t{64} << 20;
inline constexpr std::uint64_t kUnpackedEntryCost = 4096;

// Empty data give the empty text, whatever the password and flag.
// Otherwise the one-entry archive of the data, encrypted when the password
// is not empty, in Base64 with the flag.
std::string ZipString(std::string_view data, std::string_view password, bool base64);
// The reverse of ZipString: the data of the archive's first entry.  The
// empty text gives the empty text.  Raises ZipError (ConvertError for bad
// Base64) when the text is no such archive, the password is wrong or the
// data exceed kMaxPackedStringSize.
std::string UnzipString(std::string_view data, std::string_view password, bool base64);

// The one-entry archive of the file's bytes.  Raises FileError when the
// file cannot be read.
std::string ZipFileToStream(const std::filesystem::path& file);
// Writes the data of the archive's first entry to the file (replacing it).
// Raises ZipError for a bad archive or data beyond kMaxPackedStringSize,
// FileError when the file cannot be written.
void UnzipStreamToFile(std::string_view archive, const std::filesystem::path& file);

// Packs the source into the ZIP file; true when it was written.  A source
// that is a file is packed alone under its bare name; a folder's files are
// packed under their paths below it: with recursive every entry of
// ListFilesRecursive that is a file, else only the folder's ordinary files.
// Returns false, writing no archive, when a file cannot be read or the
// archive cannot be written.
bool ZipFolderToFile(const std::filesystem::path& source, const std::filesystem::path& zipFile, bool recursive,
                     std::string_view password);
struct UnzipLimits {
    // The most the unpacked entries may take together.
    std::uint64_t MaxUnpackedSize = kMaxUnpackedFolderSize;
    // The free space of the disk holding the folder (tests fix it).
    std::function<std::uint64_t(const std::filesystem::path& folder)> FreeSpace{};
};

enum class UnzipFailure {
    kNone,
    kDamaged,      // not a readable archive, a wrong password, an entry leading out of the folder
    kTooLarge,     // unpacked beyond UnzipLimits::MaxUnpackedSize
    kNoSpace,      // unpacked beyond the free space less kUnpackedSpaceReserve
    kCannotWrite,  // a folder or file could not be written
};

// How an unpacking ended: true when every entry was written; otherwise why
// not, with a Polish message for the user naming the archive.
struct UnzipResult {
    UnzipFailure Failure = UnzipFailure::kNone;
    std::string Message{};
    explicit operator bool() const { return Failure == UnzipFailure::kNone; }
};

// Unpacks the ZIP file into the folder (created with its parents), replacing
// existing files.  Never raises.  Refused before anything is unpacked: an
// archive whose entry names a place outside the folder (absolute, or
// leading out by ".."), and one whose entries declare more than the limit
// or the free space allow.  An entry that unpacks to more than it declares
// stops the unpacking there (its file is not written); the files written
// before stay for the caller, who unpacks into a folder of its own.
UnzipResult UnzipFileToFolder(const std::filesystem::path& zipFile, const std::filesystem::path& folder,
                              std::string_view password, const UnzipLimits& limits = {});

// Every entry (files and folders, hidden ones included) below the folder
// part of the argument (up to its last "/") whose name matches the mask,
// depth-first: a folder's matching entries in the file system's order, then
// each of its subfolders, whatever the mask, the same way.  Windows-1250
// texts; always a new list.
std::unique_ptr<TStringList> ListFilesRecursive(std::string_view pathWithMask);

}  // namespace orv::util
