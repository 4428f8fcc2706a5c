#pragma once

// Documents as entries of the search and of the organizer's documents card
// (kind 159): one entry per document of each company's document index, with
// its kind, issue date and categories read from the kind's header store.
// Its Key is the document key of its stores (month key and number; for
// transfers the transfer key); its company is the counterparty.

#include "model/items/searchable_items.h"
#include "model/section_codes.h"
#include "util/dates/date_time.h"
#include "util/lists/string_list.h"

#include <memory>
#include <string>
#include <string_view>

namespace orv::model {

class TDokument : public TSzukaczStrClass {
public:
    SectionCode Kind = SectionCodeFromInt(0);
    // From the header key "DWyst"; 0 when it is missing or unreadable.
    DateTime IssueDate = 0;

    // IssueDate and Categories from the header store of Kind, section Key.
    void LoadDetails();

    // The base test; with invoice criteria the current section, the chosen
    // month and the transfer folders; the date and amount bounds; the paid,
    // taken-over and made-by-take-over states.  Each test runs only while
    // the entry still passes.
    bool MatchesFilter(const TSzukaczNotatnik& filter) const override;
    // The base texts, then by kind: a transfer's title, a purchase's
    // business event, a cost estimate's group texts, the positions' names
    // of any other kind; orders add their "Fakt" text.
    std::unique_ptr<util::TStringList> CreateSearchStrings(const TSzukaczNotatnik& filter) const override;
    // The issue date as "yyyy-MM-dd", two no-break spaces and the title of
    // the document (empty parts left out).
    std::string GetCaption() const override;
    // Asked of the main window's row look; -1 without one.
    int GetImageIndex(CardImageList& images) const override;

private:
    std::string ReadHeader(std::string_view key) const;
};

class TDokumentyLista : public TSzukaczStrList {
public:
    // View3 filters with invoice criteria (TSzukaczFaktura).
    explicit TDokumentyLista(const TCardServices* services = nullptr);

    // The list was filled once.
    bool Loaded() const { return loaded_; }
    // Names of companies whose documents changed since the last refresh;
    // other parts add names to it (sorted, each name once).
    util::TStringList& PendingNames() { return pendingNames_; }

    std::unique_ptr<TSzukaczNotatnik> CreateSearchFilter() const override;
    SectionCode GetKindCode() const override { return SectionCode::kOrganizerDocuments; }

    // The first call loads every company of the main window's company-name
    // list; later ones reload only the pending companies.  The views are
    // rebuilt when anything was loaded.
    void Refresh();
    // Appends one entry per document of the company's document index.
    void LoadCompany(std::string_view name);
    // Refresh; View3 takes over the main list's applied criteria; the month
    // chosen in the month list becomes the main window's current month;
    // View3 is rebuilt.  The list is emptied, then receives for each entry
    // of View3 a transfer's key, or any other entry's key without its month
    // key with the first day of its issue month (a day number) as the
    // item's integer object.
    void CollectKeysWithMonths(util::TStringList& strings);
    // The same into a new list.
    [[nodiscard]] util::TStringList CollectKeysWithMonths();

private:
    bool loaded_ = false;
    util::TStringList pendingNames_;
};

}  // namespace orv::model
