#pragma once

// seria.lst in the data folder of the current own company: the recipients
// of the last series of invoices and the user's named recipient lists.
//
//   [] odb=<names joined with 0x95>, lista=<list name at the last series>
//   [<list name>] odb=<names joined with 0x95>     (at most 20 such sections)
//
// Named sections stand in the order they were last written whole, the most
// recently used one last.

#include "store/bigger_ini_file.h"

#include <string>
#include <string_view>
#include <vector>

namespace orv::trade {

inline constexpr char kSeriesListFileName[] = "seria.lst";
// Sections of the file, the unnamed one included.
inline constexpr int kSeriesListMaxSections = 21;

// Names joined with 0x95, and back (the empty text is no name).
std::string JoinRecipients(const std::vector<std::string>& names);
std::vector<std::string> SplitRecipients(std::string_view joined);

class SeriesListFile {
public:
    explicit SeriesListFile(store::TBiggerIniFile& file) : file_(file) {}

    std::string LastRecipients();
    std::string LastListName();
    // The last series: its recipients and the list name it was made from.
    void WriteLast(const std::vector<std::string>& recipients, std::string_view listName);

    // The named lists in file order (the most recently used last).
    std::vector<std::string> SavedListNames();
    std::string SavedRecipients(std::string_view name);
    // Writes the list as a whole (it becomes the most recently used) and
    // erases the least recently used named list beyond the limit.
    void SaveList(std::string_view name, std::string_view joinedRecipients);

    store::TBiggerIniFile& File() { return file_; }

private:
    store::TBiggerIniFile& file_;
};

}  // namespace orv::trade
