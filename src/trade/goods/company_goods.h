#pragma once

// The goods queries of the open company: over its goods store, goods tree,
// ordered-only list, options and goods-components preload.

#include "trade/goods/goods_queries.h"

namespace orv::app {
class OpenCompany;
}

namespace orv::trade {

// The company's goods queries, made at the first request and kept by the
// company from then on.
GoodsQueries& CompanyGoods(app::OpenCompany& company);

}  // namespace orv::trade
