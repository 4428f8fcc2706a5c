#pragma once

// The printers of the system through CUPS: the printer list, the default
// printer and choosing it.  Names are Windows-1250 text.  The CUPS server is
// the one the CUPS client library picks ($CUPS_SERVER, client.conf, the
// local scheduler); with no server there are no printers.

#include <string>
#include <vector>

namespace orv::platform {

// The printers (their CUPS destinations, instances as "name/instance"), in
// the order CUPS lists them.
std::vector<std::string> PrinterNames();

// The user's default printer; empty when there is none.
std::string DefaultPrinterName();

// Makes the printer the user's default (the user's lpoptions file, as the
// lpoptions -d command does).  False when there is no such printer or the
// choice could not be saved.
bool SetDefaultPrinter(const std::string& name);

}  // namespace orv::platform
