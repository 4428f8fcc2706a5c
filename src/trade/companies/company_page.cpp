/*
 * Loads, saves and deletes the company open in the company frame, with the frame holding the
 * fields, the host doing the window's and the documents' work, and the stores holding the data.
 * Saving compares the typed identifier with the loaded one to tell a plain save from a rename or a
 * replacement. All questions and refusals come before the first change to the stores, and the
 * changes then run in a fixed order. Deleting goes by the loaded identifier and hands the removal
 * to the card remover.
 */
#include "trade/companies/company_page.h"

#include "platform/win1250.h"
#include "trade/commands/document_deletion.h"
#include "util/text/locale_compare.h"
#include "util/text/text_helpers.h"

namespace orv::trade {

using namespace orv::literals;
using model::SectionCode;
using util::PromptButtons;
using util::PromptKind;

namespace {

constexpr std::string_view kOwnCompany = "Moja firma";

void RemoveEverywhere(util::TTrTree& folders, const std::string& identifier)
{
    // Repeats until the tree reports nothing more to remove, because one identifier can stand in
    // several folders.
    while (folders.RemoveValue(identifier)) {}
}

}  // namespace

// Outer spaces and case do not matter, so " moja FIRMA " is the own company too.
bool IsOwnCompany(std::string_view identifier) { return util::AnsiSameText(util::Trim(identifier), kOwnCompany); }

bool CompanyExists(const CompanyPageStores& stores, const std::string& identifier)
{
    if (identifier.empty())
        return false;
    if (stores.Companies && stores.Companies->SectionExists(identifier))
        return true;
    // An identifier listed only in the folder tree counts as taken, even without a section in the
    // store.
    return stores.Folders && !stores.Folders->FoldersOfValue(identifier).empty();
}

void LoadCompanyPage(const std::string& identifier, const CompanyPageServices& services)
{
    CompanyFrame& frame = *services.Frame;
    frame.SetIdentifierText(identifier);
    frame.LoadCompany();
    // The focus goes to the first blank field of name and street. If both are filled it goes to
    // the city, also when only the postal code is missing, as CompanyField has no value for that.
    if (services.Host->CompanyDataMissing(identifier)) {
        for (CompanyField field : {CompanyField::kFullName, CompanyField::kStreet}) {
            if (util::Trim(frame.FieldText(field)).empty()) {
                frame.Focus(field);
                services.Host->MakeOkDefault();
                return;
            }
        }
        frame.Focus(CompanyField::kCity);
    }
    services.Host->MakeOkDefault();
}

CompanySaveOutcome SaveCompanyPage(const CompanyPageServices& services)
{
    CompanyFrame& frame = *services.Frame;
    CompanyPageHost& host = *services.Host;
    util::UserPrompts& prompts = *services.Prompts;
    const CompanyPageStores& stores = services.Stores;

    // Must come before the identifier is read below, so that the checks of the field being left
    // have already run.
    host.FocusOkButton();
    if (!host.OpeningInProgress())
        host.ShowOrganizerCompanies();

    const std::string newId = util::Trim(frame.IdentifierText());
    const std::string oldId = frame.LoadedIdentifier();
    // Case is ignored, so going from "Abc" to "ABC" is a plain save. A new company has an empty
    // old identifier and therefore counts as renamed.
    const bool renamed = !util::AnsiSameText(newId, oldId);
    // Worked out here because the section is erased further down, while MoveCompanyDocuments still
    // needs the answer after that.
    const bool replacing = renamed && stores.Companies && stores.Companies->SectionExists(newId);

    if (renamed && CompanyExists(stores, newId)) {
        if (IsOwnCompany(newId)) {
            prompts.Show("Tej firmy nie można zamienić."_w, util::PromptKind::kInformation, util::PromptButtons::kOk);
            return CompanySaveOutcome::kRefused;
        }
        const std::string question = "Firma „"_w + newId + "” już istnieje."_w + "\r\n" + "Czy chcesz ją zamienić?"_w;
        if (prompts.Show(question, util::PromptKind::kWarning, util::PromptButtons::kYesNo) != util::kPromptYes)
            return CompanySaveOutcome::kRefused;
    }
    // An empty identifier gets past the check above, since CompanyExists answers false for it.
    if (newId.empty()) {
        prompts.Show("Nie określono identyfikatora firmy."_w, util::PromptKind::kWarning, util::PromptButtons::kOk);
        frame.Focus(CompanyField::kIdentifier);
        return CompanySaveOutcome::kRefused;
    }
    // Read under the old identifier, as the section has not been renamed yet.
    const bool zus = stores.Companies && !oldId.empty() && stores.Companies->ReadBool(oldId, "Zus", false);
    const std::string problems = frame.Check({.RelaxedAddress = zus, .OwnCompany = IsOwnCompany(newId)});
    if (!problems.empty()) {
        const std::string question = problems + "\n\nCzy mimo wszystko chcesz kontynuować?"_w;
        if (prompts.Show(question, util::PromptKind::kWarning, util::PromptButtons::kYesNo) != util::kPromptYes) {
            frame.Focus(CompanyField::kFirstInvalid);
            return CompanySaveOutcome::kRefused;
        }
    }

    // From here on nothing returns early, so each BeginCardChange is followed by its
    // EndCardChange. It has to precede the store changes to take the record as it stood.
    host.BeginCardChange(oldId);
    host.UpdateCompanyDocuments(oldId);
    if (renamed) {
        host.UpdateCompanyDocuments(newId);
        // The old holder of the name is cleared away first, so that the rename below finds the
        // name free in the store and the tree.
        if (replacing) {
            // The replaced company's data goes; its documents join the
            // renamed company's below.
            stores.Companies->EraseSection(newId);
            if (stores.SecondCompanies)
                stores.SecondCompanies->EraseSection(newId);
            if (stores.Folders)
                RemoveEverywhere(*stores.Folders, newId);
        }
        if (!oldId.empty() && stores.Companies && stores.Companies->SectionExists(oldId))
            stores.Companies->RenameSection(oldId, newId);
        if (!oldId.empty() && stores.Folders)
            stores.Folders->RenameValue(oldId, newId);
        host.MoveCompanyDocuments(oldId, newId, replacing);
        host.CompanyRenamed(oldId, newId);
        // The frame has to know the new name from now on: a later save compares against it and
        // DeleteOpenCompany deletes by it.
        frame.SetLoadedIdentifier(newId);
    }
    // Written after the rename, since with a replacement an earlier save under the new identifier
    // would be lost in the erase above.
    frame.SaveCompany();
    if (renamed)
        host.ReloadList();
    host.CloseEditor();
    host.EndCardChange(newId, oldId);
    // Comes last so that the automatic save takes in the finished change.
    host.AutoSaveNow();
    return CompanySaveOutcome::kSaved;
}

CompanyDeleteOutcome DeleteOpenCompany(const CompanyPageServices& services, CardRemover& remover, bool rowSelected)
{
    const std::string identifier = services.Frame->LoadedIdentifier();
    // Tested before the row selection, so the own company gets its message even when no row is
    // selected.
    if (IsOwnCompany(identifier)) {
        services.Prompts->Show("Tej firmy nie można usunąć."_w, util::PromptKind::kInformation,
                               util::PromptButtons::kOk);
        return CompanyDeleteOutcome::kRefused;
    }
    if (!rowSelected || identifier.empty())
        return CompanyDeleteOutcome::kNothing;
    services.Host->ShowOrganizerCompanies();
    if (services.Prompts->Show(DeleteQuestion(SectionCode::kCompanies, identifier), util::PromptKind::kQuestion,
                               util::PromptButtons::kYesNo) != util::kPromptYes)
        return CompanyDeleteOutcome::kDeclined;
    // The identifier was copied above, so closing the editor first does not affect which card is
    // removed.
    services.Host->CloseEditor();
    remover.RemoveCard(SectionCode::kCompanies, identifier);
    return CompanyDeleteOutcome::kDeleted;
}

}  // namespace orv::trade
