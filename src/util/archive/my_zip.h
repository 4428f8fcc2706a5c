#pragma once

// TMyZip: many small items kept in one data file, listed by a header file.
//
// Data file: raw bytes; an item occupies Size bytes from Offset.  Bytes
// outside every item (gaps left by deleted or replaced items, a tail beyond
// the last one) are stale.  The file never shrinks.
//
// Header file: the items joined with 0x96 (no trailing separator; no items
// is the empty file), each item its Name, Offset (packed integer), Size
// (packed integer) and Compressed ("1" or "0") joined with 0x95.  A
// compressed item's bytes are a one-entry ZIP archive of its data
// (zip_archive.h); the others are the data itself.
//
// The header file is rewritten (through a temporary file renamed over it)
// after every change, once the item's bytes are on disk, and the bytes of a
// replaced item are not overwritten by the change that replaces it: so
// whenever the program stops, the header file describes bytes that are
// there.
//
// New items go into the first gap large enough for them.  Items never
// overlap and no two share a name.

#include "util/records/str_class.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace orv::util {

class TMyZipHeaderItem : public TStrClass {
public:
    std::string Name;  // compared byte for byte
    std::int32_t Offset = 0;
    std::int32_t Size = 0;
    bool Compressed = false;

    std::string GetAsString() const override;
    // Reads the four fields ("1" or "true" in any case is Compressed; an
    // empty number is 0).  Fewer than four fields raise StringListError.
    void SetAsString(std::string_view text) override;
    void Assign(const TMyZipHeaderItem& source);
};

class TMyZipHeader : public TStrList {
public:
    std::unique_ptr<TStrClass> NewItem() const override;
    TMyZipHeaderItem* Items(int index) const { return static_cast<TMyZipHeaderItem*>(TStrList::Items(index)); }

    // The first item of that name; none when none.
    [[nodiscard]] TMyZipHeaderItem* Find(std::string_view name) const;
    // Removes and frees the item found by Find; nothing when none.
    void Remove(std::string_view name);
    // Sorts the items by offset (they stay sorted) and returns the start of
    // the first gap between them that holds size bytes, else the end of the
    // item reaching furthest (0 for no items).
    [[nodiscard]] std::int32_t FindFreeOffset(std::int32_t size);
};

// How TMyZip::Add stores an item.
struct MyZipAddOptions {
    // Stored without compression.
    bool StoreOnly = false;
    // The source is the data itself, not a file name.
    bool IsData = false;
};

class TMyZip {
public:
    // Loads the header file when it exists (a damaged record raises
    // StringListError; two items of one name, an item beyond the 32-bit
    // offsets, or items sharing bytes raise FileError) and opens the data file, creating it empty when
    // missing (FileError when it cannot be opened).
    TMyZip(const std::filesystem::path& dataFileName, const std::filesystem::path& headerFileName);
    // Writes the header file if a change could not be written before,
    // asking nobody; a failure is logged, never raised: an owner that must
    // know calls Flush first.
    ~TMyZip();
    TMyZip(const TMyZip&) = delete;
    TMyZip& operator=(const TMyZip&) = delete;

    // Stores an item under the name, replacing any item of that name.  The
    // source is the data itself with IsData, else the Windows-1250 name of a
    // file whose content is stored.  The bytes are compressed unless
    // StoreOnly is set or they already start like an archive ("PK" 3 4,
    // "Rar!", "ITSF", "MSCF").
    void Add(std::string_view source, std::string_view name, MyZipAddOptions options = {});
    // Removes the item of that name from the header; nothing when none.
    void Delete(std::string_view name);
    // An empty file name puts the item's data into data; otherwise the file
    // is written anew with the data and data is left alone.  A name the
    // header does not hold raises AssertionFailed; an item reaching beyond
    // the end of the data file raises FileError before anything is read.
    void Extract(std::string_view name, const std::filesystem::path& fileName, std::string& data);
    // A new random name (characters 32..131) no item uses; always true.
    bool NewName(std::string& name) const;
    bool IsNameFree(std::string_view name) const;
    // Writes the header file when a change could not be written before;
    // FileError when it still cannot be.
    void Flush();

    const TMyZipHeader& Header() const { return header_; }
    const std::filesystem::path& DataFileName() const { return dataFileName_; }
    const std::filesystem::path& HeaderFileName() const { return headerFileName_; }

private:
    void WriteHeader();

    TMyZipHeader header_;
    std::filesystem::path dataFileName_;
    std::filesystem::path headerFileName_;
    int dataFile_ = -1;
    bool headerDirty_ = false;
};

}  // namespace orv::util
