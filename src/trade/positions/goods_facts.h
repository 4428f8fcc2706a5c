#pragma once

// What the position entry reads of a goods card in the goods store
// ("towary", one section per goods name): whether it exists, its kind, the
// texts a position is completed from and its packaging.

#include "store/bigger_ini_file.h"
#include "util/amounts/currency.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orv::trade {

class TDostawyUtils;

struct GoodsFacts {
    bool Exists = false;
    bool IsService = false;
    // The name is in the list of names outside the offer.
    bool OutsideOffer = false;
    // Goods key "opako": goods units per package, when the goods has one,
    // and the packaging's name and weights the goods were last sold in.
    std::optional<Currency> UnitsPerPackage{};
    std::string PackagingName{};
    Currency PackageWeight{};
    Currency GoodsWeight{};
    // Keys "sww", "jm", "vat" (empty: no rate stored) and "gtu".
    std::string Pkwiu{};
    std::string Unit{};
    std::string VatLabel{};
    std::string Gtu{};
    // The goods' current net prices in the home currency, where known.
    std::optional<Currency> SalePrice{};
    std::optional<Currency> PurchasePrice{};
    // "zawzam": always ordered; "dolicz": added to the total (default on);
    // "lunexa" and "promo": sent to the marketplace shop, promoted.
    bool AlwaysOrder = false;
    bool AddToTotal = true;
    bool Marketplace = false;
    bool Promoted = false;
    // "jako": the name the goods are ordered under; empty: none kept (the
    // goods' own name).
    std::string OrderAs{};
    // "zalacz": the titles of the goods' attachments, "(Brak)" for none.
    std::string AttachmentTitles = "(Brak)";
};

// What the marketplace choice of the goods card shows.
enum class MarketplaceChoice : std::uint8_t {
    kSend = 0,      // "Wyślij ten towar"
    kPromoted = 1,  // "Wyślij jako promowany"
    kNotSent = 2,   // "Nie wysyłaj tego towaru"
};
MarketplaceChoice MarketplaceChoiceOf(const GoodsFacts& goods);

struct GoodsFactsOptions {
    // "towary"/"wlmag": with stock keeping off a card without "usluga" is a
    // service.
    bool StockKeeping = true;
};

// The facts of the goods card of the name; Exists false when the store has
// no such section.
GoodsFacts ReadGoodsFacts(store::TBiggerIniFile& goods, std::string_view name, GoodsFactsOptions options = {});

// What a printed line takes from the goods card of its name when the
// document keeps none of its own: keys "jm", "sww" and "jako" as stored.
struct GoodsPrintTexts {
    std::string Unit{};
    std::string Pkwiu{};
    std::string OrderAs{};
};

// The print texts of the goods card of the name; none when the store has no
// such section.
std::optional<GoodsPrintTexts> ReadGoodsPrintTexts(store::TBiggerIniFile& goods, std::string_view name);

// SalePrice and PurchasePrice (net) from the goods' deliveries: the working
// set's list when it holds one (with the open document's changes), else
// the stored one; a price the deliveries do not give stays unknown.  The
// sale price is asked under the price list `kind` (empty: the general
// prices); the deliveries fall back on the general price themselves.
void ReadDeliveryPrices(GoodsFacts& facts, TDostawyUtils& deliveries, std::string_view name,
                        std::string_view kind = {});

}  // namespace orv::trade
