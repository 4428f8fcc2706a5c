#pragma once

// The optional field groups of the positions panel and the layout of the
// panel: two fixed rows (name, quantity, discount; sale price, PKWiU, GTU,
// unit, VAT rate) 31 pixels apart, then the purchase row, the packaging row
// and the single fields four to a row, each only while its group is shown.
// Also which groups a document, the "Opcje »" box and the start-up options
// put into the set, and the wording of the stock labels.

#include "model/section_codes.h"
#include "store/bigger_ini_file.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv::trade {

enum class PositionGroup : std::uint8_t {
    kComponentNavigation = 0,  // "< Powrót", "Składniki >"
    kPurchaseRow = 1,          // purchase price, margin, kind, folder
    kPackagingRow = 2,
    kStockInfo = 3,
    kReservationInfo = 4,
    kCompositeInfo = 5,
    kMarginWarning = 6,
    kDeliveryChoice = 7,
    kPriceLevel = 8,
    kRemarks = 9,
    kOrderAs = 10,
    kProducer = 11,
    kMyRemarks = 12,
    kReservation = 13,
    kWarehouse = 14,
    kSeveralPrices = 15,
    kAttachments = 16,
    kSupplier = 17,
    kAlwaysOrder = 18,
    kAddToTotal = 19,
    kMarketplace = 20,
    kForceLayout = 21,
};

// A set of groups, kept as 32 bits.
class PositionGroupSet {
public:
    constexpr PositionGroupSet() = default;
    constexpr PositionGroupSet(std::initializer_list<PositionGroup> groups)
    {
        for (PositionGroup group : groups)
            bits_ |= Bit(group);
    }

    constexpr bool Has(PositionGroup group) const { return (bits_ & Bit(group)) != 0; }
    constexpr void Set(PositionGroup group, bool shown)
    {
        if (shown)
            bits_ |= Bit(group);
        else
            bits_ &= ~Bit(group);
    }
    constexpr std::uint32_t Bits() const { return bits_; }
    friend constexpr bool operator==(PositionGroupSet, PositionGroupSet) = default;

private:
    static constexpr std::uint32_t Bit(PositionGroup group) { return std::uint32_t{1} << static_cast<int>(group); }
    std::uint32_t bits_ = 0;
};

// The set a new frame starts with.
inline constexpr PositionGroupSet kInitialPositionGroups{PositionGroup::kComponentNavigation,
                                                         PositionGroup::kStockInfo};

// ---- Layout ------------------------------------------------------------------

inline constexpr int kPanelRowPitch = 31;
// The top of an optional row's fields.
constexpr int PanelRowTop(int row) { return row * kPanelRowPitch + 4; }
inline constexpr int kSingleFieldsPerRow = 4;

// The single fields of the optional rows, in their fixed order.
enum class SingleField : std::uint8_t {
    kAttachments,
    kMyRemarks,
    kRemarks,
    kOrderAs,
    kProducer,
    kSupplier,
    kReservation,
    kWarehouse,
    kSeveralPrices,
    kAlwaysOrder,
    kAddToTotal,
    kMarketplace,
};

struct SingleFieldPlace {
    SingleField Field{};
    int Row = 0;
    // 0 to 3 from the left.
    int Column = 0;
    friend bool operator==(const SingleFieldPlace&, const SingleFieldPlace&) = default;
};

enum class NameRowChoice : std::uint8_t { kNone, kDelivery, kWarehouse };
enum class PriceRowChoice : std::uint8_t { kNone, kPriceLevel, kSeveralPrices };

enum class StockLabelsForm : std::uint8_t {
    // Both groups 4 and 5: the left label spans the button row.
    kLeftSpansRow,
    // The left label ends at the quantity field, the right one fills the
    // rest (visible with group 4 or 5).
    kSplit,
};

struct PanelLayout {
    NameRowChoice NameRow = NameRowChoice::kNone;
    PriceRowChoice PriceRow = PriceRowChoice::kNone;
    // The optional row of the purchase and of the packaging fields.
    std::optional<int> PurchaseRow{};
    std::optional<int> PackagingRow{};
    std::vector<SingleFieldPlace> SingleFields{};
    int Rows = 2;
    // Rows × 31 − 8.
    int Height = 2 * kPanelRowPitch - 8;
    bool NavigationVisible = false;
    StockLabelsForm StockLabels = StockLabelsForm::kSplit;
    bool RightStockLabelVisible = false;
    bool MarginWarningVisible = false;
};

PanelLayout ArrangePositionFields(PositionGroupSet set);

// ---- Which groups are shown --------------------------------------------------

// The options the groups depend on.
struct PositionGroupOptions {
    bool StockModule = false;          // the stock module is installed
    bool KeepStock = false;            // "towary"/"wlmag"
    bool ComponentsOn = true;          // "towary"/"wlsklad"
    bool DeliveryChoiceOn = true;      // "towary"/"dostawa"
    bool PriceLevels = false;          // "towary"/"wlpoz"
    bool UserMayPriceLevels = true;    // right 9 of the logged-in user
    bool OrderRemarks = true;          // "inne"/"pozuwagi-zam"
    bool DeliveryNoteRemarks = false;  // "inne"/"pozuwagi-dow"
    bool OrderAs = true;               // "inne"/"pozjako-zam"
    bool MyRemarks = false;            // "towary"/"uwagi"
    bool Attachments = false;          // "towary"/"zalacz"
    bool AddToTotal = false;           // "towary"/"dolicz"
    bool MarketplaceLink = false;
    int WarehouseCount = 1;  // entries of "towary"/"magazynow"
    int PriceNameCount = 1;  // entries of "towary"/"cen"

    // Deliveries are kept: the stock module, "wlmag" and "dostawa" are on.
    bool DeliveriesKept() const { return StockModule && KeepStock && DeliveryChoiceOn; }
};

// The groups of start-up: component navigation, stock information, the
// delivery choice, attachments, warehouses and several prices.
PositionGroupSet ApplyStartupGroups(PositionGroupSet set, const PositionGroupOptions& options);

// The entry the panel edits.
struct PositionGroupContext {
    model::SectionCode Kind = model::SectionCode::kSalesInvoice;
    // The goods card (section 100) is open.
    bool GoodsCard = false;
    // "Opcje »" is checked.
    bool OptionsChecked = false;
    // The order button of the header applies to the kind.
    bool OrderButtonApplies = false;
    // The collective order entry is open.
    bool CollectiveOrderOpen = false;
    // Cost estimates are in use (section 4 on with one stored, or current).
    bool CostEstimatesInUse = false;
};

// Whether the open document keeps a remarks text per position.
bool UsesPositionRemarks(model::SectionCode kind, const PositionGroupOptions& options);

// Group 8, the price-level choice: levels on ("towary"/"wlpoz"), the user
// may use them, and the kind is none of 6, 11, 100 and 204.
bool HasPriceLevels(const PositionGroupContext& context, const PositionGroupOptions& options);

// The groups of the entry's own fields that follow the opened entry: the
// packaging row (2), remarks (9), order-as (10), attachments (16), always
// order (18), add to total (19) and the marketplace (20).
PositionGroupSet ApplyEntryFieldGroups(PositionGroupSet set, const PositionGroupContext& context,
                                       const PositionGroupOptions& options);

// The groups that follow the opened entry: those above and the price level
// (8), producer (11), reservation (13) and supplier (17), which the price,
// stock and collective-order parts keep as they change; group 1 and 12
// follow "Opcje »".
PositionGroupSet ApplyDocumentGroups(PositionGroupSet set, const PositionGroupContext& context,
                                     const PositionGroupOptions& options);

// The options of the entry's own groups as the company settings
// ("ovconfig") hold them: the remarks of orders and delivery notes, the
// order-as names, my remarks, the goods' attachments and "Nie doliczaj".
// The marketplace link is not read: the program has no marketplace yet.
PositionGroupOptions ReadPositionGroupOptions(store::TBiggerIniFile& settings);

// The remembered "Opcje »" of an entry: on always for orders, purchases and
// the waste register; else "ostatnie"/"pokZakT" on the goods card and
// "ostatnie"/"pokZakF" otherwise, both defaulting to "towary"/"foldery".
bool InitialOptionsChecked(model::SectionCode kind, bool goodsCard, store::TBiggerIniFile& settings);

struct OptionsClickOptions {
    // The click was made by the settings action: nothing is remembered.
    bool FromSettings = false;
};

// "Opcje »" changed to context.OptionsChecked: groups 1, 12, 18 and 20
// follow it, and its state is remembered where the kind remembers one.
PositionGroupSet ApplyOptionsCheck(PositionGroupSet set, const PositionGroupContext& context,
                                   const PositionGroupOptions& options, store::TBiggerIniFile& settings,
                                   OptionsClickOptions click = {});

// ---- Stock labels ------------------------------------------------------------

struct StockLabelTexts {
    std::string Left{};
    std::string Right{};
};
StockLabelTexts FormatStockInfo(PositionGroupSet set, std::string_view first, std::string_view second,
                                std::string_view third);

}  // namespace orv::trade
