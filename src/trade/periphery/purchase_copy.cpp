#include "trade/periphery/purchase_copy.h"

#include "platform/win1250.h"
#include "util/dates/month_keys.h"
#include "util/lists/string_list.h"
#include "util/text/locale_compare.h"

namespace orv::trade {

using namespace orv::literals;

std::string CopyNameBase(std::string_view name)
{
    std::string base = model::CardNameBase(name);
    // The mark of a repeated purchase: the word and a no-break space.
    const std::string mark = "Powtórzenie\xA0"_w;
    for (std::size_t at = base.find(mark); at != std::string::npos; at = base.find(mark, at))
        base.erase(at, mark.size());
    return base;
}

std::string CopyProposedNumber(const model::TNumeracja& scheme, std::string_view sourceKey)
{
    if (scheme.NumberPeriod() != model::NumberingPeriod::kNone)
        return {};
    return CopyNameBase(util::StripMonthKey(sourceKey));
}

void CopyPurchaseSection(store::TBiggerIniFile& header, const std::string& source, const std::string& target)
{
    if (source == target)
        return;
    const std::string issueDate = header.ReadString(target, "DWyst", "");
    const std::string saleDate = header.ReadString(target, "DSprz", "");
    util::TStringList names;
    header.ReadSection(source, names);
    header.EraseSection(target);
    for (int i = 0; i < names.Count(); ++i) {
        // The KSeF number names the invoice received, never its copy.
        if (util::AnsiSameText(names[i], "NrKsef"))
            continue;
        header.WriteString(target, names[i], header.ReadString(source, names[i], ""));
    }
    // A copy in the same month under the same name keeps the source's
    // dates; any other copy its own new ones.
    if (CopyNameBase(source) == CopyNameBase(target))
        return;
    for (const auto& [key, value] : {std::pair{"DWyst", issueDate}, std::pair{"DSprz", saleDate}}) {
        if (value.empty())
            header.DeleteKey(target, key);
        else
            header.WriteString(target, key, value);
    }
}

}  // namespace orv::trade
