/*
 * Renders a printout to an HTML file and hands it to the preview window or just returns its name.
 * ShowPreview drives the work: it picks a target through NamedFile when asked, lets the source
 * render, checks that the file exists and then shows it. The private folder is made on first use
 * and shared by the named files until the destructor removes it.
 */
#include "output/dispatch/printout_previewer.h"

#include "platform/error.h"
#include "platform/log.h"
#include "platform/private_folder.h"
#include "platform/win1250.h"
#include "util/files/file_names.h"
#include "util/system/desktop_services.h"

#include <system_error>

namespace orv::output {

using namespace orv::literals;
namespace fs = std::filesystem;

namespace {

// A new folder (readable by its user alone) inside the parent.
fs::path MakePreviewFolder(const fs::path& parent, std::string_view prefix)
{
    return platform::MakePrivateFolder(parent, prefix, "Nie można utworzyć folderu tymczasowego podglądu."_w);
}

}  // namespace

std::string PreviewFileMissing(const fs::path& file)
{
    return "Nie można pokazać podglądu wydruku.\r\nBrak pliku „"_w + platform::PathToWin1250(file.filename()) + "”."_w;
}

PrintoutPreviewer::PrintoutPreviewer(PrintoutPreviewerServices services) : services_(services) {}

PrintoutPreviewer::~PrintoutPreviewer()
{
    if (folder_.empty())
        return;
    std::error_code error;
    // The error_code form does not throw on a failed removal, which would end the program from a
    // destructor; the failure is only logged.
    fs::remove_all(folder_, error);
    if (error)
        platform::LogLine("Nie usunięto folderu podglądu "_w + platform::PathToWin1250(folder_) + ": " +
                          platform::Utf8ToWin1250(error.message()));
}

fs::path PrintoutPreviewer::NamedFile(std::string_view title)
{
    if (folder_.empty())
        folder_ = MakePreviewFolder(platform::TempFolderOrTmp(), "orvanta-podglad-");
    std::string name = util::MakeSafeFileName(title, " ", false);
    if (name.empty())
        name = "wydruk";
    // A new subfolder for each call lets two printouts with the same title keep the same file name
    // without overwriting each other.
    return MakePreviewFolder(folder_, "") / platform::Win1250ToPath(name + ".html");
}

fs::path PrintoutPreviewer::ShowPreview(PrintoutSource& source, std::string_view kind, PreviewOptions options)
{
    // Cleared however the rendering ends.
    struct Previewing {
        bool& flag;
        explicit Previewing(bool& on) : flag(on) { flag = true; }
        ~Previewing() { flag = false; }
    } const raised(previewing_);
    const util::TBusyCursor busy;
    fs::path html;
    try {
        // Inside the try, so a failure to make the folder is reported like a failed rendering.
        const fs::path target = options.NamedFile ? NamedFile(source.Title(kind)) : fs::path();
        html = source.RenderHtml({.Kind = std::string(kind), .HtmlFile = target, .ToFileOrPreview = true});
    } catch (const std::exception& error) {
        const std::string text = "Nie można pokazać podglądu wydruku.\r\n"_w + error.what();
        if (!services_.Prompts)
            throw;
        services_.Prompts->Show(text, util::PromptKind::kWarning, util::PromptButtons::kOk);
        return {};
    }
    // An empty name: the renderer told why.
    if (html.empty())
        return {};
    std::error_code error;
    // The error_code form gives false instead of throwing, so a file that cannot be examined
    // counts as missing.
    if (!fs::is_regular_file(html, error)) {
        if (!services_.Prompts)
            throw Error(PreviewFileMissing(html));
        services_.Prompts->Show(PreviewFileMissing(html), util::PromptKind::kWarning, util::PromptButtons::kOk);
        return {};
    }
    if (!options.ReturnOnly && services_.Window)
        services_.Window->ShowPreview(html, source.Title(kind));
    return html;
}

}  // namespace orv::output
