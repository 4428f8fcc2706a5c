/*
 * Holds one entry's category ticks, paints them as bands and lets the user change them by menu,
 * button, shortcut or double click. The menu and the all-categories window work on the Used flags
 * of the bound list: MarkUsedInList puts the entry's ticks there, the user's choices alter them,
 * and TakeUsedFromList reads them back, redrawing and emitting changed() if they differ. Shortcuts
 * and plain button clicks go through ticks_.Toggle instead. The list is shared with the rest of
 * the program, so its OnChange and OnRename callbacks report edits of the list itself.
 */
#include "controls/categories/category_panel.h"

#include "controls/buttons/my_popup_menu.h"
#include "controls/categories/category_all_form.h"
#include "controls/categories/category_click_form.h"
#include "controls/categories/category_images.h"
#include "controls/fields/my_combo_box_ex.h"
#include "controls/text/qt_text.h"
#include "platform/win1250.h"
#include "util/errors.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QToolTip>

#include <algorithm>
#include <vector>

namespace orv::controls {

using namespace orv::literals;
using model::TKategoria;
using model::TKategorieLista;

namespace {

// A menu caption shows '&' as itself.
QString MenuCaption(const std::string& text) { return ToQString(text).replace('&', QStringLiteral("&&")); }

QString ButtonHint()
{
    return ToQString("Kliknij, aby przełączyć Kategorię Kliknięcia\n"
                     "Kliknij prawym przyciskiem, aby zobaczyć wszystkie kategorie"_w);
}

}  // namespace

TKategoriaPanel::TKategoriaPanel(util::UserPrompts& prompts, QWidget* parent)
    : QWidget(parent), Ask(CategoryQuestionThrough(prompts))
{
    setObjectName("KategoriaPanel");
    // Without tracking, Qt sends mouse moves only while a button is held, and the tip could not
    // follow the bands.
    setMouseTracking(true);
    setAttribute(Qt::WA_TranslucentBackground);
    setMinimumHeight(kHeight);
    resize(width(), kHeight);
}

TKategoriaPanel::~TKategoriaPanel() = default;

// Turns a missing list into an exception for callers that cannot go on without one. The move,
// double-click and resize handlers test ticks_.Categories() themselves, because such events can
// arrive before a list is bound.
TKategorieLista& TKategoriaPanel::Bound() const
{
    if (ticks_.Categories() == nullptr)
        throw util::AssertionFailed();
    return *ticks_.Categories();
}

void TKategoriaPanel::SetCategories(TKategorieLista* categories) { ticks_.SetCategories(categories); }

std::string TKategoriaPanel::GetText() const { return ticks_.GetText(); }

void TKategoriaPanel::SetText(std::string_view text)
{
    ticks_.SetText(text);
    Redraw();
}

void TKategoriaPanel::ToggleByShortcut(int shortcut)
{
    TKategoria* category = Bound().FindByShortcut(shortcut);
    if (!category)
        return;
    // RenameOnFirstUse is handed to Toggle as a callback. changed() is emitted only when Toggle
    // returns true.
    if (ticks_.Toggle(*category, [this](TKategoria& c) { RenameOnFirstUse(c); }))
        Changed();
}

void TKategoriaPanel::TakeUsedFromList()
{
    if (ticks_.TakeUsedFromList())
        Changed();
}

void TKategoriaPanel::Changed()
{
    Redraw();
    emit changed();
}

// A negative width stands for the widget's present width; resizeEvent passes the new one
// explicitly.
void TKategoriaPanel::Redraw(int width)
{
    if (width < 0)
        width = this->width();
    setVisible(!ticks_.Names().Empty());
    // Goes out before the picture is rebuilt: a directly connected slot sees the new visibility
    // but still the previous Picture().
    emit shown();
    picture_ = CreateBandsBitmap(ticks_.Names(), width, kHeight);
    // Letters can make the bands taller than the panel: a picture of 26 in a panel of 21 raises
    // the minimum to 26. The minimum is not lowered again for a shorter picture.
    if (picture_.height() > height())
        setMinimumHeight(picture_.height());
    update();
}

// A null picture has height 0, so the hint then falls back to kHeight.
QSize TKategoriaPanel::sizeHint() const { return {100, std::max(kHeight, picture_.height())}; }

void TKategoriaPanel::paintEvent(QPaintEvent*)
{
    if (picture_.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(0, 0, picture_);
}

void TKategoriaPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The bands depend on the width alone. Skipping changes of height also keeps the minimum
    // height set in Redraw from causing another redraw.
    if (ticks_.Categories() && event->size().width() != event->oldSize().width())
        Redraw(event->size().width());
}

void TKategoriaPanel::SetHint(const std::string& hint, QPoint globalPos)
{
    // Moves within one band end here; otherwise the tip would be hidden and shown again at every
    // step of the mouse.
    if (hint == hint_)
        return;
    // The tip follows the band under the mouse.
    QToolTip::hideText();
    hint_ = hint;
    setToolTip(ToQString(hint_));
    if (!hint_.empty() && underMouse())
        QToolTip::showText(globalPos, toolTip(), this);
}

void TKategoriaPanel::mouseMoveEvent(QMouseEvent* event)
{
    if (ticks_.Categories())
        SetHint(ticks_.Names().CategoryAt(event->position().toPoint().x(), width()), event->globalPosition().toPoint());
    QWidget::mouseMoveEvent(event);
}

void TKategoriaPanel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        // The hint is refreshed from the point of the press first, because ShowMenu takes hint_ as
        // the category its clear item is for.
        if (ticks_.Categories())
            SetHint(ticks_.Names().CategoryAt(event->position().toPoint().x(), width()),
                    event->globalPosition().toPoint());
        ShowMenu(nullptr);
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void TKategoriaPanel::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && ticks_.Categories()) {
        // The three calls depend on their order: the window copies the list, so the entry's ticks
        // must be in it beforehand, and they can be read back only after the window has closed. On
        // Cancel the list keeps the flags it was given here.
        ticks_.MarkUsedInList();
        EditAllCategories();
        TakeUsedFromList();
        event->accept();
        return;
    }
    QWidget::mouseDoubleClickEvent(event);
}

void TKategoriaPanel::ShowMenu(QWidget* button)
{
    // The menu runs its own event loop, in which another request for the menu can arrive; it is
    // dropped.
    if (inMenu_)
        return;
    // Bound() can throw, so it comes before inMenu_ is set; the other way round, one failure would
    // block the menu from then on.
    TKategorieLista& list = Bound();
    inMenu_ = true;
    ticks_.MarkUsedInList();

    auto* menu = new TMyPopupMenu(this);
    menu_ = menu;
    menu->setObjectName("pmKategorie");
    // The menu must survive its own closing, since it is deleted by hand after exec().
    menu->setAttribute(Qt::WA_DeleteOnClose, false);
    if (!button && !hint_.empty()) {
        std::string caption = "Wyczyść „%s”"_w;
        caption.replace(caption.find("%s"), 2, hint_);
        // A copy, because hint_ can change while the menu is open. The category is looked up by
        // this name only when the item is chosen.
        const std::string name = hint_;
        QAction* clear = menu->addAction(MenuCaption(caption));
        clear->setObjectName("miWyczysc");
        connect(clear, &QAction::triggered, this, [this, name] {
            if (TKategoria* category = Categories()->FindByName(name)) {
                category->SetUsed(false);
                ticks_.Changed = true;
            }
        });
    }
    QAction* clearAll = menu->addAction(ToQString("Wyczyść Wszystkie Kategorie"_w));
    clearAll->setObjectName("miWyczyscWszystkie");
    clearAll->setEnabled(!ticks_.Names().Empty());
    connect(clearAll, &QAction::triggered, this, [this] {
        ticks_.Changed = true;
        Categories()->ClearUsed();
    });
    menu->addSeparator();
    for (TKategoria* category : model::RecentCategories(list)) {
        QAction* item = menu->addAction(QIcon(images_.Large().Image(category->Color)), MenuCaption(category->Name));
        item->setCheckable(true);
        item->setChecked(category->Used);
        // Remembered while the menu is built, because a checkable action flips its own tick when
        // chosen. The new state is the opposite of this value, whatever the rename on first use
        // does to Used in between.
        const bool wasChecked = category->Used;
        connect(item, &QAction::triggered, this, [this, category, wasChecked] {
            ticks_.Changed = true;
            RenameOnFirstUse(*category);
            category->SetUsed(!wasChecked);
        });
    }
    QAction* all =
        menu->addAction(QIcon(images_.Large().Image(CategoryImageLists::kCategoryIconIndex)), "Wszystkie Kategorie");
    all->setObjectName("miWszystkie");
    connect(all, &QAction::triggered, this, [this] { EditAllCategories(); });
    // Without a button, as when the panel itself is right-clicked, the cast gives null and this
    // item is left out.
    if (qobject_cast<QAbstractButton*>(button)) {
        menu->addSeparator();
        QAction* click = menu->addAction(ToQString("Kategoria Kliknięcia"_w));
        click->setObjectName("miKategoriaKlikniecia");
        connect(click, &QAction::triggered, this, [this] { ChooseClickCategory(); });
    }

    const QPoint at = button ? button->mapToGlobal(QPoint(0, button->height())) : QCursor::pos();
    // The owner may free the panel while the menu runs (a chosen item
    // that ends the entry's edit): the menu goes with it, and nothing of
    // the panel may be touched afterwards.
    const QPointer<TKategoriaPanel> alive(this);
    menu->exec(at);
    // Events still queued run before the check of alive, since they too may free the panel.
    QApplication::processEvents();
    if (!alive)
        return;
    delete menu;
    TakeUsedFromList();
    // Cleared last, so a slot of changed() called from TakeUsedFromList cannot open a second menu.
    inMenu_ = false;
}

void TKategoriaPanel::ButtonClick(QWidget* button, bool menu)
{
    const QString hint = button ? button->toolTip() : QString();
    // The tip is taken off while the toggle or the menu runs, so it cannot appear over the menu,
    // and is put back at the end.
    if (button)
        button->setToolTip({});
    // Without a bound list there is no click category either, so the call goes on to ShowMenu,
    // which raises the exception.
    TKategoria* click = Categories() ? Categories()->GetClickCategory() : nullptr;
    if (!menu && click) {
        if (ticks_.Toggle(*click, [this](TKategoria& c) { RenameOnFirstUse(c); }))
            Changed();
    } else {
        ShowMenu(button);
    }
    if (button)
        button->setToolTip(hint);
}

void TKategoriaPanel::SetButton(QWidget* button)
{
    // Both kinds of binding are undone, the event filter of a tool button and the signals of a
    // push button; otherwise the former button would go on driving this panel.
    if (button_) {
        button_->removeEventFilter(this);
        disconnect(button_, nullptr, this, nullptr);
    }
    button_ = button;
    if (!button)
        return;
    button->setToolTip(ButtonHint());
    // A push button acts on its completed click, a tool button already on the press, through the
    // event filter. Any other widget gets the hint but no handling of clicks.
    if (auto* push = qobject_cast<QPushButton*>(button)) {
        connect(push, &QPushButton::clicked, this, [this, push] { ButtonClick(push, false); });
        push->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(push, &QWidget::customContextMenuRequested, this, [this, push] { ButtonClick(push, true); });
    } else if (qobject_cast<QToolButton*>(button)) {
        button->installEventFilter(this);
    }
}

bool TKategoriaPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == button_ && event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        ButtonClick(button_, mouse->button() != Qt::LeftButton);
        // The press is consumed, so the tool button does not also react to it.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TKategoriaPanel::RenameOnFirstUse(TKategoria& category)
{
    if (!category.FirstUse)
        return;
    TKategorieLista& list = Bound();
    {
        // This window is never shown; it is created only for its EditCategory, and works on the
        // bound list directly instead of on a copy. The inner block destroys it before OnChange
        // runs.
        TKategoriaWszForm hidden(list, Ask, window());
        hidden.EditCategory(&category);
    }
    // Calling an empty std::function throws, so the callback is tested first.
    if (list.OnChange)
        list.OnChange();
}

void TKategoriaPanel::ChooseClickCategory()
{
    TKategorieLista& list = Bound();
    TKategoriaJedForm form(window());
    form.cbKategorie()->SetImages(&images_.Small());
    form.cbKategorie()->AddItem("Zawsze pokazuj listę kategorii po kliknięciu lewym przyciskiem"_w, -1);
    const std::vector<TKategoria*> recent = model::RecentCategories(list);
    TKategoria* before = list.GetClickCategory();
    // Item 0 is the choice of no click category, so recent[i] stands at item i + 1. The third
    // category, i = 2, is item 3, and a chosen 3 is read back as recent[2].
    int selected = 0;
    for (size_t i = 0; i < recent.size(); ++i) {
        form.cbKategorie()->AddItem(recent[i]->Name, recent[i]->Color);
        if (recent[i] == before)
            selected = static_cast<int>(i) + 1;
    }
    form.cbKategorie()->SetItemIndex(selected);
    form.SetHelpContext(list.HelpContextClick);
    if (form.exec() != QDialog::Accepted)
        return;
    const int chosen = form.cbKategorie()->ItemIndex();
    // Item 0 and an index of -1 for no selection both give null, which removes the click category.
    TKategoria* click =
        chosen >= 1 && chosen <= static_cast<int>(recent.size()) ? recent[static_cast<size_t>(chosen - 1)] : nullptr;
    if (click == before)
        return;
    list.SetClickCategory(click);
    if (list.OnChange)
        list.OnChange();
}

void TKategoriaPanel::EditAllCategories()
{
    TKategorieLista& list = Bound();
    ticks_.Changed = true;
    // Edits go to this copy, so Cancel leaves the program's list as it was.
    TKategorieLista working;
    working.Assign(list);
    TKategoriaWszForm form(working, Ask, window());
    form.SetHelpContext(list.HelpContextAll);
    if (form.exec() != QDialog::Accepted)
        return;
    // Done before the callbacks, so that they see the new list. OnChange needs a modification,
    // while OnRename is called after every OK, if set.
    list.Assign(working);
    if (form.Modified() && list.OnChange)
        list.OnChange();
    if (list.OnRename)
        list.OnRename(form.Edits().OldNames, form.Edits().NewNames);
}

QList<QAction*> CreateCategoryShortcutActions(QWidget* window, std::function<void(int shortcut)> toggle)
{
    QList<QAction*> actions;
    for (int n = 1; n <= TKategoria::kLastShortcut; ++n) {
        auto* action = new QAction(window);
        action->setObjectName(QStringLiteral("acKategoria%1").arg(n));
        // Qt numbers the function keys consecutively, so n = 1 gives Key_F1 and n = 12 gives
        // Key_F12.
        action->setShortcut(QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_F1 + n - 1)));
        action->setShortcutContext(Qt::WindowShortcut);
        // The lambda keeps its own copy of toggle, which therefore may outlive this call. The
        // window is both parent and context, so actions and connections end with it.
        QObject::connect(action, &QAction::triggered, window, [toggle, n] { toggle(n); });
        window->addAction(action);
        actions.append(action);
    }
    return actions;
}

}  // namespace orv::controls
