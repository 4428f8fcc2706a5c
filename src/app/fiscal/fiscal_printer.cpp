/*
 * Runs the installation and the receipts of a fiscal printer as a series of device steps, with the
 * user deciding what happens when one fails. Install and Print first validate their data, then
 * call the Friendly methods, each of which passes a device operation to the template Friendly.
 * That one repeats the operation until it succeeds, is skipped, or an exception aborts the whole
 * run. Skipped steps gather in the printer, and Install returns them. While a receipt is being
 * printed, skipping is not offered.
 */
#include "app/fiscal/fiscal_printer.h"

#include "app/fiscal/fiscal_selector.h"
#include "platform/win1250.h"
#include "util/amounts/amounts.h"
#include "util/prompts/user_prompts.h"
#include "util/text/text_helpers.h"

#include <cctype>

namespace orv::app {

using namespace orv::literals;

namespace {

// The "%s" is a plain marker for text replacement, not a printf format, so one value fills each
// place where it occurs.
std::string Formatted(std::string text, const std::string& value) { return util::ReplaceAll(text, "%s", value); }

}  // namespace

// ---- Errors ------------------------------------------------------------------

std::string EFiscalPrinterFriendlyError::WithDetails(const std::string& text) const
{
    const std::string details = util::Trim(what());
    // A blank what() would leave a heading with nothing under it, so the text is returned alone.
    if (details.empty())
        return text;
    return text + util::kBullet + "Szczegóły błędu:\r\n"_w + util::EnsureFullStop(what());
}

// Returns only for retry or skip; any other answer throws, which ends the run and not just this
// step.
FriendlyChoice EFiscalPrinterHardwareError::GetFriendlyMessage(util::UserPrompts& prompts, bool offerSkip) const
{
    const std::string text = Formatted("Nie udało się wykonać operacji na drukarce fiskalnej %s. "_w, Vendor()) +
                             "Sprawdź, czy jest włączona i podłączona do komputera oraz zainstalowana "_w +
                             "w programie, a następnie spróbuj ponownie."_w;
    const std::string buttons = offerSkip ? "Próbuj ponownie,Pomiń tę operację,Anuluj"_w : "Próbuj ponownie,Anuluj"_w;
    const int answer = prompts.Show(WithDetails(text), util::PromptKind::kError, util::PromptButtons::kNone,
                                    {.CustomButtons = buttons});
    if (answer == util::kPromptFirstCustom)
        return FriendlyChoice::kRetry;
    // The custom buttons are counted in the order of the list. Without the skip button the second
    // one is "Anuluj", so offerSkip has to be checked along with the number.
    if (offerSkip && answer == util::kPromptFirstCustom + 1)
        return FriendlyChoice::kSkip;
    throw EFiscalPrinterFriendlyAborted();
}

// Offers no choice: after the message it throws, so Friendly neither repeats nor skips the step.
FriendlyChoice EFiscalPrinterInitDriverError::GetFriendlyMessage(util::UserPrompts& prompts, bool) const
{
    prompts.Show(WithDetails(Formatted("Nie udało się zainicjować sterownika drukarki fiskalnej %s. "
                                       "Konieczna może być ponowna instalacja programu."_w,
                                       Vendor())),
                 util::PromptKind::kError, util::PromptButtons::kOk);
    throw EFiscalPrinterFriendlyAborted();
}

// Like the driver error, this ends the run after a single message, whether or not a skip was
// allowed.
FriendlyChoice EFiscalPrinterAssertionError::GetFriendlyMessage(util::UserPrompts& prompts, bool) const
{
    prompts.Show(WithDetails(
                     Formatted("Wystąpił błąd założeń podczas korzystania z drukarki fiskalnej %s."_w, Vendor())),
                 util::PromptKind::kError, util::PromptButtons::kOk);
    throw EFiscalPrinterFriendlyAborted();
}

// ---- Connection ----------------------------------------------------------------

void TFiscalPrinterConnection::SetModel(const std::string& model)
{
    if (model == model_)
        return;
    // Disconnects while model_ still holds the old value, and changes it only afterwards. If
    // disconnecting is aborted by an exception, the old model stays. The connection is not opened
    // again here; the caller has to activate it.
    SetActive(false);
    model_ = model;
}

void TFiscalPrinterConnection::SetPort(const std::string& port)
{
    if (port == port_)
        return;
    // Same order as in SetModel: the old port is closed before the new one is stored.
    SetActive(false);
    port_ = port;
}

void TFiscalPrinterConnection::SetActive(bool active)
{
    if (active == active_)
        return;
    if (active)
        printer_->FriendlyInitialize();
    else
        printer_->FriendlyFinalize();
    // Set only after the step has returned, so an aborted connection attempt leaves the previous
    // state.
    active_ = active;
}

// ---- Setup -------------------------------------------------------------------

void TFiscalPrinterSetup::AddVatRate(const std::string& name, bool exempt, Currency value)
{
    rates_.push_back({.Name = name, .Value = value, .Exempt = exempt});
}

int TFiscalPrinterSetup::IndexOfVatRate(const std::string& name) const
{
    // Searches from the end, so of two rates with the same name the one added later is found.
    for (int index = VatRateCount() - 1; index >= 0; --index) {
        if (util::SameTextTrimmed(rates_[index].Name, name))
            return index;
    }
    return -1;
}

// Reports only the first problem found, in the order tax number, header, rates; the next one shows
// up on the next attempt. An empty header is accepted when header and footer are to be skipped.
void TFiscalPrinterSetup::Validate() const
{
    std::string problem;
    if (util::Trim(VatNumber).empty())
        problem = "nie podano jeszcze numeru NIP Twojej firmy (można to zrobić klikając przycisk „Moja firma” "
                  "u dołu okna „Ustawienia”)"_w;
    else if (util::Trim(Header).empty() && !SkipHeaderAndFooter)
        problem = "nie wpisano nagłówka paragonów"_w;
    else if (rates_.empty())
        problem = "nie są podane żadne stawki VAT"_w;
    if (problem.empty())
        return;
    printer_->Prompts().Show(Formatted("Nie można zainstalować drukarki fiskalnej, ponieważ %s.\r\n\r\n"
                                       "Rozwiąż ten problem i spróbuj ponownie."_w,
                                       problem),
                             util::PromptKind::kWarning, util::PromptButtons::kOk);
    throw EFiscalPrinterSetupAborted();
}

// Guards a step that usually cannot be undone: the user must agree and then retype the number
// before it is written to the device. Both a refusal and a mismatch abort the whole installation.
void TFiscalPrinterSetup::VatNumberStep()
{
    // The result is also false when the user skipped the check, so a number is not written after a
    // check that never completed.
    if (!printer_->FriendlyCheckVatNumber())
        return;
    util::UserPrompts& prompts = printer_->Prompts();
    const std::string notNow = "Drukarka nie zostanie teraz zafiskalizowana. Możesz jednak spróbować ponownie "
                               "później."_w;
    // Stays empty both when the user answers no and when the input is cancelled, so one branch
    // below handles both.
    std::optional<std::string> typed;
    if (prompts.Show("Nastąpi fiskalizacja drukarki fiskalnej i przypisanie do niej numeru NIP. Zwykle tej "
                     "operacji nie można cofnąć.\r\n\r\nCzy na pewno chcesz kontynuować?"_w,
                     util::PromptKind::kQuestion, util::PromptButtons::kYesNo) == util::kPromptYes)
        typed = prompts.AskValue({.Caption = "Drukarka fiskalna",
                                  .Prompt = "Potwierdź numer NIP Twojej firmy, wpisując go tutaj:"_w,
                                  .KeepLetterCase = true});
    if (!typed) {
        prompts.Show(notNow, util::PromptKind::kInformation, util::PromptButtons::kOk);
        throw EFiscalPrinterSetupAborted();
    }
    if (!util::SameTextTrimmed(*typed, VatNumber)) {
        prompts.Show(Formatted("Wpisany numer NIP nie zgadza się z numerem podanym w danych Twojej firmy: „%s”."_w,
                               VatNumber) +
                         "\r\n\r\n" + notNow,
                     util::PromptKind::kWarning, util::PromptButtons::kOk);
        throw EFiscalPrinterSetupAborted();
    }
    printer_->FriendlySetVatNumber();
}

// Validation comes before the first device step, so incomplete data leaves the printer untouched.
// Clearing the skipped steps first makes the result describe this run alone.
FiscalInstallResult TFiscalPrinterSetup::Install()
{
    Validate();
    printer_->ClearSkipped();
    printer_->FriendlyQueryState();
    // Some printers take the VAT rates before the tax number, others at the end. The flag is read
    // once and kept, so exactly one of the two branches sends them.
    const bool ratesFirst = printer_->GetVendorFlag();
    if (ratesFirst)
        printer_->FriendlySetVatRates();
    VatNumberStep();
    if (!SkipHeaderAndFooter) {
        printer_->FriendlySetHeader();
        printer_->FriendlySetFooter();
    }
    printer_->FriendlySetDateTime();
    if (!ratesFirst)
        printer_->FriendlySetVatRates();
    return {.Skipped = printer_->Skipped()};
}

// ---- Receipt -------------------------------------------------------------------

Currency TFiscalPrinterReceiptItem::Value() const
{
    // Each item is rounded to two decimals by itself: 3.33 times 1.25 is 4.1625 and gives 4.16.
    return util::RoundToDecimals(2, static_cast<double>(Price.ToLongDouble() * Quantity.ToLongDouble()));
}

Currency TFiscalPrinterReceipt::Total() const
{
    // Adds the already rounded values as integers, so the total agrees with the items: three items
    // worth 0.333 give 0.33 each and 0.99 together, not 1.00.
    std::int64_t raw = 0;
    for (const TFiscalPrinterReceiptItem& item : items_)
        raw += item.Value().Raw();
    return Currency::FromRaw(raw);
}

// Normalises the number for the device, or returns nothing when its form is wrong: "pl
// 123-456-32-18" becomes "PL1234563218". The form is at most two letters followed by at least one
// digit; no checksum is tested.
std::optional<std::string> TFiscalPrinterReceipt::DeviceBuyerNip() const
{
    std::string nip;
    for (char c : BuyerNip) {
        if (c != ' ' && c != '-')
            nip += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    size_t letters = 0;
    while (letters < nip.size() && nip[letters] >= 'A' && nip[letters] <= 'Z')
        ++letters;
    // Rejects three or more leading letters, and also a text without digits, such as "PL" or an
    // empty one.
    if (letters > 2 || letters == nip.size())
        return std::nullopt;
    for (size_t i = letters; i < nip.size(); ++i) {
        if (nip[i] < '0' || nip[i] > '9')
            return std::nullopt;
    }
    return nip;
}

void TFiscalPrinterReceipt::Validate() const
{
    // Throws after showing the message, so validation ends at the first problem and later checks
    // can rely on the earlier ones.
    const auto stop = [this](const std::string& reason, const char* after) {
        printer_->Prompts().Show(Formatted("Nie można wydrukować paragonu, ponieważ %s.\r\n\r\n"_w, reason) +
                                     platform::Utf8ToWin1250(after),
                                 util::PromptKind::kWarning, util::PromptButtons::kOk);
        throw EFiscalPrinterPrintAborted();
    };
    const char* receiptProblem = "Rozwiąż ten problem i spróbuj ponownie.";
    const char* itemProblem = "Po usunięciu problemu spróbuj ponownie wydrukować paragon.";
    if (util::Trim(Number).empty())
        stop("paragon nie ma numeru"_w, receiptProblem);
    if (items_.empty())
        stop("paragon nie ma żadnej pozycji"_w, receiptProblem);
    // The buyer's number is optional. The blank test comes first because DeviceBuyerNip gives
    // nothing for a blank number too.
    if (!util::Trim(BuyerNip).empty() && !DeviceBuyerNip())
        stop(Formatted("numer NIP nabywcy „%s” może zawierać tylko cyfry, poprzedzone najwyżej dwiema literami "
                       "kodu kraju"_w,
                       BuyerNip),
             receiptProblem);
    const std::string vendor = printer_->VendorName();
    for (const TFiscalPrinterReceiptItem& item : items_) {
        if (util::Trim(item.Name).empty())
            stop("pozycja nie ma nazwy"_w, itemProblem);
        if (util::Trim(item.VatRate).empty())
            stop("pozycja nie ma stawki VAT"_w, itemProblem);
        if (item.Price == kFiscalNoValue)
            stop("pozycja nie ma ceny"_w, itemProblem);
        if (item.Quantity == kFiscalNoValue)
            stop("pozycja nie ma ilości"_w, itemProblem);
        // The device only knows the rates it was given at installation, so the name must be among
        // those in the setup.
        if (printer_->Setup().IndexOfVatRate(item.VatRate) < 0)
            stop(util::ReplaceAll(Formatted("pozycja zawiera stawkę VAT „{rate}”, której nie wprowadzono jeszcze "
                                            "do drukarki fiskalnej %s."_w,
                                            vendor),
                                  "{rate}", item.VatRate) +
                     util::kBullet +
                     Formatted("Aby używać tej stawki, konieczne jest ponowne przeprowadzenie instalacji drukarki "
                               "fiskalnej %s w programie, co zostanie za chwilę umożliwione"_w,
                               vendor),
                 itemProblem);
    }
}

// Marks the printer as printing a receipt while it lives.
class ReceiptMode {
public:
    // Friendly reads this flag to withhold the skip button, since a receipt with a step left out
    // would be incomplete.
    explicit ReceiptMode(TFiscalPrinter& printer) : printer_(printer) { printer_.printingReceipt_ = true; }
    // Runs on exceptions as well, so that later steps outside a receipt can be skipped again.
    ~ReceiptMode() { printer_.printingReceipt_ = false; }
    // A copy would clear the flag at its own end, while the receipt was still printing.
    ReceiptMode(const ReceiptMode&) = delete;
    ReceiptMode& operator=(const ReceiptMode&) = delete;

private:
    TFiscalPrinter& printer_;
};

void TFiscalPrinterReceipt::Print()
{
    // Stands outside the try block, so a receipt rejected here does not send a cancel to the
    // device.
    Validate();
    // Declared before the try block, so the flag is still set while CancelReceipt runs.
    const ReceiptMode mode(*printer_);
    try {
        printer_->FriendlyBeginReceipt();
        printer_->FriendlyAddReceiptItem();
        printer_->FriendlyEndReceipt();
    } catch (...) {
        // A receipt left open would hold the device until someone closed it
        // by hand.
        printer_->CancelReceipt();
        // Passes the original exception on, so the caller learns that the receipt was not printed.
        throw;
    }
}

// ---- Printer -------------------------------------------------------------------

TFiscalPrinter::TFiscalPrinter(TFiscalPrinterSelector& owner)
    : owner_(&owner), connection_(*this), setup_(*this), receipt_(std::make_unique<TFiscalPrinterReceipt>(*this))
{}

TFiscalPrinter::~TFiscalPrinter() = default;

// The selector's environment must have its Prompts set before any step can fail or ask a question.
util::UserPrompts& TFiscalPrinter::Prompts() const { return *owner_->Environment().Prompts; }

// Returns true when the operation succeeded and false when it was skipped. A retry runs the whole
// operation again, so it must be able to start over after a partial failure. Exceptions outside
// the EFiscalPrinterFriendlyError family pass straight through to the caller.
template <class Operation> bool TFiscalPrinter::Friendly(const std::string& step, Operation&& operation)
{
    for (;;) {
        try {
            operation();
            return true;
        } catch (const EFiscalPrinterFriendlyError& error) {
            // An abort is thrown from inside GetFriendlyMessage and so leaves the loop; a return
            // value other than retry means skip.
            if (error.GetFriendlyMessage(Prompts(), !printingReceipt_) == FriendlyChoice::kRetry)
                continue;
            skipped_.push_back(step);
            return false;
        }
    }
}

// The text given to Friendly here and in the methods below is the name under which a skipped step
// is listed.
void TFiscalPrinter::FriendlyInitialize()
{
    Friendly("łączenie z drukarką"_w, [this] { Initialize(); });
}

void TFiscalPrinter::FriendlyFinalize()
{
    Friendly("odłączanie drukarki"_w, [this] { Finalize(); });
}

bool TFiscalPrinter::FriendlyCheckVatNumber()
{
    // Starts as false and is assigned only when the check completes, so a skipped check reads as
    // false.
    bool result = false;
    Friendly("sprawdzanie numeru NIP w drukarce"_w, [this, &result] { result = CheckVatNumber(); });
    return result;
}

void TFiscalPrinter::FriendlySetVatNumber()
{
    Friendly("wpisywanie numeru NIP do drukarki"_w, [this] { SetVatNumber(); });
}

void TFiscalPrinter::FriendlySetHeader()
{
    Friendly("ustawianie nagłówka paragonów"_w, [this] { SetHeader(); });
}

void TFiscalPrinter::FriendlySetFooter()
{
    Friendly("ustawianie stopki paragonów"_w, [this] { SetFooter(); });
}

void TFiscalPrinter::FriendlySetDateTime()
{
    Friendly("ustawianie daty i godziny"_w, [this] { SetDateTime(); });
}

void TFiscalPrinter::FriendlySetVatRates()
{
    Friendly("wprowadzanie stawek VAT"_w, [this] { SetVatRates(); });
}

void TFiscalPrinter::FriendlyQueryState()
{
    Friendly("sprawdzanie stanu drukarki"_w, [this] { QueryState(); });
}

void TFiscalPrinter::FriendlyBeginReceipt()
{
    Friendly("otwieranie paragonu"_w, [this] { BeginReceipt(); });
}

void TFiscalPrinter::FriendlyAddReceiptItem()
{
    Friendly("drukowanie pozycji paragonu"_w, [this] { AddReceiptItem(); });
}

void TFiscalPrinter::FriendlyEndReceipt()
{
    Friendly("zamykanie paragonu"_w, [this] { EndReceipt(); });
}

// Destroys the previous receipt, so references to it must not be used afterwards.
void TFiscalPrinter::NewReceipt() { receipt_ = std::make_unique<TFiscalPrinterReceipt>(*this); }

void TFiscalPrinter::TestPrint()
{
    TestPrint1();
    TestPrint2();
    TestPrint3();
}

// Built on the first call and kept; later calls return the same list without asking the driver
// again.
const std::vector<std::string>& TFiscalPrinter::ModelList()
{
    if (!models_)
        models_ = CreateModelList();
    return *models_;
}

// Cached like the models, so a port that appears after the first call is not picked up by calling
// this again.
const std::vector<std::string>& TFiscalPrinter::PortList()
{
    if (!ports_)
        ports_ = CreatePortList();
    return *ports_;
}

}  // namespace orv::app
