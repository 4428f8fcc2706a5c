#pragma once

// Sending a finished document (PDF) to a printer.  TCupsPrintSpool submits
// it to the named CUPS destination; TRecordingPrintSpool keeps the jobs in a
// list instead (tests, and a machine without a print service).  Neither
// changes the user's default printer.  Names are Windows-1250 text.

#include <filesystem>
#include <string>
#include <vector>

namespace orv::platform {

// What the file holds: a PDF, or bytes the printer takes as they are (the
// text printer's job).
enum class PrintJobFormat { kPdf, kRaw };

struct PrintJobRequest {
    // The printer's name as PrinterNames gives it ("name" or
    // "name/instance"); never empty.
    std::string Printer;
    std::filesystem::path File;
    std::string Title;
    int Copies = 1;
    PrintJobFormat Format = PrintJobFormat::kPdf;
};

struct PrintJobResult {
    bool Ok = false;
    // The service's explanation when it failed.
    std::string Message;
    // It failed because the service has no printer of that name.
    bool NoSuchPrinter = false;
};

class TPrintSpool {
public:
    virtual ~TPrintSpool() = default;
    [[nodiscard]] virtual PrintJobResult Submit(const PrintJobRequest& job) = 0;
};

class TCupsPrintSpool : public TPrintSpool {
public:
    [[nodiscard]] PrintJobResult Submit(const PrintJobRequest& job) override;
};

class TRecordingPrintSpool : public TPrintSpool {
public:
    [[nodiscard]] PrintJobResult Submit(const PrintJobRequest& job) override;
    const std::vector<PrintJobRequest>& Jobs() const { return jobs_; }

private:
    std::vector<PrintJobRequest> jobs_;
};

// A new folder only the user may enter (mkdtemp, mode 0700) under the
// user's runtime folder ($XDG_RUNTIME_DIR) or the system's temporary folder,
// named prefix followed by six random characters.  Raises an Error when it
// cannot be made.
std::filesystem::path MakePrivateTempFolder(const std::string& prefix);

}  // namespace orv::platform
