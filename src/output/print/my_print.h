#pragma once

// TMyPrint: prints the HTML files of a printout, one per job item (a page,
// an original or a copy, a transfer form), each with its own page set-up.
// Every item is asked of OnPreparePage, turned into a PDF with its
// orientation, margins and header and footer codes, and sent to the chosen
// printer through the print spool.  The chosen printer gets the job
// directly: the user's default printer is never changed.  The PDF files go
// to a folder of the job's own, readable only by the user, removed with the
// job object.  Main thread only.  Texts are Windows-1250.

#include "output/print/print_options.h"
#include "platform/print_spool.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace orv::output {

// What OnPreparePage fills for one item.
struct TPreparedPage {
    std::string Caption;
    std::filesystem::path HtmlFile;
    TPrintOptions Options;
    // False stops the whole job.
    bool Continue = true;
    // True leaves this item out.
    bool Skip = false;
};

using TPreparePageEvent = std::function<void(int index, TPreparedPage& page)>;

// Progress of a job: the item being printed (1-based) of the count, and its
// caption.  Answers false when the user stopped the job.
using TPrintProgressEvent = std::function<bool(int position, int count, const std::string& caption)>;

// The printers known and the default, asked when a job starts.
struct PrinterChoice {
    std::function<std::vector<std::string>()> Names;
    std::function<std::string()> DefaultName;
};

enum class TPrintOutcome {
    Printed,
    Stopped,    // the user stopped it, or an item could not be prepared
    NoPrinter,  // no printer of that name, and no default printer
    Failed,     // a page could not be laid out or the spool refused it
};

struct TPrintResult {
    TPrintOutcome Outcome = TPrintOutcome::Printed;
    std::string Message;
    // Printed, but the footer of these items (their captions) could not be
    // added: they went to the printer without it.
    std::vector<std::string> WithoutFooter = {};
    bool Ok() const { return Outcome == TPrintOutcome::Printed; }
};

class TMyPrint {
public:
    TMyPrint(platform::TPrintSpool& spool, PrinterChoice printers);
    ~TMyPrint();
    TMyPrint(const TMyPrint&) = delete;
    TMyPrint& operator=(const TMyPrint&) = delete;

    void SetOnPreparePage(TPreparePageEvent handler) { onPreparePage_ = std::move(handler); }
    void SetOnProgress(TPrintProgressEvent handler) { onProgress_ = std::move(handler); }

    // Prints count items on the named printer (empty: the default printer).
    [[nodiscard]] TPrintResult PrintHtml(int count, const std::string& printer);

    // The folder of the job's PDF files; made on first use.
    const std::filesystem::path& TempFolder();

private:
    platform::TPrintSpool& spool_;
    PrinterChoice printers_;
    TPreparePageEvent onPreparePage_;
    TPrintProgressEvent onProgress_;
    std::optional<std::filesystem::path> tempFolder_;
};

}  // namespace orv::output
