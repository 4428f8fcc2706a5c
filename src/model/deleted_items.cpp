/*
 * Remembers deleted entries for a limited time, one list per kind. ListFor opens a list on demand,
 * callers add to it or search it, and Close purges and writes the lists that were opened.
 * Additions reach the settings only in Close. Tasks use a longer record with a stricter expiry
 * rule, which PurgeExpired reaches through the virtual IsExpired.
 */
#include "model/deleted_items.h"
#include "platform/log.h"

#include "model/document_kinds.h"
#include "util/records/packed_record.h"

#include <cmath>
#include <exception>

namespace orv::model {
namespace {

constexpr std::string_view kSection = "usuniete";
constexpr double kKeptDays = 14;

}  // namespace

// ---- TUsuniety ----------------------------------------------------------------

void TUsuniety::SaveToStrings(util::TStringList& fields) const
{
    fields.SetStrings(0, Name);
    fields.SetStrings(1, util::DateTimeToPacked(DeletedAt));
    fields.SetStrings(2, util::BoolToFieldText(Flag));
}

void TUsuniety::LoadFromStrings(const util::TStringList& fields)
{
    Name = fields[0];
    DeletedAt = util::PackedToDateTime(fields[1], 0);
    Flag = util::FieldTextToBool(fields[2]);
}

// Dates count in days: 13.9 days truncate to 13 and the entry stays, 14.0 make it expire. A
// DeletedAt lying 14 days ahead of now expires as well.
bool TUsuniety::IsExpired(DateTime now) const { return std::trunc(std::fabs(now - DeletedAt)) >= kKeptDays; }

void TUsunieteZadanie::SaveToStrings(util::TStringList& fields) const
{
    // The base class fills fields 0 to 2, so the task's own fields start at 3.
    TUsuniety::SaveToStrings(fields);
    fields.SetStrings(3, ExternalId);
    fields.SetStrings(4, util::DateTimeToPacked(TaskTime));
    fields.SetStrings(5, util::BoolToFieldText(Sent));
}

void TUsunieteZadanie::LoadFromStrings(const util::TStringList& fields)
{
    TUsuniety::LoadFromStrings(fields);
    ExternalId = fields[3];
    TaskTime = util::PackedToDateTime(fields[4], 0);
    Sent = util::FieldTextToBool(fields[5]);
}

bool TUsunieteZadanie::IsExpired(DateTime now) const
{
    return TUsuniety::IsExpired(now) && (Sent || ExternalId.empty());
}

// ---- Lists ------------------------------------------------------------------------

std::unique_ptr<util::TStrClass> TUsunieteLista::NewItem() const { return std::make_unique<TUsuniety>(); }

TUsuniety* TUsunieteLista::Add(std::string_view name, DateTime now)
{
    std::unique_ptr<util::TStrClass2> item = NewRecord();
    auto* entry = static_cast<TUsuniety*>(item.get());
    entry->Name = name;
    entry->DeletedAt = now;
    TStrList2::Add(std::move(item));
    return entry;
}

void TUsunieteLista::PurgeExpired(DateTime now)
{
    // Runs backwards because a deletion moves the later entries down; a forward loop would skip
    // the one after each deletion.
    for (int i = Count() - 1; i >= 0; --i)
        if (GetItem(i)->IsExpired(now))
            DeleteAt(i);
}

TUsuniety* TUsunieteLista::FindByName(std::string_view name) const
{
    for (int i = 0; i < Count(); ++i)
        if (GetItem(i)->Name == name)
            return GetItem(i);
    return nullptr;
}

std::unique_ptr<util::TStrClass> TUsunieteZadaniaLista::NewItem() const { return std::make_unique<TUsunieteZadanie>(); }

TUsunieteZadanie* TUsunieteZadaniaLista::FindByExternalId(std::string_view id) const
{
    // An empty id matches the first task that has no calendar identifier.
    for (int i = 0; i < Count(); ++i)
        if (GetItem(i)->ExternalId == id)
            return GetItem(i);
    return nullptr;
}

// ---- TUsunieteKartoteki ------------------------------------------------------------

TUsunieteKartoteki::~TUsunieteKartoteki()
{
    // An exception leaving a destructor would terminate the program.
    try {
        Close();
    } catch (const std::exception& error) {
        platform::LogLine(std::string("closing the deleted items: ") + error.what());
        // Nothing can be reported from a destructor.
    }
}

TUsunieteLista& TUsunieteKartoteki::ListFor(SectionCode kind)
{
    // kinds_ and lists_ run in parallel: the same index means the same kind.
    for (size_t i = 0; i < kinds_.size(); ++i)
        if (kinds_[i] == kind)
            return *lists_[i];
    std::unique_ptr<TUsunieteLista> list;
    // The class must be chosen before the text is read, as task records have six fields and the
    // others three.
    if (kind == SectionCode::kTask)
        list = std::make_unique<TUsunieteZadaniaLista>();
    else
        list = std::make_unique<TUsunieteLista>();
    list->SetAsString(settings_.ReadString(kSection, DocumentKindKey(kind), ""));
    lists_.push_back(std::move(list));
    kinds_.push_back(kind);
    // The reference survives growth of the vector, since the list lives on the heap, but not
    // Close.
    return *lists_.back();
}

void TUsunieteKartoteki::Close(DateTime now)
{
    for (size_t i = 0; i < lists_.size(); ++i) {
        lists_[i]->PurgeExpired(now);
        settings_.WriteStringDefault(kSection, DocumentKindKey(kinds_[i]), lists_[i]->GetAsString(), "");
    }
    // Reached only when every write succeeded. A later Close then finds nothing to do, and a later
    // ListFor reads the settings again.
    lists_.clear();
    kinds_.clear();
}

}  // namespace orv::model
