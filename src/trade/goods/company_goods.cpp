/*
 * Builds the goods queries of a company on first request and hands back the same object
 * afterwards. The queries get callbacks instead of data, so each question reads the store, tree,
 * lists and options as they stand at that moment.
 */
#include "trade/goods/company_goods.h"

#include "app/company/open_company.h"
#include "app/session/session.h"
#include "util/errors.h"

namespace orv::trade {

// The callbacks hold references to the company and its session, so both must outlive the queries.
GoodsQueries& CompanyGoods(app::OpenCompany& company)
{
    if (!company.Goods()) {
        app::Session& session = company.GetSession();
        company.SetGoods(std::make_unique<GoodsQueries>(
            GoodsQuerySources{.Goods = [&session]() -> store::TBiggerIniFile* {
                                  // Null while the databases are closed, so the queries can be
                                  // created before they are opened.
                                  return session.DatabasesOpen() ? &session.Towary() : nullptr;
                              },
                              .Tree = [&company] { return &company.StartState().GoodsTree; },
                              .OrderedOnly = [&company] { return &company.Lists().GoodsToOrder; },
                              .Options =
                                  [&company] {
                                      // Read at each call, so a changed option takes effect
                                      // without rebuilding the queries.
                                      const app::CompanyOptions& options = company.Options();
                                      return GoodsQueryOptions{.StockKeeping = options.StockOn,
                                                               .CompositeGoods = options.CompositeGoods,
                                                               .ServiceMark = options.PrintServiceMark};
                                  },
                              .Open = {},
                              .HasComponents =
                                  [&company](std::string_view name) {
                                      // Without the components preload no goods count as having
                                      // components.
                                      const auto& components = company.StartState().GoodsComponents;
                                      return components && components->Contains(name);
                                  },
                              .SearchResult = {},
                              .Stock = {}}));
    }
    // Only this function gives the company its goods questions.
    auto* goods = dynamic_cast<GoodsQueries*>(company.Goods());
    // Goods() gives a more general type; anything other than GoodsQueries there is a programming
    // error.
    if (!goods)
        throw util::AssertionFailed();
    return *goods;
}

}  // namespace orv::trade
