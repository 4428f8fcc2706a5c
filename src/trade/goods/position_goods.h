#pragma once

// The goods data of a document position in the goods store ("towary", one
// section per goods name).  A document stores of its positions only the
// name, price, discount, rate and quantity; the unit ("jm") and the PKWiU
// code ("sww") live in the goods record of the name.  Confirming a position
// writes them there, and loading a document reads them back.

#include "model/section_codes.h"
#include "store/bigger_ini_file.h"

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

// The position in the entry fields.
struct PositionGoods {
    std::string Name{};
    std::string Unit{};
    std::string Pkwiu{};
    std::string VatLabel{};
    // The position follows the goods' rate (its rate was chosen or taken
    // from the goods).
    bool RateCurrent = false;
};

struct StorePositionGoodsContext {
    PositionGoodsRules Rules{};
    // The positions store of a kind and the document open in the editor,
    // for the stored documents that keep the goods' former unit and code.
    std::function<store::TBiggerIniFile*(model::SectionCode kind)> PositionsOf{};
    std::string OpenKey{};
};

// TMain.StorePositionGoods: writes the position's goods data into the goods
// record of its (trimmed) name, creating the record for a new name: "jm"
// always, "sww" unless the kind forces the rate (removed when empty), and
// "vat" only while the position follows the goods' rate and the kind forces
// none.  The record's other keys stay.  Before a record with stock
// deliveries changes its unit or code, the stored documents that name it
// keep the former ones.  Nothing is written for an empty name, nor for
// transfers (9) and purchases (11).
void StorePositionGoods(store::TBiggerIniFile& goods, const PositionGoods& position,
                        const StorePositionGoodsContext& context);

}  // namespace orv::trade
