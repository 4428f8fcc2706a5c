// Waste: the question "Odpad" of the goods card as the program asks it, the
// month's waste register in the document editor (two goods booked as
// waste in December), and its printout through the factory sheet
// "odpady.xsl", made into a PDF as the output dialog saves one and its
// page drawn by poppler's pdftoppm.

#include "gallery_company.h"
#include "gallery_editor.h"
#include "gallery_scenes.h"
#include "pdf_pages.h"
#include "quiet_prompts.h"
#include "saved_invoices.h"

#include "controls/forms/dialog_prompts.h"
#include "controls/forms/modal_form.h"
#include "controls/forms/my_dialogs.h"
#include "output/print/html_to_pdf.h"
#include "output/render/print_renderer.h"
#include "output/render/print_xml_writers.h"
#include "output/sheets/print_sheets.h"
#include "platform/win1250.h"
#include "store/sqlite_big_ini.h"
#include "trade/amounts/vat_rates.h"
#include "trade/documents/header_fields.h"
#include "trade/editor/ui/document_editor.h"
#include "trade/editor/ui/features/waste_feature.h"
#include "trade/records/document_record.h"
#include "trade/stock/used_deliveries.h"
#include "trade/stock/waste_register.h"
#include "util/amounts/currency.h"
#include "util/prompts/user_prompts.h"
#include "util/records/packed_record.h"

#include <QLabel>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTimer>

#include <filesystem>
#include <fstream>

namespace {

using namespace orv;
using namespace orv::literals;
using model::SectionCode;
using orv::gallery::Present;
namespace fs = std::filesystem;

void WasteDialog()
{
    controls::TMyDialogs dialogs;
    controls::DialogPrompts prompts(dialogs);
    // Set up before AskValue, which doesn't return while the question is open. A timer of zero
    // fires once the dialog's event loop runs, and by then InputForm() gives the form to be drawn.
    QTimer::singleShot(0, [&dialogs] {
        controls::TModalForm* form = dialogs.InputForm();
        Present(form, "waste-dialog");
        // Ends the question as if cancelled. Without it AskValue would wait for an answer that
        // nobody gives.
        form->done(util::kPromptCancel);
    });
    (void)prompts.AskValue({.Caption = "Odpad",
                            .Prompt = "Podaj ilość odpadu:"_w,
                            .Value = util::CurrToPacked(Currency::FromUnits(2)),
                            .Kind = util::ValueKind::kNumber,
                            .Accepts = [](const std::string&) { return true; },
                            .Decimals = 2,
                            .FormName = "dlgOdpad"});
}

void WasteRegisterEditor()
{
    gallery::EditorScene stores("skarb", "skarbpoz");
    // The goods go into the scene's own database. Their names are the keys, so they have to be
    // spelled exactly as in the lines of the register below, in Windows-1250 in both places.
    store::TSqliteBiggerIniFile goods(stores.Database, "towary");
    goods.WriteString("Krzesło dębowe"_w, "jm", "szt.");
    goods.WriteString("Krzesło dębowe"_w, "vat", "23 %");
    goods.WriteString("Płyta meblowa 18 mm"_w, "jm", "m2");
    goods.WriteString("Płyta meblowa 18 mm"_w, "vat", "23 %");
    trade::WasteMonthRecord month;
    // Makes a register line whose whole quantity comes from a single delivery lot. The used
    // deliveries are stored in the line as a string, so the quantity isn't passed to it
    // separately: 1.5 of lot "CD" is found only inside Used.
    const auto line = [](const char* goodsName, const char* lot, double quantity, double price) {
        trade::TUzyteDostawy used;
        used.AddQuantity(lot, 0, Currency::FromDouble(quantity));
        return trade::WasteLine{.Goods = platform::Utf8ToWin1250(goodsName),
                                .Used = used.GetAsString(),
                                .Price = Currency::FromDouble(price)};
    };
    month.Lines = {line("Krzesło dębowe", "AB", 2, 80), line("Płyta meblowa 18 mm", "CD", 1.5, 1240)};
    // Written before the editor is made, under the same "202612" that the editor is given as its
    // key; with another month there it would not be opening this register.
    month.Write(*stores.Positions, "202612");

    // These locals are handed to the editor by pointer. Being declared before it, they are
    // destroyed after it, and a new one belongs up here too.
    trade::VatRateList rates;
    gallery::QuietPrompts prompts;
    trade::HeaderFieldSettings fieldSettings;
    // The predicate answers no for every section.
    trade::HeaderFieldTable fields(fieldSettings, [](SectionCode) { return false; });
    trade::DocumentRecordContext context;
    context.Kind = SectionCode::kWaste;
    context.Fields = &fields;
    context.Rates = &rates;
    // The goods table is passed twice, to the editor itself and to the waste feature, and both
    // point to the one filled above.
    trade::ui::TDocumentEditor editor({.Stores = stores.Stores(),
                                       .Prompts = &prompts,
                                       .Rates = &rates,
                                       .Goods = &goods,
                                       .Fields = &fields,
                                       .Context = context,
                                       .Features = {trade::ui::WasteFeature::Factory({.Goods = &goods})}},
                                      "202612");
    gallery::ShowEditor(editor);
    Present(&editor, "waste-register-editor");
}

void WastePrintout()
{
    QTemporaryDir temp;
    const fs::path folder = temp.path().toStdString();
    const fs::path source(ORV_GALLERY_SOURCE_DIR);
    gallery::GalleryRendererHost host(folder);
    output::TArkuszeDokLista sheets;
    // Set in the list before the renderer is used, as the renderer works from this same list.
    sheets.GetCurrentSheet("odpady")->Languages = {"pl"};
    const output::PrintXmlWriters writers;
    output::PrintRenderer renderer(host, sheets, writers, source / "defaults" / "szablony");
    // Test data from the checkout, not the register stored by WasteRegisterEditor, so a change to
    // the goods there doesn't show in this printout.
    const fs::path xml = source / "tests" / "output" / "data" / "sheets" / "odpady.xml";
    const fs::path html = renderer.RenderHtml({.Kind = "odpady",
                                               .Source = platform::PathToWin1250(xml),
                                               .HtmlFile = folder / "odpady.html",
                                               .BuildXml = false});
    gallery::PageImage page;
    // An empty path means the sheet gave no HTML. The page then carries only the problem, with the
    // host's messages as the reason.
    if (html.empty()) {
        page.problem = "Wydruk nie powstał: " + QString::fromStdString(host.messages).trimmed();
    } else {
        const fs::path pdf = folder / "odpady.pdf";
        // If making the PDF throws, the page is never assigned and keeps an empty image beside the
        // error's text.
        try {
            (void)output::HtmlFileToPdf(html, pdf, "Odpady", true);
            page = gallery::DrawPdfPage(QString::fromStdString(pdf.string()), 1, temp.path());
        } catch (const std::exception& error) {
            page.problem = QString::fromStdString(platform::Win1250ToUtf8(error.what()));
        }
    }
    // Reached on success and on failure alike, so a failed printout still presents its picture,
    // with the problem in place of the page.
    gallery::PresentPage(page, "printout-waste-page-1");
}

// Each of the three makes its own objects and leaves nothing for the next, so their order only
// sets the order of the pictures.
void Waste()
{
    WasteDialog();
    WasteRegisterEditor();
    WastePrintout();
}

}  // namespace

// One picture from each of the three functions.
ORV_GALLERY_TOPIC(waste, 3, Waste);
