/*
 * Stores gifts, builds their captions and collects the people of the own company who gave or
 * received something. Giver and receiver are kept as choices, and their names are looked up in the
 * employee list each time a caption or name list is built.
 */
#include "model/organizer/gifts.h"

#include "model/services/card_services.h"
#include "util/dates/dates.h"
#include "util/text/locale_compare.h"
#include "util/text/text_helpers.h"

namespace orv::model {

using namespace orv::util;

void TRzecz::ExchangeFields()
{
    FieldTStr(Giver);
    FieldTStr(Receiver);
    FieldStr(Thing);
    FieldDate(Date);
}

void TRzecz::SetFirma(std::string_view name)
{
    TNotatnikStrClass::SetFirma(name);
    SetChoiceCompanies(Giver, name, kOwnCompany);
    SetChoiceCompanies(Receiver, name, kOwnCompany);
}

std::string TRzecz::GetCaption() const
{
    // Empty parts bring no separator: with no thing entered, the giver is followed directly by one
    // pair of no-break spaces and the receiver.
    TPracownicyLista* employees = EmployeeList(Services());
    return JoinNonEmptyParts({DateToIsoEscaped(Date), Giver.LookUpName(employees), Thing,
                              Receiver.LookUpName(employees)},
                             "\xA0\xA0");
}

int TRzecz::GetImageIndex(CardImageList&) const { return 5; }

std::unique_ptr<TStrObj> TRzeczyLista::NewItem() const
{
    auto gift = std::make_unique<TRzecz>();
    gift->SetServices(Services());
    return gift;
}

void TRzeczyLista::AddOwnCompanyNames(TStringList& strings) const
{
    TPracownicyLista* employees = EmployeeList(Services());
    for (int i = 0; i < Count(); ++i) {
        const TRzecz* gift = GetItem(i);
        // The two tests are independent, so a gift between two colleagues adds two names and one
        // between outsiders adds none.
        if (AnsiSameText(gift->Giver.Firma, kOwnCompany))
            strings.Add(gift->Giver.LookUpName(employees));
        if (AnsiSameText(gift->Receiver.Firma, kOwnCompany))
            strings.Add(gift->Receiver.LookUpName(employees));
    }
}

}  // namespace orv::model
