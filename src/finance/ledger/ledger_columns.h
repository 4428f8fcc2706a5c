#pragma once

// The column tree of one ledger book of a month: the tax book (200) or the
// lump-sum ledger (205), the VAT sales register (201) and the VAT purchase
// register (202).  The root column has an empty id; its children are the
// top-level columns.  A column with children is a group: a header over its
// sub-columns without values of its own.  Only leaves have cells.
//
// Stored form: one XML element "k" per column, nested as the tree, with the
// column's fields as attributes (see TKolumna::SaveToXmlText).  The text
// carries no declaration and is Windows-1250 like every other text; an
// element with attributes and no children closes itself ("<k i=\"a\" .../>"),
// one with neither keeps its end tag ("<k></k>").

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orv::util::xml {
class XmlNode;
}

namespace orv::finance {

// The kind of a column's cells; the stored number is the value.
enum class ColumnType : std::uint8_t {
    kText = 0,              // "<Dowolny tekst>"
    kValue = 1,             // "<Wartość>": an amount, receives postings
    kSum = 2,               // "<Podsumowanie>": the sum of the summed columns
    kVatRates = 3,          // "<Stawki VAT>": net and VAT per rate, receives postings
    kNumber = 4,            // "Lp.": the running entry number
    kIncomeBookNumber = 5,  // "Lp. z książki"
    kEvent = 6,             // "Zdarzenie"
    kDocument = 7,          // "Dokument"
    kCompanyName = 8,       // "Nazwa firmy"
    kCompanyAddress = 9,    // "Adres firmy"
    kTaxNumber = 10,        // "NIP firmy"
    kIssueDate = 11,        // "Data wystawienia"
    kDeliveryDate = 12,     // "Data dostawy/usługi"
    kRemarks = 13,          // "Uwagi"
};

// How the running number of a "Lp." column counts.
enum class NumberingScope : std::uint8_t {
    kNotGiven = 0,  // read as per month
    kMonthly = 1,
    kYearly = 2,
};

// The display name of a column type, as the column editor lists them; empty
// for a number that is no type.
std::string GetColumnTypeName(ColumnType type);

// The label of a VAT-rate column that stands for every rate not listed.
std::string OtherRatesLabel();

class TKolumna {
public:
    std::string Id;
    std::string Name;
    // Meaningful on leaves only.
    ColumnType Type = ColumnType::kText;
    // "Lp." only.
    NumberingScope Scope = NumberingScope::kNotGiven;
    // The two date types only: the date pattern ("r" for the year) and
    // whether this date decides the month a document is posted to.
    std::string DateFormat;
    bool PostingMonth = false;
    // Types 0 to 3 and 13: empty or zero values are kept.
    bool KeepEmpty = false;
    // "<Stawki VAT>" only: the rate labels, OtherRatesLabel() for the rest.
    std::vector<std::string> VatRates;
    // "<Podsumowanie>" only: the ids of the summed columns; "id*" names the
    // VAT part of a VAT-rate column.
    std::vector<std::string> SummedColumns;
    // Where the column's amounts go in the JPK files; empty: nowhere.
    std::string JpkField;
    std::vector<std::unique_ptr<TKolumna>> Children;

    TKolumna() = default;
    TKolumna(const TKolumna&) = delete;
    TKolumna& operator=(const TKolumna&) = delete;

    bool IsLeaf() const { return Children.empty(); }
    int ChildCount() const { return static_cast<int>(Children.size()); }
    TKolumna* GetChild(int index) const { return Children.at(static_cast<std::size_t>(index)).get(); }
    // Appends a new empty column and returns it.
    TKolumna* AddChild();

    // The tree from its stored text.  The document element must be "k"
    // (raises util::xml::XmlError "Incompatible XML. Required k doc."
    // otherwise, and for text that is not XML); the empty text gives an
    // empty tree.  A "t" or "z" that is not a number raises
    // util::ConvertError, leaving the tree partly loaded.
    void LoadFromXmlText(std::string_view text);
    void LoadFromXml(const util::xml::XmlNode& element);
    // The tree as its stored text.
    std::string SaveToXmlText() const;

    // Pre-order, the column itself first: the first with exactly that id
    // (an empty id finds the root), with that type, or holding the column
    // among its children.
    [[nodiscard]] TKolumna* FindById(std::string_view id);
    [[nodiscard]] TKolumna* FindByType(ColumnType type);
    [[nodiscard]] TKolumna* FindParent(const TKolumna* column);

    // The distinct labels (ignoring case) of the rate lists of every leaf
    // VAT-rate column with an id, in pre-order and list order, without
    // OtherRatesLabel().
    std::vector<std::string> CollectVatRates() const;
    // Appends every leaf summary column with an id that sums the column's
    // value or VAT part (ids compared ignoring case).
    void CollectSummingColumns(const TKolumna& column, std::vector<TKolumna*>& list);
    // Appends every leaf that carries a JPK field, in pre-order.
    void CollectJpkColumns(std::vector<TKolumna*>& list);
    // Every leaf, in pre-order.
    void CollectLeaves(std::vector<TKolumna*>& list);

    // The date type that decides the posting month: the type of the first
    // date column carrying the mark, kIssueDate when none does.  With clear,
    // every mark is removed and kIssueDate returned.
    struct PostingDateOptions {
        bool Clear = false;
    };
    ColumnType GetPostingDateType(PostingDateOptions options);

private:
    void SaveToXml(std::string& out) const;
};

}  // namespace orv::finance
