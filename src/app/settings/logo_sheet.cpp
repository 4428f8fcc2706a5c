/*
 * Keeps a picture in the print-templates folder and generates the stylesheet that shows it.
 * InstallLogo and RemoveLogo change only the picture; WriteLogoSheet looks at what the folder
 * holds at that moment and writes a sheet to match. A logo that appears or disappears, or a new
 * spacing, therefore reaches the sheet only on the next WriteLogoSheet call.
 */
#include "app/settings/logo_sheet.h"

#include "platform/error.h"
#include "platform/win1250.h"
#include "util/xml/xml_text.h"

#include <fstream>

namespace orv::app {

using namespace orv::literals;
namespace fs = std::filesystem;

namespace {

// The spacing as CSS wants it: a point as decimal separator, no trailing
// zeros.
std::string MillimetreText(Currency value)
{
    // Rounds to whole hundredths, halves away from zero, because the cast alone would cut a
    // product such as 504.9999 down to 504.
    const long long hundredths = static_cast<long long>(value.ToDouble() * 100 + (value.ToDouble() < 0 ? -0.5 : 0.5));
    const long long whole = hundredths / 100;
    long long fraction = (hundredths < 0 ? -hundredths : hundredths) % 100;
    std::string text = std::to_string(whole);
    if (fraction != 0) {
        // 5.5 leaves the fraction 50 and gives "5.5"; 5.05 leaves 5, which needs its zero put
        // back; 5.25 leaves 25, appended as it is.
        text += fraction % 10 == 0 ? "." + std::to_string(fraction / 10)
                                   : (fraction < 10 ? ".0" : ".") + std::to_string(fraction);
    }
    return text;
}

bool WriteText(const fs::path& file, const std::string& text)
{
    const fs::path temp = file.string() + ".tmp";
    {
        // The stream has its own block so that the file is closed before it is renamed.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out)
            return false;
        out << text;
        if (!out.flush())
            return false;
    }
    std::error_code error;
    fs::rename(temp, file, error);
    if (error)
        fs::remove(temp, error);
    return !error;
}

}  // namespace

fs::path LogoFile(const fs::path& templatesFolder) { return templatesFolder / "logo"; }

bool HasLogo(const fs::path& templatesFolder)
{
    std::error_code error;
    return fs::is_regular_file(LogoFile(templatesFolder), error);
}

std::string LogoAddress(const fs::path& file)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string address = "file://";
    std::string path = fs::absolute(file).generic_string();
    if (path.empty() || path.front() != '/')
        address += '/';
    for (unsigned char c : path) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '.' || c == '_' || c == '/' || c == ':';
        if (plain) {
            address += static_cast<char>(c);
        } else {
            address += '%';
            // The byte is unsigned, so both halves stay within 0 to 15 even for bytes above 127; a
            // signed one could index before the table.
            address += digits[c >> 4];
            address += digits[c & 15];
        }
    }
    return address;
}

std::string BuildLogoSheet(const std::optional<fs::path>& logo, Currency spacingMm)
{
    std::string body;
    if (logo) {
        body = "<tr><td colspan=\"2\"><img src=\"" + util::XmlEscapeAttr(LogoAddress(*logo)) +
               "\"/></td></tr><tr><td colspan=\"2\" style=\"height: " + util::XmlEscapeAttr(MillimetreText(spacingMm)) +
               "mm\"></td></tr>";
    }
    // Without a logo the body is empty but the template is still defined, since xsl:call-template
    // with an unknown name is an error.
    return "<?xml version=\"1.0\"?>\n"
           "<xsl:stylesheet xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\" version=\"1.0\">\n"
           "<xsl:template name=\"logo-img\">" +
           body +
           "</xsl:template>\n"
           "</xsl:stylesheet>\n";
}

bool WriteLogoSheet(const fs::path& templatesFolder, Currency spacingMm)
{
    std::error_code error;
    if (!fs::is_directory(templatesFolder, error))
        return false;
    std::optional<fs::path> logo;
    if (HasLogo(templatesFolder))
        logo = LogoFile(templatesFolder);
    return WriteText(templatesFolder / "logo.xsl", BuildLogoSheet(logo, spacingMm));
}

void InstallLogo(const fs::path& templatesFolder, const fs::path& picture)
{
    const fs::path target = LogoFile(templatesFolder);
    const fs::path temp = target.string() + ".tmp";
    std::error_code error;
    // The result is not tested here: copy_file sets the code anew and fails by itself when the
    // folder is not there.
    fs::create_directories(templatesFolder, error);
    fs::copy_file(picture, temp, fs::copy_options::overwrite_existing, error);
    if (!error)
        fs::rename(temp, target, error);
    if (error) {
        // A second code keeps the reason of the failure for the message below.
        std::error_code ignored;
        fs::remove(temp, ignored);
        throw Error("Nie można skopiować pliku \""_w + platform::PathToWin1250(picture) + "\": "_w +
                    platform::Utf8ToWin1250(error.message()));
    }
}

bool RemoveLogo(const fs::path& templatesFolder)
{
    std::error_code error;
    // A logo that is already absent sets no error, so the result is true.
    fs::remove(LogoFile(templatesFolder), error);
    return !error;
}

}  // namespace orv::app
