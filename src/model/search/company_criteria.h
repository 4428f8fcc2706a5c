#pragma once

// The search criteria of companies: debt and turnover bounds, the turnover
// period and whether the company has contact data, organizer cards of each
// kind and its own prices, with their list (kind 150).

#include "model/search/card_criteria.h"
#include "util/amounts/currency.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace orv::model {

class TSzukaczFirma : public TSzukaczNotatnik {
public:
    // Stored after the organizer card criteria: the six check boxes, the
    // four amounts, the two day counts, the nine states.
    // The absolute sum of the company's unpaid amounts within the bounds.
    bool OdDluguOn = false;
    bool DoDluguOn = false;
    // The absolute sum of the totals of the company's documents issued in
    // the turnover period within the bounds.
    bool OdObrotowOn = false;
    bool DoObrotowOn = false;
    // The turnover period from / until today plus the day count (an
    // unchecked side is open); with a period and no turnover bound the
    // turnover in the period must not be zero.
    bool ObrotyOdDniaOn = false;
    bool ObrotyDoDniaOn = false;
    Currency OdDlugu;
    Currency DoDlugu;
    Currency OdObrotow;
    Currency DoObrotow;
    std::int32_t ObrotyOdDnia = 0;
    std::int32_t ObrotyDoDnia = 0;
    // The company has (yes) or has not (no): contact data, tasks,
    // projects, employees, attachments, links, own fields, a description,
    // its own prices.
    TriState Kontakty = TriState::kAny;
    TriState Zadania = TriState::kAny;
    TriState Projekty = TriState::kAny;
    TriState Pracownicy = TriState::kAny;
    TriState Zalaczniki = TriState::kAny;
    TriState Powiazania = TriState::kAny;
    TriState Moje = TriState::kAny;
    TriState Opis = TriState::kAny;
    TriState Ceny = TriState::kAny;

    using TSzukaczNotatnik::TSzukaczNotatnik;

    void ExchangeFields() override;
    void SyncWithForm(TCriteriaEditor& editor, SyncDirection direction) override;

    // One of the six debt and turnover options is on.
    bool AnyAmountOption() const
    {
        return OdDluguOn || DoDluguOn || OdObrotowOn || DoObrotowOn || ObrotyOdDniaOn || ObrotyDoDniaOn;
    }
};

// Folders while company folders are on (as the option stands when the list
// is made); criteria are made for all companies.
class TSzukaczeListaFirma : public TSzukaczeListaNotatnik {
public:
    explicit TSzukaczeListaFirma(const TCardServices* services = nullptr);

    std::unique_ptr<util::TStrObj> NewItem() const override;
    SectionCode GetKindCode() const override { return SectionCode::kCompanies; }
    // The organizer card controls, the debt and turnover bounds and the two
    // turnover dates, "Dane kontaktowe:", then for each switched-on card
    // kind in this order: tasks, attachments, employees, projects,
    // descriptions, own fields, links; "Ceny:" while the company editor
    // shows its prices.
    std::vector<std::string> CreateControlList() const override;
};

}  // namespace orv::model
