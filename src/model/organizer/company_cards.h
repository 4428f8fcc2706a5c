#pragma once

// The small cards of a company: links to other companies (kind 157), and the
// own fields (158) and the description (154), of which the organizer page
// keeps at most one card per company (found with FirstForOwner).
//
// Stored fields: a link Key, LinkedCompany, Relation, ChangedAt; own fields
// OwnFields, ChangedAt; a description Description (compressed text),
// ChangedAt.

#include "model/cards/card.h"
#include "model/cards/card_list.h"
#include "util/archive/compressed_text.h"
#include "util/lists/string_list.h"

#include <memory>
#include <string>

namespace orv::model {

class TPowiazanie : public TNotatnikStrClass {
public:
    std::string LinkedCompany;  // "&Firma:"
    std::string Relation;       // "Po&wiązanie:"

    void ExchangeFields() override;
    // The company, " - " and the relation, or the one that is not empty.
    std::string GetCaption() const override;
    // Picture 3.
    int GetImageIndex(CardImageList& images) const override;
    // Marked changed in the organizer's link list.
    void Changed();
};

class TPowiazaniaLista : public TNotatnikStrList {
public:
    using TNotatnikStrList::TNotatnikStrList;
    std::unique_ptr<util::TStrObj> NewItem() const override;
    SectionCode GetKindCode() const override { return SectionCode::kLinks; }
};

class TMoje : public TNotatnikStrClass {
public:
    // The company's own-field values in the own-fields editor's packed form.
    std::string OwnFields;

    void ExchangeFields() override;
    // The base texts, then the own fields.
    std::unique_ptr<util::TStringList> CreateSearchStrings(const TSzukaczNotatnik& filter) const override;
    // Marked changed in the organizer's own-fields list.
    void Changed();
};

class TMojeLista : public TNotatnikStrList {
public:
    using TNotatnikStrList::TNotatnikStrList;
    std::unique_ptr<util::TStrObj> NewItem() const override;
    SectionCode GetKindCode() const override { return SectionCode::kMyEntries; }
};

class TOpis : public TNotatnikStrClass {
public:
    // The formatted description (HTML).
    util::TTextZip Description;

    void ExchangeFields() override;
    // The base texts, then the description without tags.
    std::unique_ptr<util::TStringList> CreateSearchStrings(const TSzukaczNotatnik& filter) const override;
    void DeleteArchivedTexts() override;
    // Marked changed in the organizer's description list.
    void Changed();
};

class TOpisyLista : public TNotatnikStrList {
public:
    using TNotatnikStrList::TNotatnikStrList;
    std::unique_ptr<util::TStrObj> NewItem() const override;
    SectionCode GetKindCode() const override { return SectionCode::kDescription; }
};

}  // namespace orv::model
