/*
 * Builds the file types a save dialog offers and turns the dialog's answer into a file, an
 * extension and an original/copy variant; it also checks attachment lists and reads the number of
 * sets. The list from BuildSaveFileTypes ties the steps together: SaveDialogFilter writes it out
 * in order, and FileTypeOfName and ResolveSaveTarget read the 1-based filter index against it.
 * SaveVariantOf does arithmetic on that same order, so it needs the options the list was built
 * with. Where a typed extension should win, FileTypeOfName has to run before ResolveSaveTarget,
 * which replaces the extension.
 */
#include "output/dispatch/output_request.h"

#include "platform/win1250.h"
#include "util/files/file_names.h"

#include <algorithm>
#include <charconv>

namespace orv::output {

using namespace orv::literals;
namespace fs = std::filesystem;

namespace {

// Empty pieces are dropped, so an empty text or a doubled semicolon adds no part.
std::vector<std::string> SplitExtensions(std::string_view extensions)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= extensions.size()) {
        // With no semicolon left, find gives npos and min turns it into the text's end; start then
        // becomes size + 1, which ends the loop.
        const std::size_t end = std::min(extensions.find(';', start), extensions.size());
        if (end > start)
            parts.emplace_back(extensions.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

std::string FirstExtension(std::string_view extensions)
{
    return std::string(extensions.substr(0, extensions.find(';')));
}

}  // namespace

bool AnyAttachmentToSend(const std::vector<PositionAttachments>& lists)
{
    for (const PositionAttachments& list : lists)
        for (const PositionAttachment& attachment : list.Attachments)
            if (attachment.Send)
                return true;
    return false;
}

// Ignores the Send flags, so it can be true where AnyAttachmentToSend is false.
bool AnyAttachment(const std::vector<PositionAttachments>& lists)
{
    for (const PositionAttachments& list : lists)
        if (!list.Attachments.empty())
            return true;
    return false;
}

std::vector<SaveFileType> BuildSaveFileTypes(SaveFileTypeOptions options)
{
    std::vector<SaveFileType> types;
    if (options.KsefOffered)
        types.push_back({".xml", "Plik KSeF - XML FA(3)"});
    const std::string original = "[Oryginał]"_w;
    const std::string copy = "[Kopia]";
    // SaveVariantOf counts on this order: with both options set, 1 is KSeF, 2 to 4 are HTML, 5 to
    // 7 are PDF and 8 is the own XML.
    for (const auto& [extensions, name] : {std::pair{".html;.htm", "Plik HTML"}, std::pair{".pdf", "Plik PDF"}}) {
        if (!options.VariantsOffered) {
            types.push_back({extensions, name});
            continue;
        }
        // FileTypeOfName cuts the variant off at the two blanks, so the type names themselves must
        // not hold two blanks in a row.
        for (const std::string& variant : {original, copy, original + "+" + copy})
            types.push_back({extensions, std::string(name) + "  " + variant});
    }
    types.push_back({".xml", "Plik własny XML Orvanta"_w});
    return types;
}

std::string SaveDialogFilter(const std::vector<SaveFileType>& types)
{
    std::string filter;
    for (const SaveFileType& type : types) {
        std::string shown;
        std::string masks;
        for (const std::string& extension : SplitExtensions(type.Extensions)) {
            shown += (shown.empty() ? "*" : "; *") + extension;
            masks += (masks.empty() ? "*" : ";*") + extension;
        }
        filter += type.Description + " (" + shown + ")|" + masks + "|";
    }
    return filter + "Wszystkie pliki (*.*)|*.*";
}

std::string DefaultExtensionOf(const SaveFileType& type)
{
    std::string extension = FirstExtension(type.Extensions);
    if (!extension.empty() && extension.front() == '.')
        extension.erase(0, 1);
    return extension;
}

SaveTarget ResolveSaveTarget(const std::vector<SaveFileType>& types, int filterIndex, const fs::path& chosen)
{
    SaveTarget target{.File = chosen, .Extension = {}};
    if (filterIndex >= 1 && filterIndex <= static_cast<int>(types.size())) {
        target.Extension = FirstExtension(types[static_cast<std::size_t>(filterIndex - 1)].Extensions);
        // Replaces a typed extension too: "faktura.htm" under the HTML type becomes
        // "faktura.html".
        target.File.replace_extension(target.Extension);
        return target;
    }
    target.Extension = util::GetLowerFileExt(platform::PathToWin1250(chosen.filename()));
    if (target.Extension.empty()) {
        target.Extension = ".html";
        // += lengthens the file name itself, where /= would add a path level.
        target.File += target.Extension;
    } else if (target.Extension != ".xml" && target.Extension != ".csv" && target.Extension != ".xls") {
        target.Extension = ".html";
    }
    return target;
}

int FileTypeOfName(const std::vector<SaveFileType>& types, int filterIndex, const fs::path& chosen)
{
    const int count = static_cast<int>(types.size());
    if (filterIndex < 1 || filterIndex > count)
        return filterIndex;
    const std::string extension = util::GetLowerFileExt(platform::PathToWin1250(chosen.filename()));
    const auto hasExtension = [&extension](const SaveFileType& type) {
        const std::vector<std::string> own = SplitExtensions(type.Extensions);
        return std::find(own.begin(), own.end(), extension) != own.end();
    };
    // A name that fits the chosen type keeps it, so ".xml" typed under the KSeF type does not move
    // on to the own XML.
    if (extension.empty() || hasExtension(types[static_cast<std::size_t>(filterIndex - 1)]))
        return filterIndex;
    // The variant is what follows the type's name after two blanks.
    const auto variant = [](const SaveFileType& type) {
        const std::size_t mark = type.Description.find("  ");
        return mark == std::string::npos ? std::string() : type.Description.substr(mark);
    };
    const std::string chosenVariant = variant(types[static_cast<std::size_t>(filterIndex - 1)]);
    int found = filterIndex;
    bool sameVariant = false;
    for (int i = 1; i <= count; ++i) {
        const SaveFileType& type = types[static_cast<std::size_t>(i - 1)];
        if (!hasExtension(type))
            continue;
        const bool same = variant(type) == chosenVariant;
        // A match with the same variant beats one without, and among equals the later wins. With
        // both options set, "faktura.pdf" under type 3 (HTML copy) first takes 5, then 6 because
        // its variant is also the copy; 7 no longer replaces it.
        if (same || !sameVariant) {
            found = i;
            sameVariant = same;
        }
    }
    return found;
}

SaveVariant SaveVariantOf(int filterIndex, const SaveFileTypeOptions& options, std::string_view extension)
{
    if (!options.VariantsOffered)
        return SaveVariant::kOriginal;
    // Moves the index back to 1 to 3 by taking off the KSeF entry and, for PDF, the three HTML
    // entries: index 6 with KSeF offered is 6 - 1 - 3 = 2, the copy.
    int variant = filterIndex - (options.KsefOffered ? 1 : 0) - (extension == ".pdf" ? 3 : 0);
    // The XML types and the all-files filter fall outside 1 to 3 and count as the original, which
    // also keeps the cast within the enumerators.
    if (variant < 1 || variant > 3)
        variant = 1;
    return static_cast<SaveVariant>(variant);
}

std::optional<int> ParseCopies(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that is no digit, so the end check refuses "3x" and
    // "1 2"; empty text and overflow come back as an error.
    if (error != std::errc() || end != text.data() + text.size() || value < 1 || value > 100)
        return std::nullopt;
    return value;
}

}  // namespace orv::output
