#pragma once

// The search criteria of employees: the organizer card criteria and the
// consent to data processing.

#include "model/search/card_criteria.h"

#include <memory>
#include <string>
#include <vector>

namespace orv::model {

class TSzukaczPracownik : public TSzukaczNotatnik {
public:
    // Stored after the organizer card criteria: the consent is recorded
    // ("Jest") or not ("Nie ma").
    TriState Zgoda = TriState::kAny;
    // Not stored: with the users function on, only users pass (the
    // own-company users view of the employee list).
    bool UsersOnly = false;

    using TSzukaczNotatnik::TSzukaczNotatnik;

    void ExchangeFields() override;
    void SyncWithForm(TCriteriaEditor& editor, SyncDirection direction) override;
};

class TSzukaczeListaPracownik : public TSzukaczeListaNotatnik {
public:
    using TSzukaczeListaNotatnik::TSzukaczeListaNotatnik;

    std::unique_ptr<util::TStrObj> NewItem() const override;
    SectionCode GetKindCode() const override { return SectionCode::kEmployee; }
    // The organizer card controls, then "Zgoda na przetwarzanie:".
    std::vector<std::string> CreateControlList() const override;
};

}  // namespace orv::model
