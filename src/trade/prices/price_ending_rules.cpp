/*
 * Turns the settings section of price-ending rules into a list and back. Each stored value is cut
 * into three parts, and a rule whose threshold or mode does not parse becomes a message line
 * instead of stopping the load. The order is kept both ways because ApplyPriceEndings searches the
 * list from its end. Saving rewrites the section as a whole.
 */
#include "trade/prices/price_ending_rules.h"

#include "platform/error.h"
#include "platform/win1250.h"
#include "util/amounts/amounts.h"
#include "util/lists/string_list.h"
#include "util/records/packed_record.h"
#include "util/text/text_helpers.h"

#include <cstdint>
#include <string_view>

namespace orv::trade {

using namespace orv::literals;

namespace {

// The field'th part of the value split at 0x95; empty when missing.
std::string Part(std::string_view value, int field)
{
    // Passes one separator per field, then takes the text up to the next one or the end. With |
    // for the separator, field 1 of 1.000,00|9,99|2 starts at offset 9 and gives 9,99, while field
    // 3 runs out of separators and is empty.
    size_t start = 0;
    for (int i = 0; i < field; ++i) {
        const size_t next = value.find(util::kFieldSeparator, start);
        if (next == std::string_view::npos)
            return {};
        start = next + 1;
    }
    const size_t end = value.find(util::kFieldSeparator, start);
    return std::string(value.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
}

}  // namespace

PriceEndingRead LoadPriceRoundingRules(store::TBiggerIniFile& settings)
{
    PriceEndingRead read;
    util::TStringList keys;
    settings.ReadSection(kPriceEndingSection, keys);
    for (int i = 0; i < keys.Count(); ++i) {
        const std::string& key = keys[i];
        const std::string value = settings.ReadString(kPriceEndingSection, key, "");
        model::TZaokraglajItem rule;
        rule.Text = Part(value, 1);
        const std::string modeText = Part(value, 2);
        std::int32_t mode = 0;
        std::string problem;
        try {
            rule.Amount = util::ParseAmountDots(Part(value, 0));
        } catch (const Error& error) {
            problem = "próg „"_w + Part(value, 0) + "” nie jest kwotą ("_w + error.what() + ")";
        }
        // The mode is parsed only after a good threshold, so each skipped rule is reported for one
        // reason, the threshold first.
        if (problem.empty() && !util::TryStrToInt(modeText, mode))
            problem = "tryb „"_w + modeText + "” nie jest liczbą całkowitą"_w;
        if (!problem.empty()) {
            read.Skipped.push_back("„"_w + key + "”: "_w + problem);
            continue;
        }
        rule.Value = static_cast<std::uint8_t>(mode);
        read.Rules.push_back(std::move(rule));
    }
    return read;
}

std::string SkippedRulesMessage(const std::vector<std::string>& skipped)
{
    std::string text = "Pominięto reguły końcówek cen, których nie można odczytać (ustawienia, sekcja „zaokr”):"_w;
    for (const std::string& line : skipped)
        text += "\n" + line;
    text += "\n\nPozostałe reguły działają. Popraw lub usuń pominięte reguły w ustawieniach końcówek cen."_w;
    return text;
}

std::string FormatPriceEndingRule(const model::TZaokraglajItem& rule)
{
    // The field order must match parts 0, 1 and 2 as loading reads them.
    return util::FormatAmount(rule.Amount) + util::kFieldSeparator + rule.Text + util::kFieldSeparator +
           std::to_string(static_cast<int>(rule.Value));
}

void SavePriceRoundingRules(store::TBiggerIniFile& settings, const PriceEndingRules& rules)
{
    // Without the erase, three rules saved over five would leave keys 4 and 5 behind to be loaded
    // again.
    settings.EraseSection(kPriceEndingSection);
    for (size_t i = 0; i < rules.size(); ++i)
        settings.WriteString(kPriceEndingSection, std::to_string(i + 1), FormatPriceEndingRule(rules[i]));
}

}  // namespace orv::trade
