#pragma once

// What the entries of the main list and their criteria ask about goods
// names; the goods part of the trade documents answers it.

#include "model/section_codes.h"
#include "model/services/item_services.h"
#include "util/lists/string_list.h"

#include <memory>
#include <string_view>

namespace orv::app {

class GoodsQuestions {
public:
    virtual ~GoodsQuestions() = default;
    virtual bool IsService(std::string_view goods) const = 0;
    virtual bool IsCompositeGoods(std::string_view goods) const = 0;
    // The names of the offer as the section's lists see them.
    virtual util::TStringList CreateGoodsNameList(bool sorted, model::SectionCode section) = 0;
    // The item's stored deliveries; null when it keeps none.
    virtual std::unique_ptr<model::TGoodsLots> LoadLots(std::string_view goods) const = 0;
};

}  // namespace orv::app
