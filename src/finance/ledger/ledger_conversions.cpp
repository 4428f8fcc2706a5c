/*
 * Rewrites ledger data already stored in a company database. One conversion passes each section's
 * event lists through their list classes and writes them back; the other copies JPK marks from the
 * factory column trees to the ledger's columns of the same ids. Both collect the section names
 * first and then work key by key, logging a ledger value that raises orv::Error and going on to
 * the next. The session versions at the end only supply the ledger and the path of the factory
 * file.
 */
#include "finance/ledger/ledger_conversions.h"
#include "finance/log_category.h"

#include "app/session/session.h"
#include "finance/ledger/business_events.h"
#include "finance/ledger/ledger_columns.h"
#include "platform/win1250.h"
#include "store/text_ini_file.h"
#include "util/errors.h"
#include "util/lists/string_list.h"
#include "util/xml/xml_document.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orv::finance {

using namespace orv::literals;

namespace {

// The section handled ahead of the others: a mark found in its tree exempts that register in the
// whole ledger.
constexpr const char* kDefaults = "domyslne";
// The companion key of a shared value (store/ref_ini.h).
constexpr char kCompanionSuffix = '#';

// Gives a copy of the names, so the loops that write to the ledger do not walk a list their own
// writes could change.
std::vector<std::string> Sections(store::TBiggerIniFile& ledger)
{
    util::TStringList names;
    ledger.ReadSections(names);
    std::vector<std::string> sections;
    for (int i = 0; i < names.Count(); ++i)
        sections.push_back(names[i]);
    return sections;
}

// The list's stored text read and written again; none when it cannot be
// read.
template <class List, class Tidy> std::optional<std::string> Normalised(const std::string& stored, Tidy&& tidy)
{
    List list;
    try {
        list.SetAsString(stored);
    } catch (const orv::Error& error) {
        qCWarning(finance::Log) << "reading a stored ledger list:" << platform::Win1250ToUtf8(error.what()).c_str();
        // No value rather than an empty text, which the callers would take for a result and write
        // over the stored one.
        return std::nullopt;
    }
    tidy(list);
    return list.GetAsString();
}

// A remembered-values key written as a plain value: no key for the empty
// text; a value that is shared already stays managed by the store.
void WritePlain(store::TRefIni& ledger, const std::string& section, const std::string& key, const std::string& text)
{
    // For "zdarzost" this looks for "zdarzost#". Without that key the text is written raw, and
    // only when it differs from the stored one, so a second run writes nothing.
    const bool managed = ledger.RawValueExists(section, key + kCompanionSuffix);
    if (text.empty())
        ledger.DeleteKey(section, key);
    else if (managed)
        ledger.WriteString(section, key, text);
    else if (ledger.RawReadString(section, key, {}) != text)
        ledger.RawWriteString(section, key, text);
}

// The column tree stored under the key; none when there is none or it
// cannot be read.
std::unique_ptr<TKolumna> ReadTree(store::TBiggerIniFile& ledger, const std::string& section, const char* key)
{
    const std::string text = ledger.ReadString(section, key, "");
    if (text.empty())
        return nullptr;
    auto tree = std::make_unique<TKolumna>();
    try {
        tree->LoadFromXmlText(text);
    } catch (const orv::Error& error) {
        qCWarning(finance::Log) << "reading a stored ledger tree:" << platform::Win1250ToUtf8(error.what()).c_str();
        // A failed load can leave the tree partly filled; null keeps the callers from saving it
        // over the stored text.
        return nullptr;
    }
    return tree;
}

// Gives the tree's columns the marks of the factory columns of the same
// ids; true when a mark changed.
bool GiveMarks(TKolumna& tree, const std::vector<TKolumna*>& marked)
{
    bool changed = false;
    for (const TKolumna* factory : marked) {
        TKolumna* column = tree.FindById(factory->Id);
        // A column that is a group here is skipped: SaveToXml writes no JPK field for a group, so
        // the mark would be lost. A leaf with a different mark has it replaced.
        if (!column || !column->IsLeaf() || column->JpkField == factory->JpkField)
            continue;
        column->JpkField = factory->JpkField;
        changed = true;
    }
    return changed;
}

}  // namespace

void NormaliseStoredLedgerEvents(store::TRefIni& ledger)
{
    for (const std::string& section : Sections(ledger)) {
        // The key is looked up both through the store and raw. A section where neither finds it is
        // passed over, so the write below does not create the key there.
        if (ledger.KeyExists(section, "zdarz") || ledger.RawValueExists(section, "zdarz")) {
            const std::string stored = ledger.ReadString(section, "zdarz", "");
            if (const auto text = Normalised<TZdarzeniaLista>(stored, [](TZdarzeniaLista&) {}))
                ledger.WriteString(section, "zdarz", *text);
        }
        for (const std::string key : {"zdarzost", "izdarzost"}) {
            if (!ledger.KeyExists(section, key) && !ledger.RawValueExists(section, key))
                continue;
            const std::string stored = ledger.ReadString(section, key, "");
            // When RemoveEmpty leaves nothing and the list's text is empty, WritePlain deletes the
            // key.
            if (const auto text = Normalised<TZdarzeniaOstatnieLista>(stored, [](TZdarzeniaOstatnieLista& list) {
                    list.RemoveEmpty();
                }))
                WritePlain(ledger, section, key, *text);
        }
    }
}

void AddFactoryJpkVatMarks(store::TBiggerIniFile& ledger, const std::filesystem::path& factoryLedgerFile)
{
    // Checked before any write, so a missing file leaves the ledger as it was.
    if (!std::filesystem::exists(factoryLedgerFile))
        throw orv::Error("Brak pliku "_w + platform::PathToWin1250(factoryLedgerFile) +
                         " z definicjami księgi. Zainstaluj program ponownie."_w);
    store::TTextIniFile factory(factoryLedgerFile);
    const std::vector<std::string> sections = Sections(ledger);
    for (const char* key : {"201", "202"}) {
        TKolumna factoryTree;
        factoryTree.LoadFromXmlText(factory.ReadString("jpkvat", key, ""));
        std::vector<TKolumna*> marked;
        factoryTree.CollectJpkColumns(marked);
        // FindById with an empty id would find the root of the ledger's tree instead of a column,
        // so factory columns without an id are dropped.
        std::erase_if(marked, [](const TKolumna* column) { return column->Id.empty(); });
        if (marked.empty())
            continue;
        // Without a readable default tree there is nothing to test, and the other sections still
        // get their marks.
        if (const auto defaults = ReadTree(ledger, kDefaults, key)) {
            const bool markedAlready = std::any_of(marked.begin(), marked.end(), [&](const TKolumna* factoryColumn) {
                const TKolumna* column = defaults->FindById(factoryColumn->Id);
                return column && !column->JpkField.empty();
            });
            // Goes on to the next register, passing over the other sections for this key too. A
            // second run ends here once the default tree has taken a mark.
            if (markedAlready)
                continue;
            if (GiveMarks(*defaults, marked))
                ledger.WriteString(kDefaults, key, defaults->SaveToXmlText());
        }
        for (const std::string& section : sections) {
            if (section == kDefaults)
                continue;
            // Only a tree in which a mark changed is written, so the others keep their stored text
            // byte for byte.
            if (const auto tree = ReadTree(ledger, section, key); tree && GiveMarks(*tree, marked))
                ledger.WriteString(section, key, tree->SaveToXmlText());
        }
    }
}

void NormaliseLedgerEvents(app::Session& session) { NormaliseStoredLedgerEvents(session.Skarb()); }

void AddJpkVatMarks(app::Session& session)
{
    AddFactoryJpkVatMarks(session.Skarb(), app::FindProgramFile(session.ProgramFolder(), kFactoryLedgerFileName));
}

}  // namespace orv::finance
