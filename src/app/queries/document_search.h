#pragma once

// The search of the main list over the documents of the current section:
// every document of the section's header store taken as an entry of the
// search (model::TDokument: its issue date, categories, counterparty and
// search texts) and tested against the criteria the search field applies,
// words included.  The entries ask the main window through the item
// services made here (MainListItems); the finance records' answers (the
// receivable amounts) come in when that part is there.

#include "app/options/long_lived_lists.h"
#include "app/queries/goods_questions.h"
#include "app/sections/section_rules.h"
#include "model/search/criteria.h"
#include "model/section_codes.h"
#include "model/services/card_services.h"
#include "model/services/item_services.h"
#include "util/dates/date_time.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace orv::app {

class Session;

// The name of a stored document's business event, for the search texts of
// purchases ('' without an event).  The ledger answers it.
class DocumentEventNames {
public:
    virtual ~DocumentEventNames() = default;
    virtual std::string DocumentEventName(model::SectionCode kind, std::string_view key) = 0;
};

// What the entries of the search ask of the main window: the section and
// month shown, the criteria applied, the options, the document stores, the
// derived-documents register and the payable test.
class MainListItems : private model::TMainListState, private model::TDocumentStores, private model::TTradeServices {
public:
    struct Sources {
        Session& State;
        const DerivedDocumentsRegister& Derived;
        // The criteria the search field applies; none when none.
        std::function<const model::TSzukacz*()> Applied;
        // The first day of the month the month list shows (0: none).
        std::function<DateTime()> ShownMonth;
        // Whether a stored document takes part in payments.
        std::function<bool(model::SectionCode, std::string_view)> IsPayable;
        // The folder test of goods, companies and transfers: the criteria's
        // chosen folders, else the folder filter's folder; none: every name
        // passes.
        std::function<bool(std::string_view, const model::TSzukaczBase&)> FolderFilter = {};
        // The identifiers of the companies folder tree's root; none: no
        // companies.
        std::function<util::TStringList()> CompanyNames = {};
    };
    explicit MainListItems(Sources sources);
    MainListItems(const MainListItems&) = delete;
    MainListItems& operator=(const MainListItems&) = delete;

    // The services the criteria lists and the entries are made with.
    const model::TCardServices& CardServices() const { return cards_; }
    // The finance records' answers; none: no receivable, no company index.
    void SetFinance(model::TFinanceServices* finance) { items_.Finance = finance; }
    // The goods part's answers; none: no goods name list, no service and
    // no composite goods.
    void SetGoods(GoodsQuestions* goods) { goods_ = goods; }
    // The derived-documents register's links (an order's documents); none:
    // no document is linked.
    void SetDocumentLinks(model::TDocumentLinks* links) { cards_.DocumentLinks = links; }
    // The business events' names of documents; none: no document has one.
    void SetEventNames(DocumentEventNames* names) { eventNames_ = names; }

private:
    // TMainListState
    model::SectionCode CurrentSection() const override;
    void SetCurrentSection(model::SectionCode section) override;
    std::string CurrentMonthField() const override { return currentMonth_; }
    void SetCurrentMonthField(std::string_view monthKey) override { currentMonth_ = std::string(monthKey); }
    std::string GetCurrentMonthKey() const override;
    const model::TSzukacz* AppliedCriteria() const override;
    model::TItemOptions Options() const override;
    // TDocumentStores
    store::TBiggerIniFile* GetKindStore(model::SectionCode kind) override;
    store::TBiggerIniFile* GetKindItemStore(model::SectionCode kind) override;
    // TTradeServices: what the documents of the main list ask.  The goods
    // questions go to the goods part, the business events to the ledger
    // (SetEventNames); goods lots and
    // folder trees are not asked by the criteria of trade documents; they
    // answer as none.  A cost estimate is searched by its positions'
    // names.
    util::TStringList CreateCompanyNameList() const override;
    util::TStringList CreateGoodsNameList(bool sorted, model::SectionCode section) const override;
    bool MatchesFolderFilter(std::string_view name, const model::TSzukaczBase& criteria) const override;
    bool IsService(std::string_view goods) const override;
    bool IsCompositeGoods(std::string_view goods) const override;
    std::unique_ptr<model::TGoodsLots> LoadLots(std::string_view goods) const override;
    std::string GetDocumentEvent(model::SectionCode kind, std::string_view key) const override;
    std::string GetEstimateGroupsText(std::string_view key) const override;
    bool HasDerived(model::SectionCode kind, std::string_view key, bool onlyStock) const override;
    bool HasDerivedRecord(model::SectionCode kind, std::string_view key) const override;
    bool IsPayableDocument(model::SectionCode kind, std::string_view key) const override;

    Sources s_;
    std::string currentMonth_;
    GoodsQuestions* goods_ = nullptr;
    DocumentEventNames* eventNames_ = nullptr;
    model::TItemServices items_;
    model::TCardServices cards_;
};

// The search text of a stored cost estimate's positions (the positions
// store's "grupy"): TAB and the name of each record of each section.
std::string CostEstimatePositionNames(store::TBiggerIniFile& positions, std::string_view key);

// The rows of the section's documents that the criteria let through, in
// store order: "nr <number><two no-break spaces><counterparty>" with the
// document key.  With the criteria's "Z miesiąca:" only the month's
// documents are tested.
std::vector<EntryRow> FindSectionDocuments(store::TBiggerIniFile& headers, model::SectionCode section,
                                           const model::TSzukacz& applied, const model::TCardServices& services);

}  // namespace orv::app
