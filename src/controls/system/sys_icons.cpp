/*
 * Finds a picture for a file name and hands it out as an index into an image list. GetImage tries
 * GetThumbnailIndex first and falls back to GetIconIndex, which asks the shared TSystemImageList.
 * Both lists keep a parallel vector (thumbnail names, icon pictures) whose positions must match
 * the image indexes, so entries are added in step and never removed singly.
 */
#include "controls/system/sys_icons.h"

#include "platform/user_folders.h"
#include "platform/win1250.h"

#include <QFileInfo>
#include <QIcon>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <system_error>

namespace orv::controls {

namespace {

QString ToQtPath(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

// The picture centred on a transparent square.
QImage CentredOnSquare(const QImage& picture, int side)
{
    // QImage leaves new pixels uninitialised, so the fill is needed for the margins around a
    // smaller picture.
    QImage square(side, side, QImage::Format_ARGB32_Premultiplied);
    square.fill(Qt::transparent);
    if (!picture.isNull()) {
        QPainter painter(&square);
        painter.drawImage((side - picture.width()) / 2, (side - picture.height()) / 2, picture);
    }
    return square;
}

}  // namespace

std::string TShellItem::DisplayName() const { return platform::PathToWin1250(path_.filename()); }

// The error_code overload does not throw; a missing or unreadable path simply counts as no folder.
bool TShellItem::IsFolder() const
{
    std::error_code error;
    return std::filesystem::is_directory(path_, error);
}

TSystemImageList::TSystemImageList() = default;

int TSystemImageList::IconIndex(const std::filesystem::path& file)
{
    const QIcon icon = provider_.icon(QFileInfo(ToQtPath(file)));
    // The ratio 1.0 asks for real pixels, so that high-density screens do not yield larger
    // pictures.
    QImage picture = icon.pixmap(QSize(kIconSize, kIconSize), 1.0).toImage();
    if (picture.width() > kIconSize || picture.height() > kIconSize)
        picture = picture.scaled(kIconSize, kIconSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    const QImage square = CentredOnSquare(picture, kIconSize);
    // QImage compares by content, so different files with the same icon share one index. Centring
    // first gives the compared pictures the same size and format.
    const auto known = std::find(pictures_.begin(), pictures_.end(), square);
    if (known != pictures_.end())
        return static_cast<int>(known - pictures_.begin());
    pictures_.push_back(square);
    return images_.Add(QPixmap::fromImage(square));
}

std::optional<QImage> MakeThumbnail(const std::filesystem::path& file, int size)
{
    QImageReader reader(ToQtPath(file));
    // Applies the orientation stored in the picture, such as a photo's rotation.
    reader.setAutoTransform(true);
    if (!reader.canRead())
        return std::nullopt;
    const QSize full = reader.size();
    // Scaling while reading can spare decoding the full picture. A 4000 x 10 picture at size 32
    // would become 32 x 0, hence the minimum of 1 x 1. The box is square, so a later quarter turn
    // still fits.
    if (full.isValid() && (full.width() > size || full.height() > size))
        reader.setScaledSize(full.scaled(size, size, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    QImage picture = reader.read();
    if (picture.isNull())
        return std::nullopt;
    // Readers that cannot scale while reading give the whole picture.
    if (picture.width() > size || picture.height() > size)
        picture = picture.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return picture;
}

TSysIcons::TSysIcons(TSystemImageList& systemImages)
    : systemImages_(systemImages), root_(platform::UserFolderPath(platform::UserFolder::Documents), nullptr)
{}

TSysIcons::~TSysIcons() = default;

// Finds the entry for a name or appends a new one. The returned reference holds only until the
// next append or Clear, because items_ may move its entries; the TShellItem sits behind a
// unique_ptr, so GetShellItem's reference survives growth and ends with Clear. Items point to
// root_ as their parent, which works because TSysIcons cannot be copied.
TSysIcons::Item& TSysIcons::ItemOf(const std::string& fileName)
{
    const auto it = std::find_if(items_.begin(), items_.end(), [&](const Item& item) { return item.Name == fileName; });
    if (it != items_.end())
        return *it;
    items_.push_back({fileName, std::make_unique<TShellItem>(platform::Win1250ToPath(fileName), &root_), {}});
    return items_.back();
}

const TShellItem& TSysIcons::GetShellItem(const std::string& fileName) { return *ItemOf(fileName).ShellItem; }

int TSysIcons::GetThumbnailIndex(const std::string& fileName)
{
    const auto known = std::find(thumbnailNames_.begin(), thumbnailNames_.end(), fileName);
    if (known != thumbnailNames_.end())
        return static_cast<int>(known - thumbnailNames_.begin());
    const std::filesystem::path file = platform::Win1250ToPath(fileName);
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error))
        return -1;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    // The limit itself is excluded: 10485759 bytes pass, 10485760 do not.
    if (error || size >= kThumbnailFileLimit)
        return -1;
    const std::optional<QImage> thumbnail = MakeThumbnail(file, kThumbnailSize);
    if (!thumbnail)
        return -1;
    const int index = thumbnails_.Add(QPixmap::fromImage(CentredOnSquare(*thumbnail, kThumbnailSize)));
    // The name is recorded only after the picture was added, so failures leave no entry and are
    // tried again.
    thumbnailNames_.push_back(fileName);
    return index;
}

int TSysIcons::GetIconIndex(const std::string& fileName)
{
    Item& item = ItemOf(fileName);
    if (!item.IconIndex)
        item.IconIndex = systemImages_.IconIndex(item.ShellItem->Path());
    return *item.IconIndex;
}

// A file shown by its thumbnail gets no entry in items_ here; only the icon path goes through
// ItemOf.
TSysImage TSysIcons::GetImage(const std::string& fileName)
{
    if (const int thumbnail = GetThumbnailIndex(fileName); thumbnail >= 0)
        return {thumbnail, &thumbnails_};
    return {GetIconIndex(fileName), &systemImages_.Images()};
}

// Thumbnails and their names must be emptied together. Indexes into the thumbnails handed out
// before are void afterwards, while the system icons, shared with other lists, stay.
void TSysIcons::Clear()
{
    items_.clear();
    thumbnails_ = TImageList(kThumbnailSize, kThumbnailSize);
    thumbnailNames_.clear();
}

}  // namespace orv::controls
