#pragma once

// The rules of the two windows that point at another stored document: the
// import window, which asks for a document (a composite good or a ledger
// row) by its card, month and list row, and the acceptance window, which
// asks for the kind and number of the document a stored one is accepted
// into.  Both only choose; their callers copy.

#include "model/section_codes.h"
#include "util/amounts/dynamic_arrays.h"
#include "util/dates/date_time.h"

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace orv::trade {

using SectionCodes = std::vector<model::SectionCode>;

// The main window's go-to list as it stands while the program runs.
class GoToListView {
public:
    virtual ~GoToListView() = default;
    // The sections of the go-to list in its order.
    virtual SectionCodes GoToSections() const = 0;
};

// The kinds whose documents give positions to a document of the current
// section, in the go-to list's order: invoices (1), bills, export and EU
// invoices (5, 7, 10) always; receipts, delivery notes, pro-formas and
// advance invoices (2, 3, 12, 13) unless the current section is that kind;
// for an advance invoice only invoices.
[[nodiscard]] SectionCodes ListImportSourceKinds(const SectionCodes& goToList, model::SectionCode current);

// The cards of the import window: the offered codes in the go-to list's
// order, then the other offered codes from 0 to 217 by their value.
SectionCodes ImportCards(const SectionCodes& goToList, const std::set<model::SectionCode>& offered);
// A card's name: the kind's name; the goods card reads "Towar złożony".
std::string ImportCardName(model::SectionCode card);

// The ledgers whose rows the import window offers by the main window's
// month list (200, 201, 202, 205).
bool IsLedgerCard(model::SectionCode card);
// The label of the row list: "&Pozycja:" for a ledger, "&Nazwa:" for the
// goods card, else "&Numer:".
std::string ImportRowLabel(model::SectionCode card);
// The month the window offers first: the latest of the months, or the first
// day of today's month when there are none.
DateTime ImportStartMonth(const util::TIntArr& months, DateTime today);

// The key of a chosen row: for a trade document (1 to 13) the row text
// ("nr " + number + two no-break spaces + counterparty) cut at the two
// no-break spaces, without its "nr ", behind the month key of the chosen
// month; for any other card the row text itself.
std::string ImportRowKey(std::string_view rowText, model::SectionCode card, DateTime month);

// The settings key (section "ostatnie") of the import window's remembered
// card for the section: "importuj" + its code.
std::string ImportChoiceKey(model::SectionCode section);
// The settings key of the acceptance window's remembered kind: "akceptuj" +
// the code of the section.
std::string AcceptanceChoiceKey(model::SectionCode section);

// The caption of the acceptance window: "Końcowa" for an advance invoice,
// else "Akceptuj".
std::string AcceptanceCaption(model::SectionCode current);
// A source document's row in the acceptance window: "nr " + its number
// (the key without its month key).
std::string AcceptanceSourceRow(std::string_view key);

// The row of `kinds` to preselect: the remembered kind (or the invoice with
// direct acceptance); the first row when that kind is not listed; -1 for
// an empty list.
int AcceptancePreselectedRow(const SectionCodes& kinds, int rememberedCode, bool directAcceptance);

struct AcceptanceState {
    // A stored document of the chosen kind already has the number.
    bool NumberTaken = false;
    // Every variable part of the number is filled as its part wants.
    bool NumberComplete = false;
    // The source list is shown and how many of its rows are checked.
    bool SourcesShown = false;
    int CheckedSources = 0;
};
// OK confirms only a free, complete number and, with sources shown, at
// least one checked source.
bool AcceptanceMayConfirm(const AcceptanceState& state);

}  // namespace orv::trade
