// The main window with its toolbar, the entry list painted by the row look
// (pictures, state pictures, bold current documents, category marks) with
// the categories panel of the selected invoice, and the transfers list with
// its month separators, the search field with what it found, the hint strip
// of a narrow left panel, and the goods of a folder chosen in the folder
// filter with their pictures (goods and a service), on a company
// started in a private home.

#include "gallery_scenes.h"
#include "quiet_prompts.h"
#include "sample_program.h"

#include "app/kinds/folder_trees.h"
#include "app/modules/modules.h"
#include "app/session/session.h"
#include "controls/folders/combo_down.h"
#include "controls/folders/tree_combo.h"
#include "controls/search/search_memo.h"
#include "model/categories/categories.h"
#include "platform/win1250.h"
#include "shell/main_window/entry_list_box.h"
#include "shell/main_window/main_window.h"
#include "util/dates/date_time.h"
#include "util/prompts/user_prompts.h"

#include <QApplication>
#include <QSplitter>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace orv;
using namespace orv::literals;
using orv::gallery::Present;

void AddCategory(model::TKategorieLista& list, const std::string& name, int colour, int shortcut)
{
    auto category = std::make_unique<model::TKategoria>();
    category->Name = name;
    category->Color = static_cast<std::uint8_t>(colour);
    category->Shortcut = shortcut;
    list.Add(std::move(category));
}

void MainWindowLook()
{
    gallery::QuietPrompts prompts{util::kPromptOk};
    gallery::SampleProgram program(prompts);
    if (!program.Started())
        return;
    app::Session& session = program.Session();
    // Current documents come with module 4, the transfers with module 11.
    session.SetModules(app::TModuly(app::ParseModuleSelection("m4,m11")));
    session.Ovconfig().WriteBool("inne", "biezace", true);
    session.Ovconfig().WriteBool("inne", "szukaj", true);
    store::TBiggerIniFile& invoices = session.Faktury();
    const struct {
        const char* key;
        const char* counterparty;
        bool current;
        const char* categories;
    } documents[] = {
        {"202612FV 1/12/2026", "Elektro-Max Sp. z o.o.", false, ""},
        {"202612FV 2/12/2026", "Hurtownia Żółtek", true, "Pilne"},
        {"202612FV 3/12/2026", "Zakład Ślusarski Gęś", false, "Stały klient\tPilne"},
        {"202612FV 4/12/2026", "Biuro Rachunkowe Łąka", true, ""},
    };
    for (const auto& document : documents) {
        invoices.WriteString(document.key, "Odbior", platform::Utf8ToWin1250(document.counterparty));
        if (document.current)
            invoices.WriteString(document.key, "Biez", "1");
        if (*document.categories)
            invoices.WriteString(document.key, "Kateg", platform::Utf8ToWin1250(document.categories));
    }

    // Goods in folders, the folder filter on.
    util::TTrTree goodsTree;
    auto addFolder = [&goodsTree](const char* name) {
        auto folder = std::make_unique<util::TTrItem>();
        folder->SetName(platform::Utf8ToWin1250(name));
        util::TTrItem* made = folder.get();
        goodsTree.Root().Children().Add(std::move(folder));
        return made;
    };
    util::TTrItem* furniture = addFolder("Meble biurowe");
    (void)addFolder("Usługi");
    for (const char* name : {"Biurko narożne 160 cm", "Fotel obrotowy „Ergo”", "Krzesło konferencyjne", "Montaż mebli",
                             "Zestaw biurowy Łódź", "Regał na dokumenty"}) {
        const std::string goods = platform::Utf8ToWin1250(name);
        goodsTree.Root().Values().Add(goods);
        session.Towary().WriteString(goods, "jm", "szt");
        session.Towary().WriteString(goods, "vat", "23 %");
        if (std::string_view(name) != "Montaż mebli")
            furniture->Values().Add(goods);
    }
    session.Towary().WriteString("Montaż mebli"_w, "usluga", "1");
    session.Ovconfig().WriteString("towary", "foldat", app::FolderTreeToStored(goodsTree));
    session.Ovconfig().WriteBool("towary", "foldery", true);

    orv::app::OpenCompany company(session);
    orv::shell::MainWindow window(company,
                                  {.Prompts = &prompts, .Today = [] { return util::EncodeDate(2026, 12, 14); }});
    AddCategory(window.Company().Lists().Categories, "Pilne", 1, 1);
    AddCategory(window.Company().Lists().Categories, "Stały klient"_w, 8, 2);
    window.resize(1218, 755);
    window.show();
    if (window.GoToSection(model::SectionCode::kSalesInvoice)) {
        auto* list = window.findChild<orv::shell::EntryListBox*>("ListBox");
        list->SetItemIndex(2);
        Present(&window, "main-window-invoices");
        // A word typed into the search field: the invoices it finds.
        if (auto* search = window.findChild<controls::TSzukaczMemo*>("cbSzukacz")) {
            search->SetText("Żółtek"_w);
            Present(&window, "main-window-search");
            search->SetText("");
        }
    }

    // The goods of the folder chosen in the folder filter.
    if (window.GoToSection(model::SectionCode::kGoods)) {
        window.FolderFilter().SetFolder("Meble biurowe");
        window.ShowChosenFolder(orv::shell::MainWindow::FolderFill::kUser);
        window.SelectEntry(1);
        Present(&window, "main-window-goods");
    }

    // The transfers list: a line under the last transfer of each month.
    if (window.GoToSection(model::SectionCode::kTransfer)) {
        auto* list = window.findChild<orv::shell::EntryListBox*>("ListBox");
        util::TStringList rows;
        for (const char* text :
             {"2026-10-28\u00A0\u00A0ZUS", "2026-11-05\u00A0\u00A0Urząd Skarbowy",
              "2026-11-24\u00A0\u00A0Elektro-Max Sp. z o.o.", "2026-12-01\u00A0\u00A0Hurtownia Żółtek",
              "2026-12-10\u00A0\u00A0Zakład Ślusarski Gęś"})
            rows.Add(platform::Utf8ToWin1250(text));
        list->SetItems(rows);
        list->Look = [](int row) {
            return app::RowLook{.Image = {app::RowImageList::kDok, 8},
                                .State = row >= 3 ? app::RowImage{app::RowImageList::kDok2, 0} : app::RowImage{},
                                .Categories =
                                    row == 4 ? std::vector<std::string>{"Pilne"} : std::vector<std::string>{}};
        };
        Present(&window, "main-window-transfers");
    }

    // The left panel dragged narrow: the hint strip in place of the
    // navigation.
    if (auto* splitter = window.findChild<QSplitter*>("Splitter")) {
        splitter->setSizes({40, window.width() - 40});
        QApplication::processEvents();
        Present(&window, "main-window-narrow-left");
    }
}

}  // namespace

ORV_GALLERY_TOPIC(main_window_look, 5, MainWindowLook);
