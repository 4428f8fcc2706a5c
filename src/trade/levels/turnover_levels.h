#pragma once

// Levels reached by turnover: a threshold per price level.  While a
// document for a company is edited, the level whose threshold the
// company's turnover plus the document's value (at base prices) reaches is
// marked in the level choice and applied to the whole document; a level
// the user picks by hand wins until the reached level becomes that level.
//
// Kept for the run (settings "inne"/"poz-od-obr", read at the company's
// start and written at exit): records joined by 0x96, each the level key
// (its separators escaped), 0x95 and the threshold as packed hundredths;
// sorted by threshold ascending.  A level without a record has threshold 0.

#include "model/section_codes.h"
#include "trade/levels/price_levels.h"
#include "util/records/str_obj.h"

#include <functional>
#include <string>
#include <string_view>

namespace orv::trade {

inline constexpr const char* kTurnoverLevelsSection = "inne";
inline constexpr const char* kTurnoverLevelsKey = "poz-od-obr";

class TPoziomOdObrotow : public util::TStrObj {
public:
    std::string Key{};
    Currency Threshold{};

    void ExchangeFields() override;
};

// Whether the document being edited takes turnover levels.
struct TurnoverScope {
    // "towary"/"wlpoz" on.
    bool PriceLevels = false;
    // The positions frame is shown.
    bool Positions = false;
    model::SectionCode Kind = model::SectionCode::kSalesInvoice;
};
// The kinds that never take a turnover level: orders, corrections,
// purchases, the goods page and waste records.
bool KindTakesTurnoverLevel(model::SectionCode kind);

// What choosing a level sees of the editor.
struct TurnoverChoiceInput {
    const PriceLevelTable* Table = nullptr;
    // The document's gross value at base prices.
    Currency DocumentValue{};
    // The level chosen in the level choice; -1 none.
    int ChosenLevel = -1;
    // The level the user picked by hand; -1 none.  Reset when the reached
    // level becomes it.
    int* ManualLevel = nullptr;
    bool MarkOnly = false;
};
struct TurnoverChoice {
    // The level to mark in the level choice; -1 none.
    int Marked = -1;
    // The level every row is to take; -1: the rows stay as they are.
    int Apply = -1;
};

class CompanyTurnover;
class TPoziomOdObrotowLista;

// What the document editor reaches the turnover levels through: the
// thresholds kept for the run, the companies' turnover, and the call that
// hands the changed thresholds back to the run's settings.
struct TurnoverLevelLinks {
    TPoziomOdObrotowLista* Thresholds = nullptr;
    CompanyTurnover* Turnover = nullptr;
    std::function<void()> Changed{};
};

class TPoziomOdObrotowLista : public util::TStrObjListOf<TPoziomOdObrotow> {
public:
    TPoziomOdObrotow* Get(int index) const { return Items(index); }
    // The first record of the key (exact); with create one is appended
    // when none exists.
    TPoziomOdObrotow* Find(std::string_view key, bool create);
    Currency Threshold(std::string_view key) const;
    // 0 deletes the key's record; any other value is set and the list
    // sorted by threshold.
    void SetThreshold(std::string_view key, Currency value);
    bool IsActive(const TurnoverScope& scope) const;

    // The company whose turnover is held; the turnover is read only when
    // the scope is active and the company changed.  Answers whether it
    // changed (the reached level is then to be chosen).
    bool SetCompany(const std::string& identifier, const TurnoverScope& scope,
                    const std::function<Currency(const std::string&)>& turnover);
    // The level reached by turnover + the document's value: marked, and
    // unless MarkOnly chosen (see TurnoverChoiceInput).  The caller checks
    // IsActive and the editor's state first.
    TurnoverChoice ChooseLevel(const TurnoverChoiceInput& input);

    const std::string& Company() const { return company_; }
    Currency Turnover() const { return turnover_; }
    int RememberedIndex() const { return remembered_; }

private:
    bool Reached(const PriceLevelTable& table, int level, Currency total) const;

    Currency turnover_{};
    std::string company_{};
    int remembered_ = -1;
};

}  // namespace orv::trade
