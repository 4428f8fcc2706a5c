#include "app/settings/go_to_list.h"

#include "app/sections/section_rules.h"
#include "platform/error.h"
#include "util/records/dynamic_arrays.h"
#include "util/records/packed_record.h"

#include <algorithm>

namespace orv::app {

using model::SectionCode;

namespace {

constexpr char kSeparator = '\x95';

SectionList ReadCodes(store::TBiggerIniFile& settings, const char* key)
{
    SectionList codes;
    const std::string text = settings.ReadString("przejdzdo", key, {});
    if (text.empty())
        return codes;
    util::TIntArr values;
    try {
        values = util::SplitToIntList(text, kSeparator);
    } catch (const Error&) {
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

GoToSections ProgramSections()
{
    GoToSections sections;
    const SectionList shown = NavigationSections(SectionCode::kTaxBook);
    for (SectionCode code : shown) {
        if (code == SectionCode::kCompanies)
            continue;
        sections.Reference.push_back(code);
        if (code == SectionCode::kTaxBook)
            sections.Reference.push_back(SectionCode::kLumpSumLedger);
        if (code == SectionCode::kBill)
            sections.Reference.push_back(SectionCode::kCostEstimate);
        if (code == SectionCode::kVatPurchaseRegister) {
            sections.Reference.push_back(SectionCode::kFixedAssets);
            sections.Reference.push_back(SectionCode::kWaste);
        }
    }
    sections.Available = sections.Reference;
    for (SectionCode code : sections.Reference)
        if (!Contains(shown, code))
            sections.OffUntilSwitchedOn.push_back(code);
    return sections;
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

SectionList LoadGoToList(store::TBiggerIniFile& settings, const GoToSections& sections)
{
    SectionList list;
    if (settings.ValueExists("przejdzdo", "kolejnosc")) {
        for (SectionCode code : ReadCodes(settings, "kolejnosc"))
            if (Contains(sections.Available, code))
                list.push_back(code);
        return list.empty() ? FillDefaultSectionOrder(sections) : list;
    }
    const SectionList on = ReadCodes(settings, "wl");
    const SectionList off = ReadCodes(settings, "wyl");
    for (SectionCode code : sections.Reference) {
        if (!Contains(sections.Available, code))
            continue;
        const bool startsOff = Contains(sections.OffUntilSwitchedOn, code);
        if (startsOff ? Contains(on, code) : !Contains(off, code))
            list.push_back(code);
    }
    return list;
}

void SaveGoToList(store::TBiggerIniFile& settings, const SectionList& list, const GoToSections& sections)
{
    SectionList switchedOn;
    SectionList switchedOff;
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
