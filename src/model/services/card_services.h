#pragma once

// What the organizer's cards, their lists and their search filters ask of
// the main window and of the organizer page.  Those live in higher layers
// and implement these interfaces; they hand a TCardServices to the card
// lists they create, and the lists pass it on to their cards.  Every member
// may be none: a card or list then behaves as if the users function were
// off, nobody were logged in, no organizer page, company list or recycle bin
// existed and no store were open (tests set only what they need).

#include "model/section_codes.h"
#include "store/bigger_ini_file.h"
#include "util/dates/date_time.h"
#include "util/lists/string_list.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace orv::model {

class TNotatnikStrClass;
class TNotatnikStrList;
class TPracownik;
class TPracownicyLista;
struct TItemServices;
class TOrganizerCards;
class TCalendarView;
class TDocumentLinks;

// The users function and who is logged in.
class TUserSession {
public:
    virtual ~TUserSession() = default;
    // The users function is on (company settings, section "inne", key
    // "wluzytk").
    virtual bool UsersOn() const = 0;
    // The logged-in employee; none when nobody is logged in.
    virtual const TPracownik* LoggedInEmployee() const = 0;
    // The logged-in employee's full name; empty when nobody is logged in.
    virtual std::string LoggedInEmployeeName() const = 0;
    // The name of the person working at the program: the logged-in
    // employee's full name when users are on.
    virtual std::string PersonName() const = 0;
};

// The organizer page as its card lists see it.
class TOrganizerPage {
public:
    virtual ~TOrganizerPage() = default;
    // The company chosen in the main window, or "Nowa firma" (with a
    // no-break space) while that company is not in the company list.
    virtual std::string CurrentCompany() const = 0;
    // Whether the list is one of the page's card lists.
    virtual bool IsPageList(const TNotatnikStrList& list) const = 0;
    // A card changed: it leaves the page's pending entries.
    virtual void CardChanged(const TNotatnikStrClass& card) = 0;
    // The organizer's employee list; none before the page made it.
    virtual TPracownicyLista* EmployeeList() const = 0;
};

// The companies the main window knows.
class TCompanyDirectory {
public:
    virtual ~TCompanyDirectory() = default;
    // The names of all companies.
    virtual util::TStringList CompanyNames() const = 0;
    // A card of the company changed: the company's search texts are to be
    // rebuilt (the pending names of the company item list).
    virtual void CompanyChanged(std::string_view name) = 0;
    // The company's name as the company editor shows it.
    virtual std::string CompanyDisplayName(std::string_view name) const = 0;
};

// The main window's recycle bin.  It keeps what it needs of the card (its
// text): the card itself stays with its list until the list's ClearChanges.
class TRecycleBin {
public:
    virtual ~TRecycleBin() = default;
    // caption: the card's caption with its company (CaptionWithCompany).
    virtual void AddCard(SectionCode kind, const std::string& caption, const TNotatnikStrClass& card) = 0;
};

// The current moment; the clock when no service gives one.
class TClock {
public:
    virtual ~TClock() = default;
    virtual DateTime Now() const = 0;
};

// The look of entry lists.
class TListLook {
public:
    virtual ~TListLook() = default;
    // The text colour of entry lists (0x00BBGGRR): RGB (0, 21, 110), or the
    // list colour of the alternative colour scheme while that is on.
    virtual std::uint32_t GetListFontColor() const = 0;
};

struct TCardServices {
    TUserSession* Users = nullptr;
    TOrganizerPage* Page = nullptr;
    TCompanyDirectory* Companies = nullptr;
    TRecycleBin* RecycleBin = nullptr;
    TListLook* ListLook = nullptr;
    // The organizer store: the virtual file "notatnik" of the company
    // database.
    store::TBiggerIniFile* OrganizerStore = nullptr;
    // What the entries of the main list (documents, goods, companies) ask
    // of the main window and the other subsystems (model/items).
    TItemServices* Items = nullptr;
    // What tasks, orders, attachments and projects ask of the organizer
    // page, the calendar page and the documents (model/organizer/organizer_services.h).
    TOrganizerCards* OrganizerCards = nullptr;
    TCalendarView* Calendar = nullptr;
    TDocumentLinks* DocumentLinks = nullptr;
    // The current moment of the cards' date tests; the clock when none.
    TClock* Clock = nullptr;
};

// The owner names of a fixed role.  "Moja firma" is the own company in
// people pickers and employee lists; "Nowa firma" (a no-break space between
// the words) owns the cards made while the company chosen in the main
// window is not yet in the company list.
inline constexpr std::string_view kOwnCompany = "Moja firma";
inline constexpr std::string_view kNewCompany = "Nowa\xA0"
                                                "firma";
// The one-character markers of RenameOwner and of the pickers: character 0
// (the new-company cards as the old name, removal as the new name, no
// second company in a picker) and character 1 (keep the company, clear the
// new-company mark).
inline constexpr std::string_view kMarker0{"\0", 1};
inline constexpr std::string_view kMarker1{"\1", 1};

// The services' answers, neutral when a service is missing.
bool UsersOn(const TCardServices* services);
const TPracownik* LoggedInEmployee(const TCardServices* services);
TPracownicyLista* EmployeeList(const TCardServices* services);
TOrganizerCards* OrganizerCards(const TCardServices* services);
DateTime ClockNow(const TCardServices* services);
// The name of the person working at the program; empty without a session.
std::string PersonName(const TCardServices* services);

}  // namespace orv::model
