/*
 * Turns a ledger book's column tree into its XML text and back, and searches the tree. Loading
 * goes from the text through the parser to LoadFromXml, which builds the children first and then
 * reads only the fields that belong to a leaf of the type found. SaveToXml walks the same tree and
 * writes the same attributes under the same conditions, so the two have to change together.
 * Searches go through FindFirst, which stops at the first match, and collections through PreOrder,
 * which visits the whole tree. The pointers handed out belong to the tree and end with the next
 * load.
 */
#include "finance/ledger/ledger_columns.h"

#include "platform/win1250.h"
#include "util/amounts/amounts.h"
#include "util/errors.h"
#include "util/text/locale_compare.h"
#include "util/text/text_helpers.h"
#include "util/xml/xml_document.h"

#include <algorithm>
#include <array>

namespace orv::finance {

using namespace orv::literals;

namespace {

// The attribute names of the stored form.
constexpr const char* kId = "i";
constexpr const char* kName = "n";
constexpr const char* kType = "t";
constexpr const char* kScope = "z";
constexpr const char* kDateFormat = "f";
constexpr const char* kPostingMonth = "m";
constexpr const char* kKeepEmpty = "p";
constexpr const char* kVatRates = "v";
constexpr const char* kSummed = "s";
constexpr const char* kJpk = "j";
// The element name, not an attribute: the document element and every nested column bear it.
constexpr const char* kElement = "k";

bool IsDateType(ColumnType type) { return type == ColumnType::kIssueDate || type == ColumnType::kDeliveryDate; }

// Relies on the stored numbers: the types below kNumber (4) are 0 to 3, and kRemarks (13) is added
// by name. Renumbering the types would change which columns carry the "p" attribute.
bool HasKeepEmpty(ColumnType type)
{
    return static_cast<std::uint8_t>(type) < static_cast<std::uint8_t>(ColumnType::kNumber) ||
           type == ColumnType::kRemarks;
}

// An attribute value as the parser reads it back unchanged: the markup
// characters as entities, tab and line ends as character references (a
// parser turns them into spaces otherwise), and the control characters XML
// cannot hold as spaces.
std::string EscapeAttribute(std::string_view value)
{
    std::string out;
    out.reserve(value.size());
    for (const char c : value) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\t': out += "&#9;"; break;
        case '\n': out += "&#10;"; break;
        case '\r': out += "&#13;"; break;
        // Without the cast a signed char would make the Windows-1250 letters from 0x80 up
        // negative, thus below 0x20, and they would be written as spaces.
        default: out += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
        }
    }
    return out;
}

// Only the value is escaped; the name goes out as it is and must be a plain XML name like the
// constants above.
void WriteAttribute(std::string& out, const char* name, std::string_view value)
{
    out += ' ';
    out += name;
    out += "=\"";
    out += EscapeAttribute(value);
    out += '"';
}

std::string Join(const std::vector<std::string>& items) { return util::JoinWithChar(items, ','); }

// Every comma separates, so "a,,b" gives "a", an empty item and "b". Items are not trimmed.
std::vector<std::string> Split(std::string_view text)
{
    std::vector<std::string> items;
    // Without this the empty text would give one empty item, and a list saved empty would not come
    // back empty.
    if (text.empty())
        return items;
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        items.emplace_back(
            text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos)
            return items;
        start = comma + 1;
    }
}

// A number attribute: 0 when missing; the trimmed text must be a number.
int ReadNumber(const util::xml::XmlNode& element, const char* name)
{
    if (!element.HasAttribute(name))
        return 0;
    const std::string text = util::Trim(element.Attribute(name));
    std::int32_t value = 0;
    if (!util::TryStrToInt(text, value))
        throw util::ConvertError("'" + text + "' is not a valid integer value");
    return value;
}

// Any text but "1" or "true" (in any letter case) reads as false; SaveToXml itself writes only "1"
// and "0".
bool ReadFlag(const util::xml::XmlNode& element, const char* name)
{
    const std::string text = util::Trim(element.Attribute(name));
    return text == "1" || util::LowerCase(text) == "true";
}

// The visitor may change a column's fields but must not add or remove children, since the loop
// walks Children directly.
template <class Visit> void PreOrder(TKolumna& column, Visit&& visit)
{
    visit(column);
    for (const auto& child : column.Children)
        PreOrder(*child, visit);
}

// A unique_ptr gives a mutable child even from a const column; the cast keeps the recursion in
// this overload and the visitor from changing the tree.
template <class Visit> void PreOrder(const TKolumna& column, Visit&& visit)
{
    visit(column);
    for (const auto& child : column.Children)
        PreOrder(static_cast<const TKolumna&>(*child), visit);
}

// The first column in pre-order that the test accepts.
template <class Test> TKolumna* FindFirst(TKolumna& column, Test&& test)
{
    // The column itself is tested before its children, so a search can return the very column it
    // started from.
    if (test(column))
        return &column;
    for (const auto& child : column.Children) {
        if (TKolumna* found = FindFirst(*child, test))
            return found;
    }
    return nullptr;
}

}  // namespace

std::string OtherRatesLabel() { return "Pozostałe"_w; }

std::string GetColumnTypeName(ColumnType type)
{
    // The position is the type's number: 4 gives "Lp.". A new type needs its name at the matching
    // position.
    static const std::array<std::string, 14> names = {
        "<Dowolny tekst>"_w,     "<Wartość>"_w, "<Podsumowanie>"_w,
        "<Stawki VAT>"_w,        "Lp."_w,       "Lp. z książki"_w,
        "Zdarzenie"_w,           "Dokument"_w,  "Nazwa firmy"_w,
        "Adres firmy"_w,         "NIP firmy"_w, "Data wystawienia"_w,
        "Data dostawy/usługi"_w, "Uwagi"_w,
    };
    const auto index = static_cast<std::size_t>(type);
    // LoadFromXml takes any number from 0 to 255 as a type; those from 14 up have no name and get
    // the empty text.
    return index < names.size() ? names[index] : std::string();
}

TKolumna* TKolumna::AddChild()
{
    // The children are held by pointer, so a column's address stays good when later additions make
    // the vector move its elements.
    Children.push_back(std::make_unique<TKolumna>());
    return Children.back().get();
}

void TKolumna::LoadFromXmlText(std::string_view text)
{
    // Cleared before parsing: text that cannot be parsed leaves this column without children but
    // with its old fields.
    Children.clear();
    if (text.empty()) {
        // A null node sets every field back to its default.
        LoadFromXml(util::xml::XmlNode());
        return;
    }
    const util::xml::XmlDocument document = util::xml::XmlDocument::Parse(text, "windows-1250");
    const util::xml::XmlNode root = document.Root();
    if (!root || root.QualifiedName() != kElement)
        throw util::xml::XmlError("Incompatible XML. Required k doc.");
    LoadFromXml(root);
}

void TKolumna::LoadFromXml(const util::xml::XmlNode& element)
{
    // Every field starts afresh, so a tree can be loaded again into the
    // same object.
    Id = element ? element.Attribute(kId) : std::string();
    Name = element ? element.Attribute(kName) : std::string();
    Type = ColumnType::kText;
    Scope = NumberingScope::kNotGiven;
    DateFormat.clear();
    PostingMonth = false;
    KeepEmpty = false;
    VatRates.clear();
    SummedColumns.clear();
    JpkField.clear();
    Children.clear();
    if (!element)
        return;
    // The children come before the remaining fields, because IsLeaf below gives the right answer
    // only once they are in place.
    for (util::xml::XmlNode node = element.FirstChild(); node; node = node.Next()) {
        // Text nodes and elements of other names are passed over without an error.
        if (node.IsElement() && node.QualifiedName() == kElement)
            AddChild()->LoadFromXml(node);
    }
    // A group keeps the defaults set above, whatever type or mark its element carries.
    if (!IsLeaf())
        return;
    // Only the low 8 bits of the number are kept and no list of types is consulted: 300 becomes
    // 44, for which just the JPK field is read below.
    Type = static_cast<ColumnType>(static_cast<std::uint8_t>(ReadNumber(element, kType)));
    if (Type == ColumnType::kNumber)
        Scope = static_cast<NumberingScope>(static_cast<std::uint8_t>(ReadNumber(element, kScope)));
    if (IsDateType(Type)) {
        DateFormat = element.Attribute(kDateFormat);
        PostingMonth = ReadFlag(element, kPostingMonth);
    }
    if (HasKeepEmpty(Type))
        KeepEmpty = ReadFlag(element, kKeepEmpty);
    if (Type == ColumnType::kVatRates)
        VatRates = Split(element.Attribute(kVatRates));
    if (Type == ColumnType::kSum)
        SummedColumns = Split(element.Attribute(kSummed));
    JpkField = element.Attribute(kJpk);
}

void TKolumna::SaveToXml(std::string& out) const
{
    out += '<';
    out += kElement;
    // A column without an id is written bare, without its name, type or other fields; the root is
    // stored this way.
    const bool hasAttributes = !Id.empty();
    if (hasAttributes) {
        WriteAttribute(out, kId, Id);
        WriteAttribute(out, kName, Name);
        if (IsLeaf()) {
            WriteAttribute(out, kType, std::to_string(static_cast<int>(Type)));
            if (Type == ColumnType::kNumber)
                WriteAttribute(out, kScope, std::to_string(static_cast<int>(Scope)));
            if (IsDateType(Type)) {
                WriteAttribute(out, kDateFormat, DateFormat);
                WriteAttribute(out, kPostingMonth, PostingMonth ? "1" : "0");
            }
            if (HasKeepEmpty(Type))
                WriteAttribute(out, kKeepEmpty, KeepEmpty ? "1" : "0");
            if (Type == ColumnType::kVatRates)
                WriteAttribute(out, kVatRates, Join(VatRates));
            if (Type == ColumnType::kSum)
                WriteAttribute(out, kSummed, Join(SummedColumns));
            if (!JpkField.empty())
                WriteAttribute(out, kJpk, JpkField);
        }
    }
    if (IsLeaf() && hasAttributes) {
        out += "/>";
        return;
    }
    out += '>';
    for (const auto& child : Children)
        child->SaveToXml(out);
    out += "</";
    out += kElement;
    out += '>';
}

std::string TKolumna::SaveToXmlText() const
{
    std::string out;
    SaveToXml(out);
    return out;
}

TKolumna* TKolumna::FindById(std::string_view id)
{
    return FindFirst(*this, [id](const TKolumna& column) { return column.Id == id; });
}

// Groups are tested too. A loaded group has kText, so a search for kText from a root with children
// ends at the root.
TKolumna* TKolumna::FindByType(ColumnType type)
{
    return FindFirst(*this, [type](const TKolumna& column) { return column.Type == type; });
}

// Compares addresses, not ids. Null comes back for a column outside this tree and for the starting
// column itself.
TKolumna* TKolumna::FindParent(const TKolumna* column)
{
    return FindFirst(*this, [column](const TKolumna& candidate) {
        return std::any_of(candidate.Children.begin(), candidate.Children.end(),
                           [column](const auto& child) { return child.get() == column; });
    });
}

std::vector<std::string> TKolumna::CollectVatRates() const
{
    std::vector<std::string> rates;
    const std::string other = OtherRatesLabel();
    PreOrder(*this, [&](const TKolumna& column) {
        if (!column.IsLeaf() || column.Id.empty() || column.Type != ColumnType::kVatRates)
            return;
        for (const std::string& rate : column.VatRates) {
            // The label for the remaining rates is recognised in its exact spelling only, while
            // the rates themselves are compared ignoring case: of "ZW" and "zw" the first one met
            // is kept.
            if (rate == other)
                continue;
            if (std::none_of(rates.begin(), rates.end(),
                             [&rate](const std::string& known) { return util::AnsiSameText(known, rate); }))
                rates.push_back(rate);
        }
    });
    return rates;
}

void TKolumna::CollectSummingColumns(const TKolumna& column, std::vector<TKolumna*>& list)
{
    // For a column with the id "c7" both "c7" and "c7*" count as summing it.
    const std::string vatPart = column.Id + "*";
    PreOrder(*this, [&](TKolumna& candidate) {
        if (!candidate.IsLeaf() || candidate.Id.empty() || candidate.Type != ColumnType::kSum)
            return;
        // One test over the whole list, so a candidate that sums both parts is still added once.
        const bool sums =
            std::any_of(candidate.SummedColumns.begin(), candidate.SummedColumns.end(), [&](const std::string& summed) {
                return util::AnsiSameText(summed, column.Id) || util::AnsiSameText(summed, vatPart);
            });
        if (sums)
            list.push_back(&candidate);
    });
}

// Leaves without an id are included; a caller that looks columns up by id has to drop them, as
// AddFactoryJpkVatMarks does.
void TKolumna::CollectJpkColumns(std::vector<TKolumna*>& list)
{
    PreOrder(*this, [&list](TKolumna& column) {
        if (column.IsLeaf() && !column.JpkField.empty())
            list.push_back(&column);
    });
}

void TKolumna::CollectLeaves(std::vector<TKolumna*>& list)
{
    PreOrder(*this, [&list](TKolumna& column) {
        if (column.IsLeaf())
            list.push_back(&column);
    });
}

ColumnType TKolumna::GetPostingDateType(PostingDateOptions options)
{
    ColumnType found = ColumnType::kIssueDate;
    bool seen = false;
    PreOrder(*this, [&](TKolumna& column) {
        if (!IsDateType(column.Type) || !column.PostingMonth)
            return;
        // Clearing goes through all the marked columns, not just the first.
        if (options.Clear) {
            column.PostingMonth = false;
        } else if (!seen) {
            // PreOrder cannot stop early, hence the flag: with marks on a delivery date and,
            // further on, an issue date, the delivery date decides.
            found = column.Type;
            seen = true;
        }
    });
    return options.Clear ? ColumnType::kIssueDate : found;
}

}  // namespace orv::finance
