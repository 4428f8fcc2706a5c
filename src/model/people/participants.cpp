/*
 * Stores a task's participants and shows them by their current names, which come from the employee
 * list through the Person choice.
 */
#include "model/people/participants.h"

#include "model/services/card_services.h"
#include "util/text/locale_compare.h"
#include "util/text/text_helpers.h"

namespace orv::model {

using namespace orv::util;

void TUczestnik::ExchangeFields()
{
    // SetFirmaClearKey empties the key, so the company must be read before Person; the other way
    // round the key just read would be lost.
    if (Writing())
        WriteRaw(Person.Firma);
    else
        Person.SetFirmaClearKey(ReadRaw());
    FieldTStr(Person);
    FieldStr(Role);
}

std::string TUczestnik::GetCaption() const
{
    return JoinNonEmptyParts({Person.Firma, Person.LookUpName(EmployeeList(Services())), Role}, "\xA0\xA0");
}

int TUczestnik::GetImageIndex(CardImageList&) const { return 2; }

std::unique_ptr<TStrObj> TUczestnicyLista::NewItem() const
{
    auto participant = std::make_unique<TUczestnik>();
    participant->SetServices(Services());
    return participant;
}

// Names are appended to what strings already holds.
void TUczestnicyLista::AddOwnCompanyNames(TStringList& strings) const
{
    for (int i = 0; i < Count(); ++i) {
        const TUczestnik* participant = GetItem(i);
        if (AnsiSameText(participant->Person.Firma, kOwnCompany))
            strings.Add(participant->Person.LookUpName(EmployeeList(Services())));
    }
}

}  // namespace orv::model
