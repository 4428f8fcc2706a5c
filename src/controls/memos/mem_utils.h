#pragma once

// TMemUtils: the registry of the remembering memos and the store of their
// entries.  The main window owns one for the whole run, registers it with
// SetMemUtils and opens "mem.lst" of the current company's data folder in it
// (OpenFile), again at every switch of the own company.
//
// Stored form: a Windows-1250 text ini file, section "Mem", one key per
// memo key (MemID), the value the entries newest first joined with the byte
// 0x95 (no separator after the last).  The whole file is kept in memory and
// written back (through a temporary file) when another file is opened, by
// UpdateFile, and when the object is destroyed.  Keys compare ignoring case.

#include "store/text_ini_file.h"
#include "util/lists/string_list.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QObject;

namespace orv::controls {

class TMemMemo;

// The memos an operation of TMemUtils works on.
enum class TMemoSelection : int {
    // The memos of the hosts (TMemoHost) among the children of a widget,
    // searched recursively; a host is not searched further.
    msChildren = 0,
    // Every registered memo whose Owner is the target.
    msOwned = 1,
    // The memos of a list (the overloads taking a vector).
    msList = 2,
    // The target itself, when it is a memo.
    msMemo = 3,
};

enum class TMemExchange { Read, Write };

class TMemUtils {
public:
    // Holds the entries in memory until a file is opened.
    TMemUtils();
    // Writes the store back (errors cannot be reported here: call UpdateFile
    // first to learn of them); memos still registered lose their Mem.
    ~TMemUtils();
    TMemUtils(const TMemUtils&) = delete;
    TMemUtils& operator=(const TMemUtils&) = delete;

    // Writes the current store back and opens fileName (a missing file is an
    // empty store); the registered memos read their entries from it at
    // their next focus.  Throws orv::Error when the old store cannot be
    // written or the new file cannot be read; the new file is opened all the
    // same, and a file that cannot be read is left as it is while the
    // entries of this run stay in memory.
    void OpenFile(const std::filesystem::path& fileName);
    // Writes the store back and keeps the entries in memory only, bound to
    // no file (before the company's folder is closed, copied or replaced).
    // Throws orv::Error when the store cannot be written.
    void CloseFile() { OpenFile(std::filesystem::path()); }
    // Writes the store's file when anything changed; throws orv::Error when
    // it cannot be written.
    void UpdateFile();
    std::filesystem::path FileName() const;

    // The memo's entries read from the store, once until the next reset.
    void LoadMem(TMemMemo* memo);
    // Adds each selected memo's current text to its entries and writes the
    // entries that changed.
    void SaveMems(QObject* target, TMemoSelection mode);
    void SaveMems(const std::vector<TMemMemo*>& memos);
    // The selected memos read the store again on their next focus.
    void ResetMems(QObject* target, TMemoSelection mode);
    void ResetMems(const std::vector<TMemMemo*>& memos);
    std::vector<TMemMemo*> SelectMemos(QObject* target, TMemoSelection mode) const;

    // Puts the memo's current text at the top of its entries; true when the
    // list changed.
    bool AddCurrentText(TMemMemo* memo);
    // Leaving a grouped memo: its list, with the current text added, goes to
    // the other memos of its group.
    void MemoExit(TMemMemo* memo);
    // Removes an entry the user chose to delete.
    void DeleteMem(TMemMemo* memo, std::string_view text);
    // Writes the list under the key, or reads the key's entries into it.
    void ExchangeMem(TMemExchange direction, std::string_view memID, util::TStringList& list);

    // The first registered memo other than except whose key equals memID.
    [[nodiscard]] TMemMemo* FindMemo(std::string_view memID, const TMemMemo* except) const;
    // The registered memos with MemGroup on whose key equals memID, without
    // except (nullptr: none left out).
    std::vector<TMemMemo*> GroupMemos(std::string_view memID, const TMemMemo* except) const;
    // The registered memos in the order they were switched on.
    const std::vector<TMemMemo*>& Memos() const { return memos_; }

private:
    friend class TMemMemo;

    void Register(TMemMemo* memo);
    void Unregister(TMemMemo* memo);
    void WriteEntries(std::string_view memID, const util::TStringList& entries);

    std::vector<TMemMemo*> memos_;
    std::unique_ptr<store::TTextIniFile> store_;
};

// The program's one TMemUtils, set by the main window; nullptr before that
// and in tests that set none.  The kit's memos register with it.
void SetMemUtils(TMemUtils* memUtils);
TMemUtils* MemUtils();

}  // namespace orv::controls
