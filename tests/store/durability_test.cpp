// A process writing to the store is killed with SIGKILL: every write that
// returned before the kill is there when the database is opened again, and
// a transaction still open at the kill leaves nothing behind.
#include "store/sqlite_big_ini.h"
#include "store/sqlite_file.h"
#include "store_test_support.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

using namespace orv::store;
using namespace orv::store::test;

namespace {

std::string Section(int i) { return "202601/" + std::to_string(i / 20); }
std::string Key(int i) { return "pole" + std::to_string(i % 20); }
std::string Value(int i) { return "warto\x9C\xE6 " + std::to_string(i); }

// Runs body in a child process that reports progress through report(n);
// kills it with SIGKILL once it reported at least stopAt; returns the last
// number reported.
int RunAndKill(const std::function<void(const std::function<void(int)>&)>& body, int stopAt)
{
    int fds[2];
    if (::pipe(fds) != 0)
        throw std::runtime_error("pipe");
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        try {
            body([&](int n) {
                if (::write(fds[1], &n, sizeof n) != sizeof n)
                    ::_exit(3);
            });
        } catch (...) {
            ::_exit(2);
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    int last = -1;
    int n;
    while (last < stopAt && ::read(fds[0], &n, sizeof n) == sizeof n)
        last = n;
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(fds[0]);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended by itself: " << status;
    return last;
}

TEST(Durability, EveryReturnedWriteSurvivesAKill)
{
    TempFolder folder;
    const auto path = folder / "data.db";
    const int last = RunAndKill(
        [&](const std::function<void(int)>& report) {
            TSqliteFile db(path);
            TSqliteBiggerIniFile ini(db, "faktury");
            for (int i = 0;; ++i) {
                ini.WriteString(Section(i), Key(i), Value(i));
                report(i);
            }
        },
        2000);
    ASSERT_GE(last, 2000);

    TSqliteFile db(path);
    EXPECT_EQ(Scalar(db.Handle(), "PRAGMA integrity_check"), "ok");
    TSqliteBiggerIniFile ini(db, "faktury");
    for (int i = 0; i <= last; ++i)
        ASSERT_EQ(ini.ReadString(Section(i), Key(i), "lost"), Value(i)) << i;
}

TEST(Durability, OpenTransactionLeavesNothingAfterAKill)
{
    TempFolder folder;
    const auto path = folder / "data.db";
    RunAndKill(
        [&](const std::function<void(int)>& report) {
            TSqliteFile db(path);
            TSqliteBiggerIniFile ini(db, "faktury");
            ini.WriteString("zapisana", "k", "v");
            db.BeginTransaction();
            for (int i = 0; i < 500; ++i)
                ini.WriteString(Section(i), Key(i), Value(i));
            report(1);
            ::pause();
        },
        1);

    TSqliteFile db(path);
    EXPECT_EQ(Scalar(db.Handle(), "PRAGMA integrity_check"), "ok");
    TSqliteBiggerIniFile ini(db, "faktury");
    EXPECT_EQ(ini.ReadString("zapisana", "k", ""), "v");
    EXPECT_EQ(ini.SectionCount(), 1);
}

}  // namespace
