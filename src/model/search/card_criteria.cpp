/*
 * Carries search criteria between the objects, their stored fields and the editor form, and builds
 * the lists that offer them. Each class lets its base act first and then adds its own part, so the
 * stored order and the order of controls follow the class hierarchy. The lists create criteria of
 * the matching type and hand them the services, which are needed to tell whether the users
 * function is on.
 */
#include "model/search/card_criteria.h"

#include "platform/win1250.h"

namespace orv::model {

using namespace orv::util;
using namespace orv::literals;
namespace names = criteria_controls;

TriState TriStateOfIndex(int index)
{
    return index == 1 ? TriState::kYes : index == 2 ? TriState::kNo : TriState::kAny;
}

// ---- TSzukaczBase ---------------------------------------------------------------------

void TSzukaczBase::ExchangeFields()
{
    // The order of these calls is the stored layout: moving or inserting one would make existing
    // texts read into the wrong fields.
    TSzukacz::ExchangeFields();
    FieldStrings(Kategorie);
    FieldStrings(Foldery);
    FieldBool(FolderyOn);
}

void TSzukaczBase::SyncWithForm(TCriteriaEditor& editor, SyncDirection direction)
{
    TSzukacz::SyncWithForm(editor, direction);
    if (direction == SyncDirection::kFromForm) {
        Kategorie = editor.Values(names::kCategories);
        Foldery = editor.Values(names::kFolders);
        FolderyOn = editor.Checked(names::kFoldersOn);
    } else {
        editor.SetValues(names::kCategories, Kategorie);
        editor.SetValues(names::kFolders, Foldery);
        editor.SetChecked(names::kFoldersOn, FolderyOn);
    }
}

// ---- TSzukaczNotatnik -----------------------------------------------------------------

void TSzukaczNotatnik::ExchangeFields()
{
    TSzukaczBase::ExchangeFields();
    FieldBool(FirmaAll);
    FieldBool(UsersOn);
    FieldStrings(Users);
    // All is stored but has no control in SyncWithForm, so editing a criterion in the form leaves
    // it as it was.
    FieldBool(All);
}

void TSzukaczNotatnik::SyncWithForm(TCriteriaEditor& editor, SyncDirection direction)
{
    TSzukaczBase::SyncWithForm(editor, direction);
    if (direction == SyncDirection::kFromForm) {
        // Only index 1 means all companies; any other index, also that of no selection, gives the
        // chosen company.
        FirmaAll = editor.ItemIndex(names::kCompanies) == 1;
        UsersOn = editor.Checked(names::kUsersOn);
        Users = editor.Values(names::kUsers);
    } else {
        editor.SetItemIndex(names::kCompanies, FirmaAll ? 1 : 0);
        editor.SetChecked(names::kUsersOn, UsersOn);
        editor.SetValues(names::kUsers, Users);
    }
}

// The prefix is needed because the member UsersOn hides the function of the same name. While the
// users function is on, All has no effect here and the other conditions decide.
bool TSzukaczNotatnik::MatchesAll() const { return All && !model::UsersOn(services_); }

// ---- Lists ------------------------------------------------------------------------------

std::unique_ptr<TStrObj> TSzukaczeListaBase::NewItem() const { return std::make_unique<TSzukaczBase>(); }

std::vector<std::string> TSzukaczeListaBase::CreateControlList() const
{
    std::vector<std::string> controls = TSzukaczeLista::CreateControlList();
    controls.emplace_back(names::kCategoriesLabel);
    if (flags_.WithFolders)
        controls.emplace_back(names::kFoldersOn);
    return controls;
}

int TSzukaczeListaBase::GetHelpContext(bool forSecondaryChooser) const
{
    return forSecondaryChooser ? kSecondaryHelpContext : kEditorHelpContext;
}

std::unique_ptr<TStrObj> TSzukaczeListaNotatnik::NewItem() const
{
    // The criterion only keeps the pointer, so the services must outlive it.
    return std::make_unique<TSzukaczNotatnik>(Services());
}

std::vector<std::string> TSzukaczeListaNotatnik::CreateControlList() const
{
    std::vector<std::string> controls = TSzukaczeListaBase::CreateControlList();
    if (Flags().WithCompanies)
        controls.emplace_back(names::kCompaniesLabel);
    // Unlike the default criteria, which depend on the flags alone, this control also needs the
    // users function to be on.
    if (Flags().WithUsers && UsersOn(Services()))
        controls.emplace_back(names::kUsersOn);
    return controls;
}

void TSzukaczeListaNotatnik::ResetToDefaults()
{
    TSzukaczeListaBase::ResetToDefaults();
    auto add = [this](std::string name, bool firmaAll, bool usersOn, bool all) {
        std::unique_ptr<TSzukacz> criterion = NewCriterion();
        // The cast raises std::bad_cast for another type, so a derived list must create criteria
        // derived from TSzukaczNotatnik.
        auto& card = dynamic_cast<TSzukaczNotatnik&>(*criterion);
        card.Nazwa = std::move(name);
        card.FirmaAll = firmaAll;
        card.UsersOn = usersOn;
        card.All = all;
        Add(std::move(criterion));
    };
    if (Flags().WithCompanies)
        add("Wszystkie Firmy", true, false, false);
    // UsersOn with an empty Users list sets no condition on people while the users function is on;
    // All covers the time when it is off.
    if (Flags().WithUsers)
        add("Wszyscy Użytkownicy"_w, false, true, true);
    if (Flags().WithCompanies && Flags().WithUsers)
        add("Wszystko", true, true, true);
}

}  // namespace orv::model
