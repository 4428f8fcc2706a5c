#pragma once

// TOperacjeForm: the window that chooses the operations run over the
// current documents ("Operacje na bieżących dokumentach") and, optionally,
// the one driver whose documents they are limited to.

#include "trade/operations/current_documents.h"

#include <QDialog>

#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace orv::controls {
class TMyDialogs;
}

namespace orv::trade::ui {

struct OperationsWindowOptions {
    // "inne"/"Kier-dow": the driver row is offered.
    bool DriverFieldOn = false;
};

class TOperacjeForm : public QDialog {
    Q_OBJECT

public:
    // drivers: "(Bez znaczenia)" first, then the drivers to choose from.
    TOperacjeForm(const std::vector<std::string>& drivers, OperationsWindowOptions options, QWidget* parent = nullptr);

    // The choice; none unless the window closed with OK while OK was the
    // default button (some operation ticked).
    [[nodiscard]] std::optional<OperationsChoice> TryChoice() const;

private:
    bool AnyTicked() const;
    void UpdateDefault();

    bool okWasDefault_ = false;

    QCheckBox* cxWczytajDaneTowarow_ = nullptr;
    QCheckBox* cxWydrukuj_ = nullptr;
    QCheckBox* cxUsunStatusBiezacy_ = nullptr;
    QCheckBox* cxAkceptuj_ = nullptr;
    QLabel* lbOgranicz_ = nullptr;
    QLabel* lbKierowca_ = nullptr;
    QComboBox* cbKierowca_ = nullptr;
    QPushButton* btnOK_ = nullptr;
    QPushButton* btnCancel_ = nullptr;
};

// OperationsChooser through TOperacjeForm.
class OperationsWindowChooser : public OperationsChooser {
public:
    explicit OperationsWindowChooser(QWidget* parent = nullptr) : parent_(parent) {}
    void SetParent(QWidget* parent) { parent_ = parent; }
    std::optional<OperationsChoice> TryChoose(const std::vector<std::string>& drivers, bool driverFieldOn) override;

private:
    QWidget* parent_;
};

// OperationsProgress through the program's progress window.
class DialogOperationsProgress : public OperationsProgress {
public:
    explicit DialogOperationsProgress(controls::TMyDialogs& dialogs) : dialogs_(dialogs) {}
    void Start(const std::string& caption, int count) override;
    void Show(const std::string& text, int position) override;
    bool StopRequested() const override;
    void Finish() override;

private:
    controls::TMyDialogs& dialogs_;
};

}  // namespace orv::trade::ui
