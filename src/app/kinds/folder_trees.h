#pragma once

// The folder trees of goods, companies and transfers as the company settings
// keep them: the tree's XML made one line (each line break a bullet) under
// "foldat" of "towary", "firmy" and "przelewy"; writing them back, building
// a new one from the store, and recovering from one that cannot be read.

#include "util/dates/date_time.h"
#include "util/folders/folder_tree.h"
#include "util/prompts/user_prompts.h"

#include <functional>
#include <string>
#include <string_view>

namespace orv::store {
class TBiggerIniFile;
}

namespace orv::app {

enum class FolderTreeKind { kGoods, kCompanies, kTransfers };

// The temporary company or goods record " $!$!$ " of an entry not yet named.
std::string TemporaryEntryName();

// "towary", "firmy" or "przelewy".
const char* FolderTreeSection(FolderTreeKind kind);

// The tree as its stored one-line text.  A bullet (0x95) inside a name or
// a value is written as its character reference, so reading it back gives
// the name whole instead of a broken line.
std::string FolderTreeToStored(util::TTrTree& tree);
// Loads the stored text; raises xml::XmlError when it is not a tree.
void FolderTreeFromStored(util::TTrTree& tree, std::string_view stored);

struct FolderTrees {
    util::TTrTree* Goods = nullptr;
    util::TTrTree* Companies = nullptr;
    util::TTrTree* Transfers = nullptr;
};

// Writes each tree that was modified (every one with force) as "foldat" of
// its section.
void SaveFolderTrees(store::TBiggerIniFile& ovconfig, const FolderTrees& trees, bool force);

// A new tree whose root holds every name of the store's sections (trimmed;
// for companies without the temporary entry), written as "foldat".
void ResetGoodsFolderTree(store::TBiggerIniFile& ovconfig, store::TBiggerIniFile& goods);
void ResetCompanyFolderTree(store::TBiggerIniFile& ovconfig, store::TBiggerIniFile& companies);

struct FolderTreeLoad {
    store::TBiggerIniFile& Ovconfig;
    store::TBiggerIniFile& Goods;
    store::TBiggerIniFile& Companies;
    util::UserPrompts& Prompts;
    // Shows the technical details of a reading error (the crash report).
    std::function<void(const std::exception&)> ReportError = {};
    DateTime Now = 0;
};

// Reads the three trees from their "foldat" keys.  A goods or company tree
// that cannot be read is kept under "foldat-error-" + date and time and
// reported; the goods tree is then built anew from the goods store, the
// company tree stays as its reading left it, and a company tree that is
// empty afterwards is built anew.
void LoadFolderTrees(const FolderTreeLoad& load, const FolderTrees& trees);

}  // namespace orv::app
