/*
 * Translates between the stored configuration text and a live printer object. SetSettings cuts the
 * text at TAB, lets SelectVendor find or create the maker's printer, then fills its setup and
 * connection; GetSettings walks the same layout backwards, so reader and writer must change
 * together. Printers are created on first selection and stay owned by the selector, while printer_
 * only points at the current one and is set together with selectedVendor_. The list file is parsed
 * lazily into sections and then answers from memory. Malformed text ends in one exception type,
 * which LoadFiscalPrinterSettings turns into a warning and false.
 */
#include "app/fiscal/fiscal_selector.h"

#include "app/fiscal/vendor_printers.h"
#include "app/log_category.h"
#include "app/session/session.h"
#include "platform/win1250.h"
#include "util/errors.h"
#include "util/prompts/user_prompts.h"
#include "util/records/packed_record.h"
#include "util/text/text_helpers.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace orv::app {

using namespace orv::literals;

namespace {

// 0x95 does double duty: it parts model from port, and inside the setup it stands for a footer
// line break. This works because the TAB split has already separated those two parts.
constexpr char kPartSeparator = '\t';
constexpr char kConnectionSeparator = '\x95';
constexpr char kSetupSeparator = '\x96';

// A text stored between the separators: none of them inside.
std::string Storable(std::string_view text)
{
    // One character replaces one character, so the length stays. A separator left inside a text
    // would add a part and make the count checks of the reader refuse the whole configuration.
    std::string result(text);
    for (char& c : result) {
        if (c == kPartSeparator || c == kConnectionSeparator || c == kSetupSeparator)
            c = ' ';
    }
    return result;
}

std::vector<std::string> Split(std::string_view text, char separator)
{
    // Empty parts are kept, so n separators give n + 1 parts and an empty text gives one empty
    // part. The readers rely on this when they check part counts and address parts by position.
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(separator, start);
        parts.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            return parts;
        start = end + 1;
    }
}

[[noreturn]] void Unreadable()
{
    throw FiscalSettingsUnreadable("Nie można odczytać zapisanych ustawień drukarki fiskalnej, ponieważ są "
                                   "niekompletne. Program będzie działał bez drukarki fiskalnej; aby z niej "
                                   "korzystać, zainstaluj ją ponownie w ustawieniach (przycisk „Drukarka "
                                   "fiskalna”)."_w);
}

// The stored setup read into the printer's setup.
void ReadSetup(TFiscalPrinterSetup& setup, std::string_view text)
{
    // Without rates there are five parts: NIP, header, footer, count and the skip flag. Two rates
    // need 5 + 3 × 2 = 11. The minimum is checked before parts[3] is touched, and a negative count
    // is refused before the cast to size_t would make it huge.
    const std::vector<std::string> parts = Split(text, kSetupSeparator);
    if (parts.size() < 5)
        Unreadable();
    const std::int32_t count = util::PackedToInt(parts[3], -1);
    if (count < 0 || parts.size() != 5 + 3 * static_cast<size_t>(count))
        Unreadable();
    setup.VatNumber = parts[0];
    setup.Header = parts[1];
    setup.Footer = util::ReplaceAll(parts[2], std::string(1, kConnectionSeparator), "\r\n");
    // The printer may have been set up earlier in the same run; without clearing, the stored rates
    // would be appended to the old ones.
    setup.ClearVatRates();
    for (std::int32_t rate = 0; rate < count; ++rate) {
        // Rate 0 occupies parts 4 to 6 and rate 1 parts 7 to 9; the skip flag follows the last
        // rate.
        const size_t at = 4 + 3 * static_cast<size_t>(rate);
        Currency value;
        // A bad percentage is reported like other unreadable text, so callers handle a single
        // exception type; the conversion detail goes to the log only.
        try {
            value = util::PackedToCurr(parts[at + 1]);
        } catch (const util::ConvertError& error) {
            qCWarning(Log) << "fiscal printer VAT rate:" << platform::Win1250ToUtf8(error.what()).c_str();
            Unreadable();
        }
        setup.AddVatRate(parts[at], util::FieldTextToBool(parts[at + 2]), value);
    }
    setup.SkipHeaderAndFooter = util::FieldTextToBool(parts.back());
}

std::string WrittenSetup(const TFiscalPrinterSetup& setup)
{
    // The order of the footer steps matters: CR LF becomes LF, Storable blanks stray separators,
    // and only then does LF become 0x95. Inserting 0x95 earlier would let Storable erase the line
    // breaks. The header keeps its CR LF as it is.
    std::vector<std::string> parts{Storable(setup.VatNumber), Storable(setup.Header),
                                   util::ReplaceAll(Storable(util::ReplaceAll(setup.Footer, "\r\n", "\n")), "\n",
                                                    std::string(1, kConnectionSeparator)),
                                   util::IntToPacked(setup.VatRateCount())};
    for (const FiscalVatRate& rate : setup.VatRates()) {
        parts.push_back(Storable(rate.Name));
        parts.push_back(util::CurrToPacked(rate.Value));
        parts.push_back(util::BoolToFieldText(rate.Exempt));
    }
    parts.push_back(util::BoolToFieldText(setup.SkipHeaderAndFooter));
    std::string text;
    for (size_t i = 0; i < parts.size(); ++i)
        text += (i == 0 ? "" : std::string(1, kSetupSeparator)) + parts[i];
    return text;
}

}  // namespace

// ---- FiscalPrinterListFile -----------------------------------------------------

const FiscalPrinterListFile::Section* FiscalPrinterListFile::Find(std::string_view section)
{
    // The flag is set before opening, so a missing file is not tried again on later calls. Binary
    // mode leaves the CR of CR LF in place, hence its removal below.
    if (!read_) {
        read_ = true;
        std::ifstream in(file_, std::ios::binary);
        std::string line;
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            const std::string trimmed = util::Trim(line);
            if (trimmed.empty() || trimmed.front() == ';')
                continue;
            // Both brackets must be present, so the line has at least two characters and size() -
            // 2 cannot wrap. Lines before the first section are dropped.
            if (trimmed.front() == '[' && trimmed.back() == ']')
                sections_.push_back({trimmed.substr(1, trimmed.size() - 2), {}});
            else if (!sections_.empty())
                sections_.back().Lines.push_back(trimmed);
        }
    }
    for (const Section& candidate : sections_) {
        if (util::SameTextTrimmed(candidate.Name, section))
            return &candidate;
    }
    return nullptr;
}

std::vector<std::string> FiscalPrinterListFile::Lines(std::string_view section)
{
    const Section* found = Find(section);
    return found ? found->Lines : std::vector<std::string>{};
}

std::string FiscalPrinterListFile::Value(std::string_view section, std::string_view key)
{
    const Section* found = Find(section);
    if (!found)
        return {};
    // The first matching key wins, and only the first "=" divides the line: "12 = a=b" answers
    // "a=b" for key 12.
    for (const std::string& line : found->Lines) {
        const size_t equals = line.find('=');
        if (equals != std::string::npos && util::SameTextTrimmed(line.substr(0, equals), key))
            return util::Trim(line.substr(equals + 1));
    }
    return {};
}

// ---- TFiscalPrinterSelector ----------------------------------------------------

TFiscalPrinterSelector::TFiscalPrinterSelector(FiscalPrinterEnvironment environment)
    : environment_(std::move(environment)), listFile_(environment_.ListFile)
{
    // Only factories are registered here; no printer is built yet. The member order matters too:
    // environment_ is declared before listFile_, whose initializer reads it.
    classes_.push_back({.VendorName = TNovitusFiscalPrinter::kVendorName,
                        .Create = [](TFiscalPrinterSelector& owner) -> std::unique_ptr<TFiscalPrinter> {
                            return std::make_unique<TNovitusFiscalPrinter>(owner);
                        }});
    classes_.push_back({.VendorName = TPosnetFiscalPrinter::kVendorName,
                        .Create = [](TFiscalPrinterSelector& owner) -> std::unique_ptr<TFiscalPrinter> {
                            return std::make_unique<TPosnetFiscalPrinter>(owner);
                        }});
    for (const PrinterClass& printerClass : classes_)
        vendorNames_.push_back(printerClass.VendorName);
    // Sorting also brings equal names together, which adjacent_find needs to detect a duplicate.
    std::sort(vendorNames_.begin(), vendorNames_.end());
    if (std::adjacent_find(vendorNames_.begin(), vendorNames_.end()) != vendorNames_.end())
        throw Error("Duplicate fiscal printer vendor");
}

TFiscalPrinterSelector::~TFiscalPrinterSelector() = default;

void TFiscalPrinterSelector::SelectVendor(std::string_view name)
{
    if (name == selectedVendor_)
        return;
    const auto found = std::find_if(classes_.begin(), classes_.end(), [name](const PrinterClass& printerClass) {
        return util::SameTextTrimmed(printerClass.VendorName, name);
    });
    if (found == classes_.end()) {
        selectedVendor_.clear();
        printer_ = nullptr;
        return;
    }
    if (!found->Printer)
        found->Printer = found->Create(*this);
    // The registered spelling is kept, not the caller's, so GetSettings writes the same name
    // whatever case was used to select it.
    selectedVendor_ = found->VendorName;
    printer_ = found->Printer.get();
}

void TFiscalPrinterSelector::SetSettings(std::string_view text)
{
    // An empty text deselects, and a lone vendor name selects a printer without touching its
    // setup. An unknown vendor leaves no printer and returns without an exception, whatever
    // follows the name.
    const std::vector<std::string> parts = text.empty() ? std::vector<std::string>{} : Split(text, kPartSeparator);
    SelectVendor(parts.empty() ? std::string_view() : std::string_view(parts[0]));
    if (!printer_ || parts.size() == 1)
        return;
    try {
        if (parts.size() != 3)
            Unreadable();
        const std::vector<std::string> connection = Split(parts[1], kConnectionSeparator);
        if (connection.size() != 2)
            Unreadable();
        // The setup is read before the model and port are changed, because changing them
        // disconnects the device; unreadable text thus leaves the connection alone.
        ReadSetup(printer_->Setup(), parts[2]);
        printer_->Connection().SetModel(connection[0]);
        printer_->Connection().SetPort(connection[1]);
    } catch (const FiscalSettingsUnreadable&) {
        SelectVendor({});
        throw;
    }
}

std::string TFiscalPrinterSelector::GetSettings() const
{
    if (!printer_)
        return selectedVendor_;
    const TFiscalPrinterConnection& connection = printer_->Connection();
    return selectedVendor_ + kPartSeparator + Storable(connection.Model()) + kConnectionSeparator +
           Storable(connection.Port()) + kPartSeparator + WrittenSetup(printer_->Setup());
}

FiscalPrinterEnvironment ProgramFiscalEnvironment(const std::filesystem::path& programFolder,
                                                  util::UserPrompts& prompts)
{
    // The prompts are kept by pointer, so they must outlive the selector that receives this
    // environment. Controls, ports and title keep their default values.
    return {.Prompts = &prompts, .ListFile = FindProgramFile(programFolder, "fiscalpr.lst")};
}

bool LoadFiscalPrinterSettings(TFiscalPrinterSelector& selector, std::string_view text, util::UserPrompts& prompts)
{
    // True means only that the text was readable: an empty text or an unknown vendor also gives
    // true, so callers must still test Printer() for null.
    try {
        selector.SetSettings(text);
        return true;
    } catch (const FiscalSettingsUnreadable& error) {
        qCWarning(Log) << "fiscal printer settings:" << platform::Win1250ToUtf8(error.what()).c_str();
        prompts.Show(error.what(), util::PromptKind::kWarning, util::PromptButtons::kOk);
        return false;
    }
}

}  // namespace orv::app
