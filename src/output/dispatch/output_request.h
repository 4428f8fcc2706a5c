#pragma once

// The output request: what the user chose in the output dialog (print,
// e-mail, save to a file, send to a web server) and the file types its save
// dialog offers, with the rules that turn a chosen file type into the
// extension and variant of the saved printout.  Texts are Windows-1250.

#include "util/text/secret_text.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv::output {

enum class OutputAction : std::uint8_t {
    kPrint = 0,
    kEmail = 1,
    kSaveToFile = 2,
    kWebServer = 3,
};

// One attachment of a document position, offered for the e-mail.
struct PositionAttachment {
    std::string Name = {};
    std::filesystem::path File = {};
    bool Send = true;
};

// The attachments of one position of the open document.
struct PositionAttachments {
    std::string PositionName = {};
    std::vector<PositionAttachment> Attachments = {};
};

// True when at least one attachment is marked for sending.
bool AnyAttachmentToSend(const std::vector<PositionAttachments>& lists);
// True when at least one list holds an attachment.
bool AnyAttachment(const std::vector<PositionAttachments>& lists);

// One file type of the save dialog: its extensions (".html;.htm") and
// description.
struct SaveFileType {
    std::string Extensions = {};
    std::string Description = {};
};

struct SaveFileTypeOptions {
    // The KSeF FA(3) file comes first.
    bool KsefOffered = false;
    // HTML and PDF each as original, copy and original with copy.
    bool VariantsOffered = false;
};

// The file types in the dialog's order: the KSeF file when offered, HTML
// and PDF (once, or three times with the variants), the own XML.
std::vector<SaveFileType> BuildSaveFileTypes(SaveFileTypeOptions options);
// The save dialog's filter ("description (*.a; *.b)|*.a;*.b|..."), with
// "Wszystkie pliki (*.*)|*.*" last.
std::string SaveDialogFilter(const std::vector<SaveFileType>& types);
// The extension a name typed without one gets under the type: its first
// extension without the dot ("html").
std::string DefaultExtensionOf(const SaveFileType& type);

// What a file chosen in the save dialog becomes.
struct SaveTarget {
    std::filesystem::path File = {};
    // ".html", ".pdf" or ".xml" (also ".csv", ".xls" under all files).
    std::string Extension = {};
};
// filterIndex is 1-based, as the dialog gives it; beyond the types it is
// the all-files filter: the name's own extension decides, a name without
// one gets ".html", an unknown extension is saved as HTML under its name.
SaveTarget ResolveSaveTarget(const std::vector<SaveFileType>& types, int filterIndex,
                             const std::filesystem::path& chosen);

// The file type a name chosen in the save dialog is saved as (1-based, as
// filterIndex): the type chosen, unless the name ends in an extension
// that type lacks and another offered type has, as "faktura.pdf" typed
// under "Plik HTML": then that type, of the same variant where the types
// come in variants (else the last with the extension).  The all-files
// filter stays: there the name decides anyway.
int FileTypeOfName(const std::vector<SaveFileType>& types, int filterIndex, const std::filesystem::path& chosen);

enum class SaveVariant : std::uint8_t {
    kOriginal = 1,
    kCopy = 2,
    kOriginalAndCopy = 3,
};
// The variant of an HTML or PDF file type (1-based filter index).
SaveVariant SaveVariantOf(int filterIndex, const SaveFileTypeOptions& options, std::string_view extension);

// The number of sets is a whole number from 1 to 100.
[[nodiscard]] std::optional<int> ParseCopies(std::string_view text);

// The values of an upload taken from the FTP window.
struct FtpUploadValues {
    std::string Server = {};
    std::string User = {};
    util::SecretText Password;
    std::string Folder = {};
    std::string FileName = {};
};

struct OutputRequest {
    std::string Kind = {};
    OutputAction Action = OutputAction::kPrint;
    int Copies = 1;
    bool AsPdf = false;
    bool WithAttachments = false;
    std::vector<PositionAttachments> AttachmentLists = {};
    bool KsefOffered = false;
    bool VariantsOffered = false;
    // Built on the first save within one dialog.
    std::vector<SaveFileType> FileTypes = {};
    bool FileTypesBuilt = false;
    // The save dialog's answer: the file and the 1-based filter index.
    std::filesystem::path SaveFile = {};
    int SaveFilterIndex = 1;
    // Set when the FTP window was answered in this dialog.
    std::optional<FtpUploadValues> Ftp;
};

}  // namespace orv::output
