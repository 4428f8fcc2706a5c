// The series window and the itemised list editor with sample data.

#include "gallery_scenes.h"
#include "quiet_prompts.h"

#include "platform/win1250.h"
#include "store/text_ini_file.h"
#include "trade/itemised_list/itemised_list.h"
#include "trade/itemised_list/ui/itemised_list_window.h"
#include "trade/itemised_list/ui/template_prompts.h"
#include "trade/series/series_list_file.h"
#include "trade/series/series_recipients.h"
#include "trade/series/ui/series_window.h"

#include <optional>
#include <string>
#include <vector>

namespace {

using namespace orv;
using namespace orv::literals;
using orv::gallery::Present;

class QuietSeriesPrompts : public trade::ui::SeriesPrompts {
public:
    void Warn(const std::string&) override {}
    bool Ask(const std::string&, const std::string&, bool&) override { return false; }
    std::optional<std::string> TryAskListName(const std::string&) override { return std::nullopt; }
};

void DocumentDialogs()
{
    {
        const std::vector<std::string> companies = {"Piekarnia Źródło Sp. z o.o."_w, "Hurtownia Żak"_w,
                                                    "Łąkowa Spółdzielnia Mleczarska"_w, "Ósemka s.c."_w};
        store::TTextIniFile ini("");
        trade::SeriesListFile file(ini);
        file.WriteLast(companies, "");
        trade::SeriesRecipients recipients(file, {.CompanyExists = [](std::string_view) { return true; }});
        QuietSeriesPrompts prompts;
        trade::ui::TSeria window(recipients, prompts, companies,
                                 {.TransfersOn = true, .PrintTransfers = true, .ModelCounterparty = "Hurtownia Żak"_w});
        window.show();
        Present(&window, "series-window");
    }
    {
        trade::TSpecyfikacja itemisedList;
        trade::TSpecyfikacjaOpcje options(&itemisedList);
        options.SetColumns(4);
        options.SetTitle("Zestawienie części"_w);
        const char* headings[] = {"Lp.", "Część", "Rozmiar", "Ilość"};
        for (int c = 0; c < 4; ++c)
            options.Headings().SetCell(c, 0, platform::Utf8ToWin1250(headings[c]));
        itemisedList.GetItem(0).SetCell(0, 0, "1");
        itemisedList.GetItem(0).SetCell(1, 0, "Śruba M8"_w);
        itemisedList.GetItem(0).SetCell(2, 0, "40 mm");
        itemisedList.GetItem(0).SetCell(3, 0, "12");
        itemisedList.GetItem(1).SetCell(1, 0, "Łożysko kulkowe"_w);
        itemisedList.SetRemarks("Dostawa w dwóch częściach."_w);
        trade::TSpecyfikacjaSzablony templates;
        gallery::QuietPrompts prompts;
        trade::ui::DialogTemplatePrompts templatePrompts(prompts);
        trade::ui::TSpecyfikacjaForm window({"Zestaw montażowy ŻÓŁW"_w, "Łożyska"_w}, itemisedList, options, templates,
                                            {.ScreenHeight = 900, .Prompts = &templatePrompts});
        window.resize(760, 700);
        window.show();
        Present(&window, "itemised-list-editor");
        trade::ui::TSpecyfikacjaOpcjeForm optionsWindow(options);
        optionsWindow.show();
        Present(&optionsWindow, "itemised-list-options");
    }
}

}  // namespace

ORV_GALLERY_TOPIC(document_dialogs, 3, DocumentDialogs);
