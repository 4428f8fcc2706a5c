/*
 * Builds two detail pages from option rows tied to stored settings and adds the behaviour the rows
 * lack. Each constructor creates its widgets once and leaves one callback both in load_ and on a
 * switch's Clicked signal, so a dependent control is enabled correctly after loading as well as
 * after a click. That callback reads the switch, which therefore has to hold its stored value
 * before load_ runs. The lists of warehouse and price names bypass the rows: EditNameList reads
 * and writes them in the settings directly.
 */
#include "shell/settings/goods_detail_pages.h"

#include "controls/buttons/fit_button.h"
#include "controls/fields/my_calc.h"
#include "controls/fields/my_combo_box.h"
#include "controls/forms/my_dialogs.h"
#include "controls/labels/desc_rows.h"
#include "controls/text/qt_text.h"
#include "controls/text/text_room.h"
#include "model/document_kinds.h"
#include "shell/settings/option_rows.h"
#include "store/company_settings.h"
#include "util/lists/string_list.h"
#include "util/records/packed_record.h"
#include "util/text/text_helpers.h"

#include <QBoxLayout>
#include <QPushButton>

using namespace orv::app;

namespace orv::shell {

using namespace orv::literals;
using controls::TDescCheck;

GoodsDetailPage::GoodsDetailPage(const DetailPageArgs& args) : DetailPage(args)
{
    // These conditions are read once, while the page is built, so a main switch changed later does
    // not alter rows that already exist. Deliveries have to pass two tests, Enabled and Main;
    // folders and stock need Main alone.
    const bool folders = Main("cxTowFoldery");
    const bool deliveries = context_.Main.Enabled("cxDostawy") && Main("cxDostawy");
    const bool stock = Main("cxMagazyn");
    // A row's optional last value is its condition. The price levels row combines two, folders and
    // cxPoziomy, and the VAT row depends on the company's stored tax settings instead of a main
    // switch.
    const CheckRow checks[] = {
        {"cxPomijajZera", "&Pomijaj zera po przecinku", store::GoodsSettings::kWholeQuantities, Main("cxTrzyMiejsca")},
        {"cxWymagajCeny", "&Wymagaj ceny zakupu", store::GoodsSettings::kRequirePurchasePrice},
        {"cxTrybUzupelniania", "&Tryb uzupełniania magazynu"_w, store::StockSettings::kReplenishMode, stock},
        {"cxDrukujU", "&Drukuj „U/” przed usługą"_w, store::StockSettings::kPrintServiceMark, stock},
        {"cxObliczZakup", "O&blicz cenę zakupu"_w, store::GoodsSettings::kPurchaseFromSale},
        {"cxUzupelniajNazwe", "&Uzupełniaj nazwę"_w, store::GoodsSettings::kCompleteName},
        {"cxUzupelniajStawki", "Uzupełniaj stawkę &VAT"_w, store::GoodsSettings::kProposeVat,
         !store::CompanySettings(env_.Settings).Tax().OwnSymbol()},
        {"cxFolderyWEdycji", "&Foldery w edycji dokumentu", store::FolderSettings::kEditorGoodsFolders, folders},
        {"cxFolderyWszystkie", "&Zaczynaj od folderu Wszystkie", {"towary", "dokfoldwsz", false}, folders},
        {"cxTowTrWithChildren", "Tow&ary podfolderów"_w, store::FolderSettings::kGoodsOfSubfolders, folders},
        {"cxPoziomyFolderow", "Foldery towarów w Poz&iomie cen"_w, store::PriceSettings::kLevelsPerFolder,
         folders && Main("cxPoziomy")},
        {"cxDokladnyZakup", "Do&kładna cena zakupu"_w, store::StockSettings::kExactPurchasePrice, deliveries},
        {"cxSellOldestSupply", "Sprzedawaj dostawę na&jstarszą"_w, store::StockSettings::kSellOldest, deliveries},
        {"cxDolicz", "&Nie doliczaj", store::GoodsSettings::kAddToTotal},
    };
    for (const CheckRow& row : checks)
        rows_.AddCheck(this, layout_, row);
    // The lookup goes by object name, so these names must match the table above. The callback uses
    // both pointers without a test, so both rows have to exist even when folders is false.
    auto* inEditor = findChild<TDescCheck*>("cxFolderyWEdycji");
    auto* all = findChild<TDescCheck*>("cxFolderyWszystkie");
    // Only the enabled state follows: with cxFolderyWEdycji off, cxFolderyWszystkie is greyed but
    // keeps its own tick.
    auto follow = [inEditor, all] { all->setEnabled(inEditor->GetChecked()); };
    connect(inEditor, &TDescCheck::Clicked, this, follow);
    load_ = follow;
    auto* row = new QWidget(this);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    auto* warehouses = new controls::TFitButton("Wiele &Magazynów"_w, row);
    warehouses->setObjectName("btnMagazynow");
    warehouses->setVisible(stock);
    auto* prices = new controls::TFitButton("Wiele &Cen", row);
    prices->setObjectName("btnCen");
    h->addWidget(warehouses);
    h->addWidget(prices);
    h->addStretch(1);
    layout_->addWidget(row);
    // The first argument is the settings key; the last two are the Polish noun forms which the
    // prompt needs in the middle of its sentences.
    connect(warehouses, &QPushButton::clicked, this,
            [this] { EditNameList("magazynow", "Wiele Magazynów"_w, "magazynów"_w, "magazynu"); });
    connect(prices, &QPushButton::clicked, this, [this] { EditNameList("cen", "Wiele Cen", "cen", "ceny"); });
}

void GoodsDetailPage::EditNameList(const char* key, const std::string& caption, const std::string& plural,
                                   const std::string& singular)
{
    // All names share one settings string, separated by byte 0x95, the bullet in Windows-1250. Two
    // names A and B are stored as A, that byte, B, so a name containing the bullet would come back
    // as two.
    util::TStringList lines = util::SplitToList(env_.Settings.ReadString("towary", key, {}), '\x95');
    controls::TMyDialogs dialogs;
    const std::string prompt = "Podaj nazwy "_w + plural +
                               ". Jeżeli podasz tylko jedną nazwę, nie będzie widoczny wybór "_w + singular +
                               " spośród wielu."_w;
    // The dialog edits lines in place, and the setting is written only when it is accepted; after
    // a cancel the stored string stays as it was.
    if (dialogs.EditList(caption, prompt, lines))
        env_.Settings.WriteString("towary", key, util::JoinStrings(lines, '\x95'));
}

SymbolPage::SymbolPage(const DetailPageArgs& args) : DetailPage(args)
{
    auto* own = rows_.AddCheck(this, layout_, {"cxSymbol", "&Własny symbol:"_w, store::TaxSettings::kOwnSymbol});
    rows_.AddText(this, layout_,
                  {"cbSymbol", "", store::TaxSettings::kOwnSymbolName.Section, store::TaxSettings::kOwnSymbolName.Key,
                   ""});
    auto* format =
        rows_.AddText(this, layout_,
                      {"cbSymbolFormat", "&Możesz określić format:"_w, store::TaxSettings::kOwnSymbolMask.Section,
                       store::TaxSettings::kOwnSymbolMask.Key, ""});
    // The mask can be edited only while the own symbol is on; switching it off leaves the typed
    // mask in the field.
    auto follow = [own, format] { format->setEnabled(own->GetChecked()); };
    connect(own, &TDescCheck::Clicked, this, follow);
    load_ = follow;
}

}  // namespace orv::shell
