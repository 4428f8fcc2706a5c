/*
 * Builds the cash voucher printout and the path of a fiscal receipt, and supplies the actions that
 * open the template editor and the fiscal printer wizard. A receipt goes from the output entry to
 * FiscalReceipts, which turns the document into a receipt source and prints it through the
 * selector, with ReceiptProgress as the progress display. Build plugs these services into the
 * output entry and the integrations, so the entry has to exist first. The two actions run later,
 * on demand, and do nothing while no company is open. Callbacks refer to the Composition and the
 * session, which must outlive them.
 */
#include "shell/parts/composition.h"
#include "shell/parts/program_parts.h"

#include "app/integrations/main_integrations.h"
#include "controls/forms/progress_session.h"
#include "output/documents/document_markup.h"
#include "output/fiscal/ui/fiscal_printer_wizard.h"
#include "output/render/print_renderer.h"
#include "output/render/print_xml_writers.h"
#include "output/sheets/ui/template_editor.h"
#include "platform/user_folders.h"
#include "platform/win1250.h"
#include "shell/main_window/row_pictures.h"
#include "store/company_settings.h"
#include "trade/documents/last_used_values.h"
#include "util/amounts/amounts.h"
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
        // An empty std::function throws when called, and goTo stays empty until the editor hands
        // its own function over through SetGoToPosition.
        if (goTo)
            goTo(line, column);
    }
    // Set by the SetGoToPosition callback in OpenTemplateEditor; each new call there replaces the
    // function held before.
    std::function<void(int line, int column)> goTo;
};

// The progress window while a receipt goes to the fiscal printer.
class ReceiptProgress : public app::ProgressDisplay {
public:
    explicit ReceiptProgress(controls::TMyDialogs& dialogs) : dialogs_(dialogs) {}
    void Open(const std::string& /*caption*/, const std::string& text) override
    {
        // Only the text reaches the window, the caption is dropped. If a session is still held,
        // the new one is made before the old one is destroyed.
        session_ = std::make_unique<controls::TProgressSession>(dialogs_, text, 1);
    }
    // Destroying the session is what ends the progress display; with none open this does nothing.
    void Close() override { session_.reset(); }

private:
    controls::TMyDialogs& dialogs_;
    std::unique_ptr<controls::TProgressSession> session_;
};

// The receipts the output entry prints on the fiscal printer selected at
// the company's start.
class FiscalReceipts : public output::FiscalReceiptOutput {
public:
    explicit FiscalReceipts(Composition& c) : c_(c), progress_(c.dialogs) {}

    // Both tests are needed: the selector exists from Build on, but it holds no printer when the
    // company's setting gave none.
    bool PrinterSetUp() const override { return c_.fiscalSelector && c_.fiscalSelector->Printer(); }
    // Copies the document into a source that the fiscal code can read, prints it and reports a
    // failure to the user. It uses the selector, the print kinds and the output entry without
    // testing them, so all three must be in place before a receipt is sent.
    void PrintReceipt(const output::DocumentPrintData& document) override
    {
        app::FiscalReceiptSource source{.DocumentKey = document.Key,
                                        .PaymentMethod = document.PaymentMethod,
                                        .BuyerNip = document.Buyer.Nip,
                                        .Positions = {},
                                        .PrintoutTitle = app::GetPrintoutTitle("paragon", "", *c_.printKinds),
                                        .BatchPrint = c_.output->State().BatchPrinting};
        // Prices and discounts keep all four decimals the document has.
        for (const output::PrintPosition& row : document.Positions)
            source.Positions.push_back({.Name = row.Name,
                                        .Unit = row.Unit,
                                        .Discount = util::FormatNumberSpec("%.4f", row.Discount),
                                        .Quantity = row.QuantityText,
                                        .Price = util::FormatNumberSpec("%.4f", row.Price),
                                        .VatLabel = row.VatLabel});
        // A failure is shown only when it brings an error text; a result that is neither printed
        // nor explained ends here without a message.
        const app::FiscalReceiptResult result = app::PrintFiscalReceipt(*c_.fiscalSelector, source, &progress_);
        if (!result.Printed && !result.Error.empty())
            c_.prompts.Show(result.Error, util::PromptKind::kWarning, util::PromptButtons::kOk);
    }

private:
    Composition& c_;
    // One display serves all receipts of this object: Open and Close make and drop the session
    // inside it.
    ReceiptProgress progress_;
};

// "Dr&ukarka fiskalna": the wizard over the program's fiscal printer.
void OpenFiscalPrinterWizard(Composition& c)
{
    app::Session& session = *c.session;
    if (!session.DatabasesOpen() || !c.fiscalSelector)
        return;
    // The header and NIP callbacks below each take a copy of this lambda. The copy holds only a
    // reference to the session, so it stays usable after this function returns, and it looks for
    // an open company at every call.
    const auto companies = [&session] {
        return trade::CompanyPrintServices{.Companies = session.DatabasesOpen() ? &session.Adresy() : nullptr};
    };
    // The window active now becomes the parent, so the wizard opens over a dialog it was started
    // from; the main window serves when none of the program's windows is active.
    QWidget* parent = QApplication::activeWindow() ? QApplication::activeWindow() : c.window.get();
    (void)output::RunFiscalPrinterWizard(
        parent, *c.fiscalSelector,
        output::FiscalWizardServices{
            .Prompts = &c.prompts,
            .CompanyPrintHeader = [companies] { return trade::GetCompanyForPrint(companies(), "Moja firma", 4); },
            .CompanyNip = [companies] { return trade::GetCompanyForPrint(companies(), "Moja firma", 12); },
            .LastInvoiceRemarks =
                [&session] {
                    return trade::ReadLastUsedValues(session.Ovconfig(), model::SectionCode::kSalesInvoice).Remarks;
                },
            .VatRates =
                [&c] {
                    std::vector<output::FiscalWizardRate> rates;
                    // Without a workspace there are no rates to offer, and the wizard gets an
                    // empty list.
                    if (!c.workspace)
                        return rates;
                    // The factor of 100 is applied to the raw value, in the type's own units, so a
                    // rate of 0.23 becomes 23 without passing through floating point here.
                    const trade::VatRateList& list = c.workspace->Rates();
                    // The list keeps each rate as a fraction; the printer takes
                    // the percentage.
                    for (int i = 0; i < list.Count(); ++i)
                        rates.push_back(
                            {.Name = list.Name(i), .Percent = Currency::FromRaw(list.Value(i).Raw() * 100)});
                    return rates;
                },
            .StoreSettings =
                [&session](const std::string& settings) {
                    store::CompanySettings(session.Ovconfig()).Printing().SetFiscalPrinter(settings);
                }});
}

// The picture of a kind in the template editor: its section's, as the
// lists show it.
QIcon KindIcon(const RowPictures& pictures, const output::ui::TemplateKindRow& row)
{
    using model::SectionCode;
    using output::ui::TemplateKindIcon;
    // These two icon kinds are settled first because they do not depend on the row's section; a
    // kEditor row gets an empty icon.
    if (row.Icon == TemplateKindIcon::kEditor)
        return {};
    if (row.Icon == TemplateKindIcon::kPayments)
        return QIcon(pictures.Picture({app::RowImageList::kDok2, 0}));
    const int code = model::ToInt(row.IconSection);
    // Sections 1 to 13 share one picture list that counts from zero: section 1 takes picture 0,
    // section 12 takes picture 11 and section 13 takes picture 12.
    if (code >= 1 && code <= 13)
        return QIcon(pictures.Picture({app::RowImageList::kDok, code >= 13 ? 12 : code - 1}));
    if (row.IconSection == SectionCode::kCompanies)
        return QIcon(pictures.Picture({app::RowImageList::kFirma, 0}));
    if (row.IconSection == SectionCode::kGoods)
        return QIcon(pictures.Picture({app::RowImageList::kTowar, 0}));
    // Every section not matched above falls back to the picture its report rows have.
    return QIcon(pictures.Picture(app::ReportRowLook(row.IconSection).Image));
}

// "Sz&ablony wydruków": the sample XML of the printouts made in this run
// written, then the editor over the company's templates.
void OpenTemplateEditor(Composition& c)
{
    app::Session& session = *c.session;
    // The main window is needed as well as the company, since its queries and kinds supply the
    // list of reports below.
    if (!session.DatabasesOpen() || !c.window)
        return;
    MainWindow& window = *c.window;
    // Done before the editor opens, because the same folder is handed to it as SampleXmlFolder.
    c.renderedXml.WriteTestXmlFiles(session.Folders().TestXml);
    store::TBiggerIniFile& settings = session.Ovconfig();
    const store::PrintSettings printing = store::CompanySettings(settings).Printing();
    // Read once and captured by value, so a change of this setting while the editor is open does
    // not alter the text template names it asks for.
    const bool withoutGross = printing.DeliveryNoteWithoutGross();
    // The sheet lists as the program keeps them in the common store.
    output::OutputEntry& entry = *c.output;
    // Without the common store the entry keeps the sheet lists it already has.
    if (store::TBiggerIniFile* parametry = entry.Parametry())
        entry.Sheets().Load(*parametry);
    std::vector<model::SectionCode> reports;
    const util::TStringList list = window.Queries().GetReportList(window.Kinds());
    // Each entry of the report list carries its section code as the attached integer; the order of
    // the list is kept.
    for (int i = 0; i < list.Count(); ++i)
        reports.push_back(model::SectionCodeFromInt(static_cast<int>(list.IntObjects(i))));
    // The pictures and the host are shared with the callbacks below, so they live as long as the
    // editor keeps those callbacks, even after this function has returned.
    auto pictures = std::make_shared<RowPictures>();
    // One host serves both RenderSheet and SetGoToPosition. That is what links them: a position
    // reported while a sheet is rendered reaches the function the editor has set on the same
    // object.
    auto host = std::make_shared<TemplatePreviewHost>(c.prompts);
    host->SetFooterRules(c.printFooter.get());
    const fs::path templates = session.Folders().Templates;
    // Placed by the main window, over the settings.
    output::ui::ShowTemplateEditor(
        &window,
        output::ui::TemplateEditorServices{
            .Prompts = &c.prompts,
            .TemplatesFolder = templates,
            .SampleXmlFolder = session.Folders().TestXml,
            .Sheets = &entry.Sheets(),
            .Parametry = entry.Parametry(),
            .Kinds = &window.Kinds(),
            .Reports = std::move(reports),
            .RrInUse = store::CompanySettings(settings).Documents().RrInvoices(),
            .KindIcon = [pictures](const output::ui::TemplateKindRow& row) { return KindIcon(*pictures, row); },
            .TextPrinting = printing.TextPrinting(),
            .TextTemplateName =
                [withoutGross](std::string_view kind) { return output::GetTextTemplateName(kind, withoutGross); },
            .PrintRawText = [&entry](const std::string& codes) { entry.PrintRawText(codes); },
            .OwnCompany =
                [&session](std::string& text) {
                    trade::WriteCompanyForPrint(text, trade::CompanyPrintServices{.Companies = &session.Adresy()},
                                                "Moja firma", false, 0);
                },
            .TextFooter = output::GetPrintFooter(output::kTextPrintoutFooter, c.printFooter->State().Title),
            .RenderSheet =
                [&entry, host, templates](std::string_view kind, const fs::path& sheet, const fs::path& xml) {
                    // Writers and renderer are made anew for each preview, while the host and the
                    // entry's sheets are shared. The writers come first because the renderer is
                    // given them by reference.
                    output::PrintXmlWriters writers;
                    output::PrintRenderer renderer(*host, entry.Sheets(), writers, templates);
                    return renderer.RenderHtml({.Kind = std::string(kind),
                                                .Source = platform::PathToWin1250(xml),
                                                .BuildXml = false,
                                                .SheetFile = sheet});
                },
            .OpenPreview = [&c](const fs::path& html) { c.printoutPreview.ShowPreview(html, "Podgląd"_w); },
            .RestoreFactoryTemplates =
                [&session, templates] {
                    // The callback returns nothing, so a copy that reports failure is passed on as
                    // an exception carrying the message.
                    if (!util::CopyFolderTree(session.FactoryTemplatesFolder(), templates, "",
                                              {.KeepDatedCopies = true}))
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
    // Runs after the output part, whose entry, footer rules and log of print XML are used here.
    // The order inside matters too: the selector is made before the integrations receive its
    // pointer.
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
                // The workspace is looked up at each call. Either a missing workspace or a kind
                // without a header store gives no record, and only then is the key read.
                if (!c.workspace)
                    return std::nullopt;
                const trade::DocumentStores stores = c.workspace->Stores(kind);
                if (!stores.Header)
                    return std::nullopt;
                return trade::DocumentRecord::Read(c.workspace->Context(kind), *stores.Header, nullptr, key);
            },
            .Open = [&c]() -> std::optional<output::CashVoucherPrintoutServices::OpenEntry> {
                // Describes the voucher from the document open in the editor. Company and issuer
                // come from the record as the editor shows it, not from a read of the store by
                // key; with no editor open there is no entry.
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
        // The integrations receive a plain pointer while the Composition stays the owner, so
        // replacing c.cashVouchers later would require setting it here again.
        c.integrations.SetCashVouchers(c.cashVouchers.get());
        // Settings, "Sz&ablony wydruków".
        c.openPrintTemplates = [&c] { OpenTemplateEditor(c); };

        // The fiscal printer: selected at each company's start from
        // "fisprint" (a text that does not read leaves none, the text
        // stays); receipts go to it through the output entry.
        c.fiscalSelector = std::make_unique<app::TFiscalPrinterSelector>(
            app::ProgramFiscalEnvironment(session.ProgramFolder(), c.prompts));
        // The setting arrives when a company starts, and the selector is found through the
        // Composition at that moment. The result is dropped on purpose: a failed load must not
        // stop the company from opening.
        c.startParts.SetFiscalPrinter([&c](const std::string& setting) {
            (void)app::LoadFiscalPrinterSettings(*c.fiscalSelector, setting, c.prompts);
        });
        c.fiscalReceipts = std::make_unique<FiscalReceipts>(c);
        // The output entry was built before the fiscal selector existed, so its fiscal output is
        // filled in afterwards through its services.
        c.output->Services().Fiscal = c.fiscalReceipts.get();
        c.integrations.SetFiscalPrinter(c.fiscalSelector.get());
        // Captures only the Composition, so the wizard sees the company and the window as they are
        // when the action is used.
        c.openFiscalPrinter = [&c] { OpenFiscalPrinterWizard(c); };
    }
    void WindowReady(Composition& /*c*/) override {}
};

}  // namespace

std::unique_ptr<ProgramPart> MakePrintersPart() { return std::make_unique<PrintersPart>(); }

}  // namespace orv::shell
