/*
 * Holds the search lists of the registered kinds and turns them into one settings text and back.
 * Each list is saved as a group of six fields led by its kind code, and loading finds the list by
 * that code, so the order of registration does not matter. Lists must be registered before
 * loading; those the text does not name are reset to their defaults.
 */
#include "model/search/criteria_register.h"

#include "util/records/packed_record.h"

#include <algorithm>

namespace orv::model {

using namespace orv::util;

namespace {

constexpr char kRecentSeparator = '\x97';
// Kind code, recent texts, their dates, criteria, secondary name and last text. SaveToText and
// LoadFromText must agree on this count and order.
constexpr int kGroupFields = 6;

}  // namespace

// The list stays at its address when the vector grows, so the returned pointer remains usable. A
// null list is not stored and gives null back.
TSzukaczeLista* TSzukaczeListaLista::Register(std::unique_ptr<TSzukaczeLista> list)
{
    TSzukaczeLista* registered = list.get();
    if (registered)
        lists_.push_back(std::move(list));
    return registered;
}

TSzukaczeLista* TSzukaczeListaLista::FindByKind(SectionCode kind) const
{
    for (const std::unique_ptr<TSzukaczeLista>& list : lists_)
        if (list->GetKindCode() == kind)
            return list.get();
    return nullptr;
}

std::string TSzukaczeListaLista::SaveToText() const
{
    TStringList fields;
    for (const std::unique_ptr<TSzukaczeLista>& list : lists_) {
        const TStringList& recent = list->Recent();
        fields.Add(IntToPacked(ToInt(list->GetKindCode())));
        fields.Add(JoinStrings(recent, kRecentSeparator));
        fields.Add(JoinEach(static_cast<size_t>(recent.Count()), kRecentSeparator, [&](size_t i) {
            return IntToPacked(static_cast<std::int32_t>(recent.IntObjects(static_cast<int>(i))));
        }));
        // Escaped because the criteria contain field separators of their own, which would
        // otherwise break the group of six.
        fields.Add(list->GetAsEscapedString());
        fields.Add(list->Secondary() ? list->Secondary()->Nazwa : std::string());
        fields.Add(list->LastText());
    }
    return JoinStrings(fields, kFieldSeparator);
}

void TSzukaczeListaLista::LoadFromText(std::string_view text)
{
    TStringList fields = SplitToList(text, kFieldSeparator);
    // Fills up a short last group: 8 fields become (8 / 6 + 1) * 6 = 12.
    if (fields.Count() % kGroupFields != 0)
        PadStringsToCount(fields, (fields.Count() / kGroupFields + 1) * kGroupFields);
    std::vector<TSzukaczeLista*> named;
    for (int group = 0; group + kGroupFields <= fields.Count(); group += kGroupFields) {
        const int code = PackedToInt(fields[group], -1);
        // Checked before the cast to eight bits, where 256 would turn into code 0.
        if (code < 0 || code > 0xFF)
            continue;
        TSzukaczeLista* list = FindByKind(SectionCodeFromInt(static_cast<std::uint8_t>(code)));
        if (!list)
            continue;
        named.push_back(list);
        TStringList& recent = list->Recent();
        SplitIntoStrings(recent, fields[group + 1], kRecentSeparator);
        const TStringList dates = SplitToList(fields[group + 2], kRecentSeparator);
        for (int i = 0; i < recent.Count(); ++i) {
            const std::int32_t date = i < dates.Count() ? PackedToInt(dates[i], 0) : 0;
            // Going through the unsigned type avoids sign extension: DOS dates from 2044 on have
            // the top bit set and are negative as 32-bit integers.
            recent.SetIntObjects(i, static_cast<std::intptr_t>(static_cast<std::uint32_t>(date)));
        }
        list->SetAsEscapedString(fields[group + 3]);
        TSzukacz* secondary = nullptr;
        if (!fields[group + 4].empty())
            for (int i = 0; i < list->Count() && !secondary; ++i)
                if (list->Criterion(i)->Nazwa == fields[group + 4])
                    secondary = list->Criterion(i);
        // The criteria must be loaded by now for the name to be found. Passing the criterion's own
        // date keeps ChooseSecondary from marking it as just used.
        list->ChooseSecondary(secondary, secondary ? secondary->Data : 0);
        // Comes last because it needs both the saved criteria and the secondary choice.
        list->ReapplySearchText(fields[group + 5]);
    }
    for (const std::unique_ptr<TSzukaczeLista>& list : lists_)
        if (std::find(named.begin(), named.end(), list.get()) == named.end())
            list->ResetToDefaults();
}

void TSzukaczeListaLista::LoadFromSettings(store::TBiggerIniFile& settings)
{
    LoadFromText(settings.ReadString(kSettingsSection, kSettingsKey, ""));
}

void TSzukaczeListaLista::SaveToSettings(store::TBiggerIniFile& settings) const
{
    settings.WriteString(kSettingsSection, kSettingsKey, SaveToText());
}

}  // namespace orv::model
