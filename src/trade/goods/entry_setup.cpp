/*
 * Reads and writes the settings behind the position entry: the name hint's switch in the common
 * settings, the GTU marks from a text file, and the fixed columns of the delivery choice.
 */
#include "trade/goods/entry_setup.h"

#include "platform/win1250.h"
#include "store/program_settings.h"
#include "util/files/files.h"
#include "util/text/text_helpers.h"

#include <system_error>

namespace orv::trade {

using namespace orv::literals;

std::string GoodsNamePrompt() { return "Wpisz tutaj nazwę towaru lub usługi"_w; }

bool ReadNamePrompt(store::TBiggerIniFile& parametry, store::TBiggerIniFile& invoicePositions)
{
    // The section count only supplies the default; a stored value takes precedence over it.
    return store::ProgramSettings(parametry).Prompts().NamePrompt(invoicePositions.SectionCount() == 0);
}

void ClearNamePrompt(GoodsEntrySetup& setup, store::TBiggerIniFile& parametry)
{
    // Changed both in memory and in the store, so the running setup and the next start agree.
    setup.NamePrompt = false;
    store::Write(parametry, store::PromptSettings::kNamePrompt, false);
}

std::vector<std::string> ReadGtuList(const std::filesystem::path& programFolder)
{
    std::vector<std::string> items;
    const std::filesystem::path file = programFolder / "gtu.lst";
    // With an error code the check reports a missing file or folder as false instead of throwing.
    std::error_code missing;
    if (!std::filesystem::is_regular_file(file, missing))
        return items;
    util::TStringList lines;
    lines.SetText(util::LoadFileToString(file));
    // Lines are trimmed before the test, so one holding only spaces is dropped too.
    for (int i = 0; i < lines.Count(); ++i)
        if (std::string line = util::Trim(lines[i]); !line.empty())
            items.push_back(std::move(line));
    return items;
}

std::array<DeliveryColumn, 6> DeliveryChoiceColumns()
{
    return {{{"Data dostawy", 116},
             {"Dostawca", 144},
             {"Producent", 144},
             {"", 122},
             {"Ilość w magazynie"_w, 142},
             {"Po rezerwacji", 115}}};
}

}  // namespace orv::trade
