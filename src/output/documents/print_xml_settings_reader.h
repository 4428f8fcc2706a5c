#pragma once

// The company settings the print XML of a document is written with, read
// from the company's settings store ("drukowanie", "inne", "towary").

#include "output/xml/document_print_data.h"
#include "store/bigger_ini_file.h"

namespace orv::output {

struct PrintXmlSettingsSource {
    // Module 2 (receivables) is installed.
    bool Module2Installed = false;
};

PrintXmlSettings ReadPrintXmlSettings(store::TBiggerIniFile& settings, PrintXmlSettingsSource source = {});

}  // namespace orv::output
