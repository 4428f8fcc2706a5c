#pragma once

// TZdarzFrame: the month's business events in the event editor, each with
// the columns of the three books it posts to, the name field of the edited
// event and the buttons that add and remove events.

#include "finance/ledger/business_events.h"

#include <QWidget>

#include <vector>

class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace orv::util {
class UserPrompts;
}

namespace orv::finance::ui {

class EventEditorMonth;

class TZdarzFrame : public QWidget {
    Q_OBJECT
public:
    TZdarzFrame(EventEditorMonth& month, util::UserPrompts& prompts, QWidget* parent = nullptr);

    // The events offered in the income book, the preferred one selected (the
    // first row when it is not listed).
    void FillList();
    // Checks the edited event: a name, not another event's name (ignoring
    // case), some posting.  What fails is asked; Yes passes.
    bool Accept();
    TZdarzenie* Edited() const { return edited_; }
    // The rows' texts anew (names and posted columns).
    void Repaint();
    // "Dodaj" and "Usuń".
    void AddEvent();
    void RemoveEvent();

signals:
    // Another event became the edited one (null: none).
    void eventSelected(TZdarzenie* event);
    void doubleClicked();

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void RowChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous);
    void NameEdited();
    void SelectRow(int row);
    int RowOf(const TZdarzenie* event) const;
    // The names of the book's columns the event posts to, joined by ", ".
    std::string PostedColumns(const TZdarzenie& event, LedgerBook book) const;

    EventEditorMonth& month_;
    util::UserPrompts& prompts_;
    std::vector<TZdarzenie*> shown_;
    TZdarzenie* edited_ = nullptr;
    QTreeWidget* list_ = nullptr;
    QLineEdit* name_ = nullptr;
    QPushButton* add_ = nullptr;
    QPushButton* remove_ = nullptr;
    bool updating_ = false;
};

}  // namespace orv::finance::ui
