#pragma once

// The search criteria of documents: those of the organizer's documents card
// (TSzukaczDokument, kind 159) and those of the trade documents of the
// current section and of transfers (TSzukaczFaktura), with their lists.
//
// Date bounds are day counts from the day of use (a bound saved as
// yesterday means the day before the day of use); amounts are kept in
// hundredths once stored.  A bound counts only while its check box is on;
// bounds are inclusive.

#include "model/search/card_criteria.h"
#include "util/amounts/currency.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace orv::model {

class TSzukaczDokument : public TSzukaczNotatnik {
public:
    // Stored after the organizer card criteria, in this order.
    // The issue date on or after today plus OdDnia days.
    bool OdDniaOn = false;
    // The issue date on or before today plus DoDnia days.
    bool DoDniaOn = false;
    std::int32_t OdDnia = 0;
    std::int32_t DoDnia = 0;
    // The document's receivable in złoty at least OdKwoty / at most DoKwoty.
    bool OdKwotyOn = false;
    bool DoKwotyOn = false;
    Currency OdKwoty;
    Currency DoKwoty;
    // The document takes part in payments and is paid (yes) or unpaid (no).
    TriState Zaplacone = TriState::kAny;
    // The document was taken over into another document.
    TriState Zaakceptowane = TriState::kAny;
    // The document was made by taking over another.
    TriState ZAkceptacji = TriState::kAny;

    using TSzukaczNotatnik::TSzukaczNotatnik;

    void ExchangeFields() override;
    void SyncWithForm(TCriteriaEditor& editor, SyncDirection direction) override;
};

class TSzukaczFaktura : public TSzukaczDokument {
public:
    // Stored last: only documents of the month chosen in the main window's
    // month list ("Wybranego") or of all months ("Wszystkich").
    bool WybranyMiesiac = false;

    using TSzukaczDokument::TSzukaczDokument;

    void ExchangeFields() override;
    void SyncWithForm(TCriteriaEditor& editor, SyncDirection direction) override;
};

// The criteria of the organizer's documents: the organizer card controls,
// then the date and amount bounds, "Zapłacone:" and, unless the list takes
// no acceptance, "Zaakceptowane:" and "Z akceptacji:".
class TSzukaczeListaDokument : public TSzukaczeListaNotatnik {
public:
    explicit TSzukaczeListaDokument(const TCardServices* services = nullptr)
        : TSzukaczeListaNotatnik(services, {.WithCompanies = true})
    {}

    std::unique_ptr<util::TStrObj> NewItem() const override;
    SectionCode GetKindCode() const override { return SectionCode::kOrganizerDocuments; }
    std::vector<std::string> CreateControlList() const override;

protected:
    TSzukaczeListaDokument(const TCardServices* services, TCriteriaListFlags flags)
        : TSzukaczeListaNotatnik(services, flags)
    {}
};

// The criteria of the trade documents of the current section: no companies,
// "Z miesiąca:" at the fourth place; criteria are made for all companies.
class TSzukaczeListaFaktura : public TSzukaczeListaDokument {
public:
    explicit TSzukaczeListaFaktura(const TCardServices* services = nullptr)
        : TSzukaczeListaDokument(services, {.WithMonth = true})
    {}

    std::unique_ptr<util::TStrObj> NewItem() const override;
    SectionCode GetKindCode() const override { return SectionCode::kSalesInvoice; }

protected:
    using TSzukaczeListaDokument::TSzukaczeListaDokument;
};

// The criteria of transfers: folders while transfer folders are on (as the
// option stands when the list is made), no month, no acceptance.
class TSzukaczeListaPrzelew : public TSzukaczeListaFaktura {
public:
    explicit TSzukaczeListaPrzelew(const TCardServices* services = nullptr);

    SectionCode GetKindCode() const override { return SectionCode::kTransfer; }
};

}  // namespace orv::model
