#pragma once

// Gifts ("Prezenty"): who gave what to whom and when, a sub-list of tasks.
// A gift has no key, categories or change time of its own.
//
// Stored fields: Giver, Receiver (their text forms), Thing, Date.

#include "model/cards/card.h"
#include "model/cards/card_list.h"
#include "model/people/person_choice.h"
#include "util/dates/date_time.h"
#include "util/lists/string_list.h"

#include <memory>
#include <string>
#include <string_view>

namespace orv::model {

class TRzecz : public TNotatnikStrClass {
public:
    TWyborPracownika Giver{"", ""};     // "&Kto dał:"
    TWyborPracownika Receiver{"", ""};  // "Kto ot&rzymał:"
    std::string Thing;                  // "&Co dał:"
    DateTime Date = 0;                  // "Data:"

    void ExchangeFields() override;
    // The base, then both people's companies become the name and "Moja
    // firma".
    void SetFirma(std::string_view name) override;
    // The date, the giver, the thing and the receiver, the non-empty ones
    // joined with two no-break spaces.
    std::string GetCaption() const override;
    // Picture 5 of the list that comes in.
    int GetImageIndex(CardImageList& images) const override;
};

class TRzeczyLista : public TNotatnikStrList {
public:
    using TNotatnikStrList::TNotatnikStrList;

    std::unique_ptr<util::TStrObj> NewItem() const override;
    TRzecz* GetItem(int index) const { return static_cast<TRzecz*>(TNotatnikStrList::GetItem(index)); }
    // For every gift, the giver and then the receiver when of "Moja firma".
    void AddOwnCompanyNames(util::TStringList& strings) const;
};

}  // namespace orv::model
