#pragma once

// Raw printing for the text printers: the bytes of a printout (printer codes
// and text in the printer's code page) handed unchanged to the print spool
// as one raw job.  The errors keep the messages of the print service's own
// vocabulary; they go to the caller and nothing is retried.  Main thread
// only; texts are Windows-1250.

#include "output/print/my_print.h"
#include "platform/error.h"
#include "platform/print_spool.h"

#include <string>
#include <string_view>
#include <vector>

namespace orv::output {

// A raw print job failed: the spool refused the document or its data.
class ERAWPrintError : public Error {
public:
    using Error::Error;
};

// The printer of a raw print job is missing: none of that name, or no
// default printer.
class ERAWPrintErrorPrinterName : public ERAWPrintError {
public:
    using ERAWPrintError::ERAWPrintError;
};

// The default printer of the printing system (printers.DefaultName, null:
// that of CUPS).  Raises ERAWPrintErrorPrinterName "No default printer
// found." when there is none.
std::string GetDefaultPrinterName(const PrinterChoice& printers);

// Sends data unchanged as one raw job titled documentName to the printer
// (empty: the default printer).  Raises ERAWPrintErrorPrinterName "The
// printer "…" is not available." when the spool has no such printer, and
// ERAWPrintError "Error printing the document "…"." when the job could not
// be handed over whole; the spool's own explanation goes to the log.
void RawPrintDocument(platform::TPrintSpool& spool, const PrinterChoice& printers, const std::string& printerName,
                      const std::string& documentName, std::string_view data);

// The printer a text printout goes to: the chosen one when it is among the
// installed printers, else empty (the default printer).
std::string ChooseTextPrinter(const std::string& chosen, const std::vector<std::string>& installed);

}  // namespace orv::output
