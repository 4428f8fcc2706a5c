#pragma once

// The preview of a printout: its kind rendered to an HTML file and shown in
// the preview window, or only rendered and its name given back (a file
// dragged out of the program).  A named file lies in a new folder of its own
// inside the previewer's private folder (mkdtemp, the user's alone) under
// the printout's title, so that what the user drags out carries a readable
// name; the whole folder goes with the previewer at the program's end.
// Main thread only; texts are Windows-1250.

#include "output/dispatch/output_entry.h"
#include "util/prompts/user_prompts.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace orv::output {

// The message of a preview whose file is not there.
std::string PreviewFileMissing(const std::filesystem::path& file);

struct PreviewOptions {
    // Only rendered: the file's name comes back, nothing is shown.
    bool ReturnOnly = false;
    // The file is named after the printout's title (else the renderer
    // names it).
    bool NamedFile = false;
};

struct PrintoutPreviewerServices {
    // Failures of the rendering are told through them; null: raised.
    util::UserPrompts* Prompts = nullptr;
    // The preview window; null: nothing is shown.
    PrintoutPreview* Window = nullptr;
};

class PrintoutPreviewer {
public:
    explicit PrintoutPreviewer(PrintoutPreviewerServices services);
    ~PrintoutPreviewer();
    PrintoutPreviewer(const PrintoutPreviewer&) = delete;
    PrintoutPreviewer& operator=(const PrintoutPreviewer&) = delete;

    // Renders the source's kind and shows it (or, ReturnOnly, only gives its
    // name).  The file's name; empty when the rendering made no file (the
    // user was told why), and then nothing is shown.
    std::filesystem::path ShowPreview(PrintoutSource& source, std::string_view kind, PreviewOptions options = {});

    // A preview is being made (the open document's printout then reads the
    // editor as it stands).
    bool Previewing() const { return previewing_; }

    // The private folder of the named files (made at the first one); empty
    // before.
    const std::filesystem::path& Folder() const { return folder_; }
    // A new folder of its own in the private folder + the title with the
    // characters file names may not hold replaced by spaces + ".html".
    std::filesystem::path NamedFile(std::string_view title);

private:
    PrintoutPreviewerServices services_;
    std::filesystem::path folder_;
    bool previewing_ = false;
};

}  // namespace orv::output
