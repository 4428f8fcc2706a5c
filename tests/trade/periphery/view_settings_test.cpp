// The view choices kept in the company settings from one run to the next:
// each flag's default follows the installed modules, and a flag left at its
// default leaves no key behind; the contact kinds offered to every company;
// the editor's position kind and grid columns, kept from editor to editor.

#include "trade/companies/ui/company_card.h"
#include "trade/periphery/view_settings.h"

#include "store/sqlite_big_ini.h"
#include "store/sqlite_file.h"
#include "test_env.h"
#include "util/lists/string_list.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace orv::trade::test {
namespace {

struct SettingsStore {
    orv::test::TempDir dir{"orv-view-settings"};
    store::TSqliteFile database{dir.Path() / "data.db"};
    store::TSqliteBiggerIniFile settings{database, "ovconfig"};

    // The stored value of the key; none when the key is absent.
    std::optional<std::string> Stored(const char* key)
    {
        if (!settings.ValueExists("firmy", key))
            return std::nullopt;
        return settings.ReadString("firmy", key, "");
    }
};

TEST(CompanyPanelViews, AFlagIsStoredOnlyWhileItDiffersFromTheDefaultOfTheModules)
{
    const std::optional<std::string> absent;
    struct Case {
        const char* what;
        bool module9;
        bool module10;
        // What the previous run left ("firma-inne"); none: never written.
        std::optional<std::string> before;
        bool loaded;
        // What the user leaves the editor's panel at; none: untouched.
        std::optional<bool> chosen;
        std::optional<std::string> after;
    } cases[] = {
        {"module 9, never changed", true, false, absent, true, std::nullopt, absent},
        {"module 10, never changed", false, true, absent, true, std::nullopt, absent},
        {"no company module, never changed", false, false, absent, false, std::nullopt, absent},
        {"module 9, closed by the user", true, false, absent, true, false, "0"},
        {"no company module, opened by the user", false, false, absent, false, true, "1"},
        {"module 9, closed earlier and opened again", true, false, "0", false, true, absent},
        {"no company module, opened earlier and kept", false, false, "1", true, std::nullopt, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SettingsStore store;
        if (c.before)
            store.settings.WriteString("firmy", "firma-inne", *c.before);
        const bool shown = CompanyPanelsShownByDefault(c.module9, c.module10);

        CompanyPanelViews views = LoadCompanyPanelViews(store.settings, shown);
        EXPECT_EQ(views.EditorOptions, c.loaded);
        if (c.chosen)
            views.EditorOptions = *c.chosen;
        SaveCompanyPanelViews(store.settings, views, shown);

        EXPECT_EQ(store.Stored("firma-inne"), c.after);
        // The flags never touched follow the same rule: nothing written.
        EXPECT_EQ(store.Stored("firmy-inne"), absent);
        EXPECT_EQ(store.Stored("firma-inne-term"), absent);
    }
}

TEST(CompanyPanelViews, EachFlagIsReadBackFromItsOwnKey)
{
    SettingsStore store;
    const CompanyPanelViews chosen{.EditorOptions = true, .CompaniesOptions = false, .Terms = true};
    SaveCompanyPanelViews(store.settings, chosen, false);
    EXPECT_EQ(LoadCompanyPanelViews(store.settings, false), chosen);
    EXPECT_EQ(store.Stored("firma-inne"), "1");
    EXPECT_EQ(store.Stored("firmy-inne"), std::nullopt);
    EXPECT_EQ(store.Stored("firma-inne-term"), "1");
}

TEST(ContactKinds, TheDefaultKindsStandOnlyForAKeyNeverWritten)
{
    struct Case {
        const char* what;
        std::optional<std::string> stored;
        std::vector<std::string> offered;
    } cases[] = {
        {"first start", std::nullopt, {"Telefon", "E-mail", "WWW"}},
        {"every kind removed", std::string(), {}},
        {"own kinds", std::string("Fax\x95Kom\xF3rka"), {"Fax", "Kom\xF3rka"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SettingsStore store;
        if (c.stored)
            store.settings.WriteString("firmy", "kontakty", *c.stored);
        ui::CompanyFrameSetup setup;
        setup.Begin({.Settings = &store.settings});
        ASSERT_NE(setup.FrameStores().ContactTypes, nullptr);
        EXPECT_EQ(setup.FrameStores().ContactTypes->ToVector(), c.offered);
        setup.End();
        // Nothing changed: the key stays as it was.
        EXPECT_EQ(store.Stored("kontakty"), c.stored);
    }
}

// The stored value of a key of the positions view; none when absent.
std::optional<std::string> StoredIn(SettingsStore& store, const char* section, const char* key)
{
    if (!store.settings.ValueExists(section, key))
        return std::nullopt;
    return store.settings.ReadString(section, key, "");
}

TEST(PositionsView, TheKindAndTheColumnsAreWrittenBackWhateverTheyAre)
{
    const std::string layout = "\x20\x96\x20\x96"
                               "1\x96\x20\x95\x4A\x95"
                               "1";
    struct Case {
        const char* what;
        PositionsView saved;
        std::optional<std::string> kind;
        std::optional<std::string> columns;
    } cases[] = {
        {"goods, the built-in columns", {}, "1", ""},
        {"a service", {.Kind = PositionKind::kService}, "2", ""},
        {"outside the offer", {.Kind = PositionKind::kOutsideOffer}, "3", ""},
        {"own columns", {.Kind = PositionKind::kGoods, .ColumnLayout = layout}, "1", layout},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SettingsStore store;
        // What an earlier run left is replaced, also by the defaults.
        store.settings.WriteString("ostatnie", "towrodz", "2");
        store.settings.WriteString("towary", "kolumny3", layout);
        SavePositionsView(store.settings, c.saved);
        EXPECT_EQ(StoredIn(store, "ostatnie", "towrodz"), c.kind);
        EXPECT_EQ(StoredIn(store, "towary", "kolumny3"), c.columns);
        EXPECT_EQ(LoadPositionsView(store.settings), c.saved);
    }
}

TEST(PositionsView, AStoredKindIsMaskedAndAnUnknownOneGivesGoods)
{
    const struct {
        const char* stored;
        PositionKind loaded;
    } cases[] = {
        {"3", PositionKind::kOutsideOffer}, {"130", PositionKind::kService}, {"0", PositionKind::kGoods},
        {"7", PositionKind::kGoods},        {"-1", PositionKind::kGoods},    {"usluga", PositionKind::kGoods},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        SettingsStore store;
        store.settings.WriteString("ostatnie", "towrodz", c.stored);
        EXPECT_EQ(LoadPositionsView(store.settings).Kind, c.loaded);
    }
}

// Editors come and go (the next one is made before the last one is freed);
// the view follows the one open and is kept when it goes.
TEST(PositionsViewMemory, TheViewFollowsTheOpenEditorAndStaysWhenItGoes)
{
    PositionsViewMemory memory;
    memory.Set({.Kind = PositionKind::kService});
    EXPECT_EQ(memory.Current().Kind, PositionKind::kService);

    PositionsView first{.Kind = PositionKind::kService, .ColumnLayout = "a"};
    const int firstEditor = 1;
    memory.Follow(&firstEditor, [&first] { return first; });
    first.Kind = PositionKind::kOutsideOffer;
    EXPECT_EQ(memory.Current(), first) << "a company closing under the editor keeps what it shows";

    // The next editor opens while the first is still there.
    PositionsView second = memory.Current();
    const int secondEditor = 2;
    memory.Follow(&secondEditor, [&second] { return second; });
    first.Kind = PositionKind::kGoods;
    memory.Leave(&firstEditor);
    EXPECT_EQ(memory.Current().Kind, PositionKind::kOutsideOffer) << "a late leaver changes nothing";

    second.ColumnLayout = "b";
    memory.Leave(&secondEditor);
    second.ColumnLayout = "c";
    EXPECT_EQ(memory.Current(), (PositionsView{.Kind = PositionKind::kOutsideOffer, .ColumnLayout = "b"}));
}

}  // namespace
}  // namespace orv::trade::test
