// The crash-report window, closed and with its report, the document
// templates page over a folder of sample files, and the shortcut editor
// with a conflict.

#include "gallery_scenes.h"
#include "quiet_prompts.h"

#include "platform/win1250.h"
#include "shell/crash/exception_dialog_mail.h"
#include "shell/mydocs/my_documents_frame.h"
#include "shell/shortcuts/shortcuts_page.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QTemporaryDir>

#include <fstream>

namespace {

using namespace orv;
using namespace orv::literals;
using orv::gallery::Present;

// Fixed facts in place of those of the running machine, so the report reads the same on every run.
// It is passed to the dialog as a function, not called here.
app::ReportFacts SampleFacts()
{
    app::ReportFacts facts;
    facts.System = {.SystemName = "Debian GNU/Linux",
                    .Edition = "12 (bookworm)",
                    .Major = 6,
                    .Minor = 1,
                    .Build = 0x76,
                    .ServicePack = "#1 SMP PREEMPT_DYNAMIC",
                    .CpuVendor = "GenuineIntel",
                    .CpuName = "Intel(R) Core(TM) i5-8250U CPU @ 1.60GHz",
                    .CpuMhz = 1800,
                    .CpuFlags = {"mmx", "sse", "sse2", "pni", "ssse3", "sse4_1", "lm", "nx"},
                    .FdivBug = false,
                    .MemoryMb = 15890,
                    .FreeMemoryMb = 9120};
    // The first address is the program's base, and the stack addresses in Integrations are worked
    // out from it; change them together.
    facts.Modules = std::vector<app::LoadedModule>{{0x55d4c2a00000, "/usr/bin/orvanta"},
                                                   {0x7f3a10200000, "/usr/lib/x86_64-linux-gnu/libQt6Core.so.6"}};
    facts.Screen = {.Width = 1920, .Height = 1080, .Depth = 24};
    facts.ActiveControls = {"QLineEdit \"Żółta 12\"", "orv::shell::MainWindow \"Orvanta\""};
    facts.LogTail = {"Baza danych „dane.db” przeindeksowana przy otwarciu."_w,
                     "Nie można odczytać zapisu „stan” – przyjęto wartość domyślną."_w};
    return facts;
}

void Integrations()
{
    // Holds the log path given to the dialog and the sample templates, and is removed with its
    // content at the end.
    QTemporaryDir folder;
    // Two passes with a new dialog each: the first is pictured closed, the second after a click on
    // the details button.
    for (const bool details : {false, true}) {
        orv::shell::TExceptionDialogMail dialog({.LogPath = (folder.path() + "/bledy.log").toStdString(),
                                                 .Facts = SampleFacts,
                                                 .SendMail = {},
                                                 .Clock = {}});
        app::CrashInfo info;
        info.ClassName = "orv::Error";
        info.Message = platform::Utf8ToWin1250("Nie można zapisać pliku „Faktura 12/2026.pdf”: brak miejsca na dysku");
        // Each address is the module base plus the offset: 0x55d4c2a00000 + 0x3a41f2 =
        // 0x55d4c2da41f2. The crash address below repeats that of the first entry.
        info.Stack = {"/usr/bin/orvanta(+0x3a41f2) [0x55d4c2da41f2]", "/usr/bin/orvanta(+0x2f10aa) [0x55d4c2cf10aa]"};
        info.StackTime = "14.12.2026 05:12";
        info.Address = 0x55d4c2da41f2;
        // The crash is filled in before the dialog is shown, so the window first appears with its
        // text.
        dialog.Prepare(info);
        dialog.show();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        if (details)
            dialog.findChild<QPushButton*>("DetailsBtn")->click();
        Present(&dialog, details ? "crash-report-details" : "crash-report");
    }

    const std::filesystem::path templates = folder.path().toStdString() + "/Szablony";
    // Creates "Szablony" along with the subfolder, so the files below have a place to go. "Umowy"
    // itself stays empty.
    std::filesystem::create_directories(templates / "Umowy");
    // Only the names and extensions matter, so each file holds a single letter. The stream is a
    // temporary and closes at the end of the statement, so the files are complete before
    // OpenFolder runs.
    for (const char* name : {"Pismo przewodnie.odt", "Wezwanie do zapłaty.docx", "Cennik hurtowy 2026.ods"})
        std::ofstream(templates / name) << "x";
    gallery::QuietPrompts prompts;
    orv::shell::TFMojeDokumenty frame(prompts);
    frame.OpenFolder(templates);
    frame.resize(720, 420);
    frame.show();
    // A fixed number of rounds, giving the page time to handle its queued events; it does not wait
    // for any condition.
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    Present(&frame, "my-documents");

    using model::SectionCode;
    app::TSkrotyLista list;
    // Gives both actions the same keys in all three sections. The names must match the ids passed
    // to BuildRows; aZamknij is listed there but has no default here.
    list.FillDefaults({{.Name = "aZapisz", .ShortCut = 0x4053}, {.Name = "aKosz", .ShortCut = 0x404B}},
                      {SectionCode::kSalesInvoice, SectionCode::kReceipt, SectionCode::kTaxBook});
    // The editor works on the list and the page on the editor, hence the order of the
    // declarations.
    app::ShortcutEditor editor(list);
    const auto w = [](const char* text) { return platform::Utf8ToWin1250(text); };
    editor.BuildRows({{SectionCode::kSalesInvoice, w("Faktury"), w("Utwórz nową fakturę [Ctrl+N]")},
                      {SectionCode::kReceipt, w("Paragony"), w("Utwórz nowy paragon [Ctrl+N]")},
                      {SectionCode::kTaxBook, w("Książka przychodów i rozchodów"), w("Dodaj wpis [Ctrl+N]")}},
                     {{"aZapisz", w("Zapisz edytowany element"), ""},
                      {"aKosz", w("Kosz – usunięte elementy"), ""},
                      {"aZamknij", w("Zamknij program"), ""}});
    orv::shell::TShortcutsPage page(editor);
    page.resize(620, 420);
    // The rows have to be there before one can be selected, and a row selected before a key can be
    // applied to it.
    page.ShowRows();
    page.SelectRow(8);
    // The code that FillDefaults gave to aKosz, applied to another row: this makes the conflict
    // the picture shows.
    page.ApplyKey(0x404B);
    page.show();
    Present(&page, "shortcuts");
}

}  // namespace

// The crash window counts twice, once for each pass of the loop.
ORV_GALLERY_TOPIC(integrations, 4, Integrations);
