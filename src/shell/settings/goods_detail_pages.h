#pragma once

// The detail pages of the goods: "Towar" (the goods' further switches,
// the names of many warehouses and prices) and "Symbol" (an own symbol in
// place of PKWiU).

#include "shell/settings/detail_page.h"

#include <string>

namespace orv::shell {

// "Towar".
class GoodsDetailPage : public DetailPage {
    Q_OBJECT

public:
    explicit GoodsDetailPage(const DetailPageArgs& args);

private:
    void EditNameList(const char* key, const std::string& caption, const std::string& plural,
                      const std::string& singular);
};

// "Symbol".
class SymbolPage : public DetailPage {
    Q_OBJECT

public:
    explicit SymbolPage(const DetailPageArgs& args);
};

}  // namespace orv::shell
