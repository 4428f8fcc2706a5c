#pragma once

// The minimum-earning list of the goods settings: entries of two texts, two
// amounts and an on/off mark, kept by the program as they are.

#include "util/amounts/currency.h"
#include "util/records/str_class.h"

#include <memory>
#include <string>
#include <string_view>

namespace orv::model {

// Text form: Text1, Text2, the two amounts as packed hundredths and "1" or
// "0", joined with 0x95.
class TZarobekMinimalny : public util::TStrClass {
public:
    std::string Text1;
    std::string Text2;
    orv::Currency Amount1;
    orv::Currency Amount2;
    bool Enabled = false;

    std::string GetAsString() const override;
    // Missing fields read as empty; "1" or "true" in any case is on.
    void SetAsString(std::string_view text) override;
};

class TZarobkiMinimalneLista : public util::TStrList {
public:
    std::unique_ptr<util::TStrClass> NewItem() const override;
    TZarobekMinimalny* GetItem(int index) const { return static_cast<TZarobekMinimalny*>(Items(index)); }
};

}  // namespace orv::model
