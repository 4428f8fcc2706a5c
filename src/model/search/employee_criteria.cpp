/*
 * Adds the consent state to the organizer card criteria. In storage, form exchange and control
 * list alike, the base class goes first and the consent follows.
 */
#include "model/search/employee_criteria.h"

namespace orv::model {

using namespace orv::util;

void TSzukaczPracownik::ExchangeFields()
{
    TSzukaczNotatnik::ExchangeFields();
    // UsersOnly is touched neither here nor in SyncWithForm, so code that wants the users view has
    // to set it on the criterion itself.
    FieldByte(Zgoda);
}

void TSzukaczPracownik::SyncWithForm(TCriteriaEditor& editor, SyncDirection direction)
{
    TSzukaczNotatnik::SyncWithForm(editor, direction);
    if (direction == SyncDirection::kFromForm)
        Zgoda = TriStateOfIndex(editor.ItemIndex(criteria_controls::kConsent));
    else
        editor.SetItemIndex(criteria_controls::kConsent, static_cast<int>(Zgoda));
}

std::unique_ptr<TStrObj> TSzukaczeListaPracownik::NewItem() const
{
    return std::make_unique<TSzukaczPracownik>(Services());
}

std::vector<std::string> TSzukaczeListaPracownik::CreateControlList() const
{
    std::vector<std::string> controls = TSzukaczeListaNotatnik::CreateControlList();
    controls.emplace_back(criteria_controls::kConsentLabel);
    return controls;
}

}  // namespace orv::model
