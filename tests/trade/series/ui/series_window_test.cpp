/*
 * Operates the series window the way a user would, finding its widgets by object name, and answers
 * its questions from a script. Rows come from typed text or from the last series in the list file.
 * The tests then compare the recorded questions and warnings, the visible rows and what was
 * written back.
 */
#include "trade/series/ui/series_window.h"

#include "platform/win1250.h"
#include "store/text_ini_file.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace orv::trade::ui {
namespace {

using namespace orv::literals;

class ScriptedPrompts : public SeriesPrompts {
public:
    void Warn(const std::string& text) override { warnings.push_back(text); }
    bool Ask(const std::string& text, const std::string& checkCaption, bool& checked) override
    {
        // The check box caption follows a bar, so a question without a check box ends in "|".
        questions.push_back(text + "|" + checkCaption);
        // The tick goes back through the reference, separately from the yes or no that is
        // returned.
        checked = tick;
        return yes;
    }
    std::optional<std::string> TryAskListName(const std::string&) override { return listName; }

    std::vector<std::string> warnings, questions;
    bool yes = true, tick = false;
    std::optional<std::string> listName;
};

class SeriesWindowTest : public testing::Test {
protected:
    SeriesRecipientServices Services()
    {
        return {.CompanyExists = [](std::string_view name) { return name == "Alfa" || name == "Beta"; }};
    }
    void Type(TSeria& window, const char* text)
    {
        window.findChild<QComboBox*>("cbOdbiorca")->setEditText(QString::fromUtf8(text));
    }

    store::TTextIniFile ini_{""};
    SeriesListFile file_{ini_};
    ScriptedPrompts prompts_;
};

TEST_F(SeriesWindowTest, TheModelsOwnCounterpartyAloneIsRefusedButDroppedFromSeveral)
{
    SeriesRecipients recipients(file_, Services());
    TSeria window(recipients, prompts_, {"Alfa", "Beta"}, {.ModelCounterparty = "Alfa"});
    window.show();
    // Lower case makes the name unknown to the exact lookup, while it still matches the model's
    // counterparty, so one warning carries both messages and no question follows.
    Type(window, "alfa");
    QTest::mouseClick(window.findChild<QPushButton*>("btnOK"), Qt::LeftButton);
    ASSERT_EQ(prompts_.warnings.size(), 1u);
    EXPECT_EQ(prompts_.warnings[0], "Nie ma odbiorcy „alfa”. Podany odbiorca jest już na fakturze wzorcowej. "_w);
    EXPECT_TRUE(prompts_.questions.empty());

    Type(window, "Alfa");
    QTest::mouseClick(window.findChild<QPushButton*>("btnDodaj"), Qt::LeftButton);
    Type(window, "Beta");
    EXPECT_EQ(window.findChild<QListWidget*>("lxOdbiorcy")->count(), 2);
    QTest::mouseClick(window.findChild<QPushButton*>("btnOK"), Qt::LeftButton);
    ASSERT_EQ(prompts_.questions.size(), 1u);
    // Two rows are listed but the question counts 1, because Alfa is already on the model invoice.
    EXPECT_EQ(prompts_.questions[0], "Czy chcesz utworzyć Faktur: 1?|"_w);
    EXPECT_EQ(window.Recipients(), std::vector<std::string>{"Beta"});
    EXPECT_EQ(window.result(), QDialog::Accepted);
    // The remembered series keeps Alfa, although it gets no invoice.
    EXPECT_EQ(ini_.ReadString("", "odb", ""), "Alfa\x95"
                                              "Beta");
}

TEST_F(SeriesWindowTest, DeletingAsksAndCanEmptyTheWholeList)
{
    ASSERT_TRUE(file_.SavedListNames().empty());
    // Seeds the last series, from which the window opens with two rows.
    file_.WriteLast({"Alfa", "Beta"}, "");
    SeriesRecipients recipients(file_, Services());
    TSeria window(recipients, prompts_, {"Alfa", "Beta"}, {});
    auto* list = window.findChild<QListWidget*>("lxOdbiorcy");
    ASSERT_EQ(list->count(), 2);
    // Ticks "Usuń wszystkich", so confirming clears all rows although the question names only
    // Alfa; one empty row is left for editing.
    prompts_.tick = true;
    window.Remove();
    ASSERT_EQ(prompts_.questions.size(), 1u);
    EXPECT_EQ(prompts_.questions[0], "Czy na pewno chcesz usunąć z tej listy odbiorcę „Alfa”?|Usuń wszystkich"_w);
    EXPECT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), "");
}

}  // namespace
}  // namespace orv::trade::ui
