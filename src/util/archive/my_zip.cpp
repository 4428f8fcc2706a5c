/*
 * Keeps named items as byte ranges of one data file, with the list of ranges in memory and in a
 * header file. Add finds a range, writes and syncs the bytes, then changes the list and rewrites
 * the header file; Delete touches only the list and that file. Extract looks a range up and reads
 * it back, unzipping it if the item is marked compressed. A header write that reports failure
 * leaves headerDirty_ set, and Flush and the destructor then try again.
 */
#include "util/archive/my_zip.h"

#include "platform/log.h"
#include "platform/win1250.h"
#include "util/archive/zip_archive.h"
#include "util/errors.h"
#include "util/files/files.h"
#include "util/random_bytes.h"
#include "util/records/packed_record.h"
#include "util/text/locale_compare.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <limits>
#include <set>
#include <vector>

namespace orv::util {
namespace fs = std::filesystem;
using namespace orv::literals;
using platform::PathToWin1250;

namespace {

// Offsets and sizes are stored as 32-bit integers, so their sums are formed in 64 bits and
// compared with this limit; a 32-bit sum could overflow before the test.
constexpr std::int64_t kMaxOffset = std::numeric_limits<std::int32_t>::max();

[[noreturn]] void RaiseDataFileError(const fs::path& file, const std::string& reason)
{
    throw FileError("Błąd pliku „"_w + PathToWin1250(file) + "”: "_w + reason);
}

// The rest of the message is Windows-1250, so the system's text is converted before it is joined
// to it.
std::string SystemReason(int error) { return platform::Utf8ToWin1250(std::strerror(error)); }

// Data that is already an archive, a compiled help file or a cabinet.
bool StartsLikeArchive(std::string_view data)
{
    static const std::array<std::string_view, 4> signatures = {std::string_view("PK\x03\x04", 4), "Rar!", "ITSF",
                                                               "MSCF"};
    if (data.size() < 4)
        return false;
    for (std::string_view signature : signatures)
        if (data.substr(0, 4) == signature)
            return true;
    return false;
}

// A header read from disk must describe items of distinct names that fit
// the 32-bit offsets and share no byte; otherwise the next Add could
// overwrite a live item, or a replaced item come back.  Empty items take no
// bytes and may stand anywhere.
void CheckHeaderItems(const TMyZipHeader& header, const fs::path& headerFile)
{
    std::vector<const TMyZipHeaderItem*> items;
    std::set<std::string_view> names;
    for (int i = 0; i < header.Count(); ++i) {
        const TMyZipHeaderItem* item = header.Items(i);
        if (!names.insert(item->Name).second)
            RaiseDataFileError(headerFile, "element „"_w + item->Name + "” występuje dwa razy"_w);
        if (item->Offset < 0 || item->Size < 0 || static_cast<std::int64_t>(item->Offset) + item->Size > kMaxOffset)
            RaiseDataFileError(headerFile, "element „"_w + item->Name + "” ma nieprawidłowe położenie"_w);
        if (item->Size > 0)
            items.push_back(item);
    }
    std::sort(items.begin(), items.end(),
              [](const TMyZipHeaderItem* a, const TMyZipHeaderItem* b) { return a->Offset < b->Offset; });
    // Once sorted by offset, comparing neighbours is enough: if each item ends before the next
    // begins, no two overlap. Items at 0 and 10, the first of size 10, pass because 10 > 10 is
    // false; with the second at 9 the check raises.
    for (size_t i = 1; i < items.size(); ++i) {
        const TMyZipHeaderItem* before = items[i - 1];
        if (static_cast<std::int64_t>(before->Offset) + before->Size > items[i]->Offset)
            RaiseDataFileError(headerFile, "elementy „"_w + before->Name + "” i „"_w + items[i]->Name +
                                               "” zajmują te same bajty"_w);
    }
}

}  // namespace

std::string TMyZipHeaderItem::GetAsString() const
{
    // Nothing is escaped here, so a Name must not contain a separator byte. Names from NewName
    // stop at character 131, below 0x95 (149) and 0x96 (150).
    return Name + kFieldSeparator + IntToPacked(Offset) + kFieldSeparator + IntToPacked(Size) + kFieldSeparator +
           BoolToDigitText(Compressed);
}

void TMyZipHeaderItem::SetAsString(std::string_view text)
{
    const TStringList fields = SplitToList(text, kFieldSeparator);
    Name = fields[0];
    Offset = PackedToInt(fields[1], 0);
    Size = PackedToInt(fields[2], 0);
    Compressed = fields[3] == "1" || AnsiSameText(fields[3], "true");
}

void TMyZipHeaderItem::Assign(const TMyZipHeaderItem& source)
{
    Name = source.Name;
    Offset = source.Offset;
    Size = source.Size;
    Compressed = source.Compressed;
}

std::unique_ptr<TStrClass> TMyZipHeader::NewItem() const { return std::make_unique<TMyZipHeaderItem>(); }

TMyZipHeaderItem* TMyZipHeader::Find(std::string_view name) const
{
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->Name == name)
            return Items(i);
    return nullptr;
}

void TMyZipHeader::Remove(std::string_view name)
{
    if (TMyZipHeaderItem* item = Find(name))
        DeleteItem(item);
}

std::int32_t TMyZipHeader::FindFreeOffset(std::int32_t size)
{
    Sort([](const TStrClass& a, const TStrClass& b) {
        const std::int32_t x = static_cast<const TMyZipHeaderItem&>(a).Offset;
        const std::int32_t y = static_cast<const TMyZipHeaderItem&>(b).Offset;
        return x < y ? -1 : (x > y ? 1 : 0);
    });
    // The last byte taken by the items before: the largest end seen, so that
    // an empty item, or one lying inside another, never moves it back.
    std::int64_t end = -1;
    for (int i = 0; i < Count(); ++i) {
        const TMyZipHeaderItem* item = Items(i);
        const std::int64_t gap = item->Offset - end - 1;
        // With items at 0 (size 10) and 25 (size 5), end is 9 before the second item and the gap
        // is 25 - 9 - 1 = 15. A size of 12 therefore gets offset 10, while a size of 20 falls
        // through to 30, after the last item.
        if (gap > 0 && gap >= size)
            return static_cast<std::int32_t>(end + 1);
        end = std::max(end, static_cast<std::int64_t>(item->Offset) + item->Size - 1);
    }
    // The clamp keeps the cast within 32 bits; Add then rejects a non-empty item placed at the
    // limit, because its end lies beyond it.
    return static_cast<std::int32_t>(std::min(end + 1, kMaxOffset));
}

TMyZip::TMyZip(const fs::path& dataFileName, const fs::path& headerFileName)
    : dataFileName_(dataFileName), headerFileName_(headerFileName)
{
    // Without a header file the list is empty, so whatever the data file holds counts as free
    // space and the first item goes to offset 0.
    if (FileOrFolderExists(headerFileName_)) {
        header_.SetAsString(LoadFileToString(headerFileName_));
        CheckHeaderItems(header_, headerFileName_);
    }
    // Opened last: when a constructor throws, the destructor that closes the descriptor does not
    // run, and a bad header also raises before a data file is created.
    dataFile_ = ::open(dataFileName_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (dataFile_ < 0)
        RaiseDataFileError(dataFileName_, SystemReason(errno));
}

TMyZip::~TMyZip()
{
    // A destructor shows nothing and raises nothing (it may run while the
    // program unwinds): what cannot be written is left in the log.
    const std::string failed =
        "Nie można zapisać nagłówka magazynu tekstów „"_w + PathToWin1250(headerFileName_) + "”"_w;
    try {
        if (headerDirty_ && !SaveStringToFile(headerFileName_, header_.GetAsString(), true))
            platform::LogLine(failed);
    } catch (const std::exception& error) {
        platform::LogLine(failed + ": " + error.what());
    }
    ::close(dataFile_);
}

void TMyZip::Flush()
{
    if (!headerDirty_)
        return;
    // WriteHeader reports its result through headerDirty_, which is why the flag is tested again.
    WriteHeader();
    if (headerDirty_)
        throw FileError("Nie można zapisać do pliku „"_w + PathToWin1250(headerFileName_) + "”"_w);
}

void TMyZip::Add(std::string_view source, std::string_view name, MyZipAddOptions options)
{
    const std::string content =
        options.IsData ? std::string(source) : LoadFileToString(platform::Win1250ToPath(source));
    const bool compressed = !options.StoreOnly && !StartsLikeArchive(content);
    const std::string bytes = compressed ? ZipString(content, {}, false) : content;
    // Tested before the size is narrowed to 32 bits below.
    if (static_cast<std::int64_t>(bytes.size()) > kMaxOffset)
        RaiseDataFileError(dataFileName_, "element jest zbyt duży"_w);
    const auto size = static_cast<std::int32_t>(bytes.size());

    // The item this one replaces still counts as taken here: its bytes stay
    // valid until the header file no longer lists it.
    const std::int32_t offset = header_.FindFreeOffset(size);
    if (offset + static_cast<std::int64_t>(size) > kMaxOffset)
        RaiseDataFileError(dataFileName_, "plik jest zbyt duży"_w);
    size_t done = 0;
    // pwrite may write fewer bytes than asked, so the loop goes on from done; a call interrupted
    // by a signal is repeated.
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(dataFile_, bytes.data() + done, bytes.size() - done,
                                   static_cast<off_t>(offset) + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR)
            continue;
        // A result of 0 sets no errno, so it is reported as a full disk instead of looping
        // forever.
        if (n <= 0)
            RaiseDataFileError(dataFileName_, SystemReason(n < 0 ? errno : ENOSPC));
        done += static_cast<size_t>(n);
    }
    // The bytes must reach the disk before the header file names them; otherwise a power loss
    // could leave it listing data that was never written.
    if (::fdatasync(dataFile_) != 0)
        RaiseDataFileError(dataFileName_, SystemReason(errno));

    // The list changes only after the data is synced, so an error raised above leaves the old item
    // of this name listed and readable.
    header_.Remove(name);
    auto item = std::make_unique<TMyZipHeaderItem>();
    item->Name = std::string(name);
    item->Offset = offset;
    item->Size = size;
    item->Compressed = compressed;
    header_.Add(std::move(item));
    WriteHeader();
}

void TMyZip::Delete(std::string_view name)
{
    // Returning early spares a rewrite of the header file for an unknown name. TTextZip relies on
    // this, as it may ask for the same deletion each time a short text is written.
    if (!header_.Find(name))
        return;
    header_.Remove(name);
    WriteHeader();
}

void TMyZip::Extract(std::string_view name, const fs::path& fileName, std::string& data)
{
    const TMyZipHeaderItem* item = header_.Find(name);
    if (!item)
        throw AssertionFailed();
    // The header may claim more than the file holds: check before taking
    // the memory for it.
    struct stat status {};
    if (::fstat(dataFile_, &status) != 0)
        RaiseDataFileError(dataFileName_, SystemReason(errno));
    if (item->Offset < 0 || item->Size < 0 ||
        static_cast<std::int64_t>(item->Offset) + item->Size > static_cast<std::int64_t>(status.st_size))
        RaiseDataFileError(dataFileName_, "plik jest krótszy, niż podaje nagłówek"_w);
    std::string bytes(static_cast<size_t>(std::max(item->Size, 0)), '\0');
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pread(dataFile_, bytes.data() + done, bytes.size() - done,
                                  static_cast<off_t>(item->Offset) + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            RaiseDataFileError(dataFileName_, SystemReason(errno));
        // The size was checked above, but a read of 0 bytes means end of file and would otherwise
        // repeat without end.
        if (n == 0)
            RaiseDataFileError(dataFileName_, "plik jest krótszy, niż podaje nagłówek"_w);
        done += static_cast<size_t>(n);
    }
    if (fileName.empty()) {
        data = item->Compressed ? UnzipString(bytes, {}, false) : bytes;
        return;
    }
    // An empty item has no ZIP entry to unpack, so it is written as an empty file even when marked
    // compressed.
    if (item->Compressed && !bytes.empty()) {
        UnzipStreamToFile(bytes, fileName);
    } else if (!TryWriteStringToFile(bytes, fileName)) {
        throw FileError("Nie można zapisać do pliku „"_w + PathToWin1250(fileName) + "”"_w);
    }
}

// The name is not reserved: it counts as used only once Add has stored an item under it.
bool TMyZip::NewName(std::string& name) const
{
    int length = 5;
    int count = 0;
    do {
        name = RandomPrintableString(length);
        // Names start at length 5. The 202nd failed try finds count at 201 and raises the length
        // to 6, so the search still ends when short names are crowded.
        if (count > 200) {
            ++length;
            count = 0;
        }
        ++count;
    } while (!IsNameFree(name));
    return true;
}

bool TMyZip::IsNameFree(std::string_view name) const { return header_.Find(name) == nullptr; }

// The whole list is written each time, so one later success also saves the changes of earlier
// failed writes.
void TMyZip::WriteHeader() { headerDirty_ = !SaveStringToFile(headerFileName_, header_.GetAsString(), false); }

}  // namespace orv::util
