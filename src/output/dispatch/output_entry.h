#pragma once

// The output entry: every template printout leaves through OutputDocument,
// which opens the output dialog for a template kind and then carries out
// the chosen action in ExecuteOutput: print through the print job on the
// chosen printer, save as HTML, PDF or the print XML, hand an e-mail with the
// printout to the user's mail client, or upload it to a web server by FTP.
// The printout itself comes from a PrintoutSource.  Temporary files live in
// one private folder (mkdtemp, the user's alone), removed with the entry.
// Main thread only; texts are Windows-1250.

#include "app/mydocs/ftp_sending.h"
#include "model/section_codes.h"
#include "output/dispatch/output_request.h"
#include "output/print/html_to_pdf.h"
#include "output/print/print_options.h"
#include "output/render/print_footer.h"
#include "output/sheets/print_sheets.h"
#include "output/xml/document_print_data.h"
#include "platform/desktop_shell.h"
#include "util/prompts/user_prompts.h"

#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv::app {}
namespace orv::platform {
class TPrintSpool;
}
namespace orv::store {
class TBiggerIniFile;
}

namespace orv::output {

class FtpPasswordStore;
class OutputEntry;

// One rendering of a printout.
struct PrintoutRender {
    std::string Kind = {};
    // The print XML to transform; empty: the kind's XML is built.
    std::string SourceXml = {};
    // The target; empty: a new temporary ".html".
    std::filesystem::path HtmlFile = {};
    // For the HTML viewer (a PDF or a printed page).
    bool ForViewer = false;
    // The rendering goes to a file, an e-mail or the preview.
    bool ToFileOrPreview = false;
    // The rendering is the copy of a document.
    bool Copy = false;
};

// What a printout is made of.
class PrintoutSource {
public:
    virtual ~PrintoutSource() = default;
    // The HTML file written; empty when it failed (the user was told why).
    virtual std::filesystem::path RenderHtml(const PrintoutRender& render) = 0;
    // The print XML of the kind (the KSeF FA(3) file with ksef); empty when
    // it failed.
    virtual std::string BuildXml(std::string_view kind, bool ksef) = 0;
    // The kind's own printout title.
    virtual std::string Title(std::string_view kind) const = 0;
    virtual bool HasOriginalCopyMark(std::string_view kind) const = 0;
    virtual bool IsPortrait(std::string_view /*kind*/) const { return true; }
    // The printout language of the kind ("pl", "en" ...).
    virtual std::string PrintLanguage(std::string_view /*kind*/) const { return "pl"; }
    // One copy of the printout for a text printer: printer codes and text
    // in the printer's code page.  None: the kind has no text form here
    // and prints through its sheet.  Raises an Error with a Polish message
    // (naming the template file) when its text template cannot be read.
    virtual std::optional<std::string> TextPrintout(std::string_view /*kind*/) { return std::nullopt; }
    // The document printed, as its print data; null for printouts that are
    // not of one trade document.
    virtual const DocumentPrintData* DocumentData() const { return nullptr; }
    // The print XML of each page when the printout goes page by page.
    virtual std::vector<std::string> PageXmls(std::string_view /*kind*/) { return {}; }
    virtual int PositionCount() const { return 0; }
    // The e-mail address of the counterparty and its name; none when it has
    // no e-mail contact.
    struct MailRecipient {
        std::string Address;
        std::string Name;
    };
    virtual std::optional<MailRecipient> Recipient() const { return std::nullopt; }
    // The attachments of the document's positions: one list per position,
    // in order, an empty one for a position without any.
    virtual std::vector<PositionAttachments> PositionAttachmentLists() const { return {}; }
    // The section whose kind is printed (KSeF is offered for sales
    // documents).
    virtual model::SectionCode Section() const { return model::SectionCodeFromInt(0); }
    // ---- Series of invoices: the stored document printed (empty for other
    // printouts); a series prints, saves and mails several documents, one
    // after another, each selected before its job items, its file or its
    // message are prepared (and the first selected again afterwards).
    virtual std::string DocumentKey() const { return {}; }
    virtual int DocumentCount() const { return 1; }
    virtual void SelectDocument(int /*index*/) {}
};

// The fiscal printer, which takes the receipts while one is installed.
class FiscalReceiptOutput {
public:
    virtual ~FiscalReceiptOutput() = default;
    // A fiscal printer is installed and its settings read.
    virtual bool PrinterSetUp() const = 0;
    // Prints the receipt of the document on the fiscal printer; what goes
    // wrong is told to the user.
    virtual void PrintReceipt(const DocumentPrintData& document) = 0;
};

// Shows a rendered printout (the preview).
class PrintoutPreview {
public:
    virtual ~PrintoutPreview() = default;
    virtual void ShowPreview(const std::filesystem::path& htmlFile, const std::string& title) = 0;
};

enum class OutputDialogClose { kCancel, kNo, kConfirmed };

// The output dialog: shown modally on the request; it runs the confirm step
// (which calls ExecuteOutput for every action but e-mail).
class OutputDialogRunner {
public:
    virtual ~OutputDialogRunner() = default;
    virtual OutputDialogClose Run(OutputEntry& entry, OutputRequest& request) = 0;
};

// The state of the output that lives for the whole run.
struct OutputState {
    // Wins over the kind's own title for one call.
    std::string PrintoutTitle = {};
    // The last OutputDocument reached its execution step.
    bool OutputExecuted = false;
    // Documents are printed one after another without the dialog.
    bool BatchPrinting = false;
    // Empty: the default printer.
    std::string ChosenPrinter = {};
    // The request the last OutputDocument carried out; none when it was
    // cancelled or closed without output.
    std::optional<OutputRequest> Executed = {};
};

// Which items of the options menu the dialog shows.
struct OutputMenu {
    bool WebServer = false;
    bool Address = false;
    bool Sheets = false;
    bool Series = false;
    bool WithAttachments = false;
    bool Income = false;
};

struct OutputEntryServices {
    util::UserPrompts* Prompts = nullptr;
    // The company settings ("drukowanie", "ostatnie", "ftp", "towary") of
    // the current company; null: none.
    std::function<store::TBiggerIniFile*()> Settings = {};
    // The common store (the print sheets, "last"/"printhint") as it is open
    // now: it is opened anew with every company reload; null: none.
    std::function<store::TBiggerIniFile*()> Parametry = {};
    FtpPasswordStore* FtpPasswords = nullptr;
    // Null: CUPS for raw text jobs, none for the other printouts.
    platform::TPrintSpool* Spool = nullptr;
    PrintoutPreview* Preview = nullptr;
    std::filesystem::path TemplatesFolder = {};
    // The printers and the default one; null: those of CUPS.
    std::function<std::vector<std::string>()> PrinterNames = {};
    std::function<std::string()> DefaultPrinter = {};
    // HTML to PDF; null: HtmlFileToPdf.
    std::function<PdfFooter(const std::filesystem::path& html, const std::filesystem::path& pdf,
                            const std::string& subject, bool portrait)>
        HtmlToPdf = {};
    // Opens the system's printer settings after the message that no printer
    // is installed; null: platform::OpenPrinterSettings.
    std::function<bool()> OpenPrinterSettings = {};
    // Hands a message to the mail client; null: xdg-email.
    std::function<bool(const platform::TMailDraft&)> ComposeMail = {};
    // Starts an upload; null: TSendByFTP, its failures told through Prompts.
    std::function<void(app::FtpSendJob)> StartUpload = {};
    // Null: the host name's last address is neither missing nor a loopback
    // or any-address.
    std::function<bool()> NetworkAvailable = {};
    // A KSeF FA(3) writer exists for the document kinds.
    bool KsefWriterAvailable = false;
    // The company whose address the dialog's "Drukuj adres" and "Kopiuj
    // adres" print and copy (the open document's counterparty); null or
    // empty: the items stay hidden.
    std::function<std::string()> AddressCompany = {};
    std::function<void(const std::string& company)> PrintAddress = {};
    std::function<void(const std::string& company)> CopyAddress = {};
    // The fiscal printer of the receipts; null: none is installed.
    FiscalReceiptOutput* Fiscal = nullptr;
    // The pages of the ledger month and of the fixed-asset register; null:
    // none.
    PagedXmlSource* PagedXml = nullptr;
    // Raised while a series of invoices prints: no document is split.
    const PrintFooterRules* Footer = nullptr;
    // ---- Series of invoices: "Seria Faktur" is offered for the printed
    // document of the section and key, and starts a series over it (true:
    // set up; the dialog then closes without output); null: never offered.
    std::function<bool(model::SectionCode section, const std::string& key)> SeriesOffered = {};
    std::function<bool(model::SectionCode section, const std::string& key)> StartSeries = {};
};

struct OutputDocumentOptions {
    bool ShowDialog = true;
    // Without the dialog, carries out once more the action of the request
    // the last OutputDocument carried out (a document's companion
    // printout): the same printer and copies, or the same mail, or a file
    // of the same type beside that file.  Nothing carried out before: the
    // printer.
    bool RepeatExecuted = false;
};

class OutputEntry {
public:
    explicit OutputEntry(OutputEntryServices services);
    ~OutputEntry();
    OutputEntry(const OutputEntry&) = delete;
    OutputEntry& operator=(const OutputEntry&) = delete;

    void SetDialogRunner(OutputDialogRunner* runner) { runner_ = runner; }

    // False only when the dialog was closed with "Anuluj".
    bool OutputDocument(PrintoutSource& source, std::string_view kind, const std::string& title,
                        OutputDocumentOptions options = {});
    // Carries out the request's action for the current source.  False when
    // the user may choose again (a file not replaced or not deletable).  An
    // action that fails is told to the user through the prompts (raised
    // again when there are none) and gives true.
    [[nodiscard]] bool ExecuteOutput(OutputRequest& request);
    // Tells the user that the request's action failed with the error: a
    // warning through the prompts, or a line of the log without them.
    void ReportFailure(const OutputRequest& request, const std::exception& error);

    // The preview of the kind.
    void ShowPreview(std::string_view kind);

    // A text printer's printout (printer codes and text in the printer's
    // code page) sent unchanged as one raw job titled with the application
    // title: to the printer chosen in the settings ("drukowanie"/"drukarka")
    // when it is installed, else to the default printer.  The text
    // printouts call it once per copy; a failure is raised to them
    // (ERAWPrintError, ERAWPrintErrorPrinterName of output/print/raw_print.h).
    void PrintRawText(std::string_view text);

    OutputState& State() { return state_; }
    const OutputMenu& Menu() const { return menu_; }
    OutputEntryServices& Services() { return services_; }
    store::TBiggerIniFile* Settings() const { return services_.Settings ? services_.Settings() : nullptr; }
    store::TBiggerIniFile* Parametry() const { return services_.Parametry ? services_.Parametry() : nullptr; }
    PrintoutSource* Source() const { return source_; }
    // The print sheets (from the common store); SaveSheets writes them back.
    TArkuszeDokLista& Sheets() { return sheets_; }
    void SaveSheets();

    // The printout title of the kind: the caller's, else the source's.
    std::string PrintoutTitle(std::string_view kind) const;
    // Stores the chosen printer ("drukowanie"/"drukarka"; empty removes it).
    void SetChosenPrinter(const std::string& name);
    std::vector<std::string> PrinterNames() const;
    std::string DefaultPrinter() const;

    // A new empty file in the private temporary folder.
    std::filesystem::path MakeTempFileName(const std::string& extension);
    const std::filesystem::path& TempFolder();

private:
    OutputRequest PrepareRequest(std::string_view kind);
    // The request carried out again for kind, from the one carried out
    // last; none when its action cannot be repeated (a print XML saved).
    std::optional<OutputRequest> RepeatRequest(std::string_view kind, const OutputRequest& executed);
    bool Print(OutputRequest& request);
    // The request printed on the text printer ("drukowanie"/"tekstowo"),
    // Copies times; false when the source has no text form of the kind.
    bool PrintAsText(const OutputRequest& request);
    bool Save(OutputRequest& request);
    // The selected document saved into the target (a series saves each).
    void SaveDocument(const OutputRequest& request, const SaveTarget& target);
    bool Email(OutputRequest& request);
    // The selected document's message handed to the mail client (a series
    // hands one for each); false when the client did not take it.
    bool EmailDocument(const OutputRequest& request);
    bool Upload(OutputRequest& request);
    bool ExecuteAction(OutputRequest& request);
    bool RenderTo(std::string_view kind, const std::filesystem::path& target, const std::string& extension, bool copy);
    PdfFooter ConvertToPdf(const std::filesystem::path& html, const std::filesystem::path& pdf,
                           const std::string& subject, bool portrait);
    void Warn(const std::string& text);
    void ShowNoPrinterHelp();

    OutputEntryServices services_;
    OutputDialogRunner* runner_ = nullptr;
    PrintoutSource* source_ = nullptr;
    OutputState state_;
    OutputMenu menu_;
    TArkuszeDokLista sheets_;
    std::optional<std::filesystem::path> tempFolder_;
    int tempFiles_ = 0;
    std::vector<std::unique_ptr<app::TSendByFTP>> uploads_;
    std::unique_ptr<app::FtpSendReport> uploadReport_;
};

// The host name's last address is neither missing nor 127.0.0.1 or 0.0.0.0.
bool IsNetworkAvailable();

// The address of the first "mailto:" link of a contact markup; empty when
// there is none.
std::string FindMailtoAddress(std::string_view markup);

}  // namespace orv::output
