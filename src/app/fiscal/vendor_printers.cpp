/*
 * Carries out the printer operations on the two makers' controls, translating setup and receipt
 * into the calls, command strings and rate letters each device takes. Operations reach the device
 * through Control(), which creates the control when needed and, outside Initialize, connects it
 * first. CheckResult and RaiseDeviceError then read the outcome from control_ directly, so a check
 * has to follow its device call before another call replaces the result. A receipt runs through
 * BeginReceipt, AddReceiptItem and EndReceipt in that order, with CancelReceipt as the way out
 * after a failure.
 */
#include "app/fiscal/vendor_printers.h"

#include "app/fiscal/fiscal_selector.h"
#include "app/log_category.h"
#include "platform/win1250.h"
#include "util/amounts/amounts.h"
#include "util/dates/date_time.h"
#include "util/prompts/user_prompts.h"
#include "util/text/text_helpers.h"
#include "util/text/text_printer_template.h"
#include "util/text/word_wrap.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QThread>

#include <algorithm>

namespace orv::app {

using namespace orv::literals;

namespace {

// The busy cursor while the device is being reached.
class BusyCursor {
public:
    // An override cursor needs a QGuiApplication; in a process with only a core application, or
    // none, the class does nothing.
    BusyCursor() : shown_(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr)
    {
        if (shown_)
            QGuiApplication::setOverrideCursor(QCursor(Qt::BusyCursor));
    }
    ~BusyCursor()
    {
        if (shown_)
            QGuiApplication::restoreOverrideCursor();
    }
    // Qt stacks override cursors, so a copy would restore twice and remove a cursor set by
    // somebody else.
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    bool shown_;
};

// The lines of a text (CR LF, LF or CR between them).
std::vector<std::string> TextLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::string line;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            lines.push_back(line);
            line.clear();
            // CR LF counts as one break: "A\r\n\r\nB" gives "A", an empty line and "B". A break at
            // the very end adds no empty line.
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            line += text[i];
        }
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

std::vector<std::string> FirstLines(const std::string& text, size_t count)
{
    std::vector<std::string> lines = TextLines(text);
    // The size is tested first because resize would pad a shorter text with empty lines.
    if (lines.size() > count)
        lines.resize(count);
    return lines;
}

// An amount with the decimals it needs and "." ("23", "5.5").
std::string ShortDecimalText(Currency value)
{
    // The magnitude is taken in unsigned arithmetic, since negating the smallest 64-bit value
    // would overflow. The sign comes from the raw value, so minus one half keeps its "-" although
    // its whole part is 0.
    const std::int64_t raw = value.Raw();
    const std::uint64_t magnitude = raw < 0 ? 0 - static_cast<std::uint64_t>(raw) : static_cast<std::uint64_t>(raw);
    std::string text = (raw < 0 ? "-" : "") + std::to_string(magnitude / Currency::kScale);
    // Adding the scale and dropping the leading 1 keeps the zeros in front. At a scale of 10000,
    // raw 55000 leaves 5000, which becomes 15000, "5000" and after trimming "5", so the result is
    // "5.5".
    std::string decimals = std::to_string(Currency::kScale + magnitude % Currency::kScale).substr(1);
    while (!decimals.empty() && decimals.back() == '0')
        decimals.pop_back();
    return decimals.empty() ? text : text + "." + decimals;
}

// Windows-1250 text in the Mazovia code page of the Posnet devices.
std::string ForPosnet(const std::string& text) { return util::ConvertToMazovia(text); }

}  // namespace

// ---- TVendorFiscalPrinter ----------------------------------------------------

void TVendorFiscalPrinter::Initialize()
{
    // Finalizing after a failure must not try to connect again.
    struct Initializing {
        // While the flag is set, PrepareControl hands out the control without calling
        // SetActive(true); otherwise InitDriver would start Initialize again from inside itself.
        // The guard stands outside the try block so that the flag still holds during the cleanup
        // in the handler, and it is cleared on every way out.
        bool& flag;
        explicit Initializing(bool& f) : flag(f) { flag = true; }
        ~Initializing() { flag = false; }
        Initializing(const Initializing&) = delete;
        Initializing& operator=(const Initializing&) = delete;
    } const guard(initializing_);
    try {
        InitDriver();
    } catch (...) {
        // If making the control failed there is nothing to close, and Finalize would go through
        // Control() and try to make it once more.
        if (HasControl())
            FriendlyFinalize();
        throw;
    }
}

void TVendorFiscalPrinter::PrepareControl()
{
    const BusyCursor cursor;
    if (!HasControl()) {
        // A control that cannot be made is reported as a driver error with the vendor's name, so
        // the friendly call can explain it; the original text becomes the details.
        try {
            MakeControl();
        } catch (const std::exception& error) {
            throw EFiscalPrinterInitDriverError(error.what(), VendorName());
        }
    }
    // This is how an operation connects on demand: SetActive does nothing when the printer is
    // already active, and otherwise runs Initialize.
    if (!initializing_)
        Connection().SetActive(true);
}

std::vector<std::string> TVendorFiscalPrinter::CreateModelList()
{
    return Owner().ListFile().Lines(VendorName() + "_models");
}

std::vector<std::string> TVendorFiscalPrinter::CreatePortList() { return Owner().Environment().Ports(); }

std::string TVendorFiscalPrinter::RateLetter(const std::string& rateName) const
{
    // The rate's position in the setup is its letter: index 0 is "A", index 2 is "C". This holds
    // because SetVatRates sends the rates in the same order, so a reordered setup must be written
    // to the device again before receipts are printed.
    const int index = Setup().IndexOfVatRate(rateName);
    if (index < 0)
        throw EFiscalPrinterAssertionError("VAT rate not found.", VendorName());
    if (index >= GetMaxVatRates())
        throw EFiscalPrinterAssertionError("Too many VAT rates.", VendorName());
    return std::string(1, static_cast<char>('A' + index));
}

std::string TVendorFiscalPrinter::VendorMessage(const std::string& code)
{
    // The answer is empty when the list file does not describe the code; RaiseDeviceError then
    // shows the bare number.
    return Owner().ListFile().Value(VendorName() + "_messages", code);
}

std::vector<std::string> TVendorFiscalPrinter::CongratulationLines() const
{
    // TestPrint2 of the Posnet printer reads elements 0 and 1, so the list must keep at least two
    // lines.
    return {"Gratulacje. Drukarka fiskalna", util::ReplaceAll("%s została zainstalowana."_w, "%s", VendorName())};
}

void TVendorFiscalPrinter::Pause(int milliseconds)
{
    // Events are processed during the wait so that windows stay responsive, which also means other
    // program code can run before Pause returns. The loop is needed because processEvents returns
    // early when no events are pending.
    const QDeadlineTimer deadline(milliseconds);
    while (!deadline.hasExpired()) {
        if (QCoreApplication::instance())
            QCoreApplication::processEvents(QEventLoop::AllEvents, static_cast<int>(deadline.remainingTime()));
        else
            QThread::msleep(static_cast<unsigned long>(deadline.remainingTime()));
    }
}

// ---- Novitus -----------------------------------------------------------------

void TNovitusFiscalPrinter::MakeControl() { control_ = Owner().Environment().Controls.Novitus(); }

platform::NovitusControl& TNovitusFiscalPrinter::Control()
{
    PrepareControl();
    return *control_;
}

void TNovitusFiscalPrinter::InitDriver()
{
    platform::NovitusControl& control = Control();
    // Driver, port and line parameters are set first so that activation finds them in place.
    control.SetPrinterDriver(Connection().Model());
    control.SetPortName(Connection().Port());
    control.SetPortConfigString("Speed=9600;DataBits=8;StopBits=1;Parity=N;FlowControl=X;Timeout=10000");
    control.SetActive(true);
    Connect();
}

void TNovitusFiscalPrinter::Connect()
{
    // Activation reports its outcome through Active(), not through the last operation's result.
    // control_ must already exist here, which InitDriver ensures by calling Control() first.
    if (!control_->Active())
        RaiseDeviceError("CONNECT");
}

void TNovitusFiscalPrinter::Finalize() { Control().SetActive(false); }

bool TNovitusFiscalPrinter::CheckVatNumber()
{
    platform::NovitusControl& control = Control();
    // The NIP counts as written only when the device holds one and is in fiscal mode; if either is
    // missing, the answer is true.
    return control.FiscalNip().empty() || !control.FiscalMode();
}

void TNovitusFiscalPrinter::SetVatNumber()
{
    Control().ProgramNip(Setup().VatNumber, 0, 0, 0);
    CheckResult("VATNUMBER");
}

void TNovitusFiscalPrinter::SetHeader()
{
    Control().ProgramHeader(Setup().Header, 0, 0);
    CheckResult("HEADER");
}

void TNovitusFiscalPrinter::SetFooter()
{
    // A longer footer is cut to its first three lines here, not refused.
    Control().ProgramFooter(FirstLines(Setup().Footer, 3));
    CheckResult("FOOTER");
}

void TNovitusFiscalPrinter::SetDateTime()
{
    Control().SetClock();
    CheckResult("DATETIME");
}

void TNovitusFiscalPrinter::SetVatRates()
{
    platform::NovitusControl& control = Control();
    std::vector<std::int64_t> rates;
    // Each slot of the device's table gets a value, so rates from an earlier setup do not survive:
    // -1 marks an unused slot and -2 an exempt one. With 23 % and an exempt rate in four slots the
    // values are 23, -2, -1, -1, each multiplied by the scale. The index is compared with the
    // count before the rate is read.
    for (int index = 0; index < GetMaxVatRates(); ++index) {
        if (index >= Setup().VatRateCount())
            rates.push_back(-Currency::kScale);
        else if (Setup().VatRates()[index].Exempt)
            rates.push_back(-2 * Currency::kScale);
        else
            rates.push_back(Setup().VatRates()[index].Value.Raw());
    }
    // The user has a minute to accept the rates on the printer's keyboard, so the control may wait
    // that long. The old timeout is put back on success and on failure alike; otherwise later
    // commands would keep the long wait.
    const int savedTimeout = control.Timeout();
    control.SetTimeout(60000);
    try {
        control.ProgramVatRates(rates);
        CheckResult("VATRATES");
    } catch (...) {
        control.SetTimeout(savedTimeout);
        throw;
    }
    control.SetTimeout(savedTimeout);
    Prompts().Show("Wprowadzono stawki VAT do drukarki fiskalnej.\r\n\r\nKonieczne jest zaakceptowanie ich w ciągu "
                   "minuty na klawiaturze drukarki fiskalnej."_w,
                   util::PromptKind::kInformation, util::PromptButtons::kOk);
}

void TNovitusFiscalPrinter::QueryState() { Control().QueryState(); }

void TNovitusFiscalPrinter::BeginReceipt()
{
    Control().OpenReceipt();
    CheckResult("RECEIPT1");
}

void TNovitusFiscalPrinter::AddReceiptItem()
{
    for (const TFiscalPrinterReceiptItem& item : Receipt().Items()) {
        // The letter is looked up before the line is sent. A missing rate throws here, with the
        // receipt already open on the device, and the receipt then has to be cancelled.
        const std::string letter = RateLetter(item.VatRate);
        Control().ReceiptLine(item.Name, letter, item.Price.Raw(), item.Quantity.ToDouble(), item.Unit,
                              item.Value().Raw());
        CheckResult("RECEIPT2");
    }
}

void TNovitusFiscalPrinter::EndReceipt()
{
    const TFiscalPrinterReceipt& receipt = Receipt();
    if (!util::Trim(receipt.BuyerNip).empty()) {
        // A NIP that DeviceBuyerNip can normalise is sent without spaces and hyphens, for example
        // "pl 123-456-78-90" as "PL1234567890"; one it rejects goes out as entered.
        Control().BuyerNip(receipt.DeviceBuyerNip().value_or(receipt.BuyerNip));
        CheckResult("RECEIPT3PRE");
    }
    // The same total serves as the sum and as the single payment. It adds line values already
    // rounded: two lines of 1.99 × 0.333 are 0.66 each and give 1.32, while rounding only the sum
    // would give 1.33 and disagree with the printed lines.
    const std::int64_t total = receipt.Total().Raw();
    platform::NovitusClosing closing{
        .Entries = {{.Kind = 7, .Label = "Razem", .Amount = total, .Text = "Wartość paragonu"_w},
                    {.Kind = PaymentForm(receipt.PaymentMethod),
                     .Label = "Wpłata"_w,
                     .Amount = total,
                     .Text = receipt.PaymentMethod}},
        .Number = receipt.Number};
    Control().CloseReceipt(closing);
    CheckResult("RECEIPT3");
}

void TNovitusFiscalPrinter::CancelReceipt()
{
    // control_ is used instead of Control(), which would create and connect a device merely to
    // cancel. Without a connection the method leaves quietly.
    if (!control_ || !Connection().Active())
        return;
    control_->CancelReceipt();
    if (!control_->LastOperationSucceeded())
        qCWarning(Log) << "fiscal receipt cancel:" << control_->ErrorCode()
                       << platform::Win1250ToUtf8(control_->ErrorText()).c_str();
}

void TNovitusFiscalPrinter::TestPrint1()
{
    // The three test steps open, fill and close one printout, so they must run in order; all of
    // them pass the same 102.
    Control().OpenNonFiscal(102, 0);
    CheckResult("TEST1");
}

void TNovitusFiscalPrinter::TestPrint2()
{
    Control().NonFiscalLines(102, 0, CongratulationLines());
    CheckResult("TEST2");
}

void TNovitusFiscalPrinter::TestPrint3()
{
    Control().CloseNonFiscal(102, "Wydruk testowy", {Owner().Environment().ApplicationTitle});
    CheckResult("TEST3");
}

int TNovitusFiscalPrinter::PaymentForm(const std::string& paymentMethod)
{
    // Prefixes are compared after trimming and lower-casing, so "Przelew 14 dni" gives 4, "Karta"
    // 1 and "Gotówka" 0. Any other text, the empty one included, gives 14.
    const std::string method = util::Trim(util::LowerCase(paymentMethod));
    if (method.starts_with("przel"))
        return 4;
    if (method.starts_with("kart"))
        return 1;
    if (method.starts_with("got"))
        return 0;
    return 14;
}

void TNovitusFiscalPrinter::CheckResult(const std::string& operation)
{
    if (!control_->LastOperationSucceeded())
        RaiseDeviceError(operation);
}

void TNovitusFiscalPrinter::RaiseDeviceError(const std::string& operation)
{
    // The result reads like "VATRATES [12] text"; Trim removes the blank left at the end when the
    // device supplies no text.
    throw EFiscalPrinterHardwareError(util::Trim(operation + " [" + std::to_string(control_->ErrorCode()) + "] " +
                                                 control_->ErrorText()),
                                      VendorName());
}

// ---- Posnet ------------------------------------------------------------------

void TPosnetFiscalPrinter::MakeControl() { control_ = Owner().Environment().Controls.Posnet(); }

platform::PosnetControl& TPosnetFiscalPrinter::Control()
{
    PrepareControl();
    return *control_;
}

void TPosnetFiscalPrinter::Command(const std::string& command, const std::string& operation)
{
    Control().SendCommand(command, 1, 1);
    CheckResult(operation);
}

std::string TPosnetFiscalPrinter::AmountText(Currency amount)
{
    // The text has two decimals whatever the amount: 1234 hundredths give "12.34", and -5 give
    // "-0.05", because 100 + 5 is 105 and the leading 1 is dropped.
    const std::int64_t hundredths = util::CurrToMinorUnits(amount, false);
    const std::uint64_t magnitude =
        hundredths < 0 ? 0 - static_cast<std::uint64_t>(hundredths) : static_cast<std::uint64_t>(hundredths);
    return (hundredths < 0 ? "-" : "") + std::to_string(magnitude / 100) + "." +
           std::to_string(100 + magnitude % 100).substr(1);
}

void TPosnetFiscalPrinter::InitDriver()
{
    Control().OpenPort(Connection().Port());
    // The device gets 100 ms after the port opens before its status is read.
    Pause(100);
    Connect();
}

void TPosnetFiscalPrinter::Connect()
{
    // A status without "ONL=1", an empty one included, counts as no connection.
    if (control_->Status().find("ONL=1") == std::string::npos)
        RaiseDeviceError("CONNECT");
}

void TPosnetFiscalPrinter::Finalize() { Control().ClosePort(); }

bool TPosnetFiscalPrinter::CheckVatNumber()
{
    // The device is not queried; the user answers for it. The method either returns false or ends
    // the installation, so it never asks for the NIP to be written by the program.
    if (Prompts().Show(util::ReplaceAll("Czy drukarka fiskalna %s ma już wpisany przez serwisanta numer NIP?"_w, "%s",
                                        VendorName()),
                       util::PromptKind::kQuestion, util::PromptButtons::kYesNo) == util::kPromptYes)
        return false;
    Prompts().Show(util::ReplaceAll("Producent drukarki fiskalnej %s zaleca, aby numer NIP został wpisany przez "
                                    "serwisanta. Do czasu wykonania tej operacji nie można kontynuować instalacji."_w,
                                    "%s", VendorName()),
                   util::PromptKind::kWarning, util::PromptButtons::kOk);
    throw EFiscalPrinterSetupAborted();
}

void TPosnetFiscalPrinter::SetHeader()
{
    // Wrapping to 25 columns comes before the conversion, while the text is still Windows-1250,
    // and the CR LF breaks are then reduced to a single CR for the command.
    const std::string text = util::ReplaceAll(ForPosnet(util::WrapText(Setup().Header, 25)), "\r\n", "\r");
    Command("0\x0F" + text + "\xFF", "HEADER");
}

void TPosnetFiscalPrinter::SetDateTime()
{
    Pause(100);
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    util::DecodeTime(util::Now(), hour, minute, second, millisecond);
    // Only hour and minute are sent. The date is left alone, and a date that differs from the
    // computer's comes to light in SetVatRates.
    Control().SetTime(hour, minute);
    CheckResult("DATETIME");
}

void TPosnetFiscalPrinter::SetVatRates()
{
    const TFiscalPrinterSetup& setup = Setup();
    // Rates beyond the device's limit are left out here; an item that uses one is stopped later by
    // RateLetter.
    const int count = std::min(GetMaxVatRates(), setup.VatRateCount());
    int year = 0;
    int month = 0;
    int day = 0;
    const DateTime today = util::Now();
    util::DecodeDate(today, year, month, day);
    // The command starts with the rate count and the computer's date, the year as two digits: a
    // remainder of 7 becomes 107 and then "07". Each rate follows with a closing "/", so 23 % and
    // an exempt rate append "23/100/".
    std::string command = std::to_string(count) + ";" + std::to_string(100 + year % 100).substr(1) + ";" +
                          std::to_string(month) + ";" + std::to_string(day) + "$p";
    for (int index = 0; index < count; ++index) {
        const FiscalVatRate& rate = setup.VatRates()[index];
        command += (rate.Exempt ? std::string("100") : ShortDecimalText(rate.Value)) + "/";
    }
    // Command() is not used here because its check would throw a general device error for code 7,
    // before the date message could be shown and the installation stopped.
    Control().SendCommand(command, 1, 1);
    if (control_->ResultCode() == 7) {
        const std::string date = std::to_string(100 + day).substr(1) + "." + std::to_string(100 + month).substr(1) +
                                 "." + std::to_string(year);
        Prompts().Show(util::ReplaceAll("Nie można kontynuować instalacji drukarki, ponieważ data w drukarce nie "
                                        "zgadza się z datą w komputerze. Data w komputerze to: %s."_w,
                                        "%s", date) +
                           "\r\n\r\n" + "Popraw datę lub zleć poprawienie daty serwisantowi i spróbuj ponownie."_w,
                       util::PromptKind::kWarning, util::PromptButtons::kOk);
        throw EFiscalPrinterSetupAborted();
    }
    CheckResult("VATRATES");
}

void TPosnetFiscalPrinter::QueryState() { Control().QueryState(); }

void TPosnetFiscalPrinter::BeginReceipt()
{
    // The footer travels with each receipt, unless the setup skips it. The item count is announced
    // on opening, so the items must not change before AddReceiptItem prints them.
    const std::vector<std::string> lines =
        Setup().SkipHeaderAndFooter ? std::vector<std::string>{} : FirstLines(Setup().Footer, 3);
    Control().OpenReceipt(static_cast<int>(Receipt().Items().size()), lines);
    CheckResult("RECEIPT1");
}

void TPosnetFiscalPrinter::AddReceiptItem()
{
    int lineNumber = 0;
    for (const TFiscalPrinterReceiptItem& item : Receipt().Items()) {
        const std::string letter = RateLetter(item.VatRate);
        // A whole quantity still gets its point, and the unit is cut to four characters: 2 "szt"
        // becomes "2. szt", 1.5 "kilogram" becomes "1.5 kilo".
        std::string quantity = ShortDecimalText(item.Quantity);
        if (quantity.find('.') == std::string::npos)
            quantity += ".";
        quantity += " " + item.Unit.substr(0, 4);
        // The name is trimmed after the cut to 40 characters, since the cut may fall just behind a
        // blank.
        Control().ReceiptLine(++lineNumber, 0, 0, util::TrimRight(item.Name.substr(0, 40)), quantity, letter,
                              AmountText(item.Price), AmountText(item.Value()), "0", "");
        CheckResult("RECEIPT2");
    }
}

void TPosnetFiscalPrinter::EndReceipt()
{
    const TFiscalPrinterReceipt& receipt = Receipt();
    // One text serves both the payment and the closing, so the two amounts cannot differ. The
    // payment goes first, then the buyer's NIP if there is one, and the closing last.
    const std::string total = AmountText(receipt.Total());
    Control().Payment(4, receipt.PaymentMethod, total);
    CheckResult("RECEIPT3PRE");
    if (!util::Trim(receipt.BuyerNip).empty())
        Command("1$N" + receipt.DeviceBuyerNip().value_or(receipt.BuyerNip) + "\r", "RECEIPT3PRE2");
    Control().CloseReceipt(1, 0, receipt.Number, total, "0", "0", "", "");
    CheckResult("RECEIPT3");
}

void TPosnetFiscalPrinter::CancelReceipt()
{
    if (!control_ || !Connection().Active())
        return;
    control_->CancelReceipt();
    const int code = control_->ResultCode();
    // 0 and 255 both pass as success, as in CheckResult; the two conditions must stay alike.
    if (code != 0 && code != 255)
        qCWarning(Log) << "fiscal receipt cancel: result code" << code;
}

void TPosnetFiscalPrinter::TestPrint1()
{
    Control().OpenNonFiscal();
    // Each device call of a step has its own operation name, so the message tells whether the
    // opening or the line failed.
    CheckResult("TEST1PRE");
    Command("0;255$w", "TEST1");
}

void TPosnetFiscalPrinter::TestPrint2()
{
    const std::vector<std::string> lines = CongratulationLines();
    Command("255;0$w" + ForPosnet(lines[0]) + "\r" + ForPosnet(lines[1]) + "\r", "TEST2");
}

void TPosnetFiscalPrinter::TestPrint3()
{
    Command("1;255;0;2$w" + ForPosnet("Wydruk testowy") + "\r" +
                ForPosnet(Owner().Environment().ApplicationTitle.substr(0, 40)) + "\r",
            "TEST3");
    Control().CloseNonFiscal();
    CheckResult("TEST3POST");
}

void TPosnetFiscalPrinter::CheckResult(const std::string& operation)
{
    const int code = control_->ResultCode();
    if (code != 0 && code != 255)
        RaiseDeviceError(operation);
}

void TPosnetFiscalPrinter::RaiseDeviceError(const std::string& operation)
{
    const std::string code = std::to_string(control_->ResultCode());
    const std::string message = VendorMessage(code);
    const auto orNone = [](const std::string& text) { return text.empty() ? std::string("brak") : text; };
    std::string text = "Podczas operacji {op} wystąpił błąd „{text}”. Informacje diagnostyczne: wersja {version}, "
                       "status DLE {dle}, status ENQ {enq}."_w;
    text = util::ReplaceAll(text, "{op}", operation);
    text = util::ReplaceAll(text, "{version}", orNone(control_->Version()));
    text = util::ReplaceAll(text, "{dle}", orNone(control_->DleStatus()));
    text = util::ReplaceAll(text, "{enq}", orNone(control_->EnqStatus()));
    // The vendor's text is inserted last, so braces inside it are not mistaken for placeholders. A
    // described code 12 shows as its description followed by "(12)", an undescribed one as "12".
    text = util::ReplaceAll(text, "{text}", message.empty() ? code : message + " (" + code + ")");
    throw EFiscalPrinterHardwareError(text, VendorName());
}

}  // namespace orv::app
