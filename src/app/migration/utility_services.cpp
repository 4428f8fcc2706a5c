/*
 * Builds a company identifier from a pattern, turns text into a section code, and offers to add
 * "Zus" as a company. The accounts that the offer writes come in as "name=number" lines, the form
 * in which ReadZusAccounts collects them from the factory store. The offer writes to the companies
 * store first, then calls the hook, and at the end records whether to ask again.
 */
#include "app/migration/utility_services.h"

#include "model/bank_accounts.h"
#include "platform/win1250.h"
#include "store/company_settings.h"
#include "store/sqlite_big_ini.h"
#include "store/sqlite_file.h"
#include "util/amounts/amounts.h"
#include "util/errors.h"
#include "util/text/locale_compare.h"
#include "util/text/text_helpers.h"

#include <array>

namespace orv::app {

using namespace orv::literals;

namespace {

// A letter is a character whose upper and lower case differ, so accented letters count too, while
// a character without a case pair is treated as punctuation.
bool IsLetterOrDigit(char c)
{
    if (c >= '0' && c <= '9')
        return true;
    return util::AnsiLowerChar(c) != util::AnsiUpperChar(c);
}

// Every occurrence of the word, any letter case, replaced.
std::string ReplaceWordIgnoringCase(const std::string& text, std::string_view word, char placeholder)
{
    const std::string upperText = util::AnsiUpperCase(text);
    const std::string upperWord = util::AnsiUpperCase(word);
    std::string result;
    size_t from = 0;
    // Positions found in the upper-case copy are used to cut the original, which needs both to
    // have the same length. The word must not be empty, or the search would stop advancing.
    for (size_t at = upperText.find(upperWord); at != std::string::npos; at = upperText.find(upperWord, from)) {
        result.append(text, from, at - from);
        result.push_back(placeholder);
        from = at + upperWord.size();
    }
    result.append(text, from);
    return result;
}

}  // namespace

std::string MakeCompanySymbol(std::string_view pattern, const CompanySymbolFields& fields)
{
    // The two arrays run in parallel: word i becomes the control character i + 1, which later
    // selects value i.
    const std::array<std::string_view, 5> words = {"Nazwa", "Ulica", "Kod", "Miasto", "NIP"};
    const std::array<std::string_view, 5> values = {fields.Name, fields.Street, fields.PostCode, fields.City,
                                                    fields.Nip};
    std::string text(pattern);
    // All words become placeholders before a value is inserted, so a company whose name contains
    // "Kod" or "Miasto" keeps it unchanged.
    for (size_t i = 0; i < words.size(); ++i)
        text = ReplaceWordIgnoringCase(text, words[i], static_cast<char>(i + 1));
    std::string result;
    for (char c : text) {
        if (c >= 1 && c <= 5)
            result += util::RemoveQuoteChars(values[static_cast<size_t>(c - 1)]);
        else
            result.push_back(c);
    }
    result = util::Trim(result);
    // Each punctuation character of the pattern removes at most one equal character from each end.
    // With "Nazwa; Ulica", the name "Abc" and no street, the text "Abc; " is trimmed to "Abc;" and
    // the ';' of the pattern then leaves "Abc".
    for (char c : pattern) {
        if (IsLetterOrDigit(c) || c == ' ' || c == '\t' || c == '\r' || c == '\n')
            continue;
        if (!result.empty() && result.front() == c)
            result.erase(0, 1);
        if (!result.empty() && result.back() == c)
            result.pop_back();
    }
    return util::Trim(result);
}

int KindCodeFromText(std::string_view text)
{
    std::int32_t value = 0;
    if (!util::TryStrToInt(text, value))
        throw util::ConvertError("'" + std::string(text) + "' is not a valid integer value");
    return value;
}

util::TStringList ReadZusAccounts(const std::filesystem::path& factoryDataFolder)
{
    util::TStringList accounts;
    const std::filesystem::path file = factoryDataFolder / "common.db";
    if (!std::filesystem::exists(file))
        return accounts;
    store::TSqliteFile database(file);
    {
        // The inner scope ends this store before the database it reads through is closed.
        store::TSqliteBiggerIniFile parametry(database, "parametry");
        parametry.ReadSectionValues("zus", accounts);
    }
    database.Close();
    return accounts;
}

bool OfferZusCompany(ZusOfferStores stores, const util::TStringList& accounts, ZusCompanyHooks& hooks)
{
    if (store::CompanySettings(stores.Settings).LastUsed().ZusNotAsked())
        return false;
    const ZusAnswer answer = hooks.Ask("Czy chcesz dodać Zus do listy Firm?"_w);
    bool added = false;
    if (answer.Yes) {
        model::TKontaLista list;
        for (int i = 0; i < accounts.Count(); ++i) {
            const std::string& line = accounts[i];
            const size_t equals = line.find('=');
            if (equals == std::string::npos)
                continue;
            // The line is cut at its first '=', and the account is looked up by the number, then
            // given the name.
            model::TKonto* account = list.FindOrAdd(line.substr(equals + 1));
            account->Name = line.substr(0, equals);
        }
        stores.Companies.WriteString("Zus", "Konta", list.GetAsString());
        stores.Companies.WriteString("Zus", "Nazwa", "Zus");
        stores.Companies.WriteBool("Zus", "Zus", true);
        // Called after the values are written, so the hook finds the company in the store.
        hooks.CompanyAdded("Zus");
        added = true;
    }
    // Saved after Yes and No alike: No with the box ticked ends the questions, No without it lets
    // the next call ask again.
    store::Write(stores.Settings, store::LastUsedSettings::kZusNotAsked, answer.DontAskAgain);
    return added;
}

}  // namespace orv::app
