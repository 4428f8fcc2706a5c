/*
 * Null-tolerant lookups through TCardServices: each tests the struct pointer, and any member it
 * calls on, before use, so a caller may pass null and get a neutral answer.
 */
#include "model/services/card_services.h"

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

TOrganizerCards* OrganizerCards(const TCardServices* services) { return services ? services->OrganizerCards : nullptr; }

DateTime ClockNow(const TCardServices* services)
{
    // A null struct and a null Clock take the same fallback, so date tests work without any setup.
    return services && services->Clock ? services->Clock->Now() : util::Now();
}

std::string PersonName(const TCardServices* services)
{
    return services && services->Users ? services->Users->PersonName() : std::string();
}

}  // namespace orv::model
