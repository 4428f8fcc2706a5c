/*
 * Builds the window in which the user ticks operations and may pick a driver, and turns its final
 * state into an OperationsChoice. Ticking a box makes OK the default button or takes that away; OK
 * records this state, and TryChoice gives a choice only if it was set. The chooser shows the
 * window modally and reads it afterwards, and the progress class passes its calls on to the
 * dialogs object.
 */
#include "trade/operations/ui/operations_window.h"

#include "controls/forms/my_dialogs.h"
#include "controls/text/qt_text.h"
#include "controls/text/text_room.h"
#include "platform/win1250.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace orv::trade::ui {

using namespace orv::literals;
using controls::FromQString;
using controls::ToQString;

namespace {

constexpr int kClientWidth = 321;
// Height with the driver row; without it the minimum is 202 - 50 = 152.
constexpr int kClientHeight = 202;
// The window is this much lower without the driver row.
constexpr int kDriverRowHeight = 50;

QLabel* MakeLabel(const char* name, const std::string& text, QWidget* parent)
{
    auto* label = new QLabel(ToQString(text), parent);
    label->setObjectName(name);
    controls::KeepTextRoom(label);
    return label;
}

QCheckBox* MakeCheck(const char* name, const std::string& text, QWidget* parent)
{
    auto* box = new QCheckBox(ToQString(text), parent);
    box->setObjectName(name);
    return box;
}

}  // namespace

TOperacjeForm::TOperacjeForm(const std::vector<std::string>& drivers, OperationsWindowOptions options, QWidget* parent)
    : QDialog(parent)
{
    setObjectName("OperacjeForm");
    setWindowTitle(ToQString(OperationsCaption()));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MakeLabel("lbWykonaj", "Wybierz operacje:", this));
    cxWczytajDaneTowarow_ = MakeCheck("cxWczytajDaneTowarow", "&Wczytaj ceny do dokumentów"_w, this);
    cxWydrukuj_ = MakeCheck("cxWydrukuj", "Wydrukuj &dokumenty", this);
    cxUsunStatusBiezacy_ = MakeCheck("cxUsunStatusBiezacy", "&Usuń status „Bieżący” z dokumentów"_w, this);
    cxAkceptuj_ = MakeCheck("cxAkceptuj", "&Akceptuj dokumenty na faktury zbiorcze", this);
    // The clicked signal comes from the user's clicks and not from setChecked, so code that ticks
    // a box must call UpdateDefault itself.
    for (QCheckBox* box : {cxWczytajDaneTowarow_, cxWydrukuj_, cxUsunStatusBiezacy_, cxAkceptuj_}) {
        layout->addWidget(box);
        connect(box, &QCheckBox::clicked, this, [this] { UpdateDefault(); });
    }

    lbOgranicz_ = MakeLabel("lbOgranicz", "Ogranicz do:", this);
    layout->addWidget(lbOgranicz_);
    auto* driverRow = new QHBoxLayout;
    lbKierowca_ = MakeLabel("lbKierowca", "&Kierowca:", this);
    cbKierowca_ = new QComboBox(this);
    cbKierowca_->setObjectName("cbKierowca");
    for (const std::string& driver : drivers)
        cbKierowca_->addItem(ToQString(driver));
    // An empty driver list still gets the "any driver" entry, so index 0 exists and the text read
    // later names a valid choice.
    if (cbKierowca_->count() == 0)
        cbKierowca_->addItem(ToQString(kAnyDriver));
    cbKierowca_->setCurrentIndex(0);
    // The buddy lets the label's mnemonic, Alt+K, move the focus to the combo box.
    lbKierowca_->setBuddy(cbKierowca_);
    driverRow->addWidget(lbKierowca_);
    driverRow->addWidget(cbKierowca_, 1);
    layout->addLayout(driverRow);
    layout->addStretch(1);

    auto* buttons = new QHBoxLayout;
    btnOK_ = new QPushButton("OK", this);
    btnOK_->setObjectName("btnOK");
    btnCancel_ = new QPushButton("Anuluj", this);
    btnCancel_->setObjectName("btnCancel");
    // QDialog turns push buttons into auto-default ones, which Enter can press without setDefault.
    // With that off on both buttons, Enter in a check box confirms the window only while
    // UpdateDefault has made OK the default.
    btnOK_->setAutoDefault(false);
    btnCancel_->setAutoDefault(false);
    buttons->addStretch(1);
    buttons->addWidget(btnOK_);
    buttons->addWidget(btnCancel_);
    layout->addLayout(buttons);
    // The state is stored before accept() closes the window, because TryChoice relies on it
    // afterwards.
    connect(btnOK_, &QPushButton::clicked, this, [this] {
        // OK is the default button exactly while an operation is ticked.
        okWasDefault_ = AnyTicked();
        accept();
    });
    connect(btnCancel_, &QPushButton::clicked, this, &QDialog::reject);

    // The driver row is there only while the driver field of delivery
    // notes is on.
    cbKierowca_->setEnabled(options.DriverFieldOn);
    lbOgranicz_->setVisible(options.DriverFieldOn);
    lbKierowca_->setVisible(options.DriverFieldOn);
    cbKierowca_->setVisible(options.DriverFieldOn);
    setMinimumSize(kClientWidth, options.DriverFieldOn ? kClientHeight : kClientHeight - kDriverRowHeight);
    // No box is ticked yet, so the window opens with OK not being the default.
    UpdateDefault();
}

bool TOperacjeForm::AnyTicked() const
{
    return cxWczytajDaneTowarow_->isChecked() || cxWydrukuj_->isChecked() || cxUsunStatusBiezacy_->isChecked() ||
           cxAkceptuj_->isChecked();
}

void TOperacjeForm::UpdateDefault() { btnOK_->setDefault(AnyTicked()); }

std::optional<OperationsChoice> TOperacjeForm::TryChoice() const
{
    // OK can still be clicked with nothing ticked: the window closes as accepted, but the result
    // is none, the same as after Anuluj.
    if (result() != QDialog::Accepted || !okWasDefault_)
        return std::nullopt;
    // The enabled state is asked for, not visibility, since after closing the combo box is no
    // longer visible even when the driver row was offered.
    return OperationsChoice{.TakeGoodsPrices = cxWczytajDaneTowarow_->isChecked(),
                            .Print = cxWydrukuj_->isChecked(),
                            .RemoveCurrentMark = cxUsunStatusBiezacy_->isChecked(),
                            .AcceptIntoCollective = cxAkceptuj_->isChecked(),
                            .Driver = cbKierowca_->isEnabled() ? FromQString(cbKierowca_->currentText())
                                                               : std::string(kAnyDriver)};
}

std::optional<OperationsChoice> OperationsWindowChooser::TryChoose(const std::vector<std::string>& drivers,
                                                                   bool driverFieldOn)
{
    TOperacjeForm window(drivers, {.DriverFieldOn = driverFieldOn}, parent_);
    // exec() blocks until the window closes; the window object outlives it, so the boxes can still
    // be read on the next line.
    window.exec();
    return window.TryChoice();
}

void DialogOperationsProgress::Start(const std::string& caption, int count) { dialogs_.ShowProgress(caption, count); }

void DialogOperationsProgress::Show(const std::string& text, int position) { dialogs_.UpdateProgress(text, position); }

// Reads the flag afresh on each call, so a stop takes effect only when the run asks for it.
bool DialogOperationsProgress::StopRequested() const { return dialogs_.Stopped; }

void DialogOperationsProgress::Finish() { dialogs_.CloseProgress(); }

}  // namespace orv::trade::ui
