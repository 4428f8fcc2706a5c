#pragma once

// The fiscal printers of the two makers over their driver controls
// (platform/fiscal_controls.h): the calls each device operation makes, the
// texts they pass, and the check of every result, which turns a failure
// into EFiscalPrinterHardwareError with the operation's key ("HEADER",
// "RECEIPT2" ...) and the device's diagnosis.
//
// A printer connects on its first device call.  The VAT rate of a receipt
// item goes to the device as a letter: "A" for the setup's first rate, "B"
// for the second ...

#include "app/fiscal/fiscal_printer.h"
#include "platform/fiscal_controls.h"

#include <memory>
#include <string>
#include <vector>

namespace orv::app {

class TVendorFiscalPrinter : public TFiscalPrinter {
public:
    using TFiscalPrinter::TFiscalPrinter;

    void Initialize() override;
    std::vector<std::string> CreateModelList() override;
    std::vector<std::string> CreatePortList() override;

    virtual int GetMaxVatRates() const = 0;

protected:
    // Makes the maker's control and opens the connection.
    virtual void InitDriver() = 0;
    virtual void Connect() = 0;
    // Raises the device's error of the operation when the last call failed.
    virtual void CheckResult(const std::string& operation) = 0;
    [[noreturn]] virtual void RaiseDeviceError(const std::string& operation) = 0;

    // Before every device call: makes the control (creating it is the
    // subclass's, through MakeControl) and connects unless connecting.
    void PrepareControl();
    virtual bool HasControl() const = 0;
    virtual void MakeControl() = 0;
    bool Initializing() const { return initializing_; }

    // The letter of the item's VAT rate; EFiscalPrinterAssertionError when
    // the setup lacks the rate or the device has no letter for it.
    std::string RateLetter(const std::string& rateName) const;
    // The description of the device's error code from "fiscalpr.lst";
    // empty when there is none.
    std::string VendorMessage(const std::string& code);
    // The second test printout's two lines.
    std::vector<std::string> CongratulationLines() const;
    // Waits, handling the window system's events meanwhile.
    static void Pause(int milliseconds);

private:
    bool initializing_ = false;
};

class TNovitusFiscalPrinter : public TVendorFiscalPrinter {
public:
    static constexpr const char* kVendorName = "Novitus";
    using TVendorFiscalPrinter::TVendorFiscalPrinter;

    std::string VendorName() const override { return kVendorName; }
    bool GetVendorFlag() const override { return false; }
    int GetMaxVatRates() const override { return 10; }

    void Finalize() override;
    bool CheckVatNumber() override;
    void SetVatNumber() override;
    void SetHeader() override;
    void SetFooter() override;
    void SetDateTime() override;
    void SetVatRates() override;
    void QueryState() override;
    void BeginReceipt() override;
    void AddReceiptItem() override;
    void EndReceipt() override;
    void CancelReceipt() override;
    void TestPrint1() override;
    void TestPrint2() override;
    void TestPrint3() override;

    // The payment form of the payment method: "przel…" 4, "kart…" 1,
    // "got…" 0, else 14.
    static int PaymentForm(const std::string& paymentMethod);

protected:
    void InitDriver() override;
    void Connect() override;
    void CheckResult(const std::string& operation) override;
    [[noreturn]] void RaiseDeviceError(const std::string& operation) override;
    bool HasControl() const override { return control_ != nullptr; }
    void MakeControl() override;

private:
    platform::NovitusControl& Control();

    std::unique_ptr<platform::NovitusControl> control_;
};

class TPosnetFiscalPrinter : public TVendorFiscalPrinter {
public:
    static constexpr const char* kVendorName = "Posnet";
    using TVendorFiscalPrinter::TVendorFiscalPrinter;

    std::string VendorName() const override { return kVendorName; }
    bool GetVendorFlag() const override { return true; }
    int GetMaxVatRates() const override { return 7; }

    void Finalize() override;
    bool CheckVatNumber() override;
    void SetVatNumber() override {}
    void SetHeader() override;
    void SetFooter() override {}
    void SetDateTime() override;
    void SetVatRates() override;
    void QueryState() override;
    void BeginReceipt() override;
    void AddReceiptItem() override;
    void EndReceipt() override;
    void CancelReceipt() override;
    void TestPrint1() override;
    void TestPrint2() override;
    void TestPrint3() override;

    // An amount as the device takes it: two decimals after "." ("1234.50").
    static std::string AmountText(Currency amount);

protected:
    void InitDriver() override;
    void Connect() override;
    void CheckResult(const std::string& operation) override;
    [[noreturn]] void RaiseDeviceError(const std::string& operation) override;
    bool HasControl() const override { return control_ != nullptr; }
    void MakeControl() override;

private:
    platform::PosnetControl& Control();
    void Command(const std::string& command, const std::string& operation);

    std::unique_ptr<platform::PosnetControl> control_;
};

}  // namespace orv::app
