/*
 * Exercises the company block as a live widget on top of the fixture's stores, folder tree and
 * recording fakes. A typical test stores a few records, places the block in a host, loads a
 * company by identifier or by picking it, edits fields found by their object names, and then saves
 * or switches to another company. The outcome is read from the stores, the recorded calls or the
 * texts of the fields. Order matters throughout: a company is loaded only after the block is
 * placed, and the tests that depend on the keyboard focus first show and activate the window.
 */
#include "trade/companies/ui/company_frame.h"

#include "app/migration/utility_services.h"
#include "controls/accounts/nip_memo.h"
#include "controls/contacts/address_combo.h"
#include "controls/contacts/contacts_memo.h"
#include "controls/dropdown/pull_memo.h"
#include "controls/text/qt_text.h"
#include "model/bank_accounts.h"
#include "model/people/person_choice.h"
#include "platform/win1250.h"
#include "trade/levels/price_levels.h"
#include "util/folders/folder_change.h"
#include "util/records/packed_record.h"
#include "util/text/text_helpers.h"

#include "company_frame_test_support.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QPalette>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace orv::trade::test {
namespace {

using namespace orv::literals;
using model::SectionCode;
using ui::CompanyFrameHost;

// The packed caretaker every save writes for a company without one.
std::string NoCaretaker()
{
    // Built with the model's own packing, so the expectation follows the record format and does
    // not repeat its bytes.
    model::TWyborPracownika choice;
    choice.SetName("");
    return choice.GetAsString();
}

// ---- Loading and saving: the stored keys byte for byte ----

struct SaveCase {
    const char* Name;
    // Extra keys of the stored record before the load.
    std::vector<std::pair<std::string, std::string>> Stored;
    // What the user does after the load.
    std::function<void(CompanyFrameFixture&)> Edit;
    // The record after the save besides "Nazwa", "Adr" and "Opi".
    std::vector<std::string> Expected;
};

class CompanySave : public ::testing::TestWithParam<SaveCase> {};

TEST_P(CompanySave, WritesEachKeyOrErasesItsDefault)
{
    const SaveCase& c = GetParam();
    CompanyFrameFixture f;
    f.AddCompany("Alfa", "Alfa Sp. z o.o.");
    for (const auto& [key, value] : c.Stored)
        f.stores.companies.WriteString("Alfa", key, value);
    // Taken before the load, so the save has to give the address back byte for byte.
    const std::string address = f.stores.companies.ReadString("Alfa", "Adr", "");
    f.Place(CompanyFrameHost::kCompaniesPage, SectionCode::kCompanies);
    // LoadCompany takes no argument, so the identifier has to be in its field first.
    f.frame.SetIdentifierText("Alfa");
    f.frame.LoadCompany();
    // Cases without an edit carry an empty function, and calling one would throw.
    if (c.Edit)
        c.Edit(f);
    f.frame.SaveCompany();

    std::vector<std::string> expected = {"Nazwa=Alfa Sp. z o.o.", "Adr=" + address, "Opi=" + NoCaretaker()};
    expected.insert(expected.end(), c.Expected.begin(), c.Expected.end());
    std::vector<std::string> stored = f.Section("Alfa");
    // The order of the keys within the record is not part of the check, so both sides are sorted.
    // The whole lists are then compared, and a key too many fails just like a missing one.
    std::sort(expected.begin(), expected.end());
    std::sort(stored.begin(), stored.end());
    EXPECT_EQ(stored, expected);
}

std::string OneAccount()
{
    // Serves as the stored value and as the expected one, so an account list must survive
    // unpacking and packing unchanged.
    model::TKontaLista accounts;
    auto account = std::make_unique<model::TKonto>();
    account->Number = "61109010140000071219812874";
    accounts.Add(std::move(account));
    return accounts.GetAsString();
}

// Defaults vanish from the record on saving: an account index below zero, an empty account list
// and a marketplace flag of 1. A flag of 0 is no default and stays. Without the marketplace e-mail
// the flags are left as they were found, even a 1.
INSTANTIATE_TEST_SUITE_P(
    Keys, CompanySave,
    ::testing::Values(
        SaveCase{"NothingElse", {}, nullptr, {}},
        SaveCase{"AccountIndexBelowZeroAndNoAccounts", {{"Konto", "-3"}, {"Konta", ""}}, nullptr, {}},
        SaveCase{"AccountListKept", {{"Konta", OneAccount()}}, nullptr, {"Konta=" + OneAccount()}},
        SaveCase{"MarketplaceFlagsLeftOnAreErased",
                 {{"Lunexa-Email", "alfa@example.com"}, {"Lunexa-IsActive", "1"}, {"Lunexa-ShowPrices", "0"}},
                 nullptr,
                 {"Lunexa-Email=alfa@example.com", "Lunexa-ShowPrices=0"}},
        SaveCase{"MarketplaceFlagsWithoutEmailUntouched", {{"Lunexa-IsActive", "1"}}, nullptr, {"Lunexa-IsActive=1"}},
        SaveCase{"ContactsJoinedByTheSeparator",
                 {},
                 [](CompanyFrameFixture& f) {
                     // The two contacts end up in one value with the byte 0x95 between them. The
                     // expected literal is broken off before "E-mail" because a hexadecimal escape
                     // would take the E as one more digit.
                     f.Field<controls::TKontaktyMemo>("cbKontakty")->SetContacts({"Telefon=22 100", "E-mail=a@b.pl"});
                 },
                 {"Tel=Telefon=22 100\x95"
                  "E-mail=a@b.pl"}},
        SaveCase{"ReceivedByAndNipAndEmptyTextsErased",
                 {{"Odeb", "Jan"}, {"NIP", "123"}},
                 [](CompanyFrameFixture& f) {
                     // Emptying the field has to remove "Odeb" altogether and not leave an empty
                     // value behind; the changed NIP replaces the stored 123.
                     f.Edit("cbReceived", "");
                     f.Edit("cbNIP", "5260250274");
                 },
                 {"NIP=5260250274"}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(CompanyFrame, TheFirstContactsSwitchTheExamplesOffForGood)
{
    CompanyFrameFixture f;
    f.AddCompany("Alfa", "Alfa");
    f.Place(CompanyFrameHost::kCompaniesPage, SectionCode::kCompanies);
    f.frame.SetIdentifierText("Alfa");
    f.frame.LoadCompany();
    f.frame.SaveCompany();
    // A save without contacts writes neither the contacts nor the switch, so the examples are
    // still on for the next company.
    EXPECT_FALSE(f.stores.companies.ValueExists("Alfa", "Tel"));
    EXPECT_FALSE(f.common.ValueExists("last", "contactprompt"));

    f.Field<controls::TKontaktyMemo>("cbKontakty")->SetContacts({"Telefon=22 100"});
    f.frame.SaveCompany();
    EXPECT_EQ(f.stores.companies.ReadString("Alfa", "Tel", ""), "Telefon=22 100");
    // The fallback is true, so a missing key fails here and only a stored false passes.
    EXPECT_FALSE(f.common.ReadBool("last", "contactprompt", true));
}

// ---- Validation ----

struct ValidationCase {
    const char* Name;
    const char* Caption;
    const char* Identifier;
    const char* FullName;
    const char* Expected;
};

class CompanyValidation : public ::testing::TestWithParam<ValidationCase> {};

TEST_P(CompanyValidation, NamesTheCounterpartyByTheCaption)
{
    const ValidationCase& c = GetParam();
    CompanyFrameFixture f;
    f.Place(CompanyFrameHost::kDocumentEditor, SectionCode::kSalesInvoice);
    // Placing gives a sales invoice the caption "Odbiorca", so the caption of the case goes in
    // afterwards.
    f.frame.SetCaption(c.Caption);
    f.frame.SetIdentifierText(c.Identifier);
    f.frame.ForceReload();
    // Name and NIP travel in one string, parted by a tab; here the NIP after it is empty. The test
    // stores no record for "Beta", so this is where its name comes from.
    f.frame.SetDocumentNameNip(std::string(c.FullName) + "\t");
    // The table is written in UTF-8 while the block answers in Windows-1250, so the expected text
    // is converted first. An empty answer means that nothing is missing.
    EXPECT_EQ(f.frame.ValidateCompany({}), platform::Utf8ToWin1250(c.Expected));
}

// Where identifier and name are both empty only the identifier is reported, so it is checked
// first. The noun follows the caption in its inflected form, "Dostawca" giving "dostawcy", and a
// caption such as "Firma" gives "firmy".
INSTANTIATE_TEST_SUITE_P(
    Nouns, CompanyValidation,
    ::testing::Values(ValidationCase{"SupplierWithoutIdentifier", "Dostawca", "", "", "Nie określono dostawcy. "},
                      ValidationCase{"SupplierWithoutName", "Dostawca", "Beta", "", "Nie podano nazwy dostawcy. "},
                      ValidationCase{"OrderingParty", "Zleceniodawca", "", "", "Nie określono zleceniodawcy. "},
                      ValidationCase{"Buyer", "Odbiorca", "Beta", "", "Nie podano nazwy odbiorcy. "},
                      ValidationCase{"AnyOther", "Firma", "", "", "Nie określono firmy. "},
                      ValidationCase{"Complete", "Odbiorca", "Beta", "Beta", ""}),
    [](const auto& info) { return std::string(info.param.Name); });

struct NipCheckCase {
    const char* Name;
    const char* Nip;
    bool Invalid;
};

class CompanyNipCheck : public ::testing::TestWithParam<NipCheckCase> {};

// The company card's check names a Polish NIP whose digits or check digit
// are wrong; no NIP and a foreign one pass.
TEST_P(CompanyNipCheck, NamesAWrongPolishNip)
{
    const NipCheckCase& c = GetParam();
    CompanyFrameFixture f;
    f.AddCompany("Alfa", "Alfa");
    f.Place(CompanyFrameHost::kCompaniesPage, SectionCode::kCompanies);
    f.frame.SetIdentifierText("Alfa");
    f.frame.LoadCompany();
    // Typed after the load, which fills the field from the record.
    f.Edit("cbNIP", c.Nip);
    EXPECT_EQ(f.frame.Check({}), c.Invalid ? "Nieprawidłowy numer identyfikacji podatkowej firmy. "_w : "");
}

// The weights 6, 5, 7, 2, 3, 4, 5, 6, 7 over 526025027 add up to 169, which leaves 4 modulo 11. A
// final 4 is therefore right and a final 5 wrong. The short number fails because it has eight
// digits where ten are needed.
INSTANTIATE_TEST_SUITE_P(Numbers, CompanyNipCheck,
                         ::testing::Values(NipCheckCase{"None", "", false},
                                           NipCheckCase{"Valid", "526-025-02-74", false},
                                           NipCheckCase{"Foreign", "DE123456789", false},
                                           NipCheckCase{"WrongCheckDigit", "5260250275", true},
                                           NipCheckCase{"TooShort", "52602502", true}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(CompanyFrame, TheOwnCompanyShowsRegonAndBdoAndRequiresRegon)
{
    CompanyFrameFixture f;
    f.AddCompany("Moja firma", "Stolarnia");
    // With the root emptied beforehand, finding the company in the tree at the end could only mean
    // that the save had put it there.
    f.tree.Root().Values().Clear();
    f.Place(CompanyFrameHost::kOwnCompanyWindow, SectionCode::kCompanies);
    f.frame.SetIdentifierText("Moja firma");
    f.frame.LoadCompany();
    EXPECT_EQ(f.frame.LayoutMode(), 4);
    // The record has no REGON yet, so loading the company is not enough to pass; the number typed
    // below clears the message before anything is saved.
    EXPECT_EQ(f.frame.ValidateCompany({}), "Nie określono numeru REGON firmy. "_w);
    f.Edit("cbREGON", "351558390");
    f.Edit("cbBDO", "000012345");
    EXPECT_EQ(f.frame.ValidateCompany({}), "");
    f.frame.SaveCompany();
    EXPECT_EQ(f.stores.companies.ReadString("Moja firma", "REGON", ""), "351558390");
    EXPECT_EQ(f.stores.companies.ReadString("Moja firma", "BDO", ""), "000012345");
    // The own company never enters the companies folder tree.
    EXPECT_EQ(f.tree.FindFolderOf("Moja firma"), nullptr);
}

// ---- The tab order ----

// The block's field holding the focus (a memo's inner editor counts as its
// memo).
std::string FocusedField(const QWidget* block)
{
    // Climbs from the focused widget to the block and takes the nearest object name with one of
    // the prefixes, which turns a memo's inner editor into its field. The climb ends at the block
    // itself, or at once when nothing has the focus.
    for (const QWidget* widget = QApplication::focusWidget(); widget && widget != block;
         widget = widget->parentWidget())
        for (const char* prefix : {"cb", "cx", "btn"})
            if (widget->objectName().startsWith(prefix))
                return widget->objectName().toStdString();
    // A lost focus thus becomes an entry in the compared list, where it shows at which step the
    // walk went wrong.
    return "?";
}

struct TabCase {
    const char* Name;
    // The settings' switch that lays the NIP row out; none: the NIP alone.
    const char* Switch;
    // The fields Tab reaches from the identifier, back to it.
    std::vector<std::string> Order;
};

class CompanyTabOrder : public ::testing::TestWithParam<TabCase> {};

// Tab walks the block of a document as its rows read, whatever the NIP row
// holds, and Shift+Tab walks back.
TEST_P(CompanyTabOrder, FollowsTheRowsOfTheLayout)
{
    const TabCase& c = GetParam();
    CompanyFrameFixture f;
    if (c.Switch)
        f.stores.settings.WriteBool("firmy", c.Switch, true);
    // The fixture's block exists already when the switch is written, so it is told to apply the
    // settings before it is placed.
    f.frame.ApplyViewSettings();
    f.AddCompany("Alfa", "Alfa");
    f.Place(CompanyFrameHost::kDocumentEditor, SectionCode::kSalesInvoice);
    f.frame.SetIdentifierText("Alfa");
    f.frame.ForceReload();
    f.frame.show();
    f.frame.activateWindow();
    // Tab moves the focus only in an active window, so there is no point in going on without one.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.frame));
    f.Field("cbFirma")->setFocus();
    orv::test::Settle();
    std::vector<std::string> forward = {FocusedField(&f.frame)};
    // The list names the identifier at both ends, so it takes one key press fewer than it has
    // entries: 10 for the 11 names of the plain layout.
    for (size_t i = 1; i < c.Order.size(); ++i) {
        // The receiver is looked up anew each time because the press before has moved the focus.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        orv::test::Settle();
        forward.push_back(FocusedField(&f.frame));
    }
    EXPECT_EQ(forward, c.Order);
    // The forward walk has come back to the identifier, so the way back starts there without
    // setting the focus again.
    std::vector<std::string> backward = {FocusedField(&f.frame)};
    for (size_t i = 1; i < c.Order.size(); ++i) {
        // Qt delivers Shift+Tab as its own key, Key_Backtab, with the Shift modifier set.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        orv::test::Settle();
        backward.push_back(FocusedField(&f.frame));
    }
    EXPECT_EQ(backward, std::vector<std::string>(c.Order.rbegin(), c.Order.rend()));
}

// The layouts differ in a single stop after "cbNIP": none, "cbCeny" or "cbOdbiorca". All other
// fields keep their order.
INSTANTIATE_TEST_SUITE_P(Layouts, CompanyTabOrder,
                         ::testing::Values(TabCase{"NipAlone",
                                                   nullptr,
                                                   {"cbFirma", "cbNazwa", "cbUlica", "cbNabywca", "cbKod", "cbMiasto",
                                                    "cbNIP", "cbKontakty", "cbKontakt", "cxInne", "cbFirma"}},
                                           TabCase{"NipAndPriceList",
                                                   "ceny",
                                                   {"cbFirma", "cbNazwa", "cbUlica", "cbNabywca", "cbKod", "cbMiasto",
                                                    "cbNIP", "cbCeny", "cbKontakty", "cbKontakt", "cxInne", "cbFirma"}},
                                           TabCase{"NipAndShipping",
                                                   "wysylkanip",
                                                   {"cbFirma", "cbNazwa", "cbUlica", "cbNabywca", "cbKod", "cbMiasto",
                                                    "cbNIP", "cbOdbiorca", "cbKontakty", "cbKontakt", "cxInne",
                                                    "cbFirma"}}),
                         [](const auto& info) { return std::string(info.param.Name); });

// ---- New companies ----

TEST(CompanyFrame, ANewCompanyGetsItsIdentifierUntilOneIsTypedByHand)
{
    CompanyFrameFixture f;
    f.Place(CompanyFrameHost::kDocumentEditor, SectionCode::kSalesInvoice);
    f.frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f.frame));
    f.Edit("cbNazwa", "Hurtownia Żak"_w);
    f.Edit("cbUlica", "ul. Długa 5"_w);
    f.Edit("cbKod", "00-950");
    f.Edit("cbMiasto", "Warszawa");
    // The expected identifier comes from the same generator and the same data, so the test does
    // not depend on what the default pattern produces.
    const std::string made = app::MakeCompanySymbol(
        app::kDefaultCompanySymbolPattern,
        {.Name = "Hurtownia Żak"_w, .Street = "ul. Długa 5"_w, .PostCode = "00-950", .City = "Warszawa", .Nip = ""});
    EXPECT_EQ(f.Text("cbFirma"), made);
    EXPECT_TRUE(f.frame.IsNewCompany());

    // Typed by hand: the identifier stays whatever the data.
    f.frame.activateWindow();
    f.Field("cbFirma")->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.Field("cbFirma")->IsMemoFocused(); }));
    // One typed character is enough for the identifier to count as written by hand; from then on
    // the new street below must not regenerate it.
    orv::test::TypeText(f.Field("cbFirma")->GetMemo(), "X");
    orv::test::Settle();
    ASSERT_TRUE(f.frame.IdentifierTypedByHand());
    const std::string typed = f.Text("cbFirma");
    f.Field("cbUlica")->setFocus();
    f.Edit("cbUlica", "ul. Krótka 1"_w);
    EXPECT_EQ(f.Text("cbFirma"), typed);

    // The name made equal to the typed identifier, then left: generation
    // comes back.
    f.Field("cbNazwa")->setFocus();
    // The comparison happens when the name is left, so the field must really hold the focus before
    // the test moves on.
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.Field("cbNazwa")->IsMemoFocused(); }));
    f.Edit("cbNazwa", typed);
    f.Field("cbUlica")->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.frame.IdentifierTypedByHand(); }));
    // Generation is on again, so this edit has to replace the identifier that was kept a moment
    // ago.
    f.Edit("cbNazwa", "Hurtownia Nowa");
    EXPECT_EQ(f.Text("cbFirma"),
              app::MakeCompanySymbol(
                  app::kDefaultCompanySymbolPattern,
                  {.Name = "Hurtownia Nowa", .Street = "ul. Krótka 1"_w, .PostCode = "", .City = "", .Nip = ""}));
}

TEST(CompanyFrame, AHandTypedIdentifierOfAnExistingRecordStaysTypedByHand)
{
    CompanyFrameFixture f;
    // Name and identifier are equal, the very state that brings generation back for a new company
    // in the test above. For a stored record it must not.
    f.stores.companies.WriteString("Gamma", "Nazwa", "Gamma");
    f.Place(CompanyFrameHost::kDocumentEditor, SectionCode::kSalesInvoice);
    f.frame.show();
    f.frame.activateWindow();
    f.Field("cbFirma")->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.Field("cbFirma")->IsMemoFocused(); }));
    orv::test::TypeText(f.Field("cbFirma")->GetMemo(), "Gamma");
    orv::test::Settle();
    ASSERT_TRUE(f.frame.IdentifierTypedByHand());
    f.Field("cbNazwa")->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.Field("cbNazwa")->IsMemoFocused(); }));
    // Leaving the name is the moment at which the hand-typed mark could be dropped. Waiting for
    // the street to get the focus makes sure that moment has passed before the check.
    f.Field("cbUlica")->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.Field("cbUlica")->IsMemoFocused(); }));
    EXPECT_TRUE(f.frame.IdentifierTypedByHand());
}

void Paste(controls::TPullMemo3* field, const QString& text)
{
    // Takes the route of a real paste, over the clipboard and the memo's own paste, so the
    // handling of pasted text runs. Whatever the clipboard held before is overwritten.
    QApplication::clipboard()->setText(text);
    // With everything selected the paste replaces the field's text and does not land in the middle
    // of it.
    field->GetMemo()->selectAll();
    field->GetMemo()->paste();
    orv::test::Settle();
}

TEST(CompanyFrame, AFourLineBlockPastedIntoAnEmptyNameFillsTheAddressAndNip)
{
    CompanyFrameFixture f;
    f.Place(CompanyFrameHost::kDocumentEditor, SectionCode::kSalesInvoice);
    f.frame.show();
    Paste(f.Field("cbNazwa"),
          QString::fromUtf8("Hurtownia Żak Sp. z o.o\nul. Długa 5\n00-950 Warszawa\nNIP: 526-025-02-74"));
    // The first line stays in the name, the second becomes the street, the third is split into
    // post code and town, and the last loses its "NIP:" label.
    EXPECT_EQ(f.Text("cbNazwa"), "Hurtownia Żak Sp. z o.o"_w);
    EXPECT_EQ(f.Text("cbUlica"), "ul. Długa 5"_w);
    EXPECT_EQ(f.Text("cbKod"), "00-950");
    EXPECT_EQ(f.Text("cbMiasto"), "Warszawa");
    // Blanks around the number do not matter here, but its hyphens must be kept as pasted.
    EXPECT_EQ(util::Trim(f.Text("cbNIP")), "526-025-02-74");
    // Pasted data makes an identifier for the new company just as typed data does.
    EXPECT_FALSE(f.Text("cbFirma").empty());
}

TEST(CompanyFrame, APastedBlockLeavesATypedNipAndAFilledAddressAlone)
{
    CompanyFrameFixture f;
    f.Place(CompanyFrameHost::kDocumentEditor, SectionCode::kSalesInvoice);
    f.frame.show();
    f.Edit("cbNIP", "1234563218");
    Paste(f.Field("cbNazwa"), QString::fromUtf8("Hurtownia Żak\nul. Długa 5\n00-950 Warszawa\nNIP 5260250274"));
    // NIP and address are judged apart: the typed number stays, while the empty address is still
    // filled from the same paste.
    EXPECT_EQ(f.Text("cbNIP"), "1234563218");
    EXPECT_EQ(f.Text("cbUlica"), "ul. Długa 5"_w);

    // The first block has its address by now, so the opposite case needs a new one.
    CompanyFrameFixture g;
    g.Place(CompanyFrameHost::kDocumentEditor, SectionCode::kSalesInvoice);
    g.frame.show();
    g.Edit("cbUlica", "Krótka 2"_w);
    Paste(g.Field("cbNazwa"), QString::fromUtf8("Hurtownia Żak\nul. Długa 5\n00-950 Warszawa"));
    EXPECT_EQ(g.Text("cbUlica"), "Krótka 2"_w);
    // One filled field protects the whole address: the post code stays empty too, as it would
    // otherwise be joined to a street it does not belong to.
    EXPECT_TRUE(g.Text("cbKod").empty());
}

// A byte 0x95 (the record separator, "•") pasted into a name never reaches
// the record.
TEST(CompanyFrame, AReservedBytePastedIntoTheNameIsStoredReplaced)
{
    CompanyFrameFixture f;
    f.AddCompany("Alfa", "Alfa");
    f.Place(CompanyFrameHost::kDocumentEditor, SectionCode::kSalesInvoice);
    f.frame.show();
    f.Pick("Alfa");
    // The bullet is an ordinary character in the clipboard and becomes the byte 0x95 only in
    // Windows-1250. There it would read as the end of a field in a packed record.
    Paste(f.Field("cbNazwa"), QString::fromUtf8("Alfa • Beta"));
    f.frame.LoadSave(false, false);
    const std::string stored = f.stores.companies.ReadString("Alfa", "Nazwa", "");
    EXPECT_EQ(stored, "Alfa * Beta");
    EXPECT_EQ(stored.find('\x95'), std::string::npos);
}

// ---- The register lookup ----

class RegonLookupTest : public ::testing::Test {
protected:
    // Both members are complete before this body runs, so the block is handed the address of a
    // register that already exists.
    RegonLookupTest()
    {
        f.frame.SetServices({.Debts = nullptr, .DocumentsUpdate = nullptr, .CardChanges = nullptr, .Regon = &regon});
        f.Place(CompanyFrameHost::kDocumentEditor, SectionCode::kSalesInvoice);
        f.frame.show();
    }
    // Waits until the field has no search pending, which means that it has asked the register or
    // decided not to. The answer is not part of the wait: a test delivers it later through the
    // fake. False means that the wait ran out.
    bool TypeNip(const char* nip)
    {
        f.Edit("cbNIP", nip);
        // qWaitFor keeps processing events, without which a search that starts after a delay would
        // never leave the pending state.
        return QTest::qWaitFor([&] { return !f.Field<controls::TNipMemo>("cbNIP")->SearchPending(); });
    }
    CompanyFrameFixture f;
    FakeRegon regon;
};

TEST_F(RegonLookupTest, AnEmptyBlockIsFilledFromTheRegister)
{
    EXPECT_EQ(f.Field<controls::TNipMemo>("cbNIP")->Prompt(), "Szukaj w GUS");
    ASSERT_TRUE(TypeNip("PL 526-025-02-74"));
    // The register gets bare digits although the prefix and the hyphens were typed.
    ASSERT_EQ(regon.asked, std::vector<std::string>{"5260250274"});
    // Four lines are the least that is accepted; the fifth does no harm and fills none of the
    // fields checked below.
    regon.Answer({"Hurtownia Żak"_w, "ul. Długa 5"_w, "00-950", "Warszawa", "Mazowieckie"});
    EXPECT_EQ(f.Text("cbNazwa"), "Hurtownia Żak"_w);
    EXPECT_EQ(f.Text("cbUlica"), "ul. Długa 5"_w);
    EXPECT_EQ(f.Text("cbKod"), "00-950");
    EXPECT_EQ(f.Text("cbMiasto"), "Warszawa");
    // Data from the register counts as a change, so it is saved like something typed.
    EXPECT_TRUE(f.frame.Dirty());
}

TEST_F(RegonLookupTest, ANameTypedFirstSuppressesTheLookup)
{
    f.Edit("cbNazwa", "Ktoś");
    // With a name present the block is no longer empty, so the prompt goes away and even a
    // complete NIP sends no question.
    EXPECT_EQ(f.Field<controls::TNipMemo>("cbNIP")->Prompt(), "");
    ASSERT_TRUE(TypeNip("5260250274"));
    EXPECT_TRUE(regon.asked.empty());
}

TEST_F(RegonLookupTest, AnAnswerAfterTheNipChangedOrOfThreeLinesIsDropped)
{
    ASSERT_TRUE(TypeNip("5260250274"));
    ASSERT_EQ(regon.asked.size(), 1U);
    // The question is already out when the number changes, so its answer belongs to another NIP.
    // Eight digits are too few to ask again, which the count of two further down confirms.
    f.Edit("cbNIP", "52602502");
    regon.Answer({"Hurtownia", "Długa 5", "00-950", "Warszawa"});
    EXPECT_TRUE(f.Text("cbNazwa").empty());

    ASSERT_TRUE(TypeNip("1234563218"));
    ASSERT_EQ(regon.asked.size(), 2U);
    // Without a town the answer is dropped as a whole; neither the name nor the street is filled
    // in part.
    regon.Answer({"Hurtownia", "Długa 5", "00-950"});
    EXPECT_TRUE(f.Text("cbNazwa").empty());
    EXPECT_TRUE(f.Text("cbUlica").empty());
}

TEST(CompanyFrame, WithoutARegisterClientTheNipFieldOffersNoLookup)
{
    CompanyFrameFixture f;
    // A lookup that cannot ask the register.
    struct : app::RegonLookup {
        void Start(const std::filesystem::path&) override {}
        void Stop() override {}
        // This answer decides: a lookup object is present, yet the field must offer no prompt
        // because it cannot ask.
        bool CanQuery() const override { return false; }
        void Query(const std::string&, QueryDone) override {}
        void CancelQuery() override {}
    } none;
    f.frame.SetServices({.Regon = &none});
    f.Place(CompanyFrameHost::kDocumentEditor, SectionCode::kSalesInvoice);
    EXPECT_EQ(f.Field<controls::TNipMemo>("cbNIP")->Prompt(), "");
}

// ---- Paging through companies (fault fixture) ----

TEST(CompanyFrame, PagingThroughCompaniesWritesNothingUntilOneIsChanged)
{
    CompanyFrameFixture f;
    for (int i = 0; i < 10; ++i)
        f.AddCompany("Firma " + std::to_string(i), "Pełna nazwa "_w + std::to_string(i));
    f.Place(CompanyFrameHost::kDocumentEditor, SectionCode::kSalesInvoice);
    f.frame.show();
    // Covers all the fixture's stores, so a write to the settings while paging would be noticed as
    // well as one to a company.
    const auto before = f.stores.Dump();
    for (int i = 0; i < 10; ++i) {
        f.Pick("Firma " + std::to_string(i));
        orv::test::Settle();
        ASSERT_EQ(f.Text("cbNazwa"), "Pełna nazwa "_w + std::to_string(i));
        // Filling the fields from a record must not look like an edit, or every company passed
        // would be written on leaving it.
        EXPECT_FALSE(f.frame.Dirty());
    }
    EXPECT_EQ(f.stores.Dump(), before);
    EXPECT_TRUE(f.cardChanges.calls.empty());

    // A changed company is written, with its change record, before the
    // next one shows.
    f.Edit("cbUlica", "Nowa 7");
    // The loop ended on "Firma 9", so the street was typed into that company, and choosing another
    // one is what saves it.
    f.Pick("Firma 3");
    EXPECT_EQ(f.cardChanges.calls, (std::vector<std::string>{"begin Firma 9", "end Firma 9"}));
    model::TAdresyLista addresses;
    addresses.SetAsString(f.stores.companies.ReadString("Firma 9", "Adr", ""));
    // The street was changed in place: a second address would mean that the edit had been added as
    // a new one. The check also guards the access below.
    ASSERT_EQ(addresses.Count(), 1);
    EXPECT_EQ(addresses.GetItem(0)->Street, "Nowa 7");
}

TEST(CompanyFrame, ANameChangedOnSwitchRewritesTheCompanysDocumentsFirst)
{
    CompanyFrameFixture f;
    f.AddCompany("Alfa", "Alfa");
    f.AddCompany("Beta", "Beta");
    f.Place(CompanyFrameHost::kDocumentEditor, SectionCode::kSalesInvoice);
    f.Pick("Alfa");
    f.Edit("cbNazwa", "Alfa Nowa");
    // The new name waits in the block until another company is chosen; this switch triggers both
    // the rewriting of the documents and the save.
    f.Pick("Beta");
    // The documents are asked for by identifier, which stays "Alfa" while only the full name
    // changes.
    EXPECT_EQ(f.documents.companies, std::vector<std::string>{"Alfa"});
    EXPECT_EQ(f.stores.companies.ReadString("Alfa", "Nazwa", ""), "Alfa Nowa");
}

// ---- Parked for a loan (fault fixture) ----

TEST(CompanyFrame, ParkingAndRestoringWritesNothingAndKeepsUnsavedEdits)
{
    CompanyFrameFixture f;
    f.AddCompany("Alfa", "Alfa");
    f.AddCompany("Beta", "Beta");
    f.Place(CompanyFrameHost::kDocumentEditor, SectionCode::kSalesInvoice);
    f.Pick("Alfa");
    f.Edit("cbNazwa", "Alfa po zmianie");
    f.Edit("cbUlica", "Krótka 3"_w);
    // Taken after the edits, which are not saved yet. The comparison below therefore fails if
    // parking, showing "Beta" or restoring writes the old or the new data.
    const auto before = f.stores.Dump();

    // True puts the state of the block aside and false brings it back, so the calls come in pairs
    // with the borrowed company shown between them.
    f.frame.StashForCalendar(true);
    ASSERT_TRUE(f.frame.SetCompanyName("Beta"));
    EXPECT_EQ(f.Text("cbNazwa"), "Beta");
    f.frame.StashForCalendar(false);

    EXPECT_EQ(f.stores.Dump(), before);
    // No change record may be opened either, since nothing of the company has been written.
    EXPECT_TRUE(f.cardChanges.calls.empty());
    EXPECT_EQ(f.Text("cbFirma"), "Alfa");
    EXPECT_EQ(f.Text("cbNazwa"), "Alfa po zmianie");
    EXPECT_EQ(f.Text("cbUlica"), "Krótka 3"_w);
    // The unsaved mark has to return along with the texts; without it the save that follows could
    // pass over the edits.
    EXPECT_TRUE(f.frame.Dirty());
    f.frame.LoadSave(true, false);
    EXPECT_EQ(f.stores.companies.ReadString("Alfa", "Nazwa", ""), "Alfa po zmianie");
}

// ---- The document's own copy ----

TEST(CompanyFrame, AReopenedDocumentShowsItsOwnNameAndNipUntilACompanyFieldIsEntered)
{
    CompanyFrameFixture f;
    // Name and NIP of the record differ from those in the document below, so each text shows where
    // it was taken from.
    f.AddCompany("Alfa", "Alfa Nowa Nazwa");
    f.stores.companies.WriteString("Alfa", "NIP", "5260250274");
    f.Place(CompanyFrameHost::kDocumentEditor, SectionCode::kSalesInvoice);
    f.frame.show();
    // The address is one string with tabs after street, post code and town and room for further
    // parts; name and NIP are parted by a single tab.
    f.frame.ShowDocumentCompany({.Identifier = "Alfa",
                                 .BuyerAddress = "Stara 1\t11-111\tRadom\t\t",
                                 .ShippingAddress = "",
                                 .PrintShipping = true,
                                 .NameAndNip = "Alfa Stara\t1234563218"});
    EXPECT_EQ(f.Text("cbNazwa"), "Alfa Stara");
    EXPECT_EQ(f.Text("cbNIP"), "1234563218");
    EXPECT_EQ(f.Text("cbUlica"), "Stara 1");
    const ui::DocumentCompanyCopy copy = f.frame.DocumentCompany();
    EXPECT_EQ(copy.NameAndNip, "Alfa Stara\t1234563218");
    EXPECT_EQ(copy.BuyerAddress, "Stara 1\t11-111\tRadom\t\t");
    // An empty shipping address comes back as the buyer's, so the copy taken from the block is
    // complete.
    EXPECT_EQ(copy.ShippingAddress, copy.BuyerAddress);
    EXPECT_TRUE(copy.PrintShipping);
    // Differing from the record is not an edit: opening an old document must not cause its old
    // name to be written to the company.
    EXPECT_FALSE(f.frame.Dirty());

    f.frame.activateWindow();
    f.Field("cbNazwa")->setFocus();
    // Entering a field of the company drops the document's copy and shows the record. The focus
    // change is handled through events, hence the wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.frame.DocumentNameNipShown(); }));
    EXPECT_EQ(f.Text("cbNazwa"), "Alfa Nowa Nazwa");
    EXPECT_EQ(f.Text("cbNIP"), "5260250274");
    EXPECT_TRUE(f.frame.DocumentCompany().NameAndNip.empty());
}

TEST(CompanyFrame, ADocumentsAddressKeptAsTypedLinesShowsInItsFields)
{
    CompanyFrameFixture f;
    f.AddCompany("Alfa", "Alfa");
    f.Place(CompanyFrameHost::kDocumentEditor, SectionCode::kSalesInvoice);
    struct Case {
        const char* stored;
        const char* street;
        const char* code;
        const char* city;
    };
    // The first address is two typed lines, the second is already in the tabbed form. Both come
    // back tabbed: "ul. Polna 1" and "00-950 Warszawa" turn into street, post code and town with
    // two empty parts behind them.
    for (const Case& c : {Case{"ul. Polna 1\r\n00-950 Warszawa", "ul. Polna 1", "00-950", "Warszawa"},
                          Case{"Stara 1\t11-111\tRadom\t\t", "Stara 1", "11-111", "Radom"}}) {
        SCOPED_TRACE(c.stored);
        f.frame.ShowDocumentCompany({.Identifier = "Alfa", .BuyerAddress = c.stored});
        EXPECT_EQ(f.Text("cbUlica"), c.street);
        EXPECT_EQ(f.Text("cbKod"), c.code);
        EXPECT_EQ(f.Text("cbMiasto"), c.city);
        EXPECT_EQ(f.frame.DocumentCompany().BuyerAddress,
                  std::string(c.street) + "\t" + c.code + "\t" + c.city + "\t\t");
    }
}

TEST(CompanyFrame, TheShippingPickerShowsTheBuyersAddressAsAbove)
{
    CompanyFrameFixture f;
    f.AddCompany("Alfa", "Alfa");
    f.Place(CompanyFrameHost::kDocumentEditor, SectionCode::kSalesInvoice);
    f.frame.ShowDocumentCompany({.Identifier = "Alfa"});
    auto* buyer = f.Field<controls::TAdresCombo>("cbNabywca");
    auto* shipping = f.Field<controls::TAdresCombo>("cbOdbiorca");
    EXPECT_EQ(buyer->Text(), "j/w");
    EXPECT_EQ(shipping->Text(), "j/w");
    // Only the printing differs from the call above. The address is still the buyer's, and the
    // text has to say that it will be printed.
    f.frame.ShowDocumentCompany({.Identifier = "Alfa", .PrintShipping = true});
    EXPECT_EQ(shipping->Text(), "j/w (drukuj)");
}

// ---- Price list, debt ----

TEST(CompanyFrame, AnotherPriceListInAnOpenDocumentRefreshesItsPrices)
{
    CompanyFrameFixture f;
    f.stores.settings.WriteBool("firmy", "ceny", true);
    f.AddCompany("Alfa", "Alfa");
    f.stores.companies.WriteString("Alfa", "Ceny", "Hurt");
    int refreshed = 0;
    // Linked before the company is picked, so a refresh caused by merely loading its price list
    // would be counted and break the zero expected below.
    f.frame.SetDocumentLink({.Kind = SectionCode::kSalesInvoice, .PricesChanged = [&refreshed] { ++refreshed; }});
    f.Place(CompanyFrameHost::kDocumentEditor, SectionCode::kSalesInvoice);
    f.Pick("Alfa");
    EXPECT_EQ(f.frame.LayoutMode(), 1);
    EXPECT_EQ(f.Text("cbCeny"), "Hurt");
    EXPECT_EQ(refreshed, 0);
    f.Edit("cbCeny", "Detal");
    EXPECT_EQ(refreshed, 1);
    f.frame.LoadSave(false, false);
    EXPECT_EQ(f.stores.companies.ReadString("Alfa", "Ceny", ""), "Detal");
    // Saving also remembers the name in the settings as the price list used last.
    EXPECT_EQ(f.stores.settings.ReadString("ostatnie", "ceny", ""), "Detal");

    // An order has no price list.
    f.Place(CompanyFrameHost::kDocumentEditor, SectionCode::kOrder);
    f.frame.ForceReload();
    // The switch for price lists is still on, but the section decides against it, so the layout
    // falls back from 1 to 0.
    EXPECT_EQ(f.frame.LayoutMode(), 0);
}

// The key the positions ask their sale prices under: the hash of the
// trimmed price list name while the field is shown; none for an empty name
// or a hidden field.  Only a change of the key refreshes the prices.
TEST(CompanyFrame, ThePriceKeyFollowsTheShownTrimmedPriceList)
{
    const struct {
        const char* name;
        bool perCompany;
        SectionCode section;
        const char* stored;
        // Null leaves the field alone, whereas blanks are typed and empty the price list.
        const char* typed;
        std::string key;
        // Counts changes of the key, not of the text. "Hurt" edited to "Hurt" with two blanks
        // behind it trims to the same name, so the key stays and the count is 0; only blanks give
        // an empty key and 1.
        int refreshed;
    } cases[] = {
        {"ShownTrimmed", true, SectionCode::kSalesInvoice, "  Hurt ", nullptr, util::ShortHashKey("Hurt"), 0},
        {"TypedOther", true, SectionCode::kSalesInvoice, "Hurt", " Detal", util::ShortHashKey("Detal"), 1},
        {"TypedSameAfterTrim", true, SectionCode::kSalesInvoice, "Hurt", "Hurt  ", util::ShortHashKey("Hurt"), 0},
        {"TypedEmpty", true, SectionCode::kSalesInvoice, "Hurt", "   ", "", 1},
        {"NoPriceList", true, SectionCode::kSalesInvoice, "", nullptr, "", 0},
        {"PriceListsOff", false, SectionCode::kSalesInvoice, "Hurt", nullptr, "", 0},
        {"OrderHidesTheField", true, SectionCode::kOrder, "Hurt", nullptr, "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CompanyFrameFixture f;
        f.stores.settings.WriteBool("firmy", "ceny", c.perCompany);
        f.AddCompany("Alfa", "Alfa");
        f.stores.companies.WriteString("Alfa", "Ceny", c.stored);
        int refreshed = 0;
        f.frame.SetDocumentLink({.Kind = c.section, .PricesChanged = [&refreshed] { ++refreshed; }});
        f.Place(CompanyFrameHost::kDocumentEditor, c.section);
        f.Pick("Alfa");
        if (c.typed)
            f.Edit("cbCeny", c.typed);
        EXPECT_EQ(f.frame.PriceKey(), c.key);
        // Picking the company sets the key for the first time, and that alone must not refresh the
        // prices.
        EXPECT_EQ(refreshed, c.refreshed);
    }
}

// Debts with scripted answers that log each question as company, section and document key: a sales
// invoice with the key "K1" is noted as "Alfa|1|K1".
struct FakeDebts : CompanyDebts {
    bool Available() const override { return available; }
    bool CanShowUnpaid() const override { return window; }
    Currency Outstanding(const std::string& company, SectionCode kind, const std::string& key) override
    {
        asked.push_back(company + "|" + std::to_string(static_cast<int>(kind)) + "|" + key);
        return amount;
    }
    void ShowUnpaid(const std::string& company, SectionCode, const std::string&) override { shown.push_back(company); }
    // False makes the button read "n/d", as it does with no debts service at all.
    bool available = true;
    // False leaves the amount on the button but disables it, since there is no window to open.
    bool window = true;
    Currency amount{};
    std::vector<std::string> asked, shown;
};

TEST(CompanyFrame, TheDebtButtonShowsTheOutstandingAmount)
{
    CompanyFrameFixture f;
    f.AddCompany("Alfa", "Alfa");
    f.Place(CompanyFrameHost::kDocumentEditor, SectionCode::kSalesInvoice);
    auto* button = f.Field<QPushButton>("btnDlug");
    f.Pick("Alfa");
    // The block has been given no debts yet, so there is neither an amount to show nor anything to
    // click.
    EXPECT_EQ(controls::FromQString(button->text()), "n/d");
    EXPECT_FALSE(button->isEnabled());

    FakeDebts debts;
    debts.amount = -Currency::FromUnits(1250);
    f.frame.SetServices({.Debts = &debts});
    f.frame.SetDocumentLink({.Kind = SectionCode::kSalesInvoice, .DocumentKey = [] { return std::string("K1"); }});
    // The company was picked before the debts were connected, so the block has to load it again to
    // show its amount.
    f.frame.ForceReload();
    // The money runs the other way: the amount keeps its sign.
    EXPECT_EQ(controls::FromQString(button->text()), "Dług: -1250,00 zł"_w);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_TRUE(button->font().bold());
    // Only the last question is compared, as the number of times the block asks is not fixed.
    EXPECT_EQ(debts.asked.back(), "Alfa|1|K1");
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(debts.shown, std::vector<std::string>{"Alfa"});

    debts.amount = Currency{};
    // Brings the button up to date without loading the company again. A zero amount takes away
    // both the click and the bold type, though the debts are still available.
    f.frame.UpdateDebtButton();
    EXPECT_FALSE(button->isEnabled());
    EXPECT_FALSE(button->font().bold());
    debts.available = false;
    f.frame.UpdateDebtButton();
    EXPECT_EQ(controls::FromQString(button->text()), "n/d");
}

// Without the payment window a debt is shown bold, in the button's own
// colour, and the disabled button's tip says why; with no debt the tip
// says there is none.
TEST(CompanyFrame, ADebtWaitingForThePaymentWindowReadsAsADebtAndSaysWhy)
{
    CompanyFrameFixture f;
    f.AddCompany("Alfa", "Alfa");
    FakeDebts debts;
    debts.window = false;
    debts.amount = Currency::FromDouble(2309.55);
    f.frame.SetServices({.Debts = &debts});
    f.Place(CompanyFrameHost::kDocumentEditor, SectionCode::kSalesInvoice);
    f.Pick("Alfa");
    auto* button = f.Field<QPushButton>("btnDlug");
    EXPECT_EQ(controls::FromQString(button->text()), "Dług: 2309,55 zł"_w);
    EXPECT_FALSE(button->isEnabled());
    EXPECT_TRUE(button->font().bold());
    // Equal colours mean that the disabled button is not greyed, so the amount still reads as a
    // debt.
    EXPECT_EQ(button->palette().color(QPalette::Disabled, QPalette::ButtonText),
              button->palette().color(QPalette::Active, QPalette::ButtonText));
    EXPECT_EQ(controls::FromQString(button->toolTip()),
              "Rozliczanie dokumentów firmy w oknie „Spłata” nie jest jeszcze dostępne w programie."_w);
    // Qt ignores a click on a disabled button, so the list of shown companies must stay empty.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(debts.shown.empty());

    debts.amount = Currency{};
    f.frame.UpdateDebtButton();
    EXPECT_EQ(controls::FromQString(button->text()), "Dług: 0,00 zł"_w);
    EXPECT_EQ(controls::FromQString(button->toolTip()), "Firma nie ma długu."_w);
    // With nothing owed the usual greying is back.
    EXPECT_NE(button->palette().color(QPalette::Disabled, QPalette::ButtonText),
              button->palette().color(QPalette::Active, QPalette::ButtonText));
}

// Opening the identifier's list in a new document chooses nothing: no
// company is loaded and the document is not changed until a row is taken.
TEST(CompanyFrame, OpeningTheIdentifiersListOfAnEmptyBlockChoosesNothing)
{
    CompanyFrameFixture f;
    f.AddCompany("Alfa", "Alfa Sp. z o.o.");
    f.AddCompany("Beta", "Beta S.A.");
    int changed = 0;
    // Counts the changes reported to the document. It is connected before the list is opened, so a
    // change caused by the opening alone would be caught.
    f.frame.SetDocumentLink({.Kind = SectionCode::kSalesInvoice, .Changed = [&changed] { ++changed; }});
    f.Place(CompanyFrameHost::kDocumentEditor, SectionCode::kSalesInvoice);
    f.frame.ShowDocumentCompany({});
    f.frame.show();
    f.frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.frame));
    controls::TPullMemo* identifier = f.Field("cbFirma")->GetMemo();
    identifier->setFocus();
    QTest::keyClick(identifier, Qt::Key_F4);
    orv::test::Settle();
    // Without an open list the three checks that follow would pass without testing anything.
    ASSERT_TRUE(identifier->IsDroppedDown());
    EXPECT_EQ(f.Text("cbFirma"), "");
    EXPECT_EQ(f.Text("cbNazwa"), "");
    EXPECT_EQ(changed, 0);
    // A row taken loads its company and changes the document.
    QTest::keyClick(identifier, Qt::Key_Down);
    // Down goes to the first row, which is "Alfa", and Return takes it.
    QTest::keyClick(identifier, Qt::Key_Return);
    orv::test::Settle();
    EXPECT_EQ(f.Text("cbFirma"), "Alfa");
    EXPECT_EQ(f.Text("cbNazwa"), "Alfa Sp. z o.o.");
    // How often the document is told is left open; it only has to be told once the company is
    // chosen.
    EXPECT_GT(changed, 0);
}

// ---- The counterparty's usual level ----

// A document saved with its counterparty leaves the company its usual
// level as the default level (the record without a folder) of its levels
// per goods folder, within the company's change record; the levels of its
// folders stay.  Without a level nothing of them changes.
TEST(CompanyFrame, ADocumentsUsualLevelBecomesTheCompanysDefaultLevel)
{
    CompanyFrameFixture f;
    f.AddCompany("Alfa", "Alfa");
    f.Place(CompanyFrameHost::kDocumentEditor, SectionCode::kSalesInvoice);
    f.Pick("Alfa");
    // Saving without a level must not create the key, not even with an empty value.
    f.frame.SaveForDocument(std::nullopt);
    EXPECT_FALSE(f.stores.companies.ValueExists("Alfa", "FPoz"));

    f.frame.SaveForDocument(MakePriceLevelKey("Hurt", Currency::FromUnits(10)));
    EXPECT_EQ(f.stores.companies.ReadString("Alfa", "FPoz", ""), "\x95Hurt\x97\x2A\x20");
    // Two saves, two pairs: the save without a level opened and closed a change record as well.
    EXPECT_EQ(f.cardChanges.calls, (std::vector<std::string>{"begin Alfa", "end Alfa", "begin Alfa", "end Alfa"}));

    // The literal is split after 0x95 because a hexadecimal escape goes on through every hex
    // digit, and the D of "Detal" is one.
    const std::string meble = "Meble\x95"
                              "Detal\x97\x84\x25\x20";
    f.stores.companies.WriteString("Alfa", "FPoz", meble);
    f.frame.SaveForDocument(MakePriceLevelKey("", Currency()));
    // The record of the folder keeps its bytes, and the default record is added behind it.
    EXPECT_EQ(f.stores.companies.ReadString("Alfa", "FPoz", ""), meble + "\x96\x95\x97\x20");
    f.frame.SaveForDocument(std::nullopt);
    // A later document without a level keeps the default it finds and does not clear it.
    EXPECT_EQ(f.stores.companies.ReadString("Alfa", "FPoz", ""), meble + "\x96\x95\x97\x20");
}

// ---- The folder tree ----

TEST(CompanyFrame, ANewCompanyGoesIntoTheChosenFolderOnSave)
{
    CompanyFrameFixture f;
    f.stores.settings.WriteBool("firmy", "foldery", true);
    f.tree.LoadFromXml("");
    (void)util::TDodajUsunFolder(util::TFolderChangeKind::Add, "", "Hurtownie", "").ApplyTo(f.tree);
    f.Place(CompanyFrameHost::kDocumentEditor, SectionCode::kSalesInvoice);
    f.Field("cbCombo")->SetText("Hurtownie");
    f.Edit("cbNazwa", "Hurtownia Żak"_w);
    f.Edit("cbUlica", "Długa 5"_w);
    // Read back from the field, because the block has made it from the name and street just typed.
    const std::string identifier = f.Text("cbFirma");
    ASSERT_FALSE(identifier.empty());
    f.frame.LoadSave(true, true);
    EXPECT_TRUE(f.tree.FolderContains(identifier, "Hurtownie"));
    // The chosen folder is remembered in the settings as well, apart from the tree.
    EXPECT_EQ(f.stores.settings.ReadString("ostatnie", "firfold1", ""), "Hurtownie");
    EXPECT_EQ(f.cardChanges.calls, (std::vector<std::string>{"begin " + identifier, "end " + identifier}));
}

// A company without a caretaker of its own gets the person working at the
// program: the logged-in user, else the own company's stored person; a
// stored caretaker stays.
TEST(CompanyFrame, ACompanyWithoutACaretakerGetsThePersonAtWork)
{
    struct Case {
        const char* what;
        PersonSession session;
        const char* company;
        const char* caretaker;
    };
    for (const Case& c : {Case{"nobody logged in", {}, "Nowa", "Anna Stored"},
                          Case{"a user logged in", {true, "Jan Kowalski", false}, "Nowa", "Jan Kowalski"},
                          Case{"its own caretaker", {true, "Jan Kowalski", false}, "Stara", "Ewa Lis"}}) {
        SCOPED_TRACE(c.what);
        CompanyFrameFixture f;
        // Supplies the person used when nobody is logged in. In the other two cases it must lose
        // to the user or to the stored caretaker.
        f.stores.companies.WriteString("Moja firma", "Odeb", "Anna Stored");
        f.AddCompany("Nowa", "Nowa sp. z o.o.");
        f.AddCompany("Stara", "Stara S.A.");
        f.stores.companies.WriteString("Stara", "Opi", "Ewa Lis");
        // Both links are functions that return the current answer when called. The store is
        // reached by reference, while the session comes from a copy of the case.
        const PersonNameLinks persons{.Companies = [&f]() -> store::TBiggerIniFile* { return &f.stores.companies; },
                                      .Session = [c] { return c.session; }};
        // The services are handed over as one set, so the fixture's own recorders are named again
        // beside the persons.
        f.frame.SetServices({.Debts = nullptr,
                             .DocumentsUpdate = &f.documents,
                             .CardChanges = &f.cardChanges,
                             .Regon = nullptr,
                             .FolderSink = nullptr,
                             .Persons = &persons});
        f.Place(CompanyFrameHost::kCompaniesPage, SectionCode::kCompanies);
        f.frame.SetIdentifierText(c.company);
        f.frame.LoadCompany();
        EXPECT_EQ(f.Text("cbOpiekun"), c.caretaker);
    }
}

// ---- What the block shows, as the printout takes it ----

TEST(CompanyFrame, ItsUnsavedEditsAreWhatThePrintoutOfItsCompanyTakes)
{
    struct Case {
        const char* what;
        CompanyFrameHost host;
        SectionCode section;
        const char* identifier;
        // The REGON printed: typed where the block shows the field, else
        // the stored one.
        const char* regon;
    };
    for (const Case& c : {Case{"a counterparty in the editor", CompanyFrameHost::kDocumentEditor,
                               SectionCode::kSalesInvoice, "Alfa", "351558390"},
                          Case{"the own company", CompanyFrameHost::kOwnCompanyWindow, SectionCode::kCompanies,
                               "Moja firma", "999888777"}}) {
        SCOPED_TRACE(c.what);
        CompanyFrameFixture f;
        f.AddCompany(c.identifier, "Alfa", "Długa 1"_w);
        // Takes out whatever the root holds, as the own company does not belong in the tree of
        // companies.
        if (c.host == CompanyFrameHost::kOwnCompanyWindow)
            f.tree.Root().Values().Clear();
        f.stores.companies.WriteString(c.identifier, "REGON", "351558390");
        f.stores.companies.WriteString(c.identifier, "Tel", "Telefon=22 100");
        model::TKontaLista accounts;
        auto account = std::make_unique<model::TKonto>();
        account->Number = "61109010140000071219812874";
        account->Bank = "Bank Polski";
        accounts.Add(std::move(account));
        f.stores.companies.WriteString(c.identifier, "Konta", accounts.GetAsString());
        f.Place(c.host, c.section);
        if (c.host == CompanyFrameHost::kDocumentEditor) {
            f.frame.ShowDocumentCompany({.Identifier = c.identifier});
        } else {
            f.frame.SetIdentifierText(c.identifier);
            f.frame.LoadCompany();
        }
        // Taken once the record is complete and shown but before the edits, so it can prove at the
        // end that neither the question nor the printout wrote anything.
        const auto stored = f.stores.Dump();

        f.Edit("cbNazwa", "Alfa po zmianie");
        f.Edit("cbNIP", "5260250274");
        f.Edit("cbUlica", "Krótka 3"_w);
        // Typed in both cases, but the editor's block does not show this field, so the stored
        // 351558390 is printed there. The own company's window shows it and prints 999888777.
        f.Edit("cbREGON", "999888777");
        f.Field<controls::TKontaktyMemo>("cbKontakty")->SetContacts({"Telefon=601 200 300"});

        // The blank in front must not keep the identifier from matching the company shown.
        const std::optional<ShownCompany> shown = f.frame.ShownCompanyOf(std::string(" ") + c.identifier);
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->Name, "Alfa po zmianie");
        EXPECT_EQ(shown->Nip, "5260250274");
        EXPECT_EQ(shown->Regon, c.regon);
        EXPECT_EQ(shown->BuyerAddress.Street, "Krótka 3"_w);
        // The town was not touched and still stands beside the edited street.
        EXPECT_EQ(shown->BuyerAddress.City, "Warszawa");
        // There is no shipping address of its own, so it follows the buyer's, unsaved street
        // included.
        EXPECT_EQ(shown->ShippingAddress.Street, "Krótka 3"_w);
        EXPECT_EQ(shown->Contacts, std::vector<std::string>{"Telefon=601 200 300"});
        ASSERT_TRUE(shown->Account);
        EXPECT_EQ(shown->Account->Number, "61109010140000071219812874");
        // For a company that the block does not show there is no answer, so its edits cannot end
        // up on another company's printout.
        EXPECT_FALSE(f.frame.ShownCompanyOf("Beta"));

        // The printout of the company takes the block, the store stays.
        const CompanyPrintServices services{.Companies = &f.stores.companies,
                                            .Shown = [&f](std::string_view identifier) {
                                                return f.frame.ShownCompanyOf(identifier);
                                            }};
        const CompanyPrintData printed = GatherCompanyForPrint(services, c.identifier, false);
        EXPECT_EQ(printed.Nip, "5260250274");
        EXPECT_EQ(printed.Street, "Krótka 3"_w);
        EXPECT_EQ(printed.Regon, c.regon);
        EXPECT_EQ(printed.Contacts, std::vector<std::string>{"Telefon=601 200 300"});
        // The bank was never edited: it comes from the stored accounts and must not get lost when
        // the block's data are used.
        EXPECT_EQ(printed.Bank, "Bank Polski");
        EXPECT_EQ(f.stores.Dump(), stored);
    }
}

}  // namespace
}  // namespace orv::trade::test
