/*
 * Tests three small services: building a company symbol from a pattern, reading a kind code from
 * text, and offering to add Zus to the companies. The first two are plain calls with expected
 * results. The offer works on a settings store and a company store, asks through a hooks object
 * with a prepared answer, and is run several times on the same stores, so each step depends on
 * what the one before left there.
 */
#include "app/migration/utility_services.h"

#include "model/bank_accounts.h"
#include "platform/win1250.h"
#include "store/text_ini_file.h"
#include "util/errors.h"

#include <gtest/gtest.h>

using namespace orv::literals;
using orv::app::CompanySymbolFields;
using orv::app::MakeCompanySymbol;

namespace {

TEST(CompanySymbolTest, FillsThePatternAndTrimsItsPunctuation)
{
    // The quotation marks in Name and Nip are there to be dropped from the symbol.
    const CompanySymbolFields full{.Name = "\"Żuraw\" sp. z o.o."_w,
                                   .Street = "Długa 5"_w,
                                   .PostCode = "00-950",
                                   .City = "Łódź"_w,
                                   .Nip = "\"123-456-32-18\""};
    const CompanySymbolFields noStreet{.Name = "Żuraw"_w, .Street = "", .PostCode = "", .City = "", .Nip = ""};
    EXPECT_EQ(MakeCompanySymbol(orv::app::kDefaultCompanySymbolPattern, full), "Żuraw sp. z o.o.; Długa 5"_w);
    // An empty street would leave the pattern's "; " at the end, which must be trimmed.
    EXPECT_EQ(MakeCompanySymbol(orv::app::kDefaultCompanySymbolPattern, noStreet), "Żuraw"_w);
    EXPECT_EQ(MakeCompanySymbol("NIP", full), "123-456-32-18");
    // Any letter case; a value naming a word is not replaced again.
    const CompanySymbolFields wordy{.Name = "Miasto", .Street = "", .PostCode = "", .City = "X", .Nip = ""};
    // "nazwa" gives "Miasto" and "MIASTO" gives "X"; replacing inside the inserted value would
    // give "X-X".
    EXPECT_EQ(MakeCompanySymbol("nazwa-MIASTO", wordy), "Miasto-X");
}

TEST(KindCodeTest, ReadsDecimalCodesOnly)
{
    EXPECT_EQ(orv::app::KindCodeFromText("205"), 205);
    // Digits followed by other characters are an error, not 2, and empty text is an error, not 0.
    EXPECT_THROW((void)orv::app::KindCodeFromText("2x"), orv::util::ConvertError);
    EXPECT_THROW((void)orv::app::KindCodeFromText(""), orv::util::ConvertError);
}

// Gives the same prepared answer to every question until the test changes it, and records what was
// asked and added.
class AnsweringHooks : public orv::app::ZusCompanyHooks {
public:
    orv::app::ZusAnswer Ask(const std::string& question) override
    {
        questions.push_back(question);
        return answer;
    }
    void CompanyAdded(const std::string& section) override { added.push_back(section); }
    orv::app::ZusAnswer answer;
    std::vector<std::string> questions;
    std::vector<std::string> added;
};

TEST(ZusOfferTest, AddsTheCompanyWithTheShippedAccountsOrRemembersTheRefusal)
{
    orv::store::TTextIniFile settings({});
    orv::store::TTextIniFile companies({});
    orv::util::TStringList accounts;
    accounts.Add("Społeczne=83 1010 1023 0000 2613 9510 0000"_w);
    accounts.Add("Zdrowotne=78 1010 1023 0000 2613 9520 0000"_w);
    AnsweringHooks hooks;

    // No with the box ticked: nothing added, never asked again.
    hooks.answer = {.Yes = false, .DontAskAgain = true};
    EXPECT_FALSE(orv::app::OfferZusCompany({settings, companies}, accounts, hooks));
    EXPECT_FALSE(companies.SectionExists("Zus"));
    // Also false, but the count below stays at 1, so the refusal came from the settings and not
    // from a new question.
    EXPECT_FALSE(orv::app::OfferZusCompany({settings, companies}, accounts, hooks));
    EXPECT_EQ(hooks.questions.size(), 1u);

    // Without this the remembered refusal would end the next offer before any question.
    settings.DeleteKey("ostatnie", "niepyt.dodzus");
    hooks.answer = {.Yes = true, .DontAskAgain = false};
    EXPECT_TRUE(orv::app::OfferZusCompany({settings, companies}, accounts, hooks));
    EXPECT_EQ(hooks.questions.back(), "Czy chcesz dodać Zus do listy Firm?"_w);
    EXPECT_EQ(companies.ReadString("Zus", "Nazwa", ""), "Zus");
    EXPECT_TRUE(companies.ReadBool("Zus", "Zus", false));
    orv::model::TKontaLista list;
    // The accounts are stored as one text; reading it back through the model checks that each name
    // kept its own number.
    list.SetAsString(companies.ReadString("Zus", "Konta", ""));
    ASSERT_EQ(list.Count(), 2);
    const orv::model::TKonto* social = list.FindByNumber("83 1010 1023 0000 2613 9510 0000");
    ASSERT_NE(social, nullptr);
    EXPECT_EQ(social->Name, "Społeczne"_w);
    const orv::model::TKonto* health = list.FindByNumber("78 1010 1023 0000 2613 9520 0000");
    ASSERT_NE(health, nullptr);
    EXPECT_EQ(health->Name, "Zdrowotne");
    EXPECT_EQ(hooks.added, std::vector<std::string>{"Zus"});
    // The default is true, so false shows that the key deleted above was written again.
    EXPECT_FALSE(settings.ReadBool("ostatnie", "niepyt.dodzus", true));
}

}  // namespace
