#pragma once

// The ledger rows of the conversion tests: a business event of the present
// layout, the factory JPK definitions and a sales register before and
// after its marks.

#include "platform/win1250.h"

#include <string>

namespace orv::test::ledger {

using namespace orv::literals;

inline const std::string kSale = "S1\x95" + "Sprzedaż"_w + "\x95" +
                                 "200\x9A"
                                 "a\x9A"
                                 "0\x98"
                                 "201\x9A"
                                 "sk\x9A"
                                 "1";

// The factory definitions of the test: marks for the sales register's
// rates and buyer's name, and for the purchase register's rates.
inline const std::string kFactory =
    "[jpkvat]\r\n"
    R"(201=<k><k i="g" n="G"><k i="sk" n="S" t="3" v="23 %" j="tns:K_19|tns:K_20"/></k><k i="nz" n="N" t="8" j="tns:NazwaKontrahenta"/><k n="bez" t="1" j="tns:K_11"/></k>)"
    "\r\n"
    R"(202=<k><k i="po" n="P" t="3" v="23 %" j="tns:K_42|tns:K_43"/></k>)"
    "\r\n";

inline const std::string kSales =
    R"(<k><k i="sk" n="Sprzedaż" t="3" p="0" v="23 %"/><k i="nz" n="Nazwa" t="8"/><k i="uw" n="Uwagi" t="13" p="0"/></k>)"_w;
inline const std::string kSalesMarked =
    R"(<k><k i="sk" n="Sprzedaż" t="3" p="0" v="23 %" j="tns:K_19|tns:K_20"/><k i="nz" n="Nazwa" t="8" j="tns:NazwaKontrahenta"/><k i="uw" n="Uwagi" t="13" p="0"/></k>)"_w;

}  // namespace orv::test::ledger
