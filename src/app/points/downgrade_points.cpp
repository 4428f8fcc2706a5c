/*
 * Copies the session's data folders into a new folder named after the old version and the current
 * time. SessionDowngradePoints supplies the real copier and clock to the free MakeDowngradePoint,
 * which fills a TDowngradePointsMaker and runs it. The folders, Version and DowngradeFolder must
 * be set before Make, which reads the clock once so that the copies share one point folder.
 */
#include "app/points/downgrade_points.h"

#include "app/session/session.h"
#include "platform/win1250.h"
#include "util/dates/date_time.h"
#include "util/files/files.h"
#include "util/text/locale_compare.h"

#include <cstdio>

namespace orv::app {

namespace fs = std::filesystem;

void TNarzedziaXCopy::CopyTree(const fs::path& source, const fs::path& destination)
{
    (void)util::CopyFolderTree(source, destination, "");
}

DateTime TRealSystemClock::Now() const { return util::Now(); }

void TDowngradePointsMaker::AddFolder(const fs::path& folder)
{
    const std::string text = platform::PathToWin1250(folder);
    // The paths are compared as text, so two different spellings of one folder count as two.
    for (const fs::path& known : folders_)
        if (util::AnsiSameText(platform::PathToWin1250(known), text))
            return;
    folders_.push_back(folder);
}

fs::path TDowngradePointsMaker::PointFolder(const fs::path& downgradeFolder, const std::string& version, DateTime time)
{
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, millisecond = 0;
    util::DecodeDate(time, year, month, day);
    util::DecodeTime(time, hour, minute, second, millisecond);
    char stamp[64];
    // Zero padding keeps the fields at fixed width, so points of one version sort by time;
    // millisecond 7 is written as 007.
    std::snprintf(stamp, sizeof stamp, "%04d_%02d_%02d_%02d_%02d_%02d_%03d", year, month, day, hour, minute, second,
                  millisecond);
    fs::path folder = downgradeFolder;
    if (!folder.has_filename())
        folder = folder.parent_path();
    return folder / platform::Win1250ToPath((version.empty() ? std::string("unknown") : version) + "_" + stamp);
}

void TDowngradePointsMaker::Make()
{
    if (folders_.empty() || DowngradeFolder.empty())
        throw EMissingParams();
    const fs::path point = PointFolder(DowngradeFolder, Version, clock_.Now());
    // The index follows the order of the AddFolder calls: the third folder goes to "00002".
    for (size_t i = 0; i < folders_.size(); ++i) {
        char index[32];
        std::snprintf(index, sizeof index, "%05zu", i);
        copier_.CopyTree(folders_[i], point / index);
    }
}

fs::path DowngradeFolderOf(const fs::path& baseFolder) { return baseFolder / "downgrade"; }

void MakeDowngradePoint(Session& session, const std::string& oldVersion, TXCopy& copier, const TSystemClock& clock)
{
    TDowngradePointsMaker maker(copier, clock);
    const fs::path common = session.Folders().Common;
    maker.AddFolder(common);
    // A company with neither Id nor Path resolves to the common folder itself, which AddFolder
    // then drops as a duplicate.
    for (const TMojaFirma& company : session.Companies().Items())
        maker.AddFolder(CompanyDataFolder(common, company));
    maker.DowngradeFolder = DowngradeFolderOf(session.Folders().Base);
    maker.Version = oldVersion;
    maker.Make();
}

void SessionDowngradePoints::MakeDowngradePoint(const std::string& oldVersion)
{
    TNarzedziaXCopy copier;
    TRealSystemClock clock;
    // The qualifier is needed because the member of the same name hides the free function.
    app::MakeDowngradePoint(session_, oldVersion, copier, clock);
}

}  // namespace orv::app
