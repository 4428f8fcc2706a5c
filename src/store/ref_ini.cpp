/*
 * Stores a value that several sections share under one key in a single section and lets the others
 * borrow it. A read tries the section's own row first, then takes the checksum from the companion
 * and follows it through FindByCompanion to a section that holds the value. WriteString, DeleteKey
 * and EraseSection call HandOver before they change a holder's row, since afterwards the borrowers
 * would have nothing to read. Calls qualified with TSqliteBiggerIniFile, and Database() calls by
 * section id, reach the stored rows; the unqualified names would run the reference logic again.
 */
#include "store/ref_ini.h"

#include "platform/error.h"
#include "store/sqlite_file.h"
#include "util/records/packed_record.h"

namespace orv::store {
namespace {

// The default of internal reads: no stored value equals it, so it tells a
// missing key from an empty value.
constexpr std::string_view kMissing = "\x01\x02\x03\x04\x05";

std::string Companion(std::string_view key) { return std::string(key) + '#'; }

// The checksum only narrows the search: different values can have the same one, so WriteString
// compares the texts before it lets a section borrow.
std::string Checksum(std::string_view value)
{
    return util::Int64ToPacked(static_cast<std::int64_t>(util::StringCrc32(value)));
}

[[noreturn]] void NotImplemented() { throw Error("Not implemented"); }

}  // namespace

// The base is built first, so its SectionList can be asked here. The address is kept for the life
// of this object, so the base has to go on updating that same list in place.
TRefIni::TRefIni(TSqliteFile& database, std::string name)
    : TSqliteBiggerIniFile(database, std::move(name)), sectionNames_(&SectionList())
{}

// The hash must not be empty: a section without the companion reads as empty here and would match.
int TRefIni::FindByCompanion(std::string_view key, std::string_view hash, int skip, std::string* ownValue)
{
    const std::string companion = Companion(key);
    const TSectionList& sections = SectionNames();
    for (int i = 0; i < sections.Count(); ++i) {
        if (i == skip || Database().ReadValue(sections.Id(i), companion, {}) != hash)
            continue;
        if (!ownValue)
            return i;
        // A matching section may be a borrower itself, so the search goes on until one has its own
        // row. With kMissing as default, an empty own value still counts as held.
        std::string value = Database().ReadValue(sections.Id(i), key, kMissing);
        if (value != kMissing) {
            *ownValue = std::move(value);
            return i;
        }
    }
    return -1;
}

void TRefIni::HandOver(int index, std::string_view key, std::string_view hash, std::string_view value)
{
    // The heir already has the right companion, so only its value row is written. When nobody
    // borrows the value, nothing is written and the caller may drop it.
    const int heir = FindByCompanion(key, hash, index, nullptr);
    if (heir >= 0)
        Database().WriteValue(SectionNames().Id(heir), key, value);
}

void TRefIni::HandOverAll(int index)
{
    util::TStringList lines;
    Database().ReadKeyValues(SectionNames().Id(index), lines);
    for (int i = 0; i < lines.Count(); ++i) {
        const std::string key = lines.Names(i);
        // A companion line K# looks up K## here and is passed over when there is none. A borrowed
        // key has no line under its own name, so it brings nothing to hand over.
        const std::string hash = lines.Values(Companion(key));
        if (!hash.empty())
            HandOver(index, key, hash, lines.ValueFromIndex(i));
    }
}

std::string TRefIni::ReadString(std::string_view section, std::string_view key, std::string_view defaultValue)
{
    std::string value = TSqliteBiggerIniFile::ReadString(section, key, kMissing);
    if (value != kMissing)
        return value;
    const std::string hash = TSqliteBiggerIniFile::ReadString(section, Companion(key), {});
    if (hash.empty())
        return std::string(defaultValue);
    // No section needs to be skipped: this one has the companion but no own row, so the search
    // passes over it.
    if (FindByCompanion(key, hash, -1, &value) < 0)
        throw Error("Lost reference at " + std::string(section) + " (" + std::string(key) + ") in " + FileName());
    return value;
}

void TRefIni::WriteString(std::string_view section, std::string_view key, std::string_view value)
{
    // Reads through the references, so a borrowed value counts as current too. A lost reference
    // raises its error here, before anything is changed.
    const std::string current = ReadString(section, key, kMissing);
    if (current == value)
        return;
    TSqliteTransaction transaction(Database());
    const std::string companion = Companion(key);
    const std::string oldHash = TSqliteBiggerIniFile::ReadString(section, companion, {});
    std::string newHash = Checksum(value);
    const bool hasOwn = RawValueExists(section, key);
    // The section itself is told by its place in the list, whatever the
    // case of the name the caller gave.
    if (hasOwn && !oldHash.empty())
        HandOver(SectionNames().IndexOf(section), key, oldHash, current);
    std::string held;
    bool shared = false;
    // Say A holds x and B borrows it. Writing y to A has copied x to B above, and A then stores y.
    // Writing x to A again finds B here, so A's row y is deleted and A keeps only the companion.
    if (FindByCompanion(key, newHash, -1, &held) >= 0) {
        if (held == value)
            shared = true;
        else
            newHash.clear();  // another value with the same checksum
    }
    if (!shared)
        TSqliteBiggerIniFile::WriteString(section, key, value);
    else if (hasOwn)
        TSqliteBiggerIniFile::DeleteKey(section, key);
    // Written after the search: with the new companion already in place, this section's old row
    // could be found under newHash and pass for a different value with the same checksum.
    TSqliteBiggerIniFile::WriteString(section, companion, newHash);
    transaction.Commit();
}

bool TRefIni::KeyExists(std::string_view section, std::string_view key)
{
    return TSqliteBiggerIniFile::KeyExists(section, Companion(key));
}

void TRefIni::DeleteKey(std::string_view section, std::string_view key)
{
    const int index = SectionNames().IndexOf(section);
    if (index < 0)
        return;
    TSqliteTransaction transaction(Database());
    const int64_t id = SectionNames().Id(index);
    const std::string companion = Companion(key);
    const std::string hash = Database().ReadValue(id, companion, {});
    // Read from the section's own row, not through ReadString: a borrowed value stays with its
    // holder and needs no handing over.
    const std::string own = Database().ReadValue(id, key, kMissing);
    if (!hash.empty() && own != kMissing)
        HandOver(index, key, hash, own);
    Database().DeleteValue(id, key);
    Database().DeleteValue(id, companion);
    transaction.Commit();
}

void TRefIni::EraseSection(std::string_view section)
{
    const int index = SectionNames().IndexOf(section);
    if (index < 0)
        return;
    TSqliteTransaction transaction(Database());
    // Must precede the erase, because the values to hand over are read from this section's rows.
    HandOverAll(index);
    TSqliteBiggerIniFile::EraseSection(section);
    transaction.Commit();
}

void TRefIni::WriteBoolDefault(std::string_view, std::string_view, bool, bool) { NotImplemented(); }

void TRefIni::WriteIntegerDefault(std::string_view, std::string_view, int32_t, int32_t) { NotImplemented(); }

void TRefIni::WriteStringDefault(std::string_view, std::string_view, std::string_view, std::string_view)
{
    NotImplemented();
}

bool TRefIni::RawValueExists(std::string_view section, std::string_view key)
{
    return TSqliteBiggerIniFile::KeyExists(section, key);
}

std::string TRefIni::RawReadString(std::string_view section, std::string_view key, std::string_view defaultValue)
{
    return TSqliteBiggerIniFile::ReadString(section, key, defaultValue);
}

void TRefIni::RawWriteString(std::string_view section, std::string_view key, std::string_view value)
{
    TSqliteBiggerIniFile::WriteString(section, key, value);
}

void TRefIni::RawWriteStringDefault(std::string_view section, std::string_view key, std::string_view value,
                                    std::string_view defaultValue)
{
    if (value != defaultValue)
        TSqliteBiggerIniFile::WriteString(section, key, value);
    else
        TSqliteBiggerIniFile::DeleteKey(section, key);
}

void TRefIni::ConvertKeysToReferences(const std::vector<std::string>& keys)
{
    TSqliteTransaction transaction(Database());
    for (const std::string& key : keys) {
        // If three sections have the plain value x, the first finds no holder and stores x with
        // its companion; the second and third then find the first and keep only companions.
        for (int i = 0; i < SectionNames().Count(); ++i) {
            const std::string section = SectionNames().Name(i);
            if (!RawValueExists(section, key))
                continue;
            // Read before the row goes. The row has to go because WriteString returns at once when
            // the section already reads the value, and no companion would be written.
            const std::string value = RawReadString(section, key, {});
            // The companion goes with the value: written again, a value
            // whose holder this section was is found here once more, not
            // reported lost.
            TSqliteBiggerIniFile::DeleteKey(section, key);
            TSqliteBiggerIniFile::DeleteKey(section, Companion(key));
            WriteString(section, key, value);
        }
    }
    transaction.Commit();
}

}  // namespace orv::store
