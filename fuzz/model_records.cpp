// The model's stored records read from damaged or hand-edited texts: bank
// accounts, contact lines, named addresses, deleted items (plain and of
// tasks) and packagings.  A text that is read is written again and reads
// back to the same text; the routines the program runs on each list keep it
// readable.

#include "fuzz_support.h"

#include "model/bank_accounts.h"
#include "model/contact_lines.h"
#include "model/deleted_items.h"
#include "model/named_addresses.h"
#include "model/packagings.h"
#include "util/text/text_helpers.h"

using namespace orv::model;
using orv::fuzz::ReadWrittenAgain;

namespace {

// The probe stands in turn for an account name, a currency and an account number. The lookups'
// results are dropped: they only have to finish on whatever the text produced.
void Accounts(std::string_view text, std::string_view probe)
{
    // Null here is an accepted end, as damaged text may be refused. The same null in the closing
    // check is a failure, because text the list wrote itself must be readable.
    const auto list = ReadWrittenAgain<TKontaLista>(text);
    if (!list)
        return;
    for (int i = 0; i < list->Count(); ++i) {
        (void)list->GetItem(i)->GetDisplayName(true);
        (void)list->GetItem(i)->IsValidNumber({.Verify = true});
    }
    (void)list->FindByName(probe);
    (void)list->FindByCurrency(probe);
    (void)list->CreateTextList({});
    (void)list->FindOrAdd(probe);
    // Sorted after FindOrAdd, so the closing check also covers an entry that call may have added.
    list->Sort();
    ORV_FUZZ_CHECK(ReadWrittenAgain<TKontaLista>(list->GetAsString()) != nullptr);
}

// Contact lines are plain text with no record to parse, so there is no early return here, and any
// text reaches every helper.
void Contacts(std::string_view text, std::string_view probe)
{
    orv::util::TStringList lines;
    lines.SetText(text);
    (void)FindMailtoLink(lines);
    (void)FindPhoneLine(lines);
    (void)ContactsAsText(lines, true);
    (void)ContactsAsText(lines, false);
    (void)JoinNonEmptyLines(lines, ", ");
    (void)ContactsToTabText(text);
    (void)TelephoneUrl(probe);
    (void)FindContactTarget(probe);
    // Capped at eight lines, so that a long text does not cost one search per line.
    for (int i = 0; i < lines.Count() && i < 8; ++i)
        (void)FindContactTarget(lines[i]);
    const std::string type = CleanContactType(probe);
    // The cleaned type is used below as the name of a contact value, so it must not contain the
    // equals sign, whatever the probe held.
    ORV_FUZZ_CHECK(type.find('=') == std::string::npos);
    SetContactValue(lines, type, "x");
    (void)MoveContactToFront(lines, type);
    SetContactValue(lines, type, "");
    (void)FindExactString(lines, type);
}

void Addresses(std::string_view text)
{
    const auto list = ReadWrittenAgain<TAdresyLista>(text);
    if (!list)
        return;
    for (int i = 0; i < list->Count(); ++i) {
        (void)list->GetItem(i)->GetCaption();
        // Each address goes through the tab text and back into a fresh copy, which is then looked
        // up in the list it came from.
        TAdres copy;
        TAdres::SetText(copy, AddressListTextToTabText(*list->GetItem(i)));
        (void)list->FindSame(copy);
    }
    list->Sort();
    // Marks one item so that RemoveMarked has work to do; an empty list has no item 0 to mark.
    if (list->Count() > 0)
        list->GetItem(0)->Deleted = true;
    (void)list->RemoveMarked(true);
    ORV_FUZZ_CHECK(ReadWrittenAgain<TAdresyLista>(list->GetAsString()) != nullptr);
}

template <class List> void Deleted(std::string_view text, std::string_view probe)
{
    const auto list = ReadWrittenAgain<List>(text);
    if (!list)
        return;
    (void)list->FindByName(probe);
    // Added and purged with the same day, the entry has an age of zero and must survive the purge.
    list->Add(probe, orv::fuzz::kToday);
    list->PurgeExpired(orv::fuzz::kToday);
    ORV_FUZZ_CHECK(list->FindByName(probe) != nullptr);
    ORV_FUZZ_CHECK(ReadWrittenAgain<List>(list->GetAsString()) != nullptr);
}

void Packagings(std::string_view text, std::string_view probe)
{
    const auto list = ReadWrittenAgain<TOpakowaniaLista>(text);
    if (!list)
        return;
    for (int i = 0; i < list->Count(); ++i) {
        // Caught per item, so an error in one packaging's weights does not keep the rest from
        // being tried.
        try {
            (void)list->GetItem(i)->TotalPackageWeight();
            (void)list->GetItem(i)->TotalGoodsWeight(orv::Currency::FromUnits(3));
        } catch (const orv::Error&) {}
    }
    (void)list->NameList();
    TOpakowanie recent;
    recent.Name = std::string(probe);
    list->AddRecent(recent);
    // Must hold after a single AddRecent, however many packagings the text held.
    ORV_FUZZ_CHECK(list->Count() <= TOpakowaniaLista::kRecentCount);
    ORV_FUZZ_CHECK(ReadWrittenAgain<TOpakowaniaLista>(list->GetAsString()) != nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    orv::fuzz::TInput input(data, size);
    // Gives 0 to 5: a byte of 8 selects 2, the addresses, and 5 falls to the default, the
    // packagings.
    const std::uint8_t kind = input.Byte() % 6;
    // A name or number as typed: the bytes of packed records replaced.
    const std::string probe = orv::util::ReplaceReservedChars(input.Text());
    const std::string_view text = input.Rest();
    switch (kind) {
    case 0: Accounts(text, probe); break;
    case 1: Contacts(text, probe); break;
    case 2: Addresses(text); break;
    case 3: Deleted<TUsunieteLista>(text, probe); break;
    case 4: Deleted<TUsunieteZadaniaLista>(text, probe); break;
    default: Packagings(text, probe); break;
    }
    return 0;
}
