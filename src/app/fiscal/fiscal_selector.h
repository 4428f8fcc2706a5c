#pragma once

// The selector of the fiscal printer: it knows the makers (Novitus,
// Posnet), keeps the printer of the chosen maker and reads and writes the
// printer's stored configuration ("fisprint" of section "drukowanie"):
//
//   vendor TAB model 0x95 port TAB setup
//
// the setup being, joined with 0x96: the NIP, the header, the footer (each
// line break as 0x95), the number of VAT rates (packed integer), per rate its
// name, its percentage (packed hundredths) and its exemption (field boolean),
// and last whether the header and footer are skipped (field boolean).  The
// vendor alone: a printer not configured yet; the empty text: none.

#include "app/fiscal/fiscal_printer.h"
#include "platform/error.h"
#include "platform/fiscal_controls.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orv::util {
class UserPrompts;
}

namespace orv::app {

// The stored configuration cannot be read; the selection is then empty.
class FiscalSettingsUnreadable : public Error {
public:
    using Error::Error;
};

// "fiscalpr.lst" beside the program: the models offered per maker (section
// vendor + "_models", its lines) and the descriptions of the devices' error
// codes (section vendor + "_messages", code = text).  Read once, on first
// use; a missing file offers nothing.
class FiscalPrinterListFile {
public:
    explicit FiscalPrinterListFile(std::filesystem::path file) : file_(std::move(file)) {}

    std::vector<std::string> Lines(std::string_view section);
    // The value of the key in the section; empty when missing.
    std::string Value(std::string_view section, std::string_view key);

private:
    struct Section {
        std::string Name;
        std::vector<std::string> Lines;
    };
    const Section* Find(std::string_view section);

    std::filesystem::path file_;
    bool read_ = false;
    std::vector<Section> sections_;
};

// What the printers take from the program.
struct FiscalPrinterEnvironment {
    util::UserPrompts* Prompts = nullptr;
    // "fiscalpr.lst".
    std::filesystem::path ListFile = {};
    platform::FiscalControlFactory Controls = platform::ProgramFiscalControls();
    // The serial ports offered.
    std::function<std::vector<std::string>()> Ports = [] { return platform::GetSerialPortNames(); };
    // Printed by the third test printout.
    std::string ApplicationTitle = "Orvanta";
};

class TFiscalPrinterSelector {
public:
    explicit TFiscalPrinterSelector(FiscalPrinterEnvironment environment);
    ~TFiscalPrinterSelector();
    TFiscalPrinterSelector(const TFiscalPrinterSelector&) = delete;
    TFiscalPrinterSelector& operator=(const TFiscalPrinterSelector&) = delete;

    // The makers' names, sorted.
    const std::vector<std::string>& VendorNames() const { return vendorNames_; }
    // Selects the maker by name (case and blanks around ignored); an
    // unknown name selects nothing.  A maker chosen again gets back its
    // printer with its setup.
    void SelectVendor(std::string_view name);
    const std::string& SelectedVendor() const { return selectedVendor_; }
    // The selected printer; null: none.
    TFiscalPrinter* Printer() const { return printer_; }

    // Reads the stored configuration; an empty text selects nothing.  A
    // text that cannot be read selects nothing and throws
    // FiscalSettingsUnreadable with a Polish message.
    void SetSettings(std::string_view text);
    // The stored configuration of the selection.  TAB, 0x95 and 0x96 in
    // the texts become spaces, so that the text always reads back.
    std::string GetSettings() const;

    FiscalPrinterListFile& ListFile() { return listFile_; }
    const FiscalPrinterEnvironment& Environment() const { return environment_; }

private:
    struct PrinterClass {
        std::string VendorName;
        std::function<std::unique_ptr<TFiscalPrinter>(TFiscalPrinterSelector&)> Create;
        std::unique_ptr<TFiscalPrinter> Printer = {};
    };

    FiscalPrinterEnvironment environment_;
    std::vector<PrinterClass> classes_;
    std::vector<std::string> vendorNames_;
    std::string selectedVendor_;
    TFiscalPrinter* printer_ = nullptr;
    FiscalPrinterListFile listFile_;
};

// The program's printers: "fiscalpr.lst" shipped beside the program, the
// program's controls (platform::ProgramFiscalControls) and serial ports.
FiscalPrinterEnvironment ProgramFiscalEnvironment(const std::filesystem::path& programFolder,
                                                  util::UserPrompts& prompts);

// The stored configuration read into the selector; a text that cannot be
// read is logged and shown, the selector is left without a printer and the
// text is not touched.  False then.
bool LoadFiscalPrinterSettings(TFiscalPrinterSelector& selector, std::string_view text, util::UserPrompts& prompts);

}  // namespace orv::app
