/*
 * Keeps the list of company identifiers and the person remembered for the own company. NewCompany
 * asks for an identifier until NewCompanyRefusal has no objection, looks for an existing company,
 * and only then writes the record and the folder entry. The person functions choose between the
 * logged-in user and a single stored name, each with its own rule about rights. PersonNameLinks
 * wraps them for callers that have only callbacks, fetching the store and the session anew on each
 * call.
 */
#include "trade/companies/company_services.h"

#include "platform/win1250.h"
#include "trade/goods/goods_maintenance.h"
#include "trade/goods/goods_queries.h"
#include "util/text/locale_compare.h"
#include "util/text/text_helpers.h"

namespace orv::trade {

using namespace orv::literals;

namespace {

// The same text as kOwnCompanyIdentifier of the printouts; both name the own company's section, so
// they must stay equal.
constexpr std::string_view kOwnCompany = "Moja firma";
constexpr std::string_view kPersonKey = "Odeb";

// The identifier of the tree's root or of the store equal to the text, case
// aside; empty when there is none.
std::string ExistingIdentifier(const NewCompanyStores& stores, const std::string& text)
{
    // The tree is searched first because it gives back its own spelling: typing "abc" finds "ABC"
    // and returns "ABC".
    if (stores.Folders) {
        const util::TStringList& all = stores.Folders->Root().Values();
        for (int i = 0; i < all.Count(); ++i)
            if (util::AnsiSameText(all[i], text))
                return all[i];
    }
    // Catches a company that has a record but is not in the tree's root; the text is returned as
    // typed.
    if (stores.Companies && stores.Companies->SectionExists(text))
        return text;
    return {};
}

}  // namespace

util::TStringList CreateCompanyNameList(const util::TTrTree& folders, store::TBiggerIniFile* companies,
                                        std::optional<OfficeFilter> filter)
{
    util::TStringList names;
    names.Assign(folders.Root().Values());
    // Without a store the flags cannot be read, so the whole list is returned even when a filter
    // is given.
    if (!filter || !companies)
        return names;
    // Runs from the end because Delete shifts the later items down; going forward would skip the
    // item after each deleted one.
    for (int i = names.Count() - 1; i >= 0; --i) {
        const std::string& name = names[i];
        // Both flags must match. A filter for tax offices only drops a company flagged both "US"
        // and "ZUS", and a filter with both wishes false keeps only companies that are neither.
        if (companies->ReadBool(name, "US", false) != filter->TaxOffices ||
            companies->ReadBool(name, "ZUS", false) != filter->SocialInsurance)
            names.Delete(i);
    }
    return names;
}

std::string NewCompanyRefusal(std::string_view identifier)
{
    switch (CheckListName(identifier)) {
    case ListNameFault::kNone: return {};
    case ListNameFault::kEmpty: return "Podaj nazwę nowej firmy."_w;
    case ListNameFault::kLineBreak: return "Nazwa firmy musi mieścić się w jednym wierszu."_w;
    case ListNameFault::kSeparator: return "Nazwa firmy nie może zawierać znaków •, – ani —."_w;
    }
    // Reached only by a value that no case above names.
    return {};
}

std::optional<NewCompanyResult> NewCompany(const NewCompanyStores& stores, util::UserPrompts& prompts,
                                           const std::string& folder)
{
    util::TStringList known;
    if (stores.Folders)
        known.Assign(stores.Folders->Root().Values());
    util::ValueQuestion question{.Caption = "Nowa firma", .Prompt = "Podaj nazwę nowej firmy:"_w};
    for (int i = 0; i < known.Count(); ++i)
        question.Items.push_back(known[i]);
    // An existing identifier is acceptable here: it opens that company.
    question.Accepts = [](const std::string&) { return true; };
    std::string identifier;
    for (;;) {
        // Cancelling leaves before anything is written, on the first question or after any
        // refusal.
        const std::optional<std::string> answer = prompts.AskValue(question);
        if (!answer)
            return std::nullopt;
        const std::string refusal = NewCompanyRefusal(*answer);
        if (refusal.empty()) {
            identifier = util::Trim(*answer);
            break;
        }
        prompts.Show(refusal, util::PromptKind::kWarning, util::PromptButtons::kOk);
        // The refused text goes back untrimmed, so the user can correct it instead of typing it
        // again.
        question.Value = *answer;
    }
    // Must come before the hooks and writes below: an existing company keeps its name and folder,
    // and no change is recorded for it.
    if (std::string existing = ExistingIdentifier(stores, identifier); !existing.empty())
        return NewCompanyResult{.Identifier = std::move(existing), .Created = false};
    // Runs before the first write, so the hook still sees the state without the company;
    // AfterCreate runs once both the record and the folder entry are made.
    if (stores.BeforeCreate)
        stores.BeforeCreate(identifier);
    if (stores.Companies)
        stores.Companies->WriteString(identifier, "Nazwa", identifier);
    if (stores.Folders)
        MoveItemToFolder(*stores.Folders, {.NewFolder = folder, .Name = identifier, .CreateFolder = true});
    if (stores.AfterCreate)
        stores.AfterCreate(identifier);
    return NewCompanyResult{.Identifier = identifier, .Created = true};
}

std::string ReadPersonNames(store::TBiggerIniFile& companies, const PersonSession& session)
{
    // All three conditions are needed. A logged-in user without the right gets the stored person,
    // not their own name.
    if (session.UsersOn && !session.LoggedIn.empty() && session.MayIssue)
        return util::Trim(session.LoggedIn);
    return companies.ReadString(kOwnCompany, kPersonKey, "");
}

std::string ReadPersonNamesAll(store::TBiggerIniFile& companies, const PersonSession& session)
{
    // Asks neither for the right nor whether users are on: a login name is enough.
    if (!session.LoggedIn.empty())
        return util::Trim(session.LoggedIn);
    return companies.ReadString(kOwnCompany, kPersonKey, "");
}

void WritePersonNamesChecked(store::TBiggerIniFile& companies, const PersonSession& session, const std::string& name)
{
    // Skips only a logged-in user without the right; with nobody logged in the name is stored.
    if (!session.LoggedIn.empty() && !session.MayIssue)
        return;
    companies.WriteString(kOwnCompany, kPersonKey, name);
}

void WritePersonNames(store::TBiggerIniFile& companies, const PersonSession& session, const std::string& name)
{
    // Stricter than WritePersonNamesChecked: even a user with the right does not change the stored
    // person here.
    if (session.LoggedIn.empty())
        companies.WriteString(kOwnCompany, kPersonKey, name);
}

std::string PersonNameLinks::Issuer() const
{
    store::TBiggerIniFile* companies = Companies ? Companies() : nullptr;
    return companies ? ReadPersonNames(*companies, Now()) : std::string();
}

std::string PersonNameLinks::ForDefaults() const
{
    store::TBiggerIniFile* companies = Companies ? Companies() : nullptr;
    return companies ? ReadPersonNamesAll(*companies, Now()) : std::string();
}

bool PersonNameLinks::RemembersIssuer() const
{
    const PersonSession now = Now();
    // The exact opposite of the test that makes WritePersonNamesChecked skip its write; change the
    // two together.
    return now.LoggedIn.empty() || now.MayIssue;
}

void PersonNameLinks::CaretakerTyped(const std::string& name) const
{
    if (store::TBiggerIniFile* companies = Companies ? Companies() : nullptr)
        WritePersonNames(*companies, Now(), name);
}

std::string CapitalizePersonName(std::string_view text)
{
    std::string out(text);
    const std::size_t hyphen = out.find('-');
    // Blanked so that CapitalizeWords sees a word break here: "anna nowak-lis" goes in as "anna
    // nowak lis". The hyphen is put back at the same position, 10, which relies on the text
    // keeping its length.
    if (hyphen != std::string::npos)
        out[hyphen] = ' ';
    out = util::CapitalizeWords(out);
    if (hyphen != std::string::npos)
        out[hyphen] = '-';
    return out;
}

}  // namespace orv::trade
