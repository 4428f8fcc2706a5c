// The entry panel tells what was done in each field through one signal of
// its own, and the price fields' owner runs its steps in a stated order.

#include "trade/positions/ui/positions_frame.h"

#include "controls/fields/my_calc.h"
#include "controls/fields/my_combo_box.h"
#include "controls/memos/memo2.h"
#include "positions/fake_positions_host.h"
#include "trade/positions/ui/position_field_handlers.h"
#include "trade_test_support.h"
#include "util/amounts/amounts.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace orv::trade::ui {
namespace {

using namespace orv::literals;

// What a listener heard, as text.
std::string Told(Currency value) { return util::FormatAmount(value); }
// GoogleTest compares plain strings here, so every value a signal carries is turned into text by
// the overload that matches its type exactly.
std::string Told(const std::string& text) { return text; }
// A bare character pointer would land in this overload and not in the text one, since pointer to
// bool is a built-in conversion and beats building a std::string. Text has to arrive as a real
// std::string.
std::string Told(bool on) { return on ? "tak" : "nie"; }
std::string Told(int index) { return std::to_string(index); }
// The kind is written as its enumerator's number, so an expected text such as "kind 2" changes if
// the enumerators are renumbered.
std::string Told(PositionKind kind) { return "kind " + std::to_string(static_cast<int>(kind)); }
// Chosen when a signal has no arguments: the empty pack expands to Told(), so the emission still
// leaves one entry to count.
std::string Told() { return "(told)"; }

using Heard = std::vector<std::string>;
using Listen = std::function<void(TPozycje&, Heard&)>;

// Records every emission of the panel's signal.
template <typename... Args> Listen Hear(void (TPozycje::*signal)(Args...))
{
    // The signal pointer is captured by value because the returned listener is stored in a table
    // and called long after Hear has returned.
    return [signal](TPozycje& frame, Heard& heard) {
        // All arguments go into a single Told call, so a signal with two or more arguments would
        // not compile without a matching overload. The panel is both sender and context, which
        // ends the connection with the panel.
        QObject::connect(&frame, signal, &frame, [&heard](Args... values) { heard.push_back(Told(values...)); });
    };
}

// The user's choice of an item in a drop-down list, as the list tells it
// (fields of hidden groups included).
void Choose(controls::TMyComboBox* combo, int index)
{
    // The index is set before the signal goes out, so that a slot reading the list finds the new
    // item. Qt emits activated only for a user's own choice, not for an index set by code, hence
    // the emission by hand.
    combo->SetItemIndex(index);
    emit combo->activated(index);
}

// One case of the table: Edit changes a field, Listener records the signal expected for it, and
// Wanted is the text of the single emission.
struct PanelEdit {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* Name;
    std::function<void(TPozycje&)> Edit;
    Listen Listener;
    std::string Wanted;
};

// GoogleTest prints the parameter of a case with this operator; without it a failure would show
// the struct as raw bytes.
std::ostream& operator<<(std::ostream& out, const PanelEdit& edit) { return out << edit.Name; }

// The listener is already attached when an Edit runs, so any set-up inside an Edit must not emit
// the awaited signal itself. Amounts are expected with a decimal comma and two places, so 2.5 is
// told as "2,50". The three packaging amounts share one signal without arguments.
const PanelEdit kEdits[] = {
    {"Name", [](TPozycje& f) { f.cbNazwa()->SetWindowText("Deska"); }, Hear(&TPozycje::nameEdited), "Deska"},
    {"Quantity", [](TPozycje& f) { f.edIlosc()->SetValue(Currency::FromDouble(2.5)); }, Hear(&TPozycje::quantityEdited),
     "2,50"},
    {"Discount", [](TPozycje& f) { f.edRabat()->SetValue(Currency::FromUnits(7)); }, Hear(&TPozycje::discountEdited),
     "7,00"},
    {"Price", [](TPozycje& f) { f.edSprzedaz()->SetValue(Currency::FromDouble(12.34)); }, Hear(&TPozycje::priceEdited),
     "12,34"},
    {"PurchasePrice", [](TPozycje& f) { f.edZakup()->SetValue(Currency::FromUnits(9)); },
     Hear(&TPozycje::purchasePriceEdited), "9,00"},
    {"Margin", [](TPozycje& f) { f.edMarza()->SetValue(Currency::FromUnits(30)); }, Hear(&TPozycje::marginEdited),
     "30,00"},
    {"Pkwiu", [](TPozycje& f) { f.cbPKWiU()->SetWindowText("16.10.10"); }, Hear(&TPozycje::pkwiuEdited), "16.10.10"},
    {"Gtu",
     [](TPozycje& f) {
         // Index 1 is expected to be the item added here, so the case relies on the list already
         // holding exactly one item.
         f.cbGTU()->addItem("GTU_06");
         Choose(f.cbGTU(), 1);
     },
     Hear(&TPozycje::gtuChosen), "GTU_06"},
    {"Unit", [](TPozycje& f) { f.cbJm()->SetWindowText("kg"); }, Hear(&TPozycje::unitEdited), "kg"},
    {"Rate",
     [](TPozycje& f) {
         // Two items are added and index 1 must tell "8%", so this list has to start out empty.
         f.cbStawkaVAT()->addItem("23%");
         f.cbStawkaVAT()->addItem("8%");
         Choose(f.cbStawkaVAT(), 1);
     },
     Hear(&TPozycje::rateChosen), "8%"},
    {"Remark", [](TPozycje& f) { f.cbUwagi()->SetWindowText("Pilne"); }, Hear(&TPozycje::remarkEdited), "Pilne"},
    {"OrderAs", [](TPozycje& f) { f.cbZamowJako()->SetWindowText("Deska sosnowa"); }, Hear(&TPozycje::orderAsEdited),
     "Deska sosnowa"},
    {"AlwaysOrder", [](TPozycje& f) { Choose(f.cbZawszeZamawiaj(), 1); }, Hear(&TPozycje::alwaysOrderChosen), "nie"},
    {"Kind",
     [](TPozycje& f) {
         // Setting the kind from code has to stay silent, or the choice below would be the second
         // emission. Index 1 is expected as kind number 2, so a position in the list is not the
         // enumerator's value.
         f.SetPositionKind(PositionKind::kGoods);
         Choose(f.cbRodzaj(), 1);
     },
     Hear(&TPozycje::kindChosen), "kind 2"},
    {"PackagingName", [](TPozycje& f) { f.cbOpakowanie()->SetWindowText("Paleta"); },
     Hear(&TPozycje::packagingNameEdited), "Paleta"},
    {"PackageCount", [](TPozycje& f) { f.edIloscOpakowan()->SetValue(Currency::FromUnits(3)); },
     Hear(&TPozycje::packagingAmountsEdited), "(told)"},
    {"PackageWeight", [](TPozycje& f) { f.edWagaOpakowania()->SetValue(Currency::FromUnits(20)); },
     Hear(&TPozycje::packagingAmountsEdited), "(told)"},
    {"GoodsWeight", [](TPozycje& f) { f.edWagaTowaru()->SetValue(Currency::FromUnits(5)); },
     Hear(&TPozycje::packagingAmountsEdited), "(told)"},
    {"NamedPrice",
     [](TPozycje& f) {
         // This signal tells the index of the choice, not the item's text, so the wanted value is
         // "1" and not a price name.
         f.cbCena()->addItem("Cena 1");
         f.cbCena()->addItem("Cena 2");
         Choose(f.cbCena(), 1);
     },
     Hear(&TPozycje::namedPriceChosen), "1"},
    {"OwnRemarks", [](TPozycje& f) { f.cbMojeUwagi()->SetWindowText("Z kontenera"); },
     Hear(&TPozycje::ownRemarksEdited), "Z kontenera"},
    {"Producer", [](TPozycje& f) { f.cbProducent()->SetWindowText("Tartak"); }, Hear(&TPozycje::producerEdited),
     "Tartak"},
    {"Warehouse",
     [](TPozycje& f) {
         // Filling the list must not count as a choice: only the index chosen on the next line may
         // be heard.
         f.SetWarehouses({"Główny"_w, "Zapas"});
         Choose(f.cbMagazyn(), 1);
     },
     Hear(&TPozycje::warehouseChosen), "1"},
    {"Delivery",
     [](TPozycje& f) {
         // The first lot starts selected, so choosing index 1 is a real change. The signal tells
         // that index, not the lot's id "d2".
         f.SetLotChoice(
             {.Items = {{.ShortDate = "01.12", .Id = "d1", .Index = 0}, {.ShortDate = "05.12", .Id = "d2", .Index = 1}},
              .Selected = 0,
              .NoData = false});
         Choose(f.cbDostawa(), 1);
     },
     Hear(&TPozycje::deliveryChosen), "1"},
    {"Reservation", [](TPozycje& f) { f.edRezerwacja()->SetValue(Currency::FromUnits(4)); },
     Hear(&TPozycje::reservationEdited), "4,00"},
};

class PanelSignals : public ::testing::TestWithParam<PanelEdit> {};

// The listener is attached before the edit, and the whole list is compared with a list of one:
// silence, a second emission or a wrong value each fail the case.
TEST_P(PanelSignals, AnEditOfTheFieldIsToldOnceWithItsValue)
{
    TPozycje frame;
    frame.resize(900, 500);
    frame.show();
    Heard heard;
    GetParam().Listener(frame, heard);
    GetParam().Edit(frame);
    EXPECT_EQ(heard, Heard{GetParam().Wanted});
}

// Without this name generator the cases would be numbered; with it they end in the field's name,
// such as "/Quantity".
INSTANTIATE_TEST_SUITE_P(EveryField, PanelSignals, ::testing::ValuesIn(kEdits),
                         [](const ::testing::TestParamInfo<PanelEdit>& info) { return std::string(info.param.Name); });

// The price fields' owner: the row takes the typed price before anyone
// else hears of the field, and the field is told on even where the row's
// price is the other field's (an order is priced by its purchase price).
class PriceOwnerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        entry_.State().DocumentOpen = true;
        frame_.resize(900, 500);
        frame_.show();
    }

    // The order of the members matters: the entry takes the rates and the host, and the handlers
    // take the panel, the entry and the rates. Destruction runs backwards, so the handlers go
    // before what they were given.
    VatRateList rates_;
    trade::test::FakePositionsHost host_;
    PositionEntry entry_{rates_, host_};
    TPozycje frame_;
    PositionFieldHandlers handlers_{frame_, entry_, rates_};
};

TEST_F(PriceOwnerTest, TheRowTakesThePriceBeforeThePriceRulesHearOfIt)
{
    // The row's price is noted inside the slot, because a look after the edit could not tell
    // whether the row was updated before or after the signal.
    std::vector<Currency> rowPriceWhenTold;
    QObject::connect(&handlers_, &PositionFieldHandlers::salePriceEdited, &frame_, [&](Currency told) {
        EXPECT_EQ(told, Currency::FromDouble(12.5));
        rowPriceWhenTold.push_back(entry_.Entry().Price);
    });
    frame_.edSprzedaz()->SetValue(Currency::FromDouble(12.5));
    // A list of one also proves that the price was told on exactly once.
    EXPECT_EQ(rowPriceWhenTold, std::vector<Currency>{Currency::FromDouble(12.5)});
}

TEST_F(PriceOwnerTest, ThePriceFieldThatDoesNotPriceTheRowIsStillToldOn)
{
    entry_.SetContext({.Kind = model::SectionCode::kOrder});
    // Without this precondition the test would pass through the wrong branch: the sale price would
    // be the row's own price.
    ASSERT_TRUE(entry_.PricedByPurchase());
    // Both lists collect the row's price at the moment of telling, not the value told.
    std::vector<Currency> sale, purchase;
    QObject::connect(&handlers_, &PositionFieldHandlers::salePriceEdited, &frame_,
                     [&](Currency) { sale.push_back(entry_.Entry().Price); });
    QObject::connect(&handlers_, &PositionFieldHandlers::purchasePriceEdited, &frame_,
                     [&](Currency) { purchase.push_back(entry_.Entry().Price); });
    frame_.edSprzedaz()->SetValue(Currency::FromUnits(50));
    // The sale price leaves the row's price alone; the purchase price is
    // the row's price by the time it is told on.
    EXPECT_EQ(sale, std::vector<Currency>{Currency{}});
    // Now the field that prices the row is edited, so the slot must already find 30 in the row.
    frame_.edZakup()->SetValue(Currency::FromUnits(30));
    EXPECT_EQ(purchase, std::vector<Currency>{Currency::FromUnits(30)});
}

TEST_F(PriceOwnerTest, TheDiscountIsToldOnOnlyOnceTheFieldShowsTheLimitedValue)
{
    // The slot reads the field itself, since the test is about what the panel shows when the
    // discount is told on.
    std::vector<Currency> shown;
    QObject::connect(&handlers_, &PositionFieldHandlers::discountEdited, &frame_,
                     [&] { shown.push_back(frame_.edRabat()->Value()); });
    // 150 is above the limit, so the field, the told state and the row are all expected to end at
    // 100.
    frame_.edRabat()->SetValue(Currency::FromUnits(150));
    // A loop over an empty list checks nothing, so at least one emission is demanded first. The
    // number of emissions is left open, but each must come with 100 showing.
    ASSERT_FALSE(shown.empty());
    for (const Currency discount : shown)
        EXPECT_EQ(discount, Currency::FromUnits(100));
    EXPECT_EQ(entry_.Entry().Discount, Currency::FromUnits(100));
}

}  // namespace
}  // namespace orv::trade::ui
