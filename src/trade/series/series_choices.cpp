/*
 * Keeps the choice to print transfers in the settings and derives from the folder tree which
 * companies to offer and which folder holds a company. Both folder functions accept a null tree.
 */
#include "trade/series/series_choices.h"

namespace orv::trade {

namespace {

constexpr std::string_view kSection = "ostatnie";
constexpr std::string_view kTransfersKey = "seriaprzel";

}  // namespace

bool ReadSeriesPrintsTransfers(store::TBiggerIniFile& settings)
{
    return settings.ReadBool(kSection, kTransfersKey, false);
}

void WriteSeriesPrintsTransfers(store::TBiggerIniFile& settings, bool on)
{
    // The default passed here must stay equal to the one in ReadBool, because an absent key has to
    // read back as off.
    settings.WriteBoolDefault(kSection, kTransfersKey, on, false);
}

std::vector<std::string> OfferedRecipients(util::TTrTree* folders, std::string_view folder,
                                           const std::vector<std::string>& all)
{
    if (!folders || folder.empty())
        return all;
    std::vector<std::string> offered;
    const std::unique_ptr<util::TStringList> values = folders->ValuesOf(folder, false);
    for (int i = 0; i < values->Count(); ++i)
        offered.push_back((*values)[i]);
    return offered;
}

std::string FolderOfRecipient(util::TTrTree* folders, std::string_view company)
{
    if (!folders)
        return {};
    const util::TTrItem* item = folders->FindFolderOf(company);
    // A company in no folder gives the empty text, which OfferedRecipients in turn takes as no
    // folder picked.
    return item ? item->Name() : std::string();
}

}  // namespace orv::trade
