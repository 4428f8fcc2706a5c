#pragma once

// The criteria shared by the kinds of entries: categories and folders
// (TSzukaczBase), and for organizer cards and the entries listed like them
// the company and the users (TSzukaczNotatnik), with the lists that hold
// them.  The criteria of each kind derive from TSzukaczNotatnik and append
// their own fields.
//
// Conventions of the kinds' fields: yes/no states are combo indexes in a
// byte (0 any, 1 yes, 2 no; 0 never excludes an entry); lists of names are
// exchanged joined with TAB.

#include "model/search/criteria.h"
#include "model/services/card_services.h"
#include "util/lists/string_list.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace orv::model {

class TSzukaczBase : public TSzukacz {
public:
    // Stored after the name, words and date, in this order.
    // The entry must carry at least one of these categories; none: no
    // condition.
    util::TStringList Kategorie;
    // The folders the entry must lie in (goods, companies, transfers).
    util::TStringList Foldery;
    // The folder condition is on.
    bool FolderyOn = true;

    void ExchangeFields() override;
    void SyncWithForm(TCriteriaEditor& editor, SyncDirection direction) override;
};

class TSzukaczNotatnik : public TSzukaczBase {
public:
    // Stored after the categories and folders, in this order.
    // The cards of the chosen company (false) or of all companies (true).
    bool FirmaAll = false;
    // With the users function on: set, the card's people must include one
    // of Users (no Users: no condition); clear, they must include the
    // logged-in employee.  This is the "chosen people" option.
    bool UsersOn = false;
    util::TStringList Users;
    // Lets everything through while the users function is off.
    bool All = false;

    explicit TSzukaczNotatnik(const TCardServices* services = nullptr) : services_(services) {}

    void ExchangeFields() override;
    void SyncWithForm(TCriteriaEditor& editor, SyncDirection direction) override;
    // All is set and the users function is off.
    bool MatchesAll() const override;

    // The services the filter asks whether the users function is on.
    const TCardServices* Services() const { return services_; }
    void SetServices(const TCardServices* services) { services_ = services; }

private:
    const TCardServices* services_ = nullptr;
};

// A yes/no state of a criterion, stored as the index of its combo: "Dowolnie"
// (any entry passes), then the yes item ("Tak", "Jest", "Są") and the no
// item ("Nie", "Nie ma").
enum class TriState : std::uint8_t { kAny = 0, kYes = 1, kNo = 2 };

// The state of a combo index; an index outside the items is kAny.
TriState TriStateOfIndex(int index);

// Which controls and default criteria a criteria list offers; fixed when the
// list is made.
struct TCriteriaListFlags {
    bool WithFolders = false;
    bool WithCompanies = false;
    bool WithUsers = false;
    bool WithMonth = false;
    bool NoAcceptance = false;
};

class TSzukaczeListaBase : public TSzukaczeLista {
public:
    static constexpr int kEditorHelpContext = 6500;
    static constexpr int kSecondaryHelpContext = 1150;

    explicit TSzukaczeListaBase(const TCardServices* services = nullptr,
                                TCriteriaListFlags flags = {.WithFolders = true})
        : services_(services), flags_(flags)
    {}

    std::unique_ptr<util::TStrObj> NewItem() const override;
    // The name and the words, "Kategorie:" and, with folders, "Foldery:".
    std::vector<std::string> CreateControlList() const override;
    int GetHelpContext(bool forSecondaryChooser) const override;

    const TCriteriaListFlags& Flags() const { return flags_; }
    const TCardServices* Services() const { return services_; }

private:
    const TCardServices* services_;
    TCriteriaListFlags flags_;
};

class TSzukaczeListaNotatnik : public TSzukaczeListaBase {
public:
    explicit TSzukaczeListaNotatnik(const TCardServices* services = nullptr,
                                    TCriteriaListFlags flags = {.WithCompanies = true, .WithUsers = true})
        : TSzukaczeListaBase(services, flags)
    {}

    std::unique_ptr<util::TStrObj> NewItem() const override;
    // The base controls, then "Firma:" with companies and "Użytkownicy:"
    // with users while the users function is on.
    std::vector<std::string> CreateControlList() const override;
    // The base reset, then the default criteria: "Wszystkie Firmy" (all
    // companies) with companies, "Wszyscy Użytkownicy" (all users, letting
    // everything through) with users, and "Wszystko" with both.
    void ResetToDefaults() override;
};

}  // namespace orv::model
