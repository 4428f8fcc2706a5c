/*
 * Keeps attachment cards, which point to a file, a document or an address, and the kinds that file
 * extensions suggest for them. A card belongs either to the attachment list or to a task;
 * GatherAttachments lends the tasks' cards to a list for showing, and OwnerTask marks a card as
 * lent. Lent cards must leave through release(), since the task's list still owns them. A change
 * to a card is reported to its task when it has one, otherwise to the organizer's attachment list.
 * The kinds list is ordered by latest use and is also consulted when a card is made for a
 * document.
 */
#include "model/organizer/attachments.h"

#include "model/document_kinds.h"
#include "model/organizer/organizer_services.h"
#include "model/organizer/tasks.h"
#include "model/people/employees.h"
#include "model/services/item_services.h"
#include "platform/win1250.h"
#include "util/dates/dates.h"
#include "util/text/locale_compare.h"
#include "util/text/text_helpers.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>
#include <vector>

namespace orv::model {

using namespace orv::util;
using namespace orv::literals;

namespace {

const std::string kCaptionSeparator = "\xA0\xA0";

}  // namespace

// ---- Attachment kinds -------------------------------------------------------------------

void TRodzajZalacznika::ExchangeFields()
{
    FieldStr(Name);
    FieldStrings(Extensions);
}

void TRodzajeZalacznikaLista::SetDefaults()
{
    // The default kinds are given no extensions here; Remember fills them in as choices are made.
    Clear();
    for (const char* name : {"Marketing", "Oferta", "Prezentacja", "Projekt", "Umowa"})
        AddNew()->Name = name;
}

std::string TRodzajeZalacznikaLista::KindForExtension(std::string_view ext) const
{
    // Extensions are stored in lower case by Remember, so the search text is lowered as well. The
    // first kind in list order wins, and an unknown extension gives an empty name.
    const std::string lower = AnsiLowerCase(ext);
    for (int i = 0; i < Count(); ++i)
        if (GetItem(i)->Extensions.IndexOf(lower) >= 0)
            return GetItem(i)->Name;
    return {};
}

void TRodzajeZalacznikaLista::Remember(std::string_view ext, std::string_view name)
{
    const std::string kindName = Trim(name);
    const std::string lower = AnsiLowerCase(ext);
    // The extension is taken from its former kind first, so that it stands under one kind at a
    // time. Remembering "PDF" as "Umowa" takes "pdf" from its old kind, puts it first under
    // "Umowa" and moves "Umowa" to the top.
    for (int i = 0; i < Count(); ++i) {
        const int index = GetItem(i)->Extensions.IndexOf(lower);
        if (index >= 0) {
            GetItem(i)->Extensions.Delete(index);
            break;
        }
    }
    // An empty kind name thus just forgets the extension.
    if (kindName.empty())
        return;
    for (int i = 0; i < Count(); ++i) {
        TRodzajZalacznika* kind = GetItem(i);
        if (!AnsiSameText(kind->Name, kindName))
            continue;
        kind->Extensions.Insert(0, lower);
        // New extensions enter at the front, so the ones cut off here are those remembered longest
        // ago.
        while (kind->Extensions.Count() > kMaxExtensions)
            kind->Extensions.Delete(kMaxExtensions);
        // The move shifts the positions of other kinds, so the loop must end right after it.
        Move(i, 0);
        return;
    }
    auto kind = std::make_unique<TRodzajZalacznika>();
    kind->Name = kindName;
    kind->Extensions.Add(lower);
    Insert(0, std::move(kind));
    // Kinds are dropped from the end, where the least recently remembered ones stand.
    while (Count() > kMaxKinds)
        DeleteAt(kMaxKinds);
}

// ---- TZalacznik -------------------------------------------------------------------------

void TZalacznik::ExchangeFields()
{
    FieldStr(Key);
    FieldStr(Title);
    FieldStr(Version);
    FieldStr(Description);
    FieldStr(Kind);
    FieldStr(Categories);
    FieldTStr(FileName);
    FieldTStr(Author);
    FieldDate(Date);
    FieldByte(DocKind);
    FieldStr(DocKey);
    FieldStr(Address);
    FieldBool(TitleTyped);
    FieldBool(AutoAdded);
    FieldDateTime(ChangedAt);
}

void TZalacznik::SetFirma(std::string_view name)
{
    TNotatnikStrClass::SetFirma(name);
    SetChoiceCompanies(Author, name, kOwnCompany);
}

std::string TZalacznik::GetCaption() const
{
    // The last part is filled for a card lent from a task, which shows the task's title.
    return JoinNonEmptyParts({DateToIsoEscaped(Date), GetTitle(), Kind, OwnerTitle()}, kCaptionSeparator);
}

int TZalacznik::GetImageIndex(CardImageList& images) const
{
    // The index is valid only together with images, which may be switched to another image list on
    // the way. A document comes before a file; without a row look a document gives -1, and a file
    // that is missing or has no row look gets image 1.
    const TItemServices* items = Services() ? Services()->Items : nullptr;
    const TListRowLook* look = items ? items->RowLook : nullptr;
    if (DocKind != SectionCode{0}) {
        const int index = look ? look->GetKindImageIndex(DocKind, images) : -1;
        if (images == CardImageList::kDocuments)
            images = CardImageList::kDocuments32;
        return index;
    }
    if (FileName.IsEmpty()) {
        images = CardImageList::kOrganizer32;
        return 2;
    }
    const std::string resolved = FileName.Resolve();
    // With an error code, exists answers false on a failed lookup instead of throwing.
    std::error_code error;
    if (look && std::filesystem::exists(platform::Win1250ToPath(resolved), error))
        return look->GetFileImageIndex(resolved, images);
    images = CardImageList::kOrganizer32;
    return 1;
}

std::unique_ptr<TStringList> TZalacznik::CreateSearchStrings(const TSzukaczNotatnik& filter) const
{
    std::unique_ptr<TStringList> strings = TNotatnikStrClass::CreateSearchStrings(filter);
    strings->Add(Version);
    strings->Add(Description);
    strings->Add(Address);
    strings->Add(FileName.Resolve());
    strings->Add(Author.Firma);
    strings->Add(Author.LookUpName(EmployeeList(Services())));
    return strings;
}

std::string TZalacznik::GetTitle() const
{
    // The address stands in for a blank title when the card has neither document nor file; a blank
    // title on a card with either is returned as it is.
    if (Trim(Title).empty() && DocKind == SectionCode{0} && FileName.IsEmpty())
        return Address;
    return Title;
}

std::string TZalacznik::OwnerTitle() const { return OwnerTask ? OwnerTask->Title : std::string(); }

void TZalacznik::SetDocument(SectionCode kind, std::string_view key)
{
    const TCardServices* services = Services();
    // The name is set before FindEmployee looks the author up; the employee's key is stored when a
    // match is found.
    Author.SetName(PersonName(services));
    if (TPracownik* employee = Author.FindEmployee(EmployeeList(services)))
        Author.EmployeeKey = employee->Key;
    Date = DateOf(ClockNow(services));
    // Code 0 means no document: the author and the date are stamped and the document fields stay
    // as they were.
    if (kind == SectionCode{0})
        return;
    DocKind = kind;
    DocKey = std::string(key);
    TOrganizerCards* organizer = OrganizerCards(services);
    const TRodzajeZalacznikaLista* kinds = organizer ? organizer->AttachmentKinds() : nullptr;
    // The document kind's key is looked up as if it were a file extension, so a kind remembered
    // under that key is suggested here. Without one, Kind is emptied.
    Kind = kinds ? kinds->KindForExtension(DocumentKindKey(kind)) : std::string();
    Title = DocumentKindWithNumber(kind, key, kNominative);
}

void TZalacznik::Changed()
{
    // A task stores its attachments with itself, so the task is what has changed.
    if (OwnerTask) {
        OwnerTask->Changed(false);
        return;
    }
    TOrganizerCards* organizer = OrganizerCards(Services());
    if (TZalacznikiLista* list = organizer ? organizer->AttachmentList() : nullptr)
        list->MarkItemChanged(this, ClockNow(Services()));
}

// ---- TZalacznikiLista -------------------------------------------------------------------

TZalacznikiLista::~TZalacznikiLista() { GiveBackLentCards(); }

std::unique_ptr<TStrObj> TZalacznikiLista::NewItem() const
{
    auto card = std::make_unique<TZalacznik>();
    card->SetServices(Services());
    return card;
}

TNotatnikStrClass* TZalacznikiLista::FindByReference(SectionCode kind, std::string_view key) const
{
    for (TNotatnikStrClass* card : MainView()) {
        const auto* attachment = static_cast<const TZalacznik*>(card);
        if (attachment->DocKind == kind && attachment->DocKey == key)
            return card;
    }
    return nullptr;
}

TZalacznik* TZalacznikiLista::FindByFile(std::string_view fileName) const
{
    for (TNotatnikStrClass* card : MainView()) {
        auto* attachment = static_cast<TZalacznik*>(card);
        // Cards without a file are skipped first, so an empty fileName finds nothing. Paths are
        // compared resolved, with case ignored.
        if (!attachment->FileName.IsEmpty() && AnsiSameText(attachment->FileName.Resolve(), fileName))
            return attachment;
    }
    return nullptr;
}

TZalacznik* TZalacznikiLista::FindByShownAddress(std::string_view address) const
{
    for (int i = 0; i < Count(); ++i)
        if (AnsiSameText(GetItem(i)->ShownAddress, address))
            return GetItem(i);
    return nullptr;
}

void TZalacznikiLista::GatherAttachments(TZadaniaLista* source)
{
    // A source lends the cards in its main view, and null takes all lent cards back. Give them
    // back before gathering again, or the same cards would be added twice, and while the tasks
    // still exist, since the list holds their pointers.
    if (source) {
        for (TNotatnikStrClass* card : source->MainView()) {
            auto* task = static_cast<TZadanie*>(card);
            for (int i = 0; i < task->Attachments.Count(); ++i) {
                TZalacznik* attachment = task->Attachments.GetItem(i);
                // This mark is what later tells GiveBackLentCards and Remove not to free the card.
                attachment->OwnerTask = task;
                // Lent: the task's list stays the owner (given back unfreed).
                Add(std::unique_ptr<TStrObj>(attachment));
            }
        }
    } else {
        GiveBackLentCards();
    }
    RefreshViews();
}

void TZalacznikiLista::GiveBackLentCards()
{
    // Walks backwards because Extract shortens the list. release() drops the pointer without
    // deleting the card, and cards without a task stay. The destructor calls this so that the list
    // does not free cards their tasks own.
    for (int i = Count() - 1; i >= 0; --i)
        if (TZalacznik* card = GetItem(i); card->OwnerTask) {
            Extract(i).release();
            card->OwnerTask = nullptr;
        }
}

void TZalacznikiLista::Remove(TZalacznik* card)
{
    TZadanie* task = card->OwnerTask;
    if (!task) {
        RemoveItem(card);
        return;
    }
    // A lent card leaves this list unfreed and the views are rebuilt before its owner removes it,
    // so they no longer refer to it by then.
    const int index = IndexOf(card);
    if (index >= 0)
        Extract(index).release();
    RefreshViews();
    // Cleared before the task's list removes the card, because Remove takes a card with an
    // OwnerTask for a lent one. The local task pointer is still needed below.
    card->OwnerTask = nullptr;
    task->Attachments.Remove(card);
    // The task's stored attachments changed with it.
    task->Changed(false);
}

std::string TZalacznikiLista::TitlesText() const
{
    std::vector<const TZalacznik*> cards;
    for (int i = 0; i < Count(); ++i)
        cards.push_back(GetItem(i));
    // Sorts pointers, so the list keeps its own order. The time of day is cut off: dates 45000.75
    // and 45000.25 are the same day and the title decides. Cards equal in both stay in list order.
    std::stable_sort(cards.begin(), cards.end(), [](const TZalacznik* a, const TZalacznik* b) {
        const double dayA = std::trunc(a->Date);
        const double dayB = std::trunc(b->Date);
        if (dayA != dayB)
            return dayA < dayB;
        return AnsiCompareText(a->GetTitle(), b->GetTitle()) < 0;
    });
    std::string text;
    for (const TZalacznik* card : cards)
        text += card->GetTitle() + "; ";
    // Cuts the last separator: "A; B; " becomes "A; B". A single card without a title leaves
    // nothing and so reads "(Brak)", as an empty list does.
    if (text.size() >= 2)
        text.resize(text.size() - 2);
    return text.empty() ? std::string("(Brak)") : text;
}

void TZalacznikiLista::AddOwnCompanyNames(TStringList& strings) const
{
    for (int i = 0; i < Count(); ++i) {
        const TZalacznik* card = GetItem(i);
        // Authors of other companies are passed over; each matching card adds its author's name,
        // so an author of two cards is added twice unless strings itself refuses duplicates.
        if (AnsiSameText(card->Author.Firma, kOwnCompany))
            strings.Add(card->Author.LookUpName(EmployeeList(Services())));
    }
}

}  // namespace orv::model
