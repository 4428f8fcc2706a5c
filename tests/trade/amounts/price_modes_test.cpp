#include "trade/amounts/price_modes.h"

#include "store/text_ini_file.h"

#include <gtest/gtest.h>

namespace orv::trade {
namespace {

using model::SectionCode;

TEST(PriceModes, NewDocumentsStartFromTheOptions)
{
    const PriceModeOptions options;  // netto, zakup-netto, druk-brutto on
    // A purchase starts gross even with zakup-netto on; an order starts net.
    EXPECT_FALSE(DefaultPriceModes(SectionCode::kPurchase, options, false).PurchasePricesNet);
    EXPECT_FALSE(DefaultPriceModes(SectionCode::kPurchase, options, false).NetCalculation);
    EXPECT_TRUE(DefaultPriceModes(SectionCode::kOrder, options, false).PurchasePricesNet);
    // An export invoice prices net whatever "netto" says, when "0 %" exists.
    const PriceModeOptions gross{.SaleNet = false};
    EXPECT_TRUE(DefaultPriceModes(SectionCode::kExportInvoice, gross, true).SalePricesNet);
    EXPECT_FALSE(DefaultPriceModes(SectionCode::kExportInvoice, gross, false).SalePricesNet);
    // Gross sale prices with druk-brutto compute from gross.
    EXPECT_FALSE(DefaultPriceModes(SectionCode::kSalesInvoice, gross, false).NetCalculation);
    EXPECT_TRUE(
        DefaultPriceModes(SectionCode::kSalesInvoice, {.SaleNet = false, .PrintGross = false}, false).NetCalculation);
    // With bills on, sale documents start gross and compute from gross.
    const PriceModes bills = DefaultPriceModes(SectionCode::kSalesInvoice, {.BillsSectionOn = true}, false);
    EXPECT_FALSE(bills.SalePricesNet);
    EXPECT_FALSE(bills.NetCalculation);
    // The waste register always prices net; "Nie zmieniaj" comes from ostatnie.
    EXPECT_TRUE(DefaultPriceModes(SectionCode::kWaste, {.PurchaseNet = false}, false).PurchasePricesNet);
    EXPECT_TRUE(DefaultPriceModes(SectionCode::kReceipt, {.KeepGeneralPrices = true}, false).KeepGeneralPrices);
    // Net pricing follows the side of the kind.
    const PriceModes mixed{.SalePricesNet = false, .PurchasePricesNet = true};
    EXPECT_TRUE(IsNetPricing(SectionCode::kOrder, mixed));
    EXPECT_FALSE(IsNetPricing(SectionCode::kSalesInvoice, mixed));
    EXPECT_EQ(GetPriceCaptions(SectionCode::kSalesInvoice, mixed).PriceColumn, "C. brutto");
    EXPECT_EQ(GetPriceCaptions(SectionCode::kSalesInvoice, mixed).SalePriceLabel, "Cena &sprz. brutto:");
    EXPECT_EQ(GetPriceCaptions(SectionCode::kOrder, mixed).PurchasePriceLabel, "Cena &zak. netto:");
    // Another kind on the same side takes the open document's calculation.
    EXPECT_FALSE(GetNetCalculationForKind(SectionCode::kReceipt, SectionCode::kSalesInvoice, {.NetCalculation = false},
                                          options));
    EXPECT_TRUE(GetNetCalculationForKind(SectionCode::kOrder, SectionCode::kSalesInvoice,
                                         {.PurchasePricesNet = true, .NetCalculation = false}, options));
}

TEST(PriceModes, StoredFlagsRoundTripAndDefaultToTrue)
{
    store::TTextIniFile header("");
    store::TTextIniFile positions("");
    const PriceModes newDoc{.SalePricesNet = false, .NetCalculation = false};
    // Not stored yet: the defaults stay.
    EXPECT_EQ(ReadPriceModes(SectionCode::kSalesInvoice, header, &positions, "k", newDoc), newDoc);
    positions.WriteString("k", "naz", "x");
    // Stored without keys: both true.
    EXPECT_TRUE(ReadPriceModes(SectionCode::kSalesInvoice, header, &positions, "k", newDoc).NetCalculation);
    EXPECT_TRUE(ReadPriceModes(SectionCode::kSalesInvoice, header, &positions, "k", newDoc).SalePricesNet);

    // NDruk false loads gross prices and gross calculation whatever Netto holds.
    header.WriteString("k", "Odbior", "Firma");
    header.WriteString("k", "NDruk", "0");
    header.WriteString("k", "Netto", "1");
    PriceModes read = ReadPriceModes(SectionCode::kSalesInvoice, header, nullptr, "k", {});
    EXPECT_FALSE(read.NetCalculation);
    EXPECT_FALSE(read.SalePricesNet);
    // Writing back removes Netto and keeps NDruk; true flags leave no key.
    WritePriceModes(SectionCode::kSalesInvoice, header, "k", read);
    EXPECT_FALSE(header.ValueExists("k", "Netto"));
    EXPECT_EQ(header.ReadString("k", "NDruk", ""), "0");
    WritePriceModes(SectionCode::kSalesInvoice, header, "k", {.SalePricesNet = false});
    EXPECT_FALSE(header.ValueExists("k", "NDruk"));
    EXPECT_EQ(header.ReadString("k", "Netto", ""), "0");

    // Orders keep only Netto, which also gives the calculation.
    WritePriceModes(SectionCode::kOrder, header, "z", {.SalePricesNet = false, .PurchasePricesNet = false});
    EXPECT_EQ(header.ReadString("z", "Netto", ""), "0");
    EXPECT_FALSE(header.ValueExists("z", "NDruk"));
    header.WriteString("z", "Odbior", "Firma");
    read = ReadPriceModes(SectionCode::kOrder, header, nullptr, "z", {});
    EXPECT_FALSE(read.PurchasePricesNet);
    EXPECT_FALSE(read.NetCalculation);
    // The waste register stores nothing.
    WritePriceModes(SectionCode::kWaste, header, "w", {.PurchasePricesNet = false});
    EXPECT_FALSE(header.SectionExists("w"));
}

TEST(PriceModes, PriceMenuStatesAndChoices)
{
    PriceModeOptions options;
    PriceModes modes;
    // With net sale prices, printing as gross is disabled.
    PriceMenuState state = GetPriceMenuState({.Kind = SectionCode::kSalesInvoice}, modes, options);
    EXPECT_TRUE(state.SaleGross.Visible);
    EXPECT_FALSE(state.PrintGross.Enabled);
    EXPECT_FALSE(state.PurchaseGross.Visible);
    EXPECT_TRUE(GetPriceMenuState({.Kind = SectionCode::kSalesInvoice, .OptionsShown = true}, modes, options)
                    .PurchaseGross.Visible);
    EXPECT_FALSE(GetPriceMenuState({.Kind = SectionCode::kSalesInvoice, .OptionsShown = true, .IssuingRrInvoice = true},
                                   modes, options)
                     .PurchaseGross.Visible);
    state = GetPriceMenuState({.Kind = SectionCode::kOrder}, modes, options);
    EXPECT_TRUE(state.PurchaseGross.Visible);
    EXPECT_FALSE(state.SaleGross.Visible || state.KeepGeneralPrices.Visible);
    EXPECT_FALSE(GetPriceMenuState({.Kind = SectionCode::kEuInvoice, .RateListHasZeroPercent = true}, modes, options)
                     .SaleGross.Visible);
    EXPECT_FALSE(GetPriceMenuState({.Kind = SectionCode::kDeliveryNote, .NoInvoiceNeeded = true}, modes, options)
                     .PrintGross.Visible);

    // "Ceny sprzedaży brutto" switches the document and the option, then the
    // calculation follows (druk-brutto on: from gross).
    PriceMenuResult result =
        ChoosePriceMenuItem(PriceMenuItem::kSaleGross, true, SectionCode::kSalesInvoice, modes, options);
    EXPECT_TRUE(result.ModesSwitched);
    EXPECT_FALSE(modes.SalePricesNet || options.SaleNet || modes.NetCalculation);
    EXPECT_TRUE(GetPriceMenuState({.Kind = SectionCode::kSalesInvoice}, modes, options).PrintGross.Enabled);
    ChoosePriceMenuItem(PriceMenuItem::kPrintGross, false, SectionCode::kSalesInvoice, modes, options);
    EXPECT_FALSE(options.PrintGross);
    EXPECT_TRUE(modes.NetCalculation);
    result = ChoosePriceMenuItem(PriceMenuItem::kKeepGeneralPrices, true, SectionCode::kSalesInvoice, modes, options);
    EXPECT_TRUE(result.KeepPricesMarkChanged && modes.KeepGeneralPrices && options.KeepGeneralPrices);
    EXPECT_TRUE(ChoosePriceMenuItem(PriceMenuItem::kShowOptions, true, SectionCode::kSalesInvoice, modes, options)
                    .ToggleOptions);

    // The options are kept with their defaults left out.
    store::TTextIniFile settings("");
    options.Save(settings);
    EXPECT_EQ(settings.ReadString("inne", "netto", ""), "0");
    EXPECT_FALSE(settings.ValueExists("inne", "zakup-netto"));
    PriceModeOptions loaded;
    loaded.Load(settings);
    EXPECT_FALSE(loaded.SaleNet || loaded.PrintGross);
    EXPECT_TRUE(loaded.KeepGeneralPrices && loaded.PurchaseNet);
}

TEST(PriceModes, InvoiceNeededChoiceSwitchesSalePrices)
{
    const PriceModeOptions options;
    PriceModes modes;
    EXPECT_TRUE(ApplyInvoiceNeededChoice(true, SectionCode::kDeliveryNote, modes, options));
    EXPECT_FALSE(modes.SalePricesNet || modes.NetCalculation);
    EXPECT_FALSE(ApplyInvoiceNeededChoice(true, SectionCode::kDeliveryNote, modes, options));
    EXPECT_TRUE(ApplyInvoiceNeededChoice(false, SectionCode::kDeliveryNote, modes, options));
    EXPECT_TRUE(modes.SalePricesNet && modes.NetCalculation);
}

}  // namespace
}  // namespace orv::trade
