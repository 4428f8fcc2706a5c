#pragma once

// The frame around the editor of the main window: the headline's text for
// each kind of entry and which of the editor buttons a section shows.

#include "model/section_codes.h"

#include <string>

namespace orv::app {

// What the headline names.
struct HeadlineInput {
    model::SectionCode Kind{};
    // A document's key (month key and number), the goods name, the company
    // identifier; for the sections outside the documents the selected row's
    // text.
    std::string Key{};
    // The collective order ("Zamówienie Zbiorcze") is open.
    bool CollectiveOrder = false;
    // The ledger books: the number of the selected entry (offset + row + 1).
    int LedgerRow = 0;
    // The reports: the title of the chosen report's section.
    std::string ReportTitle{};
    // The goods whose attachments are edited.
    std::string GoodsName{};
};
// "Edycja faktury nr 1/2024:", "Edycja korekty nr 1/2024:", "Edycja
// Zamówienia Zbiorczego:", "Edycja towaru „Pióro”:", "Edycja odpadów:" …
std::string EditorHeadlineText(const HeadlineInput& input);

struct EditorButtonsInput {
    model::SectionCode Section{};
    // A row of the entry list is selected and its entry is open.
    bool EntryOpen = false;
    // A view laid over the editor (the calendar, the goods attachments) is
    // on: no button shows.
    bool OverlayView = false;
    bool CollectiveOrder = false;
    // "Nowe ceny" has something to renew in the open document.
    bool OffersNewPrices = false;
};
// The editor buttons a section shows.
struct EditorButtons {
    bool Ceny = false;       // btnCeny, "Ceny"
    bool Duplikat = false;   // btnDuplikat, "Duplikat"
    bool Korekta = false;    // btnKorekta, "Koryguj"
    bool ZmienNr = false;    // btnZmienNr, "Zmień nr"
    bool Kategorie = false;  // btnKategorie, "Kategorie"
    bool NoweCeny = false;   // btnOdswiez, "Nowe ceny"
    bool Kopiuj = false;     // btnKopiuj, "Kopiuj" (purchases)

    bool operator==(const EditorButtons&) const = default;
};
EditorButtons EditorButtonsFor(const EditorButtonsInput& input);

}  // namespace orv::app
