#include "app/periphery/update_check_run.h"

#include "app_test_support.h"
#include "local_http_server.h"
#include "platform/win1250.h"
#include "store/text_ini_file.h"

#include <QTest>

#include <gtest/gtest.h>

#include <fstream>

using namespace orv::literals;

namespace {

namespace fs = std::filesystem;

// Takes connections and never answers: a download from it runs until it is
// given up.
constexpr const char* kSilentServer = "import socket, sys, time\n"
                                      "s = socket.socket()\n"
                                      "s.bind(('127.0.0.1', 0))\n"
                                      "s.listen(5)\n"
                                      "print(s.getsockname()[1], flush=True)\n"
                                      "held = []\n"
                                      "while True:\n"
                                      "    c, _ = s.accept()\n"
                                      "    held.append(c)\n";

class UpdateCheckRunTest : public ::testing::Test {
protected:
    UpdateCheckRunTest()
    {
        std::ofstream(site_.Path() / "wersja.xml")
            << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Wersja><Numer>5.2.0.99</Numer></Wersja>";
        std::ofstream(site_.Path() / "nowa.xml")
            << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Wersja><Numer>5.3.0.0</Numer></Wersja>";
    }

    orv::app::UpdateCheckSetup Setup(const std::string& url)
    {
        return {.TableUrl = url,
                .ProgramVersion = "5.2.0.10",
                .CommonSettings = [this]() -> orv::store::TBiggerIniFile* { return &common_; },
                .Prompts = &prompts_};
    }

    static bool WaitForEnd(orv::app::UpdateCheckRun& run)
    {
        return QTest::qWaitFor([&] { return !run.Running(); }, 20000);
    }

    orv::test::TempDir site_{"orv-site"};
    orv::test::LocalHttpServer server_{site_.Path()};
    orv::store::TTextIniFile common_{""};
    orv::test::RecordingPrompts prompts_;
};

// The same release on the server: asked by hand the user hears there is
// nothing new; the automatic check says nothing.  The window goes on while
// the table downloads (the answer comes through the event loop).
TEST_F(UpdateCheckRunTest, NoNewerVersionIsToldOnlyWhenAskedByHand)
{
    ASSERT_NE(server_.Port(), 0);
    orv::app::UpdateCheckRun run(Setup(server_.Url("/wersja.xml")));
    run.StartUpdateCheck(false);
    ASSERT_TRUE(WaitForEnd(run));
    EXPECT_TRUE(prompts_.shown.empty());

    run.StartUpdateCheck(true);
    EXPECT_TRUE(prompts_.shown.empty());
    ASSERT_TRUE(WaitForEnd(run));
    ASSERT_EQ(prompts_.shown.size(), 1u);
    EXPECT_EQ(prompts_.shown[0].Text, "Nie ma dostępnych uaktualnień programu."_w);
}

// No answer from the server (nothing listens there): asked by hand the user
// hears that the check could not be made; the automatic check says nothing.
TEST_F(UpdateCheckRunTest, AFailedCheckIsToldOnlyWhenAskedByHand)
{
    std::string url;
    {
        orv::test::LocalHttpServer gone(site_.Path());
        ASSERT_NE(gone.Port(), 0);
        url = gone.Url("/wersja.xml");
    }
    orv::app::UpdateCheckRun run(Setup(url));
    run.StartUpdateCheck(false);
    ASSERT_TRUE(WaitForEnd(run));
    EXPECT_TRUE(prompts_.shown.empty());

    run.StartUpdateCheck(true);
    ASSERT_TRUE(WaitForEnd(run));
    ASSERT_EQ(prompts_.shown.size(), 1u);
    EXPECT_EQ(prompts_.shown[0].Text, "Nie można sprawdzić, czy jest dostępne uaktualnienie programu. Sprawdź "
                                      "połączenie z Internetem i spróbuj ponownie później."_w);
}

// A check started while another hangs drops the other: one offer, of the
// newest check, and nothing waits at the end.
TEST_F(UpdateCheckRunTest, ANewCheckReplacesTheRunningOne)
{
    orv::test::LocalPythonServer silent(kSilentServer, fs::path());
    ASSERT_NE(silent.Port(), 0);
    ASSERT_NE(server_.Port(), 0);
    {
        orv::app::UpdateCheckRun hanging(Setup("http://127.0.0.1:" + std::to_string(silent.Port()) + "/wersja.xml"));
        hanging.StartUpdateCheck(true);
        EXPECT_TRUE(hanging.Running());
        // Gone while its download waits: given up, not waited out.
    }
    orv::app::UpdateCheckRun run(Setup(server_.Url("/nowa.xml")));
    prompts_.answers = {orv::util::kPromptNo};
    run.StartUpdateCheck(false);
    run.StartUpdateCheck(false);
    ASSERT_TRUE(WaitForEnd(run));
    ASSERT_EQ(prompts_.shown.size(), 1u);
    EXPECT_EQ(prompts_.shown[0].Text, "Jest dostępne uaktualnienie programu. Czy chcesz je pobrać?"_w);
    EXPECT_EQ(common_.ReadString("inne", "wersja-ost", ""), "5.3.0.0");
}

}  // namespace
