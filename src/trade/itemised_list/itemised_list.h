#pragma once

// The itemised list of a document: a small table under each
// position, one column-heading table shared by all positions, a title and
// remarks, and the options that lay the tables out and print them.
//
// Text forms: a table row is its cells joined with 0x97, a table its rows
// joined with TAB; the itemised list is its remarks (CR LF as 0x97), 0x96
// and the tables joined with 0x96; the options are their fields joined with
// 0x95.  These bytes and TAB have no escape in the forms, so every text put
// into a table, the title or the remarks goes through CleanStoredText first.

#include "util/amounts/dynamic_arrays.h"
#include "util/records/str_obj.h"

#include <memory>
#include <string>
#include <string_view>

namespace orv::trade {

// User text made safe for the itemised list's text forms: the separator
// bytes 0x95 to 0x9A become "*", "-" or "?" (as the memos do) and TAB a
// blank.  Line breaks stay; where they are no separator they are kept.
std::string CleanStoredText(std::string_view text);

// The table of one position (also the column-heading table).
class TSpecyfikacjaPozycja : public util::TStrObj {
public:
    // The cell's text; "" outside the table.
    std::string GetCell(int column, int row) const;
    // Sets a cell, extending the table as needed, then drops the trailing
    // empty cells of the row and the trailing empty rows.
    void SetCell(int column, int row, std::string_view text);
    int RowCount() const { return rows_.Count(); }
    void ClearRows() { rows_.Clear(); }
    void AssignRows(const TSpecyfikacjaPozycja& source) { rows_.Assign(source.rows_); }
    const util::TStringList& Rows() const { return rows_; }

    void ExchangeFields() override;

private:
    util::TStringList rows_;
};

// The table kept for one goods item, by its name.
class TTowSpecyfikacjaPozycja : public TSpecyfikacjaPozycja {
public:
    const std::string& GoodsName() const { return goodsName_; }
    void SetGoodsName(std::string name) { goodsName_ = std::move(name); }
    void ExchangeFields() override;

private:
    std::string goodsName_;
};

// The itemised list of a document: item i belongs to position i.
class TSpecyfikacja : public util::TStrObjList {
public:
    std::string GetAsString() const override;
    void SetAsString(std::string_view text) override;
    std::unique_ptr<util::TStrObj> NewItem() const override { return std::make_unique<TSpecyfikacjaPozycja>(); }

    // The item of a position, created (with those before it) when missing.
    TSpecyfikacjaPozycja& GetItem(int index);
    // Some item has a row, or the remarks are not empty.
    bool IsNotEmpty() const;
    bool HasAnyRows() const;
    void Clear();
    // Removes the item of a removed position (nothing beyond the list).
    void DeleteAt(int index);

    const std::string& Remarks() const { return remarks_; }
    void SetRemarks(std::string remarks) { remarks_ = std::move(remarks); }

private:
    std::string remarks_;
};

// The tables of goods by name.
class TTowSpecyfikacja : public TSpecyfikacja {
public:
    std::unique_ptr<util::TStrObj> NewItem() const override { return std::make_unique<TTowSpecyfikacjaPozycja>(); }
    // The item of the goods (names compared trimmed, without regard to
    // case); with create, a new item when there is none.
    [[nodiscard]] TTowSpecyfikacjaPozycja* FindByGoods(std::string_view goodsName, bool create);
};

enum class SpecyfikacjaAlign : std::int32_t { kRight = 0, kLeft = 1, kCenter = 2 };

inline constexpr int kSpecyfikacjaTableWidth = 676;
// The width of each of count columns: 676 / count rounded to the nearest
// whole number, halves to even.
int DefaultColumnWidth(int columnCount);
// The point size of a font size code 11..16 as printed ("10.5"); "" else.
std::string FontPointSizeText(int code);

class TSpecyfikacjaOpcje : public util::TStrObj {
public:
    // owner: the itemised list the options belong to; none for templates.
    explicit TSpecyfikacjaOpcje(const TSpecyfikacja* owner = nullptr);

    // Empty when the owner exists and is empty (unless a copy is under way).
    std::string GetAsString() const override;
    // An empty text changes nothing.
    void SetAsString(std::string_view text) override;
    void Assign(const util::TStrObj& source) override;
    void ExchangeFields() override;

    int Columns() const { return columns_; }
    // Sets the count, cuts or extends the alignments (new ones left) and
    // resets every width to the default for the count.
    void SetColumns(int count);
    int Rows() const { return rows_; }
    void SetRows(int rows) { rows_ = rows; }
    int FontSizeCode() const { return fontSizeCode_; }
    void SetFontSizeCode(int code) { fontSizeCode_ = code; }
    SpecyfikacjaAlign Alignment(int column) const;
    void SetAlignment(int column, SpecyfikacjaAlign align);
    int Width(int column) const;
    void SetWidth(int column, int width);
    TSpecyfikacjaPozycja& Headings() { return headings_; }
    const TSpecyfikacjaPozycja& Headings() const { return headings_; }
    const std::string& Title() const { return title_; }
    void SetTitle(std::string title) { title_ = std::move(title); }
    const std::string& FontName() const { return fontName_; }
    void SetFontName(std::string name) { fontName_ = std::move(name); }

    // The document-level print element (see BuildTableXml for the tables).
    std::string BuildXml(const TSpecyfikacja& itemisedList) const;

private:
    const TSpecyfikacja* owner_;
    mutable bool forceWrite_ = false;
    std::int32_t columns_ = 5;
    std::int32_t rows_ = 2;
    std::int32_t fontSizeCode_ = 14;
    util::TIntArr alignments_;
    util::TIntArr widths_;
    TSpecyfikacjaPozycja headings_;
    std::string title_;
    std::string fontName_ = "Tahoma";
};

// A named set of options.
class TSpecyfikacjaSzablon : public TSpecyfikacjaOpcje {
public:
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    void ExchangeFields() override;

private:
    std::string name_;
};

class TSpecyfikacjaSzablony : public util::TStrObjListOf<TSpecyfikacjaSzablon> {
public:
    [[nodiscard]] TSpecyfikacjaSzablon* FindByName(std::string_view name) const;
    // Stores the options under the name: into the template of that name,
    // or a new one.
    void Store(std::string_view name, const TSpecyfikacjaOpcje& options);
    void Remove(std::string_view name);
};

// The print element of one table: "Specyfikacja" holding one "Row" per row
// with one "Col" per column; the heading table has at least one row and a
// Width attribute per column.  Empty when nothing was written.
std::string BuildTableXml(const TSpecyfikacjaPozycja& table, const TSpecyfikacjaOpcje& options, bool headingTable);

}  // namespace orv::trade
