/*
 * Copies a store's section and key names into plain string vectors, and splits and joins text at
 * one separator. Both name readers fill a temporary list from the store and pass it through Names,
 * so the result holds no reference to the store.
 */
#include "app/migration/store_walk.h"

#include "util/lists/string_list.h"
#include "util/records/packed_record.h"

namespace orv::app {

namespace {

std::vector<std::string> Names(const util::TStringList& list)
{
    std::vector<std::string> names;
    for (int i = 0; i < list.Count(); ++i)
        names.push_back(list[i]);
    return names;
}

}  // namespace

std::vector<std::string> SectionNames(store::TBiggerIniFile& store)
{
    util::TStringList sections;
    store.ReadSections(sections);
    return Names(sections);
}

std::vector<std::string> SectionKeys(store::TBiggerIniFile& store, const std::string& section)
{
    util::TStringList keys;
    store.ReadSection(section, keys);
    return Names(keys);
}

std::vector<std::string> SplitAt(std::string_view text, char separator)
{
    // No part is dropped: "a;;b" at ';' gives "a", "" and "b", and "a;" gives "a" and "". The last
    // part is the one for which no separator was found.
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t end = text.find(separator, start);
        parts.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            return parts;
        start = end + 1;
    }
}

std::string JoinWith(const std::vector<std::string>& parts, char separator)
{
    return util::JoinEach(parts.size(), separator, [&parts](size_t i) { return parts[i]; });
}

}  // namespace orv::app
