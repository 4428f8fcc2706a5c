#pragma once

// Employees: the people of every company kept as organizer cards (kind 152),
// the own company's staff, who may also be the program's users, and the
// contact persons of counterparties.
//
// Stored fields of an employee, in this order: Key, FirstName, LastName,
// Position, Description (compressed text), LastUsedAt, OwnFields,
// Categories, Department, Salutation, Address, Function, Consent, Photo
// (compressed text, always archived), Author (its text form), Contacts
// (TAB-joined lines "Type=Value"), User (its text form), ChangedAt.

#include "model/cards/card.h"
#include "model/cards/card_list.h"
#include "model/people/person_choice.h"
#include "model/people/user_rights.h"
#include "util/archive/compressed_text.h"
#include "util/dates/date_time.h"
#include "util/lists/string_list.h"

#include <memory>
#include <string>
#include <string_view>

namespace orv::model {

class TPracownik : public TNotatnikStrClass {
public:
    std::string FirstName;   // the part of the full name before its last space
    std::string LastName;    // the part after it
    std::string Position;    // Stanowisko
    std::string OwnFields;   // the own fields' values as their packed text
    std::string Department;  // Dział
    std::string Address;     // as the address picker keeps it
    std::string Salutation;  // Zwrot grzecznościowy
    std::string Function;    // Funkcja
    // When the employee was last chosen or edited.
    DateTime LastUsedAt = 0;
    // The formatted description (HTML).
    util::TTextZip Description;
    // The photo: the bytes of its image file.
    util::TTextZip Photo;
    // Consent to data processing.
    bool Consent = false;
    // Who created or last edited the card.
    TWyborPracownika Author;
    // Contact lines "Type=Value".
    util::TStringList Contacts;
    TUzytkownik User;

    TPracownik();

    void ExchangeFields() override;

    // FirstName, a space, LastName, trimmed.
    std::string FullName() const;
    // Double spaces collapse; the text is split at its last space.  A text
    // without a space is all LastName.
    void SetFullName(std::string_view text);
    // The full name and the company's name as the company editor shows it,
    // joined with " - ".
    std::string NameWithCompany() const;
    // The author becomes the person working at the program, who is found
    // (or made) among the employees.
    void SetAuthorToCurrentUser();
    // LastUsedAt := now, and the card is marked changed in its list.
    void Touch(TNotatnikStrList& list, DateTime now = util::Now());

    // LastName, FirstName, Position and the contacts, the non-empty ones
    // joined with two no-break spaces.
    std::string GetCaption() const override;
    // Picture 2 of the list that comes in.
    int GetImageIndex(CardImageList& images) const override;
    // The base texts, then the own fields, department, address, salutation,
    // function, the description without HTML tags and the contact lines
    // with "=" turned into TAB.
    std::unique_ptr<util::TStringList> CreateSearchStrings(const TSzukaczNotatnik& filter) const override;
    // The author; for a card of "Moja firma" also the logged-in employee
    // when that one may edit users.
    std::unique_ptr<util::TStringList> CreatePeopleList(const TSzukaczNotatnik& filter) const override;
    void DeleteArchivedTexts() override;
    // The base test; with employee criteria also the users-only option
    // (while the users function is on) and the consent state.
    bool MatchesFilter(const TSzukaczNotatnik& filter) const override;

    // -1, 0 or 1: both names split like SetFullName, compared by LastName,
    // then FirstName, case ignored.
    static int CompareNames(std::string_view a, std::string_view b);
};

class TPracownicyLista : public TNotatnikStrList {
public:
    // View3 shows the own company's users (all its employees while the
    // users function is off), with no restriction to the logged-in user's
    // people.
    explicit TPracownicyLista(const TCardServices* services = nullptr);

    std::unique_ptr<util::TStrObj> NewItem() const override;
    // Employee criteria (TSzukaczPracownik).
    std::unique_ptr<TSzukaczNotatnik> CreateSearchFilter() const override;
    SectionCode GetKindCode() const override { return SectionCode::kEmployee; }

    TPracownik* GetItem(int index) const { return static_cast<TPracownik*>(TNotatnikStrList::GetItem(index)); }

    // The employee of that name in the company (else in altFirma: kMarker0
    // none, empty all companies), touched (its ChangedAt kept); when there
    // is none a new employee of the company, authored by the current user.
    // None for a name without any part.
    TPracownik* FindOrCreate(std::string_view fullName, std::string_view firma, std::string_view altFirma);
    // The first card of the main view (or of the rebuilt View3) whose
    // trimmed first name and surname equal the given ones, case ignored,
    // other than except.
    [[nodiscard]] TPracownik* FindByNameParts(std::string_view firstName, std::string_view lastName,
                                              const TPracownik* except, bool fromView3);
    // The card with the key in the company, else in altFirma.
    [[nodiscard]] TPracownik* FindByKeyInCompany(std::string_view key, std::string_view firma,
                                                 std::string_view altFirma);
    // Full names, each with its card: of View3, or of the company followed
    // by altFirma; most recently used first, equal times by key.
    util::TStringList CreatePeopleListFor(std::string_view firma, std::string_view altFirma, bool fromView3);
    // Whether a card of the own-company users view holds the right.
    bool HasRightHolder(UserRight right);
    // Whether the own company has any user.
    bool HasUsers();
    // The employee's password check at log-on; a card whose check value
    // was upgraded is marked changed so that it is saved.
    [[nodiscard]] PasswordCheck CheckUserPassword(TPracownik& employee, std::string_view password);
};

// Whether the logged-in user may do what the right guards: always while the
// users function is off; rights 0, 1 and 4 while any of the rights 0, 4
// and 1 is held by no user of the own company, to the logged-in user or,
// when the company has no user at all, to anybody; otherwise only a
// logged-in employee holding the right.
bool UserMay(UserRight right, const TUserSession& session, TPracownicyLista& employees);

}  // namespace orv::model
