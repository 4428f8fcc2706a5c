#include "shell/parts/composition.h"
#include "shell/parts/program_parts.h"

#include "output/documents/document_markup.h"
#include "output/render/print_renderer.h"
#include "output/render/print_xml_writers.h"
#include "output/sheets/ui/template_editor.h"
#include "platform/user_folders.h"
#include "platform/win1250.h"
#include "store/company_settings.h"
#include "shell/main_window/row_pictures.h"
#include "util/files/files.h"

#include <QApplication>

namespace orv::shell {

namespace {

namespace fs = std::filesystem;
using namespace orv::literals;

// The template editor's sheet previews: rendered through a private
// folder; a sheet that does not load puts the editor's caret at the fault.
class TemplatePreviewHost : public output::PrivateFolderRendererHost {
public:
    using PrivateFolderRendererHost::PrivateFolderRendererHost;
    void GoToEditorPosition(int line, int column) override
    {
        if (goTo)
            goTo(line, column);
    }
    std::function<void(int line, int column)> goTo;
};

// The picture of a kind in the template editor: its section's, as the
// lists show it.
QIcon KindIcon(const RowPictures& pictures, const output::ui::TemplateKindRow& row)
{
    using output::ui::TemplateKindIcon;
    using model::SectionCode;
    if (row.Icon == TemplateKindIcon::kEditor)
        return {};
    if (row.Icon == TemplateKindIcon::kPayments)
        return QIcon(pictures.Picture({app::RowImageList::kDok2, 0}));
    const int code = model::ToInt(row.IconSection);
    if (code >= 1 && code <= 13)
        return QIcon(pictures.Picture({app::RowImageList::kDok, code >= 13 ? 12 : code - 1}));
    if (row.IconSection == SectionCode::kCompanies)
        return QIcon(pictures.Picture({app::RowImageList::kFirma, 0}));
    if (row.IconSection == SectionCode::kGoods)
        return QIcon(pictures.Picture({app::RowImageList::kTowar, 0}));
    return QIcon(pictures.Picture(app::ReportRowLook(row.IconSection).Image));
}

// "Sz&ablony wydruków": the sample XML of the printouts made in this run
// written, then the editor over the company's templates.
void OpenTemplateEditor(Composition& c)
{
    app::Session& session = *c.session;
    if (!session.DatabasesOpen() || !c.window)
        return;
    MainWindow& window = *c.window;
    c.renderedXml.WriteTestXmlFiles(session.Folders().TestXml);
    store::TBiggerIniFile& settings = session.Ovconfig();
    const store::PrintSettings printing = store::CompanySettings(settings).Printing();
    const bool withoutGross = printing.DeliveryNoteWithoutGross();
    output::OutputEntry& entry = *c.output;
    if (store::TBiggerIniFile* parametry = entry.Parametry())
        entry.Sheets().Load(*parametry);
    std::vector<model::SectionCode> reports;
    const util::TStringList list = window.Queries().GetReportList(window.Kinds());
    for (int i = 0; i < list.Count(); ++i)
        reports.push_back(model::SectionCodeFromInt(static_cast<int>(list.IntObjects(i))));
    auto pictures = std::make_shared<RowPictures>();
    auto host = std::make_shared<TemplatePreviewHost>(c.prompts);
    host->SetFooterRules(c.printFooter.get());
    const fs::path templates = session.Folders().Templates;
    output::ui::ShowTemplateEditor(
        QApplication::activeWindow() ? QApplication::activeWindow() : &window,
        output::ui::TemplateEditorServices{
            .Prompts = &c.prompts,
            .TemplatesFolder = templates,
            .SampleXmlFolder = session.Folders().TestXml,
            .Sheets = &entry.Sheets(),
            .Parametry = entry.Parametry(),
            .Kinds = &window.Kinds(),
            .Reports = std::move(reports),
            .RrInUse = settings.ReadBool("inne", "rr", false),
            .KindIcon = [pictures](const output::ui::TemplateKindRow& row) { return KindIcon(*pictures, row); },
            .TextPrinting = printing.TextPrinting(),
            .TextTemplateName = [withoutGross](std::string_view kind) {
                return output::GetTextTemplateName(kind, withoutGross);
            },
            .PrintRawText = [&entry](const std::string& codes) { entry.PrintRawText(codes); },
            .OwnCompany = [&session](std::string& text) {
                trade::WriteCompanyForPrint(text, trade::CompanyPrintServices{.Companies = &session.Adresy()},
                                            "Moja firma", false, 0);
            },
            .TextFooter = output::GetPrintFooter(output::kTextPrintoutFooter, c.printFooter->State().Title),
            .RenderSheet = [&entry, host, templates](std::string_view kind, const fs::path& sheet,
                                                     const fs::path& xml) {
                output::PrintXmlWriters writers;
                output::PrintRenderer renderer(*host, entry.Sheets(), writers, templates);
                return renderer.RenderHtml({.Kind = std::string(kind),
                                            .Source = platform::PathToWin1250(xml),
                                            .BuildXml = false,
                                            .SheetFile = sheet});
            },
            .OpenPreview = [&c](const fs::path& html) { c.printoutPreview.ShowPreview(html, "Podgląd"_w); },
            .RestoreFactoryTemplates = [&session, templates] {
                if (!util::CopyFolderTree(session.FactoryTemplatesFolder(), templates, "", {.KeepDatedCopies = true}))
                    throw Error("Nie wszystkie oryginalne szablony wydruków zostały przywrócone."_w);
            },
            .Desktop = platform::UserFolderPath(platform::UserFolder::Desktop),
            .Settings = &settings,
            .SetGoToPosition = [host](std::function<void(int line, int column)> goTo) { host->goTo = std::move(goTo); },
            .Now = {},
            .ShiftHeld = {}});
}

// Text and fiscal printers: the cash voucher's printout on either kind of
// printer.
class PrintersPart : public ProgramPart {
public:
    void Build(Composition& c) override
    {
        app::Session& session = *c.session;
        c.cashVouchers = std::make_unique<output::CashVoucherPrintout>(output::CashVoucherPrintoutServices{
            .Prompts = &c.prompts,
            .Entry = c.output.get(),
            .Kinds = c.printKinds.get(),
            .Parametry = CurrentParametry(session),
            .TemplatesFolder = session.Folders().Templates,
            .Footer = c.printFooter.get(),
            .Companies =
                [&session] {
                    return trade::CompanyPrintServices{.Companies =
                                                           session.DatabasesOpen() ? &session.Adresy() : nullptr};
                },
            .Record = [&c](model::SectionCode kind, std::string_view key) -> std::optional<trade::DocumentRecord> {
                if (!c.workspace)
                    return std::nullopt;
                const trade::DocumentStores stores = c.workspace->Stores(kind);
                if (!stores.Header)
                    return std::nullopt;
                return trade::DocumentRecord::Read(c.workspace->Context(kind), *stores.Header, nullptr, key);
            },
            .Open = [&c]() -> std::optional<output::CashVoucherPrintoutServices::OpenEntry> {
                const trade::ui::TDocumentEditor* editor = c.documents ? c.documents->OpenEditor() : nullptr;
                if (!editor)
                    return std::nullopt;
                const trade::DocumentRecord shown = editor->RecordShown();
                return output::CashVoucherPrintoutServices::OpenEntry{.Kind = editor->Kind(),
                                                                      .Key = editor->Key(),
                                                                      .Company = shown.Counterparty,
                                                                      .Issuer = shown.Issuer};
            },
            .PersonNames = [&c] { return c.persons.Issuer(); },
            .Today = {},
            .XmlLog = &c.renderedXml});
        c.integrations.SetCashVouchers(c.cashVouchers.get());
        // Settings, "Sz&ablony wydruków".
        c.openPrintTemplates = [&c] { OpenTemplateEditor(c); };
    }
    void WindowReady(Composition& /*c*/) override {}
};

}  // namespace

std::unique_ptr<ProgramPart> MakePrintersPart() { return std::make_unique<PrintersPart>(); }

}  // namespace orv::shell
