/*
 * Moves folder trees between memory and the settings store as one-line XML. Saving escapes the
 * bullets in the XML before it turns line breaks into bullets; loading turns bullets into line
 * breaks first and leaves the references to the XML reader. The reset functions write a flat tree
 * made of a store's section names to the settings only, so a caller must read it back to have it
 * in memory. Loading recovers by kind: goods are rebuilt on an error, companies when their tree
 * ends up empty, and transfers are cleared.
 */
#include "app/kinds/folder_trees.h"
#include "app/log_category.h"

#include "platform/win1250.h"
#include "store/bigger_ini_file.h"
#include "util/dates/dates.h"
#include "util/prompts/user_prompts.h"
#include "util/text/text_helpers.h"

#include <cmath>
#include <cstdio>

namespace orv::app {

// The outer bytes are Windows-1250 no-break spaces, not plain blanks, so a comparison has to use
// the exact bytes.
std::string TemporaryEntryName() { return "\xA0$!$!$\xA0"; }

using namespace orv::literals;

namespace {

constexpr char kBullet = '\x95';
// The character reference of the bullet (U+2022), which the XML reader
// turns back into the Windows-1250 byte.
constexpr std::string_view kBulletReference = "&#8226;";

std::string ReadStoredTree(store::TBiggerIniFile& ovconfig, FolderTreeKind kind)
{
    return ovconfig.ReadString(FolderTreeSection(kind), "foldat", "");
}

void WriteTreeOfNames(store::TBiggerIniFile& ovconfig, FolderTreeKind kind, store::TBiggerIniFile& names,
                      bool skipTemporary)
{
    util::TTrTree tree;
    const std::string temporary = TemporaryEntryName();
    for (const auto& section : names.SectionList()) {
        // Compared before trimming, because the temporary name is matched byte for byte as the
        // store holds it.
        if (skipTemporary && section.Name == temporary)
            continue;
        const std::string name = util::Trim(section.Name);
        if (!name.empty())
            tree.Root().Values().Add(name);
    }
    ovconfig.WriteString(FolderTreeSection(kind), "foldat", FolderTreeToStored(tree));
}

// "dd.mm.yyyy hh:nn:ss", the short date and the long time of the settings.
std::string DateTimeStamp(DateTime now)
{
    // The whole part of the value is the day and the fraction is the time: 0.75 gives 64800
    // seconds, written as 18:00:00.
    const double fraction = now - std::floor(now);
    const long seconds = std::lround(fraction * 86400.0) % 86400;
    char time[16];
    std::snprintf(time, sizeof time, " %02ld:%02ld:%02ld", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return util::DateToDotted(std::floor(now)) + time;
}

// Subfolders are tested as well as the root, so a tree that keeps all its names in folders does
// not count as empty.
bool TreeIsEmpty(util::TTrTree& tree) { return tree.IsRootEmpty() && tree.Root().Children().Count() == 0; }

// Keeps the unreadable text and tells the user; true when it was reported.
void ReportUnreadableTree(const FolderTreeLoad& load, FolderTreeKind kind, const std::exception& error)
{
    const char* section = FolderTreeSection(kind);
    // The copy reads "foldat" again, so this has to run before a reset overwrites that key. The
    // time in the key name keeps copies made at different seconds apart.
    load.Ovconfig.WriteString(section, "foldat-error-" + DateTimeStamp(load.Now), ReadStoredTree(load.Ovconfig, kind));
    const std::string subject = kind == FolderTreeKind::kGoods ? "nazw towarów"_w : "identyfikatorów firm"_w;
    load.Prompts.Show("Program wykrył błąd dysku podczas odczytu "_w + subject +
                          " w folderach, ale dane te zostaną odtworzone. Proszę kontynuować korzystanie z programu i "
                          "zrobić kopię zapasową. Szczegóły techniczne błędu zostaną wyświetlone po kliknięciu "
                          "przycisku OK."_w +
                          kBullet + "Informacja serwisowa: błędny obszar skopiowano przed odtwarzaniem."_w,
                      util::PromptKind::kError, util::PromptButtons::kOk);
    // The callback is optional, and calling an empty std::function would throw.
    if (load.ReportError)
        load.ReportError(error);
}

}  // namespace

const char* FolderTreeSection(FolderTreeKind kind)
{
    switch (kind) {
    case FolderTreeKind::kGoods: return "towary";
    case FolderTreeKind::kCompanies: return "firmy";
    case FolderTreeKind::kTransfers: return "przelewy";
    }
    // Reached only by a value outside the enumeration.
    return "towary";
}

std::string FolderTreeToStored(util::TTrTree& tree)
{
    const std::string xml = tree.SaveToXml();
    std::string escaped;
    escaped.reserve(xml.size());
    for (const char c : xml) {
        // Escaping must come before the line breaks are folded; afterwards a bullet in a name
        // could not be told from one that stands for a line break. A name A•B is stored as
        // A&#8226;B.
        if (c == kBullet)
            escaped += kBulletReference;
        else
            escaped += c;
    }
    return util::LinesToBullets(escaped, false);
}

void FolderTreeFromStored(util::TTrTree& tree, std::string_view stored)
{
    tree.LoadFromXml(util::BulletsToLines(stored));
}

void SaveFolderTrees(store::TBiggerIniFile& ovconfig, const FolderTrees& trees, bool force)
{
    const std::pair<FolderTreeKind, util::TTrTree*> all[] = {{FolderTreeKind::kGoods, trees.Goods},
                                                             {FolderTreeKind::kCompanies, trees.Companies},
                                                             {FolderTreeKind::kTransfers, trees.Transfers}};
    for (const auto& [kind, tree] : all) {
        // A null tree is skipped even with force, so a caller can save just some of the kinds.
        if (tree && (force || tree->Modified()))
            ovconfig.WriteString(FolderTreeSection(kind), "foldat", FolderTreeToStored(*tree));
    }
}

void ResetGoodsFolderTree(store::TBiggerIniFile& ovconfig, store::TBiggerIniFile& goods)
{
    WriteTreeOfNames(ovconfig, FolderTreeKind::kGoods, goods, false);
}

void ResetCompanyFolderTree(store::TBiggerIniFile& ovconfig, store::TBiggerIniFile& companies)
{
    WriteTreeOfNames(ovconfig, FolderTreeKind::kCompanies, companies, true);
}

void LoadFolderTrees(const FolderTreeLoad& load, const FolderTrees& trees)
{
    // Tests for the key and not for its text, so a stored but empty value is left alone. It runs
    // even when no goods tree was passed in.
    if (!load.Ovconfig.ValueExists("towary", "foldat"))
        ResetGoodsFolderTree(load.Ovconfig, load.Goods);
    if (trees.Goods) {
        try {
            FolderTreeFromStored(*trees.Goods, ReadStoredTree(load.Ovconfig, FolderTreeKind::kGoods));
        } catch (const std::exception& error) {
            // The order matters: the report saves the unreadable text, the reset replaces it, and
            // the last read brings the new tree into memory. That read is outside the try block,
            // so an error in it leaves the function.
            ReportUnreadableTree(load, FolderTreeKind::kGoods, error);
            ResetGoodsFolderTree(load.Ovconfig, load.Goods);
            FolderTreeFromStored(*trees.Goods, ReadStoredTree(load.Ovconfig, FolderTreeKind::kGoods));
        }
    }
    if (trees.Companies) {
        try {
            FolderTreeFromStored(*trees.Companies, ReadStoredTree(load.Ovconfig, FolderTreeKind::kCompanies));
        } catch (const std::exception& error) {
            ReportUnreadableTree(load, FolderTreeKind::kCompanies, error);
        }
        // Checked after a good reading as well as a failed one. A company tree stored without
        // names or folders is therefore filled again with every company, while one that kept some
        // content after an error is not rebuilt.
        if (TreeIsEmpty(*trees.Companies)) {
            ResetCompanyFolderTree(load.Ovconfig, load.Companies);
            FolderTreeFromStored(*trees.Companies, ReadStoredTree(load.Ovconfig, FolderTreeKind::kCompanies));
        }
    }
    if (trees.Transfers) {
        try {
            FolderTreeFromStored(*trees.Transfers, ReadStoredTree(load.Ovconfig, FolderTreeKind::kTransfers));
        } catch (const std::exception& error) {
            // Transfers get no prompt and no "foldat-error-" copy, only this log entry. The
            // message is converted because Qt takes narrow text as UTF-8.
            qCWarning(app::Log) << "reading the transfers folder tree:"
                                << platform::Win1250ToUtf8(error.what()).c_str();
            // An unreadable transfers tree starts empty; the next save
            // writes it anew.
            trees.Transfers->LoadFromXml("");
        }
    }
}

}  // namespace orv::app
