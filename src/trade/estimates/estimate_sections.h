#pragma once

// The sections of a cost estimate and the template new cost estimates start
// from.
//
// TGrupa, one section, packed as six fields joined by byte 0x95:
//   1 name (the title)
//   2 print title, "1"/"0"
//   3 sum to next, "1"/"0"
//   4 sum percent, a packed amount in hundredths
//   5 sum goods
//   6 content: the component list in the document form with every 0x95
//     turned into 0x97 and then every 0x96 into 0x98; empty when omitted
// Fields 4 and 5 are written as 0 and empty, and ignored when read, while
// sum to next is off.  A boolean reads true for "1" and (letter case
// ignored) "true".
//
// TGrupyLista, the sections in display order (0 is the highest), joined by
// 0x96.  The document header's "grupy" holds it without contents, the
// settings' "inne"/"grupy" (the template) with them.
//
// Titles and sum goods pass through the setters, which replace the bytes
// 0x95..0x9A, so that no title breaks the record.  A stored section with
// fewer than six fields reads the missing ones as their defaults and marks
// the list damaged; the caller tells the user once (DamagedSectionsMessage).

#include "trade/amounts/position_amounts.h"
#include "trade/amounts/vat_totals.h"
#include "trade/composites/component_grid.h"
#include "trade/composites/component_records.h"
#include "trade/estimates/computed_goods.h"
#include "trade/positions/position_entry.h"
#include "trade/stock/used_deliveries.h"
#include "util/amounts/currency.h"
#include "util/records/str_class.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv::trade {

class VatRateList;
struct SectionConversion;
struct SectionLotLinks;

class TGrupa : public util::TStrClass {
public:
    // labels: the VAT-rate labels followed by "Składniki", for the content.
    explicit TGrupa(std::vector<std::string> labels = {});

    const std::string& Name() const { return name_; }
    void SetName(std::string_view title);
    const std::string& SumGoods() const { return sumGoods_; }
    void SetSumGoods(std::string_view goods);

    bool PrintTitle = false;
    bool SumToNext = false;
    Currency SumPercent{};
    // The template content: the section's positions as components.
    TSkladnikiLista Content;
    // Refresh the content from the positions at the next save; not stored.
    bool ContentInNew = false;
    // The section's positions while the document is open, their deliveries
    // used (one record per row) and the computed totals.
    TGrid Grid;
    TUzyteDostawyLista UsedLots;
    // The rows as the editor edits them while the document is open (the
    // grid and its deliveries are made from them for a save, and they from
    // the grid when read); the shown section's rows live in the positions
    // grid meanwhile.
    std::vector<PositionRow> Rows;
    Currency NetTotal{};
    Currency VatTotal{};
    // The section this one was copied from; null: none.
    const TGrupa* Source = nullptr;
    // Set while deliveries are assigned during loading.
    bool LotsMarked = false;

    // The packed form with the content.
    std::string GetAsString() const override;
    void SetAsString(std::string_view text) override;
    std::string Pack(bool withContent) const;
    // Whether the last SetAsString found fewer than six fields or a
    // damaged percent (the defaults were read in their place).
    bool Damaged() const { return damaged_; }

    // Equal titles (case-sensitive), print-title flags and percents (unless
    // sumOnly), and always equal sum-to-next flags and sum goods.
    bool SameAs(const TGrupa& other, bool sumOnly) const;
    // Every stored field through the packed form, content included; the
    // source is remembered.
    void CopyFrom(const TGrupa& source);
    // While ContentInNew: the content becomes the current named rows, each
    // row's non-empty deliveries-used record in the component's delivery
    // field; ContentInNew is then cleared.  Run for every section before
    // the sections are written.
    void StoreContent(const VatRateList& rates);

private:
    std::string name_;
    std::string sumGoods_;
    bool damaged_ = false;
};

class TGrupyLista : public util::TStrList {
public:
    explicit TGrupyLista(std::vector<std::string> labels = {}) : labels_(std::move(labels)) {}

    std::unique_ptr<util::TStrClass> NewItem() const override;
    // With contents (the template's form).
    std::string GetAsString() const override;
    // Reads every section, also a damaged one; Damaged() tells.
    void SetAsString(std::string_view text) override;
    // Without contents (the document header's form).
    std::string GetAsStringWithoutContent() const;
    bool Damaged() const;

    const std::vector<std::string>& Labels() const { return labels_; }

    TGrupa* GetItem(int i) const { return static_cast<TGrupa*>(Items(i)); }
    TGrupa* AddSection(std::string_view title);
    // Emptied, then a copy (TGrupa::CopyFrom) of every source section.
    void CopyFrom(const TGrupyLista& source);
    // The same count and every pair equal (not sum only).
    bool SameAs(const TGrupyLista& other) const;
    // The index of the section copied from the given one; -1: none.
    int IndexOfSource(const TGrupa* section) const;
    std::vector<std::string> CreateNameList() const;

private:
    std::vector<std::string> labels_;
};

// What the pricing of sum lines asks of the open document.
struct SectionPricing {
    // The document's sale prices are net (the sum is the net total, else
    // net + VAT) and how its amounts are computed.
    PriceCalculation Calculation{};
    // The totals per VAT rate of a section's rows.
    std::function<VatTotals(const std::vector<PositionRow>& rows)> Totals{};
    // A row's amounts after its price changed.
    std::function<void(PositionRow& row)> Recalculate{};
    // A former sum line's normal price: from its goods' deliveries (or
    // components) with its level; the price becomes current and the price
    // found its base price.  Null: the row keeps its price.
    std::function<void(PositionRow& row)> NormalPrice{};
    // The section whose position entry holds a typed goods name; its sum
    // line is left alone meanwhile.  -1: none.
    int BusySection = -1;
};

class TGrupyUtils {
public:
    // For each index where either section has content, the template
    // section's content is copied into the other.  Both lists have the
    // same count (else util::AssertionFailed); called after SameAs.
    static void CopyTemplateContent(const TGrupyLista& templ, TGrupyLista& sections);

    // What a section passes to the one below: its net total when sale
    // prices are net, else net + VAT, times its percent, rounded to grosz.
    static Currency SectionSumValue(const TGrupa& section, bool netPrices);
    // Row of section i is its sum line: the section above passes its sum,
    // and the row is the first (no sum goods) or names the sum goods
    // (letter case ignored).
    static bool IsSumLine(const TGrupyLista& sections, int section, int row);
    // The sum lines of rows for the sum goods get value (the no-data
    // amount: their normal price back); true when a row changed.
    static bool SetSumLinePrice(std::vector<PositionRow>& rows, std::string_view sumGoods, Currency value,
                                const SectionPricing& pricing);
    // Every section from the top: sum lines priced from the section above
    // (each section's totals are already renewed when the one below reads
    // them, so a chain is carried down in one pass), and the former sum
    // lines of a link switched off or moved (against the snapshot) given
    // their normal price back.  Each section's totals are renewed; the
    // document's totals are returned.
    static VatTotals RecalcSectionSums(TGrupyLista& sections, const TGrupyLista* snapshot,
                                       const SectionPricing& pricing, int rateCount);

    // The first deliveries of the sections that have no deliveries-used
    // records (section_lots.h): each row, in order, gets a record taking
    // its quantity from its goods' deliveries in the view set, starting
    // with FirstSectionLot, reserved there at once (a row without a name,
    // or whose goods have no deliveries, gets a record without entries);
    // with marking the section is marked; then its rows are renewed
    // (links.Renew).  Sections with records are left alone.
    static void AssignSectionLots(TGrupyLista& sections, bool marking, const SectionLotLinks& links);
    // The prices of section (not the shown one) at a new rate: each row's
    // złoty base price (a row without one: its price at the previous rate)
    // over the new rate, rounded, with the row's level; the amounts are
    // recomputed, the sum line's without its goods name.  Nothing changes
    // when the rate is the same or not above 0.  The caller recomputes the
    // sums.  Raises AmountOutOfRange when a price does not fit; the rows
    // converted before it keep their new prices.
    static void ConvertSectionPrices(TGrupyLista& sections, int section, const SectionConversion& conversion,
                                     const SectionPricing& pricing);
};

// The rows of a section's grid (after reading): its named rows with their
// deliveries used, price levels and base prices.
std::vector<PositionRow> RowsOfSectionGrid(const TGrupa& section);
// The rows into the section's grid and deliveries used, as a save packs
// them; levels outside the table stored as the base level.
void StoreSectionRows(TGrupa& section, const std::vector<PositionRow>& rows, int baseLevel);
// The sum lines of every section as the computed goods (name and price).
void CollectComputedGoods(const TGrupyLista& sections, TObliczoneTowaryLista& computed);

// "Ogólne": the one section of a cost estimate that has none.
inline constexpr std::string_view kDefaultSectionName = "Og\xF3lne";

// The message shown once when stored sections were damaged.
std::string DamagedSectionsMessage();

// The sections the editor holds across cost estimates: the template,
// read from the settings the first time a cost estimate opens, and, while
// one is open, the document's own sections with the template put aside.
class SectionTemplate {
public:
    explicit SectionTemplate(std::vector<std::string> labels = {}) : labels_(std::move(labels)) {}

    // Whether the template was read yet.
    bool Loaded() const { return current_ != nullptr; }
    // The first time: the template from the settings' "inne"/"grupy".
    void LoadOnce(std::string_view settingsText);

    // Opens a cost estimate: headerSections is its header's "grupy" (none:
    // a new cost estimate, which starts with a copy of the template).  The
    // document's sections become the editor's list (one "Ogólne" when
    // empty), the template is put aside.  Returns whether the stored
    // sections were damaged.
    bool Open(const std::optional<std::string>& headerSections);
    // Ends the editing (saved or left).  Matched: the document's sections
    // are the template from now on.  Otherwise the template is the
    // editor's list again; returns whether the section choice needs a
    // refresh (the two lists differ).
    bool Close();

    // The editor's list: the document's while one is open, else the
    // template; null before LoadOnce.
    TGrupyLista* Sections() const { return current_.get(); }
    bool IsOpen() const { return aside_ != nullptr; }
    bool MatchesTemplate() const { return matches_; }
    // The text for "inne"/"grupy" at exit, contents included.
    std::string SettingsText() const;
    // Whether the settings' text was damaged when read.
    bool SettingsDamaged() const { return settingsDamaged_; }

private:
    std::vector<std::string> labels_;
    std::unique_ptr<TGrupyLista> current_;
    std::unique_ptr<TGrupyLista> aside_;
    bool matches_ = false;
    bool settingsDamaged_ = false;
};

// What the editor keeps of cost-estimate sections from one document to the
// next: the template and where its settings text is read and written.
struct EstimateSectionLinks {
    SectionTemplate Template{};
    // "inne"/"grupy" as the program holds it; its new text at the end of
    // each cost estimate's editing.
    std::function<std::string()> Read{};
    std::function<void(const std::string& text)> Write{};
};

}  // namespace orv::trade
