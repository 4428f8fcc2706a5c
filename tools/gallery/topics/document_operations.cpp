// The window of the operations on current documents (with and without the
// driver row) and the series window with the company folder picker.

#include "gallery_scenes.h"
#include "quiet_prompts.h"

#include "platform/win1250.h"
#include "store/text_ini_file.h"
#include "trade/operations/current_documents.h"
#include "trade/operations/ui/operations_window.h"
#include "trade/series/series_list_file.h"
#include "trade/series/series_recipients.h"
#include "trade/series/ui/series_window.h"
#include "util/folders/folder_tree.h"

#include <QCheckBox>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace orv;
using namespace orv::literals;
using orv::gallery::Present;

// Shows the window of operations on current documents with and without its driver row, then the
// series window with a tree of company folders. Each window lives in a block of its own and is
// destroyed before the next is built. The prompts defined here decline every question, so nothing
// waits for an answer.
class QuietPrompts : public trade::ui::SeriesPrompts {
public:
    void Warn(const std::string&) override {}
    bool Ask(const std::string&, const std::string&, bool&) override { return false; }
    std::optional<std::string> TryAskListName(const std::string&) override { return std::nullopt; }
};

void DocumentOperations()
{
    // Passed to both operations windows, so the flag DriverFieldOn makes the difference between
    // them.
    const std::vector<std::string> drivers = {trade::kAnyDriver, "", "Łukasz Żółtowski"_w, "Ścibor Ćwik"_w};
    {
        trade::ui::TOperacjeForm window(drivers, {.DriverFieldOn = true});
        // The boxes are found by object name and ticked before the window is shown; renaming one
        // in the form breaks this lookup.
        window.findChild<QCheckBox*>("cxWydrukuj")->setChecked(true);
        window.findChild<QCheckBox*>("cxUsunStatusBiezacy")->setChecked(true);
        window.show();
        Present(&window, "operations-window");
    }
    {
        trade::ui::TOperacjeForm window(drivers, {.DriverFieldOn = false});
        window.show();
        Present(&window, "operations-window-no-driver");
    }
    {
        const std::vector<std::string> companies = {"Piekarnia Źródło Sp. z o.o."_w, "Hurtownia Żak"_w,
                                                    "Łąkowa Spółdzielnia Mleczarska"_w, "Moja firma"};
        util::TTrTree folders;
        // All four companies go into the root; the first is added again to a folder below.
        for (const std::string& name : companies)
            folders.Root().Values().Add(name);
        auto bakeries = std::make_unique<util::TTrItem>();
        bakeries->SetName("Piekarnie");
        bakeries->Values().Add(companies[0]);
        // The folder is filled before the move, after which the pointer is null and the tree owns
        // the item.
        folders.Root().Children().Add(std::move(bakeries));
        store::TTextIniFile ini("");
        trade::SeriesListFile file(ini);
        // Two of the four companies form the last list, written before the recipients are built on
        // the file.
        file.WriteLast({companies[0], companies[1]}, "");
        trade::SeriesRecipients recipients(file, {.CompanyExists = [](std::string_view) { return true; }});
        QuietPrompts prompts;
        // The qualified name matters: plain QuietPrompts is the class above, which answers for the
        // series and not for the folders.
        gallery::QuietPrompts folderPrompts;
        trade::ui::TSeria window(recipients, prompts, companies,
                                 {.TransfersOn = true, .CompanyFolders = &folders, .FolderPrompts = &folderPrompts});
        window.show();
        Present(&window, "series-window-folders");
    }
}

}  // namespace

// One picture for each of the three blocks.
ORV_GALLERY_TOPIC(document_operations, 3, DocumentOperations);
