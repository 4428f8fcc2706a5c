// The series window and the itemised list editor with sample data; the
// links message of a linked document and the refusal to delete an advance
// invoice before its final invoice.

#include "gallery_scenes.h"
#include "quiet_prompts.h"

#include "controls/buttons/fit_button.h"
#include "controls/forms/my_dialogs.h"
#include "platform/win1250.h"
#include "store/text_ini_file.h"
#include "trade/commands/document_deletion.h"
#include "trade/derived/register_keeper.h"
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

// Pictures two messages and three windows from sample data held in memory. The small classes stand
// in for the user and the stores: questions are declined, no store is offered, and the refusal
// text is caught so that it can be shown afterwards. The messages come first, through one helper
// that opens, pictures and closes a message. The windows follow in separate blocks, so those of
// one block are destroyed before the next block begins.
class QuietSeriesPrompts : public trade::ui::SeriesPrompts {
public:
    void Warn(const std::string&) override {}
    // Declines and leaves the bool reference as the caller set it.
    bool Ask(const std::string&, const std::string&, bool&) override { return false; }
    std::optional<std::string> TryAskListName(const std::string&) override { return std::nullopt; }
};

// No stores: the register alone answers.
class NoKindStores : public model::TKindStores {
public:
    // Null for every kind, so the links read back later are those entered with AddLink.
    store::TBiggerIniFile* GetKindStore(model::SectionCode) override { return nullptr; }
};

// Keeps the refusal the delete command shows.
class RefusalHost : public trade::DocumentDeletionHost {
public:
    bool FinishEditing(bool) override { return true; }
    // Keeps the latest text; a second message would replace the first, and without any message the
    // string stays empty.
    void ShowInformation(const std::string& text) override { shown = text; }
    // Refuses the deletion should the command ever get as far as asking.
    bool ConfirmDelete(model::SectionCode, const std::string&) override { return false; }
    void CloseEditor() override {}
    std::string shown;
};

// A message shown without a loop of its own, pictured, then closed.
void PictureMessage(const QString& name, const std::string& text, controls::TMsgDlgButtons buttons,
                    const std::string& customButtons = {})
{
    controls::TMyDialogs dialogs;
    // With Modal false the call returns while the form is still up, which lets the next lines
    // fetch, picture and close it.
    dialogs.MessageDlg(text, controls::MsgDlgType::kInformation, buttons,
                       {.CustomButtons = customButtons, .Modal = false});
    controls::TModalForm* form = dialogs.MessageForm();
    Present(form, name);
    // One button is enough to close the form, so the first one found is clicked. A message without
    // such a button is left as it is.
    if (auto* button = form->findChild<controls::TFitButton*>())
        button->click();
}

void LinksMessages()
{
    using model::SectionCode;
    // The keeper is built on these stores, so they are declared first and outlive it.
    NoKindStores stores;
    trade::DerivedRegisterKeeper links(stores);
    // The two links form a chain: estimate KO/3 to pro-forma PF/7 to invoice 12/2024. The
    // pro-forma in the middle therefore has both a source and a successor to report.
    links.AddLink({SectionCode::kCostEstimate, "202405KO/3"}, {SectionCode::kProforma, "202405PF/7"});
    links.AddLink({SectionCode::kProforma, "202405PF/7"}, {SectionCode::kSalesInvoice, "20240512/2024"});
    // "Powiązania" of a pro-forma made from a cost estimate and accepted
    // into an invoice, while it may be accepted again.
    PictureMessage("links-message", links.LinksText(SectionCode::kProforma, "202405PF/7"), 0, "Akceptuj,Zamknij");

    // Delete on an advance invoice with its final invoice.
    RefusalHost host;
    // DerivedDocument names the final invoice in a form ready for a sentence. The result of the
    // delete call is dropped because the text kept by the host is what gets pictured.
    trade::OpenDocument advance{.Kind = SectionCode::kAdvanceInvoice,
                                .Key = "202405Z/2",
                                .RowSelected = true,
                                .EditorShown = true,
                                .DerivedDocument =
                                    trade::DocumentInSentence(SectionCode::kSalesInvoice, "20240514/2024", 6)};
    (void)trade::DeleteOpenDocument(advance, {}, {}, {.Host = &host});
    PictureMessage("delete-refusal", host.shown, controls::mbOK);
}

void DocumentDialogs()
{
    LinksMessages();
    {
        const std::vector<std::string> companies = {"Piekarnia Źródło Sp. z o.o."_w, "Hurtownia Żak"_w,
                                                    "Łąkowa Spółdzielnia Mleczarska"_w, "Ósemka s.c."_w};
        store::TTextIniFile ini("");
        // The list file works on the ini and the recipients on the list file, so the order of
        // declaration also keeps each alive for its user. The last list is written before the
        // recipients are built.
        trade::SeriesListFile file(ini);
        file.WriteLast(companies, "");
        // Accepts every name, so no sample company counts as unknown.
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
        // The number of columns matches the four headings and the bound of the loop below; change
        // all three together.
        options.SetColumns(4);
        options.SetTitle("Zestawienie części"_w);
        const char* headings[] = {"Lp.", "Część", "Rozmiar", "Ilość"};
        // SetCell takes the column first, then the row. The headings come from an array, where a
        // literal suffix such as _w cannot be applied, so they are converted at run time.
        for (int c = 0; c < 4; ++c)
            options.Headings().SetCell(c, 0, platform::Utf8ToWin1250(headings[c]));
        itemisedList.GetItem(0).SetCell(0, 0, "1");
        itemisedList.GetItem(0).SetCell(1, 0, "Śruba M8"_w);
        itemisedList.GetItem(0).SetCell(2, 0, "40 mm");
        itemisedList.GetItem(0).SetCell(3, 0, "12");
        // The second item gets a name alone, leaving its other three cells unset.
        itemisedList.GetItem(1).SetCell(1, 0, "Łożysko kulkowe"_w);
        itemisedList.SetRemarks("Dostawa w dwóch częściach."_w);
        trade::TSpecyfikacjaSzablony templates;
        gallery::QuietPrompts prompts;
        trade::ui::DialogTemplatePrompts templatePrompts(prompts);
        // The two names stand in the order of items 0 and 1 filled above.
        trade::ui::TSpecyfikacjaForm window({"Zestaw montażowy ŻÓŁW"_w, "Łożyska"_w}, itemisedList, options, templates,
                                            {.ScreenHeight = 900, .Prompts = &templatePrompts});
        window.resize(760, 700);
        window.show();
        Present(&window, "itemised-list-editor");
        // Works on the same options object as the editor window, which is still open at this
        // point.
        trade::ui::TSpecyfikacjaOpcjeForm optionsWindow(options);
        optionsWindow.show();
        Present(&optionsWindow, "itemised-list-options");
    }
}

}  // namespace

// Five pictures: two messages, the series window and two windows of the itemised list.
ORV_GALLERY_TOPIC(document_dialogs, 5, DocumentDialogs);
