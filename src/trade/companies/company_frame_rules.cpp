/*
 * Decides what the company block shows and accepts, without touching any window: callers pass in
 * the current field texts or a store and get back a value to apply. The two functions that fill
 * fields, one from a register answer and one from pasted text, return either a full address or
 * nothing, so a half-filled block cannot come from them. The functions share no state and can be
 * called in any order.
 */
#include "trade/companies/company_frame_rules.h"

#include "platform/win1250.h"
#include "store/company_settings.h"
#include "util/amounts/amounts.h"
#include "util/company/company_data.h"
#include "util/text/locale_compare.h"
#include "util/text/text_helpers.h"

#include <algorithm>
#include <cctype>

namespace orv::trade {

using namespace orv::literals;

// The captions must match exactly, including case; "odbiorca" would get the general noun.
std::string CompanyNoun(std::string_view caption)
{
    if (caption == "Odbiorca")
        return "odbiorcy";
    if (caption == "Dostawca")
        return "dostawcy";
    if (caption == "Zleceniodawca")
        return "zleceniodawcy";
    return "firmy";
}

// The price setting is tested first, so it wins when both settings are on.
int ConfiguredLayoutMode(store::TBiggerIniFile& settings)
{
    if (store::CompanySettings(settings).Companies().Prices())
        return 1;
    if (store::CompanySettings(settings).Companies().ShippingBesideNip())
        return 2;
    return 0;
}

std::string NipForLookup(std::string_view nip)
{
    std::string plain;
    // The cast is needed because isalnum is undefined for negative char values. The 0x80 limit
    // keeps out national letters that some locales count as alphanumeric.
    for (char c : nip)
        if (std::isalnum(static_cast<unsigned char>(c)) != 0 && static_cast<unsigned char>(c) < 0x80)
            plain += c;
    // The prefix is tested after the separators are gone, so "pl 12-34" becomes "pl1234" and then
    // "1234". The size test guards the two index reads.
    if (plain.size() >= 2 && std::toupper(static_cast<unsigned char>(plain[0])) == 'P' &&
        std::toupper(static_cast<unsigned char>(plain[1])) == 'L')
        plain.erase(0, 2);
    return plain;
}

std::optional<CompanyDataFields> AcceptRegonAnswer(const RegonAnswerContext& context,
                                                   const std::vector<std::string>& lines)
{
    // The field's NIP is normalised before the comparison, so adding dashes while the lookup runs
    // does not drop the answer, but another number does. The test for an empty NipAsked is needed
    // because two empty texts would match.
    if (!context.BlockEmpty || !context.EntryOpen || lines.size() < 4 ||
        NipForLookup(context.NipNow) != context.NipAsked || context.NipAsked.empty())
        return std::nullopt;
    auto clean = [](const std::string& line) { return util::Trim(util::ReplaceReservedChars(line)); };
    return CompanyDataFields{.Name = clean(lines[0]),
                             .Street = clean(lines[1]),
                             .PostalCode = clean(lines[2]),
                             .City = clean(lines[3])};
}

std::optional<CompanyDataFields> PastedCompanyBlock(std::string_view pasted, const CompanyDataFields& shown,
                                                    bool nameReplaced, const util::TStringList* knownCities)
{
    const auto blank = [](const std::string& text) { return util::Trim(text).empty(); };
    // A name that the paste overwrites does not count as filled; the other address fields must be
    // blank in either case.
    if (!(blank(shown.Name) || nameReplaced) || !blank(shown.Street) || !blank(shown.PostalCode) || !blank(shown.City))
        return std::nullopt;
    CompanyDataFields parsed;
    const std::string text = util::ReplaceReservedChars(pasted);
    util::ParseCompanyDataBlock(text, parsed.Name, parsed.Street, parsed.PostalCode, parsed.City, parsed.Nip,
                                knownCities);
    if (blank(parsed.Name) || blank(parsed.Street) || blank(parsed.PostalCode) || blank(parsed.City))
        return std::nullopt;
    // A NIP already shown is kept: the empty field tells the caller to leave it.
    if (!blank(shown.Nip))
        parsed.Nip.clear();
    return parsed;
}

std::vector<std::string> PriceListChoices(store::TBiggerIniFile& companies, const std::string& ownIdentifier)
{
    util::TStringList sections;
    companies.ReadSections(sections);
    std::vector<std::string> choices;
    for (int i = 0; i < sections.Count(); ++i) {
        const std::string name = util::Trim(companies.ReadString(sections[i], "Ceny", ""));
        if (name.empty())
            continue;
        // Case is ignored and the first spelling met stays: "Hurt" followed by "HURT" leaves
        // "Hurt".
        const bool known = std::any_of(choices.begin(), choices.end(),
                                       [&name](const std::string& choice) { return util::AnsiSameText(choice, name); });
        if (!known)
            choices.push_back(name);
    }
    std::sort(choices.begin(), choices.end(),
              [](const std::string& a, const std::string& b) { return util::AnsiCompareText(a, b) < 0; });
    const std::string own = util::Trim(ownIdentifier);
    // Done after the sort, or the own identifier would not stay in front. Erasing it first
    // prevents a second entry in another case.
    if (!own.empty()) {
        std::erase_if(choices, [&own](const std::string& choice) { return util::AnsiSameText(choice, own); });
        choices.insert(choices.begin(), own);
    }
    return choices;
}

std::string DebtCaption(std::optional<Currency> outstanding)
{
    // Only a missing amount gives this text; an amount of 0 is shown as money.
    if (!outstanding)
        return "n/d";
    return util::ReplaceAll("Dług: %"_w, "%", util::FormatAmount(*outstanding) + " zł"_w);
}

}  // namespace orv::trade
