#pragma once

// The search criteria of employees: the organizer card criteria and the
// consent to data processing.

#include "model/search/card_criteria.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace orv::model {

class TSzukaczPracownik : public TSzukaczNotatnik {
public:
    // Zgoda: "Dowolnie", "Jest", "Nie ma".
    static constexpr std::uint8_t kConsentAny = 0;
    static constexpr std::uint8_t kConsentGiven = 1;
    static constexpr std::uint8_t kConsentMissing = 2;

    // Stored after the organizer card criteria.
    std::uint8_t Zgoda = kConsentAny;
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
