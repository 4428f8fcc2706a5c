// The session tells the services that keep something of the company when
// its databases open anew and before they close, while the stores are
// still open.

#include "app/companies/company_switch.h"
#include "app/session/company_listener.h"
#include "app/session/session.h"

#include "../app_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orv::test {
namespace {

// Records what it is told and what the company's settings store holds at
// that moment.
class RecordingListener : public app::CompanyListener {
public:
    explicit RecordingListener(app::Session& session, std::string name, std::vector<std::string>& calls)
        : session_(session), name_(std::move(name)), calls_(calls)
    {}
    void CompanyOpened() override
    {
        calls_.push_back(name_ + " opened " + session_.Adresy().ReadString("Moja firma", "nazwa", ""));
    }
    void CompanyClosing() override
    {
        // The stores are still open: what must be kept is written now.
        ASSERT_TRUE(session_.DatabasesOpen());
        calls_.push_back(name_ + " closing " + session_.Adresy().ReadString("Moja firma", "nazwa", ""));
    }

private:
    app::Session& session_;
    std::string name_;
    std::vector<std::string>& calls_;
};

// Nothing happens around the switch on the window's side.
class PlainSwitchWindow : public app::CompanySwitchWindow {
public:
    bool FinishEditing() override { return true; }
    void BeginSwitch() override {}
    void ReleaseCompany() override {}
    void LoadCompany() override {}
    void EndSwitch() override {}
};

TEST(CompanyListeners, AreToldAroundEachReloadWhileTheStoresAreOpenAndNotOnceTheyLeft)
{
    StartedSession started;
    ASSERT_TRUE(started.Started());
    app::Session& session = started.Get();
    session.Adresy().WriteString("Moja firma", "nazwa", "Alfa");
    const size_t beta = app::AddOwnCompany(session, "Beta");

    std::vector<std::string> calls;
    RecordingListener first(session, "first", calls);
    RecordingListener second(session, "second", calls);
    PlainSwitchWindow window;
    {
        app::CompanySubscription one(session, first);
        app::CompanySubscription two(session, second);
        ASSERT_TRUE(app::ReloadCompany(session, beta, {}, window).Switched);
        // The last added is told first that the company closes; every one is
        // told after the other company opened.
        EXPECT_EQ(calls, (std::vector<std::string>{"second closing Alfa", "first closing Alfa", "first opened Beta",
                                                   "second opened Beta"}));
    }
    calls.clear();
    ASSERT_TRUE(app::ReloadCompany(session, 0, {}, window).Switched);
    EXPECT_TRUE(calls.empty());
}

}  // namespace
}  // namespace orv::test
