/*
 * Checks the folder of the user's own document templates: where it lies, how files get into it,
 * and the page that shows it. The first two tests call the folder functions directly on temporary
 * folders. The last one drives the page through its buttons, with callbacks standing in for the
 * file chooser and for opening a file, and with recorded prompts answering the questions. The page
 * lists the folder through a file system model that fills in the background, so the test waits for
 * the row count before it relies on the list.
 */
#include "app/mydocs/templates_folder.h"
#include "shell/mydocs/my_documents_frame.h"

#include "platform/error.h"
#include "platform/win1250.h"
#include "recording_prompts.h"
#include "test_env.h"

#include <QFileSystemModel>
#include <QListView>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>

using namespace orv::shell;

namespace {

using namespace orv;
using namespace orv::literals;
namespace fs = std::filesystem;

TEST(MyDocuments, TemplatesFolderLiesInTheDocumentsFolder)
{
    test::TempHome home;
    // An English desktop names its documents folder "Documents".
    std::filesystem::create_directories(home.Path() / ".config");
    // The folder name comes from the XDG setting, so this file has to exist before the folder is
    // asked for. $HOME stands for the temporary home.
    std::ofstream(home.Path() / ".config/user-dirs.dirs") << "XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n";
    const fs::path folder = app::GetMyTemplatesFolder();
    EXPECT_EQ(folder, home.Path() / "Documents" / "Szablony");
    // Asking for the folder also creates it: the test itself made only .config.
    EXPECT_TRUE(fs::is_directory(folder));
}

TEST(MyDocuments, AddedFilesAreCopiedAndProgramsLinked)
{
    test::TempDir source;
    test::TempDir folder;
    std::ofstream(source.Path() / "pismo.odt") << "treść";
    std::ofstream(source.Path() / "Kalkulator.EXE") << "MZ";
    // The cases run in order on one folder, and the second of each pair needs the file the first
    // one left: "pismo.odt" is taken, so the next copy becomes "pismo (2).odt". A program loses
    // its extension, matched here in capitals.
    const struct {
        const char* file;
        const char* added;
        bool link;
    } cases[] = {
        {"pismo.odt", "pismo.odt", false},
        {"pismo.odt", "pismo (2).odt", false},
        {"Kalkulator.EXE", "Kalkulator", true},
        {"Kalkulator.EXE", "Kalkulator (2)", true},
    };
    for (const auto& c : cases) {
        const fs::path added = app::AddTemplateFile(source.Path() / c.file, folder.Path());
        EXPECT_EQ(added, folder.Path() / c.added);
        EXPECT_EQ(fs::is_symlink(added), c.link) << c.added;
        // Reading follows a symbolic link, so the same comparison holds for copies and links.
        EXPECT_EQ(test::ReadFileBytes(added), test::ReadFileBytes(source.Path() / c.file));
    }
    EXPECT_THROW(app::AddTemplateFile(source.Path() / "brak.txt", folder.Path()), Error);
}

TEST(MyDocuments, PageOpensDeletesAndAddsFiles)
{
    test::TempHome home;
    test::TempDir source;
    const fs::path folder = home.Path() / "Szablony";
    fs::create_directories(folder);
    std::ofstream(folder / "umowa.odt") << "x";
    std::ofstream(source.Path() / "cennik.ods") << "y";

    std::vector<fs::path> opened;
    test::RecordingPrompts prompts;
    // Used up in order: the first deletion is refused, the second agreed to.
    prompts.answers = {util::kPromptNo, util::kPromptYes};
    orv::shell::TFMojeDokumenty page(prompts, {.ChooseFile = [&] { return source.Path() / "cennik.ods"; },
                                               .OpenFile =
                                                   [&](const fs::path& file) {
                                                       opened.push_back(file);
                                                       return true;
                                                   }});
    bool closed = false;
    page.SetOnClose([&] { closed = true; });
    page.OpenFolder(folder);
    page.show();
    auto* view = page.findChild<QListView*>("Web");
    ASSERT_NE(view, nullptr);
    // The cast is unchecked and holds only while the view sits directly on the file system model,
    // with no proxy between them.
    auto* model = static_cast<QFileSystemModel*>(view->model());
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->rowCount(view->rootIndex()) == 1; }));

    const auto select = [&](const char* name) {
        const QModelIndex index = model->index(QString::fromStdString((folder / name).string()));
        view->setCurrentIndex(index);
        // The current item and the selection are separate in Qt, so both are set to the file.
        view->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
    };
    select("umowa.odt");
    page.findChild<QPushButton*>("btnUruchom")->click();
    EXPECT_EQ(opened, std::vector<fs::path>{folder / "umowa.odt"});

    page.findChild<QPushButton*>("btnUsun")->click();
    // Answered No, the file stays, which lets the second click ask about the same file again.
    EXPECT_TRUE(fs::exists(folder / "umowa.odt"));
    page.findChild<QPushButton*>("btnUsun")->click();
    EXPECT_FALSE(fs::exists(folder / "umowa.odt"));
    ASSERT_EQ(prompts.shown.size(), 2u);
    EXPECT_EQ(prompts.shown[1].Text, "Czy przenieść plik \"umowa.odt\" do kosza?"_w);

    page.findChild<QPushButton*>("btnDodaj")->click();
    EXPECT_EQ(test::ReadFileBytes(folder / "cennik.ods"), "y");
    // One row again: "umowa.odt" has gone and "cennik.ods" has come. The model notices changes on
    // disk with a delay, hence the wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->rowCount(view->rootIndex()) == 1; }));

    page.findChild<QPushButton*>("btnZamknij")->click();
    EXPECT_TRUE(closed);
}

}  // namespace
