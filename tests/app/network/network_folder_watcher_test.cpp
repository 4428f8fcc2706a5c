/*
 * Checks that watching the shared folder follows the transport setting, and that a folder missing
 * at start is picked up later. Follow() is called again after each change of the network, and
 * Watching() is read after it.
 */
#include "app/network/network_folder_watcher.h"
#include "network_test_support.h"

#include <gtest/gtest.h>

namespace {

using orv::test::Installation;
using orv::test::TempDir;

TEST(NetworkFolderWatcher, FollowsTheTransportOnAndOff)
{
    TempDir shared("orv-shared");
    Installation a(shared.Path());
    orv::app::NetworkFolderWatcher watcher(a.Katalog());
    watcher.Follow();
    EXPECT_TRUE(watcher.Watching());

    a.Network().SetFolder("", 2);
    a.Network().Start("");
    watcher.Follow();
    EXPECT_FALSE(watcher.Watching());
}

TEST(NetworkFolderWatcher, ReconnectNoticesAFolderThatCameBack)
{
    TempDir parent("orv-shared");
    const auto shared = parent.Path() / "net";
    Installation a(shared);  // not there yet
    EXPECT_FALSE(a.Katalog().Reconnect());
    std::filesystem::create_directories(shared);
    EXPECT_TRUE(a.Katalog().Reconnect());
    EXPECT_TRUE(std::filesystem::exists(shared / (a.Katalog().PeerId() + ".orvp")));
    // The folder is already in use by now, so a second call finds nothing new and answers false.
    EXPECT_FALSE(a.Katalog().Reconnect());
}

}  // namespace
