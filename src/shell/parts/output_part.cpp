/*
 * Creates the printing services and ties them together in two phases. Build makes the footer rules
 * and the password store, then the output entry that uses both, then the document printout that
 * uses the entry. They hold one another by plain pointer while the Composition owns them, so the
 * order of creation matters and none may be replaced on its own later. WindowReady gives the
 * viewer, the preview and the output dialog the main window as their parent. The callbacks ask the
 * session at each call, so they follow a change of company.
 */
#include "shell/parts/composition.h"
#include "shell/parts/program_parts.h"
#include "store/company_settings.h"

namespace orv::shell {

namespace {

// Printouts and output: the footer, the output entry and its dialog, the
// printout of documents, the settings' printouts.
class OutputPart : public ProgramPart {
public:
    void Build(Composition& c) override
    {
        app::Session& session = *c.session;
        // Print footer and pages: read from the open company at each
        // printout; the series of invoices raises its flag while it prints.
        c.printFooter = std::make_unique<output::PrintFooterRules>([&session] {
            // The company settings are read only while the databases are open; with no company
            // open FooterOff is false, and the section is passed on either way.
            return output::PrintFooterState{.FooterOff =
                                                session.DatabasesOpen() &&
                                                store::CompanySettings(session.Ovconfig()).Printing().FooterOff(),
                                            .Section = session.CurrentSection()};
        });

        c.ftpPasswords = std::make_unique<output::FtpPasswordStore>(c.secrets);
        // The footer rules and the password store are taken here with get(), so both have to be
        // made above; moved below, the entry would keep null pointers.
        c.output = std::make_unique<output::OutputEntry>(
            output::OutputEntryServices{.Prompts = &c.prompts,
                                        .Settings = [&session]() -> store::TBiggerIniFile* {
                                            return &session.Ovconfig();
                                        },
                                        .Parametry = CurrentParametry(session),
                                        .FtpPasswords = c.ftpPasswords.get(),
                                        .Spool = &c.printSpool,
                                        .Preview = &c.printoutPreview,
                                        .TemplatesFolder = session.Folders().Templates,
                                        .PagedXml = &c.pagedXml,
                                        .Footer = c.printFooter.get()});
        c.output->SetDialogRunner(&c.outputDialog);
        // The print kinds are also taken as a bare pointer, so c.printKinds has to be filled
        // before this Build runs.
        c.printouts = std::make_unique<output::DocumentPrintout>(
            output::DocumentPrintoutServices{.Prompts = &c.prompts,
                                             .Viewer = &c.printoutViewer,
                                             .Kinds = c.printKinds.get(),
                                             .Parametry = CurrentParametry(session),
                                             .TemplatesFolder = session.Folders().Templates,
                                             .Entry = c.output.get(),
                                             .Goods = [&session]() -> store::TBiggerIniFile* {
                                                 // Asked at each call: null while no company is open,
                                                 // otherwise the goods store of the company open at
                                                 // that moment.
                                                 return session.DatabasesOpen() ? &session.Towary() : nullptr;
                                             },
                                             .Footer = c.printFooter.get(),
                                             // Files in and out: the print XML built.
                                             .XmlLog = &c.renderedXml});

        c.printoutLanguages = std::make_unique<output::TemplatePrintoutLanguages>(session);
        c.settingsPrintouts = std::make_unique<output::EntryPrintoutOutput>(*c.output);
    }
    void WindowReady(Composition& c) override
    {
        app::Session& session = *c.session;
        MainWindow& window = *c.window;
        // The viewer, the preview and the dialog exist before the window does, so they can learn
        // their parent only in this phase.
        c.printoutViewer.SetParent(&window);
        c.printoutPreview.SetParent(&window);
        c.printoutPreview.SetPrompts(&c.prompts);
        // The preview keeps its window's placement in the company settings.
        c.printoutPreview.SetSettings(
            [&session]() -> store::TBiggerIniFile* { return session.DatabasesOpen() ? &session.Ovconfig() : nullptr; });
        c.outputDialog.SetParent(&window);
    }
};

}  // namespace

std::unique_ptr<ProgramPart> MakeOutputPart() { return std::make_unique<OutputPart>(); }

}  // namespace orv::shell
