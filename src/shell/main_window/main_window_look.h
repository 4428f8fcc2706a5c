#pragma once

// The look of the main window's entry list and the categories of the entry
// shown: the list's rows are painted by the row look (pictures, state
// pictures, bold current entries, category marks, month separators), and
// the categories panel with its button lets the user set the categories
// of the selected entry (Ctrl+F1 .. Ctrl+F12 toggle the category with that
// shortcut).

#include "controls/categories/category_panel.h"
#include "shell/main_window/entry_list_box.h"
#include "store/bigger_ini_file.h"
#include "util/lists/string_list.h"

#include <QObject>
#include <QPointer>
#include <QToolButton>

#include <functional>

class QAction;
class QBoxLayout;
class QSplitter;
class QWidget;

namespace orv::app {
class MainWindowIntegrations;
}  // namespace orv::app

namespace orv::shell {

class EntryListBox;
class MainWindow;

// What the look needs of the main window beyond its public face: the entry
// list and the go-to list it fills and sizes.
class MainWindowLookHost {
public:
    virtual ~MainWindowLookHost() = default;
    virtual EntryListBox& EntryList() = 0;
    virtual controls::TVSTListBox& GoToListBox() = 0;
    virtual util::UserPrompts& Prompts() = 0;
};

class MainWindowLook : public QObject {
    Q_OBJECT

public:
    MainWindowLook(MainWindow& window, MainWindowLookHost& host, app::MainWindowIntegrations& integrations);
    ~MainWindowLook() override;

    controls::TKategoriaPanel* CategoryPanel() const { return pnlKategoria_; }
    QToolButton* CategoryButton() const { return btnKategorie_; }
    // The action of Ctrl+F1.
    QAction* Kategorie() const { return aKategorie_; }

    // A category key: F1 to F12 (1 to 12) held with Ctrl.
    void CategoryKey(int key);
    // The panel and its button follow the selected entry.
    void ShowEntryCategories();
    // The editor closed to the empty page: the button goes and the panel
    // forgets the entry's categories until a row is chosen or opened.
    void HideEntryCategories();

    // The go-to list after its splitter moved: the whole rows that fit (at
    // most twelve and the list's sections), the panel fitted to them, the
    // selection in sight, the rows stored ("przejdzdo"/"pokaz").
    void GoToSplitterMoved();
    QSplitter* GoToSplitter() const { return splitterGoTo_; }
    // The go-to panel as high as the rows to show ("przejdzdo"/"pokaz"),
    // at most the list's rows.
    void FitGoToPanel();

signals:
    // The panel was shown (with itself) or hidden (with null): the headline
    // makes room for it.
    void panelShown(QWidget* side);
    // After a rename of categories reached the stored entries: the lists
    // other parts keep in memory rename theirs too.
    void categoriesRenamed(const util::TStringList& oldNames, const util::TStringList& newNames);

private:
    // The user changed the categories of the selected entry.
    void CategoriesChanged();
    // The store and key of the selected entry whose categories show: a
    // document (its kind's header store) or a company ("adresy"); null when
    // no such row is selected.
    store::TBiggerIniFile* SelectedEntry(std::string& key) const;
    // Puts the go-to panel and the rest of the left panel on either side of
    // a splitter, the go-to panel as high as the stored rows.
    void BuildGoToSplitter();

    MainWindow& window_;
    MainWindowLookHost& host_;
    app::MainWindowIntegrations& integrations_;
    // Guarded: the window's widgets go before this object does.
    QPointer<EntryListBox> list_;
    QPointer<QToolButton> btnKategorie_;
    QPointer<controls::TKategoriaPanel> pnlKategoria_;
    QAction* aKategorie_ = nullptr;
    QSplitter* splitterGoTo_ = nullptr;
    bool loading_ = false;
};

// Moves the items of `from` from position `first` on to the end of `to`,
// each with its stretch.
void MoveLayoutItems(QBoxLayout& from, int first, QBoxLayout& to);

// The colour theme ("Błękitne tło okien": the common settings' "inne"/
// "lighten", 0 or 1): set for the whole program, so every window shown from
// now on takes it, and applied to the main window when one is given.  Read
// at start, before any window is made, and at every reload of the company
// (the settings window's closing among them).
void ApplyColourTheme(store::TBiggerIniFile& parametry, QWidget* mainWindow);

}  // namespace orv::shell
