/*
 * Keeps, for each template kind, a list of sheets with one marked current, and packs all of it
 * into one string of the common store. Sheets, sheet lists, kinds and the list of kinds nest, each
 * level writing its fields by position, so saving and loading must agree on the order. Lookups can
 * add a missing kind or standard sheet in memory; that reaches the store only through a later
 * Save. The languages source is handed down the levels, so that new and old records get their
 * defaults from the same function.
 */
#include "output/sheets/print_sheets.h"

#include "platform/win1250.h"
#include "store/bigger_ini_file.h"
#include "util/text/locale_compare.h"
#include "util/text/text_helpers.h"

#include <algorithm>

namespace orv::output {

using namespace orv::util;

namespace {

constexpr std::string_view kSection = "inne";
constexpr std::string_view kKey = "arkusze";

std::string JoinLanguages(const std::vector<std::string>& languages)
{
    std::string text;
    for (size_t i = 0; i < languages.size(); ++i) {
        if (i > 0)
            text += '\t';
        text += languages[i];
    }
    return text;
}

std::vector<std::string> SplitLanguages(std::string_view text)
{
    std::vector<std::string> languages;
    // Empty text means no languages, not one language with an empty name, so an empty list
    // survives saving and loading.
    if (text.empty())
        return languages;
    size_t start = 0;
    while (true) {
        const size_t tab = text.find('\t', start);
        // For "pl\ten" the first pass takes two characters from 0, the next starts at 3 and takes
        // the rest. A trailing tab gives an empty last entry.
        languages.emplace_back(
            text.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos)
            break;
        start = tab + 1;
    }
    return languages;
}

}  // namespace

std::vector<std::string> DefaultSheetLanguages(std::string_view fileName)
{
    if (fileName == "mojafirma" || fileName == "utils")
        return {};
    if (fileName == "eksportowa")
        return {"pl", "en"};
    return {"pl"};
}

void TArkusz::SaveToStrings(TStringList& fields) const
{
    fields.SetStrings(0, FileName);
    fields.SetStrings(1, Name);
    fields.SetStrings(2, BoolToDigit(Current));
    fields.SetStrings(3, JoinLanguages(Languages));
}

void TArkusz::LoadFromStrings(const TStringList& fields)
{
    FileName = fields.Count() > 0 ? fields[0] : std::string();
    Name = fields.Count() > 1 ? fields[1] : std::string();
    Current = fields.Count() > 2 && TextToBool(fields[2]);
    // The field count is tested, not the text: a stored but empty fourth field keeps the sheet
    // without languages, and only a shorter record gets the defaults.
    if (fields.Count() > 3)
        Languages = SplitLanguages(fields[3]);
    else
        Languages = languages_ ? languages_(FileName) : std::vector<std::string>{};
}

std::filesystem::path TArkusz::GetFileName(const std::filesystem::path& templatesFolder) const
{
    // FileName is taken as Windows-1250 text, so it is converted before it joins the folder path.
    return templatesFolder / platform::Win1250ToPath(FileName + ".xsl");
}

std::unique_ptr<TStrClass> TArkuszeLista::NewItem() const { return std::make_unique<TArkusz>(languages_); }

TArkusz* TArkuszeLista::Append(std::string fileName, std::string name, std::vector<std::string> languages)
{
    auto sheet = std::make_unique<TArkusz>(languages_);
    sheet->FileName = std::move(fileName);
    sheet->Name = std::move(name);
    sheet->Languages = std::move(languages);
    // Taken before the move, which leaves the unique_ptr empty; the list owns the sheet from then
    // on.
    TArkusz* added = sheet.get();
    Add(std::move(sheet));
    return added;
}

TArkusz* TArkuszeLista::GetCurrent() const
{
    TArkusz* current = nullptr;
    // No early exit, so with several marked sheets the last one wins.
    for (int i = 0; i < Count(); ++i)
        if (GetItem(i)->Current)
            current = GetItem(i);
    return current;
}

void TArkuszeLista::SetCurrent(const TArkusz* sheet)
{
    // Sheets are compared by address: null, or a sheet of another list, leaves none current.
    for (int i = 0; i < Count(); ++i)
        GetItem(i)->Current = GetItem(i) == sheet;
}

void TArkuszeDok::SaveToStrings(TStringList& fields) const
{
    fields.SetStrings(0, Kind);
    // The whole sheet list becomes a single field; it must be read back with the matching escaped
    // call in LoadFromStrings.
    fields.SetStrings(1, Sheets.GetAsEscapedString());
}

void TArkuszeDok::LoadFromStrings(const TStringList& fields)
{
    Kind = fields.Count() > 0 ? fields[0] : std::string();
    Sheets.SetAsEscapedString(fields.Count() > 1 ? fields[1] : std::string());
}

std::unique_ptr<TStrClass> TArkuszeDokLista::NewItem() const { return std::make_unique<TArkuszeDok>(languages_); }

// With Create set the result is never null and its list holds at least one sheet, which
// GetCurrentSheet relies on. Without it nothing is changed and null means an unknown kind.
TArkuszeDok* TArkuszeDokLista::FindOrAdd(std::string_view kind, FindOptions options)
{
    TArkuszeDok* found = nullptr;
    for (int i = 0; i < Count(); ++i)
        if (GetItem(i)->Kind == kind)
            found = GetItem(i);
    if (!found && options.Create) {
        auto entry = std::make_unique<TArkuszeDok>(languages_);
        entry->Kind = std::string(kind);
        found = entry.get();
        Add(std::move(entry));
    }
    // Also fills an entry that existed with an empty list, not only one added above.
    if (found && options.Create && found->Sheets.Count() == 0) {
        TArkusz* standard = found->Sheets.Append(std::string(kind), std::string(kStandardSheetName),
                                                 languages_ ? languages_(kind) : std::vector<std::string>{});
        standard->Current = true;
    }
    return found;
}

TArkusz* TArkuszeDokLista::GetCurrentSheet(std::string_view kind)
{
    TArkuszeDok* entry = FindOrAdd(kind, {.Create = true});
    if (TArkusz* current = entry->Sheets.GetCurrent())
        return current;
    // The first sheet is returned but not marked, so GetCurrent still finds none afterwards.
    return entry->Sheets.GetItem(0);
}

void TArkuszeDokLista::ResetToStandardSheets()
{
    // Covers only kinds already in the list; a missing kind gets its standard sheet when
    // GetCurrentSheet first asks for it.
    for (int i = 0; i < Count(); ++i) {
        TArkuszeDok* entry = GetItem(i);
        TArkusz* standard = nullptr;
        // Stops at the first sheet named after the kind, unlike the lookup of the current sheet.
        for (int j = 0; j < entry->Sheets.Count() && !standard; ++j)
            if (AnsiSameText(entry->Sheets.GetItem(j)->FileName, entry->Kind))
                standard = entry->Sheets.GetItem(j);
        if (!standard)
            standard = entry->Sheets.Append(entry->Kind, std::string(kStandardSheetName),
                                            languages_ ? languages_(entry->Kind) : std::vector<std::string>{});
        // Needed for an appended sheet too, since Append leaves it unmarked; it also clears the
        // previous choice.
        entry->Sheets.SetCurrent(standard);
    }
}

std::vector<std::string> TArkuszeDokLista::GetAllLanguages() const
{
    std::vector<std::string> languages;
    for (int i = 0; i < Count(); ++i)
        for (int j = 0; j < GetItem(i)->Sheets.Count(); ++j)
            for (const std::string& language : GetItem(i)->Sheets.GetItem(j)->Languages)
                languages.push_back(language);
    // unique drops only equal neighbours, so sorting must come first: pl, en, pl becomes en, pl,
    // pl and then en, pl.
    std::sort(languages.begin(), languages.end());
    languages.erase(std::unique(languages.begin(), languages.end()), languages.end());
    return languages;
}

void TArkuszeDokLista::Load(store::TBiggerIniFile& parametry) { SetAsString(parametry.ReadString(kSection, kKey, "")); }

void TArkuszeDokLista::Save(store::TBiggerIniFile& parametry) const
{
    parametry.WriteString(kSection, kKey, GetAsString());
}

}  // namespace orv::output
