/*
 * Turns the stored texts of a cost estimate into priced rows and packs edited sections back into
 * such texts. Reading goes from EstimatePositionTexts through FillEstimateSections, which fills
 * each section's grid, to FlattenEstimateRows, which lists the named rows and marks the sum lines.
 * Data is matched by position: the i-th part of a text belongs to the i-th section, and the r-th
 * level, base price and used-deliveries record to the r-th row. Packing leaves unnamed rows out of
 * components, records, levels and base prices alike, which keeps that match.
 */
#include "trade/estimates/estimate_reading.h"

#include "trade/amounts/vat_rates.h"
#include "trade/composites/component_walks.h"
#include "util/amounts/amounts.h"
#include "util/records/packed_record.h"
#include "util/text/locale_compare.h"

namespace orv::trade {

namespace {

// One section's component list holds 0x95 and 0x96 itself, so the sections are joined by a third
// byte.
constexpr char kSectionSeparator = '\x98';

std::optional<std::string> NonEmpty(const std::string& text)
{
    return text.empty() ? std::nullopt : std::optional<std::string>(text);
}

// A section past the end of a shorter text reads as an empty part rather than failing.
std::string Part(const util::TStringList& parts, int i) { return i < parts.Count() ? parts[i] : std::string(); }

// One hexadecimal digit per row; another byte (or a missing one) is the
// base level.
std::vector<int> ReadLevels(std::string_view text, size_t rows, int base)
{
    // At least one entry even for a section without rows, at the base level until a digit replaces
    // it. Three rows with base 0 and the text "2A" give 2, 10, 0; digits past the last row are
    // ignored.
    std::vector<int> levels(std::max<size_t>(rows, 1), base);
    for (size_t r = 0; r < rows && r < text.size(); ++r) {
        const char c = text[r];
        if (c >= '0' && c <= '9')
            levels[r] = c - '0';
        else if (c >= 'A' && c <= 'F')
            levels[r] = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f')
            levels[r] = c - 'a' + 10;
    }
    return levels;
}

std::vector<Currency> ReadBasePrices(std::string_view text, size_t rows)
{
    std::vector<Currency> prices;
    for (const util::TStringItem& field : util::SplitToList(text, util::kFieldSeparator))
        prices.push_back(util::PackedToCurr(field.Str));
    // The list is only lengthened: missing prices become 0, while prices beyond the row count stay
    // in it. Two prices for three rows give a third of 0.
    if (prices.size() < std::max<size_t>(rows, 1))
        prices.resize(std::max<size_t>(rows, 1), Currency());
    return prices;
}

// The amount a grid cell shows; an empty cell is 0.
Currency CellValue(const std::string& text) { return util::StrToCurrDefault(text, Currency()); }

}  // namespace

EstimatePositionTexts EstimatePositionTexts::FromRecord(const CostEstimateSections& record)
{
    // An empty text and a missing key look the same in a record, so an empty Positions selects the
    // template content in FillEstimateSections.
    return {.Sections = NonEmpty(record.Sections),
            .Positions = NonEmpty(record.Positions),
            .UsedDeliveries = record.UsedDeliveries,
            .Levels = NonEmpty(record.Levels),
            .BasePrices = NonEmpty(record.BasePrices)};
}

EstimatePositionTexts EstimatePositionTexts::FromStores(store::TBiggerIniFile& header, store::TBiggerIniFile& positions,
                                                        std::string_view key)
{
    const auto read = [key](store::TBiggerIniFile& file, std::string_view name) -> std::optional<std::string> {
        // Existence is asked first because an empty key must stay distinct from a missing one: an
        // empty "grupy" reads as empty component lists, a missing one brings in the template
        // content.
        if (!file.ValueExists(key, name))
            return std::nullopt;
        return file.ReadString(key, name, "");
    };
    return {.Sections = read(header, "grupy"),
            .Positions = read(positions, "grupy"),
            .UsedDeliveries = positions.ReadString(key, "uz", ""),
            .Levels = read(positions, "pzm"),
            .BasePrices = read(positions, "pds")};
}

void FillEstimateSections(TSkladnikiUtils& utils, TGrupyLista& sections, const EstimatePositionTexts& texts,
                          const EstimateReadOptions& options)
{
    const util::TStringList lists =
        texts.Positions ? util::SplitToList(*texts.Positions, kSectionSeparator) : util::TStringList();
    const util::TStringList used =
        texts.Positions ? util::SplitToList(texts.UsedDeliveries, kSectionSeparator) : util::TStringList();
    const util::TStringList levels =
        texts.Levels ? util::SplitToList(*texts.Levels, util::kFieldSeparator) : util::TStringList();
    const util::TStringList bases =
        texts.BasePrices ? util::SplitToList(*texts.BasePrices, util::kRecordSeparator) : util::TStringList();
    const int baseLevel = utils.Services().Levels.Base();

    for (int i = 0; i < sections.Count(); ++i) {
        TGrupa& section = *sections.GetItem(i);
        const TGrupa* above = i > 0 ? sections.GetItem(i - 1) : nullptr;
        TSkladnikiLista components(sections.Labels());
        GridFill fill{.FromDocument = true,
                      .KeepLevels = true,
                      .StoredNet = options.NetPrices,
                      .Factor = options.RateFactor};
        if (texts.Positions) {
            components.LoadFromString(Part(lists, i), ComponentForm::kDocument);
            section.UsedLots.SetAsString(Part(used, i));
            if (above) {
                // The first section has none above it and so receives no sum. The carry is set for
                // stored positions only, not for rows made from template content.
                fill.CarryFlag = above->SumToNext;
                fill.CarryName = above->SumGoods();
            }
        } else {
            // The content goes through its text form, so the fill works on a separate list and
            // section.Content stays as it is.
            components.LoadFromString(section.Content.SaveToString(ComponentForm::kDocument), ComponentForm::kDocument);
            section.UsedLots.Clear();
        }
        const size_t rows = static_cast<size_t>(components.Count());
        // Cleared first, so that without stored levels or base prices nothing from an earlier
        // reading reaches the fill.
        section.Grid.Level.clear();
        section.Grid.BasePrice.clear();
        if (texts.Levels)
            section.Grid.Level = ReadLevels(Part(levels, i), rows, baseLevel);
        if (texts.BasePrices)
            section.Grid.BasePrice = ReadBasePrices(Part(bases, i), rows);
        fill.UsedLots = &section.UsedLots;
        section.Grid.Fill(utils, components, fill);
    }
}

std::vector<EstimateRow> FlattenEstimateRows(const TGrupyLista& sections, const VatRateList& rates, bool withBasePrices,
                                             TObliczoneTowaryLista* computed)
{
    std::vector<EstimateRow> rows;
    for (int i = 0; i < sections.Count(); ++i) {
        const TGrupa& section = *sections.GetItem(i);
        const TGrupa* above = i > 0 ? sections.GetItem(i - 1) : nullptr;
        const TGrid& grid = section.Grid;
        for (size_t r = 0; r < grid.Rows.size(); ++r) {
            const GridRow& cells = grid.Rows[r];
            // r still advances over an unnamed row, so levels, base prices and records stay
            // matched to their grid row.
            if (cells[kColName].empty())
                continue;
            EstimateRow row{.Section = i,
                            .Name = cells[kColName],
                            .Discount = CellValue(cells[kColDiscount]),
                            .Quantity = CellValue(cells[kColQuantity]),
                            .Price = CellValue(cells[kColPrice]),
                            .VatIndex = rates.IndexOf(cells[kColVatLabel]),
                            .Level = r < grid.Level.size() ? grid.Level[r] : 0};
            // Stays unset, not 0, when the store had no base prices, so a caller can tell the two
            // apart.
            if (withBasePrices)
                row.BasePrice = r < grid.BasePrice.size() ? grid.BasePrice[r] : Currency();
            const int index = static_cast<int>(r);
            if (index < section.UsedLots.Count())
                row.LotsUsed = section.UsedLots.GetItem(index)->GetAsString();
            // With empty sum goods only the grid's very first row qualifies, so an unnamed first
            // row leaves the section without a sum line. With sum goods given, every row of that
            // name qualifies, wherever it stands.
            const bool sumLine =
                above && above->SumToNext &&
                ((above->SumGoods().empty() && r == 0) || util::AnsiSameText(row.Name, above->SumGoods()));
            row.SumLine = sumLine;
            if (sumLine && computed)
                computed->Add(row.Name, row.Price);
            rows.push_back(std::move(row));
        }
    }
    return rows;
}

EstimateRead ReadCostEstimatePositions(TSkladnikiUtils& utils, const EstimatePositionTexts& texts,
                                       const TGrupyLista* editorSections, const EstimateReadOptions& options)
{
    EstimateRead read;
    if (texts.Sections) {
        read.Sections = std::make_unique<TGrupyLista>(utils.Rates().LabelsWithComponents());
        read.Sections->SetAsString(*texts.Sections);
        read.Damaged = read.Sections->Damaged();
    } else if (editorSections) {
        read.Sections = std::make_unique<TGrupyLista>(editorSections->Labels());
        // A copy, so that filling the grids leaves the editor's sections untouched. It takes over
        // the packed fields only, not the grids or rows.
        read.Sections->CopyFrom(*editorSections);
    } else {
        return read;
    }
    FillEstimateSections(utils, *read.Sections, texts, options);
    read.Rows =
        FlattenEstimateRows(*read.Sections, utils.Rates(), texts.BasePrices.has_value(), read.ComputedGoods.get());
    return read;
}

CostEstimateSections PackCostEstimateSections(TGrupyLista& sections, int shown, const VatRateList& rates,
                                              const std::vector<Currency>& levelPercentages)
{
    static constexpr char kHexDigits[] = "0123456789ABCDEF";
    // A level outside the table has no percentage: with two percentages, levels -1 and 2 both give
    // 0.
    const auto percentage = [&levelPercentages](int level) {
        return level >= 0 && static_cast<size_t>(level) < levelPercentages.size()
                   ? levelPercentages[static_cast<size_t>(level)]
                   : Currency();
    };
    for (int i = 0; i < sections.Count(); ++i)
        sections.GetItem(i)->StoreContent(rates);

    CostEstimateSections out{.Sections = sections.GetAsStringWithoutContent(), .Selected = shown};
    std::vector<std::string> lists, used, levels, bases;
    bool anyLevel = false;
    for (int i = 0; i < sections.Count(); ++i) {
        const TGrupa& section = *sections.GetItem(i);
        const TGrid& grid = section.Grid;
        lists.push_back(
            grid.ToComponents(rates, ComponentForm::kDocument, true)->SaveToString(ComponentForm::kDocument));
        TUzyteDostawyLista records;
        std::string levelText;
        std::vector<std::string> baseTexts;
        for (size_t r = 0; r < grid.Rows.size(); ++r) {
            if (grid.Rows[r][kColName].empty())
                continue;
            const int index = static_cast<int>(r);
            // Each named row gets a record, even an empty one; otherwise later records would move
            // up to the wrong rows.
            TUzyteDostawy* record = records.AddNew();
            if (index < section.UsedLots.Count())
                record->Assign(*section.UsedLots.GetItem(index));
            // A row without a level counts as 0, and a level that does not fit one digit is
            // written as 0: levels 3, 12 and 20 give "3C0".
            const int level = r < grid.Level.size() ? grid.Level[r] : 0;
            levelText += level >= 0 && level < 16 ? kHexDigits[level] : '0';
            // One such row in any section causes the base prices of all sections to be written.
            anyLevel = anyLevel || percentage(level).Raw() != 0;
            // Gathered for every section regardless, because a later section may be the first to
            // need base prices.
            baseTexts.push_back(util::CurrToPacked(r < grid.BasePrice.size() ? grid.BasePrice[r] : Currency()));
        }
        used.push_back(records.GetAsString());
        levels.push_back(std::move(levelText));
        bases.push_back(
            util::JoinEach(baseTexts.size(), util::kFieldSeparator, [&](size_t k) { return baseTexts[k]; }));
    }
    const auto join = [](const std::vector<std::string>& parts, char separator) {
        return util::JoinEach(parts.size(), separator, [&](size_t k) { return parts[k]; });
    };
    out.Positions = join(lists, kSectionSeparator);
    out.UsedDeliveries = join(used, kSectionSeparator);
    out.Levels = join(levels, util::kFieldSeparator);
    if (anyLevel)
        out.BasePrices = join(bases, util::kRecordSeparator);
    return out;
}

}  // namespace orv::trade
