/*
 * Supplies the services that item lists ask for, with answers a test sets beforehand. The fakes
 * keep their answers in public fields and maps, and the overridden methods just look them up; an
 * unknown key gives an empty or default answer. A few fakes also log their calls, so that a test
 * can check what was asked. ItemServicesFixture owns the fakes and a database with real stores,
 * and joins them by raw pointers into the TCardServices that a list is built on. The fixture must
 * therefore outlive each list that uses it.
 */
#pragma once

// Helpers of the item model tests: fakes of what the main window, the trade
// documents, the finance records and the organizer page give the entries,
// and a company database with the stores the entries read.

#include "../cards/card_test_support.h"
#include "model/search/card_criteria.h"
#include "model/search/criteria.h"
#include "model/services/item_services.h"
#include "store/sqlite_big_ini.h"
#include "util/dates/dates.h"
#include "util/records/packed_record.h"

#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace orv::model::test {

// Setters write straight into the public fields, so a test can both prepare the state and see what
// the model left behind.
class FakeMainList : public TMainListState {
public:
    SectionCode Section = SectionCode::kSalesInvoice;
    std::string MonthField;
    std::string ChosenMonth;
    // Not owned. Null means that no criteria are applied in the main list.
    const TSzukacz* Applied = nullptr;
    TItemOptions Flags;
    std::vector<SectionCode> SectionsSeen;

    SectionCode CurrentSection() const override { return Section; }
    void SetCurrentSection(SectionCode section) override { Section = section; }
    std::string CurrentMonthField() const override { return MonthField; }
    void SetCurrentMonthField(std::string_view key) override { MonthField = std::string(key); }
    // Independent of MonthField: setting the current month field does not change the chosen month,
    // so a test sets each by itself.
    std::string GetCurrentMonthKey() const override { return ChosenMonth; }
    const TSzukacz* AppliedCriteria() const override { return Applied; }
    TItemOptions Options() const override { return Flags; }
};

// Holds pointers without owning them; the stores belong to the fixture that fills both maps.
class FakeDocumentStores : public TDocumentStores {
public:
    std::map<SectionCode, store::TBiggerIniFile*> Headers;
    std::map<SectionCode, store::TBiggerIniFile*> Positions;

    store::TBiggerIniFile* GetKindStore(SectionCode kind) override { return Find(Headers, kind); }
    store::TBiggerIniFile* GetKindItemStore(SectionCode kind) override { return Find(Positions, kind); }

private:
    // Gives null for a kind without a store, so code under test can meet a missing store without
    // an exception.
    static store::TBiggerIniFile* Find(const std::map<SectionCode, store::TBiggerIniFile*>& map, SectionCode kind)
    {
        const auto found = map.find(kind);
        return found == map.end() ? nullptr : found->second;
    }
};

struct FakeLot {
    std::array<std::string, 3> Texts;
};

// Amounts not named by a test are zero. The tests use designated initializers, which must follow
// the order of declaration, so moving a field breaks them.
struct FakeGoods {
    Currency Stock = {};
    Currency Reserved = {};
    Currency SaleNet = {}, SaleGross = {}, PurchaseNet = {}, PurchaseGross = {};
    bool DistinctLots = false;
    std::vector<FakeLot> Lots = {};
};

// Works on its own copy of the goods, so a later change in FakeTrade::Goods shows only in lots
// loaded after it.
class FakeGoodsLots : public TGoodsLots {
public:
    explicit FakeGoodsLots(FakeGoods goods) : goods_(std::move(goods)) {}
    // The argument is ignored here and in GetReserved: the amounts are the same for whatever
    // number is passed.
    Currency GetStock(int) const override { return goods_.Stock; }
    Currency GetReserved(int) const override { return goods_.Reserved; }
    // Purchase or sale is chosen first, then gross or net. With sale prices 120 net and 147.60
    // gross, FindPrice(true, false) gives 147.60.
    Currency FindPrice(bool gross, bool purchase) const override
    {
        return purchase ? (gross ? goods_.PurchaseGross : goods_.PurchaseNet)
                        : (gross ? goods_.SaleGross : goods_.SaleNet);
    }
    bool HasDistinctLots() const override { return goods_.DistinctLots; }
    int Count() const override { return static_cast<int>(goods_.Lots.size()); }
    // An index out of range throws. A negative one does too, since the cast turns it into a huge
    // number.
    std::array<std::string, 3> DescriptiveTexts(int index) const override
    {
        return goods_.Lots.at(static_cast<size_t>(index)).Texts;
    }

private:
    FakeGoods goods_;
};

using DocumentId = std::pair<SectionCode, std::string>;

class FakeTrade : public TTradeServices {
public:
    // Consulted for the current section when company names are asked for. The fixture sets it;
    // while it is null, the names stored under section code 0 are used.
    FakeMainList* MainList = nullptr;
    // Company names per section code the main window is in when asked.
    std::map<SectionCode, util::TStringList> CompanyNames;
    util::TStringList GoodsNames;
    // One entry per call of CreateGoodsNameList, in call order: the sorted flag and the section
    // passed in.
    std::vector<std::pair<bool, SectionCode>> GoodsNameRequests;
    // Names outside every chosen folder.
    std::set<std::string> OutsideFolders;
    std::set<std::string> Services, Composite;
    std::map<std::string, FakeGoods> Goods;
    std::map<DocumentId, std::string> Events;
    std::map<std::string, std::string> EstimateGroups;
    std::set<DocumentId> Derived, DerivedRecords, Payable;

    util::TStringList CreateCompanyNameList() const override
    {
        // Looks at the section at the moment of the call, so the caller must switch the main
        // window first to get another section's names.
        const auto found = CompanyNames.find(MainList ? MainList->Section : SectionCodeFromInt(0));
        return found == CompanyNames.end() ? util::TStringList() : found->second;
    }
    util::TStringList CreateGoodsNameList(bool sorted, SectionCode section) const override
    {
        // The interface makes this method const, so the log is written through a cast. That is
        // valid as long as the object itself is not declared const, as in the fixture.
        const_cast<FakeTrade*>(this)->GoodsNameRequests.emplace_back(sorted, section);
        return GoodsNames;
    }
    bool MatchesFolderFilter(std::string_view name, const TSzukaczBase& criteria) const override
    {
        // A name passes unless the criteria have folders on and the name is listed as outside.
        // With FolderyOn off, OutsideFolders has no effect.
        return !criteria.FolderyOn || !OutsideFolders.contains(std::string(name));
    }
    bool IsService(std::string_view goods) const override { return Services.contains(std::string(goods)); }
    bool IsCompositeGoods(std::string_view goods) const override { return Composite.contains(std::string(goods)); }
    std::unique_ptr<TGoodsLots> LoadLots(std::string_view goods) const override
    {
        // Unknown goods get an object with zero amounts and no lots, never null, so a test may
        // leave out goods whose amounts do not matter.
        const auto found = Goods.find(std::string(goods));
        return std::make_unique<FakeGoodsLots>(found == Goods.end() ? FakeGoods{} : found->second);
    }
    std::string GetDocumentEvent(SectionCode kind, std::string_view key) const override
    {
        const auto found = Events.find({kind, std::string(key)});
        return found == Events.end() ? std::string() : found->second;
    }
    std::string GetEstimateGroupsText(std::string_view key) const override
    {
        const auto found = EstimateGroups.find(std::string(key));
        return found == EstimateGroups.end() ? std::string() : found->second;
    }
    // The last argument is ignored, so a test cannot tell its two values apart by the answer.
    bool HasDerived(SectionCode kind, std::string_view key, bool) const override
    {
        return Derived.contains({kind, std::string(key)});
    }
    bool HasDerivedRecord(SectionCode kind, std::string_view key) const override
    {
        return DerivedRecords.contains({kind, std::string(key)});
    }
    bool IsPayableDocument(SectionCode kind, std::string_view key) const override
    {
        return Payable.contains({kind, std::string(key)});
    }
};

// Built from plain braces in the order kind, key, date, total, unpaid, so the two amounts are easy
// to swap by mistake. An unpaid amount below zero is a credit.
struct FakeCompanyDocument {
    SectionCode Kind;
    std::string Key;
    DateTime Issued = 0;
    Currency Total;
    Currency Unpaid;
};

class FakeCompanyDocuments : public TCompanyDocuments {
public:
    explicit FakeCompanyDocuments(std::vector<FakeCompanyDocument> documents) : documents_(std::move(documents)) {}
    int Count() const override { return static_cast<int>(documents_.size()); }
    SectionCode Kind(int index) const override { return documents_.at(static_cast<size_t>(index)).Kind; }
    std::string Key(int index) const override { return documents_.at(static_cast<size_t>(index)).Key; }
    // Both ends of the period are inclusive and 0 leaves an end open. With 300 issued ten days ago
    // and 200 due tomorrow, a period of the last thirty days up to today gives 300, and two zeros
    // give 500. A document with the date 0 drops out as soon as a start is set.
    Currency SumAmounts(bool unpaid, DateTime from, DateTime to) const override
    {
        Currency sum;
        for (const FakeCompanyDocument& d : documents_)
            if ((from == 0 || d.Issued >= from) && (to == 0 || d.Issued <= to))
                sum += unpaid ? d.Unpaid : d.Total;
        return sum;
    }

private:
    std::vector<FakeCompanyDocument> documents_;
};

class FakeFinance : public TFinanceServices {
public:
    std::map<DocumentId, TDocumentReceivable> Receivables;
    std::map<std::string, std::vector<FakeCompanyDocument>> Documents;
    // Companies whose documents were opened, in call order. Mutable because OpenCompanyDocuments
    // is const; tests clear it to watch a single step.
    mutable std::vector<std::string> Opened;

    TDocumentReceivable LoadReceivable(SectionCode kind, std::string_view key) const override
    {
        const auto found = Receivables.find({kind, std::string(key)});
        return found == Receivables.end() ? TDocumentReceivable{} : found->second;
    }
    std::unique_ptr<TCompanyDocuments> OpenCompanyDocuments(std::string_view company) const override
    {
        // Logged before the lookup, so a company without documents is counted as opened too.
        Opened.emplace_back(company);
        const auto found = Documents.find(std::string(company));
        return std::make_unique<FakeCompanyDocuments>(found == Documents.end() ? std::vector<FakeCompanyDocument>{}
                                                                               : found->second);
    }
};

class FakeOrganizer : public TOrganizerServices {
public:
    std::set<SectionCode> Enabled;
    // The kind and the company must both match for HasCompanyCard to say yes.
    std::set<std::pair<SectionCode, std::string>> Cards;
    std::set<std::string> Attachments;
    std::map<std::string, std::vector<std::string>> CompanyTexts;
    // Counts calls of RefreshDocuments, which does nothing else.
    int DocumentRefreshes = 0;

    bool IsKartotekaEnabled(SectionCode kind) const override { return Enabled.contains(kind); }
    bool HasCompanyCard(SectionCode kind, std::string_view company) const override
    {
        return Cards.contains({kind, std::string(company)});
    }
    bool HasCompanyAttachments(std::string_view company) const override
    {
        return Attachments.contains(std::string(company));
    }
    void RefreshDocuments() override { ++DocumentRefreshes; }
    void AddCompanyTexts(util::TStringList& strings, std::string_view company) override
    {
        // The lookup by brackets adds an empty entry for an unknown company, which then
        // contributes no text.
        for (const std::string& text : CompanyTexts[std::string(company)])
            strings.Add(text);
    }
    // The criteria are ignored. The byte \xB3 is the letter ł in Windows-1250, so
    // "atest.pdf\tfoto.jpg" gives two strings, each starting with "zał. " in that encoding.
    void AddAttachmentTexts(util::TStringList& strings, std::string_view stored, const TSzukaczNotatnik&) const override
    {
        // The tests' attachment lists are plain TAB-joined names.
        for (const util::TStringItem& name : util::SplitToList(stored, '\t'))
            strings.Add("za\xB3. " + name.Str);
    }
};

// The services of the item lists over a fresh company database with the
// header stores of sales invoices, delivery notes, orders and transfers,
// the positions stores, the goods store and the company store.
class ItemServicesFixture {
public:
    // The fakes are public, so that tests can set answers and read logs directly. The services
    // hold their addresses, so changes made after construction are seen at the next call.
    FakeMainList MainList;
    FakeDocumentStores Stores;
    FakeTrade Trade;
    FakeFinance Finance;
    FakeOrganizer Organizer;
    FakeUserSession Users;
    FakeCompanyDirectory Companies;

    ItemServicesFixture()
    {
        // Opens a named store in the shared database and returns a plain pointer to it. The
        // pointer stays valid while files_ grows, because the vector moves the owning pointers and
        // not the stores.
        auto open = [this](const char* name) {
            files_.push_back(std::make_unique<store::TSqliteBiggerIniFile>(database_.Database(), name));
            return files_.back().get();
        };
        // Each kind gets a pair of stores, one for headers and one for positions. A kind missing
        // here has none: GetKindStore then gives null, while Header and Positions throw.
        for (const auto& [kind, header, positions] :
             {std::tuple{SectionCode::kSalesInvoice, "faktury", "fakpoz"},
              std::tuple{SectionCode::kDeliveryNote, "wz", "wzpoz"}, std::tuple{SectionCode::kOrder, "zam", "zampoz"},
              std::tuple{SectionCode::kPurchase, "zakupy", "zakpoz"},
              std::tuple{SectionCode::kCostEstimate, "kosztorysy", "kospoz"},
              std::tuple{SectionCode::kTransfer, "przelewy", "przpoz"}}) {
            Stores.Headers[kind] = open(header);
            Stores.Positions[kind] = open(positions);
        }
        goods_ = open("towary");
        companies_ = open("adresy");
        // Needed for company names: without it the fake trade could not follow the section the
        // list switches to.
        Trade.MainList = &MainList;
        // Both structures point into this object, so the fixture has to stay where it was built.
        // The goods and company stores must be open by now, as their pointers are copied here.
        items_ = {.MainList = &MainList,
                  .DocumentStores = &Stores,
                  .Trade = &Trade,
                  .Finance = &Finance,
                  .Organizer = &Organizer,
                  .GoodsStore = goods_,
                  .CompanyStore = companies_};
        services_ = {.Users = &Users, .Companies = &Companies, .Items = &items_};
    }
    // Closes the stores while database_ is still alive, since they were built on it. The member
    // order has the same effect, and the explicit call keeps it if members are moved.
    ~ItemServicesFixture() { files_.clear(); }

    const TCardServices* Services() const { return &services_; }
    // Throws for a kind that has no store, so a mistake in a test shows at once.
    store::TBiggerIniFile& Header(SectionCode kind) { return *Stores.Headers.at(kind); }
    store::TBiggerIniFile& Positions(SectionCode kind) { return *Stores.Positions.at(kind); }
    store::TBiggerIniFile& GoodsStore() { return *goods_; }
    store::TBiggerIniFile& CompanyStore() { return *companies_; }

    // A document of the company: its index entry and its header.
    void AddDocument(const std::string& company, SectionCode kind, const std::string& key, DateTime issued,
                     std::string_view categories = {}, Currency total = {}, Currency unpaid = {})
    {
        // The index entry for the finance fake and the header in the store are separate data.
        // Writing both here keeps their dates equal.
        Finance.Documents[company].push_back({kind, key, issued, total, unpaid});
        // The date 0 means undated, and no DWyst is written then. With no categories either, the
        // header store gets nothing for this key, and the document exists in the index alone.
        if (issued != 0)
            Header(kind).WriteString(key, "DWyst", util::DateToPacked(issued));
        if (!categories.empty())
            Header(kind).WriteString(key, "Kateg", categories);
    }

private:
    // Declared before files_, so that it is built first and destroyed after the stores.
    SettingsDatabase database_;
    std::vector<std::unique_ptr<store::TSqliteBiggerIniFile>> files_;
    // Not owned, as with companies_ below; both stores live in files_.
    store::TBiggerIniFile* goods_ = nullptr;
    store::TBiggerIniFile* companies_ = nullptr;
    TItemServices items_;
    TCardServices services_;
};

// The time of day is cut off, so that offsets such as today - 10 are whole days and meet the
// bounds of a period exactly.
inline DateTime Today() { return util::DateOf(util::Now()); }

// Keeps the order of the view, so a comparison checks the sorting as well as the content. The view
// has to be rebuilt or refreshed beforehand.
inline std::vector<std::string> Keys(const TNotatnikFiltr& view)
{
    std::vector<std::string> keys;
    for (const TNotatnikStrClass* entry : view)
        keys.push_back(entry->Key);
    return keys;
}

}  // namespace orv::model::test
