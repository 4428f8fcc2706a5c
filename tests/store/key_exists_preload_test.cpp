// The cache of the sections that have one key.
#include "platform/win1250.h"
#include "store/key_exists_preload.h"
#include "store/sqlite_big_ini.h"
#include "store/sqlite_file.h"
#include "store_test_support.h"

#include <gtest/gtest.h>

using namespace orv::store;
using namespace orv::store::test;
using namespace orv::literals;

namespace {

// Three of the sections have the key: one with an empty value, one with the key in capitals.
// "ćwiek" has a value that speaks of it but no such key, so it must not be found.
class KeyExistsPreloadTest : public ::testing::Test {
protected:
    KeyExistsPreloadTest() : db_(folder_ / "data.db"), towary_(db_, "towary")
    {
        towary_.WriteString("Żarówka"_w, "sklad", "x");
        towary_.WriteString("ćwiek"_w, "naz", "bez składu"_w);
        towary_.WriteString("Akumulator", "sklad", "");  // an empty value is a value
        towary_.WriteString("śruba"_w, "SKLAD", "y");
    }
    TempFolder folder_;
    TSqliteFile db_;
    TSqliteBiggerIniFile towary_;
};

TEST_F(KeyExistsPreloadTest, LoadsAtTheFirstQuestionAndFindsAnyCase)
{
    // Building the cache reads nothing yet; the first Contains() loads it. A section that has the
    // key under another case or with an empty value counts.
    TKeyExistsPreload preload(towary_, "sklad");
    EXPECT_FALSE(preload.IsLoaded());
    EXPECT_TRUE(preload.Contains("ŻARÓWKA"_w));
    EXPECT_TRUE(preload.IsLoaded());
    EXPECT_TRUE(preload.Contains("akumulator"));
    EXPECT_TRUE(preload.Contains("Śruba"_w));
    EXPECT_FALSE(preload.Contains("ćwiek"_w));
    EXPECT_FALSE(preload.Contains("brak"));
}

TEST_F(KeyExistsPreloadTest, RefreshFollowsAChangedSectionWithoutReloading)
{
    TKeyExistsPreload preload(towary_, "sklad");
    ASSERT_FALSE(preload.Contains("ćwiek"_w));
    towary_.WriteString("ćwiek"_w, "sklad", "z");
    towary_.DeleteKey("śruba"_w, "sklad");
    // The answer comes from the loaded cache and not from the store, so a change stays unseen
    // until Refresh() names the section.
    EXPECT_FALSE(preload.Contains("ćwiek"_w));  // not told yet
    preload.Refresh("ĆWIEK"_w);
    // Called twice on purpose: if the section were entered twice, the single removal below would
    // leave one entry and Contains() would still say true.
    preload.Refresh("ĆWIEK"_w);
    preload.Refresh("Śruba"_w);
    EXPECT_TRUE(preload.Contains("ćwiek"_w));
    EXPECT_FALSE(preload.Contains("śruba"_w));
    towary_.DeleteKey("ćwiek"_w, "sklad");
    preload.Refresh("ćwiek"_w);
    EXPECT_FALSE(preload.Contains("ćwiek"_w));  // added once, removed once
    EXPECT_TRUE(preload.Contains("Żarówka"_w));
}

TEST_F(KeyExistsPreloadTest, RefreshBeforeTheLoadDoesNothing)
{
    TKeyExistsPreload preload(towary_, "sklad");
    towary_.WriteString("ćwiek"_w, "sklad", "z");
    // There is nothing to correct before the load, and Refresh() must not start one. The first
    // question reads the store as it stands by then, with the new key in it.
    preload.Refresh("ćwiek"_w);
    EXPECT_FALSE(preload.IsLoaded());
    EXPECT_TRUE(preload.Contains("ćwiek"_w));
}

}  // namespace
