#pragma once

// The memory of postal codes and the cities typed with them, shared by all
// own companies in one file ("kodinfo.lst" of the common data folder).
//
// Data (also the file, written as it is): entries, most recent first, each
// 0x00, the key, 0x01, the value; a final 0x00 once anything was stored.
// Keys are postal codes, values cities, both trimmed.  One key may occur in
// several entries; the first (most recent) counts.  At most 20000 bytes are
// kept: the oldest entries go first.

#include "util/lists/string_list.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace orv::model {

class TKodInfo {
public:
    static constexpr size_t kMaxDataSize = 20000;

    // Keeps the file name; an existing file's whole content becomes the data
    // (raises util::FileError when it cannot be read).
    explicit TKodInfo(std::filesystem::path fileName);
    // Writes the data to the file; a failed write is offered for retrying
    // (util::SaveStringToFile), never raised.
    ~TKodInfo();
    TKodInfo(const TKodInfo&) = delete;
    TKodInfo& operator=(const TKodInfo&) = delete;

    const std::filesystem::path& FileName() const { return fileName_; }
    const std::string& Data() const { return data_; }

    // Stores the pair as the most recent entry (an identical pair moves to
    // the front); nothing when the trimmed value is empty.
    void Put(std::string_view key, std::string_view value);
    // The value of the most recent entry of the key; empty when there is
    // none or the trimmed key is empty.
    std::string Get(std::string_view key) const;
    // Clears the list and adds the distinct values (by the list's own
    // comparison), most recent first, until it holds maxCount (0: all).
    void FillList(util::TStringList& list, int maxCount) const;
    util::TStringList CreateList(int maxCount) const;
    // Stores every line of an existing file with an empty key, so that an
    // older list of cities joins the values.
    void ImportLines(const std::filesystem::path& fileName);

private:
    std::filesystem::path fileName_;
    std::string data_;
};

}  // namespace orv::model
