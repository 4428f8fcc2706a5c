/*
 * Works on the position texts of stored documents: a text is split at its separators, the goods
 * name is compared part by part, and the parts are joined again when something was renamed. Cost
 * estimates keep their names inside the records of "grupy", the other kinds in "naz", so renaming
 * and name listing each have two branches. For the kinds that keep earlier texts, the old name,
 * unit or code is stored under the index of the position it belongs to. Deleting a document reuses
 * the rename in its check-only form to learn whether another document still names the goods.
 */
#include "trade/goods/old_names.h"

#include "model/kind_traits.h"
#include "trade/records/earlier_goods_texts.h"
#include "util/lists/string_list.h"
#include "util/records/packed_record.h"
#include "util/text/locale_compare.h"
#include "util/text/text_helpers.h"

#include <algorithm>
#include <memory>

namespace orv::trade {

using model::SectionCode;

namespace {

// The cost estimate's sections in the positions' "grupy".
constexpr char kSectionSeparator = '\x98';

// Every part between the separators: n separators give n + 1 parts, so that
// joining them again gives the text byte for byte.
std::vector<std::string> SplitParts(std::string_view text, char separator)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, start)) {
        parts.emplace_back(text.substr(start, at - start));
        start = at + 1;
    }
    // The part after the last separator, or the whole text when there is none. An empty text
    // therefore gives one empty part, not zero parts, which StoredPositionNames has to guard
    // against.
    parts.emplace_back(text.substr(start));
    return parts;
}

std::string JoinParts(const std::vector<std::string>& parts, char separator)
{
    return util::JoinEach(parts.size(), separator, [&](size_t i) { return parts[i]; });
}

// The quick test before a document is split: the name anywhere in the
// text, without regard to case.
bool MayName(std::string_view text, std::string_view upperName)
{
    // The caller passes the name already upper-cased, so that this is done once and not per
    // document. A hit is only a hint: "Box" is also found in "Boxes", and the comparison of whole
    // names decides later.
    return util::AnsiUpperCase(text).find(upperName) != std::string::npos;
}

bool SameTrimmedText(std::string_view a, std::string_view b)
{
    return util::AnsiSameText(util::Trim(a), util::Trim(b));
}

// The kept texts of a stored document, its changed flag down.
std::unique_ptr<TStaraNazwaTowaru> LoadKept(store::TBiggerIniFile& positions, const std::string& key)
{
    auto kept = std::make_unique<TStaraNazwaTowaru>();
    kept->Load(positions, key);
    // With the flag down after loading, Changed() answers only for the texts kept from here on,
    // and an untouched document is not saved again.
    kept->ClearChanged();
    return kept;
}

// The first field of each record of a cost estimate's section (the
// component's name) that equals the old name becomes the new name.  Answers
// whether the section names the goods.
bool RenameInSection(std::string& section, std::string_view oldName, std::string_view newName, bool checkOnly)
{
    std::vector<std::string> records = SplitParts(section, util::kRecordSeparator);
    bool found = false;
    for (std::string& record : records) {
        // A record without a field separator is all name: find gives npos, and min cuts that to
        // the record's length.
        const size_t end = std::min(record.find(util::kFieldSeparator), record.size());
        if (!util::AnsiSameText(std::string_view(record).substr(0, end), oldName))
            continue;
        found = true;
        if (checkOnly)
            return true;
        // Only the characters before the first field separator are exchanged, so the record's
        // other fields stay as they were.
        record.replace(0, end, newName);
    }
    if (found)
        section = JoinParts(records, util::kRecordSeparator);
    return found;
}

// Answers whether the cost estimate names the goods.
bool RenameInCostEstimate(store::TBiggerIniFile& positions, const std::string& key, std::string_view oldName,
                          std::string_view newName, bool checkOnly)
{
    std::vector<std::string> sections = SplitParts(positions.ReadString(key, "grupy", ""), kSectionSeparator);
    bool found = false;
    for (std::string& section : sections) {
        // The call stands left of the "or" on purpose: the other way round, the first hit would
        // keep the later sections from being renamed.
        found = RenameInSection(section, oldName, newName, checkOnly) || found;
        if (found && checkOnly)
            return true;
    }
    if (found)
        positions.WriteString(key, "grupy", JoinParts(sections, kSectionSeparator));
    return found;
}

// Answers whether the document names the goods.
bool RenameInDocument(store::TBiggerIniFile& positions, SectionCode kind, const std::string& key,
                      std::string_view oldName, std::string_view newName, bool checkOnly)
{
    // The index of a part is the position's number, so empty names must stay in the list. Renaming
    // Box to Case in Box, Nut, BOX keeps "Box" under 0 and "BOX" under 2, then writes Case, Nut,
    // Case.
    std::vector<std::string> names = SplitParts(positions.ReadString(key, "naz", ""), util::kFieldSeparator);
    const auto named = [&](const std::string& name) { return util::AnsiSameText(name, oldName); };
    if (std::none_of(names.begin(), names.end(), named))
        return false;
    if (checkOnly)
        return true;
    std::unique_ptr<TStaraNazwaTowaru> kept;
    if (KeepsEarlierGoodsTexts(kind))
        kept = LoadKept(positions, key);
    for (size_t i = 0; i < names.size(); ++i) {
        if (!named(names[i]))
            continue;
        // The document keeps the name as its position printed it.
        if (kept)
            kept->KeepOldName(static_cast<int>(i), names[i]);
        names[i] = std::string(newName);
    }
    // The kept names are saved before "naz" is overwritten: if this save raises, the document
    // still has its old names.
    if (kept && kept->Changed())
        kept->Save(positions, key);
    positions.WriteString(key, "naz", JoinParts(names, util::kFieldSeparator));
    return true;
}

// Keeps the texts in one stored document that names the goods.
void KeepInDocument(store::TBiggerIniFile& positions, const std::string& key, const KeepOldUnitsRequest& request,
                    const std::string& oldUnit, const std::string& oldCode, bool unitChanged, bool codeChanged)
{
    const std::string names = positions.ReadString(key, "naz", "");
    if (!MayName(names, util::AnsiUpperCase(request.Name)))
        return;
    const util::TStringList list = util::SplitToList(names, util::kFieldSeparator);
    bool named = false;
    // Confirms a whole-name match before the kept texts are loaded, since MayName also lets
    // through names that merely contain this one.
    for (int i = 0; i < list.Count() && !named; ++i)
        named = util::AnsiSameText(list[i], request.Name);
    if (!named)
        return;
    const std::unique_ptr<TStaraNazwaTowaru> kept = LoadKept(positions, key);
    for (int i = 0; i < list.Count(); ++i) {
        if (!util::AnsiSameText(list[i], request.Name))
            continue;
        // Unit and code are kept independently, so a change of one leaves no kept text for the
        // other.
        if (unitChanged)
            kept->KeepOldUnit(i, oldUnit);
        if (codeChanged)
            kept->KeepOldPkwiu(i, oldCode);
    }
    if (kept->Changed())
        kept->Save(positions, key);
}

}  // namespace

void KeepOldUnitsInDocuments(const KeepOldUnitsRequest& request)
{
    store::TBiggerIniFile& goods = request.Goods;
    if (request.Name.empty() || !request.PositionsOf || !goods.ValueExists(request.Name, "dost"))
        return;
    // The old values come from the goods store itself, so this has to run before the new unit and
    // code are written there; afterwards both comparisons would find no change.
    const std::string oldUnit = goods.ReadString(request.Name, "jm", "");
    const std::string oldCode = goods.ReadString(request.Name, "sww", "");
    // Case and outer spaces do not count: " kg" against "KG" is no change. With OwnSymbols set, a
    // new code alone ends the call below.
    const bool unitChanged = !SameTrimmedText(oldUnit, request.NewUnit);
    const bool codeChanged = !request.OwnSymbols && !SameTrimmedText(oldCode, request.NewCode);
    if (!unitChanged && !codeChanged)
        return;
    for (const SectionCode kind : model::kDocumentCodes) {
        store::TBiggerIniFile* positions = KeepsEarlierGoodsTexts(kind) ? request.PositionsOf(kind) : nullptr;
        if (!positions)
            continue;
        util::TStringList keys;
        positions->ReadSections(keys);
        for (int i = 0; i < keys.Count(); ++i) {
            const std::string& key = keys[i];
            if (request.IsOpenInEditor && request.IsOpenInEditor(kind, key))
                continue;
            KeepInDocument(*positions, key, request, oldUnit, oldCode, unitChanged, codeChanged);
        }
    }
}

bool RenameGoodsInDocuments(const PositionStoreOf& positionsOf, std::string_view oldName, std::string_view newName,
                            RenameOptions options)
{
    // Positions without a name are no goods; the same name renames nothing.
    if (oldName.empty() || (!options.CheckOnly && oldName == newName))
        return false;
    const std::string upperName = util::AnsiUpperCase(oldName);
    // This form is what gets written into the documents; the old name is compared just as it was
    // given.
    const std::string stored = util::ReplaceReservedChars(newName);
    bool found = false;
    for (const SectionCode kind : model::kDocumentCodes) {
        store::TBiggerIniFile* positions = positionsOf(kind);
        if (!positions)
            continue;
        const bool costEstimate = kind == SectionCode::kCostEstimate;
        util::TStringList keys;
        positions->ReadSections(keys);
        for (int i = 0; i < keys.Count(); ++i) {
            const std::string& key = keys[i];
            if (!MayName(positions->ReadString(key, costEstimate ? "grupy" : "naz", ""), upperName))
                continue;
            const bool named = costEstimate
                                   ? RenameInCostEstimate(*positions, key, oldName, stored, options.CheckOnly)
                                   : RenameInDocument(*positions, kind, key, oldName, stored, options.CheckOnly);
            // One document is enough for an answer, while a real rename has to go on through every
            // kind and key.
            if (named && options.CheckOnly)
                return true;
            found = named || found;
        }
    }
    return found;
}

std::vector<std::string> StoredPositionNames(store::TBiggerIniFile& positions, SectionCode kind, std::string_view key)
{
    std::vector<std::string> names;
    if (kind != SectionCode::kCostEstimate) {
        const std::string text = positions.ReadString(key, "naz", "");
        // Without this test an empty "naz" would come back as one position with an empty name.
        if (!text.empty())
            names = SplitParts(text, util::kFieldSeparator);
        return names;
    }
    const std::string text = positions.ReadString(key, "grupy", "");
    if (text.empty())
        return names;
    for (const std::string& section : SplitParts(text, kSectionSeparator))
        for (const std::string& record : SplitParts(section, util::kRecordSeparator))
            if (!record.empty())
                names.push_back(record.substr(0, record.find(util::kFieldSeparator)));
    return names;
}

std::vector<std::string> DeleteDocumentPositions(const PositionStoreOf& positionsOf, SectionCode kind,
                                                 std::string_view key, const DocumentGoodsCleanup* cleanup)
{
    std::vector<std::string> removed;
    store::TBiggerIniFile* positions = positionsOf(kind);
    if (!positions)
        return removed;
    // The order matters: the names are read while the section exists, and the section is erased
    // before the check below, or this very document would be found naming its goods and nothing
    // would be removed.
    const std::vector<std::string> names = StoredPositionNames(*positions, kind, key);
    positions->EraseSection(key);
    if (!cleanup)
        return removed;
    const bool ordersGoods = kind == SectionCode::kCostEstimate || kind == SectionCode::kOrder;
    std::vector<std::string> checked;
    for (const std::string& name : names) {
        const bool seen = std::any_of(checked.begin(), checked.end(),
                                      [&](const std::string& other) { return util::AnsiSameText(other, name); });
        // A name is judged once, under its first spelling: of "Nut" and "NUT" only "Nut" goes on.
        // Blank names are no goods.
        if (util::Trim(name).empty() || seen)
            continue;
        checked.push_back(name);
        // Goods outside the offer qualify for any kind; goods in the offer only when an order or
        // cost estimate named them and they are on the ordered-only list. OrderedOnly is asked in
        // that second case alone.
        const bool candidate = !cleanup->InOffer(name) || (ordersGoods && cleanup->OrderedOnly(name));
        if (!candidate || RenameGoodsInDocuments(positionsOf, name, name, {.CheckOnly = true}))
            continue;
        cleanup->RemoveGoods(name);
        removed.push_back(name);
    }
    return removed;
}

}  // namespace orv::trade
