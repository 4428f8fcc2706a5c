#pragma once

// TNowy: the small window that asks the number of a new document, one
// field per variable part of the kind's numbering scheme.  OK is offered
// only while the number is complete and no stored document of the kind
// carries it in its numbering period.  In change mode it asks the new
// number of a stored document: OK is offered while the number is complete
// and another than the document's, and free unless the store is not the
// corrections' (a clash with another document of those kinds is asked
// about at the save).

#include "trade/documents/new_document.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace orv::trade::ui {

// The question of a stored document's new number: "Zmień numer", "Podaj
// nowy numer faktury:"; the number to start from is the current one's base
// without the "Powtórzenie" marks of a repeated purchase.
NumberQuestion ChangeNumberQuestion(model::SectionCode kind, std::string_view currentNumber);

class TNowy : public QDialog {
    Q_OBJECT

public:
    TNowy(const NumberQuestion& question, QWidget* parent = nullptr);
    ~TNowy() override;

    // The number the fields compose.
    std::string Number() const;
    // The number is complete and free (in change mode: as told above): OK
    // may confirm it.
    bool MayConfirm() const;
    // Change mode: the question is about a stored document whose number is
    // `numberBefore`.
    void SetChangeMode(std::string numberBefore);
    bool ChangeMode() const { return changeMode_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void EditChange();

    NumberQuestion question_;
    bool changeMode_ = false;
    std::string numberBefore_;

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
