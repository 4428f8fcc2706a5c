/*
 * Keeps the small tables that belong to a document's positions, with their headings, title,
 * remarks and layout options, and turns them into packed text and print XML. A row is one string
 * of joined cells, split when a cell is read and joined again when one is set. ExchangeFields
 * serves reading and writing alike, so the order of its calls is the stored format. The options
 * look at their owning list: while it is empty they write nothing, except during a copy, and
 * reading an empty text leaves them unchanged. Templates are the same options with a name
 * appended.
 */
#include "trade/itemised_list/itemised_list.h"

#include "platform/win1250.h"
#include "util/records/packed_record.h"
#include "util/text/locale_compare.h"
#include "util/text/text_helpers.h"
#include "util/xml/xml_text.h"

#include <algorithm>

namespace orv::trade {

using namespace orv::literals;

namespace {

// Both separators are searched as single bytes, so the texts must be in a one-byte code page. In
// UTF-8 the sign "×" is C3 97 and would be cut in two. Stored texts contain these bytes, so
// changing them makes existing data unreadable.
constexpr char kCellSeparator = '\x97';
constexpr char kItemSeparator = '\x96';

std::vector<std::string> SplitCells(std::string_view row)
{
    std::vector<std::string> cells;
    // An empty row has no cells, not one empty cell. Otherwise empty parts count: "a", 0x97, 0x97,
    // "b" gives three cells with the middle one empty, which keeps the column numbers right.
    if (row.empty())
        return cells;
    size_t start = 0;
    for (;;) {
        const size_t end = row.find(kCellSeparator, start);
        cells.emplace_back(row.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return cells;
}

// Reverses SplitCells, except that a single empty cell becomes an empty row and comes back as no
// cells.
std::string JoinCells(const std::vector<std::string>& cells)
{
    std::string row;
    for (size_t i = 0; i < cells.size(); ++i) {
        if (i > 0)
            row += kCellSeparator;
        row += cells[i];
    }
    return row;
}

// CR LF, lone CR and lone LF all become CR LF.
std::string NormalizeLineBreaks(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            // The LF of a CR LF pair is skipped here, or the pair would count as two breaks.
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            out += "\r\n";
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string LineBreaksToSeparator(std::string_view text)
{
    // Normalizing first means that a lone CR or LF also becomes one separator. After a round trip
    // each break is therefore CR LF, whatever it was before.
    return util::ReplaceAll(NormalizeLineBreaks(text), "\r\n", std::string(1, kCellSeparator));
}

std::string SeparatorToLineBreaks(std::string_view text)
{
    return util::ReplaceAll(text, std::string(1, kCellSeparator), "\r\n");
}

const char* AlignName(SpecyfikacjaAlign align)
{
    switch (align) {
    case SpecyfikacjaAlign::kRight: return "right";
    case SpecyfikacjaAlign::kCenter: return "center";
    case SpecyfikacjaAlign::kLeft: break;
    }
    // Reached for kLeft and also for a value outside the enumeration.
    return "left";
}

}  // namespace

std::string CleanStoredText(std::string_view text)
{
    std::string out = util::ReplaceReservedChars(text);
    // Rows are joined with TAB, so one left inside a cell would split its row in two at the next
    // reading.
    std::replace(out.begin(), out.end(), '\t', ' ');
    return out;
}

// ---- TSpecyfikacjaPozycja ----

std::string TSpecyfikacjaPozycja::GetCell(int column, int row) const
{
    if (row < 0 || row >= rows_.Count() || column < 0)
        return {};
    const std::vector<std::string> cells = SplitCells(rows_[row]);
    // Rows differ in length, because SetCell drops trailing blanks; a cell beyond the end of its
    // row reads as empty.
    return column < static_cast<int>(cells.size()) ? cells[static_cast<size_t>(column)] : std::string();
}

void TSpecyfikacjaPozycja::SetCell(int column, int row, std::string_view text)
{
    if (row < 0 || column < 0)
        return;
    // Missing rows are added up to the wanted one. If the cell then proves blank, the last loop
    // below removes them again, so clearing a cell far outside leaves no empty rows behind.
    while (rows_.Count() <= row)
        rows_.Add(std::string());
    std::vector<std::string> cells = SplitCells(rows_[row]);
    if (static_cast<int>(cells.size()) <= column)
        cells.resize(static_cast<size_t>(column) + 1);
    cells[static_cast<size_t>(column)] = CleanStoredText(text);
    // Cells of blanks alone count as empty, but only at the end: clearing the third cell of "a",
    // "", "b" leaves just "a", while an empty cell before a filled one stays to hold its column.
    while (!cells.empty() && util::Trim(cells.back()).empty())
        cells.pop_back();
    rows_.SetStrings(row, JoinCells(cells));
    // Only trailing rows go, so the rows above keep their numbers. A table cleared cell by cell
    // ends with RowCount 0, on which HasAnyRows relies.
    while (rows_.Count() > 0 && rows_[rows_.Count() - 1].empty())
        rows_.Delete(rows_.Count() - 1);
}

void TSpecyfikacjaPozycja::ExchangeFields() { FieldStrings(rows_); }

void TTowSpecyfikacjaPozycja::ExchangeFields()
{
    // The base fields come first and the name last; swapping them would misread stored tables.
    TSpecyfikacjaPozycja::ExchangeFields();
    FieldStr(goodsName_);
}

// ---- TSpecyfikacja ----

std::string TSpecyfikacja::GetAsString() const
{
    // Items without rows do not count, so a list of three empty tables and no remarks is written
    // as an empty text.
    if (!IsNotEmpty())
        return {};
    // The separator is written even when the remarks are empty, so that SetAsString does not take
    // the first table for remarks.
    return LineBreaksToSeparator(remarks_) + kItemSeparator + util::TStrObjList::GetAsString();
}

void TSpecyfikacja::SetAsString(std::string_view text)
{
    // Only the first separator ends the remarks; later ones divide the tables. A text without any
    // is read as tables alone.
    const size_t split = text.find(kItemSeparator);
    if (split == std::string_view::npos) {
        remarks_.clear();
        util::TStrObjList::SetAsString(text);
        return;
    }
    remarks_ = SeparatorToLineBreaks(text.substr(0, split));
    util::TStrObjList::SetAsString(text.substr(split + 1));
}

TSpecyfikacjaPozycja& TSpecyfikacja::GetItem(int index)
{
    // Asking for item 3 of an empty list creates items 0 to 3, so even a read through this method
    // can lengthen the list.
    SetMinCount(index + 1);
    return *static_cast<TSpecyfikacjaPozycja*>(Items(index));
}

bool TSpecyfikacja::HasAnyRows() const
{
    for (int i = 0; i < Count(); ++i)
        if (static_cast<const TSpecyfikacjaPozycja*>(Items(i))->RowCount() > 0)
            return true;
    return false;
}

bool TSpecyfikacja::IsNotEmpty() const { return !remarks_.empty() || HasAnyRows(); }

void TSpecyfikacja::Clear()
{
    util::TStrObjList::Clear();
    // The remarks count in IsNotEmpty, so left in place they would keep a cleared list from being
    // empty.
    remarks_.clear();
}

void TSpecyfikacja::DeleteAt(int index)
{
    // Items are created on demand, so the list may be shorter than the positions and an index past
    // its end is normal. Removal moves the later items down by one, in step with the positions.
    if (index >= 0 && index < Count())
        Extract(index);
}

TTowSpecyfikacjaPozycja* TTowSpecyfikacja::FindByGoods(std::string_view goodsName, bool create)
{
    const std::string wanted = util::Trim(goodsName);
    for (int i = 0; i < Count(); ++i) {
        auto* item = static_cast<TTowSpecyfikacjaPozycja*>(Items(i));
        if (util::AnsiSameText(util::Trim(item->GoodsName()), wanted))
            return item;
    }
    if (!create)
        return nullptr;
    auto* item = static_cast<TTowSpecyfikacjaPozycja*>(AddNew());
    // The name is kept as given, outer blanks included; it is still found later, because both
    // sides are trimmed for the comparison.
    item->SetGoodsName(std::string(goodsName));
    return item;
}

// ---- TSpecyfikacjaOpcje ----

int DefaultColumnWidth(int columnCount)
{
    if (columnCount <= 0)
        return kSpecyfikacjaTableWidth;
    // Whole-number rounding: for 5 columns 676 gives 135 rest 1, and 2 is below 5, so 135. For 7
    // it gives 96 rest 4, and 8 exceeds 7, so 97. For 8 the rest is exactly half and 84 is even,
    // so 84 stays.
    const int quotient = kSpecyfikacjaTableWidth / columnCount;
    const int twiceRest = 2 * (kSpecyfikacjaTableWidth % columnCount);
    if (twiceRest > columnCount || (twiceRest == columnCount && quotient % 2 != 0))
        return quotient + 1;
    return quotient;
}

std::string FontPointSizeText(int code)
{
    switch (code) {
    case 11: return "8";
    case 12: return "9";
    case 13: return "10";
    case 14: return "10.5";
    case 15: return "11";
    case 16: return "12";
    // An unknown code is no error; BuildXml then writes an empty size attribute.
    default: return {};
    }
}

// SetColumns fills both lists for the initial five columns: left aligned, 135 wide. The owner is
// kept as a bare pointer and must outlive the options.
TSpecyfikacjaOpcje::TSpecyfikacjaOpcje(const TSpecyfikacja* owner) : owner_(owner) { SetColumns(columns_); }

void TSpecyfikacjaOpcje::SetColumns(int count)
{
    columns_ = std::max(count, 0);
    alignments_.resize(static_cast<size_t>(columns_), static_cast<std::int32_t>(SpecyfikacjaAlign::kLeft));
    // Unlike the alignments, widths set earlier are lost even if the count is unchanged, so
    // SetWidth has to come after SetColumns.
    widths_.assign(static_cast<size_t>(columns_), DefaultColumnWidth(columns_));
}

SpecyfikacjaAlign TSpecyfikacjaOpcje::Alignment(int column) const
{
    if (column < 0 || column >= static_cast<int>(alignments_.size()))
        return SpecyfikacjaAlign::kLeft;
    const std::int32_t value = alignments_[static_cast<size_t>(column)];
    // The numbers may come from stored text, so one outside 0 to 2 is read as left and not cast
    // blindly.
    return value >= 0 && value <= 2 ? static_cast<SpecyfikacjaAlign>(value) : SpecyfikacjaAlign::kLeft;
}

void TSpecyfikacjaOpcje::SetAlignment(int column, SpecyfikacjaAlign align)
{
    if (column >= 0 && column < static_cast<int>(alignments_.size()))
        alignments_[static_cast<size_t>(column)] = static_cast<std::int32_t>(align);
}

int TSpecyfikacjaOpcje::Width(int column) const
{
    // Stored options may hold fewer widths than columns; the missing ones get the default for the
    // current count.
    if (column < 0 || column >= static_cast<int>(widths_.size()))
        return DefaultColumnWidth(columns_);
    return widths_[static_cast<size_t>(column)];
}

void TSpecyfikacjaOpcje::SetWidth(int column, int width)
{
    if (column >= 0 && column < static_cast<int>(widths_.size()))
        widths_[static_cast<size_t>(column)] = width;
}

std::string TSpecyfikacjaOpcje::GetAsString() const
{
    // Options without an owner, such as templates, are always written in full.
    if (!forceWrite_ && owner_ && !owner_->IsNotEmpty())
        return {};
    return util::TStrObj::GetAsString();
}

void TSpecyfikacjaOpcje::SetAsString(std::string_view text)
{
    // The counterpart of GetAsString: options of an empty list are stored as "", and reading that
    // back keeps the current values.
    if (!text.empty())
        util::TStrObj::SetAsString(text);
}

void TSpecyfikacjaOpcje::Assign(const util::TStrObj& source)
{
    // Every value is copied, also from the options of an empty itemised list.
    const auto* from = dynamic_cast<const TSpecyfikacjaOpcje*>(&source);
    // The flag lifts the empty-owner rule in GetAsString while the base class copies. It is
    // mutable because the source is const, and its former value is put back so that an outer copy
    // keeps its setting.
    const bool sourceForced = from && from->forceWrite_;
    if (from)
        from->forceWrite_ = true;
    util::TStrObj::Assign(source);
    if (from)
        from->forceWrite_ = sourceForced;
}

void TSpecyfikacjaOpcje::ExchangeFields()
{
    // The count is read straight into the field; SetColumns is not used, so the lists below may
    // differ from it in length. That is why their getters check the range.
    FieldInt(columns_);
    FieldInt(rows_);
    FieldInt(fontSizeCode_);
    FieldIntList(alignments_);
    FieldIntList(widths_);
    FieldObj(headings_);
    // The title travels in a local copy in its separator form. When reading, FieldStr replaces the
    // copy, which is then turned back into lines; when writing, title_ stays untouched.
    std::string title = LineBreaksToSeparator(title_);
    FieldStr(title);
    if (!Writing())
        title_ = SeparatorToLineBreaks(title);
    FieldStr(fontName_);
}

std::string TSpecyfikacjaOpcje::BuildXml(const TSpecyfikacja& itemisedList) const
{
    std::string inner;
    // Title and headings appear only if some position has a row; remarks alone still give an
    // element.
    if (itemisedList.HasAnyRows()) {
        if (!title_.empty())
            inner += util::MakeXmlElement("Tytuł"_w, util::XmlEscape(title_));
        inner += BuildTableXml(headings_, *this, true);
    }
    if (!itemisedList.Remarks().empty())
        inner += util::MakeXmlElement("Uwagi", util::XmlEscape(itemisedList.Remarks()));
    if (inner.empty())
        return {};
    return util::MakeXmlElement("Specyfikacja", inner,
                                "Czcionka=\"" + util::XmlEscapeAttr(fontName_) + "\" Rozmiar=\"" +
                                    FontPointSizeText(fontSizeCode_) + "\"");
}

void TSpecyfikacjaSzablon::ExchangeFields()
{
    TSpecyfikacjaOpcje::ExchangeFields();
    FieldStr(name_);
}

TSpecyfikacjaSzablon* TSpecyfikacjaSzablony::FindByName(std::string_view name) const
{
    // Names are not trimmed here, unlike in FindByGoods, so a trailing blank makes a different
    // template.
    for (int i = 0; i < Count(); ++i)
        if (util::AnsiSameText(Items(i)->Name(), name))
            return Items(i);
    return nullptr;
}

void TSpecyfikacjaSzablony::Store(std::string_view name, const TSpecyfikacjaOpcje& options)
{
    TSpecyfikacjaSzablon* target = FindByName(name);
    if (!target)
        target = AddNew();
    target->Assign(options);
    // Must follow Assign: if the options are themselves a template, their own name is among the
    // copied fields and would replace this one.
    target->SetName(std::string(name));
}

void TSpecyfikacjaSzablony::Remove(std::string_view name)
{
    if (TSpecyfikacjaSzablon* item = FindByName(name))
        Extract(IndexOf(item));
}

std::string BuildTableXml(const TSpecyfikacjaPozycja& table, const TSpecyfikacjaOpcje& options, bool headingTable)
{
    const int rows = std::max(table.RowCount(), headingTable ? 1 : 0);
    std::string out;
    for (int row = 0; row < rows; ++row) {
        std::string cols;
        // The options decide the number of columns, not the table: cells beyond it are not
        // printed, and missing ones give an empty "Col" so that the rows stay aligned.
        for (int column = 0; column < options.Columns(); ++column) {
            std::string attrs = std::string("Align=\"") + AlignName(options.Alignment(column)) + "\"";
            if (headingTable)
                attrs += " Width=\"" + std::to_string(options.Width(column)) + "\"";
            cols += util::MakeXmlElement("Col", util::XmlEscape(table.GetCell(column, row)), attrs);
        }
        out += util::MakeXmlElement("Row", cols);
    }
    return out.empty() ? out : util::MakeXmlElement("Specyfikacja", out);
}

}  // namespace orv::trade
