#pragma once

// The goods data of a document position in the goods store ("towary", one
// section per goods name).  A document stores of its positions only the
// name, price, discount, rate and quantity; the unit ("jm") and the PKWiU
// code ("sww") live in the goods record of the name.  Confirming a position
// writes them there, and loading a document reads them back.

#include "model/section_codes.h"
#include "store/bigger_ini_file.h"
#include "trade/goods/goods_save.h"

#include <functional>
#include <string>
#include <string_view>

namespace orv::trade {

// How a position's goods texts are read and written in a kind.
struct PositionGoodsRules {
    model::SectionCode Kind = model::SectionCode::kSalesInvoice;
    // Export and EU invoices whose rate list holds "0 %": the rate and the
    // code of the position do not describe the goods.
    bool KindForcesRate = false;
    // "inne"/"symb-wlasny": the code column holds the user's own symbol.
    bool OwnSymbols = false;
};

// What loading shows of a position's goods record.
struct PositionGoodsTexts {
    // "jm".
    std::string Unit{};
    // "sww" (a code that is only its edit mask is none); empty while own
    // symbols are on or the kind forces the rate.
    std::string Pkwiu{};
    // The position's rate follows the goods: the record stores no "vat" or
    // the same label, or the kind forces the rate.
    bool RateFollowsGoods = true;
};

// The texts of the goods record of the name; a name without a record gives
// an empty unit and code.
PositionGoodsTexts ReadPositionGoods(store::TBiggerIniFile& goods, std::string_view name, std::string_view positionRate,
                                     const PositionGoodsRules& rules);

// TMain.StorePositionGoods: a position typed or changed in a document is
// saved as its goods item (SaveGoods, goods_save.h): a new name asks "Nowy
// towar" (in orders and cost estimates it goes on the ordered-only list
// instead), an existing one gets the position's unit, code, GTU mark and
// (while the position follows it) rate.  Nothing is saved for an empty
// name, nor for transfers (9) and purchases (11), whose positions are no
// goods of the offer.
GoodsSaveResult StorePositionGoods(const GoodsEntry& position, const GoodsEditorState& state,
                                   const GoodsSaveServices& services);

}  // namespace orv::trade
