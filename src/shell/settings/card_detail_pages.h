#pragma once

// The detail pages of the organizer's cards: the card details of tasks,
// orders, employees and projects ("Zadanie", "Zlecenie", "Pracownik",
// "Projekt"), the counterparty's card ("Firma") and the own fields of the
// card kinds ("Moje").

#include "shell/settings/detail_page.h"

namespace orv::shell {

// "Zadanie", "Zlecenie", "Pracownik" and "Projekt"; the orders' variant of
// "Zadanie" works on the orders' keys.
class CardDetailsPage : public DetailPage {
    Q_OBJECT

public:
    explicit CardDetailsPage(const DetailPageArgs& args);
};

// "Firma".
class CompanyDetailPage : public DetailPage {
    Q_OBJECT

public:
    explicit CompanyDetailPage(const DetailPageArgs& args);
};

// "Moje": the fields of one card kind at a time; an unnamed field stays
// only when the user says so.
class OwnFieldsPage : public DetailPage {
    Q_OBJECT

public:
    explicit OwnFieldsPage(const DetailPageArgs& args);
};

}  // namespace orv::shell
