/*
 * Runs the load, save and delete operations of the company page on real stores and a folder tree,
 * with the card, the page host, the prompts and the card remover replaced by recorders. Loading
 * fills the fake card and notes the loaded identifier; saving compares that with the identifier
 * now in the field to choose a plain save, a rename or a replacement. Each test therefore loads a
 * company before it saves or deletes. The host's call list shows the order of the steps, and dumps
 * of the database show that a refused save wrote nothing.
 */
#include "trade/companies/company_page.h"

#include "platform/win1250.h"
#include "trade/commands/document_deletion.h"
#include "util/text/text_helpers.h"

#include "trade_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace orv::trade {
namespace {

using namespace orv::literals;

// The fields of a company card, read from and written to its section.
class FakeCompanyFrame : public CompanyFrame {
public:
    explicit FakeCompanyFrame(store::TBiggerIniFile& companies) : companies_(companies) {}
    std::string IdentifierText() const override { return identifier; }
    void SetIdentifierText(const std::string& value) override { identifier = value; }
    std::string LoadedIdentifier() const override { return loaded; }
    void SetLoadedIdentifier(const std::string& value) override { loaded = value; }
    // A key absent from the section is read as an empty string, so after a load all four fields
    // have an entry, even for a company that does not exist.
    void LoadCompany() override
    {
        loaded = identifier;
        for (const char* key : {"Nazwa", "Ulica", "Miasto", "NIP"})
            fields[key] = companies_.ReadString(identifier, key, "");
    }
    // Writes under the trimmed identifier in the field, not the loaded one; moving or deleting the
    // old section is left to the page. Keys outside the fields map are not touched.
    void SaveCompany() override
    {
        for (const auto& [key, value] : fields)
            companies_.WriteString(util::Trim(identifier), key, value);
    }
    // The test sets problems beforehand: empty text lets the save go on, other text makes the page
    // ask. The options are kept to show which checks were requested.
    std::string Check(const CompanyCheckOptions& options) override
    {
        checks.push_back(options);
        return problems;
    }
    std::string FieldText(CompanyField field) const override
    {
        // The method is const, so it reads with at(), which throws for a missing key; LoadCompany
        // must have run first.
        switch (field) {
        case CompanyField::kFullName: return fields.at("Nazwa");
        case CompanyField::kStreet: return fields.at("Ulica");
        case CompanyField::kCity: return fields.at("Miasto");
        default: return identifier;
        }
    }
    void Focus(CompanyField field) override { focused.push_back(field); }

    std::string identifier, loaded, problems;
    std::map<std::string, std::string> fields;
    std::vector<CompanyCheckOptions> checks;
    std::vector<CompanyField> focused;

private:
    store::TBiggerIniFile& companies_;
};

class RecordingPageHost : public CompanyPageHost {
public:
    void FocusOkButton() override { calls.push_back("focus ok"); }
    void MakeOkDefault() override { calls.push_back("ok default"); }
    bool OpeningInProgress() const override { return false; }
    void ShowOrganizerCompanies() override { calls.push_back("organizer"); }
    bool CompanyDataMissing(const std::string&) override { return missing; }
    void BeginCardChange(const std::string& old) override { calls.push_back("begin " + old); }
    // Puts the new identifier before the old one, so a save without rename gives "end
    // Kowalski<Kowalski".
    void EndCardChange(const std::string& now, const std::string& old) override
    {
        calls.push_back("end " + now + "<" + old);
    }
    void UpdateCompanyDocuments(const std::string& id) override { calls.push_back("update " + id); }
    void MoveCompanyDocuments(const std::string& old, const std::string& now, bool replacing) override
    {
        // The suffix tells a merge into an existing company from a plain rename.
        calls.push_back("move " + old + ">" + now + (replacing ? " replacing" : ""));
    }
    void CompanyRenamed(const std::string& old, const std::string& now) override
    {
        calls.push_back("renamed " + old + ">" + now);
    }
    void ReloadList() override { calls.push_back("reload"); }
    void CloseEditor() override { calls.push_back("close"); }
    void AutoSaveNow() override { calls.push_back("autosave"); }
    bool missing = false;
    std::vector<std::string> calls;
};

class RecordingRemover : public CardRemover {
public:
    // Records the section number and the key as one text, such as "150:Nowak".
    void RemoveCard(model::SectionCode kind, const std::string& key) override
    {
        removed.push_back(std::to_string(model::ToInt(kind)) + ":" + key);
    }
    std::vector<std::string> removed;
};

class CompanyPageTest : public testing::Test {
protected:
    // Kowalski has name, street and city, while Nowak lacks the street; the focus test depends on
    // that gap. "Moja firma" is the own company, which the page refuses to replace or delete.
    void SetUp() override
    {
        store::TBiggerIniFile& companies = db_.companies;
        companies.WriteString("Kowalski", "Nazwa", "Jan Kowalski");
        companies.WriteString("Kowalski", "Ulica", "Długa 5"_w);
        companies.WriteString("Kowalski", "Miasto", "Kraków"_w);
        companies.WriteString("Nowak", "Nazwa", "Anna Nowak");
        companies.WriteString("Nowak", "Miasto", "Gdańsk"_w);
        companies.WriteString("Moja firma", "Nazwa", "Orvanta sp. z o.o.");
        for (const char* id : {"Kowalski", "Nowak", "Moja firma"})
            folders_.Root().Values().Add(id);
    }
    // Each call builds a new set of pointers to the same fixture members, so a test may change one
    // pointer without affecting later calls. The settings store stands in as the second company
    // store.
    CompanyPageServices Services()
    {
        return {.Frame = &frame_,
                .Host = &host_,
                .Prompts = &prompts_,
                .Stores = {.Companies = &db_.companies, .SecondCompanies = &db_.settings, .Folders = &folders_}};
    }
    // Prompt texts are recorded in Windows-1250; they are converted so that tests can compare them
    // with plain UTF-8 literals.
    std::vector<std::string> Shown() const
    {
        std::vector<std::string> texts;
        for (const std::string& text : prompts_.Texts())
            texts.push_back(platform::Win1250ToUtf8(text));
        return texts;
    }
    bool InTree(const char* id) { return !folders_.FoldersOfValue(id).empty(); }

    // Must stay ahead of frame_, which is constructed with a reference to its companies store.
    test::CompanyStores db_;
    util::TTrTree folders_;
    FakeCompanyFrame frame_{db_.companies};
    RecordingPageHost host_;
    test::RecordingPrompts prompts_;
};

// The full path of a save without rename: load, edit, save, then load again into another card.
TEST_F(CompanyPageTest, LoadedCompanySavesAndLoadsBack)
{
    LoadCompanyPage("Kowalski", Services());
    EXPECT_EQ(frame_.LoadedIdentifier(), "Kowalski");
    EXPECT_EQ(frame_.fields["Nazwa"], "Jan Kowalski");
    EXPECT_TRUE(frame_.focused.empty());
    EXPECT_EQ(host_.calls, std::vector<std::string>{"ok default"});

    host_.calls.clear();
    frame_.fields["Nazwa"] = "Jan Kowalski i Syn";
    frame_.fields["NIP"] = "525-000-00-00";
    EXPECT_EQ(SaveCompanyPage(Services()), CompanySaveOutcome::kSaved);
    // The store work lies between begin and end, the editor closes before end, and the automatic
    // save comes last, when the change is complete.
    EXPECT_EQ(host_.calls, (std::vector<std::string>{"focus ok", "organizer", "begin Kowalski", "update Kowalski",
                                                     "close", "end Kowalski<Kowalski", "autosave"}));
    EXPECT_TRUE(prompts_.shown.empty());

    // A fresh card holds no values of its own, so what it shows after loading can only come from
    // the store.
    FakeCompanyFrame again(db_.companies);
    CompanyPageServices services = Services();
    services.Frame = &again;
    LoadCompanyPage("Kowalski", services);
    EXPECT_EQ(again.fields["Nazwa"], "Jan Kowalski i Syn");
    EXPECT_EQ(again.fields["NIP"], "525-000-00-00");
    EXPECT_EQ(again.fields["Miasto"], "Kraków"_w);
}

// The first empty field is sought in the order name, street, city. "Pusta" has no section, so the
// name is already empty; Nowak has a name but no street; Kowalski has all three filled and ends at
// the city.
TEST_F(CompanyPageTest, MissingAddressSendsTheFocusToTheFirstEmptyField)
{
    struct Case {
        const char* id;
        CompanyField focus;
    } const cases[] = {{"Pusta", CompanyField::kFullName},
                       {"Nowak", CompanyField::kStreet},
                       {"Kowalski", CompanyField::kCity}};
    // The host, not the card, says whether data is missing. That is how Kowalski, complete in the
    // store, still gets the focus on the city.
    host_.missing = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The cases share one card, so the focus of the previous case has to go first.
        frame_.focused.clear();
        LoadCompanyPage(c.id, Services());
        EXPECT_EQ(frame_.focused, std::vector<CompanyField>{c.focus});
    }
}

TEST_F(CompanyPageTest, NewIdentifierRenamesTheCompanyEverywhere)
{
    LoadCompanyPage("Kowalski", Services());
    host_.calls.clear();
    // The outer blanks test the trimming: the section, the tree entry and the loaded identifier
    // are all expected as "Kowalski Sp. J.".
    frame_.identifier = "  Kowalski Sp. J. ";
    EXPECT_EQ(SaveCompanyPage(Services()), CompanySaveOutcome::kSaved);
    EXPECT_FALSE(db_.companies.SectionExists("Kowalski"));
    EXPECT_EQ(db_.companies.ReadString("Kowalski Sp. J.", "Nazwa", ""), "Jan Kowalski");
    EXPECT_TRUE(InTree("Kowalski Sp. J."));
    EXPECT_FALSE(InTree("Kowalski"));
    EXPECT_EQ(frame_.LoadedIdentifier(), "Kowalski Sp. J.");
    // The documents are updated under the old identifier first, then under the new one, and only
    // then moved. The list is reloaded after the rename is announced and before the editor closes.
    EXPECT_EQ(host_.calls, (std::vector<std::string>{"focus ok", "organizer", "begin Kowalski", "update Kowalski",
                                                     "update Kowalski Sp. J.", "move Kowalski>Kowalski Sp. J.",
                                                     "renamed Kowalski>Kowalski Sp. J.", "reload", "close",
                                                     "end Kowalski Sp. J.<Kowalski", "autosave"}));

    // Only the letter case changed: no rename.
    host_.calls.clear();
    // The loaded identifier is now "Kowalski Sp. J.", which differs from this one in case only.
    // "reload" occurs in the call list of a rename but not of a plain save, so its count tells the
    // two apart.
    frame_.identifier = "KOWALSKI SP. J.";
    EXPECT_EQ(SaveCompanyPage(Services()), CompanySaveOutcome::kSaved);
    EXPECT_EQ(std::count(host_.calls.begin(), host_.calls.end(), "reload"), 0);
}

TEST_F(CompanyPageTest, ReplacingAnotherCompanyIsAskedAndMergesItsDocuments)
{
    LoadCompanyPage("Kowalski", Services());
    // Taken after loading, so the comparison below covers just the refused save.
    const auto before = db_.Dump();
    frame_.identifier = "Nowak";
    prompts_.answer = util::kPromptNo;
    EXPECT_EQ(SaveCompanyPage(Services()), CompanySaveOutcome::kRefused);
    EXPECT_EQ(Shown(), std::vector<std::string>{"Firma „Nowak” już istnieje.\r\nCzy chcesz ją zamienić?"});
    EXPECT_EQ(db_.Dump(), before);

    prompts_.answer = util::kPromptYes;
    host_.calls.clear();
    // Gives the replaced company a section in the second store too, to show that a replacement
    // clears it there as well.
    db_.settings.WriteString("Nowak", "Dok", "1");
    EXPECT_EQ(SaveCompanyPage(Services()), CompanySaveOutcome::kSaved);
    EXPECT_FALSE(db_.companies.SectionExists("Kowalski"));
    EXPECT_EQ(db_.companies.ReadString("Nowak", "Nazwa", ""), "Jan Kowalski");
    // The replaced company's own data is gone, not mixed in.
    EXPECT_EQ(db_.companies.ReadString("Nowak", "Miasto", ""), "Kraków"_w);
    EXPECT_FALSE(db_.settings.SectionExists("Nowak"));
    EXPECT_TRUE(InTree("Nowak"));
    EXPECT_FALSE(InTree("Kowalski"));
    // Only this one call is looked for, since the suffix is what marks a merge; the order of the
    // others is covered by the rename test.
    EXPECT_NE(std::find(host_.calls.begin(), host_.calls.end(), "move Kowalski>Nowak replacing"), host_.calls.end());
}

// Each row stops the save for a different reason: a target that may not be replaced, a blank
// identifier, or check problems answered with No. All must return kRefused with an unchanged
// database.
TEST_F(CompanyPageTest, RefusedSavesLeaveTheStoresAsTheyWere)
{
    struct Case {
        const char* name;
        const char* identifier;
        const char* problems;
        const char* shown;
        CompanyField focus;
    } const cases[] = {
        {"own company, any case", "MOJA FIRMA", "", "Tej firmy nie można zamienić.", CompanyField::kFirstInvalid},
        {"empty identifier", "   ", "", "Nie określono identyfikatora firmy.", CompanyField::kIdentifier},
        {"check answered No", "Kowalski", "Brak NIP.", "Brak NIP.\n\nCzy mimo wszystko chcesz kontynuować?",
         CompanyField::kFirstInvalid},
    };
    // One load serves all rows, since a refused save leaves Kowalski as the loaded company.
    LoadCompanyPage("Kowalski", Services());
    const auto before = db_.Dump();
    prompts_.answer = util::kPromptNo;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prompts_.shown.clear();
        frame_.focused.clear();
        frame_.identifier = c.identifier;
        frame_.problems = c.problems;
        EXPECT_EQ(SaveCompanyPage(Services()), CompanySaveOutcome::kRefused);
        EXPECT_EQ(Shown(), std::vector<std::string>{c.shown});
        // A row with kFirstInvalid and no problems makes no claim about the focus. The own company
        // row is such a case and is skipped; "Brak NIP." also has kFirstInvalid, but its text is
        // not empty, so its focus is compared.
        if (c.focus != CompanyField::kFirstInvalid || *c.problems) {
            EXPECT_EQ(frame_.focused, std::vector<CompanyField>{c.focus});
        }
        EXPECT_EQ(db_.Dump(), before);
    }
    // The social-insurance card's address checks are relaxed.
    db_.companies.WriteBool("Kowalski", "Zus", true);
    // The last row left a problem text behind, and with the prompt still answering No it would
    // refuse this save too.
    frame_.problems.clear();
    frame_.identifier = "Kowalski";
    EXPECT_EQ(SaveCompanyPage(Services()), CompanySaveOutcome::kSaved);
    // The earlier saves added entries as well; the last one belongs to the save just made.
    EXPECT_TRUE(frame_.checks.back().RelaxedAddress);
    EXPECT_FALSE(frame_.checks.back().OwnCompany);
}

TEST_F(CompanyPageTest, DeletingTakesTheCompanyAsLoaded)
{
    RecordingRemover remover;
    LoadCompanyPage("Moja firma", Services());
    // The own company is refused with a notice only: the single text shown is no question, and the
    // remover is not reached.
    EXPECT_EQ(DeleteOpenCompany(Services(), remover, true), CompanyDeleteOutcome::kRefused);
    EXPECT_EQ(Shown(), std::vector<std::string>{"Tej firmy nie można usunąć."});

    LoadCompanyPage("Nowak", Services());
    frame_.identifier = "Kowalski";  // typed, not saved
    prompts_.shown.clear();
    prompts_.answer = util::kPromptNo;
    EXPECT_EQ(DeleteOpenCompany(Services(), remover, true), CompanyDeleteOutcome::kDeclined);
    // An assertion, because the next line reads element 0.
    ASSERT_EQ(prompts_.shown.size(), 1u);
    // The question has to name the loaded company. Naming the typed "Kowalski" would ask about one
    // company and delete another.
    EXPECT_NE(Shown()[0].find("„Nowak”"), std::string::npos) << Shown()[0];
    EXPECT_TRUE(remover.removed.empty());
    prompts_.answer = util::kPromptYes;
    EXPECT_EQ(DeleteOpenCompany(Services(), remover, true), CompanyDeleteOutcome::kDeleted);
    // One entry for three attempts: neither the refused nor the declined deletion reached the
    // remover.
    EXPECT_EQ(remover.removed, std::vector<std::string>{"150:Nowak"});
}

}  // namespace
}  // namespace orv::trade
