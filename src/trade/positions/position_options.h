#pragma once

// The company's options for entering positions: the PKWiU field (or the
// own symbol in its place), the VAT rate a new position starts with and
// proposes, the PKWiU reminder, the quantity a new position starts with
// and the quantities' decimals.

#include "store/bigger_ini_file.h"
#include "trade/positions/position_handlers.h"

#include <string>

namespace orv::trade {

struct PositionEntryOptions {
    PkwiuOptions Pkwiu{};
    // "towary"/"uzup-vat".
    bool ProposeVat = true;
    // "inne"/"przyppkwiu", "inne"/"wylpkwiud", "inne"/"domyslnyvat",
    // "inne"/"domyslnyvat2".
    bool AskPkwiu = true;
    bool SkipPkwiuForDefaultVat = true;
    std::string DefaultVat = "23 %";
    std::string DefaultVat2{};
    // "towary"/"jednaszt": a new position starts with quantity 1.
    bool OneUnitForNew = true;
    // "towary"/"ilosc3": quantities with three decimals.
    bool Quantity3 = false;
    // "towary"/"uzup-nazwe": the name field completes a typed beginning
    // from the goods names.
    bool CompleteGoodsName = true;
};

// The options as the company settings ("ovconfig") hold them.
PositionEntryOptions ReadPositionEntryOptions(store::TBiggerIniFile& settings);

}  // namespace orv::trade
