#pragma once

// The fiscal printer as the program sees it, whatever its maker: the
// printer with its connection (model and port), its setup (the company's
// NIP, the receipt header and footer, the VAT rates) and the receipt being
// printed; the errors of the device and what the user is told about them.
//
// Every device call the program makes goes through a "friendly" call: when
// the device fails, the user reads why and chooses to try again, to cancel,
// or, while installing the printer, to skip the step (the installation
// result lists the skipped steps).  A receipt is never half printed: it
// offers no skipping, and a failure or cancel after the receipt was opened
// drops it on the device.
//
// The makers' drivers are in app/fiscal/vendor_printers.h, the selector
// that keeps the installed printer in app/fiscal/fiscal_selector.h.

#include "platform/error.h"
#include "util/amounts/currency.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orv::util {
class UserPrompts;
}

namespace orv::app {

class TFiscalPrinter;
class TFiscalPrinterSelector;

// ---- Errors ------------------------------------------------------------------

// Every fiscal-printer error; callers catch it and stop quietly, since the
// user has already been told.
class EFiscalPrinterError : public Error {
public:
    using Error::Error;
};

// The installation stopped after the user read why.
class EFiscalPrinterSetupAborted : public EFiscalPrinterError {
public:
    EFiscalPrinterSetupAborted() : EFiscalPrinterError("EFiscalPrinterSetupAborted") {}
};

// The receipt was not printed; the user read why.
class EFiscalPrinterPrintAborted : public EFiscalPrinterError {
public:
    EFiscalPrinterPrintAborted() : EFiscalPrinterError("EFiscalPrinterPrintAborted") {}
};

// The user cancelled after a device error.
class EFiscalPrinterFriendlyAborted : public EFiscalPrinterError {
public:
    EFiscalPrinterFriendlyAborted() : EFiscalPrinterError("EFiscalPrinterFriendlyAborted") {}
};

// What the user chose after reading a device error.
enum class FriendlyChoice { kRetry, kSkip };

// A device error the user is told about in plain words; its what() is the
// device's own diagnosis, shown as the message's details.
class EFiscalPrinterFriendlyError : public EFiscalPrinterError {
public:
    EFiscalPrinterFriendlyError(const std::string& message, std::string vendor)
        : EFiscalPrinterError(message), vendor_(std::move(vendor))
    {}
    const std::string& Vendor() const { return vendor_; }
    // Shows the message and returns the user's choice; throws
    // EFiscalPrinterFriendlyAborted when the operation is to stop.  Skipping
    // is offered only with offerSkip.
    virtual FriendlyChoice GetFriendlyMessage(util::UserPrompts& prompts, bool offerSkip) const = 0;

protected:
    // The text followed by the details of the device, when there are any.
    std::string WithDetails(const std::string& text) const;

private:
    std::string vendor_;
};

// The device failed an operation.
class EFiscalPrinterHardwareError : public EFiscalPrinterFriendlyError {
public:
    using EFiscalPrinterFriendlyError::EFiscalPrinterFriendlyError;
    FriendlyChoice GetFriendlyMessage(util::UserPrompts& prompts, bool offerSkip) const override;
};

// The maker's driver cannot be started.
class EFiscalPrinterInitDriverError : public EFiscalPrinterFriendlyError {
public:
    using EFiscalPrinterFriendlyError::EFiscalPrinterFriendlyError;
    FriendlyChoice GetFriendlyMessage(util::UserPrompts& prompts, bool offerSkip) const override;
};

// The program asked the device something it cannot do (a VAT rate beyond
// the device's rates).
class EFiscalPrinterAssertionError : public EFiscalPrinterFriendlyError {
public:
    using EFiscalPrinterFriendlyError::EFiscalPrinterFriendlyError;
    FriendlyChoice GetFriendlyMessage(util::UserPrompts& prompts, bool offerSkip) const override;
};

// ---- The printer's parts -----------------------------------------------------

// The model and port of the device; changing either disconnects it.
class TFiscalPrinterConnection {
public:
    explicit TFiscalPrinterConnection(TFiscalPrinter& printer) : printer_(&printer) {}

    const std::string& Model() const { return model_; }
    void SetModel(const std::string& model);
    const std::string& Port() const { return port_; }
    void SetPort(const std::string& port);
    bool Active() const { return active_; }
    // Connects (the friendly Initialize) or disconnects (the friendly
    // Finalize); only a change does anything.
    void SetActive(bool active);

private:
    TFiscalPrinter* printer_;
    std::string model_;
    std::string port_;
    bool active_ = false;
};

struct FiscalVatRate {
    // The rate's name as documents use it ("23 %").
    std::string Name = {};
    // The percentage.
    Currency Value = {};
    bool Exempt = false;
};

// What Install did: the steps the user chose to skip, by their Polish names.
struct FiscalInstallResult {
    std::vector<std::string> Skipped = {};
};

class TFiscalPrinterSetup {
public:
    explicit TFiscalPrinterSetup(TFiscalPrinter& printer) : printer_(&printer) {}

    std::string VatNumber = {};
    // Lines separated by CR LF.
    std::string Header = {};
    std::string Footer = {};
    bool SkipHeaderAndFooter = false;

    const std::vector<FiscalVatRate>& VatRates() const { return rates_; }
    int VatRateCount() const { return static_cast<int>(rates_.size()); }
    void AddVatRate(const std::string& name, bool exempt, Currency value);
    void ClearVatRates() { rates_.clear(); }
    // The last rate of that name (case and blanks around ignored); -1: none.
    int IndexOfVatRate(const std::string& name) const;

    // Checks the setup and writes it into the device; throws
    // EFiscalPrinterSetupAborted (the user read why) or
    // EFiscalPrinterFriendlyAborted.
    FiscalInstallResult Install();

private:
    void Validate() const;
    void VatNumberStep();

    TFiscalPrinter* printer_;
    std::vector<FiscalVatRate> rates_;
};

// A price or quantity not given.
inline constexpr Currency kFiscalNoValue = Currency::FromUnits(-2147483647);

struct TFiscalPrinterReceiptItem {
    std::string Name = {};
    // The name of the item's VAT rate.
    std::string VatRate = {};
    // The unit price after discount.
    Currency Price = kFiscalNoValue;
    Currency Quantity = kFiscalNoValue;
    std::string Unit = {};

    // Price × Quantity rounded to 2 decimals.
    Currency Value() const;
};

class TFiscalPrinterReceipt {
public:
    explicit TFiscalPrinterReceipt(TFiscalPrinter& printer) : printer_(&printer) {}

    std::string Number = {};
    std::string PaymentMethod = {};
    // The buyer's NIP; empty: none.
    std::string BuyerNip = {};

    const std::vector<TFiscalPrinterReceiptItem>& Items() const { return items_; }
    void AddItem(TFiscalPrinterReceiptItem item) { items_.push_back(std::move(item)); }
    // The items' values summed.
    Currency Total() const;
    // The buyer's NIP as the device takes it: without spaces and hyphens,
    // letters upper case; nothing when it is not digits after at most two
    // letters.
    std::optional<std::string> DeviceBuyerNip() const;

    // Checks the receipt and prints it; throws EFiscalPrinterPrintAborted
    // (nothing was sent) or EFiscalPrinterFriendlyAborted (the receipt was
    // dropped on the device).
    void Print();

private:
    void Validate() const;

    TFiscalPrinter* printer_;
    std::vector<TFiscalPrinterReceiptItem> items_;
};

// ---- The printer ---------------------------------------------------------------

class TFiscalPrinter {
public:
    explicit TFiscalPrinter(TFiscalPrinterSelector& owner);
    virtual ~TFiscalPrinter();
    TFiscalPrinter(const TFiscalPrinter&) = delete;
    TFiscalPrinter& operator=(const TFiscalPrinter&) = delete;

    // The device operations; each throws an EFiscalPrinterFriendlyError
    // when the device fails.
    virtual void Initialize() = 0;
    virtual void Finalize() = 0;
    // True when the company's NIP must still be written into the device.
    virtual bool CheckVatNumber() = 0;
    virtual void SetVatNumber() = 0;
    virtual void SetHeader() = 0;
    virtual void SetFooter() = 0;
    virtual void SetDateTime() = 0;
    virtual void SetVatRates() = 0;
    virtual void QueryState() {}
    virtual void BeginReceipt() = 0;
    // Prints every item of the current receipt.
    virtual void AddReceiptItem() = 0;
    virtual void EndReceipt() = 0;
    // Drops the receipt opened on the device; a failure is logged, since
    // the receipt is being given up anyway.
    virtual void CancelReceipt() = 0;
    virtual void TestPrint1() = 0;
    virtual void TestPrint2() = 0;
    virtual void TestPrint3() = 0;

    // True: the VAT rates go into the device before the NIP.
    virtual bool GetVendorFlag() const = 0;
    virtual std::string VendorName() const = 0;
    virtual std::vector<std::string> CreateModelList() = 0;
    virtual std::vector<std::string> CreatePortList() = 0;

    // The friendly calls (see above).  A skipped CheckVatNumber answers
    // false.
    void FriendlyInitialize();
    void FriendlyFinalize();
    bool FriendlyCheckVatNumber();
    void FriendlySetVatNumber();
    void FriendlySetHeader();
    void FriendlySetFooter();
    void FriendlySetDateTime();
    void FriendlySetVatRates();
    void FriendlyQueryState();
    void FriendlyBeginReceipt();
    void FriendlyAddReceiptItem();
    void FriendlyEndReceipt();

    // A new, empty receipt in place of the current one.
    void NewReceipt();
    // The three test printouts, one after another.
    void TestPrint();

    const std::vector<std::string>& ModelList();
    const std::vector<std::string>& PortList();

    TFiscalPrinterReceipt& Receipt() { return *receipt_; }
    TFiscalPrinterConnection& Connection() { return connection_; }
    const TFiscalPrinterConnection& Connection() const { return connection_; }
    TFiscalPrinterSetup& Setup() { return setup_; }
    const TFiscalPrinterSetup& Setup() const { return setup_; }
    TFiscalPrinterSelector& Owner() const { return *owner_; }
    util::UserPrompts& Prompts() const;

    // The steps skipped since the list was last cleared.
    const std::vector<std::string>& Skipped() const { return skipped_; }
    void ClearSkipped() { skipped_.clear(); }

private:
    friend class ReceiptMode;
    template <class Operation> bool Friendly(const std::string& step, Operation&& operation);

    TFiscalPrinterSelector* owner_;
    TFiscalPrinterConnection connection_;
    TFiscalPrinterSetup setup_;
    std::unique_ptr<TFiscalPrinterReceipt> receipt_;
    std::optional<std::vector<std::string>> models_;
    std::optional<std::vector<std::string>> ports_;
    std::vector<std::string> skipped_;
    // While a receipt prints no step may be skipped.
    bool printingReceipt_ = false;
};

}  // namespace orv::app
