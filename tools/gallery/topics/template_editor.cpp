// The print-template editor ("Szablony wydruków") on a copy of the factory
// sheets: the invoice's text template (an invoice-like template in code
// page 852 with its box-drawing lines) and the invoice's XSL sheet.

#include "gallery_scenes.h"
#include "quiet_prompts.h"

#include "app/kinds/kind_maps.h"
#include "output/sheets/print_sheets.h"
#include "output/sheets/ui/template_editor.h"
#include "output/sheets/ui/template_files.h"

#include <QListWidget>
#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

using orv::gallery::Present;

// An invoice laid out for a matrix printer, as the factory's text templates are.
constexpr const char* kInvoiceTemplate =
    "<h>FAKTURA VAT nr <nr d=0/></h>                      <miejsce d=0/>, dnia <data d=0/>\n"
    "\n"
    "Sprzedawca: <nazwa d=40/>  Nabywca: <onazwa d=40/>\n"
    "            <ul d=40/>           <oul d=40/>\n"
    "            <kod d=6/> <miasto d=33/>           <okod d=6/> <omiasto d=33/>\n"
    "            NIP: <nip d=35/>      NIP: <onip d=35/>\n"
    "\n"
    "Data sprzedaży: <datas d=10/>   Sposób zapłaty: <spzapl d=20/>   Termin: <termin d=20/>\n"
    "<17cpi>┌───┬──────────────────────────────┬──────┬────┬─────────┬─────────┬──────────┬────┬─────────┬──────────┐\n"
    "│Lp.│Nazwa towaru lub usługi       │PKWiU │J.m.│    Ilość│Cena netto│Wart. netto│VAT │Kwota VAT│ Wart. brutto│\n"
    "├───┼──────────────────────────────┼──────┼────┼─────────┼─────────┼──────────┼────┼─────────┼──────────┤\n"
    "<pozycja>│<lp d=3/>│<towar d=30/>│<sww d=6/>│<jm d=4/>│<ilosc d=9/>│<netto d=9/>│<wnetto d=10/>│<vat d=4/>│<wvat "
    "d=9/>│<brutto d=10/>│\n"
    "</"
    "pozycja>└───┴──────────────────────────────┴──────┴────┴─────────┴─────────┴──────────┴────┴─────────┴──────────┘<"
    "/17cpi>\n"
    "\n"
    "<b>Do zapłaty: <dozapl d=12/> zł</b>\n"
    "Słownie: <slownie d=0/>\n"
    "\n"
    "Wystawił: <wystawil d=30/>                 Uwagi: <uwagi d=0/>\n";

// The folder, the templates and the objects the editor works with. Services() hands out pointers
// into this object, so a Scene has to outlive every form opened on it. The temporary folder is
// removed with the Scene, so whatever the editor writes there leaves the checkout's own sheets as
// they are.
struct Scene {
    QTemporaryDir folder;
    fs::path templates;
    orv::output::TArkuszeDokLista sheets;
    orv::app::KindContext kinds;
    orv::gallery::QuietPrompts prompts;

    Scene()
    {
        templates = fs::path(folder.path().toStdString()) / "szablony";
        const fs::path factory = fs::path(ORV_GALLERY_SOURCE_DIR) / "defaults" / "szablony";
        // Made before the loop, because neither copy_file nor ofstream creates a missing folder.
        fs::create_directories(templates);
        std::error_code error;
        for (const fs::directory_entry& file : fs::directory_iterator(factory, error)) {
            // The file's stem becomes the sheet's name in the list, so "rr.xsl" is entered as
            // "rr". Files with other extensions are passed over.
            if (file.path().extension() == ".xsl") {
                fs::copy_file(file.path(), templates / file.path().filename(), error);
                (void)sheets.FindOrAdd(file.path().stem().string(), {.Create = true});
            }
        }
        // The literal is UTF-8 and goes through QString into code page 852. Binary mode keeps
        // those bytes and the line ends as they are. The unnamed stream closes at the end of the
        // statement, so the file is complete before an editor opens.
        std::ofstream(templates / "faktura.ovt", std::ios::binary)
            << orv::output::ui::TextToCp852(QString::fromUtf8(kInvoiceTemplate));
    }

    orv::output::ui::TemplateEditorServices Services()
    {
        orv::output::ui::TemplateEditorServices services;
        services.Prompts = &prompts;
        services.TemplatesFolder = templates;
        services.SampleXmlFolder = templates.parent_path() / "testxml";
        services.Sheets = &sheets;
        services.Kinds = &kinds;
        services.TextPrinting = true;
        // Has to give the name the constructor wrote: "faktura" becomes "faktura.ovt".
        services.TextTemplateName = [](std::string_view kind) { return std::string(kind) + ".ovt"; };
        services.TextFooter = "</sdraft><17cpi><sub>Orvanta</sub></17cpi><w/>";
        return services;
    }
};

void TemplateEditor()
{
    // Declared outside both blocks: the two forms share it and are gone before it is.
    Scene scene;
    {
        orv::output::ui::TEdytorForm form(scene.Services());
        (void)form.ChooseTemplate(0);
        form.show();
        Present(&form, "template-editor-text");
    }
    {
        // A new form, with no ChooseTemplate call this time, so it stays on the template it opens
        // with.
        orv::output::ui::TEdytorForm form(scene.Services());
        form.show();
        form.GoToPosition(12, 5);
        Present(&form, "template-editor-sheet");
    }
}

}  // namespace

// The 2 matches the two pictures presented above.
ORV_GALLERY_TOPIC(template_editor, 2, TemplateEditor);
