#pragma once

// TZdarzKolFrame ("Edycja zdarzeń"): the editor of the loaded month's
// business events and of the column trees of its three books.  On the left
// the events (TZdarzFrame), beside them one column frame per book
// (TKolFrame: the income book, the VAT sales and the VAT purchase
// register), below them the fields of the column selected in the active
// frame.  A click on a value column marks it as a target of the selected
// event.  OK (Accept) hands the month back to the one who opened the
// editor (accepted()).
//
// Below a height of 827 pixels the editor lays itself out compactly: the
// trees are 167 pixels lower.

#include "finance/ledger/business_events.h"

#include <QWidget>

#include <array>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPushButton;
class QTimer;

namespace orv::util {
class UserPrompts;
}

namespace orv::finance {
class TKolumna;
}

namespace orv::finance::ui {

class EventEditorMonth;
class TKolFrame;
class TZdarzFrame;

class TZdarzKolFrame : public QWidget {
    Q_OBJECT
public:
    // The height below which the layout is compact, and how much lower the
    // trees are then.
    static constexpr int kCompactBelow = 827;
    static constexpr int kCompactSaving = 167;

    TZdarzKolFrame(EventEditorMonth& month, util::UserPrompts& prompts, QWidget* parent = nullptr);
    ~TZdarzKolFrame() override;

    // The edited event and the edited column must pass their checks (what
    // fails is asked); then accepted() is raised.
    bool Accept();
    // Checks the edited column: a name, summed columns of a summary, rates of
    // a VAT-rate column.  What fails is asked; Yes passes.  While a switch
    // between the frames is pending, the answer given at the switch.
    bool ValidateColumn();
    // The focus on the book's tree (the book whose ledger is open), or on
    // the event list without one.
    void FocusStart(std::optional<LedgerBook> book);

    TZdarzFrame& EventList() const { return *events_; }
    // The column frame of the income book, 201 or 202.
    TKolFrame& ColumnFrame(LedgerBook book) const;
    TKolFrame& ActiveFrame() const { return *active_; }
    bool IsCompact() const { return compact_; }
    // Whether a switch between the column frames is pending: the answer
    // given at the switch stands for the edited column meanwhile.
    bool SwitchPending() const;

    // "Dodaj", "Usuń", "Prz&enieś", "Or&yginalne" of the columns.
    void AddColumn();
    void RemoveColumn();
    void MoveColumnMenu();
    void RestoreOriginal();

signals:
    void accepted();

protected:
    void resizeEvent(QResizeEvent* event) override;
    // Enter that no field took is OK's, as a window's default button.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildFields();
    void SetCompact(bool compact);
    // The active frame's selected column into the fields.
    void ShowColumn();
    TKolumna* Edited() const;
    void SwitchTo(TKolFrame* frame);
    // After a change of a frame's columns or postings.
    void ColumnsChanged(TKolFrame& frame);
    void TypeChosen(int index);
    void FormatChosen(int index);
    void SummedChanged();
    void RatesChanged(QListWidgetItem* item);
    QString Shortened(const std::string& name) const;

    EventEditorMonth& month_;
    util::UserPrompts& prompts_;
    TZdarzFrame* events_ = nullptr;
    std::array<TKolFrame*, 3> frames_{};
    TKolFrame* active_ = nullptr;
    QWidget* upper_ = nullptr;
    QLineEdit* name_ = nullptr;
    QComboBox* type_ = nullptr;
    QComboBox* format_ = nullptr;
    QLabel* summedLabel_ = nullptr;
    QListWidget* summed_ = nullptr;
    QLabel* ratesLabel_ = nullptr;
    QListWidget* rates_ = nullptr;
    QLineEdit* jpk_ = nullptr;
    QCheckBox* yearly_ = nullptr;
    QCheckBox* skipEmpty_ = nullptr;
    QCheckBox* postingMonth_ = nullptr;
    QPushButton* add_ = nullptr;
    QPushButton* remove_ = nullptr;
    QPushButton* move_ = nullptr;
    QPushButton* original_ = nullptr;
    QPushButton* ok_ = nullptr;
    QMenu* addMenu_ = nullptr;
    QMenu* moveMenu_ = nullptr;
    QTimer* switchTimer_ = nullptr;
    bool switchAnswer_ = true;
    bool updating_ = false;
    bool compact_ = false;
};

}  // namespace orv::finance::ui
