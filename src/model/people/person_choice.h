#pragma once

// The choice of a person: wherever a person is chosen (the issued-by and
// received-by fields of documents, a project's caretaker, an attachment's
// author, a task's participants) the value refers to an employee card by
// key within a company and remembers the name as shown or typed.  A choice
// with a key follows later renames of the employee; a key that no longer
// exists leaves the name as it was stored.
//
// Text form: EmployeeKey, TAB, Name.  The companies are not part of it; the
// owner of the choice sets them.

#include "util/lists/string_list.h"
#include "util/records/str_obj.h"

#include <string>
#include <string_view>

namespace orv::model {

class TPracownik;
class TPracownicyLista;

class TWyborPracownika : public util::TStr {
public:
    // The company whose employees are meant.
    std::string Firma;
    // A second company searched when the first has no match: kMarker0 for
    // none, empty for all companies.
    std::string AltFirma;
    // The chosen employee card; empty when the name was typed freely.
    std::string EmployeeKey;
    // The person's name as last shown or typed.
    std::string Name;
    // The people list is the employee list's own-company users view.
    bool OwnCompanyView = false;

    // "Moja firma", no second company, the own-company view.
    TWyborPracownika();
    // The company; the second one is taken only when it differs from the
    // first (case ignored), else it stays empty (all companies).
    TWyborPracownika(std::string_view firma, std::string_view altFirma);

    std::string GetAsString() const override;
    // A text without TAB is a name typed freely.
    void SetAsString(std::string_view text) override;

    // Name := the text trimmed.
    void SetName(std::string_view text);
    // The user started typing: the name no longer refers to a card.
    void Changed() { EmployeeKey.clear(); }
    void SetFirmaClearKey(std::string_view firma);
    // The chosen employee's current full name (Name takes it), or Name when
    // no card has the key.  employees may be none.
    std::string DisplayName(TPracownicyLista* employees);
    // DisplayName without updating Name.
    std::string LookUpName(TPracownicyLista* employees) const;
    // The employee of that name in the companies, created when missing;
    // none for an empty name.  EmployeeKey is not set.
    TPracownik* FindEmployee(TPracownicyLista* employees) const;
    // The people offered: the employees of the companies (or of the
    // own-company view), most recently used first, each with its card.
    void ResolveInto(util::TStringList& strings, TPracownicyLista* employees) const;
    // Appends Firma and the display name.
    void AddSearchTexts(util::TStringList& strings, TPracownicyLista* employees);
    // Copies the companies, the key and the name.
    void Assign(const TWyborPracownika& source);
};

// The choice's companies as the constructor takes them (the second one only
// when it differs from the first); the key and the name stay.
void SetChoiceCompanies(TWyborPracownika& choice, std::string_view firma, std::string_view altFirma);

}  // namespace orv::model
