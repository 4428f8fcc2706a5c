/*
 * Ties the entry list, the category button and panel, and the go-to splitter to the session's
 * current section and row. The constructor connects the list's selection and model signals, so a
 * change of row ends in ShowEntryCategories, which finds the entry through SelectedEntry and loads
 * its "Kateg" text into the panel. An edit in the panel takes the way back through
 * CategoriesChanged, which writes to the same store; the flag loading_ keeps the two directions
 * apart. The height of the go-to panel makes a similar round trip: GoToSplitterMoved stores whole
 * rows and FitGoToPanel reads them.
 */
#include "shell/main_window/main_window_look.h"

#include "app/integrations/main_window_integrations.h"
#include "app/network/change_records.h"
#include "app/options/category_renames.h"
#include "app/sections/action_visibility.h"
#include "app/session/session.h"
#include "app/settings/go_to_list.h"
#include "app/settings/option_exchange.h"
#include "controls/categories/category_panel.h"
#include "controls/drawing/color_theme.h"
#include "controls/panels/colorizer.h"
#include "controls/text/qt_text.h"
#include "model/kind_traits.h"
#include "shell/main_window/entry_list_box.h"
#include "shell/main_window/main_window.h"
#include "shell/main_window/main_window_toolbar.h"
#include "store/company_settings.h"
#include "store/program_settings.h"

#include <QAction>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <string>

using namespace orv::app;

namespace orv::shell {

using model::SectionCode;

// The index stays at `first` because takeAt closes the gap: with A, B, C and first = 1, B is
// taken, C moves to index 1 and is taken next, and the loop ends with A left.
void MoveLayoutItems(QBoxLayout& from, int first, QBoxLayout& to)
{
    while (from.count() > first) {
        // The stretch belongs to the layout's position, so it has to be read before takeAt removes
        // it.
        const int stretch = from.stretch(first);
        QLayoutItem* item = from.takeAt(first);
        if (QWidget* widget = item->widget()) {
            to.addWidget(widget, stretch);
            // addWidget wraps the widget in a new item, and takeAt left the old one to the caller;
            // deleting it does not delete the widget.
            delete item;
        } else {
            // Spacers and nested layouts move as they are, and `to` becomes their owner.
            to.addItem(item);
        }
    }
}

// The window must already hold "pnlRight", and the entry list its model and selection model, since
// all three are used here without a check.
MainWindowLook::MainWindowLook(MainWindow& window, MainWindowLookHost& host, MainWindowIntegrations& integrations)
    : QObject(&window), window_(window), host_(host), integrations_(integrations)
{
    setObjectName("MainWindowLook");
    EntryListBox* list = &host_.EntryList();
    list_ = list;
    list->Look = [&window](int row) { return window.EntryRowLook(row); };
    // The section is asked for at the call, so a section switch needs no new assignment.
    list->SeparatorsOn = [&window] { return window.GetSession().CurrentSection() == SectionCode::kTransfer; };
    list->SetCategories(&window_.Company().Lists().Categories);

    // The categories of the entry: a button and the panel of bands above
    // the editor page.
    QWidget* right = window_.findChild<QWidget*>("pnlRight");
    auto* bar = new QWidget(right);
    bar->setObjectName("pnlKategorieBar");
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(0, 0, 0, 0);
    btnKategorie_ = new QToolButton(bar);
    btnKategorie_->setObjectName("btnKategorie");
    btnKategorie_->setText(controls::ToQString("Kategorie"));
    KeepAccentRoom(btnKategorie_);
    barLayout->addWidget(btnKategorie_);
    pnlKategoria_ = new controls::TKategoriaPanel(host_.Prompts(), bar);
    pnlKategoria_->setObjectName("pnlKategoria");
    pnlKategoria_->SetCategories(&window_.Company().Lists().Categories);
    pnlKategoria_->SetButton(btnKategorie_);
    pnlKategoria_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    barLayout->addWidget(pnlKategoria_, 1);
    // Position 0 puts the bar above what the right panel already holds.
    if (auto* rightLayout = qobject_cast<QVBoxLayout*>(right->layout()))
        rightLayout->insertWidget(0, bar);
    connect(pnlKategoria_, &controls::TKategoriaPanel::changed, this, [this] { CategoriesChanged(); });
    // A rename or merge confirmed in the all-categories window reaches the
    // stored entries; a change of the list is recorded for the shared
    // folder.
    window_.Company().Lists().Categories.OnRename = [this](const util::TStringList& oldNames,
                                                           const util::TStringList& newNames) {
        (void)RenameStoredCategories(window_.GetSession(), oldNames, newNames);
        // Emitted after the stored entries are renamed, so listeners that read them again find the
        // new names.
        emit categoriesRenamed(oldNames, newNames);
        list_->viewport()->update();
    };
    // The record has kind 0 and an empty name because it concerns the list itself and no single
    // entry. Without a network object nothing is recorded.
    window_.Company().Lists().Categories.OnChange = [this] {
        if (TSiec* network = window_.GetSession().Network())
            network->RecordCardChange(
                {.Kind = model::SectionCodeFromInt(0), .Name = {}, .Type = ChangeRecordType::kCategoryList}, {});
    };
    // isVisibleTo the parent asks only whether the panel itself is hidden. A plain isVisible would
    // also be false while the whole window is not on screen yet.
    connect(pnlKategoria_, &controls::TKategoriaPanel::shown, this, [this] {
        emit panelShown(pnlKategoria_->isVisibleTo(pnlKategoria_->parentWidget()) ? pnlKategoria_ : nullptr);
    });

    const QList<QAction*> keys =
        controls::CreateCategoryShortcutActions(&window_, [this](int key) { CategoryKey(key); });
    aKategorie_ = keys.front();
    aKategorie_->setObjectName("aKategorie");
    aKategorie_->setText(controls::ToQString("Kategorie"));

    // Works on the left panel's finished layout, so the go-to panel must already be its first
    // item.
    BuildGoToSplitter();

    connect(list->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { ShowEntryCategories(); });
    // A reset clears the current row without a currentChanged signal, and after a removal the same
    // row number can stand for another entry, so both need their own connection.
    connect(list->model(), &QAbstractItemModel::modelReset, this, [this] { ShowEntryCategories(); });
    connect(list->model(), &QAbstractItemModel::rowsRemoved, this, [this] { ShowEntryCategories(); });
    // No signal has come yet, so the starting state of the button and the panel is set by hand.
    ShowEntryCategories();
}

MainWindowLook::~MainWindowLook() = default;

// Leaves the left panel as it is, and splitterGoTo_ null, unless the go-to panel is the first item
// of a vertical layout; FitGoToPanel and GoToSplitterMoved test for that null. Otherwise the
// splitter ends up as the layout's only item.
void MainWindowLook::BuildGoToSplitter()
{
    QWidget* left = window_.findChild<QWidget*>("pnlLeft");
    QWidget* goTo = window_.findChild<QWidget*>("pnlPrzejdzDo");
    auto* leftLayout = left ? qobject_cast<QVBoxLayout*>(left->layout()) : nullptr;
    if (!leftLayout || !goTo || leftLayout->indexOf(goTo) != 0)
        return;
    // Everything below the go-to panel moves to the splitter's lower side,
    // with its stretch.
    auto* rest = new QWidget(left);
    rest->setObjectName("pnlLewyDol");
    auto* restLayout = new QVBoxLayout(rest);
    restLayout->setContentsMargins(0, 0, 0, 0);
    // Has to run while the go-to panel still holds position 0. If it were removed first, the next
    // item would slide to 0 and stay behind.
    MoveLayoutItems(*leftLayout, 1, *restLayout);
    leftLayout->removeWidget(goTo);
    splitterGoTo_ = new QSplitter(Qt::Vertical, left);
    splitterGoTo_->setObjectName("SplitterGoTo");
    splitterGoTo_->setChildrenCollapsible(false);
    splitterGoTo_->addWidget(goTo);
    splitterGoTo_->addWidget(rest);
    // With factors 0 and 1 a change of the window's height goes to the lower side, and the go-to
    // panel keeps its rows.
    splitterGoTo_->setStretchFactor(0, 0);
    splitterGoTo_->setStretchFactor(1, 1);
    leftLayout->addWidget(splitterGoTo_);

    controls::TVSTListBox* goToList = &host_.GoToListBox();
    const int rowHeight = goToList->RowHeight();
    const int frame = 2 * goToList->frameWidth();
    // Two rows plus the frame at top and bottom: rows of 20 pixels and a frame width of 1 give 2 *
    // 20 + 2 = 42.
    goToList->setMinimumHeight(2 * rowHeight + frame);
    goTo->setMinimumHeight(2 * rowHeight + frame);
    FitGoToPanel();
    connect(splitterGoTo_, &QSplitter::splitterMoved, this, [this] { GoToSplitterMoved(); });
}

void MainWindowLook::FitGoToPanel()
{
    QWidget* left = window_.findChild<QWidget*>("pnlLeft");
    if (!splitterGoTo_ || !left)
        return;
    // The stored number can be read only while the databases are open; until then the default
    // stands in for it.
    const double shown = window_.GetSession().DatabasesOpen()
                             ? ReadGoToListSettings(window_.GetSession().Ovconfig()).Shown
                             : kDefaultGoToRows;
    // Whole rows only: no section's caption is cut by the list's edge.
    const int height = GoToPanelHeight(host_.GoToListBox().RowHeight(), static_cast<int>(window_.GoToList().size()),
                                       std::floor(shown));
    // The lower side gets at least 1, since the left panel may be lower than the wanted height:
    // 200 - 300 would be negative.
    splitterGoTo_->setSizes({height, std::max(1, left->height() - height)});
}

// Turns the dragged height into whole rows, sets the splitter to them and stores them. Calling
// setSizes here does not start the handler again, because splitterMoved comes from moving the
// handle and not from setSizes.
void MainWindowLook::GoToSplitterMoved()
{
    if (!splitterGoTo_)
        return;
    controls::TVSTListBox* goToList = &host_.GoToListBox();
    const int frame = 2 * goToList->frameWidth();
    const QList<int> sizes = splitterGoTo_->sizes();
    const GoToRows fit =
        FitGoToRows(sizes.value(0) - frame + 2, goToList->RowHeight(), static_cast<int>(window_.GoToList().size()));
    // The panel shrinks to the rows that fit, and to whole rows, so that no
    // section's caption is cut by the list's edge.
    const double rows = std::floor(fit.Rows);
    // A fit of 4.75 rows is cut to 4, which at 20 pixels a row and a frame of 2 gives 82.
    const int height = static_cast<int>(rows) * goToList->RowHeight() + frame;
    // The lower side takes up the difference so that the sum stays the same: sizes 95 and 405
    // become 82 and 418.
    if (height != sizes.value(0))
        splitterGoTo_->setSizes({height, sizes.value(0) + sizes.value(1) - height});
    // Comes after the resize, which may have pushed the selected row out of sight; a negative
    // index means no selection.
    if (goToList->ItemIndex() >= 0)
        goToList->scrollTo(goToList->GetNode(goToList->ItemIndex()));
    if (window_.GetSession().DatabasesOpen())
        WritePackedAmount(window_.GetSession().Ovconfig(), store::FrameSettings::kGoToRows.Section,
                          store::FrameSettings::kGoToRows.Key, Currency::FromDouble(rows),
                          Currency::FromDouble(kDefaultGoToRows));
}

// The key is written only when the row passes the checks. The list's row number is the index into
// EntryKeys, so it is tested against that list's size, and a row with an empty key counts as no
// entry. Callers must test the result for null before using the key.
store::TBiggerIniFile* MainWindowLook::SelectedEntry(std::string& key) const
{
    app::Session& session = window_.GetSession();
    const SectionCode section = session.CurrentSection();
    const int row = list_->ItemIndex();
    const bool companies = section == SectionCode::kCompanies;
    if (!session.DatabasesOpen() || !(model::IsTradeDocument(section) || companies) || row < 0 ||
        row >= static_cast<int>(window_.EntryKeys().size()) || window_.EntryKeys()[static_cast<size_t>(row)].empty())
        return nullptr;
    key = window_.EntryKeys()[static_cast<size_t>(row)];
    return companies ? &session.Adresy() : session.GetKindStore(section);
}

// The guarded pointers are tested because the list's signals may still arrive while the window's
// widgets are being destroyed. With no entry selected the button hides and the panel gets an empty
// text.
void MainWindowLook::ShowEntryCategories()
{
    if (!list_ || !btnKategorie_ || !pnlKategoria_)
        return;
    std::string key;
    store::TBiggerIniFile* store = SelectedEntry(key);
    btnKategorie_->setVisible(store != nullptr);
    // While this is set, CategoriesChanged ignores the panel, so loading an entry's text is not
    // taken for an edit, written back and recorded as a change.
    loading_ = true;
    pnlKategoria_->SetText(store ? store->ReadString(key, "Kateg", "") : "");
    loading_ = false;
}

// Clears only what is shown: loading_ keeps the empty text from deleting the entry's stored
// "Kateg". The next ShowEntryCategories brings both back.
void MainWindowLook::HideEntryCategories()
{
    if (!btnKategorie_ || !pnlKategoria_)
        return;
    btnKategorie_->hide();
    loading_ = true;
    pnlKategoria_->SetText("");
    loading_ = false;
}

// The integrations are offered the key first, and a key they handle goes no further. Otherwise the
// button's visibility serves as the test for a selected entry, since ShowEntryCategories hides it
// when there is none.
void MainWindowLook::CategoryKey(int key)
{
    if (integrations_.HandleCategoryKey(key) || !btnKategorie_ || !pnlKategoria_)
        return;
    if (btnKategorie_->isVisibleTo(btnKategorie_->window()))
        pnlKategoria_->ToggleByShortcut(key);
}

// The entry is looked up again at each change, so the text goes to the row selected now.
void MainWindowLook::CategoriesChanged()
{
    std::string key;
    store::TBiggerIniFile* store = loading_ || !list_ ? nullptr : SelectedEntry(key);
    if (!store)
        return;
    const SectionCode section = window_.GetSession().CurrentSection();
    store::TBiggerIniFile& headers = *store;
    // An entry that has no section in the store gets neither a write nor a change record.
    if (!headers.SectionExists(key))
        return;
    // An empty choice removes the key; ShowEntryCategories reads a missing key as an empty text,
    // so the panel shows the same.
    const std::string text = pnlKategoria_->GetText();
    if (text.empty())
        headers.DeleteKey(key, "Kateg");
    else
        headers.WriteString(key, "Kateg", text);
    if (TSiec* network = window_.GetSession().Network())
        network->RecordCardChange({.Kind = section, .Name = key, .Type = ChangeRecordType::kCategories}, {});
    list_->InvalidateSelected();
}

// Only the value 1 chooses theme 1; any other, such as 2, falls back to 0. The theme is set before
// the window is coloured, so that the window takes the new one.
void ApplyColourTheme(store::TBiggerIniFile& parametry, QWidget* mainWindow)
{
    controls::SetColorTheme(store::ProgramSettings(parametry).Look().Lighten() == 1 ? 1 : 0);
    if (mainWindow)
        controls::TColorizer::ColorizeForm(mainWindow);
}

}  // namespace orv::shell
