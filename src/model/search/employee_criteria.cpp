#include "model/search/employee_criteria.h"

#include <algorithm>

namespace orv::model {

using namespace orv::util;

void TSzukaczPracownik::ExchangeFields()
{
    TSzukaczNotatnik::ExchangeFields();
    FieldByte(Zgoda);
}

void TSzukaczPracownik::SyncWithForm(TCriteriaEditor& editor, SyncDirection direction)
{
    TSzukaczNotatnik::SyncWithForm(editor, direction);
    if (direction == SyncDirection::kFromForm)
        Zgoda = static_cast<std::uint8_t>(std::clamp(editor.ItemIndex(criteria_controls::kConsent), 0, 2));
    else
        editor.SetItemIndex(criteria_controls::kConsent, Zgoda);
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
