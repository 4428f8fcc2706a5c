/*
 * Converts addresses between their fields, the packed record of a company's list and the text a
 * document keeps. Text with a tab passes through SetText into the packed form, while typed lines
 * are taken apart from the last line upwards. The list writes out the unmarked addresses, and
 * marked ones stay in memory until RemoveMarked takes them out. SaveToStrings and LoadFromStrings
 * share one field order, which the stored records depend on.
 */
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
    // With any other count the address name and the fifth text keep what the object held before,
    // which matters when an address is loaded a second time.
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
    // The tab form differs from the packed record in its separator alone, so after the swap the
    // record loader reads it. "Rynek 1", TAB, "00-950" has one separator and gains one more, which
    // makes the three fields LoadFromStrings needs. An empty text is not padded.
    std::replace(packed.begin(), packed.end(), kListSeparator, kFieldSeparator);
    // A shorter text (a document's address cut short) still reads: street,
    // postal code and city always stand in a record.
    if (!packed.empty())
        for (auto fields = std::count(packed.begin(), packed.end(), kFieldSeparator); fields < 2; ++fields)
            packed += kFieldSeparator;
    adr.SetAsPackedString(packed, TAdresyLista());
}

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The position of the first postal code "dd-ddd" of the line standing as a
// word of its own; npos when none.
size_t FindPostalCode(std::string_view line)
{
    // Writing the bound as at + 6 keeps lines shorter than six characters out of the loop; size()
    // - 6 would wrap round, being unsigned.
    for (size_t at = 0; at + 6 <= line.size(); ++at) {
        const std::string_view code = line.substr(at, 6);
        const bool shaped = IsDigit(code[0]) && IsDigit(code[1]) && code[2] == '-' && IsDigit(code[3]) &&
                            IsDigit(code[4]) && IsDigit(code[5]);
        // The neighbours must be a space, a comma or the line's end, so the "00-950" inside
        // "100-950" is not taken for a code.
        const bool wordStart = at == 0 || line[at - 1] == ' ' || line[at - 1] == ',';
        const bool wordEnd = at + 6 == line.size() || line[at + 6] == ' ' || line[at + 6] == ',';
        if (shaped && wordStart && wordEnd)
            return at;
    }
    return std::string_view::npos;
}

// The second Trim removes spaces that the separators had covered: "Rynek 1 ," becomes "Rynek 1 "
// and then "Rynek 1".
std::string TrimSeparators(std::string_view s) { return Trim(TrimCharSet(Trim(s), ",;")); }

}  // namespace

TAdres AddressFromDocumentText(std::string_view text)
{
    TAdres adr;
    if (text.find(kListSeparator) != std::string_view::npos) {
        TAdres::SetText(adr, text);
        return adr;
    }
    TStringList typed;
    typed.SetText(text);
    std::vector<std::string> lines;
    for (int i = 0; i < typed.Count(); ++i)
        if (std::string line = Trim(typed[i]); !line.empty())
            lines.push_back(std::move(line));
    if (lines.empty())
        return adr;
    // A copy, because the line is still read after pop_back has removed it from the vector.
    const std::string last = lines.back();
    const size_t code = FindPostalCode(last);
    // The lines "Magazyn", "Rynek 1", "00-950 Warszawa" take this branch: code and city come from
    // the last line, then "Rynek 1" is the street and "Magazyn" the name.
    if (code == 0) {
        adr.PostalCode = last.substr(0, 6);
        adr.City = TrimSeparators(last.substr(6));
        lines.pop_back();
    } else if (code != std::string::npos && lines.size() == 1) {
        // In "Rynek 1, 00-950 Warszawa" the code is found at 9, so the street is "Rynek 1," less
        // its comma and the city is what follows position 15.
        adr.Street = TrimSeparators(last.substr(0, code));
        adr.PostalCode = last.substr(code, 6);
        adr.City = TrimSeparators(last.substr(code + 6));
        return adr;
    } else if (lines.size() > 1) {
        adr.City = last;
        lines.pop_back();
    }
    // A single line without a postal code arrives here untouched and becomes the street.
    if (!lines.empty()) {
        adr.Street = lines.back();
        lines.pop_back();
    }
    adr.AddressName = JoinWithChar(lines, ' ');
    return adr;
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
    // The former addresses go first, so loading an empty text leaves exactly one blank entry to
    // edit.
    Clear();
    Add(NewItem());
}

std::vector<std::unique_ptr<TAdres>> TAdresyLista::RemoveMarked(bool freeThem)
{
    std::vector<std::unique_ptr<TAdres>> removed;
    // Walking down from the end keeps the indexes still to be visited valid after Extract.
    // Inserting at the front restores list order: of marked entries 1 and 3, entry 3 is taken
    // first and 1 is put before it. With freeThem the item is destroyed at the end of its pass and
    // the result stays empty.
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
    // Entries marked deleted are compared too, so the result may be one that the next saving
    // leaves out.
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
