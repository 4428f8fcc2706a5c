#pragma once

// The renderer of the template printouts: the print XML of a template kind
// (built by its writer, or given) transformed by the kind's current XSL sheet
// into an HTML file in UTF-8, which the output actions print, preview,
// convert to PDF, mail or upload.
//
// The sheet is parsed once and kept while the same sheet is asked for
// again.  Faults are told to the user through the host: a print XML the
// parser refuses ("Problem z treścią."), a sheet that is not well-formed or
// fails to transform ("Problem z szablonem."); the HTML file then comes back
// empty.

#include "output/render/print_footer.h"
#include "output/render/print_xml_writers.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv::util::xml {
class XslStylesheet;
}

namespace orv::output {

class TArkuszeDokLista;

// What the renderer needs of the main window.
class PrintRendererHost {
public:
    virtual ~PrintRendererHost() = default;
    // An information message with an OK button, shown after pending paint
    // messages ran and with the program's window in front.
    virtual void ShowInformation(const std::string& text) = 0;
    // The name of a new empty temporary file with the extension (".html").
    virtual std::filesystem::path MakeTempFileName(const std::string& extension) = 0;
    // The system's temporary folder, whose files are deleted at exit.
    virtual std::filesystem::path TempFolder() const = 0;
    // The file is deleted when the program ends.
    virtual void DeleteAtExit(const std::filesystem::path& file) = 0;
    // The print-template editor, when open, puts its caret at the place of a
    // fault of its sheet (1-based); nothing when none is open.
    virtual void GoToEditorPosition(int /*line*/, int /*column*/) {}
    // While a series of invoices is printed: the prebuilt XML of its current
    // document; none otherwise.
    virtual std::optional<std::string> SeriesDocumentXml() const { return std::nullopt; }
    // The output prints or saves the copy of a document.
    virtual bool CopyFlag() const { return false; }
    // The rules of the program's footer on the printout now rendered.
    virtual PrintFooterState FooterState() const = 0;
    // ---- Sample XML: each print XML built, with its kind, for the
    // print-template editor's samples.
    virtual void XmlRendered(std::string_view /*kind*/, const std::string& /*xml*/) {}
};

struct RenderRequest {
    // The template kind.
    std::string Kind;
    // With BuildXml off: the name of an XML file (UTF-8) or the XML text to
    // transform; empty: the XML built last.
    std::string Source = {};
    // The target; empty: a temporary ".html".
    std::filesystem::path HtmlFile = {};
    bool BuildXml = true;
    bool Transform = true;
    // The printout goes through the HTML viewer (root attribute Viewer="1").
    bool ForViewer = false;
    // A sheet that replaces the kind's current one (the template editor's).
    std::filesystem::path SheetFile = {};
    // The document writer writes the KSeF FA(3) file.
    bool Ksef = false;
};

class PrintRenderer {
public:
    PrintRenderer(PrintRendererHost& host, TArkuszeDokLista& sheets, const PrintXmlWriters& writers,
                  std::filesystem::path templatesFolder);
    ~PrintRenderer();
    PrintRenderer(const PrintRenderer&) = delete;
    PrintRenderer& operator=(const PrintRenderer&) = delete;

    // The HTML file written; empty when the printout failed (the user was
    // told why) or nothing was transformed.
    std::filesystem::path RenderHtml(const RenderRequest& request);

    // Makes the sheet ready; with cached set, the sheet loaded last is not
    // parsed again.  False (after telling the user) when it does not load.
    bool LoadPrintStylesheet(const std::filesystem::path& sheetFile, bool cached);
    const std::filesystem::path& LoadedSheetName() const { return loadedSheetName_; }

    // The XML built last, and the newest XML of each kind (the samples of the
    // template editor).
    const std::string& LastXml() const { return lastXml_; }
    const std::map<std::string, std::string, std::less<>>& SampleXmls() const { return samples_; }

    // The sheet kind of a template kind: the register of fixed assets prints
    // with the sheets and language of the ledger.
    static std::string SheetKind(std::string_view kind);
    // The HTML as printed: XML declarations removed, everything after the
    // last "</html>" and between the last "</body>" and that "</html>" cut
    // off, and the program's footer added as the state says (layout: the
    // HTML goes through the viewer's page layout).
    static std::string FinishPrintHtml(std::string html, std::string_view kind = {},
                                       const std::optional<PrintFooterState>& footer = std::nullopt,
                                       bool layout = false);
    // The files named by the src attributes of the img elements of the
    // HTML: only relative names of files inside the templates folder.
    static std::vector<std::filesystem::path> PictureNames(std::string_view html,
                                                           const std::filesystem::path& templatesFolder);

private:
    std::string PrepareXml(std::string xml, std::string_view sheetKind, bool forViewer);
    void CopyPictures(const std::string& html, const std::filesystem::path& htmlFile);
    void ReportContentFault(const std::string& reason, int line, int column);

    PrintRendererHost& host_;
    TArkuszeDokLista& sheets_;
    const PrintXmlWriters& writers_;
    std::filesystem::path templatesFolder_;
    std::unique_ptr<util::xml::XslStylesheet> sheet_;
    std::filesystem::path loadedSheetName_;
    std::string lastXml_;
    std::map<std::string, std::string, std::less<>> samples_;
};

}  // namespace orv::output
