// The hour field's list of a delivery note (trade::BuildHourList): the
// half-hour slots of the day and the slots booked by the other delivery
// notes of the month, the issue day and the driver, read from the header
// store "dowody" of a month of N delivery notes (1000, 10000).  In the same
// run:
//
// - plain_loop: the store read section by section (every section name of
//   the store, then its "DWyst", "Kier", "Godz" and "Odbior"), the same
//   filters and the same marking;
// - raw: on a connection of its own, one SELECT of the month's issue
//   dates, and for the notes of the day one of their driver, hour and
//   counterparty (the keys the program reads); the same filters and
//   marking.
//
// Reports scan_ms (the program's), plain_ms, raw_ms, ratio (scan / raw),
// plain_ratio (plain loop / raw) and booked (slots booked; the same for
// all three, checked).
#include "raw_store.h"
#include "store/sqlite_big_ini.h"
#include "store/sqlite_file.h"
#include "trade/documents/hour_slots.h"
#include "util/dates/date_time.h"
#include "util/records/packed_record.h"
#include "util/text/locale_compare.h"
#include "util/text/text_helpers.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;
using orv::DateTime;
using orv::model::SectionCode;
using orv::store::TSqliteBiggerIniFile;
using orv::store::TSqliteFile;
using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

struct TempFolder {
    fs::path path = fs::temp_directory_path() / ("orv-bench-hours-" + std::to_string(::getpid()));
    TempFolder() { fs::create_directories(path); }
    ~TempFolder() { fs::remove_all(path); }
} folder;

constexpr const char* kDrivers[] = {"Jan", "Piotr", "Anna", "Marek", "Ewa"};
const std::string kOpenKey = "2024031/2024";
const DateTime kOpenDay = orv::util::EncodeDate(2024, 3, 5);

std::string NoteKey(int number) { return "202403" + std::to_string(number) + "/2024"; }

// A month of delivery notes: days 1..28, five drivers, times every quarter
// of an hour from 6:00, a counterparty each.
const fs::path& Month(int notes)
{
    static std::map<int, fs::path> made;
    fs::path& path = made[notes];
    if (!path.empty())
        return path;
    path = folder.path / ("notes" + std::to_string(notes) + ".db");
    TSqliteFile data(path);
    TSqliteBiggerIniFile dowody(data, "dowody");
    data.BeginTransaction();
    for (int i = 1; i <= notes; ++i) {
        const std::string key = NoteKey(i);
        dowody.WriteString(key, "DWyst", orv::util::DateToPacked(orv::util::EncodeDate(2024, 3, 1 + i % 28)));
        dowody.WriteString(key, "Kier", kDrivers[i % 5]);
        dowody.WriteString(key, "Godz",
                           orv::util::TimeToPacked(orv::util::EncodeTime(6 + (i / 7) % 14, (i % 4) * 15, 0, 0)));
        dowody.WriteString(key, "Odbior", "Odbiorca " + std::to_string(i % 97));
        dowody.WriteString(key, "Uwagi", "Dostawa pod wskazany adres");
    }
    data.EndTransaction();
    return path;
}

const orv::trade::BookingQuery kQuery{.Kind = SectionCode::kDeliveryNote,
                                      .Key = kOpenKey,
                                      .IssueDate = kOpenDay,
                                      .Driver = "Jan"};

// One delivery note's four keys as read.
struct Note {
    std::string Issued, Driver, Hour, Counterparty;
};

// The rule's filters and marking over notes read some other way.
orv::util::TStringList Mark(const std::map<std::string, Note>& notes)
{
    const std::string day = orv::util::DateToPacked(kOpenDay);
    std::vector<orv::trade::SlotBooking> bookings;
    for (const auto& [key, note] : notes)
        if (key != kOpenKey && key.compare(0, 6, kOpenKey, 0, 6) == 0 && note.Issued == day &&
            orv::util::AnsiSameText(orv::util::Trim(note.Driver), "Jan") && !note.Hour.empty() &&
            !note.Counterparty.empty())
            bookings.push_back({.Time = orv::util::PackedToTime(note.Hour), .Counterparty = note.Counterparty});
    orv::util::TStringList slots = orv::trade::HalfHourSlots({.FirstHour = 6, .LastHour = 20});
    orv::trade::MarkBookedSlots(slots, bookings);
    return slots;
}

orv::util::TStringList PlainLoop(orv::store::TBiggerIniFile& dowody)
{
    orv::util::TStringList sections;
    dowody.ReadSections(sections);
    std::map<std::string, Note> notes;
    for (const std::string& key : sections.ToVector())
        notes[key] = {dowody.ReadString(key, "DWyst", ""), dowody.ReadString(key, "Kier", ""),
                      dowody.ReadString(key, "Godz", ""), dowody.ReadString(key, "Odbior", "")};
    return Mark(notes);
}

// A read-only connection of its own with the store's collation.
class Raw {
public:
    explicit Raw(const fs::path& path)
        : store_(path, "dowody"),
          days_(store_.Prepare("SELECT s.SectionId, s.SectionName, kv.Value FROM Section s JOIN KeyValue kv ON "
                               "kv.SectionId = s.SectionId AND kv.Key = 'DWyst' WHERE s.VirtualFileId = ? AND "
                               "substr(s.SectionName, 1, 6) = ?")),
          keys_(store_.Prepare(
              "SELECT Key, Value FROM KeyValue WHERE SectionId = ? AND Key IN ('Kier', 'Godz', 'Odbior')"))
    {}

    // The month's issue dates, then the other keys of the notes of the day.
    orv::util::TStringList HourList()
    {
        using orv::bench::RawStore;
        const std::string month = kOpenKey.substr(0, 6);
        const std::string day = orv::util::DateToPacked(kOpenDay);
        sqlite3_bind_int64(days_, 1, store_.FileId());
        sqlite3_bind_text(days_, 2, month.data(), static_cast<int>(month.size()), SQLITE_STATIC);
        std::map<std::string, Note> notes;
        while (sqlite3_step(days_) == SQLITE_ROW) {
            Note note{.Issued = RawStore::Blob(days_, 2), .Driver = {}, .Hour = {}, .Counterparty = {}};
            if (note.Issued != day)
                continue;
            sqlite3_bind_int64(keys_, 1, sqlite3_column_int64(days_, 0));
            while (sqlite3_step(keys_) == SQLITE_ROW) {
                const std::string key = RawStore::Blob(keys_, 0);
                (key == "Kier"   ? note.Driver
                 : key == "Godz" ? note.Hour
                                 : note.Counterparty) = RawStore::Blob(keys_, 1);
            }
            sqlite3_reset(keys_);
            notes[RawStore::Blob(days_, 1)] = std::move(note);
        }
        sqlite3_reset(days_);
        return Mark(notes);
    }

private:
    orv::bench::RawStore store_;
    sqlite3_stmt* days_;
    sqlite3_stmt* keys_;
};

int Booked(const orv::util::TStringList& list)
{
    int booked = 0;
    for (const std::string& item : list.ToVector())
        booked += item.size() > 5 ? 1 : 0;
    return booked;
}

void BookingScan(benchmark::State& state)
{
    const fs::path& path = Month(static_cast<int>(state.range(0)));
    TSqliteFile data(path);
    TSqliteBiggerIniFile dowody(data, "dowody");
    Raw raw(path);
    const orv::trade::HourListSources sources{.HeaderOf = [&dowody](SectionCode kind) -> orv::store::TBiggerIniFile* {
                                                  return kind == SectionCode::kDeliveryNote ? &dowody : nullptr;
                                              },
                                              .IsUsed =
                                                  [](SectionCode kind, orv::trade::HeaderField field) {
                                                      return kind == SectionCode::kDeliveryNote &&
                                                             (field == orv::trade::HeaderField::kTimeRange ||
                                                              field == orv::trade::HeaderField::kDriver);
                                                  }};

    double scanTime = 0, plainTime = 0, rawTime = 0;
    int booked = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        const orv::util::TStringList byRaw = raw.HourList();
        rawTime += Seconds(start);

        start = Clock::now();
        const orv::util::TStringList byLoop = PlainLoop(dowody);
        plainTime += Seconds(start);

        start = Clock::now();
        const orv::util::TStringList list =
            orv::trade::BuildHourList({.FirstHour = 6, .LastHour = 20}, kQuery, sources);
        const double t = Seconds(start);
        scanTime += t;
        state.SetIterationTime(t);

        booked = Booked(list);
        if (list.ToVector() != byRaw.ToVector() || list.ToVector() != byLoop.ToVector() || booked == 0)
            throw std::runtime_error("the three lists differ");
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["scan_ms"] = scanTime / n * 1000;
    state.counters["plain_ms"] = plainTime / n * 1000;
    state.counters["raw_ms"] = rawTime / n * 1000;
    state.counters["ratio"] = scanTime / rawTime;
    state.counters["plain_ratio"] = plainTime / rawTime;
    state.counters["booked"] = booked;
}

}  // namespace

BENCHMARK(BookingScan)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);
