#pragma once

// "Podgląd" of the document editor: the document open in the editor, as it
// stands with the edits not saved yet, rendered by its kind's print sheet
// and shown in the preview window; dragged out of the program, the same
// printout only rendered into a file named after its title.  A receipt
// without a fiscal printer is printed instead: its "Drukuj" opens the
// output dialog for it.  Transfers and purchases (whose preview is the
// transfer made from them) have none yet.

#include "output/dispatch/printout_previewer.h"
#include "output/documents/document_printout.h"

#include <filesystem>
#include <functional>

namespace orv::output {

struct OpenDocumentPreviewServices {
    DocumentPrintout* Printouts = nullptr;
    PrintoutPreviewer* Previewer = nullptr;
    // A fiscal printer is in use; null: none is.
    std::function<bool()> FiscalPrinter = {};
};

class OpenDocumentPreview {
public:
    explicit OpenDocumentPreview(OpenDocumentPreviewServices services) : services_(std::move(services)) {}

    // The preview of the open document (dragOnly: only rendered into a
    // named file, nothing shown, a receipt too).  The file; empty when
    // nothing was rendered (the output dialog of a receipt, a kind without
    // a preview, a printout that failed).
    std::filesystem::path PreviewOpenDocument(const OpenDocumentState& open, bool dragOnly);

    // The kind has a preview of the open document.
    static bool HasPreview(model::SectionCode kind);

private:
    OpenDocumentPreviewServices services_;
};

}  // namespace orv::output
