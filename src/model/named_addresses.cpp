#include "model/named_addresses.h"

#include "util/records/packed_record.h"
#include "util/text/locale_compare.h"
#include "util/text/text_helpers.h"

#include <algorithm>

namespace orv::model {

using namespace orv::util;

void TAdres::SaveToStrings(TStringList& fields) const
{
    fields.SetStrings(0, Street);
    fields.SetStrings(1, PostalCode);
    fields.SetStrings(2, City);
    fields.SetStrings(3, AddressName);
    fields.SetStrings(4, FifthText);
}

void TAdres::LoadFromStrings(const TStringList& fields)
{
    Street = fields[0];
    PostalCode = fields[1];
    City = fields[2];
    if (fields.Count() == TAdresyLista::kFieldCount) {
        AddressName = fields[3];
        FifthText = fields[4];
    }
}

std::string TAdres::GetCaption() const
{
    const std::string caption = Trim(JoinWithDash({AddressName, City, Street}));
    return caption.empty() ? "Nowy" : caption;
}

void TAdres::SetText(TAdres& adr, std::string_view text)
{
    std::string packed(text);
    std::replace(packed.begin(), packed.end(), kListSeparator, kFieldSeparator);
    adr.SetAsPackedString(packed, TAdresyLista());
}

std::string AddressListTextToTabText(const TAdres& adr)
{
    std::string text = adr.GetAsPackedString(TAdresyLista());
    std::replace(text.begin(), text.end(), kFieldSeparator, kListSeparator);
    return text;
}

int CompareAddresses(const TAdres& a, const TAdres& b) { return AnsiCompareText(a.Street, b.Street); }

std::unique_ptr<TStrClass> TAdresyLista::NewItem() const { return std::make_unique<TAdres>(); }

std::string TAdresyLista::GetAsString() const
{
    std::vector<const TAdres*> kept;
    for (int i = 0; i < Count(); ++i)
        if (!GetItem(i)->Deleted)
            kept.push_back(GetItem(i));
    return JoinEach(kept.size(), kRecordSeparator, [&](size_t i) { return kept[i]->GetAsPackedString(*this); });
}

void TAdresyLista::SetAsString(std::string_view text)
{
    if (!text.empty()) {
        TStrList2::SetAsString(text);
        return;
    }
    Clear();
    Add(NewItem());
}

std::vector<std::unique_ptr<TAdres>> TAdresyLista::RemoveMarked(bool freeThem)
{
    std::vector<std::unique_ptr<TAdres>> removed;
    for (int i = Count() - 1; i >= 0; --i) {
        if (!GetItem(i)->Deleted)
            continue;
        std::unique_ptr<TStrClass> item = Extract(i);
        if (!freeThem)
            removed.insert(removed.begin(), std::unique_ptr<TAdres>(static_cast<TAdres*>(item.release())));
    }
    return removed;
}

void TAdresyLista::MarkAllDeleted()
{
    for (int i = 0; i < Count(); ++i)
        GetItem(i)->Deleted = true;
}

TAdres* TAdresyLista::FindSame(const TAdres& adr) const
{
    for (int i = 0; i < Count(); ++i) {
        const TAdres* a = GetItem(i);
        if (SameTextTrimmed(a->Street, adr.Street) && SameTextTrimmed(a->PostalCode, adr.PostalCode) &&
            SameTextTrimmed(a->City, adr.City) && SameTextTrimmed(a->AddressName, adr.AddressName) &&
            SameTextTrimmed(a->FifthText, adr.FifthText))
            return GetItem(i);
    }
    return nullptr;
}

void TAdresyLista::Sort()
{
    TStrList2::Sort([](const TStrClass& a, const TStrClass& b) {
        return CompareAddresses(static_cast<const TAdres&>(a), static_cast<const TAdres&>(b));
    });
}

}  // namespace orv::model
