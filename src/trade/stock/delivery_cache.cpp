/*
 * Keeps the delivery lists in use in memory and passes loading, price refresh and saving on to
 * each of them. Get searches by name without regard to case and, when asked to create, adds and
 * loads the missing list. A failed read still leaves a list in the cache, empty and carrying its
 * problem, which SaveAll later returns as refused.
 */
#include "trade/stock/delivery_cache.h"

#include "platform/log.h"
#include "util/prompts/user_prompts.h"
#include "util/text/locale_compare.h"

namespace orv::trade {

void DeliveryReadReports::Report(const TDostawyLista& list)
{
    // The name is recorded only when there is a problem, so a list that reads well does not use up
    // the one report of its goods item.
    if (!list.ReadProblem() || !reported_.insert(util::AnsiLowerCase(list.Towar)).second)
        return;
    if (prompts_)
        prompts_->Show(*list.ReadProblem(), util::PromptKind::kWarning, util::PromptButtons::kOk);
    else
        platform::LogLine(*list.ReadProblem());
}

int TDostawyListaLista::IndexOfName(std::string_view goodsName) const
{
    for (size_t i = 0; i < lists_.size(); ++i)
        if (util::AnsiSameText(lists_[i]->Towar, goodsName))
            return static_cast<int>(i);
    return -1;
}

TDostawyLista* TDostawyListaLista::Get(std::string_view goodsName, bool create)
{
    if (const int i = IndexOfName(goodsName); i >= 0)
        return lists_[static_cast<size_t>(i)].get();
    if (!create)
        return nullptr;
    TDostawyLista* list = AddNew();
    list->Load(setup_.Sources, goodsName);
    if (setup_.Reports)
        setup_.Reports->Report(*list);
    return list;
}

// Prices are refreshed before the first write, since the refresh reads them from the store. Goods
// without a record are not counted as refused.
std::vector<std::string> TDostawyListaLista::SaveAll(bool keepGeneralPrices)
{
    if (keepGeneralPrices)
        RefreshAllPrices();
    std::vector<std::string> refused;
    for (const auto& list : lists_)
        if (list->Zapisz(setup_.Sources, true) == DeliverySave::kRefused)
            refused.push_back(list->Towar);
    return refused;
}

void TDostawyListaLista::RefreshAllPrices()
{
    for (const auto& list : lists_)
        list->RefreshPrices(setup_.Sources);
}

void TDostawyListaLista::Assign(const TDostawyListaLista& source)
{
    if (this == &source)
        return;
    lists_.clear();
    for (const auto& list : source.lists_) {
        // The copies use this set's rules and generator, not the source's.
        TDostawyLista* copy = AddNew();
        copy->Assign(*list);
        // TDostawyLista::Assign does not carry these two flags over.
        copy->Skladnikowa = list->Skladnikowa;
        copy->Zachowana = list->Zachowana;
    }
}

TDostawyLista* TDostawyListaLista::AddNew()
{
    lists_.push_back(std::make_unique<TDostawyLista>(setup_.Rules, setup_.Random));
    return lists_.back().get();
}

std::unique_ptr<TDostawyLista> TDostawyListaLista::Delete(int i, bool free)
{
    // An index out of range throws here, before anything is erased.
    std::unique_ptr<TDostawyLista> list = std::move(lists_.at(static_cast<size_t>(i)));
    lists_.erase(lists_.begin() + i);
    if (free)
        list.reset();
    return list;
}

void TDostawyListaLista::MarkAllKept()
{
    for (const auto& list : lists_)
        list->Zachowana = true;
}

// Each lot and the template hold their own copy of the name, so all of them change along with the
// list's.
void TDostawyListaLista::Rename(std::string_view oldName, std::string_view newName)
{
    if (const int i = IndexOfName(oldName); i >= 0) {
        TDostawyLista& list = *lists_[static_cast<size_t>(i)];
        list.Towar = std::string(newName);
        list.Template().Towar = list.Towar;
        for (int d = 0; d < list.Count(); ++d)
            list.GetDelivery(d)->Towar = list.Towar;
    }
}

}  // namespace orv::trade
