/*
 * Stores recipient lists in an ini file, each as one joined text under a section, with the last
 * series in the unnamed section. Joining and splitting are separate functions, so callers can
 * filter or edit the names between reading and writing. The order of the named sections serves as
 * their age, which SaveList relies on when it drops old lists.
 */
#include "trade/series/series_list_file.h"

#include "util/lists/string_list.h"

namespace orv::trade {

namespace {

constexpr char kSeparator = '\x95';
constexpr std::string_view kRecipientsKey = "odb";
constexpr std::string_view kListNameKey = "lista";

}  // namespace

std::string JoinRecipients(const std::vector<std::string>& names)
{
    std::string joined;
    for (size_t i = 0; i < names.size(); ++i) {
        if (i > 0)
            joined += kSeparator;
        joined += names[i];
    }
    return joined;
}

// Empty pieces are kept: "A", separator, separator, "B" gives "A", "" and "B". Callers that want
// real names must drop the empty ones.
std::vector<std::string> SplitRecipients(std::string_view joined)
{
    std::vector<std::string> names;
    if (joined.empty())
        return names;
    size_t start = 0;
    for (;;) {
        const size_t end = joined.find(kSeparator, start);
        names.emplace_back(joined.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return names;
}

std::string SeriesListFile::LastRecipients() { return file_.ReadString("", kRecipientsKey, ""); }

std::string SeriesListFile::LastListName() { return file_.ReadString("", kListNameKey, ""); }

void SeriesListFile::WriteLast(const std::vector<std::string>& recipients, std::string_view listName)
{
    file_.WriteString("", kRecipientsKey, JoinRecipients(recipients));
    file_.WriteString("", kListNameKey, listName);
}

std::vector<std::string> SeriesListFile::SavedListNames()
{
    util::TStringList sections;
    file_.ReadSections(sections);
    std::vector<std::string> names;
    // The unnamed section holds the last series and is no saved list, so SaveList can never pick
    // it for erasing.
    for (int i = 0; i < sections.Count(); ++i)
        if (!sections[i].empty())
            names.push_back(sections[i]);
    return names;
}

std::string SeriesListFile::SavedRecipients(std::string_view name)
{
    if (name.empty())
        return {};
    return file_.ReadString(name, kRecipientsKey, "");
}

void SeriesListFile::SaveList(std::string_view name, std::string_view joinedRecipients)
{
    if (name.empty())
        return;
    // Erasing first moves the section to the end; rewritten in place, a list just used could be
    // the next one dropped.
    file_.EraseSection(name);
    file_.WriteString(name, kRecipientsKey, joinedRecipients);
    while (file_.SectionCount() > kSeriesListMaxSections) {
        const std::vector<std::string> names = SavedListNames();
        // Without a named section left nothing more can be erased, and the loop would not end.
        if (names.empty())
            break;
        file_.EraseSection(names.front());
    }
}

}  // namespace orv::trade
