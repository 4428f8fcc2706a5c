#pragma once

// The driver controls of the two fiscal-printer makers, Novitus and Posnet,
// as the program's fiscal printers use them.  A maker's control does the
// serial framing, the checksums and the device's protocol; the program
// chooses the calls, builds the texts and checks every result.
//
// No maker ships a control for this system: CreateNovitusControl and
// CreatePosnetControl throw ControlNotAvailable.  The simulated controls
// answer as the maker's device does (a healthy printer that is switched on,
// unless a test scripts a failure) and record every call as one line of
// text; with ORV_FISCAL_SIMULATION naming a file, MakeNovitusControl and
// MakePosnetControl make the simulated controls, which append each line to
// that file.
//
// Texts are Windows-1250 bytes; amounts are ten-thousandths (the program's
// Currency raw values).

#include "platform/error.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace orv::platform {

// The maker's control cannot be made on this system.
class ControlNotAvailable : public Error {
public:
    using Error::Error;
};

// ---- Novitus -----------------------------------------------------------------

// One entry of a Novitus receipt's closing description.
struct NovitusClosingEntry {
    int Kind = 0;
    std::string Label = {};
    std::int64_t Amount = 0;
    std::string Text = {};
};

// The closing description of a Novitus receipt.
struct NovitusClosing {
    std::vector<NovitusClosingEntry> Entries = {};
    std::string Number = {};
};

class NovitusControl {
public:
    virtual ~NovitusControl() = default;

    // Properties.
    virtual void SetPortName(const std::string& port) = 0;
    virtual void SetPortConfigString(const std::string& config) = 0;
    virtual bool Active() = 0;
    virtual void SetActive(bool active) = 0;
    virtual void SetPrinterDriver(const std::string& model) = 0;
    virtual int Timeout() = 0;
    virtual void SetTimeout(int milliseconds) = 0;
    // What the device reports: the NIP written into it (empty: none), its
    // fiscal mode, and whether the last call succeeded with the error code
    // and text of the last failure.
    virtual std::string FiscalNip() = 0;
    virtual bool FiscalMode() = 0;
    virtual bool LastOperationSucceeded() = 0;
    virtual int ErrorCode() = 0;
    virtual std::string ErrorText() = 0;

    // Programming.
    virtual void ProgramNip(const std::string& nip, int a, int b, int c) = 0;
    virtual void ProgramHeader(const std::string& header, int a, int b) = 0;
    virtual void ProgramFooter(const std::vector<std::string>& lines) = 0;
    // Sets the device's clock from the computer's.
    virtual void SetClock() = 0;
    // The rates of the letters A to J: a percentage, -1 (no rate) or -2
    // (exempt), in ten-thousandths.
    virtual void ProgramVatRates(const std::vector<std::int64_t>& rates) = 0;
    virtual void QueryState() = 0;

    // Receipts.
    virtual void OpenReceipt() = 0;
    virtual void ReceiptLine(const std::string& name, const std::string& rateLetter, std::int64_t unitPrice,
                             double quantity, const std::string& unit, std::int64_t value) = 0;
    virtual void BuyerNip(const std::string& nip) = 0;
    virtual void CloseReceipt(const NovitusClosing& closing) = 0;
    // Drops the open receipt without printing it.
    virtual void CancelReceipt() = 0;

    // Non-fiscal printouts.
    virtual void OpenNonFiscal(int number, int arg) = 0;
    virtual void NonFiscalLines(int number, int arg, const std::vector<std::string>& lines) = 0;
    virtual void CloseNonFiscal(int number, const std::string& text, const std::vector<std::string>& lines) = 0;
};

// ---- Posnet ------------------------------------------------------------------

class PosnetControl {
public:
    virtual ~PosnetControl() = default;

    virtual void OpenPort(const std::string& port) = 0;
    virtual void ClosePort() = 0;
    // The device's status text ("ONL=1" while it is on line).
    virtual std::string Status() = 0;
    virtual void QueryState() = 0;
    // Sends a command text; the result code tells how it went.
    virtual void SendCommand(const std::string& command, int flagA, int flagB) = 0;
    // The result of the last call: 0 or 255 success, else the device's
    // error code.
    virtual int ResultCode() = 0;
    virtual void SetTime(int hour, int minute) = 0;

    // Receipts.
    virtual void OpenReceipt(int itemCount, const std::vector<std::string>& extraLines) = 0;
    virtual void ReceiptLine(int lineNumber, int a, int b, const std::string& name, const std::string& quantity,
                             const std::string& rateLetter, const std::string& price, const std::string& value,
                             const std::string& discount, const std::string& description) = 0;
    virtual void Payment(int form, const std::string& method, const std::string& amount) = 0;
    virtual void CloseReceipt(int a, int object, const std::string& number, const std::string& total,
                              const std::string& b, const std::string& c, const std::string& d,
                              const std::string& e) = 0;
    // Drops the open receipt without printing it.
    virtual void CancelReceipt() = 0;

    // Non-fiscal printouts.
    virtual void OpenNonFiscal() = 0;
    virtual void CloseNonFiscal() = 0;

    // Diagnosis texts (empty when the device gives none).
    virtual std::string Version() = 0;
    virtual std::string DleStatus() = 0;
    virtual std::string EnqStatus() = 0;
};

// ---- The simulated devices ---------------------------------------------------

// What a simulated control records and how it fails, shared by both makers.
class SimulatedControlLog {
public:
    // Lines are kept in memory and, when the file is given, appended to it.
    explicit SimulatedControlLog(std::filesystem::path file = {});

    // The calls received, in order, one line each ("SendCommand 0;255$w").
    const std::vector<std::string>& Calls() const { return calls_; }

    // The next `times` calls whose line starts with `callPrefix` fail with
    // the code (Novitus: error code and text; Posnet: the result code).
    void FailOn(std::string callPrefix, int code, std::string text = {}, int times = 1);

protected:
    // Records the line; the failure scripted for it, if any (code 0: none).
    struct Outcome {
        int Code = 0;
        std::string Text = {};
    };
    Outcome Record(std::string line);

private:
    struct Failure {
        std::string Prefix;
        int Code;
        std::string Text;
        int Times;
    };
    std::filesystem::path file_;
    std::vector<std::string> calls_;
    std::vector<Failure> failures_;
};

class SimulatedNovitusControl : public NovitusControl, public SimulatedControlLog {
public:
    using SimulatedControlLog::SimulatedControlLog;

    // The device: an empty fiscal NIP (not fiscalised yet) unless set; a
    // device that does not come on line keeps Active false.
    void SetDeviceNip(std::string nip) { deviceNip_ = std::move(nip); }
    void SetOffLine(bool offLine) { offLine_ = offLine; }

    void SetPortName(const std::string& port) override;
    void SetPortConfigString(const std::string& config) override;
    bool Active() override { return active_; }
    void SetActive(bool active) override;
    void SetPrinterDriver(const std::string& model) override;
    int Timeout() override { return timeout_; }
    void SetTimeout(int milliseconds) override;
    std::string FiscalNip() override { return deviceNip_; }
    bool FiscalMode() override { return !deviceNip_.empty(); }
    bool LastOperationSucceeded() override { return errorCode_ == 0; }
    int ErrorCode() override { return errorCode_; }
    std::string ErrorText() override { return errorText_; }
    void ProgramNip(const std::string& nip, int a, int b, int c) override;
    void ProgramHeader(const std::string& header, int a, int b) override;
    void ProgramFooter(const std::vector<std::string>& lines) override;
    void SetClock() override;
    void ProgramVatRates(const std::vector<std::int64_t>& rates) override;
    void QueryState() override;
    void OpenReceipt() override;
    void ReceiptLine(const std::string& name, const std::string& rateLetter, std::int64_t unitPrice, double quantity,
                     const std::string& unit, std::int64_t value) override;
    void BuyerNip(const std::string& nip) override;
    void CloseReceipt(const NovitusClosing& closing) override;
    void CancelReceipt() override;
    void OpenNonFiscal(int number, int arg) override;
    void NonFiscalLines(int number, int arg, const std::vector<std::string>& lines) override;
    void CloseNonFiscal(int number, const std::string& text, const std::vector<std::string>& lines) override;

private:
    void Call(std::string line);

    std::string deviceNip_;
    bool offLine_ = false;
    bool active_ = false;
    int timeout_ = 10000;
    int errorCode_ = 0;
    std::string errorText_;
};

class SimulatedPosnetControl : public PosnetControl, public SimulatedControlLog {
public:
    using SimulatedControlLog::SimulatedControlLog;

    // The status text the device answers ("ONL=1 PAR=0 TRF=0" by default).
    void SetStatus(std::string status) { status_ = std::move(status); }
    void SetVersion(std::string version) { version_ = std::move(version); }

    void OpenPort(const std::string& port) override;
    void ClosePort() override;
    std::string Status() override;
    void QueryState() override;
    void SendCommand(const std::string& command, int flagA, int flagB) override;
    int ResultCode() override { return resultCode_; }
    void SetTime(int hour, int minute) override;
    void OpenReceipt(int itemCount, const std::vector<std::string>& extraLines) override;
    void ReceiptLine(int lineNumber, int a, int b, const std::string& name, const std::string& quantity,
                     const std::string& rateLetter, const std::string& price, const std::string& value,
                     const std::string& discount, const std::string& description) override;
    void Payment(int form, const std::string& method, const std::string& amount) override;
    void CloseReceipt(int a, int object, const std::string& number, const std::string& total, const std::string& b,
                      const std::string& c, const std::string& d, const std::string& e) override;
    void CancelReceipt() override;
    void OpenNonFiscal() override;
    void CloseNonFiscal() override;
    std::string Version() override { return version_; }
    std::string DleStatus() override { return "0"; }
    std::string EnqStatus() override { return resultCode_ == 0 ? "0" : "1"; }

private:
    void Call(std::string line);

    std::string status_ = "ONL=1 PAR=0 TRF=0";
    std::string version_ = "SIM 1.0";
    int resultCode_ = 0;
};

// ---- Making the controls -----------------------------------------------------

// The makers' real controls: none on this system, so both throw
// ControlNotAvailable.
std::unique_ptr<NovitusControl> CreateNovitusControl();
std::unique_ptr<PosnetControl> CreatePosnetControl();

// The file named by ORV_FISCAL_SIMULATION; empty: the real controls.
std::filesystem::path FiscalSimulationFile();

// How a fiscal printer gets its maker's control.
struct FiscalControlFactory {
    std::function<std::unique_ptr<NovitusControl>()> Novitus;
    std::function<std::unique_ptr<PosnetControl>()> Posnet;
};

// The program's controls: the simulated ones writing to
// FiscalSimulationFile() when it is set, else the real ones.
FiscalControlFactory ProgramFiscalControls();

// ---- Serial ports --------------------------------------------------------------

// The serial devices present: the entries of the kernel's tty class that
// have a device behind them, as "/dev/<name>", sorted.
std::vector<std::string> GetSerialPortNames(const std::filesystem::path& ttyClass = "/sys/class/tty");

}  // namespace orv::platform
