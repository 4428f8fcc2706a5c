#pragma once

// The organizer card: the base of every organizer entry (employees, tasks,
// orders, projects, attachments, links, own fields, descriptions) and of the
// entries the main window lists and searches (documents, goods, companies).
// A card has an owner company, a random key, categories, a change time and
// a cache of its search texts; its list (card_list.h) gives it filtered
// views, a change log and its place in the organizer store.
//
// Kinds write Key first and ChangedAt last in their fields, Categories in
// between; the owner company and the new-company mark are never written (the
// store keeps the cards per company).

#include "model/services/card_services.h"
#include "util/dates/date_time.h"
#include "util/lists/string_list.h"
#include "util/records/str_obj.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace orv::model {

class TSzukaczNotatnik;

// An operation a kind must provide and does not.
class AbstractError : public orv::Error {
public:
    AbstractError() : Error("Abstract Error") {}
};

// The image lists from which a list row of a card draws its picture.
// kSystemIcons: the system icon cache's list of file icons.
enum class CardImageList { kOrganizer, kOrganizer32, kDocuments, kDocuments32, kSystemIcons };

// The font of a list row, as a card may colour it.
struct CardFont {
    std::uint32_t Color = 0;  // 0x00BBGGRR
    bool Bold = false;
    bool Italic = false;
    bool StrikeOut = false;
};

class TNotatnikStrClass : public util::TStrObj {
public:
    // The card's key: 5 random characters 32..131, unique in its list.
    std::string Key;
    // The card's category names joined with TAB.
    std::string Categories;
    // Made for a company that was not yet in the company list (owner
    // "Nowa firma").
    bool IsNewCompany = false;
    // The last change (set by the list's MarkItemChanged).
    DateTime ChangedAt = 0;

    TNotatnikStrClass() = default;
    TNotatnikStrClass(const TNotatnikStrClass&) = delete;
    TNotatnikStrClass& operator=(const TNotatnikStrClass&) = delete;
    ~TNotatnikStrClass() override;

    // Kinds that are written override it; raises AbstractError here.
    void ExchangeFields() override;

    // The owner company.
    const std::string& Firma() const { return firma_; }
    // Kinds with sub-records pass the name on to them.
    virtual void SetFirma(std::string_view name);
    // The people the card names (the list's owner frees it); none here.
    virtual std::unique_ptr<util::TStringList> CreatePeopleList(const TSzukaczNotatnik& filter) const;
    // Kinds with compressed text fields remove their archive entries.
    virtual void DeleteArchivedTexts();
    // Kinds with sub-lists rename the categories inside them.
    virtual void RenameCategory(const util::TStringList& oldNames, const util::TStringList& newNames);
    // The categories and people test; kinds add their own after it.
    virtual bool MatchesFilter(const TSzukaczNotatnik& filter) const;
    // In order: the caption; the company (with the all-companies option,
    // unless the card is a new company's); with the users function on, the
    // people; the categories text.
    virtual std::unique_ptr<util::TStringList> CreateSearchStrings(const TSzukaczNotatnik& filter) const;
    // The caption of the card's list row; empty here.
    virtual std::string GetCaption() const;
    // The index of the card's picture in the image list the caller draws
    // from; a kind may put another list in its place.  Raises AbstractError
    // here.
    virtual int GetImageIndex(CardImageList& images) const;
    // Kinds colour finished or overdue cards; nothing here.
    virtual void ApplyFontColor(CardFont& font) const;
    // The services of the card's list; kinds with sub-lists pass them on.
    virtual void SetServices(const TCardServices* services) { services_ = services; }
    const TCardServices* Services() const { return services_; }

    // The caption, preceded by the company and " — " unless the company is
    // "Moja firma".
    std::string CaptionWithCompany() const;

    // The cache of CreateSearchStrings; none until a view with search words
    // needs it, dropped whenever the card changes.
    const util::TStringList* SearchTexts() const { return searchTexts_.get(); }
    const util::TStringList& CachedSearchTexts(const TSzukaczNotatnik& filter) const;
    void DropSearchTexts() const { searchTexts_.reset(); }

private:
    std::string firma_;
    const TCardServices* services_ = nullptr;
    mutable std::unique_ptr<util::TStringList> searchTexts_;
};

}  // namespace orv::model
