#pragma once

// Registry values kept in one ini-style file of the configuration folder:
// $XDG_CONFIG_HOME/Orvanta/registry.ini.  A registry key is a section named
// after its root and path ("[HKEY_CURRENT_USER\Software\Firma\Klucz]"), a
// value is a "name=value" line of it.  Key paths and value names compare
// ignoring ASCII case, as the registry's do; a subkey is a section whose
// name continues its parent's after a "\".
//
// Texts are Windows-1250 here and UTF-8 in the file; in values, "\" is
// written "\\" and line breaks "\r" and "\n".  The file is rewritten through
// a temporary file that is renamed over it.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace orv::platform {

enum class RegistryRoot { CurrentUser, LocalMachine };

std::filesystem::path RegistryFile();

// The value; false (value emptied) when the key or the value is missing.
bool ReadRegistryValue(RegistryRoot root, std::string_view keyPath, std::string_view valueName, std::string& value);

// Writes the value, creating the key when missing.  Throws orv::Error with a
// Polish message when the file cannot be written.
void WriteRegistryValue(RegistryRoot root, std::string_view keyPath, std::string_view valueName,
                        std::string_view value);

// Whether the key exists (as a section of its own, or as the parent of one).
bool RegistryKeyExists(RegistryRoot root, std::string_view keyPath);

// The names of the key's direct subkeys, in the file's order, each once.
std::vector<std::string> RegistrySubkeys(RegistryRoot root, std::string_view keyPath);

}  // namespace orv::platform
