/*
 * Keeps a criteria form's state in plain maps, so a criterion can be synchronised in tests without
 * real controls. Each setter stores its value under the control's name and the matching getter
 * reads the same map. The maps are public: a test fills them before a sync from the form and reads
 * them after a sync to it.
 */
#pragma once

// A criteria editor that keeps the values of its controls by name.

#include "model/search/criteria_editor.h"

#include <map>
#include <string>
#include <string_view>

namespace orv::model::test {

class FakeCriteriaEditor : public TCriteriaEditor {
public:
    // The transparent std::less<> lets find take a string_view without building a std::string
    // first.
    std::map<std::string, std::string, std::less<>> Texts;
    std::map<std::string, bool, std::less<>> Checks;
    std::map<std::string, int, std::less<>> Indexes;
    std::map<std::string, util::TStringList, std::less<>> Lists;
    std::map<std::string, Currency, std::less<>> Amounts;
    std::map<std::string, DateTime, std::less<>> Dates;

    std::string Text(std::string_view c) const override { return Find(Texts, c, std::string()); }
    void SetText(std::string_view c, std::string_view t) override { Texts[std::string(c)] = std::string(t); }
    bool Checked(std::string_view c) const override { return Find(Checks, c, false); }
    void SetChecked(std::string_view c, bool v) override { Checks[std::string(c)] = v; }
    int ItemIndex(std::string_view c) const override { return Find(Indexes, c, -1); }
    void SetItemIndex(std::string_view c, int i) override { Indexes[std::string(c)] = i; }
    util::TStringList Values(std::string_view c) const override { return Find(Lists, c, util::TStringList()); }
    void SetValues(std::string_view c, const util::TStringList& v) override { Lists[std::string(c)] = v; }
    Currency Amount(std::string_view c) const override { return Find(Amounts, c, Currency()); }
    void SetAmount(std::string_view c, Currency v) override { Amounts[std::string(c)] = v; }
    DateTime Date(std::string_view c) const override { return Find(Dates, c, DateTime(0)); }
    void SetDate(std::string_view c, DateTime d) override { Dates[std::string(c)] = d; }

private:
    // Looks up without inserting, so asking for an absent control leaves the map as it was and
    // yields the given fallback, such as index -1 or an unchecked box. V is deduced from that
    // fallback, which must therefore have the map's value type.
    template <class M, class V> static V Find(const M& map, std::string_view key, V empty)
    {
        const auto found = map.find(key);
        return found == map.end() ? empty : found->second;
    }
};

}  // namespace orv::model::test
