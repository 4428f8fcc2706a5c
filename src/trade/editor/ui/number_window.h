#pragma once

// TNowy: the small window that asks the number of a new document, one
// field per variable part of the kind's numbering scheme.  OK is offered
// only while the number is complete and no stored document of the kind
// carries it in its numbering period.

#include "trade/documents/new_document.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace orv::trade::ui {

class TNowy : public QDialog {
    Q_OBJECT

public:
    TNowy(const NumberQuestion& question, QWidget* parent = nullptr);
    ~TNowy() override;

    // The number the fields compose.
    std::string Number() const;
    // The number is complete and free: OK may confirm it.
    bool MayConfirm() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void EditChange();

    NumberQuestion question_;

    QLabel* LabelPolecenie_ = nullptr;
    QWidget* pnlNr_ = nullptr;
    QPushButton* BtnOk_ = nullptr;
    QPushButton* BtnAnuluj_ = nullptr;
};

// Asks through TNowy, modally over the parent.
class NumberWindowConfirmation : public NumberConfirmation {
public:
    explicit NumberWindowConfirmation(QWidget* parent = nullptr) : parent_(parent) {}
    void SetParent(QWidget* parent) { parent_ = parent; }
    [[nodiscard]] std::optional<std::string> TryConfirmNumber(const NumberQuestion& question) override;

private:
    QWidget* parent_ = nullptr;
};

}  // namespace orv::trade::ui
