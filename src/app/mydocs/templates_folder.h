#pragma once

// The user's own folder of document templates (letters, forms of other
// programs) shown on the "szablony dokumentów" page: the documents folder +
// "Szablony".

#include <filesystem>

namespace orv::app {

// The folder, created when missing.
std::filesystem::path GetMyTemplatesFolder();

// Puts a chosen file into the folder: a Windows program (".exe", any case)
// as a link named after the program without extension, any other file as a
// copy; a name already taken gets " (2)", " (3)" ... before the extension.
// Returns the new entry's path; throws orv::Error with a Polish message when
// it cannot be made.
std::filesystem::path AddTemplateFile(const std::filesystem::path& source, const std::filesystem::path& folder);

}  // namespace orv::app
