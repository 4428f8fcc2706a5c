#pragma once

// The pictures shown for files in attachment lists.
//
// TSystemImageList: the desktop's large (32 x 32) file icons, one picture
// per distinct icon, made once for the program and shared by its lists.
//
// TSysIcons: a cache from file names (Windows-1250) to their shell items
// and pictures.  A small picture file (below 10 MiB) shows a thumbnail of
// at most 32 x 32 pixels centred on a transparent 32 x 32 picture; any
// other file, a folder, or a picture that cannot be read shows the
// desktop's large icon.  Shell items and thumbnails are made once per file
// name; a file that gave no thumbnail is tried again on the next call.
// Names are compared byte for byte, as the file system does.

#include "controls/drawing/image_list.h"

#include <QFileIconProvider>
#include <QImage>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orv::controls {

// A file or folder as the desktop shows it.
class TShellItem {
public:
    TShellItem(std::filesystem::path path, const TShellItem* parent) : path_(std::move(path)), parent_(parent) {}

    const std::filesystem::path& Path() const { return path_; }
    // The item the file was looked up under (the user's documents folder);
    // nullptr for that root itself.
    const TShellItem* Parent() const { return parent_; }
    // The last part of the path, in Windows-1250.
    std::string DisplayName() const;
    bool IsFolder() const;

private:
    std::filesystem::path path_;
    const TShellItem* parent_;
};

class TSystemImageList {
public:
    static constexpr int kIconSize = 32;

    TSystemImageList();
    TSystemImageList(const TSystemImageList&) = delete;
    TSystemImageList& operator=(const TSystemImageList&) = delete;

    const TImageList& Images() const { return images_; }
    // The index of the file's large icon, added to the list when it is new.
    int IconIndex(const std::filesystem::path& file);

private:
    QFileIconProvider provider_;
    TImageList images_{kIconSize, kIconSize};
    // The picture of each index, to find an icon met before.
    std::vector<QImage> pictures_;
};

// A picture of a file: its index in an image list.
struct TSysImage {
    int Index = -1;
    const TImageList* Images = nullptr;
};

class TSysIcons {
public:
    static constexpr int kThumbnailSize = 32;
    // Thumbnails are made only for files smaller than this.
    static constexpr std::uintmax_t kThumbnailFileLimit = 10485760;

    explicit TSysIcons(TSystemImageList& systemImages);
    TSysIcons(const TSysIcons&) = delete;
    TSysIcons& operator=(const TSysIcons&) = delete;
    ~TSysIcons();

    // The file's thumbnail in Thumbnails(), else its large icon in the
    // system image list.
    TSysImage GetImage(const std::string& fileName);
    // The index of the file's thumbnail, made on the first call; -1 for a
    // missing file, a folder, a file of 10 MiB or more, or one that is no
    // readable picture.
    int GetThumbnailIndex(const std::string& fileName);
    // The index of the file's large icon in the system image list.
    int GetIconIndex(const std::string& fileName);
    // The file's shell item, made on the first call.
    const TShellItem& GetShellItem(const std::string& fileName);
    // Forgets every file and thumbnail.
    void Clear();

    // The file names met so far, in order.
    int Count() const { return static_cast<int>(items_.size()); }
    const std::string& Names(int index) const { return items_.at(static_cast<std::size_t>(index)).Name; }
    const TImageList& Thumbnails() const { return thumbnails_; }
    const TShellItem& Root() const { return root_; }

private:
    struct Item {
        std::string Name;
        std::unique_ptr<TShellItem> ShellItem;
        // The large icon's index, once looked up.
        std::optional<int> IconIndex;
    };

    Item& ItemOf(const std::string& fileName);

    TSystemImageList& systemImages_;
    TShellItem root_;
    std::vector<Item> items_;
    TImageList thumbnails_{kThumbnailSize, kThumbnailSize};
    // Entry i names picture i of the thumbnails.
    std::vector<std::string> thumbnailNames_;
};

// A picture file drawn to fit in size x size pixels (kept as it is when it
// is smaller), its proportions kept; nothing when the file is no picture Qt
// can read.
std::optional<QImage> MakeThumbnail(const std::filesystem::path& file, int size);

}  // namespace orv::controls
