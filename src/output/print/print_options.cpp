/*
 * Chooses the margins and footer texts of a printout, and turns a text in the browser's codes into
 * three plain parts for one page. Margins travel from the company settings through PortraitMargins
 * into TPrintOptions; ApplyPrintMargins looks at options.Portrait, so the orientation has to be
 * set before the call. The footer functions only compose coded strings, and ExpandPageBand is
 * where the codes are interpreted.
 */
#include "output/print/print_options.h"

#include "output/log_category.h"
#include "platform/error.h"
#include "platform/win1250.h"
#include "store/bigger_ini_file.h"
#include "util/records/packed_record.h"

#include <array>
#include <vector>

namespace orv::output {

using namespace orv::literals;

namespace {

constexpr std::string_view kSettingsSection = "drukowanie";

// Ties a settings key to the member it stands for, so that reading and writing go through the same
// table and cannot drift apart.
struct MarginKey {
    std::string key;
    Currency PortraitMargins::*field;
};

std::array<MarginKey, 4> MarginKeys()
{
    return {{{"lewy", &PortraitMargins::Left},
             {"prawy", &PortraitMargins::Right},
             {"górny"_w, &PortraitMargins::Top},
             {"dolny", &PortraitMargins::Bottom}}};
}

Currency Mm(int value) { return Currency::FromUnits(value); }

// The search resumes behind the inserted text, so a replacement containing the searched text is
// not expanded again. The searched text must not be empty: it would be found at each position and
// the loop would not end.
void ReplaceAll(std::string& text, std::string_view what, std::string_view with)
{
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

}  // namespace

PortraitMargins ReadPortraitMargins(store::TBiggerIniFile& companySettings)
{
    PortraitMargins margins;
    for (const MarginKey& key : MarginKeys()) {
        const std::string text = companySettings.ReadString(kSettingsSection, key.key, "");
        if (text.empty())
            continue;
        // Caught inside the loop, so one damaged value does not keep the remaining keys from being
        // read.
        try {
            margins.*key.field = util::PackedToCurr(text);
        } catch (const Error& error) {
            // A damaged value keeps the default margin.
            qCWarning(output::Log) << "reading the margin" << platform::Win1250ToUtf8(std::string(key.key)).c_str()
                                   << ":" << platform::Win1250ToUtf8(error.what()).c_str();
        }
    }
    return margins;
}

void WritePortraitMargins(store::TBiggerIniFile& companySettings, const PortraitMargins& margins)
{
    for (const MarginKey& key : MarginKeys())
        companySettings.WriteString(kSettingsSection, key.key, util::CurrToPacked(margins.*key.field));
}

void ApplyPrintMargins(TPrintOptions& options, std::string_view kind, const PortraitMargins& portrait)
{
    // Tested before the orientation, so the transfer form has its fixed margins in landscape too.
    if (kind == "przelew") {
        options.MarginLeft = Mm(0);
        options.MarginRight = Mm(5);
        options.MarginTop = Mm(0);
        options.MarginBottom = Mm(5);
    } else if (!options.Portrait) {
        options.MarginLeft = options.MarginRight = options.MarginTop = options.MarginBottom = Mm(16);
    } else {
        options.MarginLeft = portrait.Left;
        options.MarginRight = portrait.Right;
        options.MarginTop = portrait.Top;
        options.MarginBottom = portrait.Bottom;
    }
}

std::string InvoicePageFooter(int page, int pageCount)
{
    std::string footer = "&b " + std::to_string(page) + "/" + std::to_string(pageCount) + "      ";
    // Page 2 of 3 gets the continuation note, page 3 of 3 the last-page note.
    footer += page >= pageCount ? "Ostatnia strona faktury"_w : "Ciąg dalszy faktury na następnej stronie »"_w;
    return footer;
}

std::string PageListFooter(int page, int pageCount)
{
    return "&b&b Str " + std::to_string(page) + "/" + std::to_string(pageCount);
}

std::string DocumentFooter(std::string_view kind, DocumentFooterOptions options)
{
    if (options.Mark && options.PageNumbers && kind != "przelew")
        return "&b &p/&P";
    return {};
}

PageBandText ExpandPageBand(std::string_view text, int page, int pageCount)
{
    std::string filled(text);
    ReplaceAll(filled, "&P", std::to_string(pageCount));
    ReplaceAll(filled, "&p", std::to_string(page));
    std::vector<std::string> parts(1);
    for (size_t i = 0; i < filled.size(); ++i) {
        // At most two separators split the text; a third "&b" stays in the right part as ordinary
        // characters. "&b 2/3" gives the parts "" and " 2/3", "&b&b Str 2/3" gives "", "" and "
        // Str 2/3": both end up on the right.
        if (filled.compare(i, 2, "&b") == 0 && parts.size() < 3) {
            parts.emplace_back();
            ++i;
            continue;
        }
        parts.back() += filled[i];
    }
    // One separator puts the rest on the right; two make left, centre, right.
    PageBandText band;
    band.Left = parts[0];
    if (parts.size() == 2)
        band.Right = parts[1];
    if (parts.size() == 3) {
        band.Centre = parts[1];
        band.Right = parts[2];
    }
    return band;
}

std::string DefaultPrinterCaption(std::string_view defaultPrinter)
{
    const std::string caption = "Domyślna"_w;
    return defaultPrinter.empty() ? caption : caption + " (" + std::string(defaultPrinter) + ")";
}

}  // namespace orv::output
