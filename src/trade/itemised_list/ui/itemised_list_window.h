#pragma once

// TSpecyfikacjaForm: the editor of a document's itemised list (the title,
// the column headings, one table per position and the remarks), spread
// over pages of a tab strip when the entries do not fit the screen; and
// TSpecyfikacjaOpcjeForm, its options window.

#include "trade/itemised_list/itemised_list.h"

#include <QDialog>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QComboBox;
class QPlainTextEdit;
class QSpinBox;
class QTabBar;
class QTableWidget;
class QWidget;

namespace orv::trade::ui {

// The questions of the templates menu.
class ItemisedListPrompts {
public:
    virtual ~ItemisedListPrompts() = default;
    // A name to save the options under (any non-empty name); none on cancel.
    [[nodiscard]] virtual std::optional<std::string> TryAskTemplateName(const std::string& caption,
                                                                        const std::vector<std::string>& names) = 0;
    // One of the names, to delete; none on cancel.
    [[nodiscard]] virtual std::optional<std::string>
    TryChooseTemplateToDelete(const std::vector<std::string>& names) = 0;
};

class TSpecyfikacjaOpcjeForm : public QDialog {
    Q_OBJECT

public:
    explicit TSpecyfikacjaOpcjeForm(const TSpecyfikacjaOpcje& options, QWidget* parent = nullptr);
    ~TSpecyfikacjaOpcjeForm() override;
    const TSpecyfikacjaOpcje& Options() const { return options_; }
    bool Changed() const { return changed_; }

private:
    void ApplyColumns();
    void ShowAlignment();

    TSpecyfikacjaOpcje options_;
    bool changed_ = false;
    bool loading_ = true;
    QSpinBox* edKolumn_ = nullptr;
    QSpinBox* edWierszy_ = nullptr;
    QComboBox* cbKolumna_ = nullptr;
    QComboBox* cbWyrownanie_ = nullptr;
    QComboBox* cbRozmiar_ = nullptr;
    QComboBox* cbCzcionka_ = nullptr;
};

struct ItemisedListWindowOptions {
    // The screen height the pages are laid out for; 0: the window's screen.
    int ScreenHeight = 0;
    // The templates menu's questions (required).
    ItemisedListPrompts* Prompts = nullptr;
};

class TSpecyfikacjaForm : public QDialog {
    Q_OBJECT

public:
    // entries: the goods names of the document's positions, in order.
    TSpecyfikacjaForm(std::vector<std::string> entries, TSpecyfikacja& itemisedList, TSpecyfikacjaOpcje& options,
                      TSpecyfikacjaSzablony& templates, ItemisedListWindowOptions windowOptions = {},
                      QWidget* parent = nullptr);
    ~TSpecyfikacjaForm() override;

    bool ItemisedListChanged() const { return itemisedListChanged_; }
    bool OptionsChanged() const { return optionsChanged_; }

    // New options (from the options window or a template): applied and the
    // pages rebuilt.
    void ApplyOptions(const TSpecyfikacjaOpcje& options);
    void SaveTemplate();
    void DeleteTemplate();
    int PageCount() const;
    int EntriesPerPage() const { return entriesPerPage_; }
    // The grid of the column headings, and of position i.
    QTableWidget* HeadingGrid() const { return grids_.empty() ? nullptr : grids_.front(); }
    QTableWidget* PositionGrid(int position) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    enum class EntryKind { kTitle, kHeadings, kPosition, kRemarks };
    void BuildPages();
    QWidget* BuildEntry(EntryKind kind, int position, const std::string& caption, QWidget* page);
    void CellChanged(QTableWidget* grid, int position, int row, int column);
    void ColumnResized(int column, int width);
    void ShowPage(int index);

    std::vector<std::string> entries_;
    TSpecyfikacja& itemisedList_;
    TSpecyfikacjaOpcje& options_;
    TSpecyfikacjaSzablony& templates_;
    ItemisedListWindowOptions windowOptions_;
    bool itemisedListChanged_ = false;
    bool optionsChanged_ = false;
    bool building_ = false;
    int entriesPerPage_ = 1;

    QTabBar* tcStrony_ = nullptr;
    QWidget* pnlStrony_ = nullptr;
    QWidget* pnlHide_ = nullptr;
    std::vector<QWidget*> pages_;
    // The heading grid first, then one per position.
    std::vector<QTableWidget*> grids_;
    QPlainTextEdit* titleMemo_ = nullptr;
};

}  // namespace orv::trade::ui
