#pragma once

// The detail pages of the ledgers: "Podatki" (the order of the entries,
// the month, where the ledgers start), "JPK_VAT" (the GTU codes) and
// "Stawki" (the VAT rates and the default ones).

#include "shell/settings/detail_page.h"

namespace orv::shell {

// "Podatki".
class TaxesPage : public DetailPage {
    Q_OBJECT

public:
    explicit TaxesPage(const DetailPageArgs& args);
};

// "JPK_VAT".
class JpkPage : public DetailPage {
    Q_OBJECT

public:
    explicit JpkPage(const DetailPageArgs& args);
};

// "Stawki": works on its own copy of the rates, written when the page closes;
// "Oryginalne" closes the dialog with the built-in rates.
class RatesPage : public DetailPage {
    Q_OBJECT

public:
    explicit RatesPage(const DetailPageArgs& args);
};

}  // namespace orv::shell
