#pragma once

// Downgrade points: a full copy of the data folders of all own companies,
// taken when a newer program opens data last used by an older one, so that
// the user can go back to the older version with the data as they were.
// They are never deleted by the program.
//
// Each copied folder goes to
//   <downgrade folder>/<old version>_<yyyy_mm_dd_hh_nn_ss_zzz>/<index>
// the index being the folder's place in the list (00000, 00001, ...).

#include "platform/error.h"
#include "util/dates/date_time.h"

#include <filesystem>
#include <string>
#include <vector>

namespace orv::app {

class Session;

// The making of a downgrade point of the data, named after the version that
// wrote them; the backup part of the program fills it in.
class DowngradePoints {
public:
    virtual ~DowngradePoints() = default;
    virtual void MakeDowngradePoint(const std::string& oldVersion) = 0;
};

// Raised when a point is asked for without folders or without its folder.
class EMissingParams : public orv::Error {
public:
    EMissingParams() : Error("") {}
};

// Copies a folder tree.
class TXCopy {
public:
    virtual ~TXCopy() = default;
    virtual void CopyTree(const std::filesystem::path& source, const std::filesystem::path& destination) = 0;
};

// The folder-tree copy of the utility library; copy errors are not
// reported.
class TNarzedziaXCopy : public TXCopy {
public:
    void CopyTree(const std::filesystem::path& source, const std::filesystem::path& destination) override;
};

class TSystemClock {
public:
    virtual ~TSystemClock() = default;
    virtual DateTime Now() const = 0;
};

class TRealSystemClock : public TSystemClock {
public:
    DateTime Now() const override;
};

class TDowngradePointsMaker {
public:
    // Neither is owned.
    TDowngradePointsMaker(TXCopy& copier, const TSystemClock& clock) : copier_(copier), clock_(clock) {}

    // Appends the folder unless the list holds it already (case ignored).
    void AddFolder(const std::filesystem::path& folder);
    const std::vector<std::filesystem::path>& Folders() const { return folders_; }

    std::string Version;
    std::filesystem::path DowngradeFolder;

    // Copies each folder, in list order, to its target; EMissingParams
    // without folders or without a downgrade folder.
    void Make();

    // The folder of the point for the version and time ("unknown" for an
    // empty version).
    static std::filesystem::path PointFolder(const std::filesystem::path& downgradeFolder, const std::string& version,
                                             DateTime time);

private:
    TXCopy& copier_;
    const TSystemClock& clock_;
    std::vector<std::filesystem::path> folders_;
};

// <base folder>/downgrade.
std::filesystem::path DowngradeFolderOf(const std::filesystem::path& baseFolder);

// Makes the point of the session: the common folder first, then the data
// folder of every own company (each folder once).
void MakeDowngradePoint(Session& session, const std::string& oldVersion, TXCopy& copier, const TSystemClock& clock);

// The start-up's data-version check makes its point through this.
class SessionDowngradePoints : public DowngradePoints {
public:
    explicit SessionDowngradePoints(Session& session) : session_(session) {}
    void MakeDowngradePoint(const std::string& oldVersion) override;

private:
    Session& session_;
};

}  // namespace orv::app
