/*
 * Answers three questions from a card's optional services, giving false or null when the services
 * themselves or the part that would answer are absent.
 */
#include "model/cards/card_services.h"

namespace orv::model {

bool UsersOn(const TCardServices* services) { return services && services->Users && services->Users->UsersOn(); }

const TPracownik* LoggedInEmployee(const TCardServices* services)
{
    return services && services->Users ? services->Users->LoggedInEmployee() : nullptr;
}

TPracownicyLista* EmployeeList(const TCardServices* services)
{
    return services && services->Page ? services->Page->EmployeeList() : nullptr;
}

}  // namespace orv::model
