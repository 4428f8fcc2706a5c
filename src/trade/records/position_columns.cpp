/*
 * Converts the columns of a stored document between delimited strings and parallel vectors.
 * Reading splits each key at the field separator, tells the two forms of the VAT column apart and
 * fills in missing names and discounts; writing joins the vectors again and always stores VAT as
 * labels. Fields belong together by index alone, so a bad value is replaced and never dropped.
 */
#include "trade/records/position_columns.h"

#include "platform/win1250.h"
#include "trade/log_category.h"
#include "util/errors.h"
#include "util/list_routines/string_list_routines.h"
#include "util/records/packed_record.h"
#include "util/text/text_helpers.h"

#include <algorithm>

namespace orv::trade {

namespace {

std::vector<std::string> SplitFields(std::string_view text, char separator)
{
    std::vector<std::string> parts;
    // An empty text has no fields, but an empty piece beside a separator is one: "a", separator,
    // nothing gives "a" and "".
    if (text.empty())
        return parts;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            parts.emplace_back(text.substr(start));
            return parts;
        }
        parts.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
}

std::vector<std::int64_t> SplitNumbers(std::string_view text)
{
    std::vector<std::int64_t> numbers;
    for (const std::string& field : SplitFields(text, util::kFieldSeparator))
        numbers.push_back(ReadPackedNumber(field));
    return numbers;
}

template <class T> std::string JoinNumbers(const std::vector<T>& numbers)
{
    return util::JoinEach(numbers.size(), util::kFieldSeparator,
                          [&numbers](size_t i) { return util::Int64ToPacked(numbers[i]); });
}

}  // namespace

std::int64_t ReadPackedNumber(std::string_view text)
{
    try {
        // A damaged number costs only its own value: the 0 returned for it keeps the later fields
        // of the column at their positions. Only ConvertError is caught; other errors reach the
        // caller.
        return util::PackedToInt64(text);
    } catch (const util::ConvertError& error) {
        qCWarning(trade::Log) << "reading a packed number of the positions:"
                              << platform::Win1250ToUtf8(error.what()).c_str();
        return 0;
    }
}

bool IsVatLabelForm(std::string_view value)
{
    if (value.empty())
        return false;
    // A separator in front means that the first field is an empty label, which the writer produces
    // for an index without a label. Otherwise the second byte decides: "23 %" has "3" there and
    // holds labels, while one byte followed by a separator is read as packed indexes, as is a
    // single byte alone.
    return value[0] == util::kFieldSeparator || (value.size() > 1 && value[1] != util::kFieldSeparator);
}

PositionColumns ReadPositionColumns(store::TBiggerIniFile& positions, std::string_view key, const VatRateList& rates,
                                    std::vector<std::string>* uploadLabels)
{
    PositionColumns columns;
    columns.Names = SplitFields(positions.ReadString(key, "naz", ""), util::kFieldSeparator);
    columns.Prices = SplitNumbers(positions.ReadString(key, "cen", ""));
    // An empty "naz" splits into no names at all, so with one price the list grows from 0 to one
    // empty name. Names beyond the number of prices are not cut off.
    if (columns.Names.size() < columns.Prices.size())
        columns.Names.resize(columns.Prices.size());

    const std::string vat = positions.ReadString(key, "vat", "");
    if (IsVatLabelForm(vat)) {
        const std::vector<std::string> labels = rates.LabelsWithComponents();
        for (const std::string& label : SplitFields(vat, util::kFieldSeparator)) {
            // With the upload's list, equal labels share one index. If it holds only "23 %", a
            // first "8 %" is appended and gets 1, and the next "8 %" finds 1 again.
            if (uploadLabels) {
                int index = util::IndexOfText(label, *uploadLabels);
                if (index < 0) {
                    uploadLabels->push_back(label);
                    index = static_cast<int>(uploadLabels->size()) - 1;
                }
                columns.VatIndexes.push_back(index);
            } else {
                columns.VatIndexes.push_back(util::IndexOfText(label, labels));
            }
        }
    } else {
        for (std::int64_t index : SplitNumbers(vat))
            columns.VatIndexes.push_back(static_cast<int>(index));
    }

    // The key's presence is tested, since the writer deletes it when there is nothing but zeros.
    // Three VAT fields without "rab" give the discounts 0, 0, 0.
    if (positions.ValueExists(key, "rab"))
        columns.Discounts = SplitNumbers(positions.ReadString(key, "rab", ""));
    else
        columns.Discounts.assign(columns.VatIndexes.empty() ? columns.Names.size() : columns.VatIndexes.size(), 0);
    return columns;
}

void WritePositionColumns(store::TBiggerIniFile& positions, std::string_view key, const PositionColumns& columns,
                          const VatRateList& rates)
{
    positions.WriteString(key, "naz", util::JoinEach(columns.Names.size(), util::kFieldSeparator, [&](size_t i) {
                              return util::ReplaceReservedChars(columns.Names[i]);
                          }));
    // all_of is also true for an empty vector, so a document without discounts loses the key as
    // well.
    if (std::all_of(columns.Discounts.begin(), columns.Discounts.end(), [](std::int64_t d) { return d == 0; }))
        positions.DeleteKey(key, "rab");
    else
        positions.WriteString(key, "rab", JoinNumbers(columns.Discounts));
    positions.WriteString(key, "cen", JoinNumbers(columns.Prices));
    // This must be the same list, in the same order, as the one the reader looks labels up in, or
    // the indexes would name other rates.
    const std::vector<std::string> labels = rates.LabelsWithComponents();
    positions.WriteString(key, "vat", util::JoinEach(columns.VatIndexes.size(), util::kFieldSeparator, [&](size_t i) {
                              const int index = columns.VatIndexes[i];
                              // An index outside the labels still takes up a field, so the
                              // positions after it keep their own rates.
                              return index >= 0 && index < static_cast<int>(labels.size())
                                         ? util::ReplaceReservedChars(labels[static_cast<size_t>(index)])
                                         : std::string();
                          }));
}

}  // namespace orv::trade
