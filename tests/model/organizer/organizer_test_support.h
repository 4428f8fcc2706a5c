/*
 * Gives tests an in-memory organizer whose surroundings are plain public fields. OrganizerFixture
 * fills the service tables with pointers to its fakes, hands the finished table to the card lists,
 * and then points the fakes back at those lists, so calls can travel from a card through a service
 * to a fake and on to another list. Tests steer the code by changing a fake's fields, such as the
 * clock's moment, and read back what the fakes counted or collected. The fixture owns the lists
 * and stores, while the fakes hold raw pointers to them, so the wiring is valid only during the
 * fixture's life.
 */
#pragma once

// Helpers of the organizer card tests: fakes of the organizer page, the
// calendar page, the clock and the documents, and the card lists of one
// company database wired to them.

#include "../cards/card_test_support.h"
#include "../items/item_test_support.h"
#include "model/deleted_items.h"
#include "model/organizer/attachments.h"
#include "model/organizer/company_cards.h"
#include "model/organizer/orders.h"
#include "model/organizer/organizer_services.h"
#include "model/organizer/projects.h"
#include "model/organizer/tasks.h"
#include "model/people/employees.h"
#include "util/dates/date_time.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace orv::model::test {

class FakeClock : public TClock {
public:
    // Read again on each Now() call, so a test moves time by assigning a new value. One unit is a
    // day, and the time of day is the fraction.
    DateTime Moment = util::EncodeDate(2024, 3, 15) + util::EncodeTime(10, 7, 0, 0);
    DateTime Now() const override { return Moment; }
};

class FakeCalendar : public TCalendarView {
public:
    bool IsShown = false;
    DateTime From = 0;
    DateTime To = 0;
    bool Editing = false;

    bool Shown() const override { return IsShown; }
    DateTime SelectionStart() const override { return From; }
    DateTime SelectionEnd() const override { return To; }
    bool InPlaceEditing() const override { return Editing; }
};

class FakeDocumentLinks : public TDocumentLinks {
public:
    // Target document -> its sources, as the derived-documents register
    // lists them.
    std::map<std::pair<SectionCode, std::string>, std::vector<TDocumentRef>> Sources;
    std::set<std::pair<SectionCode, std::string>> Existing;
    // Mutable because SourcesOf() is const yet has to count its calls.
    mutable int SourceQueries = 0;

    std::vector<TDocumentRef> SourcesOf(SectionCode kind, std::string_view key) const override
    {
        ++SourceQueries;
        const auto found = Sources.find({kind, std::string(key)});
        // A document without an entry gives an empty list, the same result as one registered with
        // no sources.
        return found == Sources.end() ? std::vector<TDocumentRef>{} : found->second;
    }
    bool DocumentExists(SectionCode kind, std::string_view key) const override
    {
        return Existing.contains({kind, std::string(key)});
    }
};

class FakeRowLook : public TListRowLook {
public:
    int GetImageIndex(const TNotatnikStrClass&, CardImageList&) const override { return -1; }
    int GetKindImageIndex(SectionCode kind, CardImageList& images) const override
    {
        images = CardImageList::kDocuments;
        // The index depends on the section, so a test can tell from the number which kind was
        // asked for. The base of 100 keeps it apart from the fixed 42 given for files.
        return 100 + ToInt(kind);
    }
    int GetFileImageIndex(const std::string&, CardImageList& images) const override
    {
        images = CardImageList::kSystemIcons;
        return 42;
    }
};

struct OrganizerLists;

class FakeOrganizerCards : public TOrganizerCards {
public:
    // Null until OrganizerFixture sets it. The list getters below take addresses inside the
    // pointed-to object without a check, so they must not be called earlier.
    OrganizerLists* Lists = nullptr;
    std::set<SectionCode> Enabled{SectionCode::kProject};
    // Holds the address of each reported card in call order, repeats included. It does not own the
    // cards, so an entry is good for comparing with a card that still exists.
    std::vector<std::pair<SectionCode, const TNotatnikStrClass*>> ChangedItems;
    int TabMarkerUpdates = 0;
    TTaskDefaults Defaults;
    std::string Person = "Jan Lis";
    const TProjekt* Open = nullptr;
    TUsunieteKartoteki* Deleted = nullptr;

    TZadaniaLista* TaskList() const override;
    TZleceniaLista* OrderList() const override;
    TProjektyLista* ProjectList() const override;
    TZalacznikiLista* AttachmentList() const override;
    TNotatnikStrList* LinkList() const override;
    TNotatnikStrList* OwnFieldsList() const override;
    TNotatnikStrList* DescriptionList() const override;
    TRodzajeZalacznikaLista* AttachmentKinds() const override;
    bool IsKartotekaEnabled(SectionCode kind) const override { return Enabled.contains(kind); }
    void ItemChanged(SectionCode kind, TNotatnikStrClass& card) override { ChangedItems.emplace_back(kind, &card); }
    void UpdateTabMarkers() override { ++TabMarkerUpdates; }
    TTaskDefaults TaskDefaults() const override { return Defaults; }
    std::string DefaultPerson() const override { return Person; }
    const TProjekt* OpenProject() const override { return Open; }
    TUsunieteKartoteki* DeletedItems() const override { return Deleted; }
};

// The card lists of one company database, built on one shared service table. Kinds alone takes no
// services. Members are initialised in the order of their declaration, so a new list should stand
// at the same place in both the initialiser list and the fields.
struct OrganizerLists {
    explicit OrganizerLists(const TCardServices* services)
        : Employees(services), Tasks(services), Orders(services), Projects(services), Attachments(services),
          Links(services), OwnFields(services), Descriptions(services)
    {}
    TPracownicyLista Employees;
    TZadaniaLista Tasks;
    TZleceniaLista Orders;
    TProjektyLista Projects;
    TZalacznikiLista Attachments;
    TPowiazaniaLista Links;
    TMojeLista OwnFields;
    TOpisyLista Descriptions;
    TRodzajeZalacznikaLista Kinds;
};

// These getters are defined here, not in the class, because they need the complete OrganizerLists,
// which is only declared ahead of FakeOrganizerCards.
inline TZadaniaLista* FakeOrganizerCards::TaskList() const { return &Lists->Tasks; }
inline TZleceniaLista* FakeOrganizerCards::OrderList() const { return &Lists->Orders; }
inline TProjektyLista* FakeOrganizerCards::ProjectList() const { return &Lists->Projects; }
inline TZalacznikiLista* FakeOrganizerCards::AttachmentList() const { return &Lists->Attachments; }
inline TNotatnikStrList* FakeOrganizerCards::LinkList() const { return &Lists->Links; }
inline TNotatnikStrList* FakeOrganizerCards::OwnFieldsList() const { return &Lists->OwnFields; }
inline TNotatnikStrList* FakeOrganizerCards::DescriptionList() const { return &Lists->Descriptions; }
inline TRodzajeZalacznikaLista* FakeOrganizerCards::AttachmentKinds() const { return &Lists->Kinds; }

// One company database with the organizer store, the document header
// stores and the organizer's lists, all wired to the fakes.  The clock
// stands at 2024-03-15 10:07.
class OrganizerFixture {
public:
    FakeUserSession Users;
    FakeOrganizerPage Page;
    FakeCompanyDirectory Companies;
    FakeRecycleBin RecycleBin;
    FakeOrganizerCards Cards;
    FakeCalendar Calendar;
    FakeClock Clock;
    FakeDocumentLinks Links;
    FakeRowLook RowLook;
    FakeDocumentStores Stores;
    FakeTrade Trade;
    FakeFinance Finance;

    // The database must exist before the organizer store and the deleted items are made from it.
    // That order comes from the declarations of the private members, not from this initialiser
    // list.
    OrganizerFixture()
        : organizerStore_(std::make_unique<store::TSqliteBiggerIniFile>(database_.Database(), "notatnik")),
          deleted_(database_.Settings())
    {
        for (const auto& [kind, name] :
             {std::pair{SectionCode::kSalesInvoice, "faktury"}, std::pair{SectionCode::kProforma, "proformy"},
              std::pair{SectionCode::kOrder, "zam"}}) {
            // headers_ owns each store and Stores.Headers keeps a bare pointer. The unique_ptr
            // leaves the store at its heap address even when the vector grows, so the pointers
            // stay valid.
            headers_.push_back(std::make_unique<store::TSqliteBiggerIniFile>(database_.Database(), name));
            Stores.Headers[kind] = headers_.back().get();
        }
        items_ = {.DocumentStores = &Stores, .Trade = &Trade, .Finance = &Finance, .RowLook = &RowLook};
        services_ = {.Users = &Users,
                     .Page = &Page,
                     .Companies = &Companies,
                     .RecycleBin = &RecycleBin,
                     .OrganizerStore = organizerStore_.get(),
                     .Items = &items_,
                     .OrganizerCards = &Cards,
                     .Calendar = &Calendar,
                     .DocumentLinks = &Links,
                     .Clock = &Clock};
        // The lists receive the address of services_, so the table and its items_ part are filled
        // before this point. The fakes that need the lists can be wired only afterwards.
        lists_ = std::make_unique<OrganizerLists>(&services_);
        Cards.Lists = lists_.get();
        Cards.Deleted = &deleted_;
        Page.Employees = &lists_->Employees;
        Page.Lists = {&lists_->Tasks, &lists_->Orders, &lists_->Projects, &lists_->Attachments};
        Companies.Names = util::TStringList{"Moja firma", "ABC"};
    }
    ~OrganizerFixture()
    {
        // Lists go first, then the stores they were wired to. The database is a member, so it is
        // destroyed after this body and outlives them.
        lists_.reset();
        headers_.clear();
        organizerStore_.reset();
    }

    const TCardServices* Services() const { return &services_; }
    OrganizerLists& Lists() { return *lists_; }
    store::TBiggerIniFile& Store() { return *organizerStore_; }
    // Only the three kinds set up in the constructor have a store; at() throws std::out_of_range
    // for another kind.
    store::TBiggerIniFile& Header(SectionCode kind) { return *Stores.Headers.at(kind); }
    TUsunieteKartoteki& Deleted() { return deleted_; }

    // A task of the company added to the task list.
    TZadanie* AddTask(std::string_view firma, std::string_view title, DateTime start)
    {
        // The raw pointer is taken before the move, as item is empty afterwards. The list then
        // owns the task, and the caller must not delete it.
        std::unique_ptr<TNotatnikStrClass> item = lists_->Tasks.CreateItem(false);
        auto* task = static_cast<TZadanie*>(item.get());
        task->SetFirma(firma);
        task->Title = std::string(title);
        task->Start = start;
        lists_->Tasks.AddItem(std::move(item));
        return task;
    }

private:
    SettingsDatabase database_;
    std::unique_ptr<store::TSqliteBiggerIniFile> organizerStore_;
    std::vector<std::unique_ptr<store::TSqliteBiggerIniFile>> headers_;
    TUsunieteKartoteki deleted_;
    TItemServices items_;
    TCardServices services_;
    std::unique_ptr<OrganizerLists> lists_;
};

// 2024-03-15 plus days, at the time given.
inline DateTime Day(int days, int hour = 0, int minute = 0)
{
    // Whole days are added to the date before the time fraction, so Day(-1, 23, 30) is 2024-03-14
    // 23:30.
    return util::EncodeDate(2024, 3, 15) + days + util::EncodeTime(hour, minute, 0, 0);
}

}  // namespace orv::model::test
