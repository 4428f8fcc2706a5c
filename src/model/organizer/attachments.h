#pragma once

// Attachments (kind 155): a file or a web address, or a reference to a
// stored document, with a title, kind, version, description and author;
// kept for a company in the organizer's attachment list and inside every
// task, every order's document lists and the goods attachments.  And the
// attachment kinds, each remembering the file extensions last given it.
//
// Stored fields of an attachment, in this order: Key, Title, Version,
// Description, Kind, Categories, FileName, Author, Date, DocKind, DocKey,
// Address, TitleTyped, AutoAdded, ChangedAt.  Of a kind: Name, Extensions
// (TAB-joined).

#include "model/cards/card.h"
#include "model/cards/card_list.h"
#include "model/people/person_choice.h"
#include "model/section_codes.h"
#include "util/dates/date_time.h"
#include "util/files/relative_file_name.h"
#include "util/lists/string_list.h"
#include "util/records/str_obj.h"

#include <memory>
#include <string>
#include <string_view>

namespace orv::model {

class TZadanie;
class TZadaniaLista;

class TRodzajZalacznika : public util::TStrObj {
public:
    std::string Name;
    // Lower case, without the dot, the most recent first, at most 10.
    util::TStringList Extensions;

    void ExchangeFields() override;
};

// At most 50 kinds, the most recently used first.
class TRodzajeZalacznikaLista : public util::TStrObjListOf<TRodzajZalacznika> {
public:
    static constexpr int kMaxKinds = 50;
    static constexpr int kMaxExtensions = 10;

    TRodzajZalacznika* GetItem(int index) const { return Items(index); }
    // "Marketing", "Oferta", "Prezentacja", "Projekt", "Umowa", without
    // extensions.
    void SetDefaults();
    // The first kind that holds the extension (case ignored); empty when
    // none.
    std::string KindForExtension(std::string_view ext) const;
    // The user gave a file of this extension the kind: the extension leaves
    // the kind that held it and goes to the front of the named kind (made
    // when missing), which moves to the front.  An empty name only takes the
    // extension away.
    void Remember(std::string_view ext, std::string_view name);
};

class TZalacznik : public TNotatnikStrClass {
public:
    std::string Title;        // "T&ytuł:"
    std::string Version;      // "&Wersja:"
    std::string Description;  // "Op&is:"
    std::string Kind;         // "&Rodzaj:"
    std::string DocKey;       // the stored document the attachment stands for
    std::string Address;      // "Adr&es:" a web address
    // Not stored: what the organizer's preview last showed for the card.
    std::string ShownAddress;
    util::TNazwaRelatywna FileName;
    // "Autor:"
    TWyborPracownika Author{"", ""};
    // The day the attachment was made.
    DateTime Date = 0;
    // The stored document's kind; 0 when the card is no document reference.
    SectionCode DocKind = SectionCode{0};
    // Not stored, not owned: the task whose attachment list holds the card
    // while it is lent to another list (TZalacznikiLista::GatherAttachments).
    TZadanie* OwnerTask = nullptr;
    // Not stored: the file existed when the preview last showed it.
    bool ShownFileExisted = false;
    // The user typed the title.
    bool TitleTyped = false;
    // The program added the card (an order's documents).
    bool AutoAdded = false;

    void ExchangeFields() override;

    // The base, then the author's companies become the name and "Moja
    // firma".
    void SetFirma(std::string_view name) override;
    // The date, the title, the kind and the owner task's title, the
    // non-empty ones joined with two no-break spaces.
    std::string GetCaption() const override;
    // A document's picture (in the 32-pixel document list), the system icon
    // of an existing file, or the organizer's 32-pixel pictures 2 (no file)
    // and 1 (a missing file).
    int GetImageIndex(CardImageList& images) const override;
    // The base texts, version, description, address, the resolved file
    // name, the author's company and name.
    std::unique_ptr<util::TStringList> CreateSearchStrings(const TSzukaczNotatnik& filter) const override;

    // The address when the title is blank and the card is neither a
    // document nor a file; otherwise the title as it stands.
    std::string GetTitle() const;
    // The title of the owner task; empty without one.
    std::string OwnerTitle() const;
    // The card stands for a document: authored by the current person, made
    // today, kind and title of the document.
    void SetDocument(SectionCode kind, std::string_view key);
    // Marked changed in the organizer's attachment list, or its owner task
    // is.
    void Changed();
};

class TZalacznikiLista : public TNotatnikStrList {
public:
    using TNotatnikStrList::TNotatnikStrList;
    // Lent cards go back to their tasks' lists, unfreed.
    ~TZalacznikiLista() override;

    std::unique_ptr<util::TStrObj> NewItem() const override;
    SectionCode GetKindCode() const override { return SectionCode::kAttachment; }
    // The first card of the main view standing for the document.
    [[nodiscard]] TNotatnikStrClass* FindByReference(SectionCode kind, std::string_view key) const override;

    TZalacznik* GetItem(int index) const { return static_cast<TZalacznik*>(TNotatnikStrList::GetItem(index)); }

    // The first card of the main view with a file whose resolved name is
    // the name (case ignored).
    [[nodiscard]] TZalacznik* FindByFile(std::string_view fileName) const;
    // The first card of the whole list whose shown address is the address
    // (case ignored).
    [[nodiscard]] TZalacznik* FindByShownAddress(std::string_view address) const;
    // With a task list: the attachments of its main view's tasks are lent to
    // this list (each knowing its task).  Without one: the lent cards go
    // back.  The views are rebuilt.
    void GatherAttachments(TZadaniaLista* source);
    // Removes the card; a lent card is removed from its task's list.
    void Remove(TZalacznik* card);
    // The titles sorted by day, then title, joined with "; "; "(Brak)" for
    // none.
    std::string TitlesText() const;
    // The author of every card authored in "Moja firma".
    void AddOwnCompanyNames(util::TStringList& strings) const;

private:
    void GiveBackLentCards();
};

}  // namespace orv::model
