#pragma once

// The rules behind the fields of the positions panel that are more than
// "write the field into the row": the unit's trailing full stop, the PKWiU
// mask and the VAT rate proposed from a PKWiU code, the PKWiU field's place
// in the tab order, the correction reason that position changes fill in,
// the position kind, the packaging count and "Zamów jako" standing in for a
// missing name.

#include "model/section_codes.h"
#include "util/amounts/currency.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv::trade {

// "cbJm" left: one trailing "." removed.
std::string RemoveTrailingFullStop(std::string unit);

// ---- PKWiU -------------------------------------------------------------------

struct PkwiuOptions {
    // "inne"/"symb-wlasny": the field holds the company's own symbol.
    bool OwnSymbol = false;
    std::string OwnCaption{};  // "inne"/"symb-naz"
    std::string OwnMask{};     // "inne"/"symb-form"
};

struct PkwiuField {
    std::string Caption{};
    std::string Mask{};
};
// "PKWi&U" with the mask "nn.nn.nn-nn.nn", or the own symbol's caption and
// mask.
PkwiuField GetPkwiuField(const PkwiuOptions& options);

struct PkwiuMaskInput {
    // The last key pressed in the field was Backspace: no literal is added
    // after the typed text.
    bool AfterBackspace = false;
};
// The typed text through the mask.  A mask beginning with "n" leaves a text
// whose first character is no digit as typed; an empty mask changes nothing.
std::string ApplyPkwiuMask(std::string_view text, std::string_view mask, PkwiuMaskInput input = {});

struct PkwiuTabStopContext {
    model::SectionCode Kind = model::SectionCode::kSalesInvoice;
    bool OwnSymbol = false;
    bool AskPkwiu = true;           // "inne"/"przyppkwiu"
    bool SkipForDefaultVat = true;  // "inne"/"wylpkwiud"
    std::string DefaultVat{};       // "inne"/"domyslnyvat" (default "23 %")
    std::string DefaultVat2{};      // "inne"/"domyslnyvat2"
    std::string ChosenVat{};
};
bool IsPkwiuTabStop(const PkwiuTabStopContext& context);

// The PKWiU-to-VAT list of the printouts' side.
class PkwiuVatLookup {
public:
    virtual ~PkwiuVatLookup() = default;
    // The VAT label of a PKWiU code; none when the code is not listed.
    [[nodiscard]] virtual std::optional<std::string> FindVatForPkwiu(std::string_view code) const = 0;
};

struct VatProposalContext {
    bool EntryOpen = false;
    bool ProposeVat = true;  // "towary"/"uzup-vat"
    bool OwnSymbol = false;
    // The chosen VAT label ("Składniki" proposes nothing).
    std::string ChosenVat{};
    // Group 19 is shown, "Dolicz" takes input and its text.
    bool AddToTotalShown = false;
    bool AddToTotalEnabled = false;
    std::string AddToTotal{};
};
// The VAT label proposed when the PKWiU field is left: the listed rate of
// the code (its empty mask cleared), when it differs from the chosen one.
[[nodiscard]] std::optional<std::string> ProposeVatForPkwiu(std::string_view code, const VatProposalContext& context,
                                                            const PkwiuVatLookup& lookup);

// ---- Correction reason -------------------------------------------------------

// The reasons a correction offers by default.
std::vector<std::string> DefaultCorrectionReasons();
// After the PKWiU, unit or VAT field is left: an empty reason becomes the
// first entry of the list holding "Pomyłka"; none when nothing changes.
[[nodiscard]] std::optional<std::string> ReasonAfterPositionChange(std::string_view reason,
                                                                   const std::vector<std::string>& list);
// After the quantity is left: an empty reason becomes "Zwrot towaru" when
// the row had more in the corrected invoice than is typed now.
[[nodiscard]] std::optional<std::string> ReasonAfterQuantityExit(std::string_view reason, Currency sourceQuantity,
                                                                 Currency typedQuantity);

// ---- Position kind -----------------------------------------------------------

enum class PositionKind : std::uint8_t { kGoods = 1, kService = 2, kOutsideOffer = 3 };

// The items of "Rodzaj": "Towar" (left out where the goods are not offered),
// "Usługa", "Spoza oferty".
class PositionKindList {
public:
    explicit PositionKindList(bool withGoods = true) : withGoods_(withGoods) {}
    bool HasGoodsKind() const { return withGoods_; }
    std::vector<std::string> Items() const;
    int IndexOf(PositionKind kind) const;
    PositionKind KindAt(int index) const;

private:
    bool withGoods_;
};

struct PositionKindFacts {
    bool GoodsExists = false;
    bool GoodsIsService = false;
    // The service check applies (not on the goods card, or while it is
    // loaded or components are edited).
    bool ServiceCheckApplies = true;
    // The kind the list shows now.
    PositionKind Shown = PositionKind::kGoods;
    // The name is in the list of names outside the offer.
    bool NameOutsideOffer = false;
    std::string Name{};
};
PositionKind DeterminePositionKind(const PositionKindFacts& facts);

// ---- Display formats that follow the unit -----------------------------------

struct QuantityFormats {
    // The quantity and the reservation: ",0.### " and the unit.
    std::string Quantity{};
    int QuantityDecimals = 2;
    // The discount in percent, or where it adds stock ("Dodaj:") in the
    // quantity's format.
    std::string Discount{};
    int DiscountDecimals = 2;
    friend bool operator==(const QuantityFormats&, const QuantityFormats&) = default;
};
struct QuantityFormatOptions {
    bool DiscountAddsStock = false;
    // "towary"/"ilosc3".
    bool ThreeDecimals = false;
};
QuantityFormats GetQuantityFormats(std::string_view unit, QuantityFormatOptions options);

// ---- Packaging and "Zamów jako" ----------------------------------------------

// The packages of a quantity: the quantity itself without a packaging record
// of the goods; else whole packages of unitsPerPackage, rounded up (0 for 0
// units per package).
Currency DefaultPackageCount(Currency quantity, std::optional<Currency> unitsPerPackage);

// The name "Zamów jako" gives an unnamed position before it is added; none
// when the name stays.
[[nodiscard]] std::optional<std::string> NameFromOrderAs(std::string_view name, std::string_view orderAs);

}  // namespace orv::trade

namespace orv::trade {

// ---- Control states for the current position ----------------------------------

struct ControlStateContext {
    bool GoodsCard = false;
    // 0: the document itself.
    int ComponentLevel = 0;
    // The goods of the position is composite.
    bool Composite = false;
    bool PriceLocked = false;
    // The VAT choice is "Składniki".
    bool VatIsComponents = false;
    // The positions were taken over into a derived document.
    bool PositionsLocked = false;
    bool Correction = false;
    bool QuantityTakesInput = true;
    int WarehouseCount = 1;
    PositionKind Kind = PositionKind::kGoods;
    // "towary"/"uzup-nazwe".
    bool NameCompletion = true;
    // Component navigation (group 0) is on.
    bool ComponentNavigation = false;
};

struct PositionControlStates {
    bool SalePrice = true;
    bool Margin = true;
    bool PurchasePrice = true;
    bool PriceLevel = true;
    bool Add = true;
    bool Remove = true;
    bool Import = true;
    bool Reservation = true;
    bool NameDropButton = true;
    bool NameCompletion = true;
    bool Packaging = true;
    bool AddToTotal = true;
    bool Warehouse = true;
    // The discount field is "Dodaj:" and adds stock.
    bool DiscountAddsStock = false;
    bool BackBold = false;
    bool ComponentsBold = false;
    // Why positions cannot be added (and imported), or removed; empty while
    // they can.
    std::string AddHint{};
    std::string RemoveHint{};
    friend bool operator==(const PositionControlStates&, const PositionControlStates&) = default;
};

PositionControlStates GetPositionControlStates(const ControlStateContext& context);

}  // namespace orv::trade
