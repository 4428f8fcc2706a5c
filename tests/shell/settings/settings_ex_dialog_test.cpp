/*
 * Opens the detail pages of the settings one at a time by page name, works their controls by
 * object name and checks what ends up in the stores. Pages differ in when they write: starting
 * numbers and numbering schemes are stored while the dialog is open, VAT rates and card details
 * when it closes, own fields also when another kind is chosen. Prompts are answered from a
 * prepared list, so a test can refuse first and agree later. Several tests reopen the page or read
 * the store again to show that the value survived the dialog.
 */
#include "../app/settings/settings_test_support.h"
#include "app/settings/secret_store.h"
#include "app/settings/vat_rate_settings.h"
#include "controls/buttons/my_check_box.h"
#include "controls/fields/my_calc.h"
#include "controls/fields/my_combo_box.h"
#include "controls/labels/desc_rows.h"
#include "controls/pickers/month_combo.h"
#include "controls/text/qt_text.h"
#include "model/organizer/own_fields.h"
#include "platform/win1250.h"
#include "qt_test_support.h"
#include "shell/settings/numbering_page.h"
#include "shell/settings/settings_ex_dialog.h"
#include "util/lists/string_list.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <sstream>

using namespace orv::shell;

namespace orv::test {
namespace {

using namespace orv::literals;
using controls::TDescCheck;
using model::SectionCode;
using orv::shell::DetailPageContext;
using orv::shell::TKonfiguracjaExForm;
namespace fs = std::filesystem;

// Gives a page what the main settings window would supply: the go-to sections and the names of the
// checked switches. The callback in the dialog reads the fixture's checked list through this, so
// the dialog must not outlive the fixture. Changing goTo or checked before Open changes what a
// page offers.
class DetailPageTest : public ::testing::Test {
protected:
    std::unique_ptr<TKonfiguracjaExForm> Open(const char* page, bool orders = false)
    {
        auto dialog = std::make_unique<TKonfiguracjaExForm>(
            stores.Env(), DetailPageContext{.Main = {.GoTo = goTo,
                                                     .Checked =
                                                         [this](const char* name) {
                                                             return std::find(checked.begin(), checked.end(),
                                                                              std::string(name)) != checked.end();
                                                         }},
                                            .Page = page,
                                            .Caption = page,
                                            .OrdersVariant = orders});
        dialog->show();
        return dialog;
    }
    static TDescCheck* Check(QWidget* dialog, const char* name) { return FindCheck(dialog, name); }

    SettingsStores stores;
    // Besides documents the list holds two ledgers, the tax book and the VAT sales register, which
    // the starting-number test finds in its combo box.
    app::SectionList goTo = {SectionCode::kSalesInvoice, SectionCode::kDeliveryNote, SectionCode::kOrder,
                             SectionCode::kGoods,        SectionCode::kTaxBook,      SectionCode::kVatSalesRegister};
    std::vector<std::string> checked = {"cxKsiazka", "cxVAT", "cxMagazyn"};
};

TEST_F(DetailPageTest, CardDetailsOfTheOrdersVariantLandUnderTheOrdersKeys)
{
    auto& ov = stores.Ovconfig();
    const struct {
        bool orders;
        const char* prefix;
        bool repeatShown;
    } cases[] = {{false, "zadanie-", true}, {true, "zlecenie-", false}};
    for (const auto& c : cases) {
        {
            // The inner block destroys the dialog before the store is read.
            auto dialog = Open("Zadanie", c.orders);
            EXPECT_EQ(Check(dialog.get(), "cxZPowtarzanie")->isVisible(), c.repeatShown);
            // Attachments start off in the orders variant.
            EXPECT_EQ(Check(dialog.get(), "cxZZalaczniki")->GetChecked(), !c.orders);
            // The remarks switch starts checked, so one click turns it off.
            Check(dialog.get(), "cxZUwagi")->CheckBox()->click();
            // Escape does not discard the change; the checks below find it stored.
            QTest::keyClick(dialog.get(), Qt::Key_Escape);
        }
        EXPECT_TRUE(ov.ValueExists("firmy", std::string(c.prefix) + "2")) << c.prefix;
        // The default is true, so false can only be the stored value.
        EXPECT_FALSE(ov.ReadBool("firmy", std::string(c.prefix) + "2", true)) << c.prefix;
        // Both variants write to the section "firmy", so it is emptied to keep the first case out
        // of the second.
        ov.EraseSection("firmy");
    }
}

TEST_F(DetailPageTest, StartingNumberIsKeptPerLedgerAndMonth)
{
    auto& ov = stores.Ovconfig();
    auto dialog = Open("Podatki");
    auto* ledger = dialog->findChild<controls::TMyComboBox*>("cbDokument");
    auto* month = dialog->findChild<controls::TMonthCombo*>("edMiesiac");
    auto* number = dialog->findChild<controls::TMyCalc*>("edPoczatkowaLp");
    // Only the ledgers switched on in the settings window.
    ASSERT_EQ(ledger->count(), 2);
    month->SetDate(util::EncodeDate(2026, 3, 1));
    number->SetFloatValue(41);
    // Stored at once, without closing the dialog. The key is made of "ZeroLp", the year and month
    // 202603, and 200 for the first ledger; the second ledger ends in 201.
    EXPECT_EQ(ov.ReadInteger("inne", "ZeroLp202603200", 0), 41);
    month->SetDate(util::EncodeDate(2026, 4, 1));
    // April has no number of its own, so 0 is shown and the 41 of March is not carried over.
    EXPECT_EQ(number->ValueInt(), 0);
    ledger->SetItemIndex(1);
    number->SetFloatValue(7);
    EXPECT_EQ(ov.ReadInteger("inne", "ZeroLp202604201", 0), 7);
    month->SetDate(util::EncodeDate(2026, 3, 1));
    ledger->SetItemIndex(0);
    // Going back to March and the first ledger brings up the number stored for that pair,
    // untouched by the 7 entered for the other one.
    EXPECT_EQ(number->ValueInt(), 41);
    // Back to 0 removes the key.
    number->SetFloatValue(0);
    EXPECT_FALSE(ov.ValueExists("inne", "ZeroLp202603200"));
}

TEST_F(DetailPageTest, MarketplacePasswordIsNeverStoredInClear)
{
    auto& ov = stores.Ovconfig();
    // Mixes plain and Polish letters, so the final comparison also covers the conversion to and
    // from the line edit's text.
    const std::string password = "Sklep-Żółw-77"_w;
    {
        auto dialog = Open("Lunexa");
        dialog->findChild<QLineEdit*>("edHasloAdministracyjne")->setText(controls::ToQString(password));
        dialog->findChild<controls::TMyComboBox*>("cbAdresSklepu")->setEditText("https://sklep.example");
        // The second entry belongs to the key "zamkniecie", which is read as false below.
        dialog->findChild<QListWidget*>("lxSynchronizujPrzy")->item(1)->setCheckState(Qt::Unchecked);
        dialog->findChild<QPushButton*>("btnOk")->click();
    }
    EXPECT_FALSE(ov.ValueExists("lunexa", "haslo"));
    EXPECT_EQ(ov.ReadString("lunexa", "adres", {}), "https://sklep.example");
    EXPECT_FALSE(ov.ReadBool("lunexa", "zamkniecie", true));
    // The entry left alone has no key, whereas "odswiez" is stored as true: it is read with false
    // as the default.
    EXPECT_FALSE(ov.ValueExists("lunexa", "uruchomienie"));
    EXPECT_TRUE(ov.ReadBool("lunexa", "odswiez", false));

    const fs::path file = stores.Secrets().File();
    ASSERT_TRUE(fs::exists(file));
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    // The mask drops the file type bits and leaves the permissions; 0600 lets only the owner read
    // and write.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    std::ostringstream bytes;
    bytes << std::ifstream(file, std::ios::binary).rdbuf();
    // The search uses the plain ASCII beginning of the password, which has the same bytes in UTF-8
    // and in Windows-1250.
    EXPECT_EQ(bytes.str().find("Sklep"), std::string::npos);
    // Nor in the settings database.
    ASSERT_TRUE(fs::exists(stores.Home() / "data.db"));
    std::ostringstream database;
    database << std::ifstream(stores.Home() / "data.db", std::ios::binary).rdbuf();
    EXPECT_EQ(database.str().find("Sklep-"), std::string::npos);

    // A second dialog has to fill the field from the store, which shows that the hidden form can
    // be turned back into the password.
    auto again = Open("Lunexa");
    EXPECT_EQ(controls::FromQString(again->findChild<QLineEdit*>("edHasloAdministracyjne")->text()), password);
}

TEST_F(DetailPageTest, TheJpkDefaultsWaitForTheFinancePart)
{
    auto dialog = Open("JPK_VAT");
    auto* marks = dialog->findChild<QPushButton*>("btnDefaultJpkProc");
    ASSERT_NE(marks, nullptr);
    // The button is present but disabled, and its tooltip must not be empty.
    EXPECT_FALSE(marks->isEnabled());
    EXPECT_FALSE(marks->toolTip().isEmpty());
    dialog->close();
}

class NumberingPageTest : public DetailPageTest {
protected:
    // The number the scheme of the kind proposes for a new document.
    std::string NextNumber(SectionCode kind)
    {
        auto& env = stores.Env();
        // No earlier numbers are passed in, and the counter then comes out as 1, as in "1/2026".
        return env.Schemes.ForKind(kind).NextNumber(util::TStringList(), 0);
    }
};

TEST_F(NumberingPageTest, EditedSchemeIsStoredAtOnceAndGivesTheNextNumber)
{
    {
        auto dialog = Open("Numeracja");
        orv::shell::NumberingPage* page = dialog->Numbering();
        ASSERT_NE(page, nullptr);
        // The kinds that are on, in go-to order, then corrections.
        EXPECT_EQ(page->Kinds(), (std::vector<SectionCode>{SectionCode::kSalesInvoice, SectionCode::kDeliveryNote,
                                                           SectionCode::kOrder, SectionCode::kCorrection}));
        auto* fields = dialog->findChild<QListWidget*>("lxNumeracja");
        ASSERT_EQ(fields->count(), 5);  // counter, "/", month, "/", year
        // Row 1 is the separator between counter and month. Its width follows the typed text:
        // "-FV-" has four characters.
        fields->setCurrentRow(1);
        dialog->findChild<controls::TMyComboBox*>("cbOdstep")->setEditText("-FV-");
        EXPECT_EQ(page->Scheme()->GetPart(1)->Width, 4);
        fields->setCurrentRow(0);
        // The fixed length is switched on first and then set to 3, which turns the counter 1 into
        // 001.
        dialog->findChild<QCheckBox*>("cxDlugosc")->click();
        dialog->findChild<controls::TMyCalc*>("edDlugosc")->SetFloatValue(3);
        // A new field is a counter restarting every year; changed to a
        // separator it takes its text's length.
        dialog->findChild<QPushButton*>("btnNumeracjaDodaj")->click();
        EXPECT_EQ(fields->count(), 6);
        EXPECT_EQ(page->Scheme()->GetPart(5)->Kind, model::NumberingPartKind::kCounter);
        EXPECT_EQ(page->Scheme()->GetPart(5)->Period, model::NumberingPeriod::kYear);
        // Index 2 makes the field a separator, and the text "/A" then gives the width 2.
        dialog->findChild<controls::TMyComboBox*>("cbRodzaj")->SetItemIndex(2);
        dialog->findChild<controls::TMyComboBox*>("cbOdstep")->setEditText("/A");
        EXPECT_EQ(page->Scheme()->GetPart(5)->Width, 2);
        // The window is closed without OK: the scheme was stored already.
        dialog->close();
    }
    EXPECT_TRUE(stores.Ovconfig().ValueExists("numery", "1"));
    // The parts in order: counter 001, "-FV-", month 3, "/", year 2026 and the added "/A".
    EXPECT_EQ(NextNumber(SectionCode::kSalesInvoice), "001-FV-3/2026/A");
}

TEST_F(NumberingPageTest, DeletingAndRestoringAskFirst)
{
    auto dialog = Open("Numeracja");
    auto* fields = dialog->findChild<QListWidget*>("lxNumeracja");
    auto* remove = dialog->findChild<QPushButton*>("btnNumeracjaUsun");
    // The last of the five fields is the year; the question calls it by the name of its type,
    // "month or year".
    fields->setCurrentRow(4);
    stores.prompts.answers = {util::kPromptNo};
    remove->click();
    EXPECT_EQ(fields->count(), 5);
    EXPECT_EQ(stores.prompts.shown.back().Text, "Czy na pewno chcesz usunąć [Miesiąc lub rok]?"_w);
    // Everything deleted: no selection, the field controls off.
    for (int i = 0; i < 5; ++i) {
        // An answer is laid out before each click because each deletion asks again. The row is not
        // set in the loop, so the page itself has to select a remaining field after a deletion.
        stores.prompts.answers = {util::kPromptYes};
        remove->click();
    }
    EXPECT_EQ(fields->count(), 0);
    EXPECT_EQ(fields->currentRow(), -1);
    for (const char* name : {"cbRodzaj", "cbZerujMiesRok", "cbOdstep"})
        EXPECT_FALSE(dialog->findChild<QWidget*>(name)->isEnabled()) << name;
    EXPECT_FALSE(dialog->findChild<QWidget*>("cxDlugosc")->isEnabled());

    stores.prompts.answers = {util::kPromptYes};
    dialog->findChild<QPushButton*>("btnNumeracjaOryginalne")->click();
    EXPECT_EQ(stores.prompts.shown.back().Text, "Czy na pewno chcesz przywrócić oryginalne szczegóły dla Faktury?"_w);
    EXPECT_EQ(fields->count(), 5);
    // Restoring removes the stored scheme and does not write the original one in its place, so the
    // key is gone while the five fields are back.
    EXPECT_FALSE(stores.Ovconfig().ValueExists("numery", "1"));
}

TEST_F(NumberingPageTest, MonthSwitchChangesOnlySchemesThatHadTheirDefault)
{
    auto& ov = stores.Ovconfig();
    {
        auto dialog = Open("Numeracja");
        // The delivery-note scheme is changed by the user.
        dialog->Numbering()->SelectKind(1);
        dialog->findChild<QListWidget*>("lxNumeracja")->setCurrentRow(1);
        dialog->findChild<controls::TMyComboBox*>("cbOdstep")->setEditText("/WZ/");
        auto* month = Check(dialog.get(), "cxMiesiac");
        auto* first = Check(dialog.get(), "cxPierwszyMiesiac");
        // The monthly counter is switched on first, so that its going off again along with the
        // month can be seen.
        first->CheckBox()->click();
        EXPECT_TRUE(first->GetChecked());
        month->CheckBox()->click();
        // Without the month the monthly counter goes too.
        EXPECT_FALSE(first->isEnabled());
        EXPECT_FALSE(first->GetChecked());
        dialog->close();
    }
    EXPECT_FALSE(ov.ReadBool("inne", "numerMies", true));
    EXPECT_FALSE(ov.ValueExists("inne", "pierwcomies"));
    // The untouched schemes follow the switch and lose the month.
    EXPECT_EQ(NextNumber(SectionCode::kSalesInvoice), "1/2026");
    EXPECT_EQ(NextNumber(SectionCode::kOrder), "1/2026");
    // The edited scheme keeps its month: counter 1, "/WZ/", month 3, "/" and year 2026.
    EXPECT_EQ(NextNumber(SectionCode::kDeliveryNote), "1/WZ/3/2026");
}

}  // namespace
}  // namespace orv::test

namespace orv::test {
namespace {

// The network page takes the record's values, hands them back at the close
// and asks before it closes on a missing or unreachable folder.
TEST(NetworkFolderPage, TakesTheRecordAndChecksTheFolderWhenClosed)
{
    // A case gives the record first shown, the values typed over it, the result of the folder test
    // and the answer to the question. Two cases differ only in the answer, which alone decides
    // whether the window closes.
    const struct {
        const char* what;
        app::NetworkFolderSetting stored;
        app::NetworkFolderSetting typed;
        std::optional<bool> access;
        std::vector<int> answers;
        const char* asked;  // nullptr: nothing asked
        bool closes;
    } cases[] = {
        {"one computer", {1, ""}, {1, ""}, std::nullopt, {}, nullptr, true},
        {"no folder, no", {3, "/srv/a"}, {3, ""}, std::nullopt, {util::kPromptNo}, "Nie podano folderu.", false},
        {"no folder, yes", {3, "/srv/a"}, {3, ""}, std::nullopt, {util::kPromptYes}, "Nie podano folderu.", true},
        {"unreachable, no",
         {2, "/srv/a"},
         {2, "/srv/b"},
         false,
         {util::kPromptNo},
         "Nie udało się uzyskać dostępu do podanego folderu.",
         false},
        {"reachable", {2, "/srv/a"}, {2, "/srv/b"}, true, {}, nullptr, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SettingsStores stores;
        stores.prompts.answers = c.answers;
        std::vector<app::NetworkFolderSetting> applied;
        app::SettingsEnvironment& env = stores.Env();
        // The services are replaced before the dialog is built. The callbacks refer to the case
        // and to applied, which exist for the whole pass, and the dialog is declared after them
        // and so is destroyed first.
        env.Services.ReadNetworkFolder = [&] { return c.stored; };
        env.Services.ApplyNetworkFolder = [&](const app::NetworkFolderSetting& s) { applied.push_back(s); };
        env.Services.TestNetworkFolder = [&] { return c.access; };
        app::SectionList goTo;
        TKonfiguracjaExForm dialog(env, DetailPageContext{.Main = {.GoTo = goTo}, .Page = "Siec", .Caption = "Siec"});
        dialog.show();
        auto* count = dialog.findChild<controls::TMyCalc*>("edSiecLiczba");
        auto* folder = dialog.findChild<QLineEdit*>("cbSiecFolder");
        ASSERT_TRUE(count && folder);
        EXPECT_EQ(count->ValueInt(), c.stored.Count);
        EXPECT_EQ(controls::FromQString(folder->text()), c.stored.Folder);
        // A folder makes sense only with more than one computer, so at a count of 1 the field and
        // its button are off.
        EXPECT_EQ(folder->isEnabled(), c.stored.Count > 1);
        EXPECT_EQ(dialog.findChild<QPushButton*>("btnSiecFolder")->isEnabled(), c.stored.Count > 1);

        count->SetValueInt(c.typed.Count);
        folder->setText(controls::ToQString(c.typed.Folder));
        dialog.close();
        // The values are handed over once even where the answer No keeps the window open, so a
        // refused close does not mean that nothing was applied.
        ASSERT_EQ(applied.size(), 1U);
        EXPECT_EQ(applied[0].Count, c.typed.Count);
        EXPECT_EQ(applied[0].Folder, c.typed.Folder);
        if (c.asked) {
            ASSERT_EQ(stores.prompts.shown.size(), 1U);
            // The expected reason is plain UTF-8 in the table and is converted to match the text
            // of the prompt.
            EXPECT_EQ(stores.prompts.shown[0].Text,
                      platform::Utf8ToWin1250(c.asked) + "\n\nCzy mimo wszystko chcesz kontynuować?"_w);
        } else {
            EXPECT_TRUE(stores.prompts.shown.empty());
        }
        EXPECT_EQ(dialog.isVisible(), !c.closes);
    }
}

}  // namespace
}  // namespace orv::test

namespace orv::test {
namespace {

TEST(VatRateNames, ANameEndingInPercentGivesTheValue)
{
    // The number may have a decimal comma, and the space before the sign is optional: "5,5%" gives
    // 5.5. A name with blanks around it gives no value, nor does a sign without a number.
    const struct {
        const char* name;
        std::optional<double> percent;
    } cases[] = {{"7 %", 7.0},          {"5,5%", 5.5},           {" 23 % ", std::nullopt},
                 {"zw.", std::nullopt}, {"abc %", std::nullopt}, {"%", std::nullopt},
                 {"", std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(app::TryPercentOfName(c.name), c.percent) << c.name;
}

// Replaces the built-in rates with a list of three, so the counts and indexes in the tests do not
// depend on the real ones. The replacement is done in Open before the dialog is made.
class VatRatePageTest : public ::testing::Test {
protected:
    std::unique_ptr<TKonfiguracjaExForm> Open()
    {
        app::SettingsEnvironment& env = stores.Env();
        env.BuiltInVatRates = {{"zw.", 0}, {"0 %", 0}, {"23 %", 23}};
        auto dialog = std::make_unique<TKonfiguracjaExForm>(env, DetailPageContext{.Main = {.GoTo = goTo},
                                                                                   .Page = "Stawki",
                                                                                   .Caption = "Stawki VAT"});
        dialog->show();
        return dialog;
    }
    template <class T> static T* Find(QWidget* dialog, const char* name)
    {
        auto* widget = dialog->findChild<T*>(name);
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    // Empties the field and enters the name through TypeText. QLineEdit::setText would not emit
    // textEdited, so a page that listens for user edits would miss it.
    static void Rename(QWidget* dialog, const std::string& text)
    {
        auto* name = Find<QLineEdit>(dialog, "cbStawkaNazwa");
        name->selectAll();
        name->del();
        TypeText(name, QString::fromStdString(text));
    }
    std::vector<std::pair<std::string, double>> StoredRates()
    {
        // The fallback list is empty, so the result holds stored rates only, and an empty section
        // gives an empty list.
        std::vector<std::pair<std::string, double>> rates;
        for (const app::VatRateSetting& r : app::ReadVatRates(stores.Ovconfig(), {}))
            rates.emplace_back(r.Name, r.Percent);
        return rates;
    }

    SettingsStores stores;
    app::SectionList goTo;
};

TEST_F(VatRatePageTest, ShowsTheBuiltInRatesAndStoresTheEditedList)
{
    auto dialog = Open();
    auto* rate = Find<controls::TMyComboBox>(dialog.get(), "cbStawka");
    ASSERT_EQ(rate->count(), 3);
    EXPECT_EQ(Find<controls::TMyComboBox>(dialog.get(), "cbStawkaDomyslna")->currentText(), "23 %");
    EXPECT_TRUE(Find<QCheckBox>(dialog.get(), "cxStawkaWylaczPKWiU")->isChecked());

    // A new rate named "7 %" takes the value 7; the default rate follows by name.
    QTest::mouseClick(Find<QPushButton>(dialog.get(), "btnStawkaDodaj"), Qt::LeftButton);
    Rename(dialog.get(), "7 %");
    EXPECT_EQ(Find<controls::TMyCalc>(dialog.get(), "edStawkaWartosc")->Value(), Currency::FromUnits(7));
    // With four rates index 4 is the last one, "7 %", so this combo box has one entry ahead of the
    // rates.
    Find<controls::TMyComboBox>(dialog.get(), "cbStawkaDomyslna2")->SetItemIndex(4);
    dialog->close();

    // The built-in rates are stored along with the new one, in list order with the addition at the
    // end.
    EXPECT_EQ(StoredRates(),
              (std::vector<std::pair<std::string, double>>{{"zw.", 0}, {"0 %", 0}, {"23 %", 23}, {"7 %", 7}}));
    auto& ov = stores.Ovconfig();
    // The question mark as the default shows up if nothing was stored; the default rate is kept by
    // name, not by index.
    EXPECT_EQ(ov.ReadString("inne", "domyslnyvat", "?"), "23 %");
    EXPECT_EQ(ov.ReadString("inne", "domyslnyvat2", "?"), "7 %");
    EXPECT_TRUE(ov.ValueExists("inne", "wylpkwiud"));
}

TEST_F(VatRatePageTest, TwoRatesNamedAlikeKeepTheDialogOpenUntilConfirmed)
{
    auto dialog = Open();
    // Index 1 is "0 %"; renaming it to "zw." repeats the name at index 0.
    Find<controls::TMyComboBox>(dialog.get(), "cbStawka")->SetItemIndex(1);
    Rename(dialog.get(), "zw.");
    stores.prompts.answers = {util::kPromptNo};
    dialog->close();
    EXPECT_TRUE(dialog->isVisible());
    // A refused close must not have stored the list.
    EXPECT_FALSE(stores.Ovconfig().ValueExists("stawki", "zw."));
    stores.prompts.answers = {util::kPromptYes};
    dialog->close();
    EXPECT_FALSE(dialog->isVisible());
    // One question for each of the two attempts to close, so an earlier No is not remembered.
    ASSERT_EQ(stores.prompts.shown.size(), 2U);
    EXPECT_EQ(stores.prompts.shown[0].Text,
              "Nie podano unikalnej nazwy stawki.\n\nCzy mimo wszystko chcesz kontynuować?"_w);
}

TEST_F(VatRatePageTest, RestoringTheOriginalRatesEmptiesTheSection)
{
    // A stored rate replaces the built-in list as a whole: the combo box then has one entry, not
    // four.
    stores.Ovconfig().WriteFloat("stawki", "22 %", 22);
    stores.Ovconfig().WriteBool("inne", "wylpkwiud", false);
    auto dialog = Open();
    EXPECT_EQ(Find<controls::TMyComboBox>(dialog.get(), "cbStawka")->count(), 1);
    // Picks "22 %" as the default rate, which the restoring has to override: "23 %" is what is
    // read at the end.
    Find<controls::TMyComboBox>(dialog.get(), "cbStawkaDomyslna")->SetItemIndex(0);
    stores.prompts.answers = {util::kPromptYes};
    QTest::mouseClick(Find<QPushButton>(dialog.get(), "btnStawkaOryginalne"), Qt::LeftButton);
    // The button closes the dialog by itself once the question is answered with Yes.
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(StoredRates().empty());
    EXPECT_EQ(stores.Ovconfig().ReadString("inne", "domyslnyvat", "?"), "23 %");
    // Was set to false above and is read with false as the default, so true must have been stored
    // by the restoring.
    EXPECT_TRUE(stores.Ovconfig().ReadBool("inne", "wylpkwiud", false));
}

}  // namespace
}  // namespace orv::test

namespace orv::test {
namespace {

// Reads the fields from the settings into a new list, so the names are those stored and not those
// held by the dialog.
std::vector<std::string> OwnFieldNames(store::TBiggerIniFile& settings, SectionCode kind)
{
    model::TMojePolaLista fields;
    model::ReadOwnFields(settings, kind, fields);
    std::vector<std::string> names;
    for (int i = 0; i < fields.Count(); ++i)
        names.push_back(fields.GetItem(i)->Name);
    return names;
}

TEST(OwnFieldsPageTest, EditsTheFieldsOfEachKindAndKeepsUnnamedOnesOnlyWhenAllowed)
{
    SettingsStores stores;
    auto& ov = stores.Ovconfig();
    model::TMojePolaLista companies;
    model::TMojePole* nip = companies.AddNew();
    nip->Name = "NIP UE";
    nip->FirstUpper = true;
    nip->Print = true;
    model::TMojePole* notes = companies.AddNew();
    notes->Name = "Uwagi";
    notes->AllUpper = true;
    notes->Wide = true;
    model::WriteOwnFields(ov, SectionCode::kCompanies, companies);
    model::TMojePolaLista tasks;
    tasks.AddNew()->Name = "Etap";
    model::WriteOwnFields(ov, SectionCode::kTask, tasks);
    // Tasks are kept in the section "firmy" under "moje153" in the form GetAsString gives. The
    // check stops the test early if the prepared data is not where the page looks for it.
    ASSERT_EQ(ov.ReadString("firmy", "moje153", ""), tasks.GetAsString());

    app::SectionList goTo;
    {
        TKonfiguracjaExForm dialog(
            stores.Env(),
            DetailPageContext{.Main = {.GoTo = goTo,
                                       .Checked = [](const char* name) { return std::string(name) == "cxZadania"; }},
                              .Page = "Moje",
                              .Caption = "Moje pola"});
        dialog.show();
        auto* kind = dialog.findChild<controls::TMyComboBox*>("cbMojeKartoteka");
        auto* list = dialog.findChild<QListWidget*>("lxMoje");
        auto* name = dialog.findChild<controls::TMyComboBox*>("cbMojeNazwa");
        auto* upper = dialog.findChild<controls::TMyComboBox*>("cbMojeWielkie");
        auto* print = dialog.findChild<QCheckBox*>("cxMojeDrukuj");
        ASSERT_TRUE(kind && list && name && upper && print);
        // Companies, tasks and projects; employees and orders are switched off.
        ASSERT_EQ(kind->count(), 3);
        ASSERT_EQ(list->count(), 2);
        // Index 1 stands for FirstUpper and index 2 for AllUpper, as set for the two prepared
        // fields.
        EXPECT_EQ(upper->ItemIndex(), 1);
        EXPECT_TRUE(print->isChecked());
        EXPECT_TRUE(print->isEnabled());
        list->setCurrentRow(1);
        EXPECT_EQ(upper->ItemIndex(), 2);
        name->setEditText("Notatki");
        // The typed name goes straight into the list row, before anything is stored.
        EXPECT_EQ(list->item(1)->text(), "Notatki");

        // The kind's list is written when another kind is chosen.
        kind->SetItemIndex(1);
        EXPECT_EQ(OwnFieldNames(ov, SectionCode::kCompanies), (std::vector<std::string>{"NIP UE", "Notatki"}));
        ASSERT_EQ(list->count(), 1);
        // Printing can be chosen for companies but not for tasks, so the box is disabled after the
        // change of kind.
        EXPECT_FALSE(print->isEnabled());

        // An unnamed field stops the change of kind and the closing until allowed.
        dialog.findChild<QPushButton*>("btnMojeDodaj")->click();
        ASSERT_EQ(list->count(), 2);
        // A new field starts with a capital first letter, and the stored field is checked for this
        // at the end.
        EXPECT_EQ(upper->ItemIndex(), 1);
        stores.prompts.answers = {util::kPromptNo};
        kind->SetItemIndex(0);
        EXPECT_EQ(stores.prompts.shown.back().Text,
                  "Nie podano nazwy pola.\n\nCzy mimo wszystko chcesz kontynuować?"_w);
        // After the No the combo box goes back to tasks, although the index had been set to 0 by
        // the call.
        EXPECT_EQ(kind->ItemIndex(), 1);
        stores.prompts.answers = {util::kPromptNo};
        list->setCurrentRow(0);
        // Moving to another row is refused in the same way, so the unnamed field stays selected.
        EXPECT_EQ(list->currentRow(), 1);
        stores.prompts.answers = {util::kPromptNo};
        dialog.close();
        EXPECT_TRUE(dialog.isVisible());
        // With a name the field no longer blocks anything, so the row can be changed without a
        // question.
        name->setEditText("Termin");
        list->setCurrentRow(0);
        stores.prompts.answers = {util::kPromptYes};
        // Removes "Etap" in row 0 and leaves the new "Termin" as the only field of the tasks.
        dialog.findChild<QPushButton*>("btnMojeUsun")->click();
        EXPECT_EQ(stores.prompts.shown.back().Text, "Czy na pewno chcesz usunąć wybrane pole?"_w);
        ASSERT_EQ(list->count(), 1);
        dialog.close();
        EXPECT_FALSE(dialog.isVisible());
    }
    EXPECT_EQ(OwnFieldNames(ov, SectionCode::kTask), (std::vector<std::string>{"Termin"}));
    model::TMojePolaLista stored;
    model::ReadOwnFields(ov, SectionCode::kTask, stored);
    ASSERT_EQ(stored.Count(), 1);
    EXPECT_TRUE(stored.GetItem(0)->FirstUpper);
    EXPECT_FALSE(stored.GetItem(0)->AllUpper);
}

}  // namespace
}  // namespace orv::test
