#pragma once

// The main window's actions that hand work to outside programs and devices:
// the fiscal receipt of the open document, the REGON lookup program, and the
// restore point made at exit.

#include "app/fiscal/fiscal_selector.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace orv::app {

class Session;

// The REGON lookup program beside the program, and the register's query by
// NIP the company block asks; the online part of the program fills it in.
class RegonLookup {
public:
    // The register's lines for one NIP (name, street, postal code, city
    // ...); empty when nothing was found.
    using QueryDone = std::function<void(std::vector<std::string> lines)>;

    virtual ~RegonLookup() = default;
    virtual void Start(const std::filesystem::path& program) = 0;
    virtual void Stop() = 0;
    // Whether the register can be asked at all; without it the company
    // block offers no lookup.
    virtual bool CanQuery() const = 0;
    // Asks for the company of the NIP (letters and digits, no country
    // prefix); `done` is called once, on the main thread.  One query runs
    // at a time: a new one drops the one running, whose `done` is then
    // never called.  Called only when CanQuery().
    virtual void Query(const std::string& nip, QueryDone done) = 0;
    // Drops the running query: its `done` is not called.
    virtual void CancelQuery() = 0;
};

// "gusregon.exe" in the program folder, started through the lookup.
void StartRegonProgram(RegonLookup& lookup, const std::filesystem::path& programFolder);

// A progress window over long work; none while a batch print runs.
class ProgressDisplay {
public:
    virtual ~ProgressDisplay() = default;
    virtual void Open(const std::string& caption, const std::string& text) = 0;
    virtual void Close() = 0;
};

// One row of the positions grid as the receipt reads it: the name (column
// 1), the unit (3), the discount in percent (4), the quantity (5), the
// price (6) and the VAT label (8), as typed.
struct ReceiptPosition {
    std::string Name = {};
    std::string Unit = {};
    std::string Discount = {};
    std::string Quantity = {};
    std::string Price = {};
    std::string VatLabel = {};
};

struct FiscalReceiptSource {
    // The document key (month key and number).
    std::string DocumentKey = {};
    std::string PaymentMethod = {};
    // The counterparty's NIP ("": none); the receipt prints it for the
    // buyer.
    std::string BuyerNip = {};
    std::vector<ReceiptPosition> Positions = {};
    // The printout title of "paragon", shown in the progress window.
    std::string PrintoutTitle = {};
    bool BatchPrint = false;
};

struct FiscalReceiptResult {
    bool Printed = false;
    // Why nothing was printed (Polish, for the user); empty when the
    // printer's own messages have told the user already.
    std::string Error = {};
};

// Prints the receipt of the open document on the selected fiscal printer:
// its number without the month key, the payment method, the buyer's NIP
// and one item per position, priced after its discount.  A position whose
// price, discount or quantity cannot be read stops it before the printer
// hears of it; a receipt the printer refuses is dropped on the device.
FiscalReceiptResult PrintFiscalReceipt(TFiscalPrinterSelector& selector, const FiscalReceiptSource& source,
                                       ProgressDisplay* progress);

// The restore point made when the program ends: the current company's data
// folder and the common folder, under "restore" of the base folder.
void MakeExitRestorePoint(const Session& session);

}  // namespace orv::app
