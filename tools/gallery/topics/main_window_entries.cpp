// The main window with an invoice open: the entry list sorted by number
// with the corrections' rows beneath their invoices, the headline naming the
// changed invoice, and the editor buttons of invoices; the list's context
// menu; a purchase open with its own, fewer buttons; and the companies
// list showing what a word typed into the search field finds.

#include "gallery_company.h"
#include "gallery_editor.h"
#include "gallery_scenes.h"
#include "quiet_prompts.h"
#include "sample_program.h"

#include "app/kinds/folder_trees.h"
#include "app/modules/modules.h"
#include "app/session/session.h"
#include "controls/labels/headline.h"
#include "controls/lists/vst_list_box.h"
#include "controls/search/search_memo.h"
#include "platform/win1250.h"
#include "shell/main_window/main_window.h"
#include "trade/amounts/vat_rates.h"
#include "trade/derived/register_keeper.h"
#include "trade/documents/header_fields.h"
#include "trade/documents/purchase_values.h"
#include "trade/editor/ui/document_editor.h"
#include "trade/records/document_record.h"
#include "util/amounts/currency.h"
#include "util/dates/date_time.h"

#include <QCoreApplication>
#include <QMenu>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace orv;
using namespace orv::literals;
using model::SectionCode;
using orv::gallery::Present;

// The open entry as the window asks for it.
class OpenEntryFake : public app::DocumentCommands {
public:
    // Opening, creating and deleting are all refused; the topic places its editors in the window
    // itself.
    bool NewDocument(SectionCode, RowChanged) override { return false; }
    bool OpenDocument(SectionCode, const std::string&, RowChanged) override { return false; }
    bool DeleteDocument(SectionCode, const std::string&) override { return false; }
    std::string CommandsUnavailable(SectionCode) const override { return {}; }
    OpenEntryFacts OpenEntry() const override { return facts; }
    // Written directly by the topic. OpenEntry hands out a copy, so a change here reaches the
    // window only when it asks again, hence the UpdateEditorFrame call after each new set of facts
    // that describes an open entry.
    OpenEntryFacts facts;
};

void MainWindowEntries()
{
    gallery::QuietPrompts prompts{util::kPromptOk};

    // The editors' own stores: the invoice and the purchase they show.
    gallery::EditorScene invoiceStores("faktury", "faktpoz");
    // A purchase has no table of positions here, so its record is later written with a null
    // positions store too.
    gallery::EditorScene purchaseStores("koszty", nullptr);
    trade::VatRateList rates;
    trade::HeaderFieldTable fields(trade::HeaderFieldSettings{}, [](SectionCode) { return true; });
    // The identifier must stay the same as the counterparty of the purchase record written further
    // down, which refers to the company by it.
    gallery::StoreCompany(purchaseStores.Companies, "ŁĄKA-ROL"_w, "Łąka-Rol Sp. z o.o."_w, "796-00-12-342",
                          "ul. Żwirki i Wigury 7"_w, "26-600", "Radom");
    // The context holds plain pointers to the field table and the rates, so both are declared
    // before it and outlive every editor built from it. The purchase later takes a copy and
    // changes only the kind.
    trade::DocumentRecordContext context;
    context.Kind = SectionCode::kSalesInvoice;
    context.Fields = &fields;
    context.Rates = &rates;
    // Year and month, then the number: "202612" and "FV 9/12/2026". The same key names the invoice
    // in the editor's stores, in the session's list, in the links to its corrections and in the
    // facts of the open entry; a change in one place has to be made in all of them.
    const char* invoiceKey = "202612FV 9/12/2026";
    // The record has to be stored before the editor is built, since the editor receives only the
    // stores and this key.
    gallery::LakaRolInvoice(invoiceStores.Companies, util::EncodeDate(2026, 12, 9))
        .Write(context, invoiceStores.Header, &*invoiceStores.Positions, invoiceKey);

    gallery::SampleProgram program(prompts);
    if (!program.Started())
        return;
    app::Session& session = program.Session();
    session.SetModules(app::TModuly(app::ParseModuleSelection("m4,m11")));
    store::TBiggerIniFile& invoices = session.Faktury();
    // The keys go in as 11, 9, 10, which is neither the order of the numbers nor that of the text,
    // where 10 and 11 come before 9. Only a list sorted by number shows 9 and 10 next to each
    // other.
    for (const auto& [key, counterparty] :
         {std::pair{"202612FV 11/12/2026", "Elektro-Max Sp. z o.o."},
          std::pair{"202612FV 9/12/2026", "Łąka-Rol Sp. z o.o."}, std::pair{"202612FV 10/12/2026", "Hurtownia Żółtek"}})
        invoices.WriteString(key, "Odbior", platform::Utf8ToWin1250(counterparty));
    // The session's store feeds the window's list and purchaseStores feeds the editor. The two are
    // separate, and only the equal key makes the row and the open purchase look like one document.
    session.GetKindStore(SectionCode::kPurchase)->WriteString("202612FV 118/12/2026", "Odbior", "Łąka-Rol"_w);
    // Declared outside the block, as is the commands object, because the window receives only
    // their addresses and must be destroyed before them.
    trade::DerivedRegisterKeeper derived(session);

    OpenEntryFake commands;
    {
        // The window is built on the company, so it comes second and is destroyed first. The block
        // ends both before the databases are opened again.
        orv::app::OpenCompany company(session);
        orv::shell::MainWindow window(company, {.Prompts = &prompts, .Documents = &commands, .Derived = &derived});
        // Attaching comes before Change, so that the links go into the list held by this window's
        // company.
        derived.Attach(window.Company().Lists().Derived);
        derived.Change([](trade::TWynikoweLista& links) {
            // Invoice 9 gets two corrections, invoice 11 one and invoice 10 none, so the list
            // shows all three cases side by side.
            links.AddLink(SectionCode::kSalesInvoice, SectionCode::kCorrection, "202612FV 9/12/2026",
                          "2026121/K/12/2026");
            links.AddLink(SectionCode::kSalesInvoice, SectionCode::kCorrection, "202612FV 9/12/2026",
                          "2026122/K/12/2026");
            links.AddLink(SectionCode::kSalesInvoice, SectionCode::kCorrection, "202612FV 11/12/2026",
                          "2026123/K/12/2026");
        });
        window.show();
        // The desktop's size, whatever the screen the scene runs on.
        window.showNormal();
        window.resize(1280, 800);
        // Without animation the picture does not depend on the moment at which it is taken.
        window.Headline().SetAnimation(false);
        window.GoToSection(SectionCode::kSalesInvoice);
        window.ShowMonth(util::EncodeDate(2026, 12, 1));
        // The index counts rows of the list as it stands, so the section and the month have to be
        // chosen first.
        window.SelectEntry(0);

        // The invoice open and changed.
        auto* invoice = new trade::ui::TDocumentEditor({.Stores = invoiceStores.Stores(),
                                                        .Prompts = &prompts,
                                                        .Rates = &rates,
                                                        .Fields = &fields,
                                                        .Context = context},
                                                       invoiceKey);
        window.ShowEditorPage(invoice);
        // The facts are set before UpdateEditorFrame, which would otherwise work from the state
        // before the invoice was opened.
        commands.facts = {.Open = true, .Kind = SectionCode::kSalesInvoice, .Key = invoiceKey, .Changed = true};
        window.UpdateEditorFrame();
        // Runs the waiting layout and paint events, so that the picture shows the finished window.
        QCoreApplication::processEvents();
        Present(&window, "main-window-entry-list");

        // The list's context menu over the open invoice's row.
        std::unique_ptr<QMenu> menu(window.BuildEntryMenu());
        // The point is given inside the window and mapped to the screen, as popup expects. The
        // menu is a later local than the window and is therefore deleted before it.
        menu->popup(window.mapToGlobal(QPoint(120, 300)));
        QCoreApplication::processEvents();
        Present(menu.get(), "main-window-entry-menu");
        menu->hide();
        // The editor works on stores and prompts that are locals of this function, so it is closed
        // while they all still exist.
        window.CloseEditor();
    }

    // A purchase: its number and its categories, nothing printed again.
    // The first window closed the company's data: they open again.
    session.OpenDatabases();
    // The module selection is repeated after each OpenDatabases, before a company and a window are
    // built on the session.
    session.SetModules(app::TModuly(app::ParseModuleSelection("m4,m11")));
    {
        orv::app::OpenCompany company(session);
        // No keeper of derived documents is passed this time; the scene of the purchase has no
        // corrections to show.
        orv::shell::MainWindow window(company, {.Prompts = &prompts, .Documents = &commands});
        window.show();
        // The desktop's size, whatever the screen the scene runs on.
        window.showNormal();
        window.resize(1280, 800);
        window.Headline().SetAnimation(false);
        window.GoToSection(SectionCode::kPurchase);
        window.ShowMonth(util::EncodeDate(2026, 12, 1));
        window.SelectEntry(0);
        // Only the kind differs from the invoice's context; the copied pointers still lead to the
        // same rates and fields.
        trade::DocumentRecordContext purchase = context;
        purchase.Kind = SectionCode::kPurchase;
        const char* key = "202612FV 118/12/2026";
        trade::DocumentRecord record;
        record.IssueDate = util::EncodeDate(2026, 12, 14);
        record.PaymentMethod = "przelewem";
        record.Counterparty = "ŁĄKA-ROL"_w;
        record.Pricing = {.PurchasePricesNet = true, .NetCalculation = true};
        record.Write(purchase, purchaseStores.Header, nullptr, key);
        // The amounts of a purchase are stored by rate instead of by position: 1250.40 at 23 % and
        // 312.50 at 8 %. They go under the same key of the same header store as the record above.
        trade::WritePurchaseValues(purchaseStores.Header, key,
                                   {.Lines = {{{.RateLabel = "23 %", .Amount = Currency::FromDouble(1250.4)},
                                               {.RateLabel = "8 %", .Amount = Currency::FromDouble(312.5)}}},
                                    .Remarks = "Nawozy i worki, dostawa grudniowa"},
                                   true);
        auto* editor = new trade::ui::TDocumentEditor({.Stores = purchaseStores.Stores(),
                                                       .Prompts = &prompts,
                                                       .Rates = &rates,
                                                       .Fields = &fields,
                                                       .Context = purchase},
                                                      key);
        window.ShowEditorPage(editor);
        commands.facts = {.Open = true, .Kind = SectionCode::kPurchase, .Key = key, .Changed = true};
        window.UpdateEditorFrame();
        QCoreApplication::processEvents();
        Present(&window, "main-window-purchase-buttons");
        window.CloseEditor();
        // The commands object outlives this window, so the facts are emptied; otherwise the next
        // window would be told that the purchase is still open.
        commands.facts = {};
    }

    // The companies found by a word typed into the search field.
    session.OpenDatabases();
    session.SetModules(app::TModuly(app::ParseModuleSelection("m4,m11")));
    {
        // Written before the window is built, so that the window finds the search field switched
        // on.
        session.Ovconfig().WriteBool("inne", "szukaj", true);
        // Of these four companies two contain the typed "rol", Łąka-Rol and Agro-Rol, though with
        // other capitals. Elektro-Max and Żółtek do not contain it, so the picture shows both what
        // is found and what is left out.
        for (const auto& [identifier, name] :
             {std::pair{"ŁĄKA-ROL", "Łąka-Rol Sp. z o.o."}, std::pair{"AGRO-ROL", "Agro-Rol s.c."},
              std::pair{"ELEKTRO-MAX", "Elektro-Max Sp. z o.o."}, std::pair{"ŻÓŁTEK", "Hurtownia Żółtek"}})
            session.Adresy().WriteString(platform::Utf8ToWin1250(identifier), "Nazwa", platform::Utf8ToWin1250(name));
        // Takes the companies' store as its source, so it runs after all four are written and
        // before the company is opened.
        app::ResetCompanyFolderTree(session.Ovconfig(), session.Adresy());
        orv::app::OpenCompany company(session);
        orv::shell::MainWindow window(company, {.Prompts = &prompts, .Documents = &commands});
        window.show();
        window.showNormal();
        window.resize(1280, 800);
        window.Headline().SetAnimation(false);
        window.GoToSection(SectionCode::kCompanies);
        // The search goes by type and object name and gives null when no such field exists; the
        // picture is then taken without a typed word.
        auto* field = window.findChild<controls::TSzukaczMemo*>("cbSzukacz");
        if (field) {
            field->SetText("rol");
            QCoreApplication::processEvents();
        }
        Present(&window, "main-window-company-search");
    }
}

}  // namespace

// The 4 matches the pictures: the entry list, its menu, the purchase and the company search.
ORV_GALLERY_TOPIC(main_window_entries, 4, MainWindowEntries);
