/*
 * Checks how company folders are gathered into one downgrade point, a folder named after a program
 * version and the moment of copying. A copier that only notes its calls and a clock that stands
 * still take the place of the real ones, so the exact target paths can be compared. The last case
 * uses the real copier on a temporary folder.
 */
#include "app/points/downgrade_points.h"

#include "app/session/session.h"
#include "app_test_support.h"
#include "util/dates/date_time.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

namespace fs = std::filesystem;
using orv::app::TDowngradePointsMaker;

class RecordingCopier : public orv::app::TXCopy {
public:
    void CopyTree(const fs::path& source, const fs::path& destination) override
    {
        // Nothing is copied, so a case may name folders that do not exist.
        copies.emplace_back(source, destination);
    }
    std::vector<std::pair<fs::path, fs::path>> copies;
};

class FixedClock : public orv::app::TSystemClock {
public:
    orv::DateTime Now() const override
    {
        // The 250 ms are there to show in the folder name, which ends in 10_15_30_250.
        return orv::util::EncodeDate(2024, 3, 3) + orv::util::EncodeTime(10, 15, 30, 250);
    }
};

TEST(DowngradePoints, OneCompanyIsCopiedToTheVersionAndMillisecondFolder)
{
    RecordingCopier copier;
    FixedClock clock;
    TDowngradePointsMaker maker(copier, clock);
    maker.AddFolder("/home/u/.local/share/Orvanta/data/");
    maker.DowngradeFolder = "/home/u/.local/share/Orvanta/downgrade/";
    maker.Version = "5.1.0.0";
    maker.Make();
    ASSERT_EQ(copier.copies.size(), 1u);
    EXPECT_EQ(copier.copies[0].first, "/home/u/.local/share/Orvanta/data/");
    EXPECT_EQ(copier.copies[0].second, "/home/u/.local/share/Orvanta/downgrade/5.1.0.0_2024_03_03_10_15_30_250/00000");
}

TEST(DowngradePoints, EveryCompanyOnceInListOrderAndUnknownVersion)
{
    orv::test::TempDir base("orv-downgrade");
    orv::app::Session session({.VersionText = "5.2.0.0", .ProgramFolder = base.Path()});
    session.Folders().Base = base.Path();
    session.Folders().Common = base.Path() / "data";
    // The empty symbol stands for the common folder itself, the others become its suffix
    // (data.b2c). B2C repeats b2c in another case and gets no copy, so four items give 00000 to
    // 00002.
    session.Companies().Items() = {{"", ""}, {"b2c", ""}, {"x9z", ""}, {"B2C", ""}};
    RecordingCopier copier;
    // An empty version puts "unknown" in the folder name, not the session's own 5.2.0.0.
    orv::app::MakeDowngradePoint(session, "", copier, FixedClock());
    const fs::path point = base.Path() / "downgrade" / "unknown_2024_03_03_10_15_30_250";
    ASSERT_EQ(copier.copies.size(), 3u);
    EXPECT_EQ(copier.copies[0], std::make_pair(base.Path() / "data", point / "00000"));
    EXPECT_EQ(copier.copies[1], std::make_pair(base.Path() / "data.b2c", point / "00001"));
    EXPECT_EQ(copier.copies[2], std::make_pair(base.Path() / "data.x9z", point / "00002"));
}

TEST(DowngradePoints, MissingFoldersOrTargetRaise)
{
    RecordingCopier copier;
    FixedClock clock;
    TDowngradePointsMaker noFolders(copier, clock);
    noFolders.DowngradeFolder = "/tmp/downgrade";
    EXPECT_THROW(noFolders.Make(), orv::app::EMissingParams);
    TDowngradePointsMaker noTarget(copier, clock);
    noTarget.AddFolder("/tmp/data");
    EXPECT_THROW(noTarget.Make(), orv::app::EMissingParams);
    // Both makers share this copier: the missing parameter is found before the first copy.
    EXPECT_TRUE(copier.copies.empty());
}

TEST(DowngradePoints, TheRealCopierCopiesTheWholeTree)
{
    orv::test::TempDir dir("orv-downgrade");
    fs::create_directories(dir.Path() / "data" / "sub");
    // The file lies one level down, so a copy of the top level alone would fail.
    std::ofstream(dir.Path() / "data" / "sub" / "a.txt") << "a";
    orv::app::TNarzedziaXCopy copier;
    FixedClock clock;
    TDowngradePointsMaker maker(copier, clock);
    maker.AddFolder(dir.Path() / "data");
    maker.DowngradeFolder = dir.Path() / "downgrade";
    maker.Version = "5.1.0.0";
    maker.Make();
    EXPECT_TRUE(fs::exists(dir.Path() / "downgrade" / "5.1.0.0_2024_03_03_10_15_30_250" / "00000" / "sub" / "a.txt"));
}

}  // namespace
