// Composite goods: the goods card of an office set drilled into its
// components (level 1), and further into its writing set (level 2); an
// invoice with a composite position and its totals by rate.

#include "gallery_company.h"
#include "gallery_editor.h"
#include "gallery_scenes.h"
#include "quiet_prompts.h"

#include "controls/grids/vst_grid.h"
#include "store/sqlite_big_ini.h"
#include "store/sqlite_file.h"
#include "trade/amounts/vat_rates.h"
#include "trade/composites/component_records.h"
#include "trade/composites/component_walks.h"
#include "trade/composites/composite_pricing.h"
#include "trade/documents/header_fields.h"
#include "trade/editor/ui/document_editor.h"
#include "trade/editor/ui/features/composites_feature.h"
#include "trade/editor/ui/goods_card/goods_card.h"
#include "trade/goods/goods_queries.h"
#include "trade/goods/goods_save.h"
#include "trade/positions/ui/positions_frame.h"
#include "trade/records/document_record.h"
#include "trade/stock/delivery_list.h"
#include "trade/stock/delivery_utils.h"
#include "trade/stock/used_deliveries.h"
#include "util/amounts/currency.h"
#include "util/dates/date_time.h"
#include "util/folders/folder_tree.h"

#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace orv;
using namespace orv::literals;
using orv::gallery::Present;

// A goods item with its unit, rate and one delivery of the stock and
// price.
void StoreGoods(store::TBiggerIniFile& goods, const std::string& name, const char* unit, const std::string& rate,
                double stock, double price)
{
    // The delivery list is built in memory and saved as one string under "dost", beside the unit
    // and the rate. The goods name serves both as the list's Towar and as the record's key.
    trade::TDostawyLista list;
    list.Towar = name;
    // The list keeps ownership of the delivery, and the pointer is only used to fill it in.
    trade::TDostawa* delivery = list.AddDelivery("", util::EncodeDate(2026, 12, 1));
    // Zeros are written like other values: a set stored with stock 0 and price 0 still gets its
    // one delivery.
    delivery->SetQuantity(0, false, Currency::FromDouble(stock));
    delivery->SetPrice({}, Currency::FromDouble(price));
    goods.WriteString(name, "jm", unit);
    // The rate is stored as a label, not a number. Besides "23 %" and "8 %" the sets use
    // "Składniki" here.
    goods.WriteString(name, "vat", rate);
    goods.WriteString(name, "dost", list.GetAsString());
}

// The components of a composite in the goods record.
void StoreComponents(store::TBiggerIniFile& goods, const std::string& name,
                     const std::vector<std::pair<std::string, double>>& components)
{
    trade::TSkladnikiLista list;
    for (const auto& [component, quantity] : components) {
        trade::TSkladnik* item = list.AddComponent();
        // A component refers to its goods by name alone, so the text must match the key used in
        // StoreGoods.
        item->Name = component;
        item->Quantity = Currency::FromDouble(quantity);
    }
    goods.WriteString(name, "sklad", list.SaveToString(trade::ComponentForm::kGoods));
}

// Stores five goods forming a set within a set, wires up the services that the goods card needs,
// then drills down with the same button twice and presents each level. The services refer to one
// another, so they are built in steps, and all are declared before the card that uses them.
void Components()
{
    QTemporaryDir folder;
    store::TSqliteFile database(std::filesystem::path(folder.path().toStdString()) / "data.db");
    store::TSqliteBiggerIniFile goods(database, "towary"), settings(database, "ovconfig");
    const std::string set = "Zestaw biurowy"_w;
    const std::string writing = "Zestaw piśmienniczy"_w;
    StoreGoods(goods, "Długopis żelowy"_w, "szt.", "23 %", 120, 3.5);
    StoreGoods(goods, "Ołówek HB"_w, "szt.", "23 %", 200, 1.2);
    StoreGoods(goods, "Kalendarz książkowy 2027"_w, "szt.", "8 %", 35, 24.9);
    StoreGoods(goods, writing, "kpl.", "23 %", 0, 0);
    // The outer set takes its rate from its components, while the writing set above has a rate of
    // its own.
    StoreGoods(goods, set, "kpl.", "Składniki"_w, 4, 0);
    StoreComponents(goods, writing, {{"Długopis żelowy"_w, 2}, {"Ołówek HB"_w, 3}});
    // Sets can nest. By the delivery prices stored above, a writing set comes to 2 × 3.50 + 3 ×
    // 1.20 = 10.60, and an office set to 10.60 + 24.90 = 35.50.
    StoreComponents(goods, set, {{writing, 1}, {"Kalendarz książkowy 2027"_w, 1}});

    util::TTrTree tree;
    // Components and sets alike go into the tree, straight under the root.
    for (const std::string& name : {"Długopis żelowy"_w, "Ołówek HB"_w, "Kalendarz książkowy 2027"_w, writing, set})
        tree.Root().Values().Add(name);
    std::string orderedOnly;
    // Starts with the goods store only. Deliveries and Pricing are added below, once the objects
    // behind them exist.
    trade::TSkladnikiUtils components(
        trade::CompositeServices{.Goods = [&goods]() -> store::TBiggerIniFile* { return &goods; }});
    trade::GoodsQueries queries(trade::GoodsQuerySources{
        .Goods = [&goods]() -> store::TBiggerIniFile* { return &goods; },
        .Tree = [&tree] { return &tree; },
        .OrderedOnly = [&orderedOnly] { return &orderedOnly; },
        .Options = {},
        .Open = {},
        .HasComponents = [&components](std::string_view name) { return components.HasComponents(name); },
        .SearchResult = {},
        .Stock = {}});
    const trade::GoodsSaveLinks links{.Queries = &queries, .Tree = &tree, .OrderedOnly = &orderedOnly};
    gallery::QuietPrompts prompts;
    // This rate lookup gives one fixed value for every label, unlike the one in CompositeInvoice,
    // which asks the rate list.
    trade::TDostawyUtils deliveries({.Goods = [&goods]() -> store::TBiggerIniFile& { return goods; },
                                     .VatRate = [](std::string_view) { return Currency::FromRaw(2300); }},
                                    trade::DefaultStockRules(), &prompts);
    // The components are priced from the deliveries of the working set.
    components.Services().Deliveries = [&deliveries]() -> trade::TDostawyListaLista* { return &deliveries.Working(); };
    // A composite component is priced by its own components.
    trade::CompositeCalculator pricing(components);
    // The calculator is built on the components, and the components point back to the calculator.
    // Neither can be complete first, so this link is closed afterwards.
    components.Services().Pricing = &pricing;
    trade::VatRateList rates;
    {
        trade::ui::TGoodsCard card({.Goods = &goods,
                                    .Settings = &settings,
                                    .Database = &database,
                                    .Rates = &rates,
                                    .Prompts = &prompts,
                                    .Deliveries = &deliveries,
                                    .Links = &links,
                                    .Composites = &components},
                                   set);
        card.resize(1000, 560);
        card.show();
        // Lets the pending show and layout events run, so that the button is in place for the
        // click.
        QApplication::processEvents();
        trade::ui::TPozycje& frame = *card.Pozycje();
        // Level 1: the set's components; the writing set selected.
        QTest::mouseClick(frame.btnSkladniki(), Qt::LeftButton);
        QApplication::processEvents();
        // The button opens the components of the selected row, so the selection must be settled
        // before the second click.
        frame.Grid()->SetSelection({.Left = 0, .Top = 1, .Right = 0, .Bottom = 1});
        QApplication::processEvents();
        Present(&card, "goods-card-components");
        // Level 2: the writing set's components.
        QTest::mouseClick(frame.btnSkladniki(), Qt::LeftButton);
        QApplication::processEvents();
        Present(&card, "goods-card-components-level2");
        card.Release();
    }
}

// An invoice selling two office sets and a pen: the set's price and VAT
// come from its components, and the totals split it into its rates.
void CompositeInvoice()
{
    // The goods table below is opened on this scene's own database, so documents and goods share
    // one file.
    gallery::EditorScene stores("faktury", "faktpoz");
    store::TSqliteBiggerIniFile goods(stores.Database, "towary");
    const std::string set = "Zestaw biurowy"_w;
    const std::string pen = "Długopis żelowy"_w;
    StoreGoods(goods, pen, "szt.", "23 %", 120, 3.5);
    StoreGoods(goods, "Kalendarz książkowy 2027"_w, "szt.", "8 %", 35, 24.9);
    StoreGoods(goods, set, "kpl.", "Składniki"_w, 0, 0);
    // A flat set this time: two pens and a calendar, with no set inside it.
    StoreComponents(goods, set, {{pen, 2}, {"Kalendarz książkowy 2027"_w, 1}});

    trade::VatRateList rates;
    gallery::QuietPrompts prompts;
    trade::TDostawyUtils deliveries({.Goods = [&goods]() -> store::TBiggerIniFile& { return goods; },
                                     .VatRate = [&rates](std::string_view label) { return rates.ValueByName(label); }},
                                    trade::DefaultStockRules(), &prompts);
    // The deliveries exist already, so they can be passed at once. Only the pricing has to wait,
    // as it is built on this object.
    trade::TSkladnikiUtils components(
        trade::CompositeServices{.Goods = [&goods]() -> store::TBiggerIniFile* { return &goods; },
                                 .Rates = [&rates] { return &rates; },
                                 .Deliveries = [&deliveries]() -> trade::TDostawyListaLista* {
                                     return &deliveries.Working();
                                 }});
    trade::CompositeCalculator pricing(components);
    // Closes the loop between the two objects, which could not be done in either constructor.
    components.Services().Pricing = &pricing;

    trade::HeaderFieldTable fields(trade::HeaderFieldSettings{}, [](model::SectionCode) { return true; });
    trade::DocumentRecordContext context;
    context.Kind = model::SectionCode::kSalesInvoice;
    context.Fields = &fields;
    context.Rates = &rates;
    // A ready sample invoice supplies the rest of the document. Its positions and quantities are
    // replaced below.
    trade::DocumentRecord record = gallery::ElektroMaxInvoice(stores.Companies);
    // 2 × 3,50 + 24,90 = 31,90 net a set.
    record.Positions = {{.Name = set, .Price = Currency::FromDouble(31.9), .VatLabel = "Składniki"_w},
                        {.Name = pen, .Price = Currency::FromDouble(3.5), .VatLabel = "23 %"}};
    // Quantities are kept apart from the positions and matched by order: 2 sets and 10 pens. Net,
    // that is 2 × 31.90 + 10 × 3.50 = 98.80. By rate, the calendars give 2 × 24.90 = 49.80 at 8 %,
    // and the pens 2 × 7.00 + 35.00 = 49.00 at 23 %.
    record.UsedDeliveries = trade::PackPositionQuantities({Currency::FromUnits(2), Currency::FromUnits(10)});
    // The key runs together 2026, 12 and the number 8/12/2026.
    const std::string key = "2026128/12/2026";
    // Written before the editor is made, because the editor is given only the key and the stores
    // and takes the document from there.
    record.Write(context, stores.Header, &*stores.Positions, key);

    trade::ui::TDocumentEditor editor({.Stores = stores.Stores(),
                                       .Prompts = &prompts,
                                       .Rates = &rates,
                                       .Goods = &goods,
                                       .Fields = &fields,
                                       .Context = context,
                                       .Features = {trade::ui::CompositesFeature::Factory(components)}},
                                      key);
    gallery::ShowEditor(editor);
    Present(&editor, "invoice-composite-position");
}

void ComponentsTopic()
{
    // Each of the two scenes builds its own stores and services, so neither relies on what the
    // other left.
    Components();
    CompositeInvoice();
}

}  // namespace

// Two pictures come from Components and one from CompositeInvoice.
ORV_GALLERY_TOPIC(components, 3, ComponentsTopic);
