#pragma once

// What tasks, orders, attachments and projects ask of the organizer page,
// the calendar page and the documents of the company.  The organizer and
// the main window live in higher layers and implement these interfaces;
// they reach the cards through TCardServices (model/services/card_services.h).  Every
// member of TCardServices may be none: a card then finds no other list, no
// calendar and no document, and every organizer switch counts as off.

#include "model/cards/card.h"
#include "model/section_codes.h"
#include "util/dates/date_time.h"

#include <string>
#include <string_view>
#include <vector>

namespace orv::model {

class TNotatnikStrList;
class TProjekt;
class TProjektyLista;
class TRodzajeZalacznikaLista;
class TUsunieteKartoteki;
class TZadaniaLista;
class TZalacznikiLista;
class TZleceniaLista;

// The organizer's settings of new tasks.
struct TTaskDefaults {
    // The time slot of the organizer: 15, 30 or 60 minutes.
    int TimeSlotMinutes = 15;
    // New tasks remind, this many minutes before their start, and also by
    // text message.
    bool Reminder = false;
    int ReminderLeadMinutes = 15;
    bool Sms = false;
};

// The organizer page: its card lists and settings, and what it does when a
// card changes outside it.
class TOrganizerCards {
public:
    virtual ~TOrganizerCards() = default;
    // The page's card lists; none before the page made them.
    virtual TZadaniaLista* TaskList() const = 0;
    virtual TZleceniaLista* OrderList() const = 0;
    virtual TProjektyLista* ProjectList() const = 0;
    virtual TZalacznikiLista* AttachmentList() const = 0;
    virtual TNotatnikStrList* LinkList() const = 0;
    virtual TNotatnikStrList* OwnFieldsList() const = 0;
    virtual TNotatnikStrList* DescriptionList() const = 0;
    // The attachment kinds with their remembered extensions.
    virtual TRodzajeZalacznikaLista* AttachmentKinds() const = 0;
    // The card kind is switched on (its modules and the user's switch).
    virtual bool IsKartotekaEnabled(SectionCode kind) const = 0;
    // A card changed outside the page: its row is refreshed and, when it is
    // the selected one, it is shown again in its editor.
    virtual void ItemChanged(SectionCode kind, TNotatnikStrClass& card) = 0;
    // The markers of the card tabs (whether the company has cards of each
    // kind) are brought up to date.
    virtual void UpdateTabMarkers() = 0;
    virtual TTaskDefaults TaskDefaults() const = 0;
    // The person chosen in the main window's people picker: the default
    // performer of new entries.
    virtual std::string DefaultPerson() const = 0;
    // The project open in the project editor; none when none is.
    virtual const TProjekt* OpenProject() const = 0;
    // The main window's deleted-items register.
    virtual TUsunieteKartoteki* DeletedItems() const = 0;
};

// The calendar page.
class TCalendarView {
public:
    virtual ~TCalendarView() = default;
    // The calendar page is shown (its action is checked).
    virtual bool Shown() const = 0;
    // The selected time range of the scheduler.
    virtual DateTime SelectionStart() const = 0;
    virtual DateTime SelectionEnd() const = 0;
    // The scheduler is in the middle of editing an event in place.
    virtual bool InPlaceEditing() const = 0;
};

// A stored document: its kind and its key (month key and number for trade
// documents).
struct TDocumentRef {
    SectionCode Kind = SectionCode::kSalesInvoice;
    std::string Key;

    bool operator==(const TDocumentRef&) const = default;
};

// What the orders ask of the documents beyond the entries' services
// (model/services/item_services.h).
class TDocumentLinks {
public:
    virtual ~TDocumentLinks() = default;
    // The source documents of the derived-documents records that list the
    // document among their targets, in the register's order.
    virtual std::vector<TDocumentRef> SourcesOf(SectionCode kind, std::string_view key) const = 0;
    // The document is still stored.
    virtual bool DocumentExists(SectionCode kind, std::string_view key) const = 0;
};

}  // namespace orv::model
