#pragma once

// What the utility routines need of the desktop, which the control kit
// reaches through Qt in a higher layer: the busy cursor and the desktop's
// name of a file type.  The control kit puts its Qt services behind these
// hooks when the program starts; until then (and in tests that set none) the
// cursor stays and a file type is named "Plik XYZ".  Messages and questions
// go through the prompts (util/prompts/user_prompts.h).
//
// Main thread only, like the windows behind them.

#include <functional>
#include <string>
#include <string_view>

namespace orv::util {

// The application-starting cursor on (true) and back to the default (false).
using BusyCursor = std::function<void(bool busy)>;
// The desktop's name of the files with this extension (".csv"); empty when
// it has none.
using FileTypeNameSource = std::function<std::string(std::string_view extension)>;

// Each setter returns the previous hook; an empty function restores the
// default.
BusyCursor SetBusyCursor(BusyCursor hook);
FileTypeNameSource SetFileTypeNameSource(FileTypeNameSource hook);

// The shell's type name of files with the extension (with its dot): the
// hook's answer, or "Plik " and the extension in upper case without its dot
// ("Plik CSV") when there is no hook or it has no name.
std::string FileTypeName(std::string_view extension);

// The busy cursor for the life of the object (when on is set).
class TBusyCursor {
public:
    explicit TBusyCursor(bool on = true);
    ~TBusyCursor();
    TBusyCursor(const TBusyCursor&) = delete;
    TBusyCursor& operator=(const TBusyCursor&) = delete;

private:
    bool on_;
};

}  // namespace orv::util
