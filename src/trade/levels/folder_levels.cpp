/*
 * Keeps a company's price level keys per goods folder as records and answers questions about them.
 * Each record packs its folder and level key into two fields, and the list looks records up,
 * changes them, averages their percents and lists their folders as text. Several records may name
 * the same folder: the lookup and the change both settle on the last one. The average and the
 * folder lists go through the records one by one without merging such duplicates.
 */
#include "trade/levels/folder_levels.h"

#include "util/amounts/amounts.h"
#include "util/records/packed_record.h"
#include "util/text/locale_compare.h"

#include <algorithm>
#include <vector>

namespace orv::trade {

namespace {

bool SameFolder(std::string_view a, std::string_view b) { return a == b || util::AnsiSameText(a, b); }

}  // namespace

void TFolderPoziom::SaveToStrings(util::TStringList& fields) const
{
    fields.SetStrings(0, Folder);
    // The key joins name and percent with the same byte that separates the fields here, so
    // unescaped it would be read back as more than one field.
    fields.SetStrings(1, util::EscapeNestedSeparators(Key));
}

void TFolderPoziom::LoadFromStrings(const util::TStringList& fields)
{
    Folder = fields.Strings(0);
    Key = util::UnescapeNestedSeparators(fields.Strings(1));
}

std::string TFolderPoziomLista::GetLevel(std::string_view folder) const
{
    std::string key;
    // There is no early exit: a later match overwrites an earlier one, even with an empty key.
    // SetLevel scans backwards to change that same record.
    for (int i = 0; i < Count(); ++i)
        if (SameFolder(Get(i)->Folder, folder))
            key = Get(i)->Key;
    return key;
}

void TFolderPoziomLista::SetLevel(std::string_view folder, std::string_view key)
{
    for (int i = Count() - 1; i >= 0; --i)
        if (SameFolder(Get(i)->Folder, folder)) {
            Get(i)->Key = std::string(key);
            return;
        }
    auto record = std::make_unique<TFolderPoziom>();
    record->Folder = std::string(folder);
    record->Key = std::string(key);
    Add(std::move(record));
}

Currency TFolderPoziomLista::AverageLevelPercent(const FolderLevelAverageOptions& options) const
{
    Currency sum;
    int counted = 0;
    for (int i = 0; i < Count(); ++i) {
        const TFolderPoziom& record = *Get(i);
        if (record.Key.empty())
            continue;
        // The default record (empty folder) passes whatever the options say; a named folder needs
        // the switches on and, if FolderExists is given, its consent.
        if (!record.Folder.empty() &&
            (!options.FolderLevels || (options.FolderExists && !options.FolderExists(record.Folder))))
            continue;
        const PriceLevelKey key = ParsePriceLevelKey(record.Key);
        // A key without a percent counts as a level of 0 %.
        if (key.Percent != Currency::NoData())
            sum += key.Percent;
        ++counted;
    }
    if (counted == 0)
        return {};
    // Keys of 5 %, 10 % and one without a percent give 15 / 3 = 5; the third adds nothing but
    // still raises the divisor.
    return util::RoundToDecimals(2, sum.ToDouble() / counted);
}

util::TStringList TFolderPoziomLista::FoldersWithLevel(std::string_view key) const
{
    util::TStringList folders;
    for (int i = 0; i < Count(); ++i)
        if (Get(i)->Key == key)
            folders.Add(Get(i)->Folder);
    return folders;
}

std::string TFolderPoziomLista::FoldersText(std::string_view key, std::string_view allFolders) const
{
    std::vector<std::string> folders;
    for (const util::TStringItem& folder : FoldersWithLevel(key))
        folders.push_back(folder.Str.empty() ? std::string(allFolders) : folder.Str);
    // The default's label is already filled in, so it sorts among the folder names; names equal
    // but for case keep their record order.
    std::ranges::stable_sort(folders, [](const std::string& a, const std::string& b) {
        return util::AnsiCompareText(a, b) < 0;
    });
    std::string text;
    for (const std::string& folder : folders)
        text += (text.empty() ? "" : ", ") + folder;
    return text;
}

}  // namespace orv::trade
