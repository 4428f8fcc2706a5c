#pragma once

// The transport of the shared network folder.  Installations that share one
// own company keep their own databases; every change a user makes travels as
// a small change file through a folder they all reach.  TKatalogSieciowy
// writes outgoing change files into a local "offline" folder, copies them
// into the shared folder (CRC-checked, appearing only by a rename), hands
// each change file of the other installations to a receiver, acknowledges
// it, and deletes it once every installation has acknowledged it.
//
// Names (lower case, hexadecimal digits lower case):
//   change file offline   17 characters + ".orvd": 8 hex digits of the DOS
//                         date-time, 4 hex digits of second * 1000 +
//                         millisecond, 5 random characters
//   change file shared    the 17 characters + 8 hex digits of the CRC-32 of
//                         the file (25 characters) + ".orvd"
//   copy in transit       the 25 characters + ".tmp"
//   acknowledgement       the 25 characters + 10 characters + ".orve"
//   presence              10 characters + ".orvp"
//
// Every installation has a fixed identifier of 10 characters: it announces
// itself with a presence file in the shared folder, renewed (its time) at
// least once a day while it works, and signs each of its acknowledgements
// with it (as their last 10 characters); it also acknowledges its own change
// files when it pushes them.  A change file is deleted only when every
// installation present in the folder has acknowledged it, and never while
// only one is present.  An installation whose presence file was not renewed
// for kPresencePeriodDays is gone (a computer replaced or taken out of the
// network): its presence file is deleted and it blocks no clean-up any more.
// The configured number of computers switches sharing on (2 or more) or off
// (fewer, or no folder); beyond that it is not trusted, as a number lower
// than the computers that really share the folder would lose changes.
//
// The file work never reports an error: an operation that fails five times
// in a row is left for the next scan or push.  Every operation runs on the
// caller's thread; NetworkFolderWatcher drives the scans from Qt's event
// loop, and tests call them directly.

#include "util/dates/date_time.h"
#include "util/lists/string_list.h"
#include "util/records/str_obj.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv::app {

// The 17 characters of an outgoing change file made at the time with the
// five random characters.
std::string ChangeFileStem(DateTime now, std::string_view random5);
// The 25 characters of a change file in the shared folder.
std::string SharedChangeStem(std::string_view stem17, std::uint32_t crc);
// The CRC-32 written in characters 18 to 25 of a shared name; nothing when
// they are no lower-case hexadecimal number or the name is too short.
[[nodiscard]] std::optional<std::uint32_t> FindCrcInName(std::string_view name);

inline constexpr std::string_view kChangeExt = ".orvd";
inline constexpr std::string_view kAckExt = ".orve";
inline constexpr std::string_view kPresenceExt = ".orvp";
inline constexpr std::string_view kTestFileName = "pliktestowy.txt";
inline constexpr std::string_view kSecondTestFileName = "drugipliktestowy.txt";
inline constexpr size_t kStemLength = 17;
inline constexpr size_t kSharedStemLength = 25;
inline constexpr size_t kPeerIdLength = 10;
// Days after which an installation that did not renew its presence file is
// no longer waited for.
inline constexpr int kPresencePeriodDays = 30;

struct NetworkFolderPlaces {
    // The program's base folder: the offline folders lie below it.
    std::filesystem::path Base;
    // Where received copies are checked and applied.
    std::filesystem::path Temp = std::filesystem::temp_directory_path();
    // The clock of new change-file names (tests fix it).
    std::function<DateTime()> Clock = [] { return util::Now(); };
};

class TKatalogSieciowy : public util::TStrObj {
public:
    // What the receiver did with a verified copy of another installation's
    // change file.  Applied and rejected files are acknowledged; a rejected
    // one is also copied into the folder "rejected" of the shared folder.
    // Retry-later (and an exception) leaves it for the next scan.
    enum class ReceiveOutcome { kApplied, kRetryLater, kRejected };
    using CheckedReceiver = std::function<ReceiveOutcome(const std::filesystem::path& file)>;

    explicit TKatalogSieciowy(NetworkFolderPlaces places);

    // Persisted fields: Applied, PendingDeletes, then the identifier of this
    // installation.  Call PruneLists before writing them.
    void ExchangeFields() override;

    // (Re)starts with the shared folder (the configured folder, plus the own
    // company's identifier as sub-folder when it has one).  An empty folder
    // or fewer than 2 computers stops the transport.
    void Start(const std::filesystem::path& folder, const std::string& subFolder, CheckedReceiver receiver, int count);
    bool IsActive() const { return active_; }
    // Program exit: nothing more is received or pushed.
    void Stop() { stopped_ = true; }
    bool Stopped() const { return stopped_; }

    // A new outgoing change file in the offline folder (the caller writes it
    // and calls PushOfflineFiles); empty when the transport is inactive.
    std::filesystem::path NewOfflineFileName();
    void PushOfflineFiles();
    // Scans the shared folder for new change files and acknowledges them.
    void ReceiveScan();
    // The 500 ms poll: a scan when the listing of change files changed.
    void Poll();
    // The 5000 ms check: a scan and a push when the folder came back.
    // Returns true when the folder came back (the watcher must re-arm).
    bool Reconnect();
    // The write test of the settings page.
    [[nodiscard]] bool TestAccess();
    // Drops names of files that no longer exist from both lists, when the
    // listing of the shared folder is known to be complete.
    void PruneLists();

    const std::filesystem::path& SharedFolder() const { return sharedFolder_; }
    const std::filesystem::path& OfflineFolder() const { return offlineFolder_; }
    const std::string& PeerId() const { return peerId_; }
    int Count() const { return count_; }
    const util::TStringList& Applied() const { return applied_; }
    const util::TStringList& PendingDeletes() const { return pendingDeletes_; }

private:
    std::vector<std::string> ListShared(std::string_view ext) const;
    std::vector<std::string> PresentPeers();
    void AnnouncePresence();
    [[nodiscard]] bool PushOne(const std::filesystem::path& offlineFile);
    void WriteAcknowledgement(const std::string& sharedStem);
    void MoveAcknowledgements();
    void DeleteShared(const std::string& fileName);
    std::filesystem::path NewTempCopyName() const;

    NetworkFolderPlaces places_;
    util::TStringList applied_;
    util::TStringList pendingDeletes_;
    std::string peerId_;
    std::vector<std::string> lastListing_;
    std::filesystem::path sharedFolder_;
    std::filesystem::path offlineFolder_;
    std::filesystem::path lastFile_;
    CheckedReceiver receiver_;
    int count_ = 0;
    bool active_ = false;
    bool folderWasMissing_ = false;
    bool stopped_ = false;
};

}  // namespace orv::app
