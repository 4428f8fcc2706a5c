#include "app/session/session.h"
#include "app/ui/main_window.h"
#include "app_test_support.h"
#include "util/records/packed_record.h"

#include <gtest/gtest.h>

// The main window converts an older company before it reads the options:
// the go-to rows it shows are those of the converted settings.
TEST(MainWindowConversions, AnOlderCompanyIsConvertedWhenTheWindowOpensIt)
{
    orv::test::StartedSession started;
    ASSERT_TRUE(started.Started());
    orv::app::Session& session = started.Get();
    session.Adresy().WriteString("Moja firma", "Nazwa", "x");
    session.Ovconfig().WriteBool("inne", "imp.goto", false);
    session.Ovconfig().WriteString("przejdzdo", "pokaz", "12");
    session.Ovconfig().WriteBool("inne", "imp.newinv", false);
    session.Faktury().WriteString("202401FV/1", "DWyst", "x");
    // The questions of the 2013 rules come through the window's prompts.
    started.Prompts().answers = {orv::app::kPromptYes, orv::app::kPromptNo};

    orv::app::MainWindow window(session, {.Prompts = &started.Prompts()});

    EXPECT_TRUE(session.Ovconfig().ReadBool("inne", "imp.goto", false));
    EXPECT_EQ(orv::util::PackedToCurr(session.Ovconfig().ReadString("przejdzdo", "pokaz", "")).Raw(), 125000);
    EXPECT_EQ(started.Prompts().shown.size(), 2u);
    EXPECT_FALSE(session.Ovconfig().SectionExists("titles"));
    EXPECT_TRUE(session.Ovconfig().ReadBool("drukowanie", "origcopy", false));
}
