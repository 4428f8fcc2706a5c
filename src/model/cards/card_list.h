#pragma once

// The list of the cards of one kind, with four filtered views, a change log,
// ownership switching, renaming of companies and categories, and the load
// and save of the kind in the organizer store.
//
// The organizer store is the virtual file "notatnik" of the company
// database: one section per owner company, in it one key per card kind (the
// kind code as decimal text, e.g. "153") whose value is the packed list text
// of that company's cards of that kind.
//
// Views: MainView is the view the owner-scoped operations (find by key,
// first card of a company, save) work on; its filter starts with the people
// restriction off.  View2 is bound to the organizer page's card list; View3
// and View4 serve special purposes and are rebuilt with the others only
// while enabled.  Views hold no cards of their own.
//
// Change log: every card changed since the last save, once.  A card removed
// from the list stays in the log (and alive, so that the save still sees
// it) until ClearChanges frees it.
//
// Company names compare without regard to letter case (the locale's case).
// Main thread only.

#include "model/cards/card.h"
#include "model/section_codes.h"
#include "model/services/card_services.h"
#include "util/dates/date_time.h"
#include "util/lists/string_list.h"
#include "util/records/str_obj.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orv::model {

class TNotatnikStrList;
class TSzukaczNotatnik;

// A filtered view of a card list: the cards of one owner company (all
// companies when Owner is empty) that its filter lets through.
class TNotatnikFiltr {
public:
    using ChangeHandler = std::function<void(TNotatnikFiltr& view)>;

    TNotatnikFiltr(TNotatnikStrList& source, bool peopleUnrestricted);
    ~TNotatnikFiltr();
    TNotatnikFiltr(const TNotatnikFiltr&) = delete;
    TNotatnikFiltr& operator=(const TNotatnikFiltr&) = delete;

    TNotatnikStrList& Source() const { return source_; }
    // The company whose cards the view shows; empty: all companies.  Setting
    // it does not rebuild the view.
    const std::string& Owner() const { return owner_; }
    void SetOwner(std::string_view owner) { owner_ = std::string(owner); }
    // The view's search filter, made by the source's CreateSearchFilter on
    // first use.
    TSzukaczNotatnik& Filter();
    void SetFilter(std::unique_ptr<TSzukaczNotatnik> filter);
    // Called after a rebuild that changed the view's contents.
    void SetOnChange(ChangeHandler handler) { onChange_ = std::move(handler); }

    // Recomputes the view from the source, in the source's order.
    void Rebuild();

    int Count() const { return static_cast<int>(items_.size()); }
    bool Empty() const { return items_.empty(); }
    TNotatnikStrClass* GetItem(int index) const { return items_.at(static_cast<size_t>(index)); }
    int IndexOf(const TNotatnikStrClass* card) const;
    std::vector<TNotatnikStrClass*>::const_iterator begin() const { return items_.begin(); }
    std::vector<TNotatnikStrClass*>::const_iterator end() const { return items_.end(); }

private:
    friend class TNotatnikStrList;

    void Forget(const TNotatnikStrClass* card);
    void ClearItems() { items_.clear(); }

    TNotatnikStrList& source_;
    bool peopleUnrestricted_;
    std::string owner_;
    std::unique_ptr<TSzukaczNotatnik> filter_;
    ChangeHandler onChange_;
    std::vector<TNotatnikStrClass*> items_;
};

class TNotatnikStrList : public util::TStrObjList {
public:
    // RefreshViews also rebuilds View3 / View4.
    bool View3Enabled = false;
    bool View4Enabled = false;
    // While set, RefreshViews does nothing.
    bool HoldUpdates = false;

    explicit TNotatnikStrList(const TCardServices* services = nullptr);
    ~TNotatnikStrList() override;
    TNotatnikStrList(const TNotatnikStrList&) = delete;
    TNotatnikStrList& operator=(const TNotatnikStrList&) = delete;

    // A card of the kind; kinds override it (AbstractError here).
    std::unique_ptr<util::TStrObj> NewItem() const override;
    // A new search filter for a view: a TSzukaczNotatnik here.
    virtual std::unique_ptr<TSzukaczNotatnik> CreateSearchFilter() const;
    // The kind code, also the key of the kind in the organizer store;
    // AbstractError for lists that have none.
    virtual SectionCode GetKindCode() const;
    // The card that refers to a stored entry; AbstractError for kinds
    // without references.
    [[nodiscard]] virtual TNotatnikStrClass* FindByReference(SectionCode kind, std::string_view key) const;

    // The services the list and its cards use; setting them passes them on.
    const TCardServices* Services() const { return services_; }
    void SetServices(const TCardServices* services);

    TNotatnikStrClass* GetItem(int index) const { return static_cast<TNotatnikStrClass*>(Items(index)); }
    TNotatnikFiltr& MainView() { return mainView_; }
    TNotatnikFiltr& View2() { return view2_; }
    TNotatnikFiltr& View3() { return view3_; }
    TNotatnikFiltr& View4() { return view4_; }
    const TNotatnikFiltr& MainView() const { return mainView_; }
    // The main view's owner remembered by SetOwner.
    const std::string& SavedOwner() const { return savedOwner_; }
    // The cards changed since the last save, each once, removed ones
    // included.
    const std::vector<TNotatnikStrClass*>& Changes() const { return changes_; }

    // A new card of the kind (NewItem) with the list's services.
    std::unique_ptr<TNotatnikStrClass> NewCard() const;
    // Appends the card, refreshes the views and marks it changed.
    TNotatnikStrClass* AddItem(std::unique_ptr<TNotatnikStrClass> card);
    // Takes the card out of the list (it stays alive in the change log),
    // refreshes the views, marks it changed and removes its archived texts.
    // A card of a kind the organizer page lists goes into the recycle bin,
    // except descriptions, own fields and orders.
    void RemoveItem(TNotatnikStrClass* card);
    // Unless HoldUpdates: rebuilds MainView and View2, and View3 / View4
    // while enabled.
    void RefreshViews();
    // Logs the card, drops its search texts, tells the company list and the
    // organizer page, and sets ChangedAt.
    void MarkItemChanged(TNotatnikStrClass* card, DateTime now = util::Now());
    // A new card with a new key, not added, owned by the main view's owner
    // (useViewOwner) or by the organizer page's current company.
    std::unique_ptr<TNotatnikStrClass> CreateItem(bool useViewOwner);
    // A random key that no card of the list has.
    std::string NewKey() const;
    // The first card of the main view with exactly this key.
    [[nodiscard]] TNotatnikStrClass* FindByKey(std::string_view key) const;
    // The first card of the owner's main view (a non-empty owner is set for
    // the call and put back afterwards); with create, a new card without a
    // key is added for the owner when there is none.
    TNotatnikStrClass* FirstForOwner(bool create, std::string_view owner);
    // A non-empty owner becomes the main view's owner (the previous one
    // remembered when asked); an empty one puts the remembered owner back.
    // The main view is rebuilt when its owner changes.
    void SetOwner(std::string_view owner, bool remember);
    // With the users function on: the main view shows only the logged-in
    // user's cards (onlyCurrentUser) or drops that restriction again.
    void SetUserFilter(bool onlyCurrentUser);
    bool HasItemForOwner(std::string_view owner) const;
    void SetFirmaAll(std::string_view name);
    // Renames categories in every card (an old name whose new name is
    // present already is dropped); true when any card's categories changed.
    bool RenameCategory(const util::TStringList& oldNames, const util::TStringList& newNames);
    // The cards of oldName (kMarker0: the new-company cards) get newName;
    // newName kMarker1 only clears their new-company mark, kMarker0 removes
    // them from the list.  Every card touched is marked changed.
    void RenameOwner(std::string_view oldName, std::string_view newName, bool refresh);
    // Appends the search texts of the main view's cards or of all cards.
    void AddSearchStringsOfItems(util::TStringList& strings, const TSzukaczNotatnik& filter, bool fromMainView) const;
    // Frees the removed cards of the change log and empties it.
    void ClearChanges();
    // Frees every card; views and change log end empty.
    void ClearItems();
    // Frees one card of the list at once, without logging it (lists built
    // from other stores, whose cards are never saved); the views forget it.
    void FreeItem(TNotatnikStrClass* card);

    // Reads the kind for every company of the company list; the views are
    // left for the caller to refresh, the main view's owner is emptied.
    void Load();
    // Writes the kind for every company that has a changed card; the change
    // log is kept and the main view keeps the last company written.
    void Save();

    // Frees the cards (views and change log emptied), then reads them.
    void SetAsString(std::string_view text) override;

protected:
    // A random key of 5 characters 32..131 (NewKey draws until one is free).
    virtual std::string DrawKey() const;

private:
    void Keep(std::unique_ptr<util::TStrObj> removed);
    std::string StoreKey() const;

    const TCardServices* services_;
    std::string savedOwner_;
    std::vector<TNotatnikStrClass*> changes_;
    // Removed cards, alive until ClearChanges.
    std::vector<std::unique_ptr<util::TStrObj>> removed_;
    TNotatnikFiltr mainView_;
    TNotatnikFiltr view2_;
    TNotatnikFiltr view3_;
    TNotatnikFiltr view4_;
};

}  // namespace orv::model
