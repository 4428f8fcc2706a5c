/*
 * Checks what an open company announces to its listeners, and in which order, when it is reloaded,
 * switched or renamed. The fixture connects to the four signals of OpenCompany and appends a word
 * for each to heard_, which the tests compare or clear between steps. Changes are written straight
 * into the session's stores and take effect only when Load or OwnCompanySaved reads them. For a
 * switch, ReloadCompany calls SwitchingWindow, whose LoadCompany triggers the load.
 */
#include "app/company/open_company.h"

#include "app/companies/company_switch.h"
#include "app/session/session.h"
#include "app_test_support.h"
#include "platform/win1250.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace orv::literals;
using orv::app::OpenCompany;
using orv::app::OptionsMoment;

// An open company started as the program starts it, with what it announces
// recorded in order.
class OpenCompanySignals : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test works on a session
        // that did not start.
        ASSERT_TRUE(session_.Started());
        // Loaded before the listeners are connected, so heard_ holds only what later calls
        // announce.
        company_.Load(OptionsMoment::kStart);
        QObject::connect(&company_, &OpenCompany::reloaded, [this] { heard_.push_back("reloaded"); });
        QObject::connect(&company_, &OpenCompany::switched, [this] { heard_.push_back("switched"); });
        QObject::connect(&company_, &OpenCompany::optionsChanged, [this] { heard_.push_back("options"); });
        QObject::connect(&company_, &OpenCompany::renamed, [this](const std::string& from, const std::string& to) {
            heard_.push_back("renamed " + from + " -> " + to);
        });
    }
    orv::app::Session& Session() { return session_.Get(); }

    // Must stay above company_, which is built with a reference to this session and has to be
    // destroyed before it.
    orv::test::StartedSession session_;
    OpenCompany company_{session_.Get()};
    std::vector<std::string> heard_;
};

// The window's share of a switch: the lists written back, the new
// company's read.
class SwitchingWindow : public orv::app::CompanySwitchWindow {
public:
    explicit SwitchingWindow(OpenCompany& company) : company_(company) {}
    bool FinishEditing() override { return true; }
    void BeginSwitch() override {}
    void ReleaseCompany() override
    {
        // Runs before LoadCompany, while company_ still holds the lists of the company being left;
        // after the load they would be the new company's.
        orv::app::SaveLongLivedLists(company_.GetSession(), company_.Lists(), {.ProgramEnd = false});
    }
    void LoadCompany() override { company_.Load(OptionsMoment::kReload); }
    void EndSwitch() override {}

private:
    OpenCompany& company_;
};

TEST_F(OpenCompanySignals, TheStartAnnouncesNothingAndAReloadOfTheSameCompanyOnlyItsReload)
{
    EXPECT_TRUE(heard_.empty());
    // The literal is split because a hex escape takes in every hex digit that follows: written in
    // one piece, "\x95" would run on into "5000".
    Session().Ovconfig().WriteString("inne", "poz-od-obr",
                                     "1000\x95"
                                     "5000");
    company_.Load(OptionsMoment::kReload);
    EXPECT_EQ(heard_, (std::vector<std::string>{"reloaded"}));
    // What the listeners read again is the company's stored data.
    EXPECT_EQ(company_.Lists().TurnoverLevels, "1000\x95"
                                               "5000");
}

TEST_F(OpenCompanySignals, ChangedOptionsAreAnnouncedBeforeTheReload)
{
    // The opposite of the current value is stored, so the option changes whatever its default is.
    const bool before = company_.Options().ScrollToLatest;
    Session().Ovconfig().WriteBool("inne", "przewdok", !before);
    company_.Load(OptionsMoment::kReloadFromSettings);
    EXPECT_EQ(heard_, (std::vector<std::string>{"options", "reloaded"}));
    EXPECT_EQ(company_.Options().ScrollToLatest, !before);

    heard_.clear();
    // Nothing was stored since the last load, so the options compare equal and only the reload is
    // heard.
    company_.Load(OptionsMoment::kReloadFromSettings);
    EXPECT_EQ(heard_, (std::vector<std::string>{"reloaded"}));
}

TEST_F(OpenCompanySignals, ASwitchToAnotherCompanyIsAnnouncedFirstAndItsNameRead)
{
    const std::string first = company_.Name();
    SwitchingWindow window(company_);
    const size_t other = orv::app::AddOwnCompany(Session(), "Piekarnia Żytnia"_w);
    ASSERT_TRUE(orv::app::ReloadCompany(Session(), other, {}, window).Switched);
    // Guards front() and back(), which need a non-empty list. Only the first and last signal are
    // fixed here, not what comes between them.
    ASSERT_FALSE(heard_.empty());
    EXPECT_EQ(heard_.front(), "switched");
    EXPECT_EQ(heard_.back(), "reloaded");
    EXPECT_EQ(company_.Name(), "Piekarnia Żytnia"_w);
    EXPECT_NE(company_.Name(), first);

    // Back to the first: announced again.
    heard_.clear();
    ASSERT_TRUE(orv::app::ReloadCompany(Session(), 0, {}, window).Switched);
    EXPECT_EQ(heard_.front(), "switched");
    EXPECT_EQ(company_.Name(), first);
}

TEST_F(OpenCompanySignals, ASavedOwnCompanyCardAnnouncesARenameOnlyWhenTheNameChanged)
{
    const std::string old = company_.Name();
    company_.OwnCompanySaved();
    EXPECT_TRUE(heard_.empty());

    // Writing the store alone announces nothing; OwnCompanySaved compares the stored name with the
    // remembered one and sends both.
    Session().Adresy().WriteString("Moja firma", "nazwa", "Kwiaciarnia Róża"_w);
    company_.OwnCompanySaved();
    EXPECT_EQ(heard_, (std::vector<std::string>{"renamed " + old + " -> " + "Kwiaciarnia Róża"_w}));
    EXPECT_EQ(company_.Name(), "Kwiaciarnia Róża"_w);

    // The new name is remembered by now, so saving again adds no second rename.
    company_.OwnCompanySaved();
    EXPECT_EQ(heard_.size(), 1u);
}

}  // namespace
