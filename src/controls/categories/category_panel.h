#pragma once

// TKategoriaPanel: an entry's categories as coloured bands, and the
// category menu through which the user ticks them, opens the
// all-categories window and chooses the click category.  The panel is
// bound to the program's list of categories (SetCategories) before any
// other call, loaded with SetText for each entry shown and read back with
// GetText when the entry is saved; changed() tells the owner that the
// entry's categories changed.
//
// The panel may be bound to a button (SetButton): a plain click on a push
// button toggles the click category (or opens the menu when there is
// none), its context menu opens the category menu; a press of a tool
// button's left mouse button acts as the plain click, any other button
// opens the menu.  The owner's Ctrl+F1 .. Ctrl+F12 call ToggleByShortcut
// (CreateCategoryShortcutActions).

#include "controls/buttons/my_popup_menu.h"
#include "controls/categories/category_fields.h"
#include "model/categories/categories.h"
#include "model/categories/category_ticks.h"

#include <QImage>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <string>
#include <string_view>

class QAction;

namespace orv::controls {

class TKategoriaPanel : public QWidget {
    Q_OBJECT

public:
    // The least height of the bands.
    static constexpr int kHeight = 21;

    // Its windows ask their questions through `prompts`.
    explicit TKategoriaPanel(util::UserPrompts& prompts, QWidget* parent = nullptr);
    ~TKategoriaPanel() override;

    // Binds the program's list (not owned).
    void SetCategories(model::TKategorieLista* categories);
    model::TKategorieLista* Categories() const { return ticks_.Categories(); }

    // The entry's categories as CategoriesToText gives them; raises
    // util::AssertionFailed when no list is bound.
    std::string GetText() const;
    // Shows the categories of the text (without changed()); raises
    // util::AssertionFailed when no list is bound.
    void SetText(std::string_view text);

    // Toggles the category with shortcut Ctrl+F<n> for the entry; nothing
    // when no category has it.
    void ToggleByShortcut(int shortcut);

    // The category menu, below the button, or at the mouse without one
    // (then it also offers to clear the category under the mouse).
    // Raises util::AssertionFailed when no list is bound.
    void ShowMenu(QWidget* button = nullptr);
    // A click on the bound button: the click category toggled, or with
    // `menu` (or without a click category) the category menu.
    void ButtonClick(QWidget* button, bool menu);
    QWidget* Button() const { return button_; }
    void SetButton(QWidget* button);

    // The all-categories window on a copy of the program's list; on OK the
    // list takes the copy back.
    void EditAllCategories();
    // The window that chooses the click category.
    void ChooseClickCategory();

signals:
    // The entry's categories changed (through the user).
    void changed();
    // The panel was drawn anew (and shown or hidden).
    void shown();

public:
    // How the panel's windows ask their questions.
    CategoryQuestion Ask;

    // The name of the category under the mouse ('' none), also the
    // panel's tool tip.
    const std::string& Hint() const { return hint_; }
    const model::TUzyteKategorie& Names() const { return ticks_.Names(); }
    const QImage& Picture() const { return picture_; }
    // The menu while it is open.
    TMyPopupMenu* Menu() const { return menu_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    model::TKategorieLista& Bound() const;
    void RenameOnFirstUse(model::TKategoria& category);
    // Takes the ticks back; redraws and emits changed() when they changed.
    void TakeUsedFromList();
    void Changed();
    void Redraw(int width = -1);
    void SetHint(const std::string& hint, QPoint globalPos);

    model::CategoryTicks ticks_;
    CategoryImages images_;
    QImage picture_;
    QPointer<QWidget> button_;
    QPointer<TMyPopupMenu> menu_;
    std::string hint_;
    bool inMenu_ = false;
};

// The owner's Ctrl+F1 .. Ctrl+F12: twelve actions added to the window that
// call `toggle` with the shortcut's number (TKategoriaPanel::
// ToggleByShortcut of the panel of the entry being edited).
QList<QAction*> CreateCategoryShortcutActions(QWidget* window, std::function<void(int shortcut)> toggle);

}  // namespace orv::controls
