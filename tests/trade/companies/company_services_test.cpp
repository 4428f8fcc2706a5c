/*
 * Exercises the functions behind the company list: picking identifiers by office flags, refusing
 * bad names, creating a company through prompts, and reading or saving a person's name according
 * to the login. The fixture puts five companies in two places, as sections of the company file and
 * as identifiers in the folder tree. Scripted prompts supply the typed answers and record the
 * questions and warnings. Google Test builds a new fixture for each test, so what one test writes
 * does not reach the next.
 */
#include "trade/companies/company_services.h"

#include "platform/win1250.h"

#include "trade_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orv::trade {
namespace {

using namespace orv::literals;

// Copies the list into a vector, which std::sort can order and EXPECT_EQ can compare and print as
// a whole.
std::vector<std::string> Names(const util::TStringList& list)
{
    std::vector<std::string> out;
    for (int i = 0; i < list.Count(); ++i)
        out.push_back(list[i]);
    return out;
}

class CompanyServicesTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The section name is the identifier and "Nazwa" the full name, so the two may differ, as
        // "Kowalski" and "Jan Kowalski" do. Polish letters need _w because the stored strings are
        // Windows-1250 while the literals here are UTF-8.
        store::TBiggerIniFile& companies = db_.companies;
        companies.WriteString("Kowalski", "Nazwa", "Jan Kowalski");
        companies.WriteString("US Kraków"_w, "US", "1");
        companies.WriteString("ZUS", "ZUS", "1");
        companies.WriteString("Urząd dziwny"_w, "US", "1");
        companies.WriteString("Urząd dziwny"_w, "ZUS", "1");
        companies.WriteString("Moja firma", "Nazwa", "Orvanta sp. z o.o.");
        // The tree must list the same identifiers as the file has sections. A company added to
        // this setup belongs in both places and changes the count of 5 expected below.
        for (const std::string& id : {"Kowalski"_w, "US Kraków"_w, "ZUS"_w, "Urząd dziwny"_w, "Moja firma"_w})
            folders_.Root().Values().Add(id);
        // The root takes ownership of the folder, which starts without companies. Finding one in
        // "Hurt" later therefore proves that the call under test filed it there.
        auto branch = std::make_unique<util::TTrItem>();
        branch->SetName("Hurt");
        folders_.Root().Children().Add(std::move(branch));
    }

    test::CompanyStores db_;
    util::TTrTree folders_;
    orv::test::RecordingPrompts prompts_;
};

TEST_F(CompanyServicesTest, OfficeFlagsSplitTheIdentifiers)
{
    // With no filter given the flags play no part, so the company with both flags is counted too.
    EXPECT_EQ(CreateCompanyNameList(folders_, &db_.companies).Count(), 5);
    struct Case {
        OfficeFilter filter;
        std::vector<std::string> expected;
    };
    // A company marked both as a tax office and as the social insurance
    // office is in none of the three lists.
    for (const Case& c : {Case{{false, false}, {"Kowalski", "Moja firma"}}, Case{{true, false}, {"US Kraków"_w}},
                          Case{{false, true}, {"ZUS"}}}) {
        std::vector<std::string> got = Names(CreateCompanyNameList(folders_, &db_.companies, c.filter));
        // Sorting both sides keeps the order of the list out of this check.
        std::sort(got.begin(), got.end());
        std::vector<std::string> expected = c.expected;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(got, expected) << c.filter.TaxOffices << c.filter.SocialInsurance;
    }
}

TEST_F(CompanyServicesTest, RefusedIdentifiersSayWhyInPolish)
{
    struct Case {
        std::string typed;
        std::string refusal;  // UTF-8; empty: accepted
    };
    // In Windows-1250 the bytes 0x95, 0x96 and 0x97 are the bullet, the en dash and the em dash,
    // and a name with one of them is refused. Byte 0x94, a closing quotation mark, is their close
    // neighbour and is accepted.
    for (const Case& c :
         {Case{"  Nowak  ", ""}, Case{"   ", "Podaj nazwę nowej firmy."}, Case{"", "Podaj nazwę nowej firmy."},
          Case{"Nowak\r\nS.A.", "Nazwa firmy musi mieścić się w jednym wierszu."},
          Case{"Nowak\nS.A.", "Nazwa firmy musi mieścić się w jednym wierszu."},
          Case{"Nowak \x95 Syn", "Nazwa firmy nie może zawierać znaków •, – ani —."},
          Case{"Nowak \x96 Syn", "Nazwa firmy nie może zawierać znaków •, – ani —."},
          Case{"Nowak \x97 Syn", "Nazwa firmy nie może zawierać znaków •, – ani —."}, Case{"Łódź \x94 Kraków"_w, ""}}) {
        EXPECT_EQ(platform::Win1250ToUtf8(NewCompanyRefusal(c.typed)), c.refusal) << c.typed;
    }
}

TEST_F(CompanyServicesTest, NewCompanyIsWrittenAndFiledInTheChosenFolder)
{
    // The blanks around the typed name must be gone from the identifier, the section, the stored
    // "Nazwa" and the tree alike.
    prompts_.values = {"  Nowak i Syn  "};
    const auto result = NewCompany({.Companies = &db_.companies, .Folders = &folders_}, prompts_, "Hurt");
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->Created);
    EXPECT_EQ(result->Identifier, "Nowak i Syn");
    EXPECT_EQ(db_.companies.ReadString("Nowak i Syn", "Nazwa", ""), "Nowak i Syn");
    EXPECT_TRUE(folders_.FolderContains("Nowak i Syn", "Hurt"));
    // The new company is listed twice in the tree: in the chosen folder and among the root's
    // identifiers.
    EXPECT_GE(folders_.Root().Values().IndexOf("Nowak i Syn"), 0);
    ASSERT_EQ(prompts_.asked.size(), 1U);
    EXPECT_EQ(prompts_.asked[0].Caption, "Nowa firma");
    EXPECT_EQ(platform::Win1250ToUtf8(prompts_.asked[0].Prompt), "Podaj nazwę nowej firmy:");
    // The existing identifiers are offered for completion.
    EXPECT_NE(std::find(prompts_.asked[0].Items.begin(), prompts_.asked[0].Items.end(), "Kowalski"),
              prompts_.asked[0].Items.end());
}

TEST_F(CompanyServicesTest, ExistingIdentifierOpensThatCompanyUntouched)
{
    // Typed in another case: the company is found, its name stays.
    prompts_.values = {"kowalski"};
    // A dump taken before the call and compared afterwards catches a write to other keys as well,
    // not just to the ones read below.
    const auto before = db_.Dump();
    const auto result = NewCompany({.Companies = &db_.companies, .Folders = &folders_}, prompts_, "Hurt");
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->Created);
    EXPECT_EQ(result->Identifier, "Kowalski");
    EXPECT_EQ(db_.Dump(), before);
    // The folder argument counts for a new company; one that already exists is not filed into it.
    EXPECT_FALSE(folders_.FolderContains("Kowalski", "Hurt"));
    EXPECT_EQ(db_.companies.ReadString("Kowalski", "Nazwa", ""), "Jan Kowalski");
}

TEST_F(CompanyServicesTest, BadInputIsToldAndAskedAgainNothingCreatedOnCancel)
{
    // A line break, a bullet, only blanks, then the user gives up.
    prompts_.values = {"Nowak\r\nSyn", "Nowak \x95 Syn", "    "};
    const auto before = db_.Dump();
    const int listed = folders_.Root().Values().Count();
    // Three answers are refused with a warning. The fourth question finds no scripted answer left,
    // which counts as giving up, hence 4 questions, 3 warnings and an empty result.
    EXPECT_FALSE(NewCompany({.Companies = &db_.companies, .Folders = &folders_}, prompts_, ""));
    EXPECT_EQ(db_.Dump(), before);
    EXPECT_EQ(folders_.Root().Values().Count(), listed);
    ASSERT_EQ(prompts_.shown.size(), 3U);
    for (const auto& shown : prompts_.shown)
        EXPECT_EQ(shown.Kind, util::PromptKind::kWarning);
    // The question comes back with what was typed.
    ASSERT_EQ(prompts_.asked.size(), 4U);
    EXPECT_EQ(prompts_.asked[1].Value, "Nowak\r\nSyn");
}

TEST_F(CompanyServicesTest, PersonNamesFollowTheLoginAndTheRight)
{
    db_.companies.WriteString("Moja firma", "Odeb", "Anna Stored");
    struct Case {
        const char* what;
        PersonSession session;
        std::string issuer, all;
        bool savingStores;
    };
    // The session holds, in order, whether users are on, the login name and the right. Without the
    // right the two readers part: the issuer falls back to the stored name, while the other still
    // gives the login name, and saving is ignored.
    for (const Case& c : {
             Case{"users off", {false, "", false}, "Anna Stored", "Anna Stored", true},
             Case{"nobody logged in", {true, "", false}, "Anna Stored", "Anna Stored", true},
             Case{"user with the right", {true, " Jan Nowak ", true}, "Jan Nowak", "Jan Nowak", true},
             Case{"user without the right", {true, "Jan Nowak", false}, "Anna Stored", "Jan Nowak", false},
         }) {
        // Restores the stored name, since the case before may have replaced it with "Ewa Saved".
        db_.companies.WriteString("Moja firma", "Odeb", "Anna Stored");
        EXPECT_EQ(ReadPersonNames(db_.companies, c.session), c.issuer) << c.what;
        EXPECT_EQ(ReadPersonNamesAll(db_.companies, c.session), c.all) << c.what;
        WritePersonNamesChecked(db_.companies, c.session, "Ewa Saved");
        EXPECT_EQ(db_.companies.ReadString("Moja firma", "Odeb", ""), c.savingStores ? "Ewa Saved" : "Anna Stored")
            << c.what;
    }
    // A typed caretaker is remembered only while nobody is logged in.
    WritePersonNames(db_.companies, {true, "Jan Nowak", true}, "Piotr Typed");
    EXPECT_EQ(db_.companies.ReadString("Moja firma", "Odeb", ""), "Anna Stored");
    WritePersonNames(db_.companies, {true, "", false}, "Piotr Typed");
    EXPECT_EQ(db_.companies.ReadString("Moja firma", "Odeb", ""), "Piotr Typed");
}

TEST(CapitalizePersonNameTest, FirstHyphenBreaksAWordTheSecondDoesNot)
{
    struct Case {
        std::string typed, expected;
    };
    // In "jan kowalski-nowak-wiśniewska" the first hyphen makes "nowak" into "Nowak", while the
    // part after the second keeps its small letter. "łucja żak" checks that letters outside ASCII
    // are raised in Windows-1250 as well.
    for (const Case& c : {Case{"jan kowalski-nowak", "Jan Kowalski-Nowak"},
                          Case{"jan kowalski-nowak-wiśniewska"_w, "Jan Kowalski-Nowak-wiśniewska"_w},
                          Case{"anna", "Anna"}, Case{"łucja żak"_w, "Łucja Żak"_w}, Case{"", ""}}) {
        EXPECT_EQ(CapitalizePersonName(c.typed), c.expected) << c.typed;
    }
}

}  // namespace
}  // namespace orv::trade
