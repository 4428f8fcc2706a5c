#pragma once

// The own companies at work: the switch from one company to another inside
// the running program, with a file operation on the closed data in the
// middle (backup, restore, the archive of a deleted company), and adding,
// deleting and cycling own companies.
//
// The switch closes everything of the current company as at exit (the
// window side writes its options and lists back, a restore point is made,
// the databases are closed), runs the file operation, and opens the other
// company as at start-up.  The window side is told through
// CompanySwitchWindow; it disables the main window for the whole switch.

#include "util/prompts/user_prompts.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace orv::app {

class Session;

// What the main window does around a switch.
class CompanySwitchWindow {
public:
    virtual ~CompanySwitchWindow() = default;
    // Finishes the open edit; false when the user cancelled.
    virtual bool FinishEditing() = 0;
    // Closes the editor, swallows keys and disables the window.
    virtual void BeginSwitch() = 0;
    // Writes the company's options and lists back before the databases close.
    virtual void ReleaseCompany() = 0;
    // Reads the options and lists of the company now open.
    virtual void LoadCompany() = 0;
    // Lets the keys through, then enables the window again (which runs the
    // reload's activation and its windows), repaints the lists and updates
    // the caption.
    virtual void EndSwitch() = 0;
};

// The file operation done on the closed data.
enum class ReloadMode {
    kNone = 0,
    // The company folder into Path, the common files into CommonFilesFolder.
    kCopyOut = 1,
    // The company folder replaced by Path, the common files by those of
    // CommonFilesFolder (only when Path exists).
    kReplace = 2,
    // The company folder packed into the ZIP file Path.
    kArchive = 3,
    // Only the common files replaced by those of CommonFilesFolder.
    kReplaceCommon = 4,
};

struct ReloadRequest {
    ReloadMode Mode = ReloadMode::kNone;
    std::filesystem::path CommonFilesFolder = {};
    std::filesystem::path Path = {};
};

struct ReloadResult {
    // False: the edit could not be finished and nothing happened.
    bool Switched = false;
    // The failures of the file operation (Windows-1250); empty when it did
    // all it had to.  A failed replacement leaves the old data in place.
    std::vector<std::string> Failures;
};

// The common files, in their order.
const std::vector<std::string>& CommonFileNames();
// Copies each common file that exists from one folder to the other,
// replacing; the failures, one text per file.
std::vector<std::string> CopyCommonFiles(const std::filesystem::path& from, const std::filesystem::path& to);

// Every file below the source is in the copy with the same bytes; the
// differences, one text each.
std::vector<std::string> CompareFolderTrees(const std::filesystem::path& source, const std::filesystem::path& copy);

// How TryArchiveFolder ended: complete, or not, with the reading back's
// own message when it could not unpack the archive (too large for the disk,
// not writable); empty otherwise.
struct ArchiveCheck {
    bool Complete = false;
    std::string Problem{};
    explicit operator bool() const { return Complete; }
};

// Packs the folder into the ZIP file and reads it back: complete only when
// the archive holds every file of the folder with the same bytes.  A failed
// archive is removed.
[[nodiscard]] ArchiveCheck TryArchiveFolder(const std::filesystem::path& folder, const std::filesystem::path& zipFile);

// Replaces the folder by a copy of the source: the copy is made beside it,
// compared, and only then swapped in; on any failure the folder stays as
// it was.  The failures, one text each.
std::vector<std::string> ReplaceFolderVerified(const std::filesystem::path& folder,
                                               const std::filesystem::path& source);

// The switch to the company at that index of the own-company list.
ReloadResult ReloadCompany(Session& session, size_t company, const ReloadRequest& request, CompanySwitchWindow& window);

// The name of a company: "Moja firma"/"nazwa" of its "adresy" store (read
// from the open store for the current company).
std::string CompanyName(Session& session, size_t company);

// A new identifier: three random characters of 0-9 and a-z that no company
// has.
std::string NewCompanyId(const class TMojeFirmyLista& companies);

// Appends a new own company with the name, its data folder and data.db (the
// name, "mojefirmy" on, the ledger sections of the current company); the
// index of the new company, to be switched to.
size_t AddOwnCompany(Session& session, const std::string& name);

// The company after the current one, the first after the last; none with
// one company.
[[nodiscard]] std::optional<size_t> FindNextCompany(const Session& session);

// Where the archive of a deleted company goes (the recycle bin).
class DeletedCompanyBin {
public:
    virtual ~DeletedCompanyBin() = default;
    // Takes the ZIP file of the company's data folder; false when it could
    // not be kept.
    virtual bool TakeCompanyArchive(const std::filesystem::path& zipFile, const std::string& companyId) = 0;
};

enum class DeleteOutcome {
    kDeleted,
    // One company only, or the user said no, or the edit was not finished.
    kNotDeleted,
    // The archive could not be written, read back or kept: the company and
    // its folder stay.
    kArchiveFailed,
};

// Deletes the current company after asking; its data folder is archived
// first and removed only when the archive was written, read back complete
// and taken by the bin.  The first company's folder (the common folder)
// is kept.
DeleteOutcome DeleteCurrentCompany(Session& session, util::UserPrompts& prompts, CompanySwitchWindow& window,
                                   DeletedCompanyBin& bin);

// The main window's caption: the title, the company part with more than
// one company, the user part when a user is logged in.
std::string MainWindowCaption(const std::string& title, size_t companyCount, const std::string& companyName,
                              const std::string& userFullName);

}  // namespace orv::app
