// The goods section's own commands: "Nowy towar" asking the name of a new
// goods item (the offer's names suggested), the question when that name
// belongs to an item kept outside the offer, and the delete question of a
// goods item.  Each is asked as the program asks it, through the prompts.

#include "gallery_scenes.h"

#include "controls/buttons/fit_button.h"
#include "controls/forms/dialog_prompts.h"
#include "controls/forms/modal_form.h"
#include "controls/forms/my_dialogs.h"
#include "controls/text/qt_text.h"
#include "store/sqlite_big_ini.h"
#include "store/sqlite_file.h"
#include "trade/commands/document_deletion.h"
#include "trade/goods/goods_maintenance.h"
#include "trade/goods/goods_queries.h"
#include "util/folders/folder_tree.h"

#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <string>

namespace {

using namespace orv;
using namespace orv::literals;
using orv::gallery::Present;

// Runs the step once the form the getter gives is shown (polled, since a
// form appears inside the modal loop of the question that asks it).
void WhenShown(std::function<controls::TModalForm*()> form, std::function<void(controls::TModalForm*)> step)
{
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, form = std::move(form), step = std::move(step)] {
        controls::TModalForm* shown = form();
        if (!shown || !shown->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        step(shown);
    });
    timer->start();
}

// Closes the form with its button of the caption.
void Press(controls::TModalForm* form, const QString& caption)
{
    for (controls::TFitButton* button : form->findChildren<controls::TFitButton*>())
        if (button->text().remove('&') == caption) {
            button->click();
            return;
        }
    form->done(2);
}

void GoodsMaintenance()
{
    QTemporaryDir folder;
    store::TSqliteFile database(std::filesystem::path(folder.path().toStdString()) / "data.db");
    store::TSqliteBiggerIniFile goods(database, "towary");
    util::TTrTree tree;
    for (const std::string& name : {"Biurko narożne"_w, "Fotel obrotowy"_w, "Półka dębowa 80 cm"_w, "Stół jadalny"_w}) {
        goods.WriteString(name, "jm", "szt.");
        tree.Root().Values().Add(name);
    }
    // "Krzesło" left the offer with its stock and prices.
    goods.WriteString("Krzesło"_w, "jm", "szt.");
    std::string orderedOnly;
    trade::GoodsQueries queries(
        trade::GoodsQuerySources{.Goods = [&goods]() -> store::TBiggerIniFile* { return &goods; },
                                 .Tree = [&tree] { return &tree; },
                                 .OrderedOnly = [&orderedOnly] { return &orderedOnly; },
                                 .Options = {},
                                 .Open = {},
                                 .HasComponents = {},
                                 .SearchResult = {},
                                 .Stock = {}});
    controls::TMyDialogs dialogs;
    controls::DialogPrompts prompts(dialogs);
    {
        // "Nowy" in the goods section: "Krzesło" typed, then OK; the name
        // belongs to the item outside the offer, whose question is
        // pictured and cancelled.
        WhenShown([&dialogs] { return dialogs.InputForm(); },
                  [&dialogs](controls::TModalForm* form) {
                      if (auto* memo = form->findChild<QPlainTextEdit*>("edTextMemo"))
                          memo->setPlainText(QString::fromUtf8("Krzesło"));
                      Present(form, "new-goods-name");
                      WhenShown([&dialogs] { return dialogs.MessageForm(); },
                                [](controls::TModalForm* question) {
                                    Present(question, "new-goods-outside-offer");
                                    Press(question, "Anuluj");
                                });
                      Press(form, "OK");
                  });
        (void)trade::AddGoods({.Goods = &goods, .Database = &database, .Queries = &queries, .Tree = &tree}, prompts,
                              {.Service = false, .Folder = {}});
    }
    {
        // The delete question of the open goods item, answered No.
        WhenShown([&dialogs] { return dialogs.MessageForm(); },
                  [](controls::TModalForm* question) {
                      Present(question, "delete-goods-question");
                      Press(question, "Nie");
                  });
        (void)trade::ConfirmDelete(prompts, model::SectionCode::kGoods, "Krzesło"_w, false);
    }
}

}  // namespace

ORV_GALLERY_TOPIC(goods_maintenance, 3, GoodsMaintenance);
