#include "trade/positions/ui/positions_frame.h"

#include "controls/fields/my_calc.h"
#include "controls/fields/my_combo_box.h"
#include "controls/grids/vst_grid.h"
#include "controls/memos/mem_utils.h"
#include "controls/memos/memo2.h"
#include "controls/text/qt_text.h"
#include "controls/text/text_room.h"
#include "platform/win1250.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>
#include <vector>

namespace orv::trade::ui {

using namespace orv::literals;
using controls::ToQString;
using G = PositionGroup;

namespace {

template <typename T> T* Named(QWidget* parent, const char* name)
{
    auto* widget = new T(parent);
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

controls::TMyCalc* Calc(QWidget* parent, const char* name, const std::string& format, int decimals = 2)
{
    auto* calc = Named<controls::TMyCalc>(parent, name);
    calc->SetDisplayFormat(format);
    calc->SetDecimalPlaces(decimals);
    calc->setMinimumWidth(70);
    return calc;
}

controls::TMemo2* Memo(QWidget* parent, const char* name, int width)
{
    auto* memo = Named<controls::TMemo2>(parent, name);
    memo->setMinimumWidth(width);
    memo->setFixedHeight(memo->OneLineHeight(23));
    return memo;
}

controls::TMyComboBox* Combo(QWidget* parent, const char* name, std::initializer_list<std::string> items)
{
    auto* combo = Named<controls::TMyComboBox>(parent, name);
    for (const std::string& item : items)
        combo->AddItem(item);
    return combo;
}

// Grid columns with their captions and widths.
struct ColumnDef {
    const char* Caption;
    int Width;
};

}  // namespace

TPozycje::TPozycje(QWidget* parent) : QWidget(parent)
{
    setObjectName("Pozycje");
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    gb = Named<QGroupBox>(this, "gb");
    gb->setTitle("Pozycje");
    outer->addWidget(gb);
    auto* box = new QVBoxLayout(gb);

    imHead = Named<QLabel>(gb, "imHead");
    imHead->setText(QString::fromUtf8("▲"));
    imHead->setCursor(Qt::PointingHandCursor);
    imHead->hide();
    box->addWidget(imHead);

    grid_ = Named<controls::TVSTGrid>(gb, "Grid");
    const ColumnDef columns[] = {{"L.p.", 42},  {"Nazwa", 321}, {"PKWiU", 101},      {"J.m.", 45},
                                 {"Rabat", 55}, {"Ilość", 70},  {"C. netto", 64},    {"W. netto", 66},
                                 {"VAT", 46},   {"W. VAT", 60}, {"Wart. brutto", 84}};
    // The widths are the least ones: a column grows to its widest usual
    // text in the font in use.
    const QFontMetrics metrics(grid_->font());
    for (const ColumnDef& column : columns) {
        const int fit = metrics.horizontalAdvance(QString::fromUtf8(column.Caption)) + 16;
        grid_->AddColumn(std::max(column.Width, fit), platform::Utf8ToWin1250(column.Caption));
    }
    grid_->SetColumnWidth(8, std::max(46, metrics.horizontalAdvance(QString::fromUtf8("Składniki")) + 16));
    grid_->SetAutoSizeColumn(1);
    grid_->SetDefaultNodeHeight(26);
    grid_->SetHeaderHeight(23);
    grid_->setMinimumHeight(120);
    box->addWidget(grid_, 1);

    pnlPozycja = Named<QWidget>(gb, "pnlPozycja");
    auto* panel = new QVBoxLayout(pnlPozycja);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->setSpacing(4);
    box->addWidget(pnlPozycja);
    parking_ = new QWidget(this);
    parking_->hide();

    // The name row.
    cbNazwa = Memo(pnlPozycja, "cbNazwa", 200);
    cbDostawa = Combo(pnlPozycja, "cbDostawa", {});
    cbDostawa->setMinimumWidth(90);
    cbMagazyn = Combo(pnlPozycja, "cbMagazyn", {});
    cbMagazyn->setMinimumWidth(57);
    edIlosc = Calc(pnlPozycja, "edIlosc", ",0.###", 3);
    edRabat = Calc(pnlPozycja, "edRabat", ",0.##");
    nameRow_ = new QHBoxLayout;
    nameRow_->addWidget(Pair("lbNazwa", "&Nazwa:", cbNazwa), 1);
    pairDostawa_ = Pair("lbDostawa", "Dostawa:", cbDostawa);
    pairMagazyn_ = Pair("lbMagazyn", "Magazyn:", cbMagazyn);
    nameRow_->addWidget(Pair("lbIlosc", "I&lość:"_w, edIlosc));
    nameRow_->addWidget(Pair("lbRabat", "&Rabat:", edRabat));
    panel->addLayout(nameRow_);

    // The price row.
    edSprzedaz = Calc(pnlPozycja, "edSprzedaz", ",0.00");
    imSprzedaz = Named<QLabel>(pnlPozycja, "imSprzedaz");
    imSprzedaz->setText(QString::fromUtf8("▾"));
    imSprzedaz->setCursor(Qt::PointingHandCursor);
    cbPoziom = Combo(pnlPozycja, "cbPoziom", {});
    cbCena = Combo(pnlPozycja, "cbCena", {});
    cbPKWiU = Memo(pnlPozycja, "cbPKWiU", 100);
    cbPKWiU->SetUpperCaseAll(true);
    cbGTU = Combo(pnlPozycja, "cbGTU", {""});
    cbGTU->setFocusPolicy(Qt::ClickFocus);
    cbJm = Memo(pnlPozycja, "cbJm", 50);
    cbJm->SetUpperCaseFirst(false);
    util::TStringList units;
    for (const char* unit : {"szt", "litr", "metr", "kg"})
        units.Add(unit);
    cbJm->SetItems(units);
    cbStawkaVAT = Combo(pnlPozycja, "cbStawkaVAT", {});
    priceRow_ = new QHBoxLayout;
    auto* sale = Pair("lbSprzedaz", "Cena &sprz. netto:", edSprzedaz);
    static_cast<QHBoxLayout*>(sale->layout())->insertWidget(1, imSprzedaz);
    priceRow_->addWidget(sale);
    pairPoziom_ = Pair("lbPoziom", "Poziom:", cbPoziom);
    pairCena_ = Pair("lbCena", "Wiele cen:", cbCena);
    priceRow_->addWidget(Pair("lbPKWiU", "PKWi&U", cbPKWiU));
    priceRow_->addWidget(Pair("lbGTU", "GTU&:", cbGTU));
    priceRow_->addWidget(Pair("lbJm", "&J.m.:", cbJm));
    priceRow_->addWidget(Pair("lbStawkaVAT", "Stawka &VAT:", cbStawkaVAT));
    priceRow_->addStretch(1);
    panel->addLayout(priceRow_);

    // The purchase row.
    purchaseRow_ = new QWidget(pnlPozycja);
    auto* purchase = new QHBoxLayout(purchaseRow_);
    purchase->setContentsMargins(0, 0, 0, 0);
    edZakup = Calc(purchaseRow_, "edZakup", ",0.00");
    edMarza = Calc(purchaseRow_, "edMarza", ",0.###%", 3);
    cbRodzaj = Combo(purchaseRow_, "cbRodzaj", {});
    cbFolder = Memo(purchaseRow_, "cbFolder", 120);
    purchase->addWidget(Pair("lbZakup", "Cena &zak. netto:", edZakup));
    purchase->addWidget(Pair("lbMarza", "Marża:"_w, edMarza));
    purchase->addWidget(Pair("lbRodzaj", "Rodzaj:", cbRodzaj));
    purchase->addWidget(Pair("lbFolder", "&Folder:", cbFolder), 1);
    panel->addWidget(purchaseRow_);
    FillPositionKinds(true);

    // The packaging row.
    packagingRow_ = new QWidget(pnlPozycja);
    auto* packaging = new QHBoxLayout(packagingRow_);
    packaging->setContentsMargins(0, 0, 0, 0);
    edIloscOpakowan = Calc(packagingRow_, "edIloscOpakowan", ",0.##");
    cbOpakowanie = Memo(packagingRow_, "cbOpakowanie", 100);
    edWagaOpakowania = Calc(packagingRow_, "edWagaOpakowania", ",0.## kg");
    edWagaTowaru = Calc(packagingRow_, "edWagaTowaru", ",0.## kg");
    packaging->addWidget(Pair("lbIloscOpakowan", "Ilość opakowań:"_w, edIloscOpakowan));
    packaging->addWidget(Pair("lbOpakowanie", "Opakowanie:", cbOpakowanie), 1);
    packaging->addWidget(Pair("lbWagaOpakowania", "Waga opakowania:", edWagaOpakowania));
    packaging->addWidget(Pair("lbWagaTowaru", "Waga towaru:", edWagaTowaru));
    panel->addWidget(packagingRow_);

    // The single fields, in their fixed order.
    btnZalaczniki = Named<QPushButton>(pnlPozycja, "btnZalaczniki");
    btnZalaczniki->setText("(Brak)");
    cbMojeUwagi = Memo(pnlPozycja, "cbMojeUwagi", 100);
    cbUwagi = Memo(pnlPozycja, "cbUwagi", 100);
    cbZamowJako = Memo(pnlPozycja, "cbZamowJako", 100);
    cbProducent = Memo(pnlPozycja, "cbProducent", 100);
    cbDostawca = Memo(pnlPozycja, "cbDostawca", 100);
    edRezerwacja = Calc(pnlPozycja, "edRezerwacja", ",0.###", 3);
    cbZawszeZamawiaj = Combo(pnlPozycja, "cbZawszeZamawiaj", {"Tak", "Nie"});
    cbDolicz = Combo(pnlPozycja, "cbDolicz", {"Tak", "Nie"});
    cbLunexa =
        Combo(pnlPozycja, "cbLunexa", {"Wyślij ten towar"_w, "Wyślij jako promowany"_w, "Nie wysyłaj tego towaru"_w});
    // The fields that offer what was typed in them before, each under its
    // key of the remembered entries.
    for (const auto& [memo, key] : {std::pair{cbPKWiU, "pkwiu"},
                                    {cbJm, "jm"},
                                    {cbUwagi, "pozuwagi"},
                                    {cbZamowJako, "pozjako"},
                                    {cbProducent, "prod"},
                                    {cbMojeUwagi, "pozmuwag"}}) {
        memo->RememberAs(key);
        remembering_.push_back(memo);
    }
    singlePairs_[static_cast<int>(SingleField::kAttachments)] = Pair("lbZalaczniki", "Załączniki:"_w, btnZalaczniki);
    singlePairs_[static_cast<int>(SingleField::kMyRemarks)] = Pair("lbMojeUwagi", "Moje uwagi:", cbMojeUwagi);
    singlePairs_[static_cast<int>(SingleField::kRemarks)] = Pair("lbUwagi", "Uwagi:", cbUwagi);
    singlePairs_[static_cast<int>(SingleField::kOrderAs)] = Pair("lbZamowJako", "Zamów jako:"_w, cbZamowJako);
    singlePairs_[static_cast<int>(SingleField::kProducer)] = Pair("lbProducent", "Producent:", cbProducent);
    singlePairs_[static_cast<int>(SingleField::kSupplier)] = Pair("lbDostawca", "Dostawca:", cbDostawca);
    singlePairs_[static_cast<int>(SingleField::kReservation)] = Pair("lbRezerwacja", "Rezerwacja:", edRezerwacja);
    singlePairs_[static_cast<int>(SingleField::kWarehouse)] = pairMagazyn_;
    singlePairs_[static_cast<int>(SingleField::kSeveralPrices)] = pairCena_;
    singlePairs_[static_cast<int>(SingleField::kAlwaysOrder)] =
        Pair("lbZawszeZamawiaj", "Zawsze zamawiaj:", cbZawszeZamawiaj);
    singlePairs_[static_cast<int>(SingleField::kAddToTotal)] = Pair("lbDolicz", "Dolicz:", cbDolicz);
    singlePairs_[static_cast<int>(SingleField::kMarketplace)] = Pair("lbLunexa", "Lunexa:", cbLunexa);
    singlesBox_ = new QWidget(pnlPozycja);
    singles_ = new QGridLayout(singlesBox_);
    singles_->setContentsMargins(0, 0, 0, 0);
    singles_->setHorizontalSpacing(9);
    for (int column = 0; column < kSingleFieldsPerRow; ++column)
        singles_->setColumnStretch(column, 1);
    panel->addWidget(singlesBox_);

    // The button row with the stock labels.
    auto* buttons = new QHBoxLayout;
    btnDodaj = Named<QPushButton>(gb, "btnDodaj");
    btnDodaj->setText("Dodaj");
    btnUsun = Named<QPushButton>(gb, "btnUsun");
    btnUsun->setText(ToQString("Usuń"_w));
    btnImportuj = Named<QPushButton>(gb, "btnImportuj");
    btnImportuj->setText("Importuj");
    btnPowrot = Named<QPushButton>(gb, "btnPowrot");
    btnPowrot->setText(ToQString("< Powrót"_w));
    btnSkladniki = Named<QPushButton>(gb, "btnSkladniki");
    btnSkladniki->setText(ToQString("Składniki >"_w));
    cxInne = Named<QCheckBox>(gb, "cxInne");
    cxInne->setText(ToQString("Opcje »"_w));
    lbInfoIloscLeft = Named<QLabel>(gb, "lbInfoIloscLeft");
    lbInfoIloscRight = Named<QLabel>(gb, "lbInfoIloscRight");
    lbInfoMarza = Named<QLabel>(gb, "lbInfoMarza");
    lbInfoMarza->setText(ToQString("Marża"_w));
    lbInfoMarza->setStyleSheet("color: #c05000;");
    for (QLabel* label : {lbInfoIloscLeft, lbInfoIloscRight, lbInfoMarza})
        controls::KeepTextRoom(label);
    for (QWidget* widget : std::initializer_list<QWidget*>{btnDodaj, btnUsun, btnImportuj, btnPowrot, btnSkladniki,
                                                           cxInne, lbInfoIloscLeft, lbInfoIloscRight})
        buttons->addWidget(widget);
    buttons->addStretch(1);
    buttons->addWidget(lbInfoMarza);
    box->addLayout(buttons);
    connect(cxInne, &QCheckBox::clicked, this, [this](bool checked) { emit optionsClicked(checked); });

    ShowStockInfo("n/d", "n/d", "n/d");
    ArrangeFields(groups_);
}

QWidget* TPozycje::Pair(const char* labelName, const std::string& caption, QWidget* field)
{
    auto* pair = new QWidget(field->parentWidget());
    pair->setObjectName(QString::fromLatin1(labelName) + "Pair");
    auto* row = new QHBoxLayout(pair);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    auto* label = Named<QLabel>(pair, labelName);
    label->setText(ToQString(caption));
    label->setBuddy(field);
    controls::KeepTextRoom(label);
    field->setParent(pair);
    row->addWidget(label);
    row->addWidget(field, 1);
    pair->setProperty("orvCaption", QVariant::fromValue(static_cast<QObject*>(label)));
    return pair;
}

QLabel* TPozycje::CaptionOf(QWidget* field) const
{
    QWidget* pair = field->parentWidget();
    return pair ? qobject_cast<QLabel*>(pair->property("orvCaption").value<QObject*>()) : nullptr;
}

void TPozycje::SetGroupShown(PositionGroup group, bool shown)
{
    PositionGroupSet set = groups_;
    set.Set(group, shown);
    ArrangeFields(set);
}

void TPozycje::Relayout()
{
    laidOut_ = false;
    ArrangeFields(groups_);
}

void TPozycje::ArrangeFields(PositionGroupSet set)
{
    if (laidOut_ && set == groups_)
        return;
    groups_ = set;
    layout_ = ArrangePositionFields(set);
    laidOut_ = true;
    PlaceFields();
}

void TPozycje::PlaceFields()
{
    const auto park = [this](QWidget* pair) {
        pair->setParent(parking_);
        pair->setEnabled(false);
    };
    const auto show = [](QWidget* pair) {
        pair->setEnabled(true);
        pair->show();
    };
    for (QWidget* pair : {pairDostawa_, pairMagazyn_, pairPoziom_, pairCena_})
        park(pair);
    for (QWidget* pair : singlePairs_)
        park(pair);

    // The name row: the choice between the name and the quantity.
    if (layout_.NameRow != NameRowChoice::kNone) {
        QWidget* pair = layout_.NameRow == NameRowChoice::kDelivery ? pairDostawa_ : pairMagazyn_;
        pair->setParent(pnlPozycja);
        nameRow_->insertWidget(1, pair);
        show(pair);
    }
    if (layout_.PriceRow != PriceRowChoice::kNone) {
        QWidget* pair = layout_.PriceRow == PriceRowChoice::kPriceLevel ? pairPoziom_ : pairCena_;
        pair->setParent(pnlPozycja);
        priceRow_->insertWidget(1, pair);
        show(pair);
    }
    purchaseRow_->setVisible(layout_.PurchaseRow.has_value());
    purchaseRow_->setEnabled(layout_.PurchaseRow.has_value());
    packagingRow_->setVisible(layout_.PackagingRow.has_value());
    packagingRow_->setEnabled(layout_.PackagingRow.has_value());

    const int firstSingleRow = layout_.SingleFields.empty() ? 0 : layout_.SingleFields.front().Row;
    for (const SingleFieldPlace& place : layout_.SingleFields) {
        QWidget* pair = singlePairs_[static_cast<int>(place.Field)];
        pair->setParent(singlesBox_);
        singles_->addWidget(pair, place.Row - firstSingleRow, place.Column);
        show(pair);
    }
    singlesBox_->setVisible(!layout_.SingleFields.empty());
    pnlPozycja->setMinimumHeight(layout_.Height);

    btnPowrot->setVisible(layout_.NavigationVisible);
    btnSkladniki->setVisible(layout_.NavigationVisible);
    lbInfoIloscLeft->setVisible(groups_.Has(G::kStockInfo));
    lbInfoIloscRight->setVisible(groups_.Has(G::kStockInfo) && layout_.RightStockLabelVisible);
    lbInfoMarza->setVisible(layout_.MarginWarningVisible);
    UpdateTabOrder();
}

void TPozycje::UpdateTabOrder()
{
    // Row by row, left to right: the order of the labels.
    std::vector<QWidget*> order{cbNazwa};
    if (layout_.NameRow == NameRowChoice::kDelivery)
        order.push_back(cbDostawa);
    else if (layout_.NameRow == NameRowChoice::kWarehouse)
        order.push_back(cbMagazyn);
    order.insert(order.end(), {edIlosc, edRabat, edSprzedaz});
    if (layout_.PriceRow == PriceRowChoice::kPriceLevel)
        order.push_back(cbPoziom);
    else if (layout_.PriceRow == PriceRowChoice::kSeveralPrices)
        order.push_back(cbCena);
    order.insert(order.end(), {cbPKWiU, cbGTU, cbJm, cbStawkaVAT});
    if (layout_.PurchaseRow)
        order.insert(order.end(), {edZakup, edMarza, cbRodzaj, cbFolder});
    if (layout_.PackagingRow)
        order.insert(order.end(), {edIloscOpakowan, cbOpakowanie, edWagaOpakowania, edWagaTowaru});
    for (const SingleFieldPlace& place : layout_.SingleFields) {
        QWidget* pair = singlePairs_[static_cast<int>(place.Field)];
        order.push_back(static_cast<QHBoxLayout*>(pair->layout())->itemAt(1)->widget());
    }
    for (size_t i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void TPozycje::FillPositionKinds(bool withGoods)
{
    if (cbRodzaj->count() > 0 && HasGoodsKind() == withGoods)
        return;
    const int before = cbRodzaj->count() > 0 ? static_cast<int>(GetPositionKind()) : 1;
    cbRodzaj->clear();
    for (const std::string& item : PositionKindList(withGoods).Items())
        cbRodzaj->AddItem(item);
    SetPositionKind(static_cast<PositionKind>(before));
}

bool TPozycje::HasGoodsKind() const { return cbRodzaj->count() == 3; }

PositionKind TPozycje::GetPositionKind() const
{
    return PositionKindList(HasGoodsKind()).KindAt(cbRodzaj->ItemIndex());
}

void TPozycje::SetPositionKind(PositionKind kind)
{
    cbRodzaj->SetItemIndex(PositionKindList(HasGoodsKind()).IndexOf(kind));
}

void TPozycje::ShowStockInfo(const std::string& first, const std::string& second, const std::string& third)
{
    const StockLabelTexts texts = FormatStockInfo(groups_, first, second, third);
    lbInfoIloscLeft->setText(ToQString(texts.Left));
    lbInfoIloscRight->setText(ToQString(texts.Right));
}

void TPozycje::SetPriceCaptions(const std::string& sale, const std::string& purchase, const std::string& column)
{
    if (QLabel* label = CaptionOf(edSprzedaz))
        label->setText(ToQString(sale));
    if (QLabel* label = CaptionOf(edZakup))
        label->setText(ToQString(purchase));
    grid_->SetColumnCaption(static_cast<int>(6), column);
}

void TPozycje::SetPositionsCaption(const std::string& caption, bool inComponents)
{
    gb->setTitle(ToQString(inComponents ? caption : std::string("Pozycje")));
    QFont font = gb->font();
    font.setBold(inComponents);
    gb->setFont(font);
    imHead->setVisible(inComponents);
}

void TPozycje::SetDiscountLabel(bool addsStock)
{
    if (QLabel* label = CaptionOf(edRabat))
        label->setText(ToQString(addsStock ? "Dodaj:" : "&Rabat:"));
    edRabat->setProperty("orvAddsStock", addsStock);
}

void TPozycje::SetPkwiuCaption(const std::string& caption)
{
    if (QLabel* label = CaptionOf(cbPKWiU))
        label->setText(ToQString(caption));
}

void TPozycje::RememberEntries()
{
    controls::TMemUtils* memory = controls::MemUtils();
    if (!memory)
        return;
    const std::vector<controls::TMemMemo*> memos(remembering_.begin(), remembering_.end());
    memory->SaveMems(memos);
    memory->ResetMems(memos);
}

}  // namespace orv::trade::ui
