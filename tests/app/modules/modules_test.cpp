/*
 * Tests how the stored module selection is read, completed, described and saved. Text such as
 * "m4,m12" is parsed into a bit set, the modules implied by the chosen ones are added, and the set
 * is turned into product names. The second test follows the selection through the registry, where
 * the user's entry comes before the machine's and a default stands in when neither exists.
 */
#include "app/modules/modules.h"

#include "platform/registry_values.h"
#include "platform/win1250.h"
#include "test_env.h"

#include <gtest/gtest.h>

using namespace orv::literals;
using orv::app::ModuleSet;
using orv::platform::RegistryRoot;

namespace {

ModuleSet Loaded(const std::string& stored)
{
    return orv::app::WithImpliedModules(orv::app::ParseModuleSelection(stored));
}

std::string Nbsp(std::string text)
{
    // Multi-word product names are expected with the Windows-1250 no-break space, while the ", "
    // between names keeps an ordinary one.
    for (char& c : text)
        if (c == ' ')
            c = '\xA0';
    return text;
}

TEST(Modules, StoredSelectionWithImpliedModulesAndItsDescription)
{
    struct Case {
        const char* stored;
        // The highest bit comes first. For "m4,m12" bits 12, 4, 3 and 0 are set: m4 brings in m3,
        // and m12 brings in m0.
        const char* modules;  // bits 13..0
        std::string description;
    };
    const Case cases[] = {
        {"m4,m12", "01000000011001", Nbsp("Faktury Plus"_w) + ", " + "Ryczałt"_w},
        {"m2,m3,m6,m8", "00000101001100", "Firma, Ofertowanie/Kosztorysy"},
        {"m0,m2,m3", "00000000001101", Nbsp("Mała Firma"_w)},
        {"m2,m3", "00000000001100", "Mikrofirma"},
        {"m7", "00000011001000", Nbsp("Handel Plus")},
        {"", "00000000000000", ""},
        // Unreadable entries are skipped, not fatal.
        {"m3,mx,m99,m-1,", "00000000001000", "Faktury"},
    };
    for (const Case& c : cases) {
        const ModuleSet set = Loaded(c.stored);
        EXPECT_EQ(set.to_string(), c.modules) << c.stored;
        EXPECT_EQ(orv::app::DescribeModules(set), c.description) << c.stored;
    }
}

TEST(Modules, SelectionIsReadForTheUserFirstThenForTheMachine)
{
    orv::test::TempHome home;
    // Nothing recorded: the default selection.
    EXPECT_EQ(orv::app::TModuly::Load().Set(), Loaded(std::string(orv::app::kDefaultModuleSelection)));
    orv::platform::WriteRegistryValue(RegistryRoot::LocalMachine, orv::app::kModulesRegistryKey,
                                      orv::app::kModulesRegistryValue, "m12");
    const orv::app::TModuly machine = orv::app::TModuly::Load();
    EXPECT_TRUE(machine.IsModuleOn(orv::app::Module::kLumpSum));
    EXPECT_TRUE(machine.IsModuleOn(orv::app::Module::kTaxBook));
    EXPECT_FALSE(machine.IsModuleOn(orv::app::Module::kInvoices));

    // Differs from the machine's m12, so the checks below show that the user's entry replaces the
    // machine's and is not merged with it.
    orv::app::WriteSelectedModules(Loaded("m4"));
    std::string stored;
    ASSERT_TRUE(orv::platform::ReadRegistryValue(RegistryRoot::CurrentUser, orv::app::kModulesRegistryKey,
                                                 orv::app::kModulesRegistryValue, stored));
    // The implied m3 is saved as well, lowest number first.
    EXPECT_EQ(stored, "m3,m4");
    const orv::app::TModuly user = orv::app::TModuly::Load();
    EXPECT_TRUE(user.IsModuleOn(4));
    EXPECT_FALSE(user.IsModuleOn(12));
    // One past the highest bit, 13: the answer is false, not an error.
    EXPECT_FALSE(user.IsModuleOn(14));
}

}  // namespace
