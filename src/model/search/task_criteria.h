#pragma once

// The search criteria of organizer tasks and of orders (the same fields),
// and of projects: the organizer card criteria followed by the states,
// date bounds, priorities and occupancy of the kind.
//
// Date bounds are kept as whole days from the day of use: the editor's date
// less today when read, today plus the days when shown, so a bound saved as
// "today" means the day the criterion is used.  A bound counts only while
// its switch is on.  An empty list of priorities or occupancy is no
// condition.

#include "model/search/card_criteria.h"
#include "util/dates/date_time.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace orv::model {

class TSzukaczZadanie : public TSzukaczNotatnik {
public:
    // Stored after the organizer card criteria, in this order.
    TriState Zalegle = TriState::kAny;     // overdue
    TriState Przyszle = TriState::kAny;    // in the future
    TriState Wykonane = TriState::kAny;    // done
    bool TylkoWykonawca = false;           // only the performer, not the participants
    TriState Zalaczniki = TriState::kAny;  // has attachments
    bool OdDniaOn = false;
    bool DoDniaOn = false;
    std::int32_t OdDnia = 0;
    std::int32_t DoDnia = 0;
    // Of "Brak", "Pilne", "Ważne", "Ważne + Pilne".
    util::TStringList Priorytety;
    // Of "Wolny", "Propozycja", "Zajęty", "Na zewnątrz".
    util::TStringList Zajetosc;
    // Not stored: the reminder view's test (due reminders instead of the
    // future and overdue states).
    bool ReminderMode = false;

    using TSzukaczNotatnik::TSzukaczNotatnik;

    void ExchangeFields() override;
    void SyncWithForm(TCriteriaEditor& editor, SyncDirection direction) override;
};

// Orders are searched like tasks.
class TSzukaczZlecenie : public TSzukaczZadanie {
public:
    using TSzukaczZadanie::TSzukaczZadanie;
};

class TSzukaczProjekt : public TSzukaczNotatnik {
public:
    // Stored after the organizer card criteria, in this order.
    bool OdDniaOn = false;
    bool DoDniaOn = false;
    std::int32_t OdDnia = 0;
    std::int32_t DoDnia = 0;
    TriState Zakonczone = TriState::kAny;  // finished
    TriState Zalegle = TriState::kAny;     // overdue

    using TSzukaczNotatnik::TSzukaczNotatnik;

    void ExchangeFields() override;
    void SyncWithForm(TCriteriaEditor& editor, SyncDirection direction) override;
};

class TSzukaczeListaZadanie : public TSzukaczeListaNotatnik {
public:
    using TSzukaczeListaNotatnik::TSzukaczeListaNotatnik;

    std::unique_ptr<util::TStrObj> NewItem() const override;
    SectionCode GetKindCode() const override { return SectionCode::kTask; }
    // The organizer card controls, then "Od dnia:", "Do dnia:",
    // "Priorytet:", "Zajętość:", "Zaległe:", "Przyszłe:", "Wykonane:",
    // "Wykonawca:" while the users function is on, and "Załączniki:".
    std::vector<std::string> CreateControlList() const override;
};

class TSzukaczeListaZlecenie : public TSzukaczeListaZadanie {
public:
    using TSzukaczeListaZadanie::TSzukaczeListaZadanie;

    std::unique_ptr<util::TStrObj> NewItem() const override;
    SectionCode GetKindCode() const override { return SectionCode::kWorkOrders; }
};

class TSzukaczeListaProjekt : public TSzukaczeListaNotatnik {
public:
    using TSzukaczeListaNotatnik::TSzukaczeListaNotatnik;

    std::unique_ptr<util::TStrObj> NewItem() const override;
    SectionCode GetKindCode() const override { return SectionCode::kProject; }
    // The organizer card controls, then "Od dnia:", "Do dnia:", "Zaległe:"
    // and "Zakończone:".
    std::vector<std::string> CreateControlList() const override;
};

}  // namespace orv::model
