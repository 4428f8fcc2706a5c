/*
 * Builds three pages of switches by handing tables of CheckRow entries to rows_, and adds the
 * buttons that open detail pages. A row's first string is the name by which Check() finds the box
 * again, so the tables, the FollowSwitches() overrides and FirmaClicked() must agree on it. Clicks
 * on the two boxes that others depend on go to the host's UpdateDependents(). The overrides work
 * out what is enabled or visible from the boxes as they stand, so they can run only once the
 * constructors have made the controls.
 */
#include "shell/settings/switch_pages.h"

#include "controls/buttons/fit_button.h"
#include "controls/buttons/my_check_box.h"
#include "controls/labels/desc_rows.h"
#include "controls/text/qt_text.h"
#include "model/people/user_rights.h"
#include "shell/settings/option_rows.h"
#include "store/company_settings.h"

#include <QBoxLayout>
#include <QMenu>

#include <algorithm>
#include <iterator>

using namespace orv::app;

namespace orv::shell {

using namespace orv::literals;
using controls::TDescCheck;
using controls::ToQString;

GoodsPage::GoodsPage(const ChapterArgs& args) : ChapterPage(args)
{
    const bool goods = GoodsAvailable();
    // The last column is the row's condition: stock keeping and the quantity question need module
    // 6, deliveries and composite goods need module 7, and the other rows follow GoodsAvailable().
    const CheckRow checks[] = {
        {"cxTowFoldery", "&Foldery", store::FolderSettings::kGoodsFolders, goods},
        {"cxMagazyn", "&Magazyn", store::StockSettings::kStockKeeping, Module(6)},
        {"cxDostawy", "&Dostawy", store::StockSettings::kDeliveries, Module(7)},
        {"cxZlozone", "Towary &złożone"_w, store::StockSettings::kCompositeGoods, Module(7)},
        {"cxPoziomy", "&Poziomy cen", store::PriceSettings::kPriceLevels, goods},
        {"cxTowMojeUwagi", "M&oje uwagi", store::GoodsSettings::kMyRemarks, goods},
        {"cxTowZalaczniki", "Załą&czniki"_w, store::GoodsSettings::kAttachments, goods},
        {"cxTrzyMiejsca", "&Trzy miejsca po przecinku", store::GoodsSettings::kThreeDecimals, goods},
        {"cxPytajIlosci", "Pytaj o &ilości nowych"_w, store::GoodsSettings::kAskQuantity, Module(6)},
    };
    for (const CheckRow& row : checks)
        rows_.AddCheck(this, layout_, row);
    // The separator, the row below it and the buttons share one condition, so no stray line is
    // left when the goods are not available.
    auto* separator = new controls::TDescSeparator(this);
    separator->setVisible(goods);
    layout_->addWidget(separator);
    rows_.AddCheck(this, layout_, {"cxJednaSzt", "&Jedna sztuka", store::GoodsSettings::kOneUnitForNew, goods});
    QWidget* buttons = ButtonRow();
    // Hiding the row widget hides the buttons inside it, so they need no condition of their own.
    buttons->setVisible(goods);
    DetailButton(buttons, "btnWlasnySymbol", "&Własny symbol zamiast PKWiU"_w, "Symbol", 17600);
    DetailButton(buttons, "btnTowar", "Z&aawansowane", "Towar", 17700);
    DetailButton(buttons, "btnZaokr", "&Końcówki cen"_w, "Zaokr", 17700);
    // The boxes handled in FollowSwitches() depend on this one alone, so no other box here needs a
    // click handler.
    connect(Check("cxMagazyn"), &TDescCheck::Clicked, this, [this] { host_.UpdateDependents(); });
    layout_->addStretch(1);
}

void GoodsPage::FollowSwitches()
{
    // Turning stock keeping off greys out three boxes but leaves their ticks alone, so turning it
    // on again brings back the earlier choice.
    const bool stock = Check("cxMagazyn")->GetChecked();
    for (const char* name : {"cxPytajIlosci", "cxDostawy", "cxZlozone"})
        Check(name)->setEnabled(stock);
}

CompaniesPage::CompaniesPage(const ChapterArgs& args) : ChapterPage(args)
{
    // The card kinds of the organizer, each while the modules allow it.
    const CheckRow checks[] = {
        {"cxDokumenty", "&Dokumenty", {"firmy", "159", true}},
        {"cxTowary", "&Towary", {"firmy", "100", true}},
        {"cxZadania", "&Zadania", {"firmy", "153", true}},
        {"cxZalaczniki", "Za&łączniki"_w, {"firmy", "155", true}},
        {"cxPracownicy", "&Pracownicy", {"firmy", "152", true}},
        {"cxZlecenia", "Z&lecenia", {"firmy", "160", true}},
        {"cxOpis", "&Opis", {"firmy", "154", true}},
        {"cxOdbFoldery", "&Foldery", store::FolderSettings::kCompanyFolders},
        {"cxCeny", "C&ena odbiorcy", store::CompanyCardSettings::kPrices, GoodsAvailable()},
    };
    for (const CheckRow& row : checks)
        rows_.AddCheck(this, layout_, row);
    QWidget* buttons = ButtonRow();
    // This button comes from AddButton() and not DetailButton(), because FirmaClicked() decides at
    // each click which page to open.
    btnFirma_ = AddButton(buttons, "btnFirma", "Z&aawansowane");
    btnMoje_ = DetailButton(buttons, "btnMoje", "Mo&je pola", "Moje", 17900);
    connect(btnFirma_, &QPushButton::clicked, this, [this] { FirmaClicked(); });
    connect(Check("cxZlecenia"), &TDescCheck::Clicked, this, [this] { host_.UpdateDependents(); });
    layout_->addStretch(1);
}

// Module 9 keeps the button visible even with orders off; without the module it follows the orders
// box.
void CompaniesPage::FollowSwitches() { btnMoje_->setVisible(Module(9) || Check("cxZlecenia")->GetChecked()); }

// Opens the page directly when there is one to offer, and a menu otherwise. The boxes are read at
// the click, so a tick counts before it is saved. With tasks, employees and orders off and no
// module 9 the count is 1 and no menu appears; ticking orders alone adds two entries, which makes
// 3 and brings up the menu.
void CompaniesPage::FirmaClicked()
{
    struct Item {
        const char* Caption;
        const char* Page;
        int Help;
        bool Shown;
        bool Orders;
    };
    // The first entry is unconditional, so a count below 2 can mean only that one. "Zlecenia 1"
    // shares its page with the tasks and differs by the last field, passed on as ordersVariant.
    const Item items[] = {
        {"Odbiorca", "Firma", 18100, true, false},
        {"Zadania", "Zadanie", 18200, Check("cxZadania")->GetChecked(), false},
        {"Pracownicy", "Pracownik", 18300, Check("cxPracownicy")->GetChecked(), false},
        {"Zlecenia 1", "Zadanie", 18200, Check("cxZlecenia")->GetChecked(), true},
        {"Zlecenia 2", "Zlecenie", 18400, Check("cxZlecenia")->GetChecked(), false},
        {"Projekty", "Projekt", 18500, Module(9), false},
    };
    const auto shown = std::count_if(std::begin(items), std::end(items), [](const Item& i) { return i.Shown; });
    if (shown < 2) {
        host_.OpenDetailPage("Firma", "Odbiorca", 18100);
        return;
    }
    // The menu can live on the stack because exec() below blocks until it has closed.
    QMenu menu(this);
    menu.setObjectName("pmFirma");
    for (const Item& item : items) {
        if (!item.Shown)
            continue;
        QAction* action = menu.addAction(ToQString(item.Caption));
        connect(action, &QAction::triggered, this,
                [this, item] { host_.OpenDetailPage(item.Page, item.Caption, item.Help, item.Orders); });
    }
    // The point (0, height) is the button's lower left corner, so the menu drops down from there.
    menu.exec(btnFirma_->mapToGlobal(QPoint(0, btnFirma_->height())));
}

ToolsPage::ToolsPage(const ChapterArgs& args) : ChapterPage(args)
{
    // Two defaults depend on the modules: shared attachments on module 9, the templates on module
    // 9 or 10. The users row depends on a right of the user instead.
    const CheckRow checks[] = {
        {"cxMojeFirmy", "&Wiele firm", store::FrameSettings::kOwnCompanies},
        {"cxDaneDoZ", "&Import i eksport danych", store::FrameSettings::kImportExport},
        {"cxPrzegladarka", "&Wspólne załączniki"_w,
         store::WithDefault(store::FrameSettings::kSharedAttachments, Module(9))},
        {"cxSzablony", "&Moje szablony", store::WithDefault(store::FrameSettings::kMyFiles, Module(9) || Module(10))},
        {"cxUzytkownicy", "&Użytkownicy"_w, store::FrameSettings::kUsersOn, env_.UserMay(model::UserRight::kUsers)},
        {"cxKopiaPytaj", "&Kopia zapasowa przy zamykaniu", store::FrameSettings::kBackupAtExit},
        {"cxSzukaj", "&Szukaj", store::FrameSettings::kSearchShown},
    };
    for (const CheckRow& row : checks)
        rows_.AddCheck(this, layout_, row);
    // Only the section and key come from kRecycleBinDays; the numbers are spelled out here and do
    // not follow a change of that constant.
    rows_.AddNumber(this, layout_,
                    {"edUsunPo", "&Usuń z kosza po:"_w, store::FrameSettings::kRecycleBinDays.Section,
                     store::FrameSettings::kRecycleBinDays.Key, 14, 0, 1000000, "0 dni"});
    QWidget* buttons = ButtonRow();
    DetailButton(buttons, "btnSiec", "Pr&aca na wielu komputerach", "Siec", 18700);
    DetailButton(buttons, "btnLunexa", "S&klep internetowy Lunexa", "Lunexa", 0);
    layout_->addStretch(1);
}

}  // namespace orv::shell
