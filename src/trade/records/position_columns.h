#pragma once

// The basic position columns of a stored document: one key per column in
// the document's section of the kind's positions store, the values of all
// positions joined by byte 0x95 in position order.
//
//   naz   names, as text
//   rab   discounts in hundredths of a percent, packed integers; the key is
//         absent when every discount is 0
//   cen   unit prices in hundredths, packed integers
//   vat   rate labels ("23 %", "zw.", "Składniki"), or in the older form
//         packed indexes into the rate list
//
// Cost estimates keep their positions per section (key "grupy", sections
// joined by byte 0x98, each a list of records joined by 0x96 whose first
// 0x95-field is the name).

#include "store/bigger_ini_file.h"
#include "trade/amounts/vat_rates.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orv::trade {

struct PositionColumns {
    std::vector<std::string> Names{};
    std::vector<std::int64_t> Discounts{};  // hundredths of a percent
    std::vector<std::int64_t> Prices{};     // hundredths
    // Into the rate labels followed by "Składniki"; -1 for an unknown label.
    std::vector<int> VatIndexes{};
};

// A stored "vat" value holds labels (else packed indexes): its first byte
// is 0x95, or it is longer than one byte and its second byte is not 0x95.
bool IsVatLabelForm(std::string_view value);

// Reads the four columns of one section.  Names are padded with empty names
// to the number of prices; missing discounts are zeros, as many as the VAT
// fields (or, without any, as the names).  Labels become indexes into the
// rates followed by "Składniki"; while uploadLabels is given (the online
// upload's own list), into that list instead, a missing label appended to it
// first.  A damaged number reads as 0.
PositionColumns ReadPositionColumns(store::TBiggerIniFile& positions, std::string_view key, const VatRateList& rates,
                                    std::vector<std::string>* uploadLabels = nullptr);
// Writes "naz", "rab" (deleted when every discount is 0), "cen" and "vat"
// (the label of each index in the rates followed by "Składniki", an empty
// field for -1 or an index beyond them).  Bytes of names that would break
// the record (0x95 to 0x9A) are replaced as the text fields do at typing.
void WritePositionColumns(store::TBiggerIniFile& positions, std::string_view key, const PositionColumns& columns,
                          const VatRateList& rates);

// A packed integer of a stored list; 0 for a damaged one.
std::int64_t ReadPackedNumber(std::string_view text);

}  // namespace orv::trade
