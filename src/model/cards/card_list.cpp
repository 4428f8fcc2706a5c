/*
 * Keeps a list of cards with four filtered views of it and a record of changes, and loads and
 * saves the cards per company. The list owns the cards, while the views and changes_ hold bare
 * pointers. A removed card therefore moves to removed_ and lives there until ClearChanges has
 * taken it out of the views. Edits go through MarkItemChanged, which is how Save knows which
 * companies to write, so ClearChanges belongs after Save. Load and SetAsString do not rebuild the
 * views; RefreshViews has to follow.
 */
#include "model/cards/card_list.h"

#include "model/categories/categories.h"
#include "model/search/card_criteria.h"
#include "util/random_bytes.h"
#include "util/records/packed_record.h"
#include "util/text/locale_compare.h"

#include <algorithm>

namespace orv::model {

using namespace orv::util;

namespace {

constexpr int kKeyLength = 5;

bool SameCompany(std::string_view a, std::string_view b) { return AnsiSameText(a, b); }

// Throws for null as well as for an item of another type, as dynamic_cast gives null for both.
TNotatnikStrClass* AsCard(TStrObj* item)
{
    auto* card = dynamic_cast<TNotatnikStrClass*>(item);
    if (!card)
        throw AssertionFailed();
    return card;
}

}  // namespace

// ---- TNotatnikFiltr -------------------------------------------------------------------

TNotatnikFiltr::TNotatnikFiltr(TNotatnikStrList& source, bool peopleUnrestricted)
    : source_(source), peopleUnrestricted_(peopleUnrestricted)
{}

TNotatnikFiltr::~TNotatnikFiltr() = default;

TSzukaczNotatnik& TNotatnikFiltr::Filter()
{
    if (!filter_) {
        // Made on first use: the views are members of the list, and a virtual call during the
        // list's construction would not reach a kind's own CreateSearchFilter.
        filter_ = source_.CreateSearchFilter();
        if (peopleUnrestricted_) {
            // UsersOn with no names makes MatchesFilter accept cards whoever their people are.
            filter_->UsersOn = true;
            filter_->Users.Clear();
        }
    }
    return *filter_;
}

// Does not rebuild the view. After a null filter the next Filter() call creates a default one.
void TNotatnikFiltr::SetFilter(std::unique_ptr<TSzukaczNotatnik> filter) { filter_ = std::move(filter); }

void TNotatnikFiltr::Rebuild()
{
    TSzukaczNotatnik& filter = Filter();
    const bool withWords = filter.Slowa.HasWords();
    // Built aside: testing a card may look people up in a list whose views
    // are rebuilt meanwhile.
    std::vector<TNotatnikStrClass*> items;
    items.reserve(static_cast<size_t>(source_.Count()));
    for (int i = 0; i < source_.Count(); ++i) {
        TNotatnikStrClass* card = source_.GetItem(i);
        // An empty owner stands for the cards of every company.
        if (!owner_.empty() && !SameCompany(owner_, card->Firma()))
            continue;
        if (!card->MatchesFilter(filter))
            continue;
        // Words are tested last, so search texts are built just for cards that passed the other
        // tests.
        if (withWords && !filter.Slowa.Matches(card->CachedSearchTexts(filter).Text()))
            continue;
        items.push_back(card);
    }
    items.shrink_to_fit();
    // Compares the pointers and their order, so an edit that leaves the same cards in place calls
    // no handler. items_ is replaced before the call so that the handler sees the new content.
    const bool changed = items != items_;
    items_ = std::move(items);
    if (changed && onChange_)
        onChange_(*this);
}

int TNotatnikFiltr::IndexOf(const TNotatnikStrClass* card) const
{
    const auto found = std::find(items_.begin(), items_.end(), card);
    return found == items_.end() ? -1 : static_cast<int>(found - items_.begin());
}

void TNotatnikFiltr::Forget(const TNotatnikStrClass* card)
{
    items_.erase(std::remove(items_.begin(), items_.end(), card), items_.end());
}

// ---- TNotatnikStrList ---------------------------------------------------------------

TNotatnikStrList::TNotatnikStrList(const TCardServices* services)
    : services_(services), mainView_(*this, true), view2_(*this, false), view3_(*this, false), view4_(*this, false)
{}

TNotatnikStrList::~TNotatnikStrList() { ClearChanges(); }

std::unique_ptr<TStrObj> TNotatnikStrList::NewItem() const { throw AbstractError(); }

std::unique_ptr<TSzukaczNotatnik> TNotatnikStrList::CreateSearchFilter() const
{
    return std::make_unique<TSzukaczNotatnik>(services_);
}

SectionCode TNotatnikStrList::GetKindCode() const { throw AbstractError(); }

TNotatnikStrClass* TNotatnikStrList::FindByReference(SectionCode, std::string_view) const { throw AbstractError(); }

void TNotatnikStrList::SetServices(const TCardServices* services)
{
    services_ = services;
    for (int i = 0; i < Count(); ++i)
        GetItem(i)->SetServices(services);
    for (TNotatnikFiltr* view : {&mainView_, &view2_, &view3_, &view4_})
        if (view->filter_)
            view->filter_->SetServices(services);
}

std::unique_ptr<TNotatnikStrClass> TNotatnikStrList::NewCard() const
{
    std::unique_ptr<TStrObj> item = NewItem();
    // Checked while item still owns the object, so that it is freed if AsCard throws; release
    // comes after.
    TNotatnikStrClass* card = AsCard(item.get());
    item.release();
    card->SetServices(services_);
    return std::unique_ptr<TNotatnikStrClass>(card);
}

TNotatnikStrClass* TNotatnikStrList::AddItem(std::unique_ptr<TNotatnikStrClass> card)
{
    TNotatnikStrClass* added = card.get();
    // Must come before RefreshViews, as the filter tests consult the services.
    added->SetServices(services_);
    Add(std::move(card));
    RefreshViews();
    MarkItemChanged(added);
    return added;
}

void TNotatnikStrList::RemoveItem(TNotatnikStrClass* card)
{
    // The card must be in the list. Keep holds it alive because changes_ will point to it, and so
    // may the views while HoldUpdates is set. MarkItemChanged then makes Save rewrite the
    // company's text without it.
    Keep(Extract(IndexOf(card)));
    RefreshViews();
    MarkItemChanged(card);
    card->DeleteArchivedTexts();
    if (services_ && services_->Page && services_->RecycleBin && services_->Page->IsPageList(*this)) {
        const SectionCode kind = GetKindCode();
        if (kind != SectionCode::kDescription && kind != SectionCode::kMyEntries && kind != SectionCode::kWorkOrders)
            services_->RecycleBin->AddCard(kind, card->CaptionWithCompany(), *card);
    }
}

// With HoldUpdates set nothing is rebuilt and the skipped call is not remembered, so a refresh is
// needed once it is cleared.
void TNotatnikStrList::RefreshViews()
{
    if (HoldUpdates)
        return;
    mainView_.Rebuild();
    view2_.Rebuild();
    if (View3Enabled)
        view3_.Rebuild();
    if (View4Enabled)
        view4_.Rebuild();
}

void TNotatnikStrList::MarkItemChanged(TNotatnikStrClass* card, DateTime now)
{
    if (std::find(changes_.begin(), changes_.end(), card) == changes_.end())
        changes_.push_back(card);
    card->DropSearchTexts();
    if (services_ && services_->Companies)
        services_->Companies->CompanyChanged(card->Firma());
    card->ChangedAt = now;
    if (services_ && services_->Page)
        services_->Page->CardChanged(*card);
}

// The card is returned outside the list, for AddItem to take. With useViewOwner off and no page to
// ask, its owner stays empty.
std::unique_ptr<TNotatnikStrClass> TNotatnikStrList::CreateItem(bool useViewOwner)
{
    std::unique_ptr<TNotatnikStrClass> card = NewCard();
    card->Key = NewKey();
    std::string owner;
    if (useViewOwner)
        owner = mainView_.Owner();
    else if (services_ && services_->Page)
        owner = services_->Page->CurrentCompany();
    card->SetFirma(owner);
    card->IsNewCompany = SameCompany(owner, kNewCompany);
    return card;
}

std::string TNotatnikStrList::NewKey() const
{
    // Unique in the whole list: the cards of every company share one store
    // key space when views switch owners.
    for (;;) {
        std::string key = DrawKey();
        bool taken = false;
        for (int i = 0; i < Count() && !taken; ++i)
            taken = GetItem(i)->Key == key;
        if (!taken)
            return key;
    }
}

std::string TNotatnikStrList::DrawKey() const { return RandomPrintableString(kKeyLength); }

// Looks in the main view, so a card that its owner or filter leaves out is not found.
TNotatnikStrClass* TNotatnikStrList::FindByKey(std::string_view key) const
{
    for (TNotatnikStrClass* card : mainView_)
        if (card->Key == key)
            return card;
    return nullptr;
}

TNotatnikStrClass* TNotatnikStrList::FirstForOwner(bool create, std::string_view owner)
{
    // Borrows the main view: this switches it to owner, and SetOwner("") below puts back the one
    // saved here. A new card is added in between, while Owner() still names the wanted company.
    if (!owner.empty())
        SetOwner(owner, true);
    TNotatnikStrClass* result = mainView_.Empty() ? nullptr : mainView_.GetItem(0);
    if (!result && create) {
        std::unique_ptr<TNotatnikStrClass> card = NewCard();
        card->SetFirma(mainView_.Owner());
        card->IsNewCompany = SameCompany(mainView_.Owner(), kNewCompany);
        result = AddItem(std::move(card));
    }
    if (!owner.empty())
        SetOwner("", true);
    return result;
}

// An empty owner means go back. From A, SetOwner("B", true) saves A and shows B, then SetOwner("",
// true) shows A again. One owner is remembered, so a second remembered switch before going back
// replaces A.
void TNotatnikStrList::SetOwner(std::string_view owner, bool remember)
{
    std::string target;
    if (owner.empty()) {
        target = savedOwner_;
    } else {
        if (remember)
            savedOwner_ = mainView_.Owner();
        target = std::string(owner);
    }
    if (!SameCompany(target, mainView_.Owner())) {
        mainView_.SetOwner(target);
        mainView_.Rebuild();
    }
}

void TNotatnikStrList::SetUserFilter(bool onlyCurrentUser)
{
    if (!UsersOn(services_))
        return;
    mainView_.Filter().UsersOn = !onlyCurrentUser;
    mainView_.Rebuild();
}

bool TNotatnikStrList::HasItemForOwner(std::string_view owner) const
{
    for (int i = 0; i < Count(); ++i)
        if (SameCompany(GetItem(i)->Firma(), owner))
            return true;
    return false;
}

// Neither marks the cards as changed nor refreshes the views; both are left to the caller.
void TNotatnikStrList::SetFirmaAll(std::string_view name)
{
    for (int i = 0; i < Count(); ++i)
        GetItem(i)->SetFirma(name);
}

bool TNotatnikStrList::RenameCategory(const TStringList& oldNames, const TStringList& newNames)
{
    bool changed = false;
    for (int i = 0; i < Count(); ++i) {
        TNotatnikStrClass* card = GetItem(i);
        TStringList names;
        TextToCategories(names, card->Categories);
        if (RenameCategories(names, oldNames, newNames)) {
            std::string text = CategoriesToText(names);
            if (text != card->Categories) {
                card->Categories = std::move(text);
                MarkItemChanged(card);
                changed = true;
            }
        }
        // Runs for each card, even one whose own categories stayed the same, as its sub-lists may
        // use the name. The return value covers the cards' own categories alone.
        card->RenameCategory(oldNames, newNames);
    }
    return changed;
}

void TNotatnikStrList::RenameOwner(std::string_view oldName, std::string_view newName, bool refresh)
{
    bool any = false;
    // Runs backwards, since Extract(i) shifts the items behind it.
    for (int i = Count() - 1; i >= 0; --i) {
        TNotatnikStrClass* card = GetItem(i);
        // kMarker0 as the old name picks cards by their new-company mark. As the new name it
        // removes the card, while kMarker1 clears the mark and keeps the owner.
        const bool matches = oldName == kMarker0 ? card->IsNewCompany : SameCompany(oldName, card->Firma());
        if (!matches)
            continue;
        any = true;
        if (newName == kMarker1)
            card->IsNewCompany = false;
        else
            card->SetFirma(newName);
        MarkItemChanged(card);
        if (newName == kMarker0) {
            card->DeleteArchivedTexts();
            Keep(Extract(i));
        }
    }
    if (any && refresh)
        RefreshViews();
}

void TNotatnikStrList::AddSearchStringsOfItems(TStringList& strings, const TSzukaczNotatnik& filter,
                                               bool fromMainView) const
{
    // Builds fresh texts with this filter and leaves the cards' caches alone.
    auto add = [&](const TNotatnikStrClass& card) {
        const std::unique_ptr<TStringList> texts = card.CreateSearchStrings(filter);
        strings.AddStrings(*texts);
    };
    if (fromMainView)
        for (const TNotatnikStrClass* card : mainView_)
            add(*card);
    else
        for (int i = 0; i < Count(); ++i)
            add(*GetItem(i));
}

void TNotatnikStrList::ClearChanges()
{
    // Views that were not refreshed may still list removed cards, so they forget them before
    // removed_ frees them. changes_ may point to the same cards and is emptied along with it.
    for (const std::unique_ptr<TStrObj>& removed : removed_)
        for (TNotatnikFiltr* view : {&mainView_, &view2_, &view3_, &view4_})
            view->Forget(static_cast<const TNotatnikStrClass*>(removed.get()));
    removed_.clear();
    changes_.clear();
}

void TNotatnikStrList::ClearItems()
{
    ClearChanges();
    for (TNotatnikFiltr* view : {&mainView_, &view2_, &view3_, &view4_})
        view->ClearItems();
    Clear();
}

// Unlike RemoveItem, this does not keep, mark or recycle the card, so the pointers in the views
// and changes_ have to go before DeleteAt.
void TNotatnikStrList::FreeItem(TNotatnikStrClass* card)
{
    const int index = IndexOf(card);
    if (index < 0)
        return;
    for (TNotatnikFiltr* view : {&mainView_, &view2_, &view3_, &view4_})
        view->Forget(card);
    changes_.erase(std::remove(changes_.begin(), changes_.end(), card), changes_.end());
    DeleteAt(index);
}

void TNotatnikStrList::Load()
{
    ClearItems();
    mainView_.SetOwner("");
    if (!services_ || !services_->OrganizerStore || !services_->Companies)
        return;
    store::TBiggerIniFile& store = *services_->OrganizerStore;
    const std::string key = StoreKey();
    std::vector<std::unique_ptr<TStrObj>> collected;
    for (const TStringItem& company : services_->Companies->CompanyNames()) {
        // The base version parses the company's text into this very list; the items are then moved
        // out to collected, so the next company starts from an empty list.
        TStrObjList::SetAsString(store.ReadString(company.Str, key, ""));
        while (Count() > 0) {
            std::unique_ptr<TStrObj> item = Extract(0);
            TNotatnikStrClass* card = AsCard(item.get());
            card->SetServices(services_);
            card->SetFirma(company.Str);
            collected.push_back(std::move(item));
        }
    }
    SetCapacity(static_cast<int>(collected.size()));
    for (std::unique_ptr<TStrObj>& card : collected)
        Add(std::move(card));
}

void TNotatnikStrList::Save()
{
    if (!services_ || !services_->OrganizerStore || !services_->Companies)
        return;
    store::TBiggerIniFile& store = *services_->OrganizerStore;
    const std::string key = StoreKey();
    for (const TStringItem& company : services_->Companies->CompanyNames()) {
        // Removed cards count as well, as changes_ still points to them.
        const bool changed = std::any_of(changes_.begin(), changes_.end(), [&](const TNotatnikStrClass* card) {
            return SameCompany(card->Firma(), company.Str);
        });
        if (!changed)
            continue;
        // Rebuilt also when the owner stays: cards added while updates
        // were held must not be left out.
        const bool sameOwner = SameCompany(company.Str, mainView_.Owner());
        SetOwner(company.Str, true);
        if (sameOwner)
            mainView_.Rebuild();
        const std::string text = JoinEach(static_cast<size_t>(mainView_.Count()), kRecordSeparator, [&](size_t i) {
            return mainView_.GetItem(static_cast<int>(i))->GetAsString();
        });
        // Written also when no card is left, so that the old text does not come back at the next
        // Load.
        store.WriteString(company.Str, key, text);
    }
}

void TNotatnikStrList::SetAsString(std::string_view text)
{
    ClearItems();
    TStrObjList::SetAsString(text);
    for (int i = 0; i < Count(); ++i)
        AsCard(Items(i))->SetServices(services_);
}

void TNotatnikStrList::Keep(std::unique_ptr<TStrObj> removed) { removed_.push_back(std::move(removed)); }

// Load and Save share this key, so cards stored under a kind's code are not found if that code
// changes.
std::string TNotatnikStrList::StoreKey() const { return std::to_string(ToInt(GetKindCode())); }

}  // namespace orv::model
