#pragma once

// The fiscal printer as the program drives it: a receipt opened with its
// number, payment method and buyer, items appended one by one and the
// receipt printed; and the monthly fiscal report.  A real device sits
// behind a driver of the printer's maker; SimulatedFiscalDriver stands in
// for one: it keeps every command it was sent, answers as a printer does
// (it refuses what a printer refuses) and numbers its receipts.
//
// Texts are Windows-1250; amounts are whole hundredths (grosze) and
// quantities whole thousandths, as fiscal printers take them.

#include <cstdint>
#include <string>
#include <vector>

namespace orv::platform {

struct FiscalReceiptHeader {
    // The document's number (its key without the month part).
    std::string Number = {};
    std::string PaymentMethod = {};
    std::string Buyer = {};
};

struct FiscalItem {
    std::string Name = {};
    // The VAT label of the position ("23%", "zw" ...).
    std::string VatLabel = {};
    std::int64_t UnitPriceHundredths = 0;
    std::int64_t QuantityThousandths = 0;
    std::string Unit = {};
};

// What the printer answered: accepted, or refused with its reason.
struct FiscalAnswer {
    bool Accepted = true;
    std::string Error = {};
    // The printer's number of the printed receipt (0: none printed).
    int ReceiptNumber = 0;
};

class FiscalDriver {
public:
    virtual ~FiscalDriver() = default;
    virtual FiscalAnswer BeginReceipt(const FiscalReceiptHeader& header) = 0;
    virtual FiscalAnswer AddItem(const FiscalItem& item) = 0;
    // Prints the open receipt.
    virtual FiscalAnswer PrintReceipt() = 0;
    // Drops the open receipt without printing it.
    virtual void CancelReceipt() = 0;
    virtual FiscalAnswer MonthlyReport(int year, int month) = 0;
};

// The stand-in device: every command is recorded as one line of text.
class SimulatedFiscalDriver : public FiscalDriver {
public:
    FiscalAnswer BeginReceipt(const FiscalReceiptHeader& header) override;
    FiscalAnswer AddItem(const FiscalItem& item) override;
    FiscalAnswer PrintReceipt() override;
    void CancelReceipt() override;
    FiscalAnswer MonthlyReport(int year, int month) override;

    // The commands received, in order: "BEGIN number|payment|buyer",
    // "ITEM name|vat|price|quantity|unit", "PRINT n", "CANCEL",
    // "REPORT yyyy-mm"; refused commands are not recorded.
    const std::vector<std::string>& Commands() const { return commands_; }
    // The receipts printed, each as its recorded lines from BEGIN to PRINT.
    const std::vector<std::vector<std::string>>& Receipts() const { return receipts_; }
    bool ReceiptOpen() const { return open_; }

private:
    FiscalAnswer Refuse(std::string reason);

    std::vector<std::string> commands_;
    std::vector<std::string> current_;
    std::vector<std::vector<std::string>> receipts_;
    bool open_ = false;
    int lastNumber_ = 0;
};

}  // namespace orv::platform
