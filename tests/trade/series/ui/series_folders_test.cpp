// The series window's folder picker and its transfers choice.

#include "trade/series/ui/series_window.h"

#include "platform/win1250.h"
#include "store/text_ini_file.h"
#include "trade/series/series_choices.h"

#include "../common/recording_prompts.h"
#include "../common/test_env.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace orv::trade::ui {
namespace {

using namespace orv::literals;

// Agrees to each question without touching its check box, gives no list name, and keeps just the
// warnings for the tests to look at.
class QuietPrompts : public SeriesPrompts {
public:
    void Warn(const std::string& text) override { warnings.push_back(text); }
    bool Ask(const std::string&, const std::string&, bool&) override { return true; }
    std::optional<std::string> TryAskListName(const std::string&) override { return std::nullopt; }
    std::vector<std::string> warnings;
};

util::TTrItem& AddFolder(util::TTrItem& parent, const std::string& name)
{
    auto folder = std::make_unique<util::TTrItem>();
    folder->SetName(name);
    // The reference is taken before the pointer is moved away. It stays valid because the folder
    // itself does not move, only its ownership, and returning it lets a caller fill the folder or
    // nest another one in it.
    util::TTrItem& added = *folder;
    parent.Children().Add(std::move(folder));
    return added;
}

// The tree lists all four companies at the root. "Piekarnie" holds Alfa and the own company, with
// Gamma in a subfolder, and "Hurt" holds Beta, so each company is found both at the root and in
// one folder.
class SeriesFolders : public testing::Test {
protected:
    SeriesFolders()
    {
        for (const std::string& name : all_)
            tree_.Root().Values().Add(name);
        util::TTrItem& bakeries = AddFolder(tree_.Root(), "Piekarnie");
        bakeries.Values().Add("Alfa");
        bakeries.Values().Add("Moja firma");
        AddFolder(bakeries, "Małe"_w).Values().Add("Gamma");
        AddFolder(tree_.Root(), "Hurt").Values().Add("Beta");
    }
    SeriesRecipientServices Services()
    {
        return {.CompanyExists = [this](std::string_view name) {
            return std::find(all_.begin(), all_.end(), name) != all_.end();
        }};
    }

    const std::vector<std::string> all_{"Alfa", "Beta", "Gamma", "Moja firma"};
    util::TTrTree tree_;
    store::TTextIniFile ini_{""};
    // Built from ini_, which therefore has to be declared first.
    SeriesListFile file_{ini_};
    QuietPrompts prompts_;
    test::RecordingPrompts folderPrompts_;
};

TEST_F(SeriesFolders, WithoutFoldersEveryCompanyIsOfferedAndAddedButTheOwnOne)
{
    SeriesRecipients recipients(file_, Services());
    TSeria window(recipients, prompts_, all_, {});
    EXPECT_EQ(window.findChild<QPushButton*>("btnDodajFolder")->text(), "&Wszyscy");
    // Without a folder tree the picker widget is not created at all, so finding nothing is the
    // expected result.
    EXPECT_EQ(window.findChild<QWidget*>("cbCombo"), nullptr);
    window.AddAll();
    EXPECT_EQ(recipients.Rows(), (std::vector<std::string>{"Alfa", "Beta", "Gamma"}));
}

TEST_F(SeriesFolders, ThePickedFolderOffersItsOwnCompaniesAndAddsThem)
{
    SeriesRecipients recipients(file_, Services());
    // The window gets pointers to the fixture's tree and prompts, which outlive it.
    TSeria window(recipients, prompts_, all_, {.CompanyFolders = &tree_, .FolderPrompts = &folderPrompts_});
    EXPECT_EQ(window.findChild<QPushButton*>("btnDodajFolder")->text(), "Dodaj &folder");
    ASSERT_NE(window.findChild<QWidget*>("cbCombo"), nullptr);
    // Until a folder is picked, all companies are offered.
    EXPECT_EQ(window.OfferedNames(), all_);

    // Not the subfolder's companies, and never the own company.
    window.PickFolder("Piekarnie");
    // The own company may be offered for choosing by hand, yet AddAll below leaves it out. Gamma
    // is missing because it sits one level deeper.
    EXPECT_EQ(window.OfferedNames(), (std::vector<std::string>{"Alfa", "Moja firma"}));
    auto* field = window.findChild<QComboBox*>("cbOdbiorca");
    EXPECT_EQ(field->count(), 2);
    window.AddAll();
    EXPECT_EQ(recipients.Rows(), std::vector<std::string>{"Alfa"});

    window.PickFolder("Hurt");
    window.AddAll();
    // Adding a second folder keeps the rows that the first one brought.
    EXPECT_EQ(recipients.Rows(), (std::vector<std::string>{"Alfa", "Beta"}));

    // Choosing a row moves the picker to the folder holding its company.
    auto* list = window.findChild<QListWidget*>("lxOdbiorcy");
    // The picker already stands on "Hurt" here, so this step shows only that it stays; choosing
    // row 0 afterwards is what makes it move to "Piekarnie".
    list->setCurrentRow(1);
    EXPECT_EQ(window.PickedFolder(), "Hurt");
    EXPECT_EQ(field->currentText(), "Beta");
    list->setCurrentRow(0);
    EXPECT_EQ(window.PickedFolder(), "Piekarnie");
    EXPECT_EQ(field->currentText(), "Alfa");
    EXPECT_TRUE(prompts_.warnings.empty());
}

std::string FileBytes(const std::filesystem::path& path)
{
    // Binary mode, since the expected texts contain "\r\n".
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

TEST_F(SeriesFolders, TheTransfersChoiceIsReadAndWrittenOnOk)
{
    orv::test::TempDir dir("orv-series");
    const std::filesystem::path path = dir.Path() / "ovconfig.ini";
    // The value in the settings before the window opens, the state the user leaves the box in, and
    // the whole file afterwards.
    struct Case {
        bool stored;
        bool tick;
        const char* bytes;
    };
    const Case cases[] = {
        {false, true, "[ostatnie]\r\nseriaprzel=1\r\n"},
        // Off is the default: the key goes.
        {true, false, "[ostatnie]\r\n"},
    };
    for (const Case& c : cases) {
        {
            store::TTextIniFile settings(path);
            // Both passes use the same file, so each one first sets its own starting value instead
            // of relying on what the previous pass left.
            WriteSeriesPrintsTransfers(settings, c.stored);
            settings.UpdateFile();
            // The window starts from the last series, so this gives Accept a known recipient to
            // work with.
            file_.WriteLast({"Alfa"}, "");
            SeriesRecipients recipients(file_, Services());
            TSeria window(recipients, prompts_, all_, {.TransfersOn = true, .Settings = &settings});
            auto* box = window.findChild<QAbstractButton*>("cxPrzelewy");
            // The box must show the stored value before it is changed; otherwise a window that
            // ignored the setting could still pass.
            EXPECT_EQ(box->isChecked(), c.stored);
            box->setChecked(c.tick);
            window.Accept();
            EXPECT_EQ(window.result(), QDialog::Accepted);
            EXPECT_EQ(window.PrintTransfers(), c.tick);
            settings.UpdateFile();
        }
        // In the second case the key disappears but the emptied section keeps its header line.
        EXPECT_EQ(FileBytes(path), c.bytes);
    }

    // With the transfers section off nothing is offered or written.
    store::TTextIniFile settings("");
    SeriesRecipients recipients(file_, Services());
    TSeria window(recipients, prompts_, all_, {.TransfersOn = false, .Settings = &settings});
    window.Accept();
    EXPECT_FALSE(window.PrintTransfers());
    // The key must be absent, not merely off, after accepting.
    EXPECT_FALSE(settings.ValueExists("ostatnie", "seriaprzel"));
}

}  // namespace
}  // namespace orv::trade::ui
