#pragma once

// The company logo of the printouts: one file "logo" (no extension) in the
// print-templates folder, and beside it the sheet "logo.xsl" whose named
// template "logo-img" puts the logo and the space below it at the head of a
// printout (an empty template when there is no logo).

#include "util/amounts/currency.h"

#include <filesystem>
#include <optional>
#include <string>

namespace orv::app {

std::filesystem::path LogoFile(const std::filesystem::path& templatesFolder);
bool HasLogo(const std::filesystem::path& templatesFolder);

// The file as a "file://" address: every byte outside letters, digits and
// "-._/:" percent-encoded (a blank "%20", "%" "%25", "~" "%7E"), so that no
// character of the path can end the address or the attribute holding it.
std::string LogoAddress(const std::filesystem::path& file);

// The text of logo.xsl (UTF-8): the logo's address and the spacing in
// millimetres escaped for the attribute they stand in.
std::string BuildLogoSheet(const std::optional<std::filesystem::path>& logo, Currency spacingMm);

// Writes logo.xsl for the logo of the folder (or none) when the folder
// exists; false when it does not or the file cannot be written.
bool WriteLogoSheet(const std::filesystem::path& templatesFolder, Currency spacingMm);

// Copies the picture over the logo file (through a temporary file renamed
// over it).  Throws orv::Error with a Polish message when it cannot.
void InstallLogo(const std::filesystem::path& templatesFolder, const std::filesystem::path& picture);
// Deletes the logo file; false when it could not be deleted.
bool RemoveLogo(const std::filesystem::path& templatesFolder);

}  // namespace orv::app
