#pragma once

// The price modes of the open document: whether sale prices and purchase
// prices are entered net or gross, whether the document is computed (and
// printed) from net or from gross amounts, and whether the prices typed in
// it leave the goods' general prices alone.  The defaults of a new document
// come from the company options; a stored document keeps its modes in the
// header keys "Netto" and "NDruk".  Also the rules of the price menu "Ceny"
// and of the "Potrzebna faktura" choice that switch them.

#include "model/kind_traits.h"
#include "model/section_codes.h"
#include "store/bigger_ini_file.h"

#include <string>
#include <string_view>

namespace orv::trade {

struct PriceModes {
    bool SalePricesNet = true;
    bool PurchasePricesNet = true;
    bool NetCalculation = true;
    // "Nie zmieniaj ogólnych cen".
    bool KeepGeneralPrices = false;
    friend bool operator==(const PriceModes&, const PriceModes&) = default;
};

// The company options behind the modes of new documents.
struct PriceModeOptions {
    // "inne"/"netto": new sale documents use net sale prices.
    bool SaleNet = true;
    // "inne"/"zakup-netto": new purchase-side documents use net purchase
    // prices.
    bool PurchaseNet = true;
    // "inne"/"druk-brutto": with gross sale prices, compute and print from
    // gross amounts.
    bool PrintGross = true;
    // "ostatnie"/"NieZmOgCen".
    bool KeepGeneralPrices = false;
    // The bills section (5) is switched on.
    bool BillsSectionOn = false;

    // The four stored options; the section on/off state stays as it is.
    void Load(store::TBiggerIniFile& settings);
    void Save(store::TBiggerIniFile& settings) const;
};

// The entered price of a position of the kind is net.
bool IsNetPricing(model::SectionCode kind, const PriceModes& modes);
bool ComputeNetCalculation(bool saleNet, bool purchaseNet, model::SectionCode kind, const PriceModeOptions& options);
// The modes of a new document of the kind.  rateListHasZeroPercent: the VAT
// list has "0 %" (export and EU invoices then always price net).
PriceModes DefaultPriceModes(model::SectionCode kind, const PriceModeOptions& options, bool rateListHasZeroPercent);
// The calculation for a document of the kind next to the open one: the open
// document's when both are on the same side, else computed from its prices.
bool GetNetCalculationForKind(model::SectionCode kind, model::SectionCode openKind, const PriceModes& open,
                              const PriceModeOptions& options);

// The stored modes of a document.  Defaults stay when the kind stores none
// (the waste register) or the document is not stored yet (its header has no
// "Odbior" and its positions no "naz"; positions may be none).
PriceModes ReadPriceModes(model::SectionCode kind, store::TBiggerIniFile& header, store::TBiggerIniFile* positions,
                          std::string_view key, const PriceModes& defaults);
// Writes "Netto" and "NDruk" (each only while false) for the kind.
void WritePriceModes(model::SectionCode kind, store::TBiggerIniFile& header, std::string_view key,
                     const PriceModes& modes);

// The captions that follow the modes.
struct PriceCaptions {
    std::string SalePriceLabel{};      // "Cena &sprz. netto:" or "Cena &sprz. brutto:"
    std::string PurchasePriceLabel{};  // "Cena &zak. netto:" or "Cena &zak. brutto:"
    std::string PriceColumn{};         // "C. netto" or "C. brutto"
};
PriceCaptions GetPriceCaptions(model::SectionCode kind, const PriceModes& modes);
// After a switch of modes the open document is repriced ("Nowe ceny") for
// these kinds (1 to 8, 10, 12, 13 and the goods card); a purchase renews its
// cost frame instead.
bool RepricesOnModeChange(model::SectionCode kind);

// ---- The price menu "Ceny" ---------------------------------------------------

enum class PriceMenuItem {
    kKeepGeneralPrices,  // "Nie zmieniaj ogólnych cen"
    kPurchaseGross,      // "Ceny zakupu brutto"
    kSaleGross,          // "Ceny sprzedaży brutto"
    kPrintGross,         // "Drukuj ceny sprzedaży jako brutto"
    kShowOptions,        // "Pokaż opcje"
};

struct PriceMenuContext {
    model::SectionCode Kind = model::SectionCode::kSalesInvoice;
    // "Opcje »" of the positions frame is checked.
    bool OptionsShown = false;
    // An RR invoice is being issued.
    bool IssuingRrInvoice = false;
    // The VAT list has "0 %".
    bool RateListHasZeroPercent = false;
    // "Potrzebna faktura" applies to the document and is set to "Bez".
    bool NoInvoiceNeeded = false;
};

struct PriceMenuItemState {
    bool Visible = true;
    bool Checked = false;
    bool Enabled = true;
};

struct PriceMenuState {
    PriceMenuItemState KeepGeneralPrices{};
    PriceMenuItemState PurchaseGross{};
    PriceMenuItemState SaleGross{};
    PriceMenuItemState PrintGross{};
    PriceMenuItemState ShowOptions{};
};

// The items as the menu opens.
PriceMenuState GetPriceMenuState(const PriceMenuContext& context, const PriceModes& modes,
                                 const PriceModeOptions& options);

// What choosing an item changed.
struct PriceMenuResult {
    // The calculation was computed again and the captions are to be renewed
    // with repricing (the three price items).
    bool ModesSwitched = false;
    // The strike-out mark of the price labels is to be renewed.
    bool KeepPricesMarkChanged = false;
    // "Opcje »" is to be toggled.
    bool ToggleOptions = false;
};
// Applies a chosen item, checked being its state after the click: the
// price items set the document's flag and the option likewise, then the
// calculation is computed again for the kind.
PriceMenuResult ChoosePriceMenuItem(PriceMenuItem item, bool checked, model::SectionCode kind, PriceModes& modes,
                                    PriceModeOptions& options);

// "Potrzebna faktura" of a delivery note chose "Bez" (noInvoice) or another
// item.  True when a flag changed (the captions are renewed then).
bool ApplyInvoiceNeededChoice(bool noInvoice, model::SectionCode kind, PriceModes& modes,
                              const PriceModeOptions& options);

}  // namespace orv::trade
