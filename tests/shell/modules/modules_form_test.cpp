/*
 * Checks how a window for choosing program modules turns sets of modules into packages, shows
 * their descriptions and stores the choice. The fixture writes a small description file into a
 * temporary home, and the tests read the stored choice back from the registry value the program
 * uses. The form is driven through its child widgets, which are found by object name, so those
 * names are part of what the tests rely on.
 */
#include "shell/modules/modules_form.h"

#include "app/modules/module_choice.h"
#include "controls/buttons/fit_button.h"
#include "controls/fields/my_combo_box.h"
#include "controls/lists/vst_check_list_box.h"
#include "controls/panels/my_group_box.h"
#include "controls/text/qt_text.h"
#include "platform/registry_values.h"
#include "platform/win1250.h"
#include "test_env.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>

using namespace orv::shell;

using namespace orv::literals;
using orv::app::ModuleSet;

namespace {

ModuleSet Set(const char* selection) { return orv::app::ParseModuleSelection(selection); }

class ModulesFormTest : public ::testing::Test {
protected:
    ModulesFormTest()
    {
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before a test reads it. Binary mode keeps each \r\n as written.
        std::ofstream(descriptions_, std::ios::binary) << "[packages]\r\n3="
                                                       << "Handel z magazynem.|Towary i stany."_w
                                                       << "\r\n[modules]\r\n8="
                                                       << "Kosztorysy i oferty."_w
                                                       << "\r\n";
    }
    // The outcome of the read is not checked: a test that expects nothing written compares with
    // the empty string this starts from.
    std::string Stored()
    {
        std::string value;
        orv::platform::ReadRegistryValue(orv::platform::RegistryRoot::CurrentUser, orv::app::kModulesRegistryKey,
                                         orv::app::kModulesRegistryValue, value);
        return value;
    }

    orv::test::TempHome home_;
    // Initialised from home_, so it has to stay declared after it.
    std::filesystem::path descriptions_ = home_.Path() / "moddescr.lst";
};

TEST_F(ModulesFormTest, PackagesOfModuleSets)
{
    EXPECT_EQ(orv::app::PackageOfSet(Set("m2,m3")), 1);
    EXPECT_EQ(orv::app::PackageOfSet(Set("m0,m2,m3")), 2);
    EXPECT_EQ(orv::app::PackageOfSet(Set("m2,m3,m6")), 3);
    // Only an exact match counts as a package: m8 added to the set of package 3 already gives 0.
    EXPECT_EQ(orv::app::PackageOfSet(Set("m2,m3,m6,m8")), 0);
    const orv::app::ModuleDescriptions texts(descriptions_);
    // The | of the file comes back as a line break.
    EXPECT_EQ(texts.Package(3), "Handel z magazynem.\nTowary i stany.");
    EXPECT_EQ(texts.Module(8), "Kosztorysy i oferty.");
    EXPECT_EQ(texts.Module(9), "");
}

TEST_F(ModulesFormTest, ChoosingAPackageOrModulesAndClosingWritesTheChoice)
{
    orv::shell::TModulesForm form(Set("m2,m3,m6,m8"), descriptions_);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    auto* combo = form.findChild<orv::controls::TMyComboBox*>("cbPackage");
    auto* list = form.findChild<orv::controls::TVSTCheckListBox*>("lxModules");
    auto* group = form.findChild<orv::controls::TMyGroupBox*>("gbDescription");
    ASSERT_TRUE(combo && list && group);
    EXPECT_EQ(form.windowTitle(), orv::controls::ToQString("Moduły"_w));
    // The installed set is no package: the own choice, the module list in focus
    // on its first checked module.
    EXPECT_EQ(combo->currentIndex(), 3);
    // Rows are numbered like the modules, so the first checked module, m2, is row 2.
    EXPECT_EQ(list->ItemIndex(), 2);
    EXPECT_EQ(form.CheckedSet(), Set("m2,m3,m6,m8"));

    // A package checks exactly its modules.
    combo->setFocus();
    QApplication::processEvents();
    // Qt emits activated only for a choice made by the user, so the test emits it after setting
    // the index. The combo counts from 0: index 2 is package 3.
    combo->setCurrentIndex(2);
    emit combo->activated(2);
    EXPECT_EQ(form.CheckedSet(), Set("m2,m3,m6"));
    EXPECT_EQ(group->title(), orv::controls::ToQString("Opis pakietu „Firma”"_w));
    EXPECT_EQ(form.findChild<QLabel*>("lbDescription")->text(),
              orv::controls::ToQString("Handel z magazynem.\nTowary i stany."_w));

    // Checking one more module makes it the own choice again.
    list->SetItemIndex(8);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_EQ(form.CheckedSet(), Set("m2,m3,m6,m8"));
    EXPECT_EQ(combo->currentIndex(), 3);
    EXPECT_EQ(group->title(), orv::controls::ToQString("Opis modułu „Ofertowanie/Kosztorysy”"_w));

    // The own choice clears every check.
    emit combo->activated(3);
    EXPECT_EQ(form.CheckedSet(), ModuleSet());
    // The list is empty at this point, so this single check is the whole set expected in the
    // registry, "m5".
    list->SetChecked(5, true);
    QTest::mouseClick(form.findChild<orv::controls::TFitButton*>("btnOk"), Qt::LeftButton);
    EXPECT_EQ(form.result(), 1);
    EXPECT_TRUE(form.ModulesChanged());
    EXPECT_EQ(Stored(), "m5");
}

TEST_F(ModulesFormTest, ClosingWithoutAChangeWritesNothing)
{
    orv::shell::TModulesForm form(Set("m0,m2,m3"), descriptions_);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // m0, m2 and m3 form package 2, shown at index 1.
    EXPECT_EQ(form.findChild<orv::controls::TMyComboBox*>("cbPackage")->currentIndex(), 1);
    form.close();
    EXPECT_FALSE(form.ModulesChanged());
    EXPECT_EQ(Stored(), "");
}

}  // namespace
