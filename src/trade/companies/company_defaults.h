#pragma once

// What a company brings to the header of a document: the values its record
// kept from the last document made with it (the discount "Rab", or the
// average of its folder levels with price levels on, "SpZap", "TZapl",
// "Kier", "PotFa", "Godz", "Walu" and the kind's last-event key), else the
// values the user set in the open document's header while the company was
// shown (the remembered header values).  The company block applies them
// when a company is chosen in a document.

#include "model/section_codes.h"
#include "store/bigger_ini_file.h"
#include "trade/documents/last_used_values.h"
#include "trade/levels/company_discount.h"
#include "trade/levels/price_levels.h"
#include "trade/records/document_record.h"
#include "util/amounts/currency.h"
#include "util/dates/date_time.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace orv::trade {

// "TZapl" absent: no payment term.
inline constexpr int kNoPaymentTerm = 2147483647;

// The header values the user set in the open document while the company was
// shown; a forced reload of the block resets them.
struct RememberedHeaderValues {
    std::optional<std::string> PaymentMethod{};  // nullopt: unknown
    std::optional<std::string> Driver{};
    std::optional<std::string> Hour{};
    int PaymentDays = kNoPaymentTerm;
    int InvoiceNeeded = -1;
    std::optional<Currency> Discount{};  // nullopt: no data
    std::string BusinessEvent{};
    std::string LevelName{};
    std::string CurrencyCode{};
};

// The parts of ApplyCompanyDefaults, as flags.
enum CompanyDefault : unsigned {
    kDefaultDiscount = 1U << 0U,
    kDefaultPriceLevel = 1U << 1U,
    kDefaultCurrency = 1U << 2U,
    kDefaultBusinessEvent = 1U << 3U,
    kDefaultHour = 1U << 4U,
    kDefaultInvoiceNeeded = 1U << 5U,
    kDefaultDriver = 1U << 6U,
    kDefaultPaymentTerm = 1U << 7U,
    kDefaultPaymentMethod = 1U << 8U,
    kAllCompanyDefaults = (1U << 9U) - 1U,
};

// The document header as the company defaults fill it.  The document
// editor implements it.
class CompanyHeaderTarget {
public:
    virtual ~CompanyHeaderTarget() = default;
    virtual model::SectionCode Kind() const = 0;
    virtual bool IsHeaderFieldUsed(HeaderField field) const = 0;
    // The positions frame is shown (the discount and level parts).
    virtual bool PositionsShown() const = 0;
    // The date the payment term counts from.
    virtual DateTime DocumentDate() const = 0;
    // The position discount field "edRabat", percent.
    virtual void SetDiscount(Currency percent) = 0;
    virtual void SetPaymentMethod(const std::string& text) = 0;  // "cbSposobZaplaty"
    virtual void SetDriver(const std::string& text) = 0;         // "cbKierowca"
    virtual void SetHour(const std::string& text) = 0;           // "cbGodzina"
    virtual void SetDueDate(DateTime date) = 0;                  // "edTermin"
    // "cbPotrzFakt" by item index; the header reacts to the change.
    virtual void SetInvoiceNeeded(int index) = 0;
    // The document's currency choice; empty: the one-character unknown
    // code was meant.
    virtual void SetCurrency(const std::string& code) = 0;
    // The business event "cbZdarzenie" by its identifier.
    virtual void SetBusinessEvent(const std::string& identifier) = 0;
    // The price level "cbPoziom" by index: a level other than the chosen
    // one is chosen and applied.
    virtual void SetPriceLevel(int index) = 0;
    // The level table the levels index; null: none kept.
    virtual const PriceLevelTable* PriceLevels() const { return nullptr; }
    // The name of the goods being entered; empty: none.
    virtual std::string EnteredGoods() const { return {}; }
};

struct CompanyDefaultsInput {
    store::TBiggerIniFile* Companies = nullptr;  // "adresy"
    std::string Identifier{};
    unsigned Flags = kAllCompanyDefaults;
    const RememberedHeaderValues* Remembered = nullptr;
    LastUsedKeyOptions Keys{};
    // "towary"/"wlpoz": price levels are on.
    bool PriceLevels = false;
    // The level of the goods being entered; -1: the company's levels
    // decide (CompanyLevelForGoods).
    int GoodsLevel = -1;
    // The company's levels per goods folder ("FPoz"); empty: none.
    std::string FolderLevels{};
    // The folder of a goods item in the goods folder tree; null: goods
    // folders are off.
    std::function<std::string(const std::string&)> GoodsFolder{};
    // How the company's discount is read (GetCompanyDiscount): with price
    // levels on, the average of its folder levels instead of "Rab".
    CompanyDiscountOptions Discount{};
};

// Fills the header from the company: each part only when its flag is on
// and its header field is used by the kind.
void ApplyCompanyDefaults(const CompanyDefaultsInput& input, CompanyHeaderTarget& header);

// The level a saved document leaves its counterparty as its usual one: of
// the positions' levels (-1: the base level) the percent met most often,
// to a hundredth of a percent (the first one met on a tie), and the first
// level of the table with that percent, as a level key.  None without
// positions.
std::optional<std::string> CounterpartyLevelKey(const PriceLevelTable& levels, const std::vector<int>& positionLevels);

// The company's levels per goods folder (the packed "FPoz") with its default
// level, the record without a folder, set to the level key (a record is
// added when it has none).  Raises util::ConvertError when the stored text
// does not read.
std::string WithCompanyDefaultLevel(const std::string& folderLevels, const std::string& levelKey);

// The price level of the goods for the company: the level its levels per
// goods folder (folderLevels, the packed "FPoz") give the goods' folder,
// else the default level (a level key: its name when that is unique in
// the table, else its percent); -1 when none matches.  goodsFolder gives
// the folder of a goods item in the goods folder tree; null (goods folders
// off): the record without a folder, the company's default, is asked.
int CompanyLevelForGoods(const std::string& goodsName, const std::string& folderLevels,
                         const std::string& defaultLevelKey, const PriceLevelTable& levels,
                         const std::function<std::string(const std::string&)>& goodsFolder = {});

}  // namespace orv::trade
