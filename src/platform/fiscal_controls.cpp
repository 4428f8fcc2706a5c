/*
 * Turns the calls made on a simulated fiscal printer into text lines and chooses between simulated
 * and real controls. Each simulated command formats its arguments with bars between them and goes
 * through its class's Call to SimulatedControlLog::Record, which stores the line and looks up a
 * scripted failure. Call then keeps the outcome as the control's last result, which the caller has
 * to read before the next command replaces it. The factory decides by the simulation file whether
 * a control is simulated, and the port listing at the end stands apart from all this.
 */
#include "platform/fiscal_controls.h"

#include "platform/win1250.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <system_error>

namespace orv::platform {

using namespace orv::literals;

namespace {

// An amount of ten-thousandths with the decimals it needs and "." ("23",
// "8.5", "-2").
std::string AmountText(std::int64_t raw)
{
    std::string text = raw < 0 ? "-" : "";
    // The 1 is added before negating because the lowest 64-bit value has no positive counterpart;
    // it is added back once the number is unsigned.
    const std::uint64_t magnitude =
        raw < 0 ? static_cast<std::uint64_t>(-(raw + 1)) + 1 : static_cast<std::uint64_t>(raw);
    text += std::to_string(magnitude / 10000);
    // Adding 10000 and cutting off the first digit keeps leading zeros. For 230500 the whole part
    // is 23 and the rest 500 becomes 10500, then "0500", then "05", giving "23.05".
    std::string decimals = std::to_string(10000 + magnitude % 10000).substr(1);
    while (!decimals.empty() && decimals.back() == '0')
        decimals.pop_back();
    if (!decimals.empty())
        text += "." + decimals;
    return text;
}

std::string NumberText(double value)
{
    char buffer[32];
    // Writes the shortest text that reads back as the same double, with "." in any locale, so 1.5
    // gives "1.5" and recorded lines can be compared exactly.
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : "?";
}

std::string Joined(const std::vector<std::string>& items)
{
    std::string text;
    for (const std::string& item : items)
        text += (text.empty() ? "" : "|") + item;
    return text;
}

}  // namespace

// ---- SimulatedControlLog -----------------------------------------------------

SimulatedControlLog::SimulatedControlLog(std::filesystem::path file) : file_(std::move(file)) {}

void SimulatedControlLog::FailOn(std::string callPrefix, int code, std::string text, int times)
{
    // Scripts add up and keep their order, which decides the one used when several prefixes match
    // a call.
    failures_.push_back({std::move(callPrefix), code, std::move(text), times});
}

SimulatedControlLog::Outcome SimulatedControlLog::Record(std::string line)
{
    // The file is opened anew for each line and appended to, so several controls can share it. If
    // it cannot be opened, the throw comes before a scripted failure is used up or the line enters
    // the list in memory.
    if (!file_.empty()) {
        std::ofstream out(file_, std::ios::binary | std::ios::app);
        out << line << '\n';
        if (!out)
            throw Error("Cannot write the fiscal simulation file " + file_.string());
    }
    Outcome outcome;
    for (Failure& failure : failures_) {
        // The first script with uses left wins, and used-up ones stay in the list with 0. With
        // code 5 twice and then code 7 scripted for the same prefix, matching calls give 5, 5, 7
        // and then 0.
        if (failure.Times > 0 && line.starts_with(failure.Prefix)) {
            --failure.Times;
            outcome = {failure.Code, failure.Text};
            break;
        }
    }
    // Failed calls are listed too. The move has to come after the prefix search, which still reads
    // the line.
    calls_.push_back(std::move(line));
    return outcome;
}

// ---- SimulatedNovitusControl -------------------------------------------------

void SimulatedNovitusControl::Call(std::string line)
{
    // Both fields are replaced on every call, so a success sets the code back to 0 and empties the
    // text of an earlier failure.
    const Outcome outcome = Record(std::move(line));
    errorCode_ = outcome.Code;
    errorText_ = outcome.Text;
}

void SimulatedNovitusControl::SetPortName(const std::string& port) { Call("PortName " + port); }
void SimulatedNovitusControl::SetPortConfigString(const std::string& config) { Call("PortConfigString " + config); }

void SimulatedNovitusControl::SetActive(bool active)
{
    Call(active ? "Active 1" : "Active 0");
    // Call has to run first, because this reads the code it has just set. A device set off line
    // stays inactive while the error code is still 0, so callers need to read Active as well as
    // the error.
    active_ = active && !offLine_ && errorCode_ == 0;
}

void SimulatedNovitusControl::SetPrinterDriver(const std::string& model) { Call("PrinterDriver " + model); }

void SimulatedNovitusControl::SetTimeout(int milliseconds)
{
    Call("Timeout " + std::to_string(milliseconds));
    timeout_ = milliseconds;
}

void SimulatedNovitusControl::ProgramNip(const std::string& nip, int a, int b, int c)
{
    Call("ProgramNip " + nip + "|" + std::to_string(a) + "|" + std::to_string(b) + "|" + std::to_string(c));
    // A scripted failure leaves the old NIP in place. A success with a NIP that isn't empty also
    // makes FiscalMode true, since that is derived from this field.
    if (errorCode_ == 0)
        deviceNip_ = nip;
}

void SimulatedNovitusControl::ProgramHeader(const std::string& header, int a, int b)
{
    Call("ProgramHeader " + header + "|" + std::to_string(a) + "|" + std::to_string(b));
}

void SimulatedNovitusControl::ProgramFooter(const std::vector<std::string>& lines)
{
    Call("ProgramFooter " + Joined(lines));
}

void SimulatedNovitusControl::SetClock() { Call("SetClock"); }

void SimulatedNovitusControl::ProgramVatRates(const std::vector<std::int64_t>& rates)
{
    // The raw rates 230000, 80000 and -20000 are recorded as "23|8|-2".
    std::vector<std::string> texts;
    for (std::int64_t rate : rates)
        texts.push_back(AmountText(rate));
    Call("ProgramVatRates " + Joined(texts));
}

void SimulatedNovitusControl::QueryState() { Call("QueryState"); }
void SimulatedNovitusControl::OpenReceipt() { Call("OpenReceipt"); }

void SimulatedNovitusControl::ReceiptLine(const std::string& name, const std::string& rateLetter,
                                          std::int64_t unitPrice, double quantity, const std::string& unit,
                                          std::int64_t value)
{
    // Amounts are scaled integers but the quantity is a plain double, hence the two formatters. A
    // price of 45000, quantity 1.5 and value 67500 appear as 4.5, 1.5 and 6.75.
    Call("ReceiptLine " + name + "|" + rateLetter + "|" + AmountText(unitPrice) + "|" + NumberText(quantity) + "|" +
         unit + "|" + AmountText(value));
}

void SimulatedNovitusControl::BuyerNip(const std::string& nip) { Call("BuyerNip " + nip); }

void SimulatedNovitusControl::CloseReceipt(const NovitusClosing& closing)
{
    std::vector<std::string> entries;
    // Fields within an entry are parted by semicolons because the bar already parts the entries.
    // Kind 1, label "x", amount 100000 and no text give "1;x;10;".
    for (const NovitusClosingEntry& entry : closing.Entries)
        entries.push_back(std::to_string(entry.Kind) + ";" + entry.Label + ";" + AmountText(entry.Amount) + ";" +
                          entry.Text);
    Call("CloseReceipt " + closing.Number + "|" + Joined(entries));
}

void SimulatedNovitusControl::CancelReceipt() { Call("CancelReceipt"); }

void SimulatedNovitusControl::OpenNonFiscal(int number, int arg)
{
    Call("OpenNonFiscal " + std::to_string(number) + "|" + std::to_string(arg));
}

void SimulatedNovitusControl::NonFiscalLines(int number, int arg, const std::vector<std::string>& lines)
{
    Call("NonFiscalLines " + std::to_string(number) + "|" + std::to_string(arg) + "|" + Joined(lines));
}

void SimulatedNovitusControl::CloseNonFiscal(int number, const std::string& text, const std::vector<std::string>& lines)
{
    Call("CloseNonFiscal " + std::to_string(number) + "|" + text + "|" + Joined(lines));
}

// ---- SimulatedPosnetControl --------------------------------------------------

void SimulatedPosnetControl::Call(std::string line) { resultCode_ = Record(std::move(line)).Code; }

void SimulatedPosnetControl::OpenPort(const std::string& port) { Call("OpenPort " + port); }
void SimulatedPosnetControl::ClosePort() { Call("ClosePort"); }

std::string SimulatedPosnetControl::Status()
{
    // Asking for the status is a recorded call as well and overwrites the last result code. The
    // status text is returned even when a failure was scripted, so only ResultCode shows it.
    Call("Status");
    return status_;
}

void SimulatedPosnetControl::QueryState() { Call("QueryState"); }

void SimulatedPosnetControl::SendCommand(const std::string& command, int flagA, int flagB)
{
    Call("SendCommand " + command + "|" + std::to_string(flagA) + "|" + std::to_string(flagB));
}

void SimulatedPosnetControl::SetTime(int hour, int minute)
{
    Call("SetTime " + std::to_string(hour) + "|" + std::to_string(minute));
}

void SimulatedPosnetControl::OpenReceipt(int itemCount, const std::vector<std::string>& extraLines)
{
    // The number of extra lines stands before their texts, so three items without extra lines give
    // "OpenReceipt 3|0|".
    Call("OpenReceipt " + std::to_string(itemCount) + "|" + std::to_string(extraLines.size()) + "|" +
         Joined(extraLines));
}

void SimulatedPosnetControl::ReceiptLine(int lineNumber, int a, int b, const std::string& name,
                                         const std::string& quantity, const std::string& rateLetter,
                                         const std::string& price, const std::string& value,
                                         const std::string& discount, const std::string& description)
{
    // Quantity, price, value and discount arrive here as finished texts and are recorded
    // unchanged, unlike the Novitus amounts.
    Call("ReceiptLine " + std::to_string(lineNumber) + "|" + std::to_string(a) + "|" + std::to_string(b) + "|" + name +
         "|" + quantity + "|" + rateLetter + "|" + price + "|" + value + "|" + discount + "|" + description);
}

void SimulatedPosnetControl::Payment(int form, const std::string& method, const std::string& amount)
{
    Call("Payment " + std::to_string(form) + "|" + method + "|" + amount);
}

void SimulatedPosnetControl::CloseReceipt(int a, int object, const std::string& number, const std::string& total,
                                          const std::string& b, const std::string& c, const std::string& d,
                                          const std::string& e)
{
    Call("CloseReceipt " + std::to_string(a) + "|" + std::to_string(object) + "|" + number + "|" + total + "|" + b +
         "|" + c + "|" + d + "|" + e);
}

void SimulatedPosnetControl::CancelReceipt() { Call("CancelReceipt"); }
void SimulatedPosnetControl::OpenNonFiscal() { Call("OpenNonFiscal"); }
void SimulatedPosnetControl::CloseNonFiscal() { Call("CloseNonFiscal"); }

// ---- Making the controls -----------------------------------------------------

std::unique_ptr<NovitusControl> CreateNovitusControl()
{
    throw ControlNotAvailable("Sterownik drukarek fiskalnych Novitus nie jest dostępny w tym systemie."_w);
}

std::unique_ptr<PosnetControl> CreatePosnetControl()
{
    throw ControlNotAvailable("Sterownik drukarek fiskalnych Posnet nie jest dostępny w tym systemie."_w);
}

std::filesystem::path FiscalSimulationFile()
{
    const char* value = std::getenv("ORV_FISCAL_SIMULATION");
    // An unset variable gives a null pointer, from which a path must not be built.
    return value ? std::filesystem::path(value) : std::filesystem::path();
}

FiscalControlFactory ProgramFiscalControls()
{
    // The variable is read when a control is made, not when the factory is, so a later change
    // affects the next control.
    return {.Novitus = []() -> std::unique_ptr<NovitusControl> {
                const std::filesystem::path file = FiscalSimulationFile();
                if (file.empty())
                    return CreateNovitusControl();
                return std::make_unique<SimulatedNovitusControl>(file);
            },
            .Posnet = []() -> std::unique_ptr<PosnetControl> {
                const std::filesystem::path file = FiscalSimulationFile();
                if (file.empty())
                    return CreatePosnetControl();
                return std::make_unique<SimulatedPosnetControl>(file);
            }};
}

// ---- Serial ports --------------------------------------------------------------

std::vector<std::string> GetSerialPortNames(const std::filesystem::path& ttyClass)
{
    std::vector<std::string> ports;
    std::error_code error;
    // With the error code given, a directory that cannot be opened yields no entries instead of
    // throwing, and the result is an empty list.
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(ttyClass, error)) {
        std::error_code linkError;
        // Looks at the "device" link itself without following it. An entry without one, or one
        // that cannot be examined, is left out.
        if (std::filesystem::exists(std::filesystem::symlink_status(entry.path() / "device", linkError)))
            ports.push_back("/dev/" + entry.path().filename().string());
    }
    // Directory order is unspecified. The sort compares characters, so ttyS10 comes before ttyS2.
    std::sort(ports.begin(), ports.end());
    return ports;
}

}  // namespace orv::platform
