// The goods: "Nowy towar" asking the stock of a new name typed in an
// invoice, and the goods card of a goods item with its stock, its
// reservation and its delivery choice open.

#include "gallery_scenes.h"
#include "quiet_prompts.h"

#include "controls/fields/my_combo_box.h"
#include "controls/forms/dialog_prompts.h"
#include "controls/forms/modal_form.h"
#include "controls/forms/my_dialogs.h"
#include "store/sqlite_big_ini.h"
#include "store/sqlite_file.h"
#include "trade/amounts/vat_rates.h"
#include "trade/editor/ui/goods_card/goods_card.h"
#include "trade/goods/goods_queries.h"
#include "trade/goods/goods_save.h"
#include "trade/positions/ui/positions_frame.h"
#include "trade/stock/delivery_list.h"
#include "trade/stock/delivery_utils.h"
#include "util/amounts/currency.h"
#include "util/dates/date_time.h"
#include "util/folders/folder_tree.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>

#include <filesystem>

namespace {

using namespace orv;
using namespace orv::literals;
using orv::gallery::Present;

// Pictures the new-goods question first, then builds a goods item in a temporary database and
// opens its card. The order matters in the second part: stores, tree and links are filled before
// the card is made.
void GoodsCard()
{
    {
        // The question a new goods name asks, as the program asks it.
        controls::TMyDialogs dialogs;
        controls::DialogPrompts prompts(dialogs);
        // Queued before the question is asked, because AskNewGoods does not return while its form
        // is open. The timer fires inside that form's event loop, and only then is there an input
        // form to fetch.
        QTimer::singleShot(0, [&dialogs] {
            controls::TModalForm* form = dialogs.InputForm();
            Present(form, "new-goods");
            // Closes the form with the code one past the first custom button. Without it the
            // question would stay open and the scene would stop here.
            form->done(util::kPromptFirstCustom + 1);
        });
        (void)trade::AskNewGoods(prompts, Currency::FromDouble(3), false);
    }

    // Declared before the database, so it is destroyed after it: the file is closed by the time
    // the folder is removed.
    QTemporaryDir folder;
    store::TSqliteFile database(std::filesystem::path(folder.path().toStdString()) / "data.db");
    // Two tables of one database file: the goods and the settings.
    store::TSqliteBiggerIniFile goods(database, "towary"), settings(database, "ovconfig");
    const std::string name = "Półka dębowa 80 cm"_w;
    trade::TDostawyLista list;
    list.Towar = name;
    // The list keeps the delivery and hands back a pointer for filling it in. This one is
    // completed before the next is added.
    trade::TDostawa* delivery = list.AddDelivery("", util::EncodeDate(2026, 12, 14));
    delivery->SetQuantity(0, false, Currency::FromDouble(7));
    delivery->SetPrice({}, Currency::FromDouble(349));
    goods.WriteString(name, "jm", "szt.");
    goods.WriteString(name, "vat", "23 %");
    goods.WriteString(name, "sww", "31.09.12-");
    // A second delivery, 2 of its 5 reserved, chosen last.
    trade::TDostawa* second = list.AddDelivery("", util::EncodeDate(2026, 12, 10));
    second->SetQuantity(0, false, Currency::FromDouble(5));
    // The flag tells the two quantities apart: false sets the stock, here 5, and true the reserved
    // part, here 2.
    second->SetQuantity(0, true, Currency::FromDouble(2));
    second->SetPrice({}, Currency::FromDouble(359));
    // The list is written as one string, so this has to follow the last change to either delivery;
    // a later change would not reach the store.
    goods.WriteString(name, "dost", list.GetAsString());
    // Refers to the second delivery by the id it has in the string just written.
    goods.WriteString(name, "ostdost", second->Id);
    util::TTrTree tree;
    // The name is put in the tree as well as in the store, since the queries look at both.
    tree.Root().Values().Add(name);
    std::string orderedOnly;
    // The sources are lambdas giving the addresses of the locals above, so the queries see their
    // current content and must not outlive them.
    trade::GoodsQueries queries(
        trade::GoodsQuerySources{.Goods = [&goods]() -> store::TBiggerIniFile* { return &goods; },
                                 .Tree = [&tree] { return &tree; },
                                 .OrderedOnly = [&orderedOnly] { return &orderedOnly; },
                                 .Options = {},
                                 .Open = {},
                                 .HasComponents = {},
                                 .SearchResult = {},
                                 .Stock = {}});
    const trade::GoodsSaveLinks links{.Queries = &queries, .Tree = &tree, .OrderedOnly = &orderedOnly};
    gallery::QuietPrompts prompts;
    // The rate is the same for every label, which will do for a single item.
    trade::TDostawyUtils deliveries({.Goods = [&goods]() -> store::TBiggerIniFile& { return goods; },
                                     .VatRate = [](std::string_view) { return Currency::FromRaw(2300); }},
                                    trade::DefaultStockRules(), &prompts);
    trade::VatRateList rates;
    // The card gets pointers to locals throughout; all of them are declared earlier and so outlive
    // it.
    trade::ui::TGoodsCard card({.Goods = &goods,
                                .Settings = &settings,
                                .Database = &database,
                                .Rates = &rates,
                                .Prompts = &prompts,
                                .Deliveries = &deliveries,
                                .ReservationsInUse = true,
                                .Links = &links},
                               name);
    card.resize(1000, 560);
    card.show();
    Present(&card, "goods-card");
    // The delivery choice open: the two deliveries with their stock.
    trade::ui::TPozycje& frame = *card.Pozycje();
    frame.cbDostawa()->showPopup();
    QApplication::processEvents();
    // The open list has a window of its own, so that is what is pictured, not the card.
    Present(frame.cbDostawa()->view()->window(), "goods-card-deliveries");
    frame.cbDostawa()->hidePopup();
}

}  // namespace

// One picture of the question, one of the card, one of its open list.
ORV_GALLERY_TOPIC(goods_card, 3, GoodsCard);
