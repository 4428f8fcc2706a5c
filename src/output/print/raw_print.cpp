/*
 * Hands printer data to the print spool as one raw job, by way of a file in a temporary folder.
 * RawPrintDocument settles the printer, writes the file, submits it and turns a failure into one
 * of two exceptions. The folder object lives until the function is left, by return or by
 * exception, so the spool must be done with the file when Submit returns.
 */
#include "output/print/raw_print.h"

#include "platform/log.h"
#include "platform/printers.h"
#include "platform/win1250.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace orv::output {

namespace fs = std::filesystem;

namespace {

// Builds the exception but leaves the throw to the caller. The reason goes to the log only; the
// message names just the document.
ERAWPrintError DocumentFailed(const std::string& documentName, const std::string& reason)
{
    platform::LogLine("Raw print job \"" + documentName + "\" failed: " + reason);
    return ERAWPrintError("Error printing the document \"" + documentName + "\".");
}

// A folder of the job's own (the user's alone) holding the data the spool
// reads; removed with the object.
class RawJobFolder {
public:
    explicit RawJobFolder(const std::string& documentName)
    {
        try {
            path_ = platform::MakePrivateTempFolder("orvanta-raw-");
        } catch (const Error& error) {
            // Turned into the print error, so that a caller needs to catch only one family of
            // errors.
            throw DocumentFailed(documentName, error.what());
        }
    }
    ~RawJobFolder()
    {
        // With an error code a failed removal is reported instead of thrown, since an exception
        // leaving a destructor would end the program.
        std::error_code ec;
        fs::remove_all(path_, ec);
        if (ec)
            platform::LogLineUtf8("Raw print job folder " + path_.string() + " not removed: " + ec.message());
    }
    // Not copyable: the first copy destroyed would remove the folder under the other one.
    RawJobFolder(const RawJobFolder&) = delete;
    RawJobFolder& operator=(const RawJobFolder&) = delete;

    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

}  // namespace

std::string GetDefaultPrinterName(const PrinterChoice& printers)
{
    std::string name = printers.DefaultName ? printers.DefaultName() : platform::DefaultPrinterName();
    if (name.empty())
        throw ERAWPrintErrorPrinterName("No default printer found.");
    return name;
}

void RawPrintDocument(platform::TPrintSpool& spool, const PrinterChoice& printers, const std::string& printerName,
                      const std::string& documentName, std::string_view data)
{
    // Settled before the folder is made, so a missing default printer fails without anything
    // written to disk.
    const std::string printer = printerName.empty() ? GetDefaultPrinterName(printers) : printerName;

    // The whole data in one write; a short write fails the job.
    const RawJobFolder folder(documentName);
    const fs::path file = folder.Path() / "dokument.prn";
    {
        // Binary mode keeps the printer codes free of line-end translation, and the inner block
        // closes the file before the spool gets its path.
        std::ofstream out(file, std::ios::binary);
        out.write(data.data(), static_cast<std::streamsize>(data.size()));
        // Brings errors of buffered bytes to light, so the test below covers opening, writing and
        // a full disk alike.
        out.flush();
        if (!out)
            throw DocumentFailed(documentName,
                                 "the data could not be written to " + platform::Utf8ToWin1250(file.string()));
    }
    const platform::PrintJobResult sent = spool.Submit({.Printer = printer,
                                                        .File = file,
                                                        .Title = documentName,
                                                        .Copies = 1,
                                                        .Format = platform::PrintJobFormat::kRaw});
    if (sent.Ok)
        return;
    // This exception derives from ERAWPrintError, so a caller that treats the two differently has
    // to catch it first.
    if (sent.NoSuchPrinter) {
        platform::LogLine("Raw print job \"" + documentName + "\": " + sent.Message);
        throw ERAWPrintErrorPrinterName("The printer \"" + printer + "\" is not available.");
    }
    throw DocumentFailed(documentName, sent.Message);
}

std::string ChooseTextPrinter(const std::string& chosen, const std::vector<std::string>& installed)
{
    if (!chosen.empty() && std::find(installed.begin(), installed.end(), chosen) != installed.end())
        return chosen;
    return {};
}

}  // namespace orv::output
