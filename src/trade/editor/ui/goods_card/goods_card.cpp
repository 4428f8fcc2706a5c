/*
 * Shows one goods item as a single editable position and writes it back to the goods record and
 * its deliveries. Load reads the record into a row, hands that row to entry_ and has the stock
 * helper prepare the card's delivery; the field, stock and price helpers then work on that same
 * entry. Save goes the other way: open component levels close first, prices go into the delivery,
 * SaveGoods stores the record, and Load reads it back. The counters loading_ and settling_ tell
 * the program's own updates from the user's, so that only the latter mark the card changed. The
 * working deliveries are shared state, emptied at each load and again when the dialog ends.
 */
#include "trade/editor/ui/goods_card/goods_card.h"

#include "controls/dropdown/pull_memo3.h"
#include "controls/fields/my_calc.h"
#include "controls/fields/my_combo_box.h"
#include "controls/folders/combo_down.h"
#include "controls/folders/tree_combo.h"
#include "controls/grids/vst_grid.h"
#include "controls/memos/memo2.h"
#include "controls/text/qt_text.h"
#include "platform/error.h"
#include "store/sqlite_file.h"
#include "trade/amounts/position_amounts.h"
#include "trade/composites/composite_stock.h"
#include "trade/documents/editor_state.h"
#include "trade/editor/ui/goods_card/goods_folder_field.h"
#include "trade/goods/goods_queries.h"
#include "trade/positions/ui/position_field_handlers.h"
#include "trade/positions/ui/position_stock_controls.h"
#include "trade/positions/ui/positions_frame.h"
#include "trade/positions/ui/price_menu.h"
#include "trade/prices/ui/position_prices.h"
#include "trade/stock/delivery_utils.h"
#include "trade/stock/stock_rules.h"
#include "util/amounts/amounts.h"
#include "util/folders/folder_tree.h"
#include "util/prompts/user_prompts.h"
#include "util/text/locale_compare.h"
#include "util/text/text_helpers.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace orv::trade::ui {

TGoodsCard::~TGoodsCard()
{
    // The price fields' handlers read the card's position, which goes
    // before the fields do.
    delete prices_;
    prices_ = nullptr;
}

using controls::ToQString;
using model::SectionCode;
using namespace orv::literals;

namespace {

// The card's new delivery brings nothing in and the save drops it: the
// prices typed for it go to the delivery it was made from, where the next
// card and the documents find them.
void KeepPricesOfDroppedCardLot(const TDostawa& card, TDostawyLista& list)
{
    // The neighbour before the card's delivery in the list receives the prices. With the card at
    // index 3 that is index 2; at index 0 there is none, so nothing is kept.
    const int index = list.IndexOfDelivery(&card);
    if (!card.NowaKarty || !card.IsEmpty() || index <= 0)
        return;
    TDostawa& before = *list.GetDelivery(index - 1);
    for (size_t i = 0; i < card.PriceKeys.size(); ++i) {
        const std::string& key = card.PriceKeys[i];
        const auto own = std::find(before.PriceKeys.begin(), before.PriceKeys.end(), key);
        // Equal prices are skipped, so the earlier delivery is written to only where the card
        // really differs or the key is new to it.
        if (own != before.PriceKeys.end() &&
            before.Prices[static_cast<size_t>(own - before.PriceKeys.begin())] == card.Prices[i])
            continue;
        before.SetPriceByKey(key, StoredToPrice(card.Prices[i]));
        // The same price kept under the key's other form would no longer agree with the one just
        // set, so it is removed.
        before.DeletePrice(TDostawa::OtherFormKey(key));
    }
}

}  // namespace

// Rates, Goods and Links must be set, since Load runs from here and uses them without a check.
// Deliveries, Settings, Prompts and Composites may be null; the parts that need them are then
// skipped.
TGoodsCard::TGoodsCard(GoodsCardServices services, std::string name, QWidget* parent)
    : QDialog(parent), services_(std::move(services)), name_(std::move(name)),
      host_(services_.Goods, services_.GoodsOptions, [this] { MarkChanged(); }), entry_(*services_.Rates, host_)
{
    setObjectName("GoodsCard");
    setWindowTitle(ToQString(name_));
    // The card's prices net or gross, as the company enters them.
    if (services_.Settings)
        priceOptions_.Load(*services_.Settings);
    // The price and menu helpers get the address of modes_, not a copy, so a form switched in the
    // menu is also the form Load and Save use for the delivery's price.
    modes_ = DefaultPriceModes(SectionCode::kGoods, priceOptions_, services_.Rates->HasZeroPercent());
    BuildWindow();
    Load();
}

// Ends the card's use of the working deliveries. They are emptied before the pointer is dropped;
// afterwards CardDelivery finds nothing. A second call does no harm.
void TGoodsCard::Release()
{
    // Waste booked on a card left unsaved is dropped with it.
    pendingWaste_.Clear();
    if (services_.Deliveries)
        services_.Deliveries->Working().Clear();
    services_.Deliveries = nullptr;
}

// Both accept and reject end in QDialog::done, so this one override releases the deliveries
// whichever way the card closes.
void TGoodsCard::done(int result)
{
    Release();
    QDialog::done(result);
}

// The order of construction matters: the frame comes first, then the field handlers over it, then
// the stock and price helpers, which take the handlers by reference.
void TGoodsCard::BuildWindow()
{
    auto* layout = new QVBoxLayout(this);
    Pozycje_ = new TPozycje(this);
    handlers_ = new PositionFieldHandlers(*Pozycje_, entry_, *services_.Rates, services_.Positions,
                                          {.MayLeavePosition = [this] { return MayLeaveComponent(); },
                                           .ConfirmRemove = {},
                                           .PositionsChanged = {},
                                           .TypedPositionAdded = [this] { ComponentTyped(); },
                                           .Prompts = services_.Prompts});
    if (services_.Prompts)
        Pozycje_->Grid()->SetPrompts(*services_.Prompts);
    handlers_->SetOptionsSettings(services_.Settings);
    // Busy reports a load in progress through the same loading_ counter that MarkChanged tests, so
    // the stock controls and the card agree on when fields are being filled by the program.
    PositionStockServices stock{.Deliveries = services_.Deliveries,
                                .Goods = services_.Goods,
                                .Companies = services_.Companies,
                                .ReservationsInUse = services_.ReservationsInUse,
                                .Busy = [this] { return loading_ > 0; },
                                .HasDerived = {},
                                .MarkChanged = [this] { MarkChanged(); },
                                .OrderCompany = {},
                                .Prompts = services_.Prompts,
                                .GoodsRecordChange =
                                    [this](const std::string& goods, const std::function<void()>& change) {
                                        RecordGoodsChange(services_.Links ? services_.Links->CardChanges : nullptr,
                                                          goods, change);
                                    },
                                .Components = services_.Composites};
    // Read before the move below hands the whole struct to the stock controls. Without deliveries
    // or settings the options keep their defaults.
    if (stock.Deliveries && services_.Settings)
        stock.Options = ReadPositionStockOptions(*services_.Settings, stock.Deliveries->Setup().Rules->StockKeeping);
    stock_ = new PositionStockControls(*Pozycje_, entry_, *handlers_, std::move(stock));
    // Set only now because the callback uses stock_, which the line above has just created.
    handlers_->SetEntryShown([this] { stock_->UpdatePositionStock(); });
    prices_ = new PositionPrices(*Pozycje_, entry_, *handlers_, *services_.Rates,
                                 {.Deliveries = services_.Deliveries,
                                  .Goods = services_.Goods,
                                  .Settings = services_.Settings,
                                  .Prompts = services_.Prompts,
                                  .Modes = &modes_,
                                  .ExactPurchasePrice = false,
                                  .Loading = [this] { return loading_ > 0; },
                                  .MarkChanged = [this] { MarkChanged(); }});
    // "▾" beside the sale price: the price menu.
    priceMenu_ = new PriceMenuController(*Pozycje_, *handlers_, entry_,
                                         {.Modes = &modes_, .Options = &priceOptions_, .Context = [this] {
                                              return PriceMenuContext{.Kind = SectionCode::kGoods,
                                                                      .OptionsShown = Pozycje_->cxInne()->isChecked(),
                                                                      .RateListHasZeroPercent =
                                                                          services_.Rates->HasZeroPercent()};
                                          }});
    // The state before the menu opens is kept so that PriceFormSwitched can undo a change mark
    // that came merely from showing the price in another form.
    connect(&priceMenu_->Menu(), &QMenu::aboutToShow, this, [this] { changedBeforeMenu_ = changed_; });
    connect(priceMenu_, &PriceMenuController::switched, this, [this] { PriceFormSwitched(); });
    layout->addWidget(Pozycje_, 1);
    // "Folder:" picks the item's folder in the goods tree.
    if (services_.Links && services_.Prompts)
        FCombo_ = BindGoodsFolderField(*this, *Pozycje_, *services_.Links, *services_.Prompts, services_.FolderChanges);
    if (FCombo_)
        connect(FCombo_, &controls::TTreeCombo::changed, this, [this] {
            // Load sets the folder field too, and that must not count as an edit; neither does
            // picking the folder the item is already in.
            if (loading_ > 0 || FCombo_->GetFolder() == folder_)
                return;
            folder_ = FCombo_->GetFolder();
            MarkChanged();
        });
    auto* buttons = new QHBoxLayout;
    // Goods maintenance: "Zamów" orders the card's item.
    btnTowaryZamow_ = new QPushButton(ToQString("Zamów"_w), this);
    btnTowaryZamow_->setObjectName("btnTowaryZamow");
    buttons->addWidget(btnTowaryZamow_);
    // "Odpad" right after it: the ones shown stand from the left edge one
    // after another, OK and Anuluj on the right.
    BuildWasteButton(*buttons);
    buttons->addStretch(1);
    btnTowaryOK_ = new QPushButton("OK", this);
    btnTowaryOK_->setObjectName("btnTowaryOK");
    btnAnuluj_ = new QPushButton("Anuluj", this);
    btnAnuluj_->setObjectName("btnTowaryAnuluj");
    buttons->addWidget(btnTowaryOK_);
    buttons->addWidget(btnAnuluj_);
    layout->addLayout(buttons);
    BuildDrillDown();
    connect(btnTowaryOK_, &QPushButton::clicked, this, [this] { (void)Confirm(); });
    connect(btnTowaryZamow_, &QPushButton::clicked, this, [this] {
        if (services_.Order)
            services_.Order();
    });
    connect(btnAnuluj_, &QPushButton::clicked, this, [this] {
        // The mark is cleared before closing, so a later FinishEditing finds nothing to ask about.
        changed_ = false;
        reject();
    });
    // Every change of a field marks the card changed.
    for (controls::TMemo2* memo : {Pozycje_->cbNazwa(), Pozycje_->cbJm(), Pozycje_->cbPKWiU()})
        connect(memo, &controls::TMemo2::changed, this, [this] { MarkChanged(); });
    connect(handlers_, &PositionFieldHandlers::salePriceEdited, this, [this] { MarkChanged(); });
    // "Dodaj:" marks the card changed, then is kept for the chosen delivery;
    // the stock shown adds it.
    connect(handlers_, &PositionFieldHandlers::discountEdited, this, [this] {
        MarkChanged();
        // Skipped during a load, when the field's value is being set by the program and is not an
        // addition typed by the user.
        if (loading_ == 0)
            stock_->SetPendingAddition(CardAddition());
    });
}

// The service test comes first and decides on its own; only a name that is no service is looked up
// among the goods, and one not found there counts as outside the offer.
GoodsKind TGoodsCard::KindOf(std::string_view name) const
{
    const GoodsSaveLinks& links = *services_.Links;
    if (links.Queries->IsService(name))
        return GoodsKind::kService;
    if (!links.Queries->GoodsExists(name, false))
        return GoodsKind::kOutsideOffer;
    return GoodsKind::kGoods;
}

// Picks the delivery the card works on, in this order: the one chosen in the entry, the card's
// own, the first in the list. A chosen id that is no longer in the list falls through to the next
// choice. The lookup uses name_, the name the card was loaded under, not the one being typed. Null
// when no stock is kept or the item has no deliveries, so callers must check.
TDostawa* TGoodsCard::CardDelivery() const
{
    if (!services_.Deliveries)
        return nullptr;
    TDostawyLista* list = services_.Deliveries->Working().Get(name_, true);
    if (!list || list->Count() == 0)
        return nullptr;
    if (const std::string chosen = PositionLotId(entry_.Entry(), false); !chosen.empty())
        if (TDostawa* lot = list->FindById(chosen))
            return lot;
    if (TDostawa* card = list->FindCardLot())
        return card;
    return list->GetDelivery(0);
}

// Fills the card from the stored record, dropping whatever was typed. Besides the constructor,
// Save calls it to start afresh from what was stored, and FinishEditing passes it on as the way to
// discard changes.
void TGoodsCard::Load()
{
    // While this is above zero, signals from the fields being filled do not mark the card changed.
    ++loading_;
    // Booked waste goes with the card's save or with its discarding.
    pendingWaste_.Clear();
    wasteCarried_ = Currency();
    ComponentsCardLoaded();
    // Deliveries altered but not saved are thrown away here, so the lookups below do not see
    // leftovers of an abandoned edit.
    if (services_.Deliveries)
        services_.Deliveries->Working().Clear();
    store::TBiggerIniFile& goods = *services_.Goods;
    PositionRow row;
    row.Name = name_;
    row.Unit = goods.ReadString(name_, "jm", "");
    row.Pkwiu = goods.ReadString(name_, "sww", "");
    row.Gtu = goods.ReadString(name_, "gtu", "");
    row.VatLabel = goods.ReadString(name_, "vat", services_.Positions.DefaultVat);
    row.VatCurrent = true;
    // Comes after the rate is read, because a composite's common component rate replaces the
    // stored one, and before the row goes to the entry, because it also sets the price.
    const bool composite = LoadComposite(row);
    // The two enums are converted by number, so GoodsKind and PositionKind must keep matching
    // values. Save converts back the same way.
    row.Kind = static_cast<PositionKind>(static_cast<int>(KindOf(name_)));
    folder_ = services_.Links->Tree->FolderNameOf(name_);
    // Kept apart from folder_, which follows the user's choice, so that Save can pass on both the
    // folder at loading and the one wanted now.
    loadedFolder_ = folder_;
    if (FCombo_)
        FCombo_->SetFolder(folder_);
    entry_.SetContext({.Kind = SectionCode::kGoods, .GoodsCard = true, .DefaultVat = services_.Positions.DefaultVat});
    handlers_->SetDocument(SectionCode::kGoods, modes_, true);
    prices_->DocumentOpened();
    entry_.SetDocumentOpen(true);
    entry_.SetRows({row});
    entry_.SelectRow(0);
    // The card's delivery: the one chosen last while it has stock, else a
    // new one (delivery mode) or the first with stock.
    stock_->PrepareCard(name_);
    // Asked for only after PrepareCard, which may have chosen or made the delivery.
    const TDostawa* card = CardDelivery();
    deliveryId_ = card ? card->Id : std::string();
    // Remembers which form the number in the price field is in; PriceFormSwitched needs it to
    // convert from the right side.
    priceShownNet_ = modes_.SalePricesNet;
    if (card) {
        // A composite already has the price worked out from its components, which the delivery's
        // own price must not overwrite.
        if (!composite)
            entry_.SetPrice(card->GetPrice({.Net = modes_.SalePricesNet}));
        entry_.SetQuantity(card->GetQuantity(0, false));
    }
    handlers_->ShowRows();
    handlers_->LoadFields();
    ShowQuantityHints(!composite && row.Kind == PositionKind::kGoods);
    setWindowTitle(ToQString(name_));
    changed_ = false;
    --loading_;
    {
        // The stock shown settles the quantity field (1 for a service,
        // whose stock is not kept): no change of the card.
        ++settling_;
        // Lowers the counter on leaving the block even if the stock update throws; a counter left
        // raised would stop the card from ever being marked changed.
        struct Settled {
            int& count;
            ~Settled() { --count; }
        } settled{settling_};
        // Runs with loading_ already lowered, since Busy would otherwise still report a load;
        // settling_ keeps MarkChanged quiet instead.
        stock_->UpdatePositionStock();
    }
    UpdateGoodsButtons();
}

// Explains the two quantities where they can differ: with deliveries of 5 and 7, the field
// concerns the chosen 5 and the label the total of 12. Otherwise the hints are set to empty, which
// clears those of an earlier load.
void TGoodsCard::ShowQuantityHints(bool ordinaryGoods)
{
    // With deliveries kept apart the card's quantity is its delivery's and
    // the stock that of all of them.
    const bool apart = ordinaryGoods && services_.Deliveries && services_.Deliveries->Setup().Rules->DeliveryMode;
    Pozycje_->edIlosc()->setToolTip(
        apart ? ToQString("Ilość w dostawie wybranej w polu „Dostawa:” („+”: nowa dostawa)"_w) : QString());
    Pozycje_->lbInfoIloscLeft()->setToolTip(
        apart ? ToQString("Ilość we wszystkich dostawach towaru (z ilością wpisaną w polu „Dodaj:”)"_w) : QString());
}

void TGoodsCard::UpdateGoodsButtons()
{
    // Without a SectionOn callback each section counts as on.
    const auto on = [this](SectionCode section) { return !services_.SectionOn || services_.SectionOn(section); };
    btnTowaryZamow_->setVisible(services_.Order && on(SectionCode::kOrder));
    // "Odpad" is made by the waste booking; the card only shows or hides it.
    if (auto* waste = findChild<QPushButton*>("btnTowaryOdpad"))
        waste->setVisible(on(SectionCode::kWaste));
}

// Prepares the entry for composites and, if this item is one, puts its rate and price into the
// row. True tells Load that the price is already settled; the row is left alone when false is
// returned.
bool TGoodsCard::LoadComposite(PositionRow& row)
{
    if (!services_.Composites || !services_.Composites->Services().Pricing)
        return false;
    TSkladnikiUtils& utils = *services_.Composites;
    const CompositePricing& pricing = *utils.Services().Pricing;
    // Done before the test below, so the entry can recognise composites even when the card's own
    // item is ordinary. The entry keeps the pricing and the lambda refers to utils, so both must
    // outlive its use of them.
    entry_.SetComposites(&pricing, [&utils](std::string_view name) { return utils.IsCompositeGoods(name); });
    if (!utils.IsCompositeGoods(name_))
        return false;
    // One rate shared by every component is the composite's; components of
    // different rates make it "Składniki".
    if (const std::string label = CommonComponentRate(utils, name_); !label.empty())
        row.VatLabel = label;
    // The price is asked for in the form the card shows, net or gross, while the calculation
    // itself is done on net amounts.
    row.Price = GetGoodsPrice(pricing, name_, {.NetWanted = modes_.SalePricesNet, .NetCalculation = true});
    row.BasePrice = row.Price;
    row.PriceCurrent = true;
    return true;
}

void TGoodsCard::MarkChanged()
{
    // Nothing is marked while a load or a settling update runs. The signal goes out only on the
    // step from unchanged to changed, so typing ten characters emits it once.
    if (loading_ == 0 && settling_ == 0) {
        const bool before = changed_;
        changed_ = true;
        if (!before)
            emit changeMarked();
    }
}

void TGoodsCard::FocusFirstField() { Pozycje_->cbNazwa()->setFocus(); }

bool TGoodsCard::Confirm()
{
    if (!Save())
        return false;
    // Saved, the card closes: the goods list shows the item again.
    accept();
    return true;
}

// Stores the card and reloads it; false means it was not stored and stays as typed. The steps
// depend on their order: levels close before the entry is read, prices reach the delivery before
// SaveGoods writes, and name_ changes only after success.
bool TGoodsCard::Save()
{
    if (!services_.Prompts || !services_.Links)
        return false;
    // Open components go up first, written to their composites.
    if (!CloseComponentLevels())
        return false;
    // A folder typed and not left yet is made a folder of the tree first.
    if (FCombo_) {
        FCombo_->CheckText(true);
        folder_ = FCombo_->GetFolder();
    }
    // Read only after the component levels are closed: while one is open, the entry is a component
    // and not the card's item.
    const PositionRow& row = entry_.Entry();
    // Trimmed for the comparison with name_, so a trailing space alone does not count as a
    // renaming.
    const std::string name = util::Trim(row.Name);
    try {
        // "Dodaj:" as it stands now belongs to the chosen delivery; the
        // card's price goes into that delivery.
        stock_->SetPendingAddition(CardAddition());
        // The purchase price and the named prices typed on the card.
        prices_->StorePositionPrices();
        TDostawa* card = CardDelivery();
        const PriceAsked sale{.Net = modes_.SalePricesNet};
        // The delivery is touched only if the price differs, in the form the card shows.
        if (card && card->GetPrice(sale) != row.Price)
            card->SetPrice(sale, row.Price);
        // With nothing to add, a new card delivery may be dropped by the save, so its prices are
        // moved to the one before it first.
        if (card && CardAddition() == Currency())
            if (TDostawyLista* list = services_.Deliveries->Working().Get(name_, true))
                KeepPricesOfDroppedCardLot(*card, *list);
        // Taken again because the chosen delivery may have changed since Load.
        deliveryId_ = card ? card->Id : std::string();
        const GoodsSaveLinks& links = *services_.Links;
        // The booked waste is written in one transaction with the card.
        std::optional<store::TSqliteTransaction> wasteTransaction;
        // Opened before SaveGoods so that the goods and the waste share it. Commit is reached only
        // after both are written; a refused save or an exception leaves the function before it.
        if (!pendingWaste_.Empty() && services_.Database)
            wasteTransaction.emplace(*services_.Database);
        const GoodsSaveResult saved =
            SaveGoods({.Name = row.Name,
                       .Kind = static_cast<GoodsKind>(static_cast<int>(row.Kind)),
                       .Unit = row.Unit,
                       .Pkwiu = row.Pkwiu,
                       .Gtu = row.Gtu,
                       .VatLabel = row.VatLabel,
                       .RateCurrent = true,
                       .Quantity = row.Quantity,
                       .Add = CardAddition(),
                       .Additions = stock_->PendingAdditions(),
                       .Warehouse = row.Warehouse,
                       .Folder = folder_},
                      {.Section = SectionCode::kGoods,
                       .OpenName = name_,
                       .LoadedFolder = loadedFolder_,
                       .NameChanged = name != name_,
                       .PositionDeliveryId = deliveryId_,
                       .IsOpenInEditor = [](SectionCode, std::string_view) { return false; }},
                      links.Services({.Goods = *services_.Goods,
                                      .Settings = *services_.Settings,
                                      .Database = services_.Database,
                                      .Deliveries = services_.Deliveries,
                                      .PositionsOf = services_.PositionsOf,
                                      .Prompts = *services_.Prompts,
                                      .CompositeCardChange = [this](const std::string& goods, Currency change) {
                                          ChangeComponents(goods, change);
                                      }}));
        // A refusal comes back as a result, not an exception. Only the focus is moved here, to the
        // kind or the name, whichever the save points at.
        if (!saved.Ok) {
            if (saved.Focus == GoodsSaveFocus::kKind)
                Pozycje_->cbRodzaj()->setFocus();
            else
                Pozycje_->cbNazwa()->setFocus();
            return false;
        }
        // Waste is written only once the goods are accepted, so a refused card leaves it pending
        // for the next attempt.
        if (!pendingWaste_.Empty() && services_.LedgerPositions)
            pendingWaste_.Write(*services_.LedgerPositions);
        if (wasteTransaction)
            wasteTransaction->Commit();
    } catch (const std::exception& error) {
        services_.Prompts->Show("Nie udało się zapisać danych towaru „"_w + name + "”.\n\n"_w + error.what(),
                                util::PromptKind::kError, util::PromptButtons::kOk);
        return false;
    }
    // The fields' remembered entries keep what was typed.
    Pozycje_->RememberEntries();
    // Not before this point: CardDelivery and the save's OpenName both need the old name to find
    // what was loaded.
    name_ = name;
    if (services_.Saved)
        services_.Saved(name_);
    // Clears the change mark and the pending waste and takes the stored folder and delivery as the
    // new starting point, so a second save does not repeat the first.
    Load();
    return true;
}

void TGoodsCard::OpenPriceMenuAt(const QPoint& global) { priceMenu_->OpenAt(global); }

// Reacts to the price menu: the amount is converted so that its value stays the same. At a 23%
// rate, 100.00 shown net becomes 123.00 when the card switches to gross. If the form is unchanged,
// the price is left as it is.
void TGoodsCard::PriceFormSwitched()
{
    if (modes_.SalePricesNet != priceShownNet_) {
        // The same price in the other form.
        const PositionRow& row = entry_.Entry();
        const Currency shown =
            ConvertNetGross(row.Price, {.ToGross = !modes_.SalePricesNet, .AmountIsGross = !priceShownNet_},
                            services_.Rates->ValueByName(row.VatLabel));
        priceShownNet_ = modes_.SalePricesNet;
        // Setting the price and reloading the fields would otherwise look like typing and mark the
        // card changed.
        ++settling_;
        entry_.SetPrice(shown);
        handlers_->LoadFields();
        --settling_;
    }
    // The fields shown anew changed nothing of the goods.
    if (changed_ && !changedBeforeMenu_) {
        // Only a mark that appeared since the menu opened is taken back; earlier edits by the user
        // stay marked. The signal is emitted here too, so listeners must read the state and not
        // assume that it means changed.
        changed_ = false;
        emit changeMarked();
    }
}

// Carries a composite's quantity change from the card over to its components' deliveries.
// SaveGoods calls it back during Save. Without composites, deliveries or prompts it does nothing.
void TGoodsCard::ChangeComponents(const std::string& goods, Currency change)
{
    if (!services_.Composites || !services_.Deliveries || !services_.Prompts)
        return;
    SkladnikiTree tree(*services_.Composites);
    const CompositeStock stock(tree);
    TDostawyListaLista& working = services_.Deliveries->Working();
    // A zero result means no component was changed, so there is nothing to save.
    if (ApplyCardChange(stock, working, goods, change, *services_.Prompts) == Currency())
        return;
    // Deliveries that could not be saved come back by name; the exception names the first of them
    // and stops the step.
    const std::vector<std::string> refused = working.SaveAll(false);
    if (!refused.empty())
        throw Error("Nie zapisano dostaw składników: "_w + refused.front() + ".");
}

// Lets the card be left: an unchanged card passes at once, as does one without prompts, since the
// question could not be asked. Otherwise the user's answer runs Save or, to discard, Load, which
// restores the stored values.
bool TGoodsCard::FinishEditing()
{
    if (!changed_ || !services_.Prompts)
        return true;
    return AskToKeepChanges(
        *services_.Prompts, "Czy zapisać zmiany w towarze „"_w + name_ + "”?"_w, [this] { return Save(); },
        [this] { Load(); });
}

}  // namespace orv::trade::ui
