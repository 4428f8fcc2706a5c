#pragma once

// The deleted-items register: per entry kind, which entries were deleted
// and when, kept for 14 days, so that the exchange with an outside copy (the
// internet calendar's tasks) can tell a deleted entry from one that never
// existed.  Each kind's list is stored in the company settings, section
// "usuniete", under the kind's settings key (no key when the list is empty).
//
// Routines that depend on the clock take the current moment as their last
// parameter `now`; it defaults to the clock.

#include "model/section_codes.h"
#include "store/bigger_ini_file.h"
#include "util/dates/date_time.h"
#include "util/lists/string_list.h"
#include "util/records/str_class.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orv::model {

// One deleted entry: its name (key), when it was deleted (a packed date-time)
// and a flag (" " or empty).
class TUsuniety : public util::TStrClass2 {
public:
    std::string Name;
    DateTime DeletedAt = 0;
    bool Flag = false;

    void SaveToStrings(util::TStringList& fields) const override;
    void LoadFromStrings(const util::TStringList& fields) override;
    // 14 or more whole days (the absolute difference, fractions dropped)
    // lie between now and DeletedAt.
    virtual bool IsExpired(DateTime now = util::Now()) const;
};

// A deleted task: also its identifier in the internet calendar, the
// calendar's change stamp of the task when it was deleted, and whether the
// deletion was passed to the calendar.
class TUsunieteZadanie : public TUsuniety {
public:
    std::string ExternalId;
    DateTime TaskTime = 0;
    bool Sent = false;

    void SaveToStrings(util::TStringList& fields) const override;
    void LoadFromStrings(const util::TStringList& fields) override;
    // Expired, and either sent or never exchanged: an unsent deletion of an
    // exchanged task stays until it is sent.
    bool IsExpired(DateTime now = util::Now()) const override;
};

// The deleted entries of one kind, in the order of deletion.
class TUsunieteLista : public util::TStrList2 {
public:
    TUsunieteLista() : TStrList2(3) {}

    std::unique_ptr<util::TStrClass> NewItem() const override;
    using TStrList2::Add;
    // Appends a new entry deleted now.
    TUsuniety* Add(std::string_view name, DateTime now = util::Now());
    TUsuniety* GetItem(int index) const { return static_cast<TUsuniety*>(Items(index)); }
    // Deletes every expired entry.
    void PurgeExpired(DateTime now = util::Now());
    // The first entry of exactly this name (case included), or null.
    [[nodiscard]] TUsuniety* FindByName(std::string_view name) const;

protected:
    explicit TUsunieteLista(int fieldCount) : TStrList2(fieldCount) {}
};

class TUsunieteZadaniaLista : public TUsunieteLista {
public:
    TUsunieteZadaniaLista() : TUsunieteLista(6) {}

    std::unique_ptr<util::TStrClass> NewItem() const override;
    TUsunieteZadanie* GetItem(int index) const { return static_cast<TUsunieteZadanie*>(Items(index)); }
    // The first entry of exactly this calendar identifier, or null.
    [[nodiscard]] TUsunieteZadanie* FindByExternalId(std::string_view id) const;
};

// The register.  A kind's list is read on its first ListFor and written back
// by Close; a list never asked for is neither read nor written.
class TUsunieteKartoteki {
public:
    explicit TUsunieteKartoteki(store::TBiggerIniFile& settings) : settings_(settings) {}
    // Closes the register; errors cannot be reported here, so an owner that
    // must know calls Close first.
    ~TUsunieteKartoteki();
    TUsunieteKartoteki(const TUsunieteKartoteki&) = delete;
    TUsunieteKartoteki& operator=(const TUsunieteKartoteki&) = delete;

    // The list of the kind (a TUsunieteZadaniaLista for tasks), read from the
    // company settings on first use.
    TUsunieteLista& ListFor(SectionCode kind);
    // For each list in the order of first use: removes the expired entries
    // and writes the list (an empty one removes its key); then frees them.
    void Close(DateTime now = util::Now());

private:
    store::TBiggerIniFile& settings_;
    std::vector<std::unique_ptr<TUsunieteLista>> lists_;
    std::vector<SectionCode> kinds_;
};

}  // namespace orv::model
