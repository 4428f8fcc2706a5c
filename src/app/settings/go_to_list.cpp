/*
 * Turns the stored go-to settings and the sections of the installed modules into one ordered list,
 * edits that list, and writes it back. Beside the order, the store holds just the departures from
 * how each section starts, so a newly offered section appears or stays off by its own default.
 * Loading reads the packed lists, takes out what is off and merges the rest into the stored order;
 * saving works out the departures again from the finished list.
 */
#include "app/settings/go_to_list.h"
#include "app/log_category.h"
#include "platform/win1250.h"

#include "app/sections/module_sections.h"
#include "app/settings/option_exchange.h"
#include "platform/error.h"
#include "store/company_settings.h"
#include "util/amounts/dynamic_arrays.h"
#include "util/lists/pointer_list.h"
#include "util/records/packed_record.h"

#include <algorithm>
#include <cmath>

namespace orv::app {

using model::SectionCode;

namespace {

constexpr char kSeparator = '\x95';

// A text that cannot be split is logged and counts as an empty list, so a damaged entry does not
// stop the loading. Unknown codes are skipped and a repeated code keeps its first place: 5, 3, 5
// reads as 5, 3.
SectionList ReadCodes(store::TBiggerIniFile& settings, const char* key)
{
    SectionList codes;
    const std::string text = settings.ReadString("przejdzdo", key, {});
    if (text.empty())
        return codes;
    util::TIntArr values;
    try {
        values = util::SplitToIntList(text, kSeparator);
    } catch (const Error& error) {
        qCWarning(app::Log) << "reading the go-to list:" << platform::Win1250ToUtf8(error.what()).c_str();
        return codes;
    }
    for (std::int32_t value : values)
        if (auto code = model::TrySectionCodeFromInt(value); code && !Contains(codes, *code))
            codes.push_back(*code);
    return codes;
}

std::string PackCodes(const SectionList& codes)
{
    util::TIntArr values;
    for (SectionCode code : codes)
        values.push_back(model::ToInt(code));
    return util::IntListToPackedText(values, kSeparator);
}

}  // namespace

GoToSections ModuleGoToSections(const TModuly& modules)
{
    return {.Reference = GetModuleSections(modules, {.All = true}),
            .Available = GetModuleSections(modules),
            .OffUntilSwitchedOn = GetModuleSections(modules, {.HiddenByDefault = true})};
}

bool Contains(const SectionList& list, SectionCode code)
{
    return std::find(list.begin(), list.end(), code) != list.end();
}

void SetSectionOn(SectionList& list, SectionCode code, bool on, const SectionList& reference)
{
    const auto at = std::find(list.begin(), list.end(), code);
    if (!on) {
        if (at != list.end())
            list.erase(at);
        return;
    }
    if (at != list.end())
        return;
    // With no predecessor in the list the section goes to the front. With reference 1, 2, 3, 4 and
    // list 4, 1, switching 3 on passes over 2, finds 1 and gives 4, 1, 3. A code the reference
    // lacks is searched from the reference's end.
    auto place = list.begin();
    const auto self = std::find(reference.begin(), reference.end(), code);
    for (auto before = self; before != reference.begin();) {
        --before;
        if (auto found = std::find(list.begin(), list.end(), *before); found != list.end()) {
            place = found + 1;
            break;
        }
    }
    list.insert(place, code);
}

SectionList FillDefaultSectionOrder(const GoToSections& sections)
{
    SectionList order;
    for (SectionCode code : sections.Reference)
        if (Contains(sections.Available, code) && !Contains(sections.OffUntilSwitchedOn, code))
            order.push_back(code);
    return order;
}

GoToListSettings ReadGoToListSettings(store::TBiggerIniFile& settings)
{
    return {.Order = ReadCodes(settings, "kolejnosc"),
            .On = ReadCodes(settings, "wl"),
            .Off = ReadCodes(settings, "wyl"),
            .Shown = ReadPackedAmount(settings, store::FrameSettings::kGoToRows.Section,
                                      store::FrameSettings::kGoToRows.Key, Currency::FromDouble(kDefaultGoToRows))
                         .ToDouble()};
}

SectionList BuildGoToOrder(const GoToListSettings& stored, const GoToSections& sections)
{
    // The stored "on" list overrides both sources of "off". With 1, 2, 3 offered, 2 stored as off,
    // and 3 starting off but stored as on, just 2 is off and 1 and 3 go on to the merge.
    SectionList off;
    for (const SectionList* list : {&stored.Off, &sections.OffUntilSwitchedOn})
        for (SectionCode code : *list)
            if (!Contains(stored.On, code) && !Contains(off, code))
                off.push_back(code);
    SectionList available;
    for (SectionCode code : sections.Available)
        if (!Contains(off, code))
            available.push_back(code);
    // The merge changes its last argument, so it works on a copy of the stored order.
    SectionList order = stored.Order;
    util::MergeIntoOrderedList(sections.Reference, available, order);
    // An empty result gives way to the default order, so a list saved with everything switched off
    // comes back filled at the next load.
    return order.empty() ? FillDefaultSectionOrder(sections) : order;
}

SectionList LoadGoToList(store::TBiggerIniFile& settings, const GoToSections& sections)
{
    return BuildGoToOrder(ReadGoToListSettings(settings), sections);
}

int GoToPanelHeight(int itemHeight, int rows, double shown)
{
    // Fewer rows than asked for shrink the panel. With items 21 high and 8.5 rows to show, 12 rows
    // give 178.5, cut to 178, plus 2: 180; 3 rows give 65.
    const double count = std::min(static_cast<double>(rows), shown);
    return static_cast<int>(std::trunc(itemHeight * count)) + 2;
}

void SaveGoToList(store::TBiggerIniFile& settings, const SectionList& list, const GoToSections& sections)
{
    SectionList switchedOn;
    SectionList switchedOff;
    // Sections that stand as they start are stored in neither list. With 1, 2, 3 offered, 3
    // starting off, and the list 1, 3, section 3 is stored as on, 2 as off, and 1 just in the
    // order.
    for (SectionCode code : sections.Available) {
        const bool startsOff = Contains(sections.OffUntilSwitchedOn, code);
        if (startsOff && Contains(list, code))
            switchedOn.push_back(code);
        else if (!startsOff && !Contains(list, code))
            switchedOff.push_back(code);
    }
    settings.WriteStringDefault("przejdzdo", "wl", PackCodes(switchedOn), "");
    settings.WriteStringDefault("przejdzdo", "wyl", PackCodes(switchedOff), "");
    settings.WriteString("przejdzdo", "kolejnosc", PackCodes(list));
}

}  // namespace orv::app
