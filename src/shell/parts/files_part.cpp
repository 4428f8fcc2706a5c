#include "shell/parts/composition.h"
#include "shell/parts/program_parts.h"

namespace orv::shell {

namespace {

// Files in and out: the drag out of the headline, the drops on the window,
// the update check.
class FilesPart : public ProgramPart {
public:
    // Nothing of this area exists before the main window.
    void Build(Composition& /*c*/) override {}
    void WindowReady(Composition& c) override
    {
        app::Session& session = *c.session;
        MainWindow& window = *c.window;
        // Files in and out: the open entry dragged out of the headline as
        // its printout (a document, a company's address, a waste record), the
        // files dropped on the window (no organizer page takes them yet), and
        // the update check (at the first activation, and "Uaktualnij").
        c.files = new shell::MainWindowFiles(
            window,
            {.OpenEntry = [&c] { return c.documents->OpenEntry(); },
             .MakeDragFile = [&c](const shell::HeadlineDragRequest& request) -> std::filesystem::path {
                 const bool address = request.Section == model::SectionCode::kCompanies;
                 const std::string title =
                     address ? std::string("Adres")
                             : model::DocumentKindWithNumber(request.Section, request.Key, model::kNominative);
                 const std::filesystem::path file =
                     request.Folder / platform::Win1250ToPath(util::MakeSafeFileName(title, " ", false) + ".html");
                 if (address)
                     return c.companyAddress->RenderAddress(request.Key, file);
                 // The document open in the editor drags as it stands,
                 // its edits not saved yet included.
                 trade::ui::TDocumentEditor* editor = c.documents->OpenEditor();
                 if (editor && editor->Kind() == request.Section && editor->Key() == request.Key) {
                     const std::filesystem::path made = editor->PreviewDocument(true);
                     if (made.empty())
                         return {};
                     const std::filesystem::path dragged = request.Folder / made.filename();
                     std::filesystem::copy_file(made, dragged, std::filesystem::copy_options::overwrite_existing);
                     return dragged;
                 }
                 return c.printouts->RenderDocument(request.Section, request.Key,
                                                    {.Kind = {}, .HtmlFile = file, .ToFileOrPreview = true});
             },
             .Organizer = nullptr});
        std::string updateTable = c.options.UpdateTableUrl;
        if (const char* given = std::getenv("ORVANTA_UPDATE_URL"); updateTable.empty() && given && *given)
            updateTable = given;
        c.updateCheck = std::make_unique<app::UpdateCheckRun>(
            app::UpdateCheckSetup{.TableUrl = updateTable.empty() ? app::UpdateTableLink() : updateTable,
                                  .ProgramVersion = c.options.VersionText,
                                  .CommonSettings = CurrentParametry(session),
                                  .Prompts = &c.prompts});
        c.activation->SetUpdateCheck([&c] { c.updateCheck->StartUpdateCheck(false); });
    }
};

}  // namespace

std::unique_ptr<ProgramPart> MakeFilesPart() { return std::make_unique<FilesPart>(); }

}  // namespace orv::shell
