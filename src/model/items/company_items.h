#pragma once

// Companies as entries of the main list and the search: one entry per
// company name, its Key the name (the section in the company store
// "adresy").

#include "model/items/searchable_items.h"

#include <memory>
#include <string>
#include <string_view>

namespace orv::model {

class TFirmaItem : public TSzukaczStrClass {
public:
    // The base test and the company folders; the debt and turnover bounds;
    // contact data, organizer cards of each kind and own prices.  Each test
    // runs only while the entry still passes.
    bool MatchesFilter(const TSzukaczNotatnik& filter) const override;
    // The base texts, the company's name, tax number, address and prices,
    // its contact lines (each "=" a TAB), then the search texts of the
    // company's organizer cards (the documents list refreshed first).
    std::unique_ptr<util::TStringList> CreateSearchStrings(const TSzukaczNotatnik& filter) const override;
    std::string GetCaption() const override { return Key; }
};

class TFirmyLista : public TElementyLista {
public:
    using TElementyLista::TElementyLista;

    std::unique_ptr<util::TStrObj> NewItem() const override;
    std::unique_ptr<TSzukaczNotatnik> CreateSearchFilter() const override;
    // The main window's company-name list as seen from the sales-invoice
    // section: the current section is set for the call and put back.
    util::TStringList CreateNameList() const override;
    // Key "Kateg" of the company record.
    std::string ReadCategories(std::string_view name) const override;
};

}  // namespace orv::model
