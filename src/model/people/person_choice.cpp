/*
 * Ties a remembered person to an employee card. LookUpName goes by key and falls back on the
 * stored name, while FindEmployee goes by name and may add a card to the list. The companies are
 * missing from the text form, so the owner has to set them before a look-up; without an employee
 * list the stored name is all there is.
 */
#include "model/people/person_choice.h"

#include "model/people/employees.h"
#include "model/services/card_services.h"
#include "util/text/locale_compare.h"
#include "util/text/text_helpers.h"

namespace orv::model {

using namespace orv::util;

TWyborPracownika::TWyborPracownika() : TWyborPracownika(kOwnCompany, kMarker0) { OwnCompanyView = true; }

TWyborPracownika::TWyborPracownika(std::string_view firma, std::string_view altFirma) : Firma(firma)
{
    if (!AnsiSameText(altFirma, firma))
        AltFirma = std::string(altFirma);
}

std::string TWyborPracownika::GetAsString() const { return EmployeeKey + '\t' + Name; }

void TWyborPracownika::SetAsString(std::string_view text)
{
    // Only the first TAB separates: "12", TAB, "Jan Nowak" gives the key "12", and any later TAB
    // stays in the name. Without a TAB an earlier key is dropped.
    const size_t tab = text.find('\t');
    if (tab == std::string_view::npos) {
        EmployeeKey.clear();
        Name = std::string(text);
    } else {
        EmployeeKey = std::string(text.substr(0, tab));
        Name = std::string(text.substr(tab + 1));
    }
}

void TWyborPracownika::SetName(std::string_view text) { Name = Trim(text); }

// A key counts only within its company, so it goes when the company changes; the name stays.
void TWyborPracownika::SetFirmaClearKey(std::string_view firma)
{
    Changed();
    Firma = std::string(firma);
}

std::string TWyborPracownika::LookUpName(TPracownicyLista* employees) const
{
    if (!EmployeeKey.empty() && employees)
        if (TPracownik* card = employees->FindByKeyInCompany(EmployeeKey, Firma, AltFirma))
            return card->FullName();
    return Name;
}

std::string TWyborPracownika::DisplayName(TPracownicyLista* employees)
{
    Name = LookUpName(employees);
    return Name;
}

TPracownik* TWyborPracownika::FindEmployee(TPracownicyLista* employees) const
{
    // The choice itself stays as it is, but the list may not: a card found is touched and a
    // missing one is added.
    return employees ? employees->FindOrCreate(Name, Firma, AltFirma) : nullptr;
}

void TWyborPracownika::ResolveInto(TStringList& strings, TPracownicyLista* employees) const
{
    // Cleared first, so that without an employee list no old entries remain.
    strings.Clear();
    if (employees)
        strings.Assign(employees->CreatePeopleListFor(Firma, AltFirma, OwnCompanyView));
}

void TWyborPracownika::AddSearchTexts(TStringList& strings, TPracownicyLista* employees)
{
    strings.Add(Firma);
    strings.Add(DisplayName(employees));
}

void TWyborPracownika::Assign(const TWyborPracownika& source)
{
    // OwnCompanyView is left as the target had it.
    Firma = source.Firma;
    AltFirma = source.AltFirma;
    EmployeeKey = source.EmployeeKey;
    Name = source.Name;
}

void SetChoiceCompanies(TWyborPracownika& choice, std::string_view firma, std::string_view altFirma)
{
    choice.Firma = std::string(firma);
    choice.AltFirma = AnsiSameText(altFirma, firma) ? std::string() : std::string(altFirma);
}

}  // namespace orv::model
