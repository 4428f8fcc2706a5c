#pragma once

// Opening files and addresses, starting programs, the recycle bin, copying
// through the shell and the filters of open and save dialogs.
//
// Opening goes to the desktop's opener (xdg-open) and starting a program to
// the program itself, always with an argument vector through the program
// launcher of platform/process_launcher.h, which tests replace.  Texts are
// Windows-1250; paths reach the launcher as UTF-8.

#include "util/lists/string_list.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace orv::util {

// Results of ShellExecuteFile: above 32 means success, as the shell's do.
inline constexpr int kShellOk = 42;
inline constexpr int kShellFileNotFound = 2;
inline constexpr int kShellNoProgram = 31;

// Runs a program (an executable file, or a program found in $PATH when the
// name holds no "/") with the parameters (cut as SplitCommandLine cuts them,
// nothing expanded) in the working folder; opens any other existing file or
// folder, and any address ("scheme:..."), with the desktop's opener (the
// parameters are not used then).  The show command is not used.  Returns
// kShellOk, kShellFileNotFound when there is no such file, or
// kShellNoProgram when nothing could be started.
int ShellExecuteFile(std::string_view file, std::string_view parameters, std::string_view folder, int showCommand = 1);

// ShellExecuteFile with the application-starting cursor meanwhile when busy
// is set; true on success.
bool ShellOpen(std::string_view file, std::string_view parameters = {}, bool busy = false);

// ShellOpen with the busy cursor.
bool ShellOpenWith(std::string_view file);

// Moves the file into the freedesktop.org trash without questions; true when
// it is there.
bool MoveToRecycleBin(const std::filesystem::path& file);

// Copies the file to the destination (into it when it is a folder),
// replacing what is there; true on success.
bool ShellCopyFile(const std::filesystem::path& source, const std::filesystem::path& dest);

// The filter of an open or save dialog: "description (*.a; *.b)|*.a;*.b|"
// for every extension group (extensions with dots joined by ";", as
// ".xml;.xsl"), "Wszystkie pliki (*.*)|*.*" first (ending "|") or last, and,
// when combinedName is given, an entry for all groups together in front.
// The description of group i is descriptions[i] when given, else "%"; "%"
// stands for the type name of the group's first extension (FileTypeName).
std::string BuildFileFilter(const TStringList& specs, std::string_view combinedName, bool allFilesFirst,
                            const TStringList* descriptions = nullptr);
std::string BuildFileFilterSingle(std::string_view spec, std::string_view combinedName, bool allFilesFirst);

}  // namespace orv::util
