/*
 * Turns a document's XML and a print stylesheet into finished HTML on disk. RenderHtml leads the
 * way: it loads the sheet, takes the XML from the host's series, the writers, the request or the
 * last build, adds attributes, transforms, finishes the markup and saves it. sheet_ and
 * loadedSheetName_ are set and cleared together, and lastXml_ keeps the last built XML for
 * rendering again without building. Faults of the template or the content that are caught here are
 * shown by the host or logged, and the returned path is then empty.
 */
#include "output/render/print_renderer.h"
#include "output/log_category.h"

#include "output/sheets/print_sheets.h"
#include "platform/win1250.h"
#include "util/files/files.h"
#include "util/system/system_services.h"
#include "util/text/text_helpers.h"
#include "util/xml/xml_text.h"
#include "util/xml/xsl_transform.h"

#include <algorithm>
#include <cstdio>

namespace orv::output {

using namespace orv::literals;
namespace fs = std::filesystem;
namespace xml = orv::util::xml;

namespace {

// Works byte by byte on ASCII letters only, so offsets found in the result can be used on the
// original text, as AttributeOfTag and PictureNames do.
std::string AsciiLower(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return lower;
}

// The reason trimmed, ending in one blank.
std::string ReasonText(const std::string& reason)
{
    std::string text = util::Trim(reason);
    if (text.empty() || text.back() != ' ')
        text += ' ';
    return text;
}

std::string FaultMessage(const std::string& heading, const std::string& reason, int line, int column)
{
    std::string text = heading + ReasonText(reason);
    if (line != 0) {
        char position[64];
        std::snprintf(position, sizeof position, "Linia %d, kolumna %d.", line, column);
        text += position;
    }
    return text;
}

// Compares whole components of the resolved paths, not characters, so "/t/ab/x" is not inside
// "/t/a". A path that cannot be resolved counts as outside, and so does the folder itself.
bool IsInsideFolder(const fs::path& folder, const fs::path& file)
{
    std::error_code error;
    fs::path base = fs::weakly_canonical(fs::absolute(folder), error);
    if (error)
        return false;
    const fs::path target = fs::weakly_canonical(fs::absolute(file), error);
    if (error)
        return false;
    // A trailing separator leaves an empty last component that would match nothing in the target,
    // so it is dropped; the root folder is left as it is.
    if (base.has_relative_path() && base.filename().empty())
        base = base.parent_path();
    auto [baseEnd, targetAt] = std::mismatch(base.begin(), base.end(), target.begin(), target.end());
    // Inside means that the folder's components are used up and the file has at least one more.
    return baseEnd == base.end() && targetAt != target.end();
}

// The value of the attribute in one start tag (its text from "<" to ">").
std::optional<std::string> AttributeOfTag(std::string_view tag, std::string_view name)
{
    // The name is sought in the lower-case copy, so it must be given in lower case; the value is
    // cut from the tag itself and keeps its case.
    const std::string lower = AsciiLower(tag);
    size_t at = 0;
    while ((at = lower.find(name, at)) != std::string::npos) {
        // White space must stand before the name, so "data-src" is not taken for "src".
        const bool startsWord =
            at > 0 && (lower[at - 1] == ' ' || lower[at - 1] == '\t' || lower[at - 1] == '\n' || lower[at - 1] == '\r');
        size_t next = at + name.size();
        while (next < lower.size() && lower[next] == ' ')
            ++next;
        if (!startsWord || next >= lower.size() || lower[next] != '=') {
            at += name.size();
            continue;
        }
        ++next;
        while (next < lower.size() && lower[next] == ' ')
            ++next;
        if (next >= tag.size())
            return std::nullopt;
        const char quote = tag[next];
        if (quote == '"' || quote == '\'') {
            const size_t end = tag.find(quote, next + 1);
            if (end == std::string_view::npos)
                return std::nullopt;
            return std::string(tag.substr(next + 1, end - next - 1));
        }
        size_t end = next;
        while (end < tag.size() && tag[end] != ' ' && tag[end] != '>' && tag[end] != '/')
            ++end;
        return std::string(tag.substr(next, end - next));
    }
    return std::nullopt;
}

}  // namespace

PrintRenderer::PrintRenderer(PrintRendererHost& host, TArkuszeDokLista& sheets, const PrintXmlWriters& writers,
                             fs::path templatesFolder)
    : host_(host), sheets_(sheets), writers_(writers), templatesFolder_(std::move(templatesFolder))
{}

PrintRenderer::~PrintRenderer() = default;

// The fixed-asset register shares the sheet of "zeszyt". Only the choice of the sheet goes by this
// name; building the XML, the samples and the footer keep the requested kind.
std::string PrintRenderer::SheetKind(std::string_view kind)
{
    return kind == "srodkitrw" ? std::string("zeszyt") : std::string(kind);
}

bool PrintRenderer::LoadPrintStylesheet(const fs::path& sheetFile, bool cached)
{
    if (sheetFile.empty())
        return true;
    // The file name alone decides, so a sheet changed on disk under the same name is read again
    // only when cached is false or after a failure has cleared the name.
    if (cached && sheet_ && sheetFile == loadedSheetName_)
        return true;
    try {
        sheet_ = std::make_unique<xml::XslStylesheet>(
            xml::XslStylesheet::Load(sheetFile, {.ReadRoot = sheetFile.parent_path()}));
        loadedSheetName_ = sheetFile;
        return true;
    } catch (const xml::XmlFaultError& error) {
        // Clearing both makes the next call load the file again instead of taking the shortcut for
        // a cached sheet.
        sheet_.reset();
        loadedSheetName_.clear();
        const xml::XmlFault& fault = error.Fault();
        try {
            if (fault.Line != 0)
                host_.GoToEditorPosition(fault.Line, fault.Column);
        } catch (...) {  // the editor's own trouble does not stop the message
        }
        host_.ShowInformation(FaultMessage("Problem z szablonem.\n\n", fault.Reason, fault.Line, fault.Column));
        return false;
    } catch (const xml::XslError& error) {
        // A sheet that is well-formed but no usable XSL: told like a fault of
        // its transformation.
        sheet_.reset();
        loadedSheetName_.clear();
        host_.ShowInformation("Problem z szablonem.\n\n" + std::string(error.what()) + ".");
        return false;
    } catch (...) {
        // Unlike the two faults above, this one is only logged; the user sees no message.
        qCWarning(output::Log) << "loading a print template: unknown error";
        sheet_.reset();
        loadedSheetName_.clear();
        return false;
    }
}

// Adds the attributes by inserting text, without parsing. The first ">" is taken for the end of
// the root's start tag, so none may stand before it. "<Raport/>" for the viewer becomes "<Raport
// Viewer="1"/>".
std::string PrintRenderer::PrepareXml(std::string xml, std::string_view sheetKind, bool forViewer)
{
    // Into the first start tag, also when it closes itself ("<Raport/>").
    auto add = [&xml](std::string_view name, std::string_view value) {
        size_t at = xml.find('>');
        if (at == std::string::npos)
            return;
        if (at > 0 && xml[at - 1] == '/')
            --at;
        xml.insert(at, " " + std::string(name) + "=\"" + std::string(value) + "\"");
    };
    if (forViewer)
        add("Viewer", "1");
    const TArkusz* sheet = sheets_.GetCurrentSheet(sheetKind);
    // The helper inserts values as they are, so the language is escaped here; a sheet without a
    // language adds nothing.
    if (!sheet->Languages.empty() && !sheet->Languages.front().empty())
        add("Język"_w, util::XmlEscapeAttr(sheet->Languages.front()));
    return xml;
}

void PrintRenderer::ReportContentFault(const std::string& reason, int line, int column)
{
    host_.ShowInformation(FaultMessage("Problem z treścią.\n\n"_w, reason, line, column));
}

fs::path PrintRenderer::RenderHtml(const RenderRequest& request)
{
    const std::string sheetKind = SheetKind(request.Kind);
    // A sheet file named in the request goes before the current sheet of the kind.
    const fs::path sheetFile = request.SheetFile.empty()
                                   ? sheets_.GetCurrentSheet(sheetKind)->GetFileName(templatesFolder_)
                                   : request.SheetFile;
    // Loaded before the XML is built, so a faulty template ends the call with lastXml_ and the
    // samples unchanged.
    if (!LoadPrintStylesheet(sheetFile, true))
        return {};

    if (request.BuildXml) {
        std::string xml;
        // A series brings its own XML, and the writers are then not asked.
        if (std::optional<std::string> series = host_.SeriesDocumentXml()) {
            xml = std::move(*series);
            // The mark is changed in the finished XML, and the first language of the sheet decides
            // its wording.
            if (host_.CopyFlag()) {
                const TArkusz* sheet = sheets_.GetCurrentSheet(sheetKind);
                const bool foreign = !sheet->Languages.empty() && util::IsNonPolishLanguage(sheet->Languages.front());
                util::ReplaceAttributeValue(xml, "OryginałKopia"_w, foreign ? "[Copy]" : "[Kopia]");
            }
        } else if (std::optional<std::string> built = writers_.TryBuild({.Kind = request.Kind, .Ksef = request.Ksef})) {
            xml = std::move(*built);
        }
        // When neither source gives XML, the empty text is stored as well, so a later rendering
        // without building does not show the previous document.
        lastXml_ = xml;
        samples_[request.Kind] = xml;
        host_.XmlRendered(request.Kind, xml);
    }

    std::string text;
    // Source is either a path or the XML itself: what names a regular file is read, anything else
    // is taken as the content. With an error code, a long XML text that is no possible path counts
    // as no file instead of raising an error.
    if (!request.BuildXml && !request.Source.empty()) {
        const fs::path sourceFile = platform::Win1250ToPath(request.Source);
        std::error_code error;
        if (fs::is_regular_file(sourceFile, error))
            text = util::DecodeUtf8Lenient(util::LoadFileToString(sourceFile));
        else
            text = request.Source;
    } else {
        text = lastXml_;
    }
    // Without a transformation the caller's own HTML file is the result; XML asked for has been
    // built, stored and reported by this point.
    if (!request.Transform)
        return request.HtmlFile;

    // Held in an optional so that the parsed input outlives the try block, which is there for
    // faults of the content alone.
    std::optional<xml::XslInput> input;
    try {
        input.emplace(xml::XslInput::Parse(PrepareXml(std::move(text), sheetKind, request.ForViewer)));
    } catch (const xml::XmlFaultError& error) {
        ReportContentFault(error.Fault().Reason, error.Fault().Line, error.Fault().Column);
        return {};
    }

    std::string html;
    try {
        html = sheet_->Transform(*input);
    } catch (const xml::XslError& error) {
        host_.ShowInformation("Problem z szablonem.\n\n" + std::string(error.what()) + ".");
        // Dropped so that the next call reads the file again and picks up a template corrected in
        // the meantime.
        sheet_.reset();
        loadedSheetName_.clear();
        return {};
    }
    html = FinishPrintHtml(std::move(html), request.Kind, host_.FooterState(), request.ForViewer);
    // Without a file name in the request the HTML goes to a temporary file of the host.
    const fs::path htmlFile = request.HtmlFile.empty() ? host_.MakeTempFileName(".html") : request.HtmlFile;
    (void)util::SaveStringToFile(htmlFile, html, false);
    // Relative picture names are resolved against the folder of the HTML, so the transfer form's
    // pictures have to lie beside it.
    if (request.Kind == "przelew")
        CopyPictures(html, htmlFile);
    return htmlFile;
}

std::string PrintRenderer::FinishPrintHtml(std::string html, std::string_view kind,
                                           const std::optional<PrintFooterState>& footer, bool layout)
{
    // Cuts out each XML declaration with the line breaks after it, wherever it stands. The search
    // goes on from the same place, as the erased text has closed up there; a declaration without
    // "?>" ends the loop and stays.
    for (size_t at = html.find("<?xml"); at != std::string::npos; at = html.find("<?xml", at)) {
        const size_t end = html.find("?>", at);
        if (end == std::string::npos)
            break;
        size_t after = end + 2;
        while (after < html.size() && (html[after] == '\r' || html[after] == '\n'))
            ++after;
        html.erase(at, after - at);
    }
    // Without a state the footer is off.
    PrintFooterState state;
    state.FooterOff = true;
    // Called even with the footer off, because it also trims what follows the closing tags.
    return AppendPrintFooter(std::move(html), kind, footer ? *footer : state, layout);
}

// Gives the names relative to the templates folder, each once, in the order of their first
// appearance; pictures that are not found there are passed over.
std::vector<fs::path> PrintRenderer::PictureNames(std::string_view html, const fs::path& templatesFolder)
{
    std::vector<fs::path> names;
    const std::string lower = AsciiLower(html);
    for (size_t at = lower.find("<img"); at != std::string::npos; at = lower.find("<img", at + 4)) {
        const size_t end = lower.find('>', at);
        if (end == std::string::npos)
            break;
        // Cut from the original HTML, not the lower-case copy, since file names can be
        // case-sensitive.
        std::optional<std::string> source = AttributeOfTag(html.substr(at, end - at), "src");
        if (!source || source->empty())
            continue;
        std::replace(source->begin(), source->end(), '\\', '/');
        // A name with a scheme or drive ("http:", "file:", "data:", "C:") or
        // from the root is no file of the templates folder.
        if (source->find(':') != std::string::npos || source->front() == '/')
            continue;
        // The HTML is UTF-8, like the paths.
        const fs::path name = fs::path(util::HtmlUnescape(*source)).lexically_normal();
        // Normalising has moved any ".." that remains to the front, so looking at the first
        // component is enough: "a/../b.gif" becomes "b.gif" and stays, "../b.gif" is dropped.
        if (name.empty() || name.is_absolute() || *name.begin() == "..")
            continue;
        const fs::path file = templatesFolder / name;
        std::error_code error;
        // The second test resolves symbolic links, which the check of the name alone cannot see.
        if (!fs::is_regular_file(file, error) || !IsInsideFolder(templatesFolder, file))
            continue;
        if (std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
    }
    return names;
}

void PrintRenderer::CopyPictures(const std::string& html, const fs::path& htmlFile)
{
    const fs::path target = htmlFile.parent_path();
    // Only copies beside a temporary HTML file are handed over for deletion at exit; beside a file
    // in another folder they stay.
    const bool temporary = IsInsideFolder(host_.TempFolder(), htmlFile);
    for (const fs::path& name : PictureNames(html, templatesFolder_)) {
        std::error_code error;
        const fs::path copy = target / name;
        // A name such as "img/a.gif" needs its folder first. The copy sets the same error code
        // anew, so the test below speaks of the copy alone, and a failed picture does not stop the
        // rest.
        fs::create_directories(copy.parent_path(), error);
        fs::copy_file(templatesFolder_ / name, copy, fs::copy_options::overwrite_existing, error);
        if (!error && temporary)
            host_.DeleteAtExit(copy);
    }
}

}  // namespace orv::output
