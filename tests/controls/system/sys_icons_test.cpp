/*
 * Builds a folder with a picture, two text files and a subfolder, and checks which image list and
 * index the icon cache gives for them. A picture gets a thumbnail in the cache's own list, while
 * other items point into the system list that several caches can share. Names go in as
 * Windows-1250 paths, so the tests pass them through Name first. The tests also cover the size
 * limit, failed thumbnails, the cached shell items and clearing.
 */
#include "controls/system/sys_icons.h"

#include "platform/user_folders.h"
#include "platform/win1250.h"
#include "test_env.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

using namespace orv::controls;
using namespace orv::literals;

namespace {

namespace fs = std::filesystem;

// A folder with a 64 x 32 red picture, a text file and a subfolder.
class SysIcons : public ::testing::Test {
protected:
    // The members are built before this body runs, so dir_ can already be written to. The
    // temporary streams close at the end of their statements, which leaves complete files for the
    // tests.
    SysIcons()
    {
        QImage picture(64, 32, QImage::Format_RGB32);
        picture.fill(Qt::red);
        picture.save(QString::fromStdString((dir_.Path() / "zdjęcie.png").string()));
        std::ofstream(dir_.Path() / "notatka.txt") << "Spotkanie w poniedziałek\n";
        std::ofstream(dir_.Path() / "lista.txt") << "Towary\n";
        fs::create_directory(dir_.Path() / "Dokumenty");
    }

    // The Windows-1250 name of a file of the folder.
    std::string Name(const std::string& utf8) const { return orv::platform::PathToWin1250(dir_.Path() / utf8); }

    // Members are built in this order and destroyed in reverse. icons_ is made from system_, so
    // system_ must stay above it.
    orv::test::TempDir dir_{"orv-sysicons"};
    TSystemImageList system_;
    TSysIcons icons_{system_};
};

TEST_F(SysIcons, SmallPictureGetsACentredThumbnailMadeOnce)
{
    const std::string picture = Name("zdjęcie.png");
    const TSysImage image = icons_.GetImage(picture);
    // An index means something only together with its list. Index 0 could belong to either list,
    // so the pointer is checked as well.
    EXPECT_EQ(image.Images, &icons_.Thumbnails());
    EXPECT_EQ(image.Index, 0);
    const QImage thumbnail = icons_.Thumbnails().Image(0).toImage();
    ASSERT_EQ(thumbnail.size(), QSize(32, 32));
    // 64 x 32 shrinks to 32 x 16, standing from row 8 to row 23.
    EXPECT_EQ(qAlpha(thumbnail.pixel(16, 7)), 0);
    // Rows 8 and 23 are the first and last of the 16 picture rows: (32 - 16) / 2 = 8 and 8 + 16 -
    // 1 = 23. Rows 7 and 24 just outside them stay transparent.
    EXPECT_EQ(QColor(thumbnail.pixel(16, 8)), QColor(Qt::red));
    EXPECT_EQ(QColor(thumbnail.pixel(0, 23)), QColor(Qt::red));
    EXPECT_EQ(qAlpha(thumbnail.pixel(31, 24)), 0);

    // Asking again, by either method, returns the stored index and leaves the list at one
    // thumbnail.
    EXPECT_EQ(icons_.GetImage(picture).Index, 0);
    EXPECT_EQ(icons_.GetThumbnailIndex(picture), 0);
    EXPECT_EQ(icons_.Thumbnails().Count(), 1);
}

TEST_F(SysIcons, OtherFilesAndFoldersShowTheSharedLargeIcon)
{
    const TSysImage text = icons_.GetImage(Name("notatka.txt"));
    const TSysImage folder = icons_.GetImage(Name("Dokumenty"));
    EXPECT_EQ(text.Images, &system_.Images());
    EXPECT_EQ(folder.Images, &system_.Images());
    EXPECT_GE(text.Index, 0);
    EXPECT_NE(folder.Index, text.Index);
    EXPECT_EQ(system_.Images().Image(text.Index).size(), QSize(32, 32));
    EXPECT_EQ(icons_.GetThumbnailIndex(Name("notatka.txt")), -1);
    EXPECT_EQ(icons_.GetThumbnailIndex(Name("Dokumenty")), -1);
    // Files of one kind share one picture of the list, also between caches.
    TSysIcons second(system_);
    // A different file name and a second cache still lead to the same index, because both caches
    // use system_. The list therefore holds two pictures, one for text files and one for folders.
    EXPECT_EQ(second.GetImage(Name("lista.txt")).Index, text.Index);
    EXPECT_EQ(system_.Images().Count(), 2);
    EXPECT_EQ(icons_.Thumbnails().Count(), 0);
}

TEST_F(SysIcons, ThumbnailsOnlyForFilesBelowTenMebibytes)
{
    // The limit is exclusive: 10 * 1024 * 1024 = 10485760 bytes gets no thumbnail, one byte less
    // does.
    const struct {
        std::uintmax_t size;
        bool thumbnail;
    } cases[] = {{10485759, true}, {10485760, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        // A separate file for each size keeps a cached answer for one name from serving the other
        // case.
        const fs::path file = dir_.Path() / ("duże" + std::to_string(c.size) + ".png");
        fs::copy_file(dir_.Path() / "zdjęcie.png", file);
        fs::resize_file(file, c.size);  // the picture reads up to its end mark
        const std::string name = orv::platform::PathToWin1250(file);
        const TSysImage image = icons_.GetImage(name);
        EXPECT_EQ(image.Images == &icons_.Thumbnails(), c.thumbnail);
        // Past the limit the picture still has a valid index, then into the system list.
        EXPECT_GE(image.Index, 0);
    }
}

TEST_F(SysIcons, NoThumbnailIsRememberedForAFileThatGaveNone)
{
    const std::string later = Name("później.png");
    // The suffix promises a picture but the content is text, so it is the failed reading that
    // gives -1.
    const std::string broken = Name("zepsuty.png");
    std::ofstream(dir_.Path() / "zepsuty.png") << "to nie jest obraz";
    EXPECT_EQ(icons_.GetThumbnailIndex(later), -1);
    EXPECT_EQ(icons_.GetThumbnailIndex(broken), -1);
    EXPECT_EQ(icons_.GetImage(broken).Images, &system_.Images());
    // The same name was asked for while the file was missing. Getting 0 now shows that the earlier
    // -1 was not kept.
    fs::copy_file(dir_.Path() / "zdjęcie.png", dir_.Path() / "później.png");
    EXPECT_EQ(icons_.GetThumbnailIndex(later), 0);
}

TEST_F(SysIcons, ShellItemsAreCachedByExactNameAndClearedAtOnce)
{
    const std::string upper = Name("Notatka.txt");
    const std::string lower = Name("notatka.txt");
    const TShellItem& item = icons_.GetShellItem(lower);
    // Compares addresses, not contents: a second request must return the very same object.
    EXPECT_EQ(&icons_.GetShellItem(lower), &item);
    EXPECT_EQ(item.Path(), dir_.Path() / "notatka.txt");
    EXPECT_EQ(item.DisplayName(), "notatka.txt");
    EXPECT_FALSE(item.IsFolder());
    EXPECT_EQ(item.Parent(), &icons_.Root());
    EXPECT_EQ(icons_.Root().Path(), orv::platform::UserFolderPath(orv::platform::UserFolder::Documents));
    // No file of this spelling was created, and the name still gets an entry of its own, so case
    // counts in the cache.
    EXPECT_NE(&icons_.GetShellItem(upper), &item);
    EXPECT_TRUE(icons_.GetShellItem(Name("Dokumenty")).IsFolder());
    EXPECT_EQ(icons_.GetShellItem(Name("zdjęcie.png")).DisplayName(), "zdjęcie.png"_w);
    icons_.GetImage(Name("zdjęcie.png"));
    // Two spellings of the text file, the folder and the picture make four. GetImage adds nothing,
    // as the picture's name is already there.
    ASSERT_EQ(icons_.Count(), 4);
    // Index 1 is this name both in order of asking and in byte order (D, N, n, z), so the check
    // holds for either.
    EXPECT_EQ(icons_.Names(1), upper);

    icons_.Clear();
    EXPECT_EQ(icons_.Count(), 0);
    EXPECT_EQ(icons_.Thumbnails().Count(), 0);
    // After clearing, thumbnail indexes start from 0 again, and the picture is made anew.
    EXPECT_EQ(icons_.GetImage(Name("zdjęcie.png")).Index, 0);
    EXPECT_EQ(icons_.Thumbnails().Count(), 1);
}

}  // namespace
