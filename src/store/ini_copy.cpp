/*
 * Copies settings through the abstract ini interface, so any kind of store can stand on either
 * side. One function carries over chosen keys, including their absence; the other fills in whole
 * sections by name.
 */
#include "store/ini_copy.h"

#include "store/sqlite_big_ini.h"
#include "store/sqlite_file.h"

#include <optional>

namespace orv::store {

void CopyIniKeys(TBiggerIniFile& src, TBiggerIniFile& dest, std::string_view srcSection, std::string_view destSection,
                 const std::vector<std::string>& keys)
{
    // No stored value is this one character: it stands for a missing key.
    constexpr std::string_view kMissing = "\x01";
    // Stays empty when dest is not a database store; the writes below then go out one by one, with
    // nothing to commit.
    std::optional<TSqliteTransaction> transaction;
    if (auto* database = dynamic_cast<TSqliteBiggerIniFile*>(&dest))
        transaction.emplace(database->Database());
    // A key missing in src reads as kMissing, which equals the default given to
    // WriteStringDefault, so the key is deleted in dest rather than written.
    for (const std::string& key : keys)
        dest.WriteStringDefault(destSection, key, src.ReadString(srcSection, key, kMissing), kMissing);
    if (transaction)
        transaction->Commit();
}

void CopyMissingIniSections(TBiggerIniFile& source, TBiggerIniFile& target)
{
    util::TStringList lines;
    for (int i = 0; i < source.SectionCount(); ++i) {
        const std::string name = source.SectionList().Name(i);
        if (target.SectionExists(name))
            continue;
        lines.Clear();
        source.ReadSectionValues(name, lines);
        target.WriteSectionValues(name, lines);
    }
}

}  // namespace orv::store
