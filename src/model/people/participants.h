#pragma once

// The participants of a task: a person (a choice of an employee) with a
// role.  A participant has no key and no change time of its own.
//
// Stored fields: the person's company as a raw text, the person's text
// form, the role.  Reading gives the company to the person (which forgets
// its key) before the person's text is read.

#include "model/cards/card.h"
#include "model/cards/card_list.h"
#include "model/people/person_choice.h"
#include "util/lists/string_list.h"

#include <memory>
#include <string>

namespace orv::model {

class TUczestnik : public TNotatnikStrClass {
public:
    // Company " ", no second company.
    TWyborPracownika Person{" ", kMarker0};
    // Rola.
    std::string Role;

    void ExchangeFields() override;
    // The person's company, its display name and the role, the non-empty
    // ones joined with two no-break spaces.
    std::string GetCaption() const override;
    // Picture 2 of the list that comes in.
    int GetImageIndex(CardImageList& images) const override;
};

class TUczestnicyLista : public TNotatnikStrList {
public:
    using TNotatnikStrList::TNotatnikStrList;

    std::unique_ptr<util::TStrObj> NewItem() const override;
    TUczestnik* GetItem(int index) const { return static_cast<TUczestnik*>(TNotatnikStrList::GetItem(index)); }
    // Appends the display name of every participant of "Moja firma".
    void AddOwnCompanyNames(util::TStringList& strings) const;
};

}  // namespace orv::model
