/*
 * Takes one printout from its source to paper, to a file, to a mail draft or to an FTP upload.
 * OutputDocument makes the given source current, builds a request for the kind, and then either
 * carries it out at once or lets the dialog fill it in. ExecuteOutput leads to the method of the
 * action and turns an exception into a message. The actions pull HTML, XML or raw text from the
 * current source, so they have work to do only while an OutputDocument call is running. The title,
 * menu and chosen printer are shared through the entry's members, and the files made on the way
 * stay in one temporary folder until the entry is destroyed.
 */
#include "output/dispatch/output_entry.h"

#include "output/dispatch/ftp_password.h"
#include "output/dispatch/print_pages.h"
#include "output/print/html_to_pdf.h"
#include "output/print/my_print.h"
#include "output/print/raw_print.h"
#include "platform/desktop_shell.h"
#include "platform/error.h"
#include "platform/log.h"
#include "platform/print_spool.h"
#include "platform/printers.h"
#include "platform/win1250.h"
#include "store/bigger_ini_file.h"
#include "store/company_settings.h"
#include "util/files/file_names.h"
#include "util/files/files.h"
#include "util/prompts/user_prompts.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <system_error>

namespace orv::output {

using namespace orv::literals;
namespace fs = std::filesystem;

namespace {

// Section of the company settings that holds the printer and the print options. The text is a
// stored key: with another value the settings already saved would no longer be found.
constexpr const char* kPrinting = "drukowanie";

// Failures of an upload, told on the main thread.
class PromptsUploadReport : public app::FtpSendReport {
public:
    explicit PromptsUploadReport(util::UserPrompts* prompts) : prompts_(prompts) {}
    void ClearHint() override {}
    void Warn(const std::string& text) override
    {
        // Without prompts the message is dropped here, while OutputEntry::Warn writes it to the
        // log instead.
        if (prompts_)
            prompts_->Show(text, util::PromptKind::kWarning, util::PromptButtons::kOk);
    }

private:
    // Not owned. It has to outlive the entry, whose running uploads may still report through it.
    util::UserPrompts* prompts_;
};

// Cuts blanks from both ends and leaves those inside. Control characters such as tab, CR and LF
// count as blank, and a text of blanks alone becomes empty.
std::string Trimmed(std::string text)
{
    // The parameter is unsigned because Windows-1250 letters lie above 127: as a signed char they
    // would be negative and would be cut like blanks.
    const auto notBlank = [](unsigned char c) { return c > ' '; };
    text.erase(text.begin(), std::find_if(text.begin(), text.end(), notBlank));
    // base() of the reverse iterator points just behind the last character kept, so the erase
    // starts at the first trailing blank.
    text.erase(std::find_if(text.rbegin(), text.rend(), notBlank).base(), text.end());
    return text;
}

// A name unique among the names given: " (1)", " (2)" ... before its
// extension.
std::string UniqueName(const std::vector<std::string>& taken, const std::string& name)
{
    const auto has = [&taken](const std::string& candidate) {
        return std::find(taken.begin(), taken.end(), candidate) != taken.end();
    };
    if (!has(name))
        return name;
    // Only the last dot starts the extension. With "a.pdf" and "a (1).pdf" taken, "a.pdf" becomes
    // "a (2).pdf"; a name without a dot gets the number at its end.
    const std::size_t dot = name.rfind('.');
    const std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
    const std::string extension = dot == std::string::npos ? std::string() : name.substr(dot);
    // The list of taken names is finite, so some number is free and the loop ends.
    for (int n = 1;; ++n) {
        std::string candidate = stem + " (" + std::to_string(n) + ")" + extension;
        if (!has(candidate))
            return candidate;
    }
}

// The text of an error for a message: our own errors speak Windows-1250,
// those of the libraries and the system UTF-8.
std::string ReasonOf(const std::exception& error)
{
    // The pointer form of dynamic_cast gives null for a foreign exception instead of throwing, and
    // so it picks the conversion. Converting the text of our own errors as well would garble their
    // Polish letters.
    return dynamic_cast<const Error*>(&error) ? std::string(error.what()) : platform::Utf8ToWin1250(error.what());
}

// The source is left at its first document, however the output ends.
class FirstDocumentAfterwards {
public:
    explicit FirstDocumentAfterwards(PrintoutSource& source) : source_(source) {}
    // Runs on a return, a break and an exception alike. A destructor is noexcept by default, so
    // SelectDocument(0) must not throw here: that would end the program.
    ~FirstDocumentAfterwards() { source_.SelectDocument(0); }
    FirstDocumentAfterwards(const FirstDocumentAfterwards&) = delete;
    FirstDocumentAfterwards& operator=(const FirstDocumentAfterwards&) = delete;

private:
    PrintoutSource& source_;
};

// The file of a later document of a series beside the file chosen for the
// first: the chosen name with the first document's title in it replaced by
// the document's own (or the title added), numbered while a file of that
// name exists.  Titles are made safe for file names.
SaveTarget SeriesDocumentFile(const SaveTarget& chosen, const std::string& firstTitle, const std::string& title)
{
    std::string stem = util::ExtractFileNameWithoutExt(platform::PathToWin1250(chosen.File));
    // An empty title is ruled out first because find would report it at position 0, and the new
    // title would then be put in front of the name instead of behind it.
    const std::size_t at = firstTitle.empty() ? std::string::npos : stem.find(firstTitle);
    // With the first title "Faktura 1" and the title "Faktura 2", the chosen "Faktura 1.pdf" leads
    // to "Faktura 2.pdf", while a chosen "marzec.pdf" leads to "marzec Faktura 2.pdf".
    if (at != std::string::npos)
        stem.replace(at, firstTitle.size(), title);
    else
        stem += " " + title;
    return {.File = util::MakeNumberedFileName(chosen.File.parent_path(), stem, chosen.File.extension().string()),
            .Extension = chosen.Extension};
}

}  // namespace

// Looks at the addresses this machine's own name resolves to. No connection to the FTP server is
// tried, so true does not prove that the server can be reached.
bool IsNetworkAvailable()
{
    // The zeroed buffer and the length one short of it keep the name terminated even when
    // gethostname has to cut it.
    char host[256] = {};
    if (gethostname(host, sizeof(host) - 1) != 0)
        return false;
    addrinfo hints{};
    // Restricting the lookup to IPv4 is what makes the cast to sockaddr_in in the loop valid.
    hints.ai_family = AF_INET;
    addrinfo* found = nullptr;
    if (getaddrinfo(host, nullptr, &hints, &found) != 0 || !found)
        return false;
    // Each readable address overwrites the one before, so the last one decides: a loopback address
    // followed by a network address gives true, the reverse order false.
    std::string last;
    for (const addrinfo* address = found; address; address = address->ai_next) {
        char text[INET_ADDRSTRLEN] = {};
        const auto* ipv4 = reinterpret_cast<const sockaddr_in*>(address->ai_addr);
        if (inet_ntop(AF_INET, &ipv4->sin_addr, text, sizeof(text)))
            last = text;
    }
    // The list belongs to the caller of getaddrinfo; the text of the address was copied out before
    // it is freed.
    freeaddrinfo(found);
    return !last.empty() && last != "127.0.0.1" && last != "0.0.0.0";
}

std::string FindMailtoAddress(std::string_view markup)
{
    const std::size_t start = markup.find("mailto:");
    if (start == std::string_view::npos)
        return {};
    // Skips the seven characters of "mailto:".
    const std::size_t from = start + 7;
    // The address ends before the first quote, apostrophe, angle bracket or space. When none
    // follows, the whole rest of the markup is taken.
    const std::size_t end = markup.find_first_of("\"'<> ", from);
    return std::string(markup.substr(from, end == std::string_view::npos ? std::string_view::npos : end - from));
}

OutputEntry::OutputEntry(OutputEntryServices services) : services_(std::move(services))
{
    // Settings() works through services_, which is the first member and so is already in place
    // here.
    if (Settings())
        state_.ChosenPrinter = Settings()->ReadString(kPrinting, "drukarka", "");
    // Uploads keep reporting to this object after Upload has returned, so it is made once and kept
    // as long as the entry.
    uploadReport_ = std::make_unique<PromptsUploadReport>(services_.Prompts);
}

OutputEntry::~OutputEntry()
{
    // Must come first. The uploads read files from the temporary folder removed below and report
    // to uploadReport_, which is declared after uploads_ and would otherwise be destroyed before
    // them.
    uploads_.clear();
    if (tempFolder_) {
        // The error_code form is used because an exception must not leave a destructor; files that
        // cannot be removed are left behind.
        std::error_code ignored;
        fs::remove_all(*tempFolder_, ignored);
    }
}

const fs::path& OutputEntry::TempFolder()
{
    // The folder is made at the first call and kept, so an entry that needs no temporary file
    // leaves none on the disk.
    if (!tempFolder_)
        tempFolder_ = platform::MakePrivateTempFolder("orvanta-");
    return *tempFolder_;
}

fs::path OutputEntry::MakeTempFileName(const std::string& extension)
{
    fs::path file;
    // The counter is shared with the message folders of EmailDocument, so the numbers of the files
    // may have gaps: page 1, its PDF 2, the message folder 3, the next page 4.
    do
        file = TempFolder() / ("orvanta~" + std::to_string(++tempFiles_) + extension);
    while (fs::exists(file));
    // Creates the file at once, so the path handed out already exists; whoever fills it has to
    // write over an empty file.
    std::ofstream(file, std::ios::binary).flush();
    return file;
}

std::string OutputEntry::PrintoutTitle(std::string_view kind) const
{
    // A title given to OutputDocument stays the same for each document of a series. Only when it
    // is empty does the source answer, and then the title can follow the selected document.
    if (!state_.PrintoutTitle.empty())
        return state_.PrintoutTitle;
    return source_ ? source_->Title(kind) : std::string(kind);
}

void OutputEntry::SetChosenPrinter(const std::string& name)
{
    // Kept in memory even without settings. With settings, PrepareRequest reads the stored value
    // again, so the two have to agree.
    state_.ChosenPrinter = name;
    if (!Settings())
        return;
    // A deleted key reads back as the empty default, which stands for the default printer.
    if (name.empty())
        Settings()->DeleteKey(kPrinting, "drukarka");
    else
        Settings()->WriteString(kPrinting, "drukarka", name);
}

std::vector<std::string> OutputEntry::PrinterNames() const
{
    return services_.PrinterNames ? services_.PrinterNames() : platform::PrinterNames();
}

std::string OutputEntry::DefaultPrinter() const
{
    return services_.DefaultPrinter ? services_.DefaultPrinter() : platform::DefaultPrinterName();
}

void OutputEntry::SaveSheets()
{
    // Does nothing when no common store is open; the sheets then remain only in memory.
    if (store::TBiggerIniFile* parametry = Parametry())
        sheets_.Save(*parametry);
}

// Builds a fresh request and renews the chosen printer, the sheets and the menu for the kind. The
// source is used without a check, so OutputDocument sets it before the call.
OutputRequest OutputEntry::PrepareRequest(std::string_view kind)
{
    OutputRequest request;
    request.Kind = std::string(kind);
    // Read anew for each request because the settings are those of the current company, which may
    // have changed since the entry was built.
    if (Settings())
        state_.ChosenPrinter = Settings()->ReadString(kPrinting, "drukarka", "");
    const int section = static_cast<int>(source_->Section());
    // Both are needed: a writer and one of these sections. SaveDocument later relies on this flag
    // to tell what the first file type means.
    request.KsefOffered = services_.KsefWriterAvailable &&
                          (section == 1 || section == 7 || section == 8 || section == 10 || section == 13);
    if (store::TBiggerIniFile* parametry = Parametry())
        sheets_.Load(*parametry);
    // Create asks for an entry to be added for a kind not yet known, because the result is used
    // right below.
    TArkuszeDok* sheets = sheets_.FindOrAdd(kind, {.Create = true});
    // Cleared first, so that no item of the previous kind stays visible.
    menu_ = {};
    menu_.WebServer = kind == "cennik";
    menu_.Sheets = sheets->Sheets.Count() > 1;
    // Sections 1 and 3 to 13 qualify but not 2; the two kinds named here qualify whatever their
    // section. The company is asked for last, after its function is known to be set, since calling
    // an empty std::function throws.
    const bool addressKind = section == 1 || (section >= 3 && section <= 13) || kind == "wezwanie" || kind == "kpkw";
    menu_.Address = addressKind && services_.AddressCompany && services_.PrintAddress && services_.CopyAddress &&
                    !services_.AddressCompany().empty();
    // ---- Series of invoices.
    menu_.Series = services_.SeriesOffered && services_.StartSeries &&
                   services_.SeriesOffered(source_->Section(), source_->DocumentKey());
    // Unlike the address test above, this range includes section 2.
    const bool documentKind = section >= 1 && section <= 13;
    const bool attachmentsOn = Settings() && store::CompanySettings(*Settings()).Goods().Attachments();
    // When the setting is off or the section lies outside the range, the lists stay empty, and
    // EmailDocument finds nothing to add even if attachments are asked for.
    if (attachmentsOn && documentKind) {
        request.AttachmentLists = source_->PositionAttachmentLists();
        menu_.WithAttachments = AnyAttachment(request.AttachmentLists);
    }
    return request;
}

bool OutputEntry::OutputDocument(PrintoutSource& source, std::string_view kind, const std::string& title,
                                 OutputDocumentOptions options)
{
    // An output started from another's dialog (the address printout) gives
    // the outer one back its source, title and menu.
    struct Reset {
        // Takes the old values before they are overwritten below and puts them back on every way
        // out, exceptions included. It also keeps source_ from pointing at a caller's source after
        // the call. Executed and OutputExecuted are left out on purpose of the restore: they
        // describe the output just done.
        OutputEntry& entry;
        PrintoutSource* source;
        std::string title;
        OutputMenu menu;
        ~Reset()
        {
            entry.state_.PrintoutTitle = title;
            entry.source_ = source;
            entry.menu_ = menu;
        }
    } reset{*this, source_, state_.PrintoutTitle, menu_};
    // Has to follow the guard above, which saves the old pointer, and precede PrepareRequest,
    // which uses the new one.
    source_ = &source;
    state_.PrintoutTitle = title;

    OutputRequest request = PrepareRequest(kind);
    // The last request is taken out before anything else happens, so a cancelled dialog leaves
    // nothing to repeat. The reset is needed because an optional that was moved from still holds a
    // value.
    const std::optional<OutputRequest> executed = std::move(state_.Executed);
    state_.Executed.reset();
    state_.OutputExecuted = false;
    if (options.RepeatExecuted && executed) {
        // None means that a print XML was saved last. That counts as done, and with Executed left
        // empty a further repeat starts from a plain request.
        std::optional<OutputRequest> repeated = RepeatRequest(kind, *executed);
        if (!repeated)
            return true;
        request = std::move(*repeated);
    }
    // Without a dialog nobody can choose again, so a false from ExecuteOutput, such as a file the
    // user would not replace, is ignored. If it throws, the two lines below are skipped and the
    // output does not count as executed.
    if (state_.BatchPrinting || !options.ShowDialog || options.RepeatExecuted || !runner_) {
        (void)ExecuteOutput(request);
        state_.OutputExecuted = true;
        state_.Executed = std::move(request);
        return true;
    }
    // The dialog changes the request in place, so from here on it holds the user's choices.
    switch (runner_->Run(*this, request)) {
    case OutputDialogClose::kCancel: return false;
    case OutputDialogClose::kNo: return true;
    case OutputDialogClose::kConfirmed: break;
    }
    state_.OutputExecuted = true;
    // The dialog's confirm step has already carried out the other actions. Mail alone is left
    // until the dialog is closed; running the others here too would do them twice.
    if (request.Action == OutputAction::kEmail)
        (void)ExecuteOutput(request);
    // Moved away last, since the mail step above still needs the request.
    state_.Executed = std::move(request);
    return true;
}

std::optional<OutputRequest> OutputEntry::RepeatRequest(std::string_view kind, const OutputRequest& executed)
{
    // Prepared anew so that the attachments, the menu and the KSeF flag fit the new kind. Only the
    // action, the copies and the PDF choice come from the old request; its FTP data is not taken
    // over.
    OutputRequest request = PrepareRequest(kind);
    request.Action = executed.Action;
    request.Copies = executed.Copies;
    request.AsPdf = executed.AsPdf;
    if (executed.Action != OutputAction::kSaveToFile)
        return request;
    const SaveTarget target = ResolveSaveTarget(executed.FileTypes, executed.SaveFilterIndex, executed.SaveFile);
    // A print XML holds the whole document already.
    if (target.Extension != ".html" && target.Extension != ".pdf")
        return std::nullopt;
    // Both are switched off so that the rebuilt list has just the plain types: 1 for HTML and 2
    // for PDF, as the index below expects.
    request.KsefOffered = false;
    request.VariantsOffered = false;
    request.FileTypes = BuildSaveFileTypes({});
    request.FileTypesBuilt = true;
    request.SaveFilterIndex = target.Extension == ".pdf" ? 2 : 1;
    const std::string title = util::MakeSafeFileName(PrintoutTitle(kind), "_", false);
    // A file saved as "Faktura.pdf" with the title "List" leads to "Faktura List.pdf", with a
    // number added while that name exists. Save therefore finds no file to ask about.
    request.SaveFile =
        util::MakeNumberedFileName(target.File.parent_path(),
                                   util::ExtractFileNameWithoutExt(platform::PathToWin1250(target.File)) + " " + title,
                                   target.Extension);
    return request;
}

bool OutputEntry::ExecuteOutput(OutputRequest& request)
{
    // No source means that no OutputDocument call is running; there is nothing to do, and true
    // lets the caller finish.
    if (!source_)
        return true;
    try {
        return ExecuteAction(request);
    } catch (const std::exception& error) {
        // With nobody to tell, the original exception goes on to the caller unchanged.
        if (!services_.Prompts)
            throw;
        ReportFailure(request, error);
        // True although the action failed: false is kept for the case where the user should choose
        // again.
        return true;
    }
}

void OutputEntry::ReportFailure(const OutputRequest& request, const std::exception& error)
{
    std::string action;
    switch (request.Action) {
    case OutputAction::kPrint: action = "Drukowanie nie powiodło się."_w; break;
    case OutputAction::kEmail: action = "Przygotowanie wiadomości e-mail nie powiodło się."_w; break;
    case OutputAction::kSaveToFile:
        action =
            request.SaveFile.empty()
                ? "Zapis do pliku nie powiódł się."_w
                : "Zapis do pliku „"_w + platform::PathToWin1250(request.SaveFile.filename()) + "” nie powiódł się."_w;
        break;
    case OutputAction::kWebServer: action = "Wysłanie na WWW nie powiodło się."_w; break;
    }
    // Goes on its own line below the action, or is left out together with the line break when the
    // error has no text.
    const std::string reason = ReasonOf(error);
    const std::string text = reason.empty() ? action : action + "\r\n" + reason;
    if (services_.Prompts)
        services_.Prompts->Show(text, util::PromptKind::kWarning, util::PromptButtons::kOk);
    else
        platform::LogLine(action + " " + reason);
}

void OutputEntry::Warn(const std::string& text)
{
    if (services_.Prompts)
        services_.Prompts->Show(text, util::PromptKind::kWarning, util::PromptButtons::kOk);
    else
        platform::LogLine(text);
}

PdfFooter OutputEntry::ConvertToPdf(const fs::path& html, const fs::path& pdf, const std::string& subject,
                                    bool portrait)
{
    // Both ways tell whether the page-number footer was added. Callers treat a missing footer as a
    // warning, because the PDF itself was made.
    return services_.HtmlToPdf ? services_.HtmlToPdf(html, pdf, subject, portrait)
                               : HtmlFileToPdf(html, pdf, subject, portrait);
}

bool OutputEntry::ExecuteAction(OutputRequest& request)
{
    // Of the four, only Save can return false; the others settle their failures by a message or an
    // exception.
    switch (request.Action) {
    case OutputAction::kPrint: return Print(request);
    case OutputAction::kEmail: return Email(request);
    case OutputAction::kSaveToFile: return Save(request);
    case OutputAction::kWebServer: return Upload(request);
    }
    return true;
}

void OutputEntry::ShowPreview(std::string_view kind)
{
    if (!source_ || !services_.Preview)
        return;
    try {
        // No target is named, so the source writes a temporary file of its own.
        const fs::path html = source_->RenderHtml({.Kind = std::string(kind), .ToFileOrPreview = true});
        // An empty path means that the source has already told the user why, so no second message
        // follows.
        if (!html.empty())
            services_.Preview->ShowPreview(html, PrintoutTitle(kind));
    } catch (const std::exception& error) {
        Warn("Nie można pokazać podglądu wydruku.\r\n"_w + ReasonOf(error));
    }
}

void OutputEntry::PrintRawText(std::string_view text)
{
    // Read straight from the settings, not from the state, so a printer chosen while there are no
    // settings has no effect on raw text.
    const std::string chosen = Settings() ? Settings()->ReadString(kPrinting, "drukarka", "") : std::string();
    const std::string title = services_.Footer ? services_.Footer->State().Title : PrintFooterState{}.Title;
    // Used only when no spool was injected. It is a local, and RawPrintDocument has to be finished
    // with it on return.
    platform::TCupsPrintSpool cups;
    RawPrintDocument(services_.Spool ? *services_.Spool : cups,
                     {.Names = [this] { return PrinterNames(); }, .DefaultName = [this] { return DefaultPrinter(); }},
                     ChooseTextPrinter(chosen, PrinterNames()), title, text);
}

void OutputEntry::ShowNoPrinterHelp()
{
    // Without prompts the message is skipped, but the printer settings are opened all the same.
    if (services_.Prompts)
        services_.Prompts->Show("Aby można było drukować, należy zainstalować drukarkę."_w,
                                util::PromptKind::kInformation, util::PromptButtons::kOk);
    // Then the place where a printer is added.
    (void)(services_.OpenPrinterSettings ? services_.OpenPrinterSettings() : platform::OpenPrinterSettings());
}

bool OutputEntry::PrintAsText(const OutputRequest& request)
{
    store::TBiggerIniFile* settings = Settings();
    // False means not handled here, and Print then goes on with the sheet. That holds as well for
    // a request without copies.
    if (!settings || !store::CompanySettings(*settings).Printing().TextPrinting() || request.Copies <= 0)
        return false;
    // The text is built once and sent again for each copy.
    const std::optional<std::string> text = source_->TextPrintout(request.Kind);
    if (!text)
        return false;
    // Each copy is a job of its own. If one fails, its exception ends the loop, and the copies
    // sent before it remain sent.
    for (int copy = 0; copy < request.Copies; ++copy)
        PrintRawText(*text);
    return true;
}

bool OutputEntry::Print(OutputRequest& request)
{
    // A receipt goes to the fiscal printer alone while one is installed.
    if (request.Kind == "paragon" && services_.Fiscal && services_.Fiscal->PrinterSetUp()) {
        // A receipt without document data ends with a warning; it does not fall back to an
        // ordinary printer.
        if (const DocumentPrintData* document = source_->DocumentData())
            services_.Fiscal->PrintReceipt(*document);
        else
            Warn("Nie można odczytać paragonu do wydruku na drukarce fiskalnej."_w);
        return true;
    }
    // Checked after the receipt, which needs no ordinary printer, and before both the text and the
    // sheet route, which do.
    const std::vector<std::string> printers = PrinterNames();
    if (printers.empty()) {
        ShowNoPrinterHelp();
        return true;
    }
    if (PrintAsText(request))
        return true;
    store::TBiggerIniFile* settings = Settings();
    // Reads one print option, or gives its default when there are no settings.
    const auto option = [settings](const char* key, bool fallback) {
        return settings ? settings->ReadBool(kPrinting, key, fallback) : fallback;
    };
    const std::string& kind = request.Kind;
    // The values that hold for the whole job. A negative number of extra copies in the settings
    // counts as 0, and a missing one as 1.
    PrintPageSetup setup{.Kind = kind,
                         .Caption = PrintoutTitle(kind),
                         .Mark = source_->HasOriginalCopyMark(kind),
                         .Copies = request.Copies,
                         .ExtraCopies = settings ? std::max(0, settings->ReadInteger(kPrinting, "kopi", 1)) : 1,
                         .PrintOriginal = option("oryg", true),
                         .PageNumbers = option("numery_stron", true),
                         .Foreign = source_->PrintLanguage(kind) != "pl",
                         .Portrait = source_->IsPortrait(kind),
                         .Margins = settings ? ReadPortraitMargins(*settings) : PortraitMargins{},
                         .PageList = {},
                         .InvoicePages = false};
    // The ledger month and the fixed-asset register print page by page;
    // a document whose positions do not fit its last page is split, unless
    // a series prints.
    const int perPage = GetPositionsPerPage(kind, true, true);
    // A series steps through its documents by a fixed number of items each, so it must not be
    // split by the positions of one document.
    const bool series = services_.Footer && services_.Footer->SeriesPrinting();
    if (kind == "zeszyt" || kind == "srodkitrw") {
        // These kinds leave InvoicePages false: their pages come from their own source and are not
        // parts of a split invoice.
        if (services_.PagedXml)
            setup.PageList = GetPagedXml(kind, *services_.PagedXml);
    } else if (option("dzielenie", true) && perPage != 0 && perPage < source_->PositionCount() && !series) {
        // With room for 20 positions, a document of 25 is split and one of exactly 20 is not; 0
        // means that the kind has no limit. If the source gives no pages, the flag below stays
        // false.
        setup.PageList = source_->PageXmls(kind);
        setup.InvoicePages = !setup.PageList.empty();
    }
    // A printer no longer installed gives way to the default one.
    std::string printer = state_.ChosenPrinter;
    // Only the local name is cleared. The stored choice remains, so the printer is used again once
    // it is back.
    if (std::find(printers.begin(), printers.end(), printer) == printers.end())
        printer.clear();

    // Taken when no spool was injected, unlike in PrintRawText, which falls back to CUPS. It is
    // declared before the job so that it outlives it.
    platform::TRecordingPrintSpool noSpool;
    TMyPrint job(services_.Spool ? *services_.Spool : noSpool,
                 {.Names = [this] { return PrinterNames(); }, .DefaultName = [this] { return DefaultPrinter(); }});
    // The items of one document, copies included by the setup; a series multiplies it below.
    const int count = PrintItemCount(setup);
    const bool viewer = settings ? settings->ReadBool(kPrinting, "viewer", true) : true;
    // The kind is copied into the function, but the source is looked up through the entry at each
    // call, so the page shows whatever document is selected at that moment.
    PrintPagePreparer preparer(setup, [this, kind, viewer](const std::string& xml, bool copy) {
        return source_->RenderHtml({.Kind = kind, .SourceXml = xml, .ForViewer = viewer, .Copy = copy});
    });
    // ---- Series of invoices: the items of each document in turn, each
    // document's printed under its own title.
    const int documents = std::max(1, source_->DocumentCount());
    if (documents > 1)
        job.SetOnPreparePage([this, kind, count, preparer](int index, TPreparedPage& page) mutable {
            // The job numbers its items straight through. With 3 items per document, index 4 is
            // item 1 of document 1, both counted from 0. The document must be selected before the
            // item is prepared.
            source_->SelectDocument(index / count);
            preparer(index % count, page);
            // Set after the preparer has run, so that the title of the selected document replaces
            // the one caption shared by the setup.
            page.Caption = source_->Title(kind);
        });
    else
        job.SetOnPreparePage(std::move(preparer));
    const TPrintResult result = job.PrintHtml(count * documents, printer);
    // The job has moved the selection to the last document; later readers of the source expect the
    // first.
    source_->SelectDocument(0);
    if (result.Outcome == TPrintOutcome::NoPrinter)
        ShowNoPrinterHelp();
    else if (result.Outcome == TPrintOutcome::Failed)
        Warn("Drukowanie nie powiodło się."_w + (result.Message.empty() ? "" : "\r\n" + result.Message));
    // Only the first title is named, so a long series gives one message and not one for each
    // document.
    if (!result.WithoutFooter.empty())
        Warn("Nie można dodać stopki z numerami stron do wydruku „"_w + result.WithoutFooter.front() +
             "”.\r\nWydruk wysłano do drukarki bez stopki."_w);
    return true;
}

// Writes one rendering to the target. HTML goes there directly, while a PDF is converted from a
// temporary page. False means that the source could not render it and has already said so.
bool OutputEntry::RenderTo(std::string_view kind, const fs::path& target, const std::string& extension, bool copy)
{
    if (extension == ".html")
        return !source_
                    ->RenderHtml({.Kind = std::string(kind), .HtmlFile = target, .ToFileOrPreview = true, .Copy = copy})
                    .empty();
    // The converter reads this page as a viewer would, hence ForViewer; the target itself is
    // touched only by the conversion.
    const fs::path html = source_->RenderHtml({.Kind = std::string(kind),
                                               .HtmlFile = MakeTempFileName(".html"),
                                               .ForViewer = true,
                                               .ToFileOrPreview = true,
                                               .Copy = copy});
    if (html.empty())
        return false;
    // A missing footer is told, but the file counts as saved.
    if (ConvertToPdf(html, target, PrintoutTitle(kind), source_->IsPortrait(kind)) == PdfFooter::kLeftOut)
        Warn("Nie można dodać stopki z numerami stron do pliku „"_w + platform::PathToWin1250(target.filename()) +
             "”.\r\nPlik zapisano bez stopki."_w);
    return true;
}

bool OutputEntry::Save(OutputRequest& request)
{
    const SaveTarget target = ResolveSaveTarget(request.FileTypes, request.SaveFilterIndex, request.SaveFile);
    const std::string name = platform::PathToWin1250(target.File);
    util::UserPrompts* prompts = services_.Prompts;
    // Without prompts nobody can agree to the replacement, so an existing file is kept and false
    // is returned.
    if (fs::exists(target.File)) {
        if (!prompts || prompts->Show(name + " już istnieje.\r\nCzy chcesz go zamienić?"_w, util::PromptKind::kWarning,
                                      util::PromptButtons::kYesNo) != util::kPromptYes)
            return false;
        std::error_code error;
        // The error code only keeps this from throwing; whether the file is really gone is decided
        // by the second check of its existence.
        fs::remove(target.File, error);
        if (fs::exists(target.File)) {
            // The pointer cannot be null here: without prompts the method has already returned
            // above.
            prompts->Show("Nie można usunąć pliku „"_w + platform::PathToWin1250(target.File.filename()) + "”."_w,
                          util::PromptKind::kWarning, util::PromptButtons::kOk);
            return false;
        }
    }
    if (target.Extension != ".html" && target.Extension != ".pdf" && target.Extension != ".xml") {
        // ".csv" and ".xls": nothing here makes them; the file is only opened.
        if (!platform::OpenWithDefaultProgram(target.File.string()))
            Warn("Nie można otworzyć pliku „"_w + platform::PathToWin1250(target.File.filename()) + "”."_w);
        return true;
    }
    // ---- Series of invoices: every document into a file of its own
    // beside the chosen one, named after it.
    const FirstDocumentAfterwards reset(*source_);
    // Read while the first document is still selected. It is the text that SeriesDocumentFile
    // looks for in the chosen name, so both titles have to be made fit for a file name in the same
    // way.
    const std::string firstTitle = util::MakeSafeFileName(PrintoutTitle(request.Kind), " ", false);
    // At least one pass, even when the source reports no documents.
    for (int document = 0; document < std::max(1, source_->DocumentCount()); ++document) {
        source_->SelectDocument(document);
        SaveTarget file = target;
        // Only the chosen file was checked for replacement. The later ones get a free name
        // instead, so no question interrupts the series.
        if (document > 0)
            file =
                SeriesDocumentFile(target, firstTitle, util::MakeSafeFileName(PrintoutTitle(request.Kind), " ", false));
        SaveDocument(request, file);
    }
    return true;
}

void OutputEntry::SaveDocument(const OutputRequest& request, const SaveTarget& target)
{
    const std::string& kind = request.Kind;
    if (target.Extension == ".xml") {
        // The first file type means KSeF only when it was offered; otherwise the same index stands
        // for another type, and the ordinary print XML is built.
        const bool ksef = request.KsefOffered && request.SaveFilterIndex == 1;
        const std::string xml = source_->BuildXml(kind, ksef);
        // An empty XML writes nothing and brings no message here. The text is converted because
        // the program holds Windows-1250 and the file is written as UTF-8.
        if (!xml.empty() && !util::TryWriteStringToFile(platform::Win1250ToUtf8(xml), target.File) && services_.Prompts)
            services_.Prompts->Show("Nie można zapisać pliku „"_w + platform::PathToWin1250(target.File.filename()) +
                                        "”."_w,
                                    util::PromptKind::kWarning, util::PromptButtons::kOk);
        return;
    }
    const SaveFileTypeOptions offered{.KsefOffered = request.KsefOffered, .VariantsOffered = request.VariantsOffered};
    const SaveVariant variant = SaveVariantOf(request.SaveFilterIndex, offered, target.Extension);
    // The original is written unless only the copy was chosen. If it fails, the method ends here,
    // and no copy is left without its original.
    if (!(request.VariantsOffered && variant == SaveVariant::kCopy) &&
        !RenderTo(kind, target.File, target.Extension, false))
        return;
    if (request.VariantsOffered && variant != SaveVariant::kOriginal) {
        fs::path copyFile = target.File;
        // A copy alone takes the chosen name itself. With both, "Faktura.pdf" holds the original
        // and "Faktura [Kopia].pdf" the copy, numbered if that name is taken.
        if (variant == SaveVariant::kOriginalAndCopy)
            copyFile =
                util::MakeNumberedFileName(target.File.parent_path(),
                                           util::ExtractFileNameWithoutExt(platform::PathToWin1250(target.File)) +
                                               " [Kopia]",
                                           target.Extension);
        RenderTo(kind, copyFile, target.Extension, true);
    }
}

bool OutputEntry::Email(OutputRequest& request)
{
    // ---- Series of invoices: one message for each document, to its own
    // buyer; the first the mail client does not take ends them.
    const FirstDocumentAfterwards reset(*source_);
    for (int document = 0; document < std::max(1, source_->DocumentCount()); ++document) {
        source_->SelectDocument(document);
        // A document that could not be rendered gives true and the series goes on; only a draft
        // the client refused stops it.
        if (!EmailDocument(request))
            break;
    }
    return true;
}

bool OutputEntry::EmailDocument(const OutputRequest& request)
{
    const std::string& kind = request.Kind;
    const fs::path html =
        source_->RenderHtml({.Kind = kind, .HtmlFile = MakeTempFileName(".html"), .ToFileOrPreview = true});
    if (html.empty())
        return true;
    const std::string title = PrintoutTitle(kind);
    // The file to attach: the page itself, or the PDF made from it below.
    fs::path document = html;
    if (request.AsPdf) {
        document = MakeTempFileName(".pdf");
        if (ConvertToPdf(html, document, title, source_->IsPortrait(kind)) == PdfFooter::kLeftOut)
            Warn("Nie można dodać stopki z numerami stron do dokumentu PDF.\r\n"_w
                 "Dokument dołączono do wiadomości bez stopki."_w);
    }

    // The mail client names each attachment by its file: every file goes
    // under its display name into a folder of this message.
    fs::path folder;
    do
        folder = TempFolder() / ("wiadomosc" + std::to_string(++tempFiles_));
    while (fs::exists(folder));
    // Kept after the method returns, since the mail client may read the files later; it goes with
    // the temporary folder when the entry is destroyed.
    fs::create_directory(folder);
    std::vector<std::string> names;
    std::vector<fs::path> files;
    std::vector<std::string> missing;
    // Copies one file under its display name. Names and files grow together, so a failed copy does
    // not occupy a name; it is noted under its own file name for the message below.
    const auto attach = [&](const fs::path& file, const std::string& name) {
        const fs::path copy = folder / platform::Win1250ToPath(name);
        std::error_code error;
        fs::copy_file(file, copy, fs::copy_options::overwrite_existing, error);
        if (error) {
            missing.push_back(platform::PathToWin1250(file.filename()));
            return false;
        }
        names.push_back(name);
        files.push_back(copy);
        return true;
    };
    // The printout itself is required, so its failure is thrown and also ends a series. The
    // attachments of the positions are optional and only get listed.
    if (!attach(document, util::MakeSafeFileName(title, " ", false) + platform::PathToWin1250(document.extension())))
        throw Error("Nie można przygotować załącznika „"_w + missing.front() + "”."_w);
    if (request.WithAttachments) {
        for (std::size_t i = 0; i < request.AttachmentLists.size(); ++i) {
            for (const PositionAttachment& attachment : request.AttachmentLists[i].Attachments) {
                if (!attachment.Send)
                    continue;
                // Named by position, counted from 1, and not by the original file. Two PDF files
                // at the second position become "Załącznik 2.pdf" and, through UniqueName,
                // "Załącznik 2 (1).pdf".
                const std::string name =
                    util::MakeSafeFileName("Załącznik "_w + std::to_string(i + 1) +
                                               platform::PathToWin1250(attachment.File.extension()),
                                           " ", false);
                attach(attachment.File, UniqueName(names, name));
            }
        }
    }
    // One message for all files that could not be copied; the draft is still made with the others.
    if (!missing.empty()) {
        std::string list;
        for (const std::string& name : missing)
            list += "\r\n" + name;
        Warn("Tych załączników nie można dołączyć do wiadomości:"_w + list);
    }
    const fs::path logo = services_.TemplatesFolder / "logo";
    // Two or more files mean that at least one attachment of a position joined the printout. The
    // logo is attached from its own place, not copied into the message folder.
    if (files.size() >= 2 && fs::is_regular_file(logo))
        files.push_back(logo);

    platform::TMailDraft draft;
    // Without a recipient the draft is still made, with its address left open.
    if (const auto recipient = source_->Recipient())
        draft.to.push_back(platform::Win1250ToUtf8(recipient->Address));
    draft.subject = platform::Win1250ToUtf8(title);
    draft.attachments = files;
    // True means that the client took the draft, not that the message was sent.
    const bool handed = services_.ComposeMail ? services_.ComposeMail(draft) : platform::ComposeMail(draft);
    if (!handed && services_.Prompts)
        services_.Prompts->Show("Błąd podczas wysyłania wiadomości:\r\n"_w +
                                    "Nie można uruchomić programu pocztowego (xdg-email)."_w,
                                util::PromptKind::kWarning, util::PromptButtons::kOk);
    return handed;
}

bool OutputEntry::Upload(OutputRequest& request)
{
    // Renders the document selected at the moment; there is no loop over a series as in Save and
    // Email.
    const fs::path html =
        source_->RenderHtml({.Kind = request.Kind, .HtmlFile = MakeTempFileName(".html"), .ToFileOrPreview = true});
    if (html.empty())
        return true;
    app::FtpSendJob job;
    job.LocalFile = html;
    // FTP data in the request is used as it stands. Only without it are the stored settings read.
    if (request.Ftp) {
        job.Server = {.Host = request.Ftp->Server, .UserName = request.Ftp->User, .Password = request.Ftp->Password};
        job.RemoteDir = request.Ftp->Folder;
        job.RemoteFileName = request.Ftp->FileName;
    } else {
        store::TBiggerIniFile* settings = Settings();
        const auto read = [settings](const char* key, const char* fallback) {
            return settings ? settings->ReadString("ftp", key, fallback) : std::string(fallback);
        };
        job.Server = {.Host = read("serwer", ""), .UserName = read("uzytkownik", "")};
        // Blanks and line ends around the stored password are cut, those inside stay. The plain
        // text exists only for this expression before it is wrapped again.
        if (services_.FtpPasswords)
            job.Server.Password = util::SecretText(Trimmed(services_.FtpPasswords->LoadFtpPassword().Reveal()));
        job.RemoteDir = read("katalog", "/public_html");
        job.RemoteFileName = read("plik", "");
    }
    const bool online = services_.NetworkAvailable ? services_.NetworkAvailable() : IsNetworkAvailable();
    // The check is a hint, not a bar: a user who answers yes goes on, and without prompts the
    // upload is tried anyway.
    if (!online && services_.Prompts) {
        if (services_.Prompts->Show("Czy masz połączenie z internetem?"_w, util::PromptKind::kQuestion,
                                    util::PromptButtons::kYesNo) != util::kPromptYes) {
            services_.Prompts->Show("Połącz się i spróbuj ponownie."_w, util::PromptKind::kInformation,
                                    util::PromptButtons::kOk);
            return true;
        }
    }
    if (services_.StartUpload) {
        // An injected starter takes over the job completely; the list of uploads below is not
        // used.
        services_.StartUpload(std::move(job));
        return true;
    }
    // Finished uploads are dropped only here, when the next one starts, so the list does not keep
    // growing.
    std::erase_if(uploads_, [](const std::unique_ptr<app::TSendByFTP>& upload) { return upload->Finished(); });
    // The upload goes on after this method has returned, so the entry owns it. True below means
    // started, and a later failure is told through uploadReport_.
    uploads_.push_back(std::make_unique<app::TSendByFTP>(std::move(job), *uploadReport_));
    return true;
}

}  // namespace orv::output
