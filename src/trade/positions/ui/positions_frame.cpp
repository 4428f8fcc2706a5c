/*
 * Builds the panel of positions: a grid, the entry fields below it in rows, and the buttons with
 * the stock labels. The constructor makes each field once, most of them wrapped with a caption in
 * a pair; from then on a set of groups decides which pairs are seen. ArrangeFields turns that set
 * into a layout, PlaceFields parks the movable pairs in a hidden widget and puts the wanted ones
 * back, and UpdateTabOrder chains what is shown. Edits leave as Qt signals, and the setters take
 * in what the owner wants displayed, so the frame itself computes no prices or stock.
 */
#include "trade/positions/ui/positions_frame.h"

#include "controls/dropdown/pull_memo.h"
#include "controls/dropdown/pull_memo3.h"
#include "controls/fields/my_calc.h"
#include "controls/fields/my_combo_box.h"
#include "controls/forms/named_widget.h"
#include "controls/grids/choice_combo.h"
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
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

namespace orv::trade::ui {

using controls::Named;

using namespace orv::literals;
using controls::ToQString;
using G = PositionGroup;

namespace {

// The parent matters beyond ownership: Pair later builds the caption pair inside the field's
// current parent, so a field has to be created in the row that will show it. The display format
// and the number of decimal places are set apart from each other, so the two must agree: ",0.###"
// goes with 3, ",0.##" with the default 2.
controls::TMyCalc* Calc(QWidget* parent, const char* name, const std::string& format, int decimals = 2)
{
    auto* calc = Named<controls::TMyCalc>(parent, name);
    calc->SetDisplayFormat(format);
    calc->SetDecimalPlaces(decimals);
    calc->setMinimumWidth(70);
    return calc;
}

// A price field holds an amount of six digits with its currency whole
// beside its calculator button, however many fields share its row.
void FitPrice(controls::TMyCalc* price)
{
    // The button is taken to be as wide as the field is high, so the hinted height stands for the
    // button's width. If the sample text measures 95 pixels and the hint is 23, the field gets at
    // least 95 + 23 + 12 = 130, which replaces the 70 set by Calc.
    const QFontMetrics metrics(price->font());
    const int button = price->sizeHint().height();
    constexpr int kFrameAndMargins = 12;
    price->setMinimumWidth(metrics.horizontalAdvance(QString::fromUtf8("999 999,99 EUR")) + button + kFrameAndMargins);
}

// The height is fixed to one line, so a row can stretch such a field in width only.
controls::TMemo2* Memo(QWidget* parent, const char* name, int width)
{
    auto* memo = Named<controls::TMemo2>(parent, name);
    memo->setMinimumWidth(width);
    memo->setFixedHeight(memo->OneLineHeight(23));
    return memo;
}

// The order of the items counts, because choices are read and set by index. An empty list makes a
// combo that is filled later, as the warehouse and delivery choices are.
controls::TMyComboBox* Combo(QWidget* parent, const char* name, std::initializer_list<std::string> items)
{
    auto* combo = Named<controls::TMyComboBox>(parent, name);
    for (const std::string& item : items)
        combo->AddItem(item);
    return combo;
}

// The rows the goods names' list shows at once.
constexpr int kNameListRows = 16;

// The delivery choice's columns "Po rezerwacji" and the closed text.
constexpr int kReservationColumn = 5;
// Follows the six visible columns, 0 to 5. The closed combo takes its text from here, so the short
// date has to stay the seventh cell of each row that SetLotChoice appends.
constexpr int kShortDateColumn = 6;

// Grid columns with their captions and widths.
struct ColumnDef {
    // UTF-8 text: it is measured as UTF-8 and converted to Windows-1250 for the grid.
    const char* Caption;
    int Width;
};

}  // namespace

// The order of the steps matters. A field exists before Pair wraps it, singlePairs_ is full before
// PlaceFields first parks its entries, and the fixed lists are filled before TellEdits connects
// the fields, so filling them sends no edit signal. ArrangeFields comes last because it moves,
// shows or hides widgets from all the rows above.
TPozycje::TPozycje(QWidget* parent) : QWidget(parent)
{
    setObjectName("Pozycje");
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    gb_ = Named<QGroupBox>(this, "gb");
    gb_->setTitle("Pozycje");
    outer->addWidget(gb_);
    // Little room goes to margins: the editor fits a 1280x800 screen.
    auto* box = new QVBoxLayout(gb_);
    box->setContentsMargins(6, 0, 6, 2);
    box->setSpacing(2);

    // Stays hidden until SetPositionsCaption reports that components are open.
    imHead_ = Named<QLabel>(gb_, "imHead");
    imHead_->setText(QString::fromUtf8("▲"));
    imHead_->setCursor(Qt::PointingHandCursor);
    imHead_->setToolTip(ToQString("Powrót ze składników (Shift+Backspace)"_w));
    // The arrow's room is the height of its glyph (drawn in whichever
    // font has it) or of a line, the taller, and a margin.
    {
        const QFontMetrics arrow = imHead_->fontMetrics();
        imHead_->setMinimumHeight(std::max(arrow.height(), arrow.boundingRect(imHead_->text()).height()) + 8);
    }
    imHead_->hide();
    box->addWidget(imHead_, 0, Qt::AlignLeft);

    grid_ = Named<controls::TVSTGrid>(gb_, "Grid");
    // The entries follow the order of PositionColumn, since the loop below casts the index to it.
    // Some calls also use bare indices that rest on this order: 1 for the name, 6 for the net
    // price and 8 for the rate. Moving a column means changing those as well.
    const ColumnDef columns[] = {{"L.p.", 42},  {"Nazwa", 321}, {"PKWiU", 101},      {"J.m.", 45},
                                 {"Rabat", 55}, {"Ilość", 70},  {"C. netto", 64},    {"W. netto", 66},
                                 {"VAT", 46},   {"W. VAT", 60}, {"Wart. brutto", 84}};
    // The widths are the least ones: a column grows to its widest usual
    // text in the font in use, its caption or, for the prices and values,
    // an amount of six digits, for the unit the longer usual units.
    const QFontMetrics metrics(grid_->font());
    const int amountFit = metrics.horizontalAdvance(QStringLiteral("999.999,99")) + 16;
    // A cell's text keeps the list's margins: in the widest look 4 pixels
    // before the text and 7 on each side of it.
    constexpr int kCellMargins = 4 + 2 * 7 + 1;
    int unitFit = 0;
    for (const char* unit : {"godz.", "opak.", "kpl."})
        unitFit = std::max(unitFit, metrics.horizontalAdvance(QString::fromLatin1(unit)) + kCellMargins);
    for (int i = 0; i < static_cast<int>(std::size(columns)); ++i) {
        const ColumnDef& column = columns[i];
        // Example for "C. netto" with a declared width of 64: a caption of 48 pixels gives 48 + 16
        // = 64, an amount of 62 pixels gives 62 + 16 = 78, and the column gets the largest, 78.
        // With a small font the declared width wins.
        int fit = metrics.horizontalAdvance(QString::fromUtf8(column.Caption)) + 16;
        using enum PositionColumn;
        const auto shown = static_cast<PositionColumn>(i);
        if (shown == kPrice || shown == kNet || shown == kVat || shown == kGross)
            fit = std::max(fit, amountFit);
        else if (shown == kUnit)
            fit = std::max(fit, unitFit);
        grid_->AddColumn(std::max(column.Width, fit), platform::Utf8ToWin1250(column.Caption));
    }
    // The rate column holds "Składniki" whole, with the cell's margins.
    grid_->SetColumnWidth(8, std::max(46, metrics.horizontalAdvance(QString::fromUtf8("Składniki")) + 28));
    grid_->SetAutoSizeColumn(1);
    grid_->SetDefaultNodeHeight(26);
    grid_->SetHeaderHeight(23);
    // Runs after the row and header heights are set, because the grid's least height is worked out
    // from them.
    FitGridHeight();
    box->addWidget(grid_, 1);

    pnlPozycja_ = Named<QWidget>(gb_, "pnlPozycja");
    auto* panel = new QVBoxLayout(pnlPozycja_);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->setSpacing(4);
    box->addWidget(pnlPozycja_);
    // Holds the pairs the current layout does not use. They are moved here instead of being
    // deleted, so each field keeps its value and its signal connections while it is out of sight.
    parking_ = new QWidget(this);
    parking_->hide();

    // The name row.  The name drops down the goods names and completes a
    // typed beginning from them.
    pnlNazwa_ = Named<controls::TPullMemo3>(pnlPozycja_, "pnlNazwa");
    pnlNazwa_->SetWordWrap(false);
    pnlNazwa_->SetMinLines(1);
    pnlNazwa_->SetMaxLines(1);
    pnlNazwa_->SetDropDownCount(kNameListRows);
    pnlNazwa_->setMinimumWidth(200);
    pnlNazwa_->setFixedHeight(pnlNazwa_->GetMemo()->OneLineHeight(23));
    // The memo inside pnlNazwa_ holds the text: edits are reported from it and the tab order
    // points to it, while the caption pair and the row layout work with the outer pnlNazwa_.
    cbNazwa_ = pnlNazwa_->GetMemo();
    cbNazwa_->setObjectName("cbNazwa");
    cbDostawa_ = Combo(pnlPozycja_, "cbDostawa", {});
    cbDostawa_->setMinimumWidth(90);
    {
        // The open choice shows the deliveries in six columns; closed, the
        // short date of the hidden last column.
        const std::array<std::string, 6> titles = LotChoiceColumns();
        // One column more than there are titles: the six shown in the open list and the hidden one
        // for the closed text.
        lots_ = new QStandardItemModel(0, 1 + static_cast<int>(titles.size()), cbDostawa_);
        auto* view = new QTreeView(cbDostawa_);
        view->setObjectName("cbDostawaList");
        view->setRootIsDecorated(false);
        view->setItemsExpandable(false);
        view->setAllColumnsShowFocus(true);
        view->setUniformRowHeights(true);
        // The model goes in first and the view second, so the view already has its seven columns
        // when their widths and hidden state are set below. Before that there would be no columns
        // for those calls to act on.
        cbDostawa_->setModel(lots_);
        cbDostawa_->setView(view);
        cbDostawa_->setModelColumn(kShortDateColumn);
        const int widths[] = {116, 144, 144, 122, 142, 115};
        const QFontMetrics metrics(view->font());
        int total = 0;
        for (int i = 0; i < static_cast<int>(titles.size()); ++i) {
            const QString title = ToQString(titles[static_cast<size_t>(i)]);
            lots_->setHorizontalHeaderItem(i, new QStandardItem(title));
            // The listed width is the least one, and a title that needs more room in the current
            // font widens its column. The sum becomes the least width of the open list, so the
            // list may be wider than the closed combo.
            const int width = std::max(widths[i], metrics.horizontalAdvance(title) + 24);
            view->setColumnWidth(i, width);
            total += width;
        }
        view->setColumnHidden(kShortDateColumn, true);
        view->header()->setStretchLastSection(false);
        view->header()->setMinimumHeight(controls::CenteredLineHeight(view->header()->font()) + 6);
        view->setMinimumWidth(total + 24);
    }
    cbMagazyn_ = Combo(pnlPozycja_, "cbMagazyn", {});
    cbMagazyn_->setMinimumWidth(57);
    edIlosc_ = Calc(pnlPozycja_, "edIlosc", ",0.###", 3);
    edRabat_ = Calc(pnlPozycja_, "edRabat", ",0.##");
    nameRow_ = new QHBoxLayout;
    nameRow_->addWidget(Pair("lbNazwa", "&Nazwa:", pnlNazwa_), 1);
    // This pair and the next are made but not added to the row. At most one of them stands between
    // the name and the quantity, and PlaceFields inserts it there at index 1.
    pairDostawa_ = Pair("lbDostawa", "Dostawa:", cbDostawa_);
    pairMagazyn_ = Pair("lbMagazyn", "Magazyn:", cbMagazyn_);
    nameRow_->addWidget(Pair("lbIlosc", "I&lość:"_w, edIlosc_));
    nameRow_->addWidget(Pair("lbRabat", "&Rabat:", edRabat_));
    panel->addLayout(nameRow_);

    // The price row.
    edSprzedaz_ = Calc(pnlPozycja_, "edSprzedaz", ",0.00");
    FitPrice(edSprzedaz_);
    imSprzedaz_ = Named<QLabel>(pnlPozycja_, "imSprzedaz");
    imSprzedaz_->setText(QString::fromUtf8("▾"));
    imSprzedaz_->setCursor(Qt::PointingHandCursor);
    cbPoziom_ = Named<controls::TChoiceCombo>(pnlPozycja_, "cbPoziom");
    cbPoziom_->setMinimumWidth(90);
    cbCena_ = Combo(pnlPozycja_, "cbCena", {});
    cbPKWiU_ = Memo(pnlPozycja_, "cbPKWiU", 100);
    cbPKWiU_->SetUpperCaseAll(true);
    cbGTU_ = Combo(pnlPozycja_, "cbGTU", {""});
    // Focus comes by clicking only, so the Tab key passes over this field even though
    // UpdateTabOrder lists it.
    cbGTU_->setFocusPolicy(Qt::ClickFocus);
    cbJm_ = Memo(pnlPozycja_, "cbJm", 50);
    cbJm_->SetUpperCaseFirst(false);
    util::TStringList units;
    for (const char* unit : {"szt", "litr", "metr", "kg"})
        units.Add(unit);
    cbJm_->SetItems(units);
    cbStawkaVAT_ = Combo(pnlPozycja_, "cbStawkaVAT", {});
    priceRow_ = new QHBoxLayout;
    auto* sale = Pair("lbSprzedaz", "Cena &sprz. netto:", edSprzedaz_);
    // Pair puts the caption at index 0 and the field at 1, so the arrow lands between them and the
    // field moves to 2. The cast relies on Pair laying out each pair with a QHBoxLayout.
    static_cast<QHBoxLayout*>(sale->layout())->insertWidget(1, imSprzedaz_);
    priceRow_->addWidget(sale);
    // Like the two choices of the name row, these pairs wait outside the layout until PlaceFields
    // inserts one of them at index 1.
    pairPoziom_ = Pair("lbPoziom", "Poziom:", cbPoziom_);
    pairCena_ = Pair("lbCena", "Wiele cen:", cbCena_);
    priceRow_->addWidget(Pair("lbPKWiU", "PKWi&U", cbPKWiU_));
    priceRow_->addWidget(Pair("lbGTU", "GTU&:", cbGTU_));
    priceRow_->addWidget(Pair("lbJm", "&J.m.:", cbJm_));
    priceRow_->addWidget(Pair("lbStawkaVAT", "Stawka &VAT:", cbStawkaVAT_));
    priceRow_->addStretch(1);
    panel->addLayout(priceRow_);

    // The purchase row.
    purchaseRow_ = new QWidget(pnlPozycja_);
    auto* purchase = new QHBoxLayout(purchaseRow_);
    purchase->setContentsMargins(0, 0, 0, 0);
    edZakup_ = Calc(purchaseRow_, "edZakup", ",0.00");
    FitPrice(edZakup_);
    edMarza_ = Calc(purchaseRow_, "edMarza", ",0.###%", 3);
    // The price rules of the editor enable them where a document links
    // them (trade/prices/ui/position_prices.h).
    for (controls::TMyCalc* linked : {edZakup_, edMarza_}) {
        // The fields themselves are disabled, so PlaceFields enabling the row does not wake them:
        // in Qt a child disabled explicitly stays disabled when its parent is enabled.
        linked->setEnabled(false);
        linked->setToolTip(ToQString("Niedostępne: cena zakupu i marża pozycji nie są tu obsługiwane"_w));
    }
    cbRodzaj_ = Combo(purchaseRow_, "cbRodzaj", {});
    // The folder field: a drop-down memo the goods card turns into a folder
    // picker.
    cbFolder_ = Named<controls::TPullMemo3>(purchaseRow_, "cbFolder");
    cbFolder_->setMinimumWidth(120);
    cbFolder_->setFixedHeight(cbFolder_->GetMemo()->OneLineHeight(23));
    purchase->addWidget(Pair("lbZakup", "Cena &zak. netto:", edZakup_));
    purchase->addWidget(Pair("lbMarza", "Marża:"_w, edMarza_));
    purchase->addWidget(Pair("lbRodzaj", "Rodzaj:", cbRodzaj_));
    purchase->addWidget(Pair("lbFolder", "&Folder:", cbFolder_), 1);
    panel->addWidget(purchaseRow_);
    FillPositionKinds(true);

    // The packaging row.
    packagingRow_ = new QWidget(pnlPozycja_);
    auto* packaging = new QHBoxLayout(packagingRow_);
    packaging->setContentsMargins(0, 0, 0, 0);
    edIloscOpakowan_ = Calc(packagingRow_, "edIloscOpakowan", ",0.##");
    cbOpakowanie_ = Memo(packagingRow_, "cbOpakowanie", 100);
    edWagaOpakowania_ = Calc(packagingRow_, "edWagaOpakowania", ",0.## kg");
    edWagaTowaru_ = Calc(packagingRow_, "edWagaTowaru", ",0.## kg");
    packaging->addWidget(Pair("lbIloscOpakowan", "Ilość opakowań:"_w, edIloscOpakowan_));
    packaging->addWidget(Pair("lbOpakowanie", "Opakowanie:", cbOpakowanie_), 1);
    packaging->addWidget(Pair("lbWagaOpakowania", "Waga opakowania:", edWagaOpakowania_));
    packaging->addWidget(Pair("lbWagaTowaru", "Waga towaru:", edWagaTowaru_));
    panel->addWidget(packagingRow_);

    // The single fields, in their fixed order.
    btnZalaczniki_ = Named<QPushButton>(pnlPozycja_, "btnZalaczniki");
    btnZalaczniki_->setText("(Brak)");
    // The button names the goods' attachments; the browser it opens is not
    // there yet.
    btnZalaczniki_->setEnabled(false);
    btnZalaczniki_->setToolTip(ToQString("Niedostępne: przeglądarka załączników towaru jeszcze nie działa"_w));
    cbMojeUwagi_ = Memo(pnlPozycja_, "cbMojeUwagi", 100);
    cbUwagi_ = Memo(pnlPozycja_, "cbUwagi", 100);
    cbZamowJako_ = Memo(pnlPozycja_, "cbZamowJako", 100);
    cbProducent_ = Memo(pnlPozycja_, "cbProducent", 100);
    cbDostawca_ = Named<controls::TMyComboBox>(pnlPozycja_, "cbDostawca");
    cbDostawca_->SetStyle(controls::TComboBoxStyle::csDropDown);
    // Keeps a typed supplier from being added to the list when Enter is pressed.
    cbDostawca_->setInsertPolicy(QComboBox::NoInsert);
    cbDostawca_->setMinimumWidth(160);
    edRezerwacja_ = Calc(pnlPozycja_, "edRezerwacja", ",0.###", 3);
    cbZawszeZamawiaj_ = Combo(pnlPozycja_, "cbZawszeZamawiaj", {"Tak", "Nie"});
    cbDolicz_ = Combo(pnlPozycja_, "cbDolicz", {"Tak", "Nie"});
    // The goods' choice is shown; the document's totals count every
    // position.
    cbDolicz_->setEnabled(false);
    cbDolicz_->setToolTip(
        ToQString("Niedostępne: wartość dokumentu obejmuje każdą pozycję, także tę, której towaru nie doliczać"_w));
    cbLunexa_ =
        Combo(pnlPozycja_, "cbLunexa", {"Wyślij ten towar"_w, "Wyślij jako promowany"_w, "Nie wysyłaj tego towaru"_w});
    // The fields that offer what was typed in them before, each under its
    // key of the remembered entries.
    for (const auto& [memo, key] : {std::pair{cbPKWiU_, "pkwiu"},
                                    {cbJm_, "jm"},
                                    {cbUwagi_, "pozuwagi"},
                                    {cbZamowJako_, "pozjako"},
                                    {cbProducent_, "prod"},
                                    {cbMojeUwagi_, "pozmuwag"}}) {
        // The memo is also kept in remembering_, so that RememberEntries later saves exactly the
        // fields that were given a key here.
        memo->RememberAs(key);
        remembering_.push_back(memo);
    }
    // The array is indexed by SingleField, and PlaceFields parks each entry without testing for
    // null. A new SingleField value therefore needs its pair assigned here.
    singlePairs_[static_cast<int>(SingleField::kAttachments)] = Pair("lbZalaczniki", "Załączniki:"_w, btnZalaczniki_);
    singlePairs_[static_cast<int>(SingleField::kMyRemarks)] = Pair("lbMojeUwagi", "Moje uwagi:", cbMojeUwagi_);
    singlePairs_[static_cast<int>(SingleField::kRemarks)] = Pair("lbUwagi", "Uwagi:", cbUwagi_);
    singlePairs_[static_cast<int>(SingleField::kOrderAs)] = Pair("lbZamowJako", "Zamów jako:"_w, cbZamowJako_);
    singlePairs_[static_cast<int>(SingleField::kProducer)] = Pair("lbProducent", "Producent:", cbProducent_);
    singlePairs_[static_cast<int>(SingleField::kSupplier)] = Pair("lbDostawca", "Dostawca:", cbDostawca_);
    singlePairs_[static_cast<int>(SingleField::kReservation)] = Pair("lbRezerwacja", "Rezerwacja:", edRezerwacja_);
    // The warehouse and the several-prices choice reuse the pairs of the name and price rows. A
    // pair can stand in one place only; if a layout named it for both, it would end up in the grid
    // of single fields, which PlaceFields fills last.
    singlePairs_[static_cast<int>(SingleField::kWarehouse)] = pairMagazyn_;
    singlePairs_[static_cast<int>(SingleField::kSeveralPrices)] = pairCena_;
    singlePairs_[static_cast<int>(SingleField::kAlwaysOrder)] =
        Pair("lbZawszeZamawiaj", "Zawsze zamawiaj:", cbZawszeZamawiaj_);
    singlePairs_[static_cast<int>(SingleField::kAddToTotal)] = Pair("lbDolicz", "Dolicz:", cbDolicz_);
    singlePairs_[static_cast<int>(SingleField::kMarketplace)] = Pair("lbLunexa", "Lunexa:", cbLunexa_);
    singlesBox_ = new QWidget(pnlPozycja_);
    singles_ = new QGridLayout(singlesBox_);
    singles_->setContentsMargins(0, 0, 0, 0);
    singles_->setHorizontalSpacing(9);
    // Equal stretch keeps the columns sharing the width evenly, whichever fields are placed in
    // them.
    for (int column = 0; column < kSingleFieldsPerRow; ++column)
        singles_->setColumnStretch(column, 1);
    panel->addWidget(singlesBox_);

    // The button row with the stock labels.
    auto* buttons = new QHBoxLayout;
    btnDodaj_ = Named<QPushButton>(gb_, "btnDodaj");
    btnDodaj_->setText("Dodaj");
    btnUsun_ = Named<QPushButton>(gb_, "btnUsun");
    btnUsun_->setText(ToQString("Usuń"_w));
    btnImportuj_ = Named<QPushButton>(gb_, "btnImportuj");
    btnImportuj_->setText("Importuj");
    btnPowrot_ = Named<QPushButton>(gb_, "btnPowrot");
    btnPowrot_->setText(ToQString("< Powrót"_w));
    btnSkladniki_ = Named<QPushButton>(gb_, "btnSkladniki");
    btnSkladniki_->setText(ToQString("Składniki >"_w));
    cxInne_ = Named<QCheckBox>(gb_, "cxInne");
    cxInne_->setText(ToQString("Opcje »"_w));
    lbInfoIloscLeft_ = Named<QLabel>(gb_, "lbInfoIloscLeft");
    lbInfoIloscRight_ = Named<QLabel>(gb_, "lbInfoIloscRight");
    lbInfoMarza_ = Named<QLabel>(gb_, "lbInfoMarza");
    lbInfoMarza_->setText(ToQString("Marża"_w));
    lbInfoMarza_->setStyleSheet("color: #c05000;");
    // The stock labels' warning background leaves room around the text.
    for (QLabel* label : {lbInfoIloscLeft_, lbInfoIloscRight_})
        label->setContentsMargins(3, 0, 3, 0);
    for (QLabel* label : {lbInfoIloscLeft_, lbInfoIloscRight_, lbInfoMarza_})
        controls::KeepTextRoom(label);
    for (QWidget* widget : std::initializer_list<QWidget*>{btnDodaj_, btnUsun_, btnImportuj_, btnPowrot_, btnSkladniki_,
                                                           cxInne_, lbInfoIloscLeft_, lbInfoIloscRight_})
        buttons->addWidget(widget);
    buttons->addStretch(1);
    buttons->addWidget(lbInfoMarza_);
    box->addLayout(buttons);
    // In Qt, clicked comes from the user's action and not from setChecked, so ticking the box from
    // code does not report a change of options.
    connect(cxInne_, &QCheckBox::clicked, this, [this](bool checked) { emit optionsClicked(checked); });
    TellEdits();

    ShowStockInfo("n/d", "n/d", "n/d");
    SetStockWarning(false);
    ArrangeFields(groups_);
}

// Builds the pair in the field's current parent, then moves the field into it. Other methods
// depend on the result: the caption is item 0 and the field item 1 of a QHBoxLayout, and the label
// is stored in the property "orvCaption" for CaptionOf. Being the label's buddy, the field gets
// the focus from the caption's "&" letter, so "&Nazwa:" answers to Alt+N.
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

// Works only for a field that sits directly in a pair made by Pair. For another parent the
// property is unset, the cast yields null and so does the method, which is why callers test the
// result before setting a text.
QLabel* TPozycje::CaptionOf(QWidget* field) const
{
    QWidget* pair = field->parentWidget();
    return pair ? qobject_cast<QLabel*>(pair->property("orvCaption").value<QObject*>()) : nullptr;
}

// Keeps the header and two rows visible however tight the window is. With a header of 23, rows of
// 26 and a frame of 1 the least height is 23 + 2 * 26 + 2 * 1 = 77.
void TPozycje::FitGridHeight()
{
    constexpr int kRowsKept = 2;
    grid_->setMinimumHeight(grid_->header()->sizeHint().height() + kRowsKept * grid_->RowHeight() +
                            2 * grid_->frameWidth());
}

// The change is made on a copy, because ArrangeFields compares the new set with groups_ to find
// out what to do. Changed in place, the two would be equal and nothing would move.
void TPozycje::SetGroupShown(PositionGroup group, bool shown)
{
    PositionGroupSet set = groups_;
    set.Set(group, shown);
    ArrangeFields(set);
}

// Clearing laidOut_ switches off both shortcuts of ArrangeFields, so the fields are placed anew
// even though the set of groups is the same.
void TPozycje::Relayout()
{
    laidOut_ = false;
    ArrangeFields(groups_);
}

// Takes one of three paths: an unchanged set does nothing, a change of the margin warning alone
// touches just its label, and any other change computes the layout and places the fields again.
// Both shortcuts need an earlier full layout, which laidOut_ records.
void TPozycje::ArrangeFields(PositionGroupSet set)
{
    if (laidOut_ && set == groups_)
        return;
    // The margin warning alone comes and goes as prices are typed: only
    // its label follows, the fields stay where they are.
    const PositionGroupSet warning{G::kMarginWarning};
    // The exclusive or leaves the bits that differ. If the warning's bit were 4, going from 3 to 7
    // would leave 4 and take this path, while going from 3 to 6 would leave 5 and need a full
    // layout.
    if (laidOut_ && (set.Bits() ^ groups_.Bits()) == warning.Bits()) {
        groups_ = set;
        layout_.MarginWarningVisible = set.Has(G::kMarginWarning);
        lbInfoMarza_->setVisible(layout_.MarginWarningVisible);
        return;
    }
    // Both groups_ and layout_ must be current before PlaceFields runs, as it reads the two of
    // them.
    groups_ = set;
    layout_ = ArrangePositionFields(set);
    laidOut_ = true;
    PlaceFields();
}

// Starts from a clean state by parking every movable pair, then brings back those layout_ names.
// Parking first means that a pair used by the previous layout but not by this one cannot stay
// behind in its old row.
void TPozycje::PlaceFields()
{
    const auto park = [this](QWidget* pair) {
        // Changing the parent also takes the pair out of the layout it was in.
        pair->setParent(parking_);
        pair->setEnabled(false);
    };
    // Undoes parking. The call to show is needed because Qt hides a widget when its parent
    // changes.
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
        pair->setParent(pnlPozycja_);
        nameRow_->insertWidget(1, pair);
        show(pair);
    }
    if (layout_.PriceRow != PriceRowChoice::kNone) {
        QWidget* pair = layout_.PriceRow == PriceRowChoice::kPriceLevel ? pairPoziom_ : pairCena_;
        pair->setParent(pnlPozycja_);
        priceRow_->insertWidget(1, pair);
        show(pair);
    }
    purchaseRow_->setVisible(layout_.PurchaseRow.has_value());
    purchaseRow_->setEnabled(layout_.PurchaseRow.has_value());
    packagingRow_->setVisible(layout_.PackagingRow.has_value());
    packagingRow_->setEnabled(layout_.PackagingRow.has_value());

    // The layout numbers the rows over the whole panel, while this grid starts at 0. With single
    // fields in rows 3 and 4, the first row is 3 and they land in grid rows 0 and 1. The list has
    // to begin with its lowest row, otherwise the difference would turn negative.
    const int firstSingleRow = layout_.SingleFields.empty() ? 0 : layout_.SingleFields.front().Row;
    for (const SingleFieldPlace& place : layout_.SingleFields) {
        QWidget* pair = singlePairs_[static_cast<int>(place.Field)];
        pair->setParent(singlesBox_);
        singles_->addWidget(pair, place.Row - firstSingleRow, place.Column);
        show(pair);
    }
    singlesBox_->setVisible(!layout_.SingleFields.empty());
    pnlPozycja_->setMinimumHeight(layout_.Height);

    btnPowrot_->setVisible(layout_.NavigationVisible);
    btnSkladniki_->setVisible(layout_.NavigationVisible);
    lbInfoIloscLeft_->setVisible(groups_.Has(G::kStockInfo));
    // The right label needs both the stock group and a layout that has room for it; the left one
    // needs the group only.
    lbInfoIloscRight_->setVisible(groups_.Has(G::kStockInfo) && layout_.RightStockLabelVisible);
    lbInfoMarza_->setVisible(layout_.MarginWarningVisible);
    // Comes last, since it follows the choices and the single fields that have just been placed.
    UpdateTabOrder();
}

// Lists only the fields of the current layout and links each one to the next. It has to run again
// after every new layout, because the choices in the name and price rows and the single fields
// change their places.
void TPozycje::UpdateTabOrder()
{
    // Row by row, left to right: the order of the labels.
    std::vector<QWidget*> order{cbNazwa_};
    if (layout_.NameRow == NameRowChoice::kDelivery)
        order.push_back(cbDostawa_);
    else if (layout_.NameRow == NameRowChoice::kWarehouse)
        order.push_back(cbMagazyn_);
    // The added fields must stay in the order in which the rows show them, as the chain is built
    // from this list alone.
    order.insert(order.end(), {edIlosc_, edRabat_, edSprzedaz_});
    if (layout_.PriceRow == PriceRowChoice::kPriceLevel)
        order.push_back(cbPoziom_);
    else if (layout_.PriceRow == PriceRowChoice::kSeveralPrices)
        order.push_back(cbCena_);
    order.insert(order.end(), {cbPKWiU_, cbGTU_, cbJm_, cbStawkaVAT_});
    if (layout_.PurchaseRow)
        order.insert(order.end(), {edZakup_, edMarza_, cbRodzaj_, cbFolder_->GetMemo()});
    if (layout_.PackagingRow)
        order.insert(order.end(), {edIloscOpakowan_, cbOpakowanie_, edWagaOpakowania_, edWagaTowaru_});
    for (const SingleFieldPlace& place : layout_.SingleFields) {
        QWidget* pair = singlePairs_[static_cast<int>(place.Field)];
        // Item 1 is the field, after its caption, as Pair lays them out. Inserting something
        // between the two in a single field's pair, as the sale price has, would put the wrong
        // widget into the chain.
        order.push_back(static_cast<QHBoxLayout*>(pair->layout())->itemAt(1)->widget());
    }
    for (size_t i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

// Switches between the list with the goods kind and the one without it, keeping the chosen kind by
// its value, since the same kind may have another index in the other list. A list already of the
// wanted sort is left alone.
void TPozycje::FillPositionKinds(bool withGoods)
{
    if (cbRodzaj_->count() > 0 && HasGoodsKind() == withGoods)
        return;
    // Read before the list is cleared, because GetPositionKind tells which list is in use from the
    // number of items. An empty combo starts on the kind whose value is 1.
    const int before = cbRodzaj_->count() > 0 ? static_cast<int>(GetPositionKind()) : 1;
    cbRodzaj_->clear();
    for (const std::string& item : PositionKindList(withGoods).Items())
        cbRodzaj_->AddItem(item);
    // Has to follow the refill: SetPositionKind looks the kind up in the list that the new number
    // of items points to.
    SetPositionKind(static_cast<PositionKind>(before));
}

// The number of items is the only record of which list is loaded: three items mean the one with
// goods. Adding a kind to either list breaks this test.
bool TPozycje::HasGoodsKind() const { return cbRodzaj_->count() == 3; }

// Each handler reads the field at the moment of the change, so the signal carries its current
// value. Receivers need not know the widgets.
void TPozycje::TellEdits()
{
    using controls::TMemo2;
    using controls::TMyCalc;
    using controls::TMyComboBox;
    connect(cbNazwa_, &TMemo2::changed, this, [this] { emit nameEdited(cbNazwa_->Text()); });
    connect(edIlosc_, &TMyCalc::changed, this, [this] { emit quantityEdited(edIlosc_->Value()); });
    connect(edRabat_, &TMyCalc::changed, this, [this] { emit discountEdited(edRabat_->Value()); });
    connect(edSprzedaz_, &TMyCalc::changed, this, [this] { emit priceEdited(edSprzedaz_->Value()); });
    connect(edZakup_, &TMyCalc::changed, this, [this] { emit purchasePriceEdited(edZakup_->Value()); });
    connect(edMarza_, &TMyCalc::changed, this, [this] { emit marginEdited(edMarza_->Value()); });
    connect(cbPKWiU_, &TMemo2::changed, this, [this] { emit pkwiuEdited(cbPKWiU_->Text()); });
    connect(cbGTU_, &TMyComboBox::changed, this, [this] { emit gtuChosen(cbGTU_->Text()); });
    connect(cbJm_, &TMemo2::changed, this, [this] { emit unitEdited(cbJm_->Text()); });
    connect(cbStawkaVAT_, &TMyComboBox::changed, this, [this] { emit rateChosen(cbStawkaVAT_->Text()); });
    connect(cbUwagi_, &TMemo2::changed, this, [this] { emit remarkEdited(cbUwagi_->Text()); });
    connect(cbZamowJako_, &TMemo2::changed, this, [this] { emit orderAsEdited(cbZamowJako_->Text()); });
    connect(cbZawszeZamawiaj_, &TMyComboBox::changed, this,
            [this] { emit alwaysOrderChosen(cbZawszeZamawiaj_->AsBoolean()); });
    connect(cbRodzaj_, &TMyComboBox::changed, this, [this] { emit kindChosen(GetPositionKind()); });
    connect(cbOpakowanie_, &TMemo2::changed, this, [this] { emit packagingNameEdited(cbOpakowanie_->Text()); });
    // The three amounts share one signal without a value, so its receiver has to read the fields.
    for (TMyCalc* amount : {edIloscOpakowan_, edWagaOpakowania_, edWagaTowaru_})
        connect(amount, &TMyCalc::changed, this, [this] { emit packagingAmountsEdited(); });
    connect(cbCena_, &TMyComboBox::changed, this, [this] { emit namedPriceChosen(cbCena_->ItemIndex()); });
    connect(cbMojeUwagi_, &TMemo2::changed, this, [this] { emit ownRemarksEdited(cbMojeUwagi_->Text()); });
    connect(cbProducent_, &TMemo2::changed, this, [this] { emit producerEdited(cbProducent_->Text()); });
    // The warehouse and the delivery are reported by index. SetWarehouses and SetLotChoice block
    // these combos while filling them, so a refill sends neither signal.
    connect(cbMagazyn_, &TMyComboBox::changed, this, [this] { emit warehouseChosen(cbMagazyn_->ItemIndex()); });
    connect(cbDostawa_, &TMyComboBox::changed, this, [this] { emit deliveryChosen(cbDostawa_->ItemIndex()); });
    connect(edRezerwacja_, &TMyCalc::changed, this, [this] { emit reservationEdited(edRezerwacja_->Value()); });
}

// An index means a kind only together with the list it belongs to, so the same list is rebuilt
// from HasGoodsKind first.
PositionKind TPozycje::GetPositionKind() const
{
    return PositionKindList(HasGoodsKind()).KindAt(cbRodzaj_->ItemIndex());
}

void TPozycje::SetPositionKind(PositionKind kind)
{
    cbRodzaj_->SetItemIndex(PositionKindList(HasGoodsKind()).IndexOf(kind));
}

// How the three figures are spread over the two labels depends on groups_ at the time of the call.
// A later change of groups does not redo the texts; they stay until the next call.
void TPozycje::ShowStockInfo(const std::string& first, const std::string& second, const std::string& third)
{
    const StockLabelTexts texts = FormatStockInfo(groups_, first, second, third);
    lbInfoIloscLeft_->setText(ToQString(texts.Left));
    lbInfoIloscRight_->setText(ToQString(texts.Right));
    // The labels grow to their new texts.
    for (QLabel* label : {lbInfoIloscLeft_, lbInfoIloscRight_})
        controls::KeepTextRoom(label);
}

void TPozycje::SetStockWarning(bool warning)
{
    // Kept beside the colours, so the state is known without reading them back from a label.
    stockWarning_ = warning;
    // Colours only: the labels keep their room for the text.
    for (QLabel* label : {lbInfoIloscLeft_, lbInfoIloscRight_}) {
        QPalette colours = label->palette();
        colours.setColor(QPalette::WindowText, warning ? QColor(0, 0, 0) : QColor(0, 0, 192));
        // Without a warning the labels take the frame's own background, so they do not stand out
        // from the panel.
        colours.setColor(QPalette::Window, warning ? QColor(255, 189, 105) : palette().color(QPalette::Window));
        label->setPalette(colours);
        // A label does not paint its palette's window colour by itself, so without this the orange
        // would not appear.
        label->setAutoFillBackground(warning);
        label->setProperty("orvWarning", warning);
    }
}

// Replaces the whole list. Each row gets the item's visible texts and then the short date, so an
// item must bring exactly six texts for the date to land in the hidden column 6.
void TPozycje::SetLotChoice(const LotChoice& choice)
{
    // Emptying and refilling the list changes the current index; blocked, those changes do not
    // come out as a delivery chosen by the user.
    const QSignalBlocker blocker(cbDostawa_);
    lots_->removeRows(0, lots_->rowCount());
    for (const LotChoiceItem& item : choice.Items) {
        QList<QStandardItem*> row;
        for (const std::string& text : item.Columns)
            row.append(new QStandardItem(ToQString(text)));
        row.append(new QStandardItem(ToQString(item.ShortDate)));
        for (QStandardItem* cell : row) {
            cell->setEditable(false);
            // Every cell carries the delivery's identifier, and SelectedLotId reads it back from
            // column 0.
            cell->setData(ToQString(item.Id), Qt::UserRole);
            if (item.Grey)
                cell->setForeground(QColor(128, 128, 128));
        }
        lots_->appendRow(row);
    }
    if (auto* view = qobject_cast<QTreeView*>(cbDostawa_->view())) {
        view->setColumnHidden(kReservationColumn, !choice.ReservationColumn);
        // The open list shows its header (as high as it is laid: its least
        // height may raise it above its own hint) and up to ten deliveries.
        const int rows = std::clamp(lots_->rowCount(), 1, 10);
        // An empty list has no row to measure and the hint is then negative, so the font's height
        // plus 4 is the lower bound. With 25 deliveries, rows of 20, a header of 28 and a frame of
        // 1, the list is at least 28 + 10 * 20 + 2 * 1 = 230 high.
        const int rowHeight = std::max(view->sizeHintForRow(0), view->fontMetrics().height() + 4);
        const int header = std::max(view->header()->sizeHint().height(), view->header()->minimumHeight());
        view->setMinimumHeight(header + rows * rowHeight + 2 * view->frameWidth());
    }
    // Set after the rows are in, because the combo may select a row by itself as the first one
    // arrives. An index of -1 leaves nothing selected.
    cbDostawa_->setCurrentIndex(choice.Selected);
    cbDostawa_->SetNd(choice.NoData);
    cbDostawa_->setToolTip(!choice.NoData ? QString()
                           : choice.Items.empty()
                               ? ToQString("Towar pozycji nie ma dostaw do wyboru."_w)
                               : ToQString("Z dokumentu wystawiono inne dokumenty: jego dostawy są już ustalone."_w));
}

// Returns an empty string when nothing is selected; otherwise the identifier SetLotChoice stored,
// so the answer does not depend on the texts shown.
std::string TPozycje::SelectedLotId() const
{
    const int index = cbDostawa_->currentIndex();
    if (index < 0)
        return {};
    return controls::FromQString(lots_->item(index, 0)->data(Qt::UserRole).toString());
}

// Uses the same orange as the stock labels. Setting an empty style sheet gives the combo its usual
// look back.
void TPozycje::SetLotChoiceWarning(bool warning)
{
    lotChoiceWarning_ = warning;
    cbDostawa_->setStyleSheet(warning ? QStringLiteral("QComboBox { background-color: rgb(255,189,105); }")
                                      : QString());
}

// Starts on the first warehouse without emitting warehouseChosen, so a caller that depends on the
// choice has to act on it itself.
void TPozycje::SetWarehouses(const std::vector<std::string>& names)
{
    const QSignalBlocker blocker(cbMagazyn_);
    cbMagazyn_->clear();
    for (const std::string& name : names)
        cbMagazyn_->AddItem(name);
    cbMagazyn_->SetItemIndex(0);
}

// The captions of the sale and purchase fields and of the grid's price column change together, so
// the entry and the list name the same kind of price. Index 6 is that column in the constructor's
// table.
void TPozycje::SetPriceCaptions(const std::string& sale, const std::string& purchase, const std::string& column)
{
    if (QLabel* label = CaptionOf(edSprzedaz_))
        label->setText(ToQString(sale));
    if (QLabel* label = CaptionOf(edZakup_))
        label->setText(ToQString(purchase));
    grid_->SetColumnCaption(static_cast<int>(6), column);
}

// The caption given is used only in components; otherwise the title goes back to "Pozycje". The
// box's font is inherited by the widgets in it, so each direct child gets its weight set back, and
// the widgets deeper down inherit it from there.
void TPozycje::SetPositionsCaption(const std::string& caption, bool inComponents)
{
    gb_->setTitle(ToQString(inComponents ? caption : std::string("Pozycje")));
    QFont font = gb_->font();
    font.setBold(inComponents);
    gb_->setFont(font);
    // Only the caption is bold: the grid and the fields keep the weight of
    // the look's font (its family and size still follow the box).
    QFont regular;
    regular.setBold(false);
    for (QWidget* inside : gb_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        inside->setFont(regular);
    imHead_->setVisible(inComponents);
}

// The discount field doubles as the amount to add to stock. Only the caption and the property
// "orvAddsStock" tell the two uses apart; the number in the field is not touched, so a caller
// switching the use has to see to the value.
void TPozycje::SetDiscountLabel(bool addsStock)
{
    if (QLabel* label = CaptionOf(edRabat_))
        label->setText(ToQString(addsStock ? "Dodaj:" : "&Rabat:"));
    edRabat_->setProperty("orvAddsStock", addsStock);
}

// The supplier column is added on the first request and afterwards only shown or hidden, with a
// negative supplierColumn_ meaning it was never added. It takes the place of the PKWiU, net, rate
// and VAT columns, which return when it is switched off.
void TPozycje::ShowSupplierColumn(bool on)
{
    if (on && supplierColumn_ < 0)
        supplierColumn_ = grid_->AddColumn(250, "Dostawca");
    // Switching off a column that was never added leaves the grid as it is.
    if (supplierColumn_ < 0)
        return;
    using enum PositionColumn;
    for (const PositionColumn hidden : {kPkwiu, kNet, kVatRate, kVat})
        grid_->SetColumnVisible(static_cast<int>(hidden), !on);
    grid_->SetColumnVisible(supplierColumn_, on);
}

void TPozycje::SetPkwiuCaption(const std::string& caption)
{
    if (QLabel* label = CaptionOf(cbPKWiU_))
        label->setText(ToQString(caption));
}

// Does nothing when there is no memory object. Otherwise the fields collected in the constructor
// are saved first and reset after that, both times as the same list.
void TPozycje::RememberEntries()
{
    controls::TMemUtils* memory = controls::MemUtils();
    if (!memory)
        return;
    const std::vector<controls::TMemMemo*> memos(remembering_.begin(), remembering_.end());
    memory->SaveMems(memos);
    memory->ResetMems(memos);
}

// The value of the choice is used directly as the index, so the items of cbLunexa_ have to stay in
// the order of MarketplaceChoice.
void TPozycje::ShowMarketplaceChoice(MarketplaceChoice choice) { cbLunexa_->SetItemIndex(static_cast<int>(choice)); }

}  // namespace orv::trade::ui
