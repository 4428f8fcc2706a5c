/*
 * Turns a goods card, stored as one section per goods name, into plain values for the position
 * entry and for printed lines. ReadGoodsFacts fills the texts, flags, attachment titles and
 * packaging; ReadDeliveryPrices then adds the prices to the same facts and does nothing unless the
 * card was found, so it has to run second. Damaged attachments or packaging are logged and leave
 * the rest of the facts usable.
 */
#include "trade/positions/goods_facts.h"
#include "platform/win1250.h"
#include "trade/log_category.h"

#include "model/organizer/attachments.h"
#include "model/packagings.h"
#include "trade/stock/delivery_utils.h"

#include <memory>
#include <optional>
#include <string>

namespace orv::trade {

MarketplaceChoice MarketplaceChoiceOf(const GoodsFacts& goods)
{
    // The sending flag decides first: a card with "promo" on but "lunexa" off still gives
    // kNotSent.
    if (!goods.Marketplace)
        return MarketplaceChoice::kNotSent;
    return goods.Promoted ? MarketplaceChoice::kPromoted : MarketplaceChoice::kSend;
}

GoodsFacts ReadGoodsFacts(store::TBiggerIniFile& goods, std::string_view name, GoodsFactsOptions options)
{
    GoodsFacts facts;
    const std::string section(name);
    // An empty name returns before the store is asked. The facts then keep their defaults, so
    // AddToTotal is true and the attachment titles read "(Brak)".
    if (section.empty() || !goods.SectionExists(section))
        return facts;
    facts.Exists = true;
    // The option supplies only the default: a stored "usluga" wins whether stock is kept or not.
    facts.IsService = goods.ReadBool(section, "usluga", !options.StockKeeping);
    facts.Pkwiu = goods.ReadString(section, "sww", "");
    facts.Unit = goods.ReadString(section, "jm", "");
    facts.VatLabel = goods.ReadString(section, "vat", "");
    facts.Gtu = goods.ReadString(section, "gtu", "");
    facts.AlwaysOrder = goods.ReadBool(section, "zawzam", false);
    facts.AddToTotal = goods.ReadBool(section, "dolicz", true);
    facts.Marketplace = goods.ReadBool(section, "lunexa", false);
    facts.Promoted = goods.ReadBool(section, "promo", false);
    facts.OrderAs = goods.ReadString(section, "jako", "");
    if (const std::string attachments = goods.ReadString(section, "zalacz", ""); !attachments.empty()) {
        model::TZalacznikiLista list;
        try {
            list.SetAsString(attachments);
            facts.AttachmentTitles = list.TitlesText();
        } catch (const std::exception& error) {
            // Unreadable attachments show as none.
            qCWarning(trade::Log) << "reading the goods' attachments:" << platform::Win1250ToUtf8(error.what()).c_str();
        }
    }
    const std::string packaging = goods.ReadString(section, "opako", "");
    if (!packaging.empty()) {
        model::TOpakowaniaLista owner;
        model::TOpakowanie record;
        try {
            // Parsing comes before the four assignments, so a record that throws here leaves
            // UnitsPerPackage empty and the name and weights at their defaults.
            record.SetAsPackedString(packaging, owner);
            facts.UnitsPerPackage = record.PackageCount;
            facts.PackagingName = record.Name;
            facts.PackageWeight = record.PackageWeight;
            facts.GoodsWeight = record.GoodsWeight;
        } catch (const std::exception& error) {
            qCWarning(trade::Log) << "reading goods facts:" << platform::Win1250ToUtf8(error.what()).c_str();
            // A damaged record counts as none: the count follows the
            // quantity.
        }
    }
    return facts;
}

}  // namespace orv::trade

namespace orv::trade {

std::optional<GoodsPrintTexts> ReadGoodsPrintTexts(store::TBiggerIniFile& goods, std::string_view name)
{
    const std::string section(name);
    // No value means there is no card; a card that lacks these keys gives three empty texts
    // instead.
    if (section.empty() || !goods.SectionExists(section))
        return std::nullopt;
    return GoodsPrintTexts{.Unit = goods.ReadString(section, "jm", ""),
                           .Pkwiu = goods.ReadString(section, "sww", ""),
                           .OrderAs = goods.ReadString(section, "jako", "")};
}

void ReadDeliveryPrices(GoodsFacts& facts, TDostawyUtils& deliveries, std::string_view name, std::string_view kind)
{
    if (!facts.Exists || name.empty())
        return;
    const TDostawyLista* lots = deliveries.Working().Get(name, false);
    std::unique_ptr<TDostawyLista> stored;
    if (!lots) {
        const DeliverySetup& setup = deliveries.Setup();
        // The unique_ptr owns the loaded list until the function ends, because `lots` and the
        // lambda below only point at it.
        stored = std::make_unique<TDostawyLista>(setup.Rules, setup.Random);
        stored->Load(setup.Sources, name);
        // A read problem is only logged; the prices are still asked of whatever the list loaded.
        if (stored->ReadProblem())
            qCWarning(trade::Log) << "reading goods prices:" << platform::Win1250ToUtf8(*stored->ReadProblem()).c_str();
        lots = stored.get();
    }
    // The price list's name goes only with the sale question; the purchase price is asked with an
    // empty kind. A found price of zero counts as unknown, so callers never receive a price of 0
    // from here.
    const auto price = [lots, kind](bool purchase) -> std::optional<Currency> {
        const PriceAsked asked{.Net = true, .Purchase = purchase, .Kind = purchase ? std::string() : std::string(kind)};
        const Currency found = lots->FindPrice(&lots->Template(), asked, -2);
        return found == Currency() ? std::nullopt : std::optional<Currency>(found);
    };
    facts.SalePrice = price(false);
    facts.PurchasePrice = price(true);
}

}  // namespace orv::trade
