/*
 * Turns received change records into changes of the goods' delivery lists and puts those lists
 * into outgoing records. Merged lists and stock differences are handed utils->Received(), the
 * account of deliveries the current record brought in. A document's own quantities go through
 * Follow, whether it is removed or applied. Without a deliveries object no delivery list is read
 * or changed.
 */
#include "trade/documents/stock_record_effects.h"

#include "platform/error.h"
#include "platform/win1250.h"
#include "trade/composites/component_walks.h"
#include "trade/log_category.h"
#include "trade/stock/quantity_differences.h"
#include "util/records/packed_record.h"

#include <set>

namespace orv::trade {

using model::SectionCode;

void StockRecordEffects::RecordStarting()
{
    if (TDostawyUtils* utils = stock_.Deliveries())
        (void)utils->IsReceivedLot("", "", true, false);
}

void StockRecordEffects::AddDocumentData(app::ChangeRecord& record)
{
    TDostawyUtils* utils = stock_.Deliveries();
    if (!utils || !utils->Setup().Sources.Goods)
        return;
    store::TBiggerIniFile& goods = utils->Setup().Sources.Goods();
    util::TStringList names = util::SplitToList(record.Positions.Values("naz"), util::kFieldSeparator);
    // A composite's stock moves in its components: their deliveries go too.
    if (TSkladnikiUtils* components = stock_.Components()) {
        try {
            components->ExpandDocumentGoods(names, record.Main.Values("sklad"));
        } catch (const orv::Error& error) {
            // A cycle in the stored components: the positions' own goods go.
            qCWarning(trade::Log) << "components of" << record.Name.c_str()
                                  << "in the change record:" << platform::Win1250ToUtf8(error.what()).c_str();
        }
    }
    // A goods item can occur in several positions and again as a component, but its list goes out
    // once. With the names A, B, A, where only A has a "dost" value, one line for A is added.
    std::set<std::string> added;
    for (int i = 0; i < names.Count(); ++i) {
        const std::string& name = names[i];
        if (name.empty() || !goods.ValueExists(name, "dost") || !added.insert(name).second)
            continue;
        record.Deliveries.Add(name + "=" + goods.ReadString(name, "dost", ""));
    }
}

void StockRecordEffects::Follow(SectionCode kind, const std::string& key, bool remove)
{
    TDostawyUtils* utils = stock_.Deliveries();
    // A waste document skips the question whether it updates the stock; a document of another kind
    // goes on only when the answer is yes.
    if (!utils || (kind != SectionCode::kWaste && !stock_.IsStockUpdatedByDocument(key, kind, true)))
        return;
    stock_.UpdateStockForDerived(kind, key, remove, utils->Working().Count() > 0, false, true);
}

void StockRecordEffects::RemovingDocument(SectionCode kind, const std::string& key, bool deleted)
{
    // The mark is asked for only on a deletion. When it is found, the stock was given back
    // already, and calling Follow would return the same quantities twice.
    if (deleted && stock_.TakeGivenBack(kind, key))
        return;
    Follow(kind, key, true);
}

void StockRecordEffects::DocumentApplied(const app::ChangeRecord& record, bool /*wasStored*/)
{
    // The marks go first, even when Follow then changes nothing; one left behind would make a
    // later deletion skip its give-back.
    stock_.ForgetGivenBack();
    Follow(record.Kind, record.Name, false);
}

void StockRecordEffects::MergeDeliveries(const std::string& goodsName, const std::string& packedList)
{
    TDostawyUtils* utils = stock_.Deliveries();
    if (!utils)
        return;
    const DeliverySetup& setup = utils->Setup();
    TDostawyLista received(setup.Rules, setup.Random);
    received.Towar = goodsName;
    received.SetAsString(packedList);
    TDostawyLista stored(setup.Rules, setup.Random);
    stored.Load(setup.Sources, goodsName);
    if (stored.ReadProblem() && setup.Reports)
        setup.Reports->Report(stored);
    // The goods record is written only when the merge reports a change. This merge gets the
    // received deliveries and the one into the open document's list gets null, so the account is
    // handed to a single merge.
    if (stored.MergeNewer(received, true, true, &utils->Received()))
        (void)stored.Zapisz(setup.Sources, false);
    // The open document sees the same deliveries.
    if (TDostawyLista* open = utils->Working().Get(goodsName, false))
        (void)open->MergeNewer(received, true, true, nullptr);
}

void StockRecordEffects::ApplyStockDifference(const std::string& /*goodsName*/, const std::string& packed)
{
    TDostawyUtils* utils = stock_.Deliveries();
    if (!utils)
        return;
    TRoznicaIlosci difference;
    difference.SetAsString(packed);
    difference.Apply(&utils->Working(), utils->Setup(), &utils->Received());
}

}  // namespace orv::trade
