// The companies section (150): a listed company opened with Enter on the
// main window's right part, saved with OK and Ctrl+S, deleted with the
// delete command; "Moja firma" on the same card; a new name keeps the old
// one in the company's invoices; the company's categories in the panel;
// the new command asking for the identifier.

#include "editor_window_fixture.h"

#include "controls/categories/category_panel.h"
#include "finance/receivables/company_documents.h"
#include "finance/receivables/company_finance.h"
#include "finance/receivables/receivable.h"
#include "finance/receivables/session_receivables.h"
#include "model/named_addresses.h"
#include "trade/companies/ui/company_card.h"
#include "trade/companies/ui/company_frame.h"
#include "util/folders/folder_tree.h"

#include <QAction>
#include <QGroupBox>
#include <QToolButton>

namespace orv::trade::ui {
namespace {

// Serializes one address with the same list class the store's "Adr" value is read through, so a
// test can compare whole stored strings. SetUp's records and the expected values both come from
// here, so they differ only when the street, postal code or city differs.
std::string AddressKey(const std::string& street, const std::string& postalCode, const std::string& city)
{
    model::TAdresyLista addresses;
    addresses.SetAsString("");
    // GetItem(0) is used without adding an item first, so this relies on the list having its first
    // entry after SetAsString.
    addresses.GetItem(0)->Street = street;
    addresses.GetItem(0)->PostalCode = postalCode;
    addresses.GetItem(0)->City = city;
    return addresses.GetAsString();
}

// Replaces the field's text as a user would: everything is selected first, so the first typed
// character overwrites the old value instead of extending it. The keys go to the inner memo, not
// to the field around it. Settle runs before the return, so a caller can read IsChanged or press
// OK at once.
void TypeOver(controls::TPullMemo3* field, const QString& text)
{
    field->setFocus();
    field->SelectAll();
    TypeText(field->GetMemo(), text);
    orv::test::Settle();
}

// Adds the companies' side to the editor fixture: a finance service over the session's
// receivables, the links the card works through, and two listed companies. Closing the editor in
// TearDown matters, because the card is given pointers to members of this class.
class CompanyCardTest : public EditorWindowTest {
protected:
    void SetUp() override
    {
        // The base comes first: the session, window_ and commands_ used below belong to it.
        EditorWindowTest::SetUp();
        app::Session& session = session_.Get();
        receivables_ = std::make_unique<finance::SessionReceivables>(session);
        // CompanyFinance is built on *receivables_, so the receivables must exist before it and
        // outlive it.
        finance_ = std::make_unique<finance::CompanyFinance>(*receivables_, [] { return true; });
        // Folders points at the window's live company tree, the same one AddCompany fills and the
        // delete test inspects. Services left null or empty are those these tests run without; the
        // two callbacks given reload the list and count saves of the own company.
        links_ = {.Folders = &window_->Company().StartState().CompanyTree,
                  .Employees = nullptr,
                  .HostMemory = &hosts_,
                  .FrameServices = {.Debts = finance_.get(),
                                    .DocumentsUpdate = finance_.get(),
                                    .CardChanges = nullptr,
                                    .Regon = nullptr,
                                    .FolderSink = nullptr,
                                    .EntryOpen = {},
                                    .ReloadList = [this] { window_->ReloadCompaniesList(); },
                                    .OwnCompanySaved = [this] { ++ownCompanySaved_; },
                                    .ListFolder = {}},
                  .BeginChange = {},
                  .EndChange = {},
                  .MoveDocuments = {},
                  .AutoSave = {}};
        // Only the address is handed over, so links_ has to be a member and not a local of SetUp.
        commands_->SetCompanyLinks(&links_);
        AddCompany(kHurt, "Hurtownia Żak"_w);
        AddCompany("Beta", "Beta S.A.");
        session.Adresy().WriteString(kHurt, "NIP", "5260250995");
    }
    void TearDown() override
    {
        // Members of this class are destroyed before those of the base. Closing the card here
        // keeps an open one from outliving links_, finance_ and hosts_.
        commands_->CloseEditor();
        EditorWindowTest::TearDown();
    }

    // A company needs two things to be listed: its record in the store and its identifier in a
    // folder of the tree, here the root. Nothing is reloaded, so callers go to the section
    // afterwards.
    void AddCompany(const std::string& identifier, const std::string& name)
    {
        store::TBiggerIniFile& companies = session_.Get().Adresy();
        companies.WriteString(identifier, "Nazwa", name);
        companies.WriteString(identifier, "Adr", AddressKey("ul. Długa 5"_w, "31-150", "Kraków"_w));
        window_->Company().StartState().CompanyTree.Root().Values().Add(identifier);
    }
    // The companies section, the company's row chosen.
    void ChooseRow(const std::string& identifier)
    {
        // A failed ASSERT leaves only this helper, not the calling test, which then runs on.
        ASSERT_TRUE(window_->GoToSection(SectionCode::kCompanies));
        const std::vector<std::string>& keys = window_->EntryKeys();
        const auto row = std::find(keys.begin(), keys.end(), identifier);
        ASSERT_NE(row, keys.end()) << "the list does not name the company";
        // The keys stand in the order of the list's rows, so the offset of the found key is the
        // row number.
        window_->SelectEntry(static_cast<int>(row - keys.begin()));
    }
    // The row chosen and Enter pressed.
    TCompanyCard* OpenCard(const std::string& identifier)
    {
        ChooseRow(identifier);
        EntryList()->setFocus();
        QTest::keyClick(EntryList(), Qt::Key_Return);
        // EXPECT is used because ASSERT cannot stand in a function that returns a value; callers
        // check for null instead. The wait is met by any open card, so a test that already had one
        // open must also check which company it now shows.
        EXPECT_TRUE(QTest::qWaitFor([this] { return commands_->OpenCompanyCard() != nullptr; }, 5000));
        return commands_->OpenCompanyCard();
    }
    QAction* Action(const char* name) { return window_->findChild<QAction*>(name); }
    std::string Stored(const std::string& identifier, const char* key)
    {
        return session_.Get().Adresy().ReadString(identifier, key, "<none>");
    }
    // Reads the keys of the entry list as it stands, so the answer means something only while the
    // companies section is shown.
    bool Listed(const std::string& identifier)
    {
        const std::vector<std::string>& keys = window_->EntryKeys();
        return std::find(keys.begin(), keys.end(), identifier) != keys.end();
    }

    // Identifier and first name are the same text for this company. "Beta" has the name "Beta
    // S.A.", so tests with it can tell the key from the name.
    const std::string kHurt = "Hurtownia Żak"_w;
    // Declared before finance_ so that it is destroyed after it.
    std::unique_ptr<finance::SessionReceivables> receivables_;
    std::unique_ptr<finance::CompanyFinance> finance_;
    CompanyFrameHostMemory hosts_;
    CompanyCardLinks links_;
    int ownCompanySaved_ = 0;
};

// Saves one card by two routes, the OK button and the window's save action, and expects the same
// result: the address stored, the card closed and no question asked.
TEST_F(CompanyCardTest, AListedCompanyOpensOnTheCardAndSavesWithOkAndCtrlS)
{
    TCompanyCard* card = OpenCard(kHurt);
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->isVisible());
    // The card is a child inside the main window, not a window of its own.
    EXPECT_TRUE(window_->isAncestorOf(card));
    TFirma& frame = card->Frame();
    EXPECT_EQ(frame.findChild<QGroupBox*>("gb")->title(), "Firma");
    EXPECT_EQ(frame.cbNazwa()->GetText(), "Hurtownia Żak"_w);
    EXPECT_EQ(frame.cbUlica()->GetText(), "ul. Długa 5"_w);
    // Filling the fields from the record must not count as a change, or closing an untouched card
    // would ask about saving.
    EXPECT_FALSE(card->IsChanged());

    // A new street, OK: stored, and the card closes.
    TypeOver(frame.cbUlica(), "ul. Krótka 7");
    EXPECT_TRUE(card->IsChanged());
    QTest::mouseClick(card->findChild<QPushButton*>("btnFirmyOK"), Qt::LeftButton);
    // The store is read straight after the click, so the save has to finish within it. Only the
    // closing of the card may come later, hence the wait on the next line.
    EXPECT_EQ(Stored(kHurt, "Adr"), AddressKey("ul. Krótka 7"_w, "31-150", "Kraków"_w));
    EXPECT_TRUE(QTest::qWaitFor([this] { return commands_->OpenCompanyCard() == nullptr; }));
    EXPECT_TRUE(Listed(kHurt));

    // Ctrl+S of the main window saves the card the same way.
    card = OpenCard(kHurt);
    ASSERT_NE(card, nullptr);
    TypeOver(card->Frame().cbUlica(), "Rynek 1");
    Action("aSave")->trigger();
    EXPECT_EQ(Stored(kHurt, "Adr"), AddressKey("Rynek 1", "31-150", "Kraków"_w));
    EXPECT_TRUE(QTest::qWaitFor([this] { return commands_->OpenCompanyCard() == nullptr; }));
    // Nothing was asked on the way.
    EXPECT_TRUE(prompts_.shown.empty()) << prompts_.shown.front().Text;
}

TEST_F(CompanyCardTest, ChangesLeftOnTheCardAreAskedAboutBeforeAnotherCompanyOpens)
{
    TCompanyCard* card = OpenCard(kHurt);
    ASSERT_NE(card, nullptr);
    TypeOver(card->Frame().cbUlica(), "ul. Porzucona 1");
    // "No": the change goes, the other company opens.
    prompts_.answers = {util::kPromptNo};
    // The question appears while this call opens the other company, so its answer had to be set
    // before. The first card is still open here, which is why the name on the new one is checked
    // next.
    card = OpenCard("Beta");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->Frame().cbNazwa()->GetText(), "Beta S.A.");
    ASSERT_EQ(prompts_.shown.size(), 1u);
    EXPECT_EQ(prompts_.shown[0].Text, "Czy zapisać zmiany w firmie „Hurtownia Żak”?"_w);
    EXPECT_EQ(Stored(kHurt, "Adr"), AddressKey("ul. Długa 5"_w, "31-150", "Kraków"_w));
}

// Deletes one company without documents and one named by an invoice. Both leave the list and the
// tree, but only the first loses its record.
TEST_F(CompanyCardTest, TheDeleteCommandRemovesTheCompanyButKeepsTheRecordItsDocumentsName)
{
    // An invoice names "Beta": its index keeps the record.
    session_.Get().Faktury().WriteString(kFirst, "Odbior", "Beta");
    finance::LinkDocument(*receivables_, {.Add = true, .Kind = SectionCode::kSalesInvoice, .Key = kFirst});
    // Linking the invoice writes the company's "Dok" index. Checking it here makes sure the record
    // kept further down is kept for that reason.
    ASSERT_NE(Stored("Beta", "Dok"), "<none>");

    for (const std::string& identifier : {kHurt, std::string("Beta")}) {
        ChooseRow(identifier);
        prompts_.answers = {util::kPromptYes};
        ASSERT_TRUE(Action("aDelete")->isEnabled());
        Action("aDelete")->trigger();
        EXPECT_FALSE(Listed(identifier));
        // Zero folders means the identifier is gone from the whole tree, not just from the list
        // shown.
        EXPECT_EQ(window_->Company().StartState().CompanyTree.FoldersOfValue(identifier).size(), 0u);
        EXPECT_EQ(commands_->OpenCompanyCard(), nullptr);
    }
    // The tree is written with the next autosave.
    EXPECT_TRUE(window_->Company().StartState().CompanyTree.Modified());
    EXPECT_FALSE(session_.Get().Adresy().SectionExists(kHurt));
    // The invoice still refers to "Beta" by identifier, so the record with its name has to stay
    // readable.
    EXPECT_EQ(Stored("Beta", "Nazwa"), "Beta S.A.");
    ASSERT_GE(prompts_.shown.size(), 1u);
    // The compared text stops before the first Polish letter of the word, so the literal needs no
    // _w.
    EXPECT_NE(prompts_.shown[0].Text.find("Czy na pewno chcesz usun"), std::string::npos) << prompts_.shown[0].Text;
}

TEST_F(CompanyCardTest, DeclinedDeletionKeepsTheCompany)
{
    ChooseRow(kHurt);
    prompts_.answers = {util::kPromptNo};
    Action("aDelete")->trigger();
    EXPECT_TRUE(Listed(kHurt));
    EXPECT_EQ(Stored(kHurt, "Nazwa"), "Hurtownia Żak"_w);
}

TEST_F(CompanyCardTest, TheNewCommandMakesACompanyOrOpensTheExistingOne)
{
    ASSERT_TRUE(window_->GoToSection(SectionCode::kCompanies));
    QAction* create = Action("aNew");
    ASSERT_TRUE(create->isEnabled());

    // The spaces around the identifier are deliberate: it has to be stored and listed as "Nowak i
    // Syn", without them.
    prompts_.values = {"  Nowak i Syn "};
    create->trigger();
    ASSERT_TRUE(QTest::qWaitFor([this] { return commands_->OpenCompanyCard() != nullptr; }, 5000));
    EXPECT_EQ(commands_->OpenCompanyCard()->Identifier(), "Nowak i Syn");
    // A new company starts with its identifier as its name.
    EXPECT_EQ(Stored("Nowak i Syn", "Nazwa"), "Nowak i Syn");
    EXPECT_TRUE(Listed("Nowak i Syn"));
    ASSERT_FALSE(prompts_.asked.empty());
    EXPECT_EQ(prompts_.asked.back().Caption, "Nowa firma");
    commands_->CloseEditor();

    // An identifier that exists opens that company; its name stays.
    prompts_.values = {"beta"};
    create->trigger();
    ASSERT_TRUE(QTest::qWaitFor([this] { return commands_->OpenCompanyCard() != nullptr; }, 5000));
    // "beta" was typed, yet the card is that of "Beta": existing identifiers are matched without
    // regard to case, so no second record appears.
    EXPECT_EQ(commands_->OpenCompanyCard()->Identifier(), "Beta");
    EXPECT_EQ(Stored("Beta", "Nazwa"), "Beta S.A.");
}

TEST_F(CompanyCardTest, TheOwnCompanyOpensInItsLayoutAndItsSaveRenamesTheCaption)
{
    AddCompany("Moja firma", "Pracownia Dąb"_w);
    ASSERT_TRUE(window_->GoToSection(SectionCode::kCompanies));
    // Not a listed company.
    window_->Company().StartState().CompanyTree.Root().Values().Clear();
    // With the tree emptied there is no row to press Enter on, so the card is opened by its key.
    ASSERT_TRUE(commands_->OpenDocument(SectionCode::kCompanies, "Moja firma", {}));
    TCompanyCard* card = commands_->OpenCompanyCard();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->Frame().LayoutMode(), 4);
    EXPECT_TRUE(card->Frame().findChild<controls::TPullMemo3*>("cbFirma")->GetReadOnly());
    // The own company needs its NIP and REGON.
    card->Frame().findChild<controls::TPullMemo3*>("cbNIP")->SetText("6762468549");
    card->Frame().findChild<controls::TPullMemo3*>("cbREGON")->SetText("351558390");
    TypeOver(card->Frame().cbNazwa(), "Pracownia Buk");
    EXPECT_TRUE(card->Confirm());
    EXPECT_EQ(Stored("Moja firma", "Nazwa"), "Pracownia Buk");
    // One confirmed save calls OwnCompanySaved exactly once.
    EXPECT_EQ(ownCompanySaved_, 1);
}

TEST_F(CompanyCardTest, ANewNameLeavesTheInvoicesWithTheNameAndNipTheyWereIssuedWith)
{
    store::TBiggerIniFile& invoices = session_.Get().Faktury();
    invoices.WriteString(kFirst, "Odbior", kHurt);
    // The link is what lets a change of the company find this invoice later.
    finance::LinkDocument(*receivables_, {.Add = true, .Kind = SectionCode::kSalesInvoice, .Key = kFirst});

    // A new street only: the invoice keeps following the card.
    TCompanyCard* card = OpenCard(kHurt);
    ASSERT_NE(card, nullptr);
    TypeOver(card->Frame().cbUlica(), "ul. Krótka 7");
    ASSERT_TRUE(card->Confirm());
    // "NazNIP" is written only when the invoice has to part from the card; a change of street
    // alone must not do that.
    EXPECT_FALSE(invoices.ValueExists(kFirst, "NazNIP"));

    // A new name: the invoice keeps the old one.
    card = OpenCard(kHurt);
    ASSERT_NE(card, nullptr);
    TypeOver(card->Frame().cbNazwa(), "Hurtownia Żak i Syn");
    ASSERT_TRUE(card->Confirm());
    EXPECT_EQ(Stored(kHurt, "Nazwa"), "Hurtownia Żak i Syn"_w);
    // The value is the old name, a tab and the NIP stored in SetUp. It has to be taken before the
    // new name overwrites the record.
    EXPECT_EQ(invoices.ReadString(kFirst, "NazNIP", ""), "Hurtownia Żak\t5260250995"_w);
}

TEST_F(CompanyCardTest, TheCardShowsTheCompanysDebtFromItsDocuments)
{
    // An unpaid invoice of 250,00 names "Beta".
    store::TBiggerIniFile& invoices = session_.Get().Faktury();
    invoices.WriteString(kFirst, "Odbior", "Beta");
    finance::TDlug dlug;
    dlug.Amount = Currency::FromDouble(250);
    // The amount is stored with the invoice, not with the company; the link on the next line leads
    // the card from "Beta" to it.
    dlug.SaveToDocument(SectionCode::kSalesInvoice, kFirst, false, *receivables_);
    finance::LinkDocument(*receivables_, {.Add = true, .Kind = SectionCode::kSalesInvoice, .Key = kFirst});
    TCompanyCard* card = OpenCard("Beta");
    ASSERT_NE(card, nullptr);
    auto* debt = card->Frame().findChild<QPushButton*>("btnDlug");
    ASSERT_NE(debt, nullptr);
    EXPECT_NE(controls::FromQString(debt->text()).find("250,00"), std::string::npos) << debt->text().toStdString();
    // Bold marks a debt. The button is disabled with and without one here, so the font is what
    // tells the two cases apart.
    EXPECT_TRUE(debt->font().bold());
    // Without the payment window the amount shows, the button says why it
    // cannot be clicked.
    EXPECT_FALSE(debt->isEnabled());
    EXPECT_FALSE(debt->toolTip().isEmpty());
    // A company without documents owes nothing.
    card = OpenCard(kHurt);
    ASSERT_NE(card, nullptr);
    // Looked up again, because the earlier pointer belongs to the card of "Beta".
    debt = card->Frame().findChild<QPushButton*>("btnDlug");
    EXPECT_FALSE(debt->isEnabled());
    EXPECT_FALSE(debt->font().bold());
}

TEST_F(CompanyCardTest, TheCategoryPanelShowsAndKeepsTheCompanysCategories)
{
    session_.Get().Adresy().WriteString("Beta", "Kateg", "Stały klient"_w);
    ChooseRow("Beta");
    auto* panel = window_->findChild<controls::TKategoriaPanel*>("pnlKategoria");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetText(), "Stały klient"_w);
    EXPECT_TRUE(window_->findChild<QToolButton*>("btnKategorie")->isVisibleTo(window_.get()));
    ChooseRow(kHurt);
    // kHurt has no categories, so the panel has to be emptied and not keep those of the row chosen
    // before.
    EXPECT_EQ(panel->GetText(), "");
    panel->SetText("Hurt");
    // Emitted by hand in place of a user's edit. The text has to land in the record of the row
    // chosen last, kHurt.
    emit panel->changed();
    EXPECT_EQ(Stored(kHurt, "Kateg"), "Hurt");
}

}  // namespace
}  // namespace orv::trade::ui
