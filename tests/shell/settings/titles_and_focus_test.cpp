/*
 * Drives the settings detail dialog through its real widgets, found by object name, and checks the
 * effect in the widgets and in the test stores. The first tests put titles in the store, open the
 * titles page, switch languages or type, and read the keys back. They rely on the page writing the
 * shown language when another one is chosen and again when the dialog closes. The last test builds
 * a dialog for each case and follows the focus, the default button and what Enter does.
 */
#include "../app/settings/settings_test_support.h"
#include "app/settings/printed_titles.h"
#include "controls/fields/my_calc.h"
#include "controls/fields/my_combo_box.h"
#include "controls/text/qt_text.h"
#include "platform/win1250.h"
#include "qt_test_support.h"
#include "shell/settings/settings_ex_dialog.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <map>

using namespace orv::shell;

namespace orv::test {
namespace {

using namespace orv::literals;
using model::SectionCode;
using orv::shell::DetailPageContext;
using orv::shell::TKonfiguracjaExForm;

// Templates in Polish, English and German; the dictionary knows two English
// headings.
class FakeLanguages : public app::PrintoutLanguages {
public:
    // Polish is not first and "en" comes twice, so a caller that neither reorders nor removes
    // duplicates is noticed.
    std::vector<std::string> Languages() override { return {"de", "en", "pl", "en"}; }
    std::string Translate(const std::string& text, std::string_view language) override
    {
        // Whole texts are looked up, not words: "Faktura" becomes "Invoice", but "Faktura
        // korygująca" has no entry and comes back unchanged.
        static const std::map<std::string, std::string> english = {{"Faktura", "Invoice"}, {"F-ra", "Inv."}};
        const auto it = english.find(text);
        return language == "en" && it != english.end() ? it->second : text;
    }
};

// A test keeps its dialog in a local variable, so the dialog is gone before the stores and
// languages it was opened with.
class TitlesPageTest : public ::testing::Test {
protected:
    // Titles a test wants to see on opening must be in the store before this call. The languages
    // are set first because the dialog receives the environment in its constructor.
    std::unique_ptr<TKonfiguracjaExForm> Open()
    {
        app::SettingsEnvironment& env = stores.Env();
        env.Languages = &languages;
        auto dialog = std::make_unique<TKonfiguracjaExForm>(env, DetailPageContext{.Main = {.GoTo = goTo},
                                                                                   .Page = "Titles",
                                                                                   .Caption = "Tytuły dokumentów"_w});
        dialog->show();
        return dialog;
    }
    // The key is the kind number, with "short" added for the short form: "1short" finds
    // "edTytul1short".
    static QLineEdit* Field(QWidget* dialog, const char* key)
    {
        auto* field = dialog->findChild<QLineEdit*>(QString("edTytul") + key);
        EXPECT_NE(field, nullptr) << key;
        return field;
    }
    // The result is in Windows-1250, so expected texts with Polish letters must be converted
    // before they are compared.
    static std::string Text(QWidget* dialog, const char* key)
    {
        return controls::FromQString(Field(dialog, key)->text());
    }
    static void SetText(QWidget* dialog, const char* key, const std::string& text)
    {
        Field(dialog, key)->setText(controls::ToQString(text));
    }
    // The "(none)" default tells a missing key from a title stored as an empty text.
    std::string Stored(const char* key) { return stores.Ovconfig().ReadString("titles", key, "(none)"); }

    SettingsStores stores;
    FakeLanguages languages;
    // Invoices and pro forma invoices are on; export, EU and advance invoices off.
    app::SectionList goTo = {SectionCode::kSalesInvoice, SectionCode::kProforma, SectionCode::kGoods};
};

TEST_F(TitlesPageTest, OpensWithTheStoredTitlesAndThePrintedHeadingsElsewhere)
{
    // A stored key is language, kind and form run together: "pl1" is the Polish title of kind 1,
    // and "pl1short" would be its short form.
    stores.Ovconfig().WriteString("titles", "pl1", "Rachunek VAT");
    stores.Ovconfig().WriteString("titles", "en7", "Export invoice");
    auto dialog = Open();
    auto* language = dialog->findChild<controls::TMyComboBox*>("cbTitlesLangs");
    ASSERT_NE(language, nullptr);
    // The four languages of the fake give three entries, since "en" is listed once.
    ASSERT_EQ(language->count(), 3);
    EXPECT_EQ(language->ItemIndex(), 0);
    EXPECT_EQ(controls::FromQString(language->itemText(0)), "polski");
    EXPECT_EQ(controls::FromQString(language->itemText(1)), "niemiecki");
    EXPECT_EQ(controls::FromQString(language->itemText(2)), "angielski");

    // Only "1" has a stored Polish title; the other rows expect the printed heading. The enabled
    // column follows goTo, and the correction, "8", is enabled along with the sales invoice.
    const struct {
        const char* key;
        const char* text;
        bool enabled;
        const char* label;
    } cases[] = {
        {"1", "Rachunek VAT", true, "Faktura:"},
        {"1short", "F-ra", true, "Skrót:"},
        {"7", "Faktura EXP", false, "Eksportowa:"},
        {"10", "Invoice", false, "Unijna:"},
        {"12", "Dokument PRO FORMA", true, "Proforma:"},
        {"8", "Faktura korygująca", true, "Korekta:"},
        {"13", "Faktura zaliczkowa", false, "Zaliczkowa:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // The table is written in UTF-8, the fields give Windows-1250.
        EXPECT_EQ(Text(dialog.get(), c.key), platform::Utf8ToWin1250(c.text));
        EXPECT_EQ(Field(dialog.get(), c.key)->isEnabled(), c.enabled);
        auto* label = dialog->findChild<QLabel*>(QString("lbTytul") + c.key);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(controls::FromQString(label->text()), platform::Utf8ToWin1250(c.label));
        // The buddy is the widget that gets the focus from the label's mnemonic, so each label
        // must point at its own field.
        EXPECT_EQ(label->buddy(), Field(dialog.get(), c.key));
    }

    // English shows the translated headings and the stored English title.
    language->SetItemIndex(2);
    // The stored Polish "Rachunek VAT" does not carry over: "en1" is not stored, so the heading
    // "Faktura" is translated instead.
    EXPECT_EQ(Text(dialog.get(), "1"), "Invoice");
    EXPECT_EQ(Text(dialog.get(), "1short"), "Inv.");
    EXPECT_EQ(Text(dialog.get(), "7"), "Export invoice");
    dialog->close();
}

TEST_F(TitlesPageTest, WritesOnlyChangedTitlesUnderLanguageKindAndForm)
{
    // One title will be set back to its heading and the other left alone, to tell a removed key
    // from an untouched one.
    stores.Ovconfig().WriteString("titles", "pl1", "Rachunek VAT");
    stores.Ovconfig().WriteString("titles", "pl12", "Oferta");
    auto dialog = Open();
    SetText(dialog.get(), "1", "Faktura");  // back to the printed heading
    SetText(dialog.get(), "1short", "FV");
    SetText(dialog.get(), "8", "Korekta faktury");

    // Choosing another language writes the Polish titles first.
    dialog->findChild<controls::TMyComboBox*>("cbTitlesLangs")->SetItemIndex(2);
    // A title equal to the printed heading is not stored as a copy; its key is removed.
    EXPECT_FALSE(stores.Ovconfig().ValueExists("titles", "pl1"));
    EXPECT_EQ(Stored("pl1short"), "FV");
    EXPECT_EQ(Stored("pl8"), "Korekta faktury");
    EXPECT_EQ(Stored("pl12"), "Oferta");
    // The field was filled again for English, so the "FV" typed for Polish is gone from view.
    EXPECT_EQ(Text(dialog.get(), "1short"), "Inv.");

    SetText(dialog.get(), "1short", "INV");
    SetText(dialog.get(), "12", "Invoice PRO FORMA");
    // No language change follows these edits, so closing is what has to write them.
    dialog->close();
    EXPECT_EQ(Stored("en1short"), "INV");
    EXPECT_EQ(Stored("en12"), "Invoice PRO FORMA");
    // Unchanged English titles, the translated headings among them, leave no key.
    for (const char* key : {"en1", "en7", "en8", "en10", "en13"})
        EXPECT_FALSE(stores.Ovconfig().ValueExists("titles", key)) << key;
    EXPECT_EQ(Stored("pl1short"), "FV");
}

TEST(PrintedTitles, LanguagesArePolishFirstThenTheTemplatesOnce)
{
    FakeLanguages languages;
    // From de, en, pl, en: Polish moves to the front, the others keep their order and the second
    // "en" is dropped.
    EXPECT_EQ(app::TitleLanguages(&languages), (std::vector<std::string>{"pl", "de", "en"}));
    // Without a source of templates Polish is still offered.
    EXPECT_EQ(app::TitleLanguages(nullptr), (std::vector<std::string>{"pl"}));
    EXPECT_EQ(app::LanguageName("xx"), "xx");
}

// Which button Enter presses while the focus is in a field of the page, and
// that OK takes it back when the focus goes elsewhere.
TEST(DetailPageFocus, TheDefaultButtonFollowsTheFocusedField)
{
    // "Siec" appears twice with the same field: with three computers Enter goes to the folder
    // button, with one it goes to OK.
    const struct {
        const char* page;
        const char* field;
        int computers;
        const char* defaultButton;  // nullptr: none
        const char* elsewhere;
    } cases[] = {
        {"Stawki", "cbStawka", 1, "btnStawkaDodaj", "cbStawkaNazwa"},
        {"Moje", "cbMojeKartoteka", 1, nullptr, "lxMoje"},
        {"Siec", "edSiecLiczba", 3, "btnSiecFolder", "cbSiecFolder"},
        {"Siec", "edSiecLiczba", 1, "btnOk", "cbSiecFolder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.page) + " " + std::to_string(c.computers));
        // Fresh stores for each case, because Enter may add a rate or accept the dialog.
        SettingsStores stores;
        app::SettingsEnvironment& env = stores.Env();
        env.Services.ReadNetworkFolder = [&] { return app::NetworkFolderSetting{.Count = c.computers, .Folder = ""}; };
        int browsed = 0;
        // Stands in for the folder dialog: it counts the call and returns no folder, so the key
        // press below does not wait for a user.
        env.Services.ChooseFolder = [&](const std::filesystem::path&) -> std::optional<std::filesystem::path> {
            ++browsed;
            return std::nullopt;
        };
        app::SectionList goTo;
        TKonfiguracjaExForm dialog(env, DetailPageContext{.Main = {.GoTo = goTo}, .Page = c.page, .Caption = c.page});
        dialog.show();
        dialog.activateWindow();
        // Widgets get the keyboard focus only in an active window; without this wait the setFocus
        // calls and focusWidget() below could not be relied on.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        auto* field = dialog.findChild<QWidget*>(c.field);
        auto* ok = dialog.findChild<QPushButton*>("btnOk");
        auto* rates = dialog.findChild<controls::TMyComboBox*>("cbStawka");
        ASSERT_TRUE(field && ok);
        QWidget* elsewhere = dialog.findChild<QWidget*>(c.elsewhere);
        // Start from a state where OK is the default, so that a change seen afterwards comes from
        // focusing the field.
        elsewhere->setFocus();
        EXPECT_TRUE(ok->isDefault());

        field->setFocus();
        // Checking each button also proves that no second one is the default; with nullptr, none
        // may be.
        for (QPushButton* button : dialog.findChildren<QPushButton*>())
            EXPECT_EQ(button->isDefault(), c.defaultButton && button->objectName() == c.defaultButton)
                << button->objectName().toStdString();

        const int ratesBefore = rates ? rates->count() : 0;
        // The key goes to whichever widget holds the focus, as a typed key would.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // An empty name stands for no button, so for "Moje" the dialog must stay open and nothing
        // may be browsed.
        const std::string pressed = c.defaultButton ? c.defaultButton : "";
        EXPECT_EQ(dialog.isVisible(), pressed != "btnOk");
        EXPECT_EQ(browsed, pressed == "btnSiecFolder" ? 1 : 0);
        // Where the rates list exists, Enter must have added exactly one entry.
        if (rates) {
            EXPECT_EQ(rates->count(), ratesBefore + 1);
        }
        // OK has closed the dialog, so there is no focus left to move.
        if (!dialog.isVisible())
            continue;
        elsewhere->setFocus();
        EXPECT_TRUE(ok->isDefault());
        if (c.defaultButton) {
            EXPECT_FALSE(dialog.findChild<QPushButton*>(c.defaultButton)->isDefault());
        }
        // The dialog goes while the focus is in the field.
        field->setFocus();
    }
}

}  // namespace
}  // namespace orv::test
