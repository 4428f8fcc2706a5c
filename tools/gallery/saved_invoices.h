#pragma once

// The invoices the gallery's printouts show, made as the program's user
// makes them: the program brought up by its own composition on a new
// machine, the own company typed into "Moja firma" (with its account,
// REGON, BDO and a telephone), a sales invoice typed
// in the editor (buyer, header fields, a due date of its own, positions
// with units and PKWiU codes at three VAT rates) and confirmed with OK,
// and its printout saved from the output dialog as a PDF (and, opened
// again from the list, as HTML); then an invoice long enough to print on
// 20 pages, made the same way; and the short invoice's quick view.  Then,
// with the cost estimates among the installed modules, an estimate of two
// sections ("Materiały" and "Robocizna", the labour's first position priced
// by the whole sum of the materials) typed the same way, pictured in its
// editor before OK, and its printout saved as a PDF.  Last, a new document
// of each kind with three positions at three VAT rates, pictured in the
// main window at the size of a 1280x800 desktop and left unsaved.

#include <QImage>
#include <QString>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace orv::gallery {

// The kinds pictured in a new document's editor, in their order.
inline constexpr int kKindEditorCount = 10;

// The main window with a new document's editor, or why there is none.
struct KindEditor {
    // The picture's name ("editor-fit-invoice").
    QString Name;
    QImage Picture;
    QString Problem;
};

// A file the output dialog saved, or why there is none.
struct SavedPrintout {
    std::filesystem::path File;
    QString Problem;
};

struct SavedInvoices {
    // The short invoice as a PDF and, opened again, as HTML.
    SavedPrintout ShortPdf;
    SavedPrintout ShortHtml;
    // The short invoice's printout title ("Faktura nr 1/..."), Windows-1250.
    std::string ShortTitle;
    // ---- Preview: the short invoice typed, before its OK: the editor
    // pictured, and its "Podgląd" (the file the desktop was handed) made
    // into a PDF as the output dialog saves one.
    QImage ShortEditor;
    QString ShortEditorProblem;
    SavedPrintout ShortPreviewPdf;
    // ---- end of preview
    // The long invoice as a PDF.
    SavedPrintout LongPdf;
    // The quick view of the short invoice (as other windows show a stored
    // document) made into a PDF.
    SavedPrintout QuickViewPdf;
    // The cost estimate as a PDF.
    SavedPrintout EstimatePdf;
    // The editor of the cost estimate showing "Robocizna", just before OK;
    // null with the reason in EstimateEditorProblem.
    QImage EstimateEditor;
    QString EstimateEditorProblem;
    // The main window at 1280x800 with a new document of each kind.
    std::array<KindEditor, kKindEditorCount> KindEditors;
    // What went wrong on the road: windows that came without an answer
    // (closed), fields and buttons not found.
    std::vector<std::string> Problems;
};

// Made once in a run, on the first call (the files live until its end).
const SavedInvoices& SavedInvoicePrintouts();

// Pictures, under the picture's name, why a printout is missing.
void PresentMissing(const SavedPrintout& printout, const QString& name);

}  // namespace orv::gallery
