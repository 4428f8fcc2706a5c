#pragma once

// Files the main window exchanges with the desktop, apart from its
// widgets: the files dropped on the window (the organizer's open card
// first, then the program's own files), and the sample XML files of the
// print-template editor (the print XML of every kind rendered in this run,
// written to the test-XML folder at exit and before the editor opens).

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace orv::app {

// Where a drag carrying files came from.
enum class DragOrigin {
    // Another program, the desktop.
    kOutside,
    // The main window's headline, carrying the open document's preview.
    kHeadlineDocument,
    // The main window's headline, carrying another printout.
    kHeadlineOther,
};

// The organizer's page takes dropped files as attachments of its open card.
class OrganizerFileDrop {
public:
    virtual ~OrganizerFileDrop() = default;
    // Whether the files would be taken (the drag over the window).
    virtual bool TakesFiles(const std::vector<std::filesystem::path>& files, DragOrigin origin) const = 0;
    // Takes them; false when it did not.
    virtual bool DropFiles(const std::vector<std::filesystem::path>& files, DragOrigin origin) = 0;
};

// Whether a drag of the files over the main window may drop: the organizer
// (null: none) takes them, or one of them is the program's own file.
[[nodiscard]] bool AcceptsDroppedFiles(const std::vector<std::filesystem::path>& files, DragOrigin origin,
                                       const OrganizerFileDrop* organizer);

// The drop: the organizer first; when it does not take them, each file
// goes through HandleOpenedFile (the program's own are taken as they are).
// False when nothing took any of the files.
bool DropFilesOnWindow(const std::vector<std::filesystem::path>& files, DragOrigin origin,
                       OrganizerFileDrop* organizer);

// The print XML rendered in this run, the newest of each print kind.
class RenderedXmlLog {
public:
    void Keep(std::string_view kind, const std::string& xml);
    bool Empty() const { return texts_.empty(); }
    // Writes each text (Windows-1250) UTF-8 encoded to folder + kind +
    // ".xml", replacing an existing file; the folder is made when missing.
    // Nothing when no text was kept; the texts are forgotten afterwards.  A
    // file that cannot be written is logged and the others are written.
    void WriteTestXmlFiles(const std::filesystem::path& folder);

private:
    std::map<std::string, std::string, std::less<>> texts_;
};

}  // namespace orv::app
