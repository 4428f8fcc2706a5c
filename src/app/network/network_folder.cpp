/*
 * Carries change files between installations through one shared folder, with a local offline
 * folder as the outgoing queue. A new file gets a name in the offline folder; pushing copies it
 * across with its checksum added to the name, and scanning copies unknown shared files to a
 * temporary place, verifies them and passes them to the receiver. Empty acknowledgement files,
 * named by change and installation, show who has a change, and presence files show whose
 * acknowledgements to wait for. The persisted lists of applied stems and pending deletions keep a
 * change from being applied twice and let deletions be resumed. Start must come first, since the
 * transfers do nothing while inactive.
 */
#include "app/network/network_folder.h"
#include "app/log_category.h"

#include "platform/log.h"
#include "platform/win1250.h"
#include "util/files/files.h"
#include "util/random_bytes.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <system_error>
#include <unordered_set>

namespace orv::app {

namespace fs = std::filesystem;
using namespace orv::literals;

namespace {

// Attempts follow one another without a pause; what still fails is left to a later call.
constexpr int kAttempts = 5;

// The width is a minimum, padded with zeros: the value 0x3039 in 4 digits gives "3039", and 0x39
// gives "0039". A larger value is not cut, so callers choose a width that holds their range.
std::string Hex(std::uint32_t value, int digits)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%0*x", digits, value);
    return buffer;
}

bool EndsWith(std::string_view text, std::string_view tail)
{
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// A failed reading becomes an empty optional, which compares unequal to any known checksum, so
// callers treat an unreadable copy like a damaged one.
std::optional<std::uint32_t> TryFileCrc(const fs::path& file)
{
    try {
        return util::FileCrc32(file);
    } catch (const std::exception& error) {
        qCWarning(app::Log) << "checksum of a network file:" << platform::Win1250ToUtf8(error.what()).c_str();
        return std::nullopt;
    }
}

bool WriteEmptyFile(const fs::path& file)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    return static_cast<bool>(out);
}

// A file that is already gone counts as removed, because fs::remove reports no error for it.
// Deletions can therefore succeed after another installation was quicker.
bool RemoveFile(const fs::path& file)
{
    std::error_code ec;
    fs::remove(file, ec);
    return !ec && !fs::exists(file, ec);
}

bool MoveFile(const fs::path& from, const fs::path& to)
{
    std::error_code ec;
    fs::rename(from, to, ec);
    if (!ec)
        return true;
    // Another file system: copy, then remove the source.
    return util::CopyFileReplacing(from, to) && RemoveFile(from);
}

// The name must end with the extension, as the names from ListShared do; with a shorter name the
// subtraction would wrap round.
std::string StemOf(std::string_view fileName, std::string_view ext)
{
    return std::string(fileName.substr(0, fileName.size() - ext.size()));
}

// An empty text passes too, so callers check the length as well.
bool IsOwnName(std::string_view text)
{
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'); });
}

// A name the shared folder's deletions may take: a change file, an
// acknowledgement or a presence file of this program's form (lower-case
// letters and digits only), or the test file, directly in the folder.
bool IsSharedFileName(std::string_view name)
{
    if (name == kTestFileName)
        return true;
    // The length must match exactly and the stem may hold only letters and digits, so no separator
    // or ".." can lead out of the shared folder.
    const auto stemOf = [name](std::string_view ext, size_t length) {
        return name.size() == length + ext.size() && EndsWith(name, ext) && IsOwnName(name.substr(0, length));
    };
    return stemOf(kChangeExt, kSharedStemLength) || stemOf(kAckExt, kSharedStemLength + kPeerIdLength) ||
           stemOf(kPresenceExt, kPeerIdLength);
}

}  // namespace

// The stem is 8 hex digits of the DOS date, 4 of the milliseconds within the minute, and the 5
// random characters, 17 in all. At 12 s 345 ms the middle part is 12345, "3039"; the largest
// value, 59999, is "ea5f" and still fits. The fixed widths matter: the push order is the order of
// these names, and the checksum is found by its position after them.
std::string ChangeFileStem(DateTime now, std::string_view random5)
{
    int hour = 0, minute = 0, second = 0, millisecond = 0;
    util::DecodeTime(now, hour, minute, second, millisecond);
    std::string stem = Hex(util::DateToDosFileDate(now), 8) + Hex(std::uint32_t(second * 1000 + millisecond), 4);
    stem += random5;
    std::transform(stem.begin(), stem.end(), stem.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return stem;
}

std::string SharedChangeStem(std::string_view stem17, std::uint32_t crc) { return std::string(stem17) + Hex(crc, 8); }

// Reads the 8 characters after the 17-character stem, in lower-case hex only. Eight digits fill 32
// bits exactly, so the value cannot overflow. Longer names are accepted here; the scan checks the
// exact length itself.
std::optional<std::uint32_t> FindCrcInName(std::string_view name)
{
    if (name.size() < kSharedStemLength)
        return std::nullopt;
    const std::string_view digits = name.substr(kStemLength, 8);
    std::uint32_t value = 0;
    for (const char c : digits) {
        int digit = 0;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else
            return std::nullopt;
        value = value * 16 + std::uint32_t(digit);
    }
    return value;
}

// The identifier drawn here serves a first run; ExchangeFields replaces it with the stored one, so
// that the installation keeps signing under the same name.
TKatalogSieciowy::TKatalogSieciowy(NetworkFolderPlaces places) : places_(std::move(places))
{
    peerId_ = util::RandomAlnumLower(int(kPeerIdLength));
}

// The order of the fields is the stored format: applied stems, pending deletions, identifier. A
// new field can only go at the end, where older records simply stop short.
void TKatalogSieciowy::ExchangeFields()
{
    FieldStrings(applied_);
    FieldStrings(pendingDeletes_);
    // Before the next field, which a short record lacks (reading then stops
    // there): a damaged or planted record may name other files, which are
    // never deleted.
    if (!Writing()) {
        util::TStringList kept;
        for (const std::string& name : pendingDeletes_.ToVector()) {
            if (IsSharedFileName(name))
                kept.Add(name);
            else
                platform::LogLine("Pominięto plik „"_w + name +
                                  "” zapisany do usunięcia z folderu sieciowego: nie jest zapisem zmian ani "
                                  "potwierdzeniem w tym folderze."_w);
        }
        if (kept.Count() != pendingDeletes_.Count())
            pendingDeletes_.Assign(kept);
    }
    // Read into a local copy, so that a malformed identifier leaves the drawn one in place.
    std::string id = peerId_;
    FieldStr(id);
    // A record from before the identifier existed keeps the one drawn.
    if (!Writing() && id.size() == kPeerIdLength && IsOwnName(id))
        peerId_ = id;
}

// Fewer than two computers or no folder leaves the transport inactive. The receiver is set before
// anything else because the scan at the end already calls it; received changes are applied before
// the waiting ones are sent.
void TKatalogSieciowy::Start(const fs::path& folder, const std::string& subFolder, CheckedReceiver receiver, int count)
{
    count_ = count;
    receiver_ = std::move(receiver);
    std::error_code ec;
    if (folder.empty() || count < 2) {
        active_ = false;
        return;
    }
    sharedFolder_ = subFolder.empty() ? folder : folder / subFolder;
    // Only the company's subfolder is created, and only when the base folder is there. A missing
    // base folder is left missing and noted below, so that Reconnect can catch up when it returns.
    if (!subFolder.empty() && fs::is_directory(folder, ec) && !fs::exists(sharedFolder_, ec))
        fs::create_directories(sharedFolder_, ec);
    offlineFolder_ = places_.Base / "offline";
    if (!subFolder.empty())
        offlineFolder_ /= subFolder;
    fs::create_directories(offlineFolder_, ec);
    active_ = true;
    folderWasMissing_ = !fs::is_directory(sharedFolder_, ec);
    ReceiveScan();
    PushOfflineFiles();
}

// Only reserves a name: the caller writes the file, and the next push picks it up. The path is
// empty while the transport is inactive.
fs::path TKatalogSieciowy::NewOfflineFileName()
{
    if (!active_)
        return {};
    fs::path file;
    do {
        const std::string stem = ChangeFileStem(places_.Clock(), util::RandomAlnumLower(5));
        file = offlineFolder_ / (stem + std::string(kChangeExt));
    } while (fs::exists(file));
    lastFile_ = file;
    return file;
}

// Sorting gives the scan a steady order and lets Poll compare two listings directly. An error ends
// the walk, so the result may be partial; callers must not read an absent name as proof that the
// file is gone.
std::vector<std::string> TKatalogSieciowy::ListShared(std::string_view ext) const
{
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(sharedFolder_, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (EndsWith(name, ext) && it->is_regular_file(ec))
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

void TKatalogSieciowy::AnnouncePresence()
{
    const fs::path presence = sharedFolder_ / (peerId_ + std::string(kPresenceExt));
    std::error_code ec;
    if (!fs::is_directory(sharedFolder_, ec))
        return;
    // A missing presence file sets the error code and falls through to writing. One renewed less
    // than 24 hours ago is left alone, which spares the share a write at each scan.
    const fs::file_time_type written = fs::last_write_time(presence, ec);
    if (!ec && fs::file_time_type::clock::now() - written < std::chrono::hours(24))
        return;
    if (WriteEmptyFile(presence))
        fs::last_write_time(presence, fs::file_time_type::clock::now(), ec);
}

// An installation whose presence file is older than the presence period is dropped, so its missing
// acknowledgements no longer hold change files back. A file whose age cannot be read counts as
// present, which errs towards keeping changes. This installation is listed even when its own file
// could not be written.
std::vector<std::string> TKatalogSieciowy::PresentPeers()
{
    AnnouncePresence();
    const fs::file_time_type gone = fs::file_time_type::clock::now() - std::chrono::hours(24) * kPresencePeriodDays;
    std::vector<std::string> peers;
    for (const std::string& name : ListShared(kPresenceExt)) {
        std::string id = StemOf(name, kPresenceExt);
        if (id.size() != kPeerIdLength || !IsOwnName(id))
            continue;
        std::error_code ec;
        const fs::file_time_type renewed = fs::last_write_time(sharedFolder_ / name, ec);
        if (!ec && renewed < gone && id != peerId_) {
            DeleteShared(name);
            continue;
        }
        peers.push_back(std::move(id));
    }
    if (std::find(peers.begin(), peers.end(), peerId_) == peers.end())
        peers.push_back(peerId_);
    return peers;
}

// False leaves the offline file in place and makes the caller stop, so that order is kept. The
// shared name is the offline stem plus the checksum of the content.
bool TKatalogSieciowy::PushOne(const fs::path& offlineFile)
{
    const std::optional<std::uint32_t> crc = TryFileCrc(offlineFile);
    if (!crc)
        return false;
    const std::string stem17 = offlineFile.stem().string();
    const std::string shared = SharedChangeStem(stem17, *crc);
    // Noted first, so that the scan never applies this installation's own
    // change.
    if (applied_.IndexOf(shared) < 0)
        applied_.Add(shared);
    // The copy is made and verified under ".tmp", which scans do not list, and takes its real name
    // only by the rename. Copying straight to the target would let others see a half-written
    // change.
    const fs::path transit = sharedFolder_ / (shared + ".tmp");
    const fs::path target = sharedFolder_ / (shared + std::string(kChangeExt));
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (!util::CopyFileReplacing(offlineFile, transit))
            continue;
        if (TryFileCrc(transit) != crc)
            continue;
        std::error_code ec;
        fs::rename(transit, target, ec);
        if (ec)
            continue;
        RemoveFile(offlineFile);
        WriteAcknowledgement(shared);
        return true;
    }
    // Nothing was sent under this stem, so the early note is withdrawn; the next push adds it
    // again.
    const int index = applied_.IndexOf(shared);
    if (index >= 0)
        applied_.Delete(index);
    return false;
}

void TKatalogSieciowy::PushOfflineFiles()
{
    if (!active_ || stopped_)
        return;
    lastFile_.clear();
    // The names are collected first, because PushOne removes files from the folder being walked.
    std::vector<fs::path> files;
    std::error_code ec;
    for (fs::directory_iterator it(offlineFolder_, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == kChangeExt && it->path().stem().string().size() == kStemLength)
            files.push_back(it->path());
    std::sort(files.begin(), files.end());
    AnnouncePresence();
    for (const fs::path& file : files)
        if (!PushOne(file))
            break;  // later files wait behind it
    MoveAcknowledgements();
}

// Written to the offline folder first, so that an acknowledgement outlives a lost connection;
// MoveAcknowledgements carries it over, and tries again at later calls if it cannot.
void TKatalogSieciowy::WriteAcknowledgement(const std::string& sharedStem)
{
    (void)WriteEmptyFile(offlineFolder_ / (sharedStem + peerId_ + std::string(kAckExt)));
}

void TKatalogSieciowy::MoveAcknowledgements()
{
    std::vector<fs::path> acks;
    std::error_code ec;
    for (fs::directory_iterator it(offlineFolder_, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == kAckExt)
            acks.push_back(it->path());
    for (const fs::path& ack : acks)
        for (int attempt = 0; attempt < kAttempts; ++attempt)
            if (MoveFile(ack, sharedFolder_ / ack.filename()))
                break;
}

// Names get one character longer after every 202 taken ones: tries 0 to 201 use five characters,
// 202 to 403 use six.
fs::path TKatalogSieciowy::NewTempCopyName() const
{
    int length = 5;
    for (int tries = 0;; ++tries) {
        if (tries > 0 && tries % 202 == 0)
            ++length;
        fs::path file = places_.Temp / (util::RandomAlnumLower(length) + ".tmp");
        if (!fs::exists(file))
            return file;
    }
}

// Runs in three steps: offer unknown change files to the receiver, work out which changes everyone
// has, then acknowledge the rest and extend the applied list. A file the receiver wants later is
// neither acknowledged nor listed, and does not hold back the files after it.
void TKatalogSieciowy::ReceiveScan()
{
    if (!active_ || stopped_)
        return;
    std::error_code ec;
    if (!fs::is_directory(sharedFolder_, ec))
        return;
    const std::vector<std::string> appliedNames = applied_.ToVector();
    const std::vector<std::string> pendingNames = pendingDeletes_.ToVector();
    const std::unordered_set<std::string> applied(appliedNames.begin(), appliedNames.end());
    const std::unordered_set<std::string> pending(pendingNames.begin(), pendingNames.end());
    std::vector<std::string> newlyApplied;
    for (const std::string& name : ListShared(kChangeExt)) {
        const std::string stem = StemOf(name, kChangeExt);
        if (applied.count(stem) || pending.count(name))
            continue;
        // Only names of this program's form: a name is kept in the stored
        // lists, where other bytes would break the record.
        const std::optional<std::uint32_t> crc = FindCrcInName(stem);
        if (!crc || stem.size() != kSharedStemLength || !IsOwnName(stem))
            continue;
        const fs::path copy = NewTempCopyName();
        // Only copying and checking are repeated; once a copy matches its checksum the receiver is
        // called a single time and the loop ends.
        for (int attempt = 0; attempt < kAttempts; ++attempt) {
            if (!util::CopyFileReplacing(sharedFolder_ / name, copy) || TryFileCrc(copy) != crc)
                continue;
            ReceiveOutcome outcome = ReceiveOutcome::kRetryLater;
            try {
                outcome = receiver_ ? receiver_(copy) : ReceiveOutcome::kRetryLater;
            } catch (...) {
                outcome = ReceiveOutcome::kRetryLater;
            }
            if (outcome == ReceiveOutcome::kRejected) {
                // Kept aside for a person to look at; acknowledged like an
                // applied one so that it is not offered again.
                const fs::path aside = sharedFolder_ / "rejected";
                fs::create_directories(aside, ec);
                (void)util::CopyFileReplacing(copy, aside / name);
            }
            if (outcome != ReceiveOutcome::kRetryLater)
                newlyApplied.push_back(stem);
            break;
        }
        RemoveFile(copy);
    }

    // Acknowledgements: a change file goes when every installation present
    // has acknowledged it (its author did so when pushing it), and never
    // while this installation is alone in the folder.
    const std::vector<std::string> peers = PresentPeers();
    std::map<std::string, std::set<std::string>> signers;
    std::map<std::string, std::vector<std::string>> ackFiles;
    for (const std::string& name : ListShared(kAckExt)) {
        const std::string stem = StemOf(name, kAckExt);
        if (stem.size() != kSharedStemLength + kPeerIdLength || !IsOwnName(stem))
            continue;
        const std::string change = stem.substr(0, kSharedStemLength);
        signers[change].insert(stem.substr(kSharedStemLength));
        ackFiles[change].push_back(name);
    }
    // Changes taken in this scan count as signed before any acknowledgement file exists. With
    // installations A, B and C, where A and B have signed and C has just applied the change, C
    // finds everyone present, deletes the files at once and writes no acknowledgement of its own.
    for (const std::string& stem : newlyApplied)
        signers[stem].insert(peerId_);
    std::vector<std::string> stillToAcknowledge;
    for (const auto& [change, who] : signers) {
        const bool everyone = peers.size() >= 2 && std::all_of(peers.begin(), peers.end(),
                                                               [&](const std::string& p) { return who.count(p) > 0; });
        const bool mine = std::find(newlyApplied.begin(), newlyApplied.end(), change) != newlyApplied.end();
        if (everyone) {
            for (const std::string& ack : ackFiles[change])
                DeleteShared(ack);
            DeleteShared(change + std::string(kChangeExt));
        } else if (mine) {
            stillToAcknowledge.push_back(change);
        }
    }
    for (const std::string& stem : stillToAcknowledge)
        WriteAcknowledgement(stem);
    MoveAcknowledgements();
    for (const std::string& stem : newlyApplied)
        if (applied.count(stem) == 0)
            applied_.Add(stem);
}

// The pending list is worked from its end and stops at the first file that will not go. With a and
// b pending, deleting c tries c, b, a; if b fails, a and b stay listed, are stored with the record
// and are tried again at the next deletion.
void TKatalogSieciowy::DeleteShared(const std::string& fileName)
{
    if (!IsSharedFileName(fileName))
        return;
    if (pendingDeletes_.IndexOf(fileName) < 0)
        pendingDeletes_.Add(fileName);
    while (pendingDeletes_.Count() > 0) {
        const std::string last = pendingDeletes_[pendingDeletes_.Count() - 1];
        bool done = false;
        for (int attempt = 0; attempt < kAttempts && !done; ++attempt)
            done = RemoveFile(sharedFolder_ / last);
        if (!done)
            return;
        pendingDeletes_.Delete(pendingDeletes_.Count() - 1);
    }
}

void TKatalogSieciowy::Poll()
{
    if (!active_ || stopped_)
        return;
    std::vector<std::string> listing = ListShared(kChangeExt);
    if (listing == lastListing_)
        return;
    lastListing_ = std::move(listing);
    ReceiveScan();
}

// True only when the folder has come back since it was last found missing; then received changes
// are taken in before the waiting ones go out.
bool TKatalogSieciowy::Reconnect()
{
    if (!active_ || stopped_)
        return false;
    std::error_code ec;
    if (!fs::is_directory(sharedFolder_, ec)) {
        folderWasMissing_ = true;
        return false;
    }
    if (!folderWasMissing_)
        return false;
    folderWasMissing_ = false;
    ReceiveScan();
    PushOfflineFiles();
    return true;
}

// Tries in turn the three operations the exchange depends on: creating, renaming and deleting a
// file. A leftover of an earlier test is removed first, so that the rename goes to a free name.
bool TKatalogSieciowy::TestAccess()
{
    if (!active_)
        return false;
    const fs::path first = sharedFolder_ / std::string(kTestFileName);
    const fs::path second = sharedFolder_ / std::string(kSecondTestFileName);
    bool ok = false;
    for (int attempt = 0; attempt < kAttempts && !ok; ++attempt)
        ok = WriteEmptyFile(first);
    RemoveFile(second);
    if (!ok)
        return false;
    ok = false;
    for (int attempt = 0; attempt < kAttempts && !ok; ++attempt) {
        std::error_code ec;
        fs::rename(first, second, ec);
        ok = !ec;
    }
    if (!ok)
        return false;
    ok = false;
    for (int attempt = 0; attempt < kAttempts && !ok; ++attempt)
        ok = RemoveFile(second);
    return ok;
}

// Forgets entries whose files have left the shared folder, which keeps the stored lists from
// growing without end. The test file written first is the proof of a full listing: unless the walk
// meets it and ends without error, nothing is dropped. A stem lost through a partial listing would
// have its change applied a second time.
void TKatalogSieciowy::PruneLists()
{
    if (!active_ || (applied_.Count() == 0 && pendingDeletes_.Count() == 0))
        return;
    const fs::path test = sharedFolder_ / std::string(kTestFileName);
    if (!WriteEmptyFile(test))
        return;
    std::unordered_set<std::string> names, stems;
    bool complete = false;
    std::error_code ec;
    for (fs::directory_iterator it(sharedFolder_, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        complete = complete || name == kTestFileName;
        names.insert(name);
        // Stems are taken whatever the extension, so an applied change stays listed while its file
        // is there.
        stems.insert(it->path().stem().string());
    }
    if (complete && !ec) {
        util::TStringList keptDeletes, keptApplied;
        for (const std::string& name : pendingDeletes_.ToVector())
            if (names.count(name))
                keptDeletes.Add(name);
        for (const std::string& stem : applied_.ToVector())
            if (stems.count(stem))
                keptApplied.Add(stem);
        pendingDeletes_.Assign(keptDeletes);
        applied_.Assign(keptApplied);
    }
    // Besides removing the test file, this gives the deletions still pending another try.
    DeleteShared(std::string(kTestFileName));
}

}  // namespace orv::app
