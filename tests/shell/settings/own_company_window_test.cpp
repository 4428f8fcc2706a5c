/*
 * Checks the order in which the own-company window calls its editor: begin and a focus call when
 * shown, then save and end when closed. A fake editor logs the calls and accepts a set number of
 * saves, so a test decides which attempt to close succeeds. The end call comes only after an
 * accepted save.
 */
#include "qt_test_support.h"
#include "shell/settings/own_company_window.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace orv::shell;

namespace orv::test {
namespace {

class FakeCompanyEditor : public app::OwnCompanyEditor {
public:
    void BeginOwnCompany() override { calls.push_back("begin"); }
    bool SaveOwnCompany() override
    {
        // Logged before the refusal, so refused attempts show up in calls as well.
        calls.push_back("save");
        if (saves <= 0)
            return false;
        // An accepted save uses up one permit: with saves at 1 the first attempt closes the window
        // and a second one would be refused.
        --saves;
        return true;
    }
    void EndOwnCompany() override { calls.push_back("end"); }
    bool NameEmpty() const override { return name.empty(); }
    void FocusName() override { calls.push_back("focus name"); }
    void FocusStreet() override { calls.push_back("focus street"); }
    int HelpContext() const override { return 6100; }

    std::string name;
    // How many saves succeed.
    int saves = 0;
    std::vector<std::string> calls;
};

TEST(OwnCompanyWindow, FocusGoesToTheNameOfANewCardElseToTheStreet)
{
    const struct {
        const char* name;
        const char* focus;
    } cases[] = {{"", "focus name"}, {"Firma Ala", "focus street"}};
    for (const auto& c : cases) {
        FakeCompanyEditor editor;
        editor.name = c.name;
        // One permit lets the close() at the end of the pass go through.
        editor.saves = 1;
        orv::shell::TMojaFirmaForm window(editor, new QLineEdit());
        window.show();
        // The focus call may arrive only once events are processed, so the test waits for both
        // calls before comparing them.
        ASSERT_TRUE(QTest::qWaitFor([&] { return editor.calls.size() >= 2; }));
        EXPECT_EQ(editor.calls, (std::vector<std::string>{"begin", c.focus}));
        EXPECT_EQ(window.windowTitle(), "Moja firma");
        EXPECT_EQ(window.HelpContext(), 6100);
        window.close();
    }
}

TEST(OwnCompanyWindow, EveryWayOfClosingSavesAndARefusedCardKeepsTheWindowOpen)
{
    FakeCompanyEditor editor;
    editor.name = "Firma";
    orv::shell::TMojaFirmaForm window(editor, new QLineEdit());
    window.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor.calls.size() >= 2; }));
    editor.calls.clear();

    // The editor refuses the data: the window stays.
    QTest::keyClick(&window, Qt::Key_Escape);
    window.close();
    window.findChild<QPushButton*>("btnZamknij")->click();
    EXPECT_TRUE(window.isVisible());
    // Escape, close() and the button gave one save apiece, and no end while the editor refused.
    EXPECT_EQ(editor.calls, (std::vector<std::string>{"save", "save", "save"}));

    editor.saves = 1;
    editor.calls.clear();
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(editor.calls, (std::vector<std::string>{"save", "end"}));
    // Even Escape ends as Accepted, since the data was saved on the way out.
    EXPECT_EQ(window.result(), QDialog::Accepted);
}

}  // namespace
}  // namespace orv::test
