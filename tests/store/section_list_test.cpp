#include "store/section_list.h"

#include "platform/win1250.h"
#include "util/lists/string_list.h"
#include "util/text/locale_compare.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace orv::literals;
using orv::store::TSectionList;

// The list as a plain vector searched from the front: what every lookup of
// the list must agree with.
struct Reference {
    std::vector<TSectionList::Entry> entries;

    int IndexOf(const std::string& name) const
    {
        for (size_t i = 0; i < entries.size(); ++i)
            if (orv::util::AnsiSameText(entries[i].Name, name))
                return static_cast<int>(i);
        return -1;
    }
};

void ExpectSame(const TSectionList& list, const Reference& reference, const std::vector<std::string>& probes,
                const std::string& step)
{
    ASSERT_EQ(list.Count(), static_cast<int>(reference.entries.size())) << step;
    for (size_t i = 0; i < reference.entries.size(); ++i) {
        ASSERT_EQ(list.Name(static_cast<int>(i)), reference.entries[i].Name) << step;
        ASSERT_EQ(list.Id(static_cast<int>(i)), reference.entries[i].Id) << step;
    }
    for (const std::string& probe : probes) {
        const int index = reference.IndexOf(probe);
        ASSERT_EQ(list.IndexOf(probe), index) << step << ": " << probe;
        ASSERT_EQ(list.Find(probe),
                  index < 0 ? std::nullopt : std::optional(reference.entries[static_cast<size_t>(index)].Id))
            << step << ": " << probe;
    }
}

// Names from a small alphabet, so that many share their slots, with the
// letters that differ only in case in Windows-1250 ("ą" and "Ą").
std::string RandomName(std::mt19937& random)
{
    static const std::vector<std::string> parts = {"a", "A", "ą"_w, "Ą"_w, "b", "202401", "FV 1", "ś"_w, "Ś"_w};
    std::string name;
    const int length = 1 + static_cast<int>(random() % 3);
    for (int i = 0; i < length; ++i)
        name += parts[random() % parts.size()];
    return name;
}

}  // namespace

// Adds, deletes and renames in a long random run, looked up by name after
// every step (the name index kept up to date) or only at the end (the index
// built once from the whole list), always as a plain search finds them.
TEST(SectionList, LookupsAgreeWithAPlainSearchThroughAddsDeletesAndRenames)
{
    for (const bool lookUpEveryStep : {true, false}) {
        std::mt19937 random(lookUpEveryStep ? 7 : 11);
        TSectionList list;
        Reference reference;
        int32_t nextId = 1;
        std::vector<std::string> probes;
        for (int step = 0; step < 1500; ++step) {
            const unsigned action = random() % 10;
            std::string name = RandomName(random);
            probes.push_back(name);
            if (action < 6) {
                if (reference.IndexOf(name) >= 0)
                    continue;
                list.Add(name, nextId);
                reference.entries.push_back({name, nextId});
                ++nextId;
            } else if (action < 8 && !reference.entries.empty()) {
                const int index = static_cast<int>(random() % reference.entries.size());
                list.Delete(index);
                reference.entries.erase(reference.entries.begin() + index);
            } else if (!reference.entries.empty()) {
                const int index = static_cast<int>(random() % reference.entries.size());
                const int other = reference.IndexOf(name);
                if (other >= 0 && other != index)
                    continue;
                list.Rename(index, name);
                reference.entries[static_cast<size_t>(index)].Name = name;
            }
            if (lookUpEveryStep)
                ExpectSame(list, reference, {name, probes[random() % probes.size()]}, std::to_string(step));
        }
        ASSERT_GT(reference.entries.size(), 20U) << "the run kept a list worth looking through";
        ExpectSame(list, reference, probes, lookUpEveryStep ? "kept up to date" : "built at the end");
        list.Clear();
        EXPECT_EQ(list.Find(probes.front()), std::nullopt);
        list.Add("nowa", 5);
        EXPECT_EQ(list.Find("NOWA"), 5);
    }
}

TEST(SectionList, ThousandsOfSectionsAreFoundInAnyCase)
{
    TSectionList list;
    for (int i = 0; i < 5000; ++i)
        list.Add("202403FV " + std::to_string(i) + "/03/2024 ąść"_w, i + 1);
    EXPECT_EQ(list.Find("202403fv 4999/03/2024 ĄŚĆ"_w), 5000);
    EXPECT_EQ(list.IndexOf("202403FV 0/03/2024 Ąść"_w), 0);
    EXPECT_EQ(list.IndexOf("202403FV 5000/03/2024 ąść"_w), -1);
    list.Delete(0);
    EXPECT_EQ(list.IndexOf("202403FV 4999/03/2024 ąść"_w), 4998);
    list.Rename(10, "inna");
    EXPECT_EQ(list.Find("202403FV 11/03/2024 ąść"_w), std::nullopt);
    EXPECT_EQ(list.Find("INNA"), 12);
}

// Ids are row ids of the database: negative ones and ones past 32 bits are
// ids like any other, found and told apart.
TEST(SectionList, IdsOfTheWholeSixtyFourBitRangeAreFound)
{
    TSectionList list;
    const std::vector<int64_t> ids = {INT64_MIN, -1, 0, (int64_t{1} << 32) + 7, INT64_MAX};
    for (size_t i = 0; i < ids.size(); ++i)
        list.Add("s" + std::to_string(i), ids[i]);
    for (size_t i = 0; i < ids.size(); ++i) {
        EXPECT_EQ(list.Find("S" + std::to_string(i)), ids[i]);
        EXPECT_EQ(list.IndexOfId(ids[i]), static_cast<int>(i));
    }
    EXPECT_EQ(list.IndexOfId(7), -1);
    orv::util::TStringList copy;
    list.CopyTo(copy);
    EXPECT_EQ(copy.IntObjects(3), (int64_t{1} << 32) + 7);
}
