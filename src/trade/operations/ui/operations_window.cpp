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
    cxWczytajDaneTowarow = MakeCheck("cxWczytajDaneTowarow", "&Wczytaj ceny do dokumentów"_w, this);
    cxWydrukuj = MakeCheck("cxWydrukuj", "Wydrukuj &dokumenty", this);
    cxUsunStatusBiezacy = MakeCheck("cxUsunStatusBiezacy", "&Usuń status „Bieżący” z dokumentów"_w, this);
    cxAkceptuj = MakeCheck("cxAkceptuj", "&Akceptuj dokumenty na faktury zbiorcze", this);
    for (QCheckBox* box : {cxWczytajDaneTowarow, cxWydrukuj, cxUsunStatusBiezacy, cxAkceptuj}) {
        layout->addWidget(box);
        connect(box, &QCheckBox::clicked, this, [this] { UpdateDefault(); });
    }

    lbOgranicz = MakeLabel("lbOgranicz", "Ogranicz do:", this);
    layout->addWidget(lbOgranicz);
    auto* driverRow = new QHBoxLayout;
    lbKierowca = MakeLabel("lbKierowca", "&Kierowca:", this);
    cbKierowca = new QComboBox(this);
    cbKierowca->setObjectName("cbKierowca");
    for (const std::string& driver : drivers)
        cbKierowca->addItem(ToQString(driver));
    if (cbKierowca->count() == 0)
        cbKierowca->addItem(ToQString(kAnyDriver));
    cbKierowca->setCurrentIndex(0);
    lbKierowca->setBuddy(cbKierowca);
    driverRow->addWidget(lbKierowca);
    driverRow->addWidget(cbKierowca, 1);
    layout->addLayout(driverRow);
    layout->addStretch(1);

    auto* buttons = new QHBoxLayout;
    btnOK = new QPushButton("OK", this);
    btnOK->setObjectName("btnOK");
    btnCancel = new QPushButton("Anuluj", this);
    btnCancel->setObjectName("btnCancel");
    btnOK->setAutoDefault(false);
    btnCancel->setAutoDefault(false);
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    connect(btnOK, &QPushButton::clicked, this, [this] {
        // OK is the default button exactly while an operation is ticked.
        okWasDefault_ = AnyTicked();
        accept();
    });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    // The driver row is there only while the driver field of delivery
    // notes is on.
    cbKierowca->setEnabled(options.DriverFieldOn);
    lbOgranicz->setVisible(options.DriverFieldOn);
    lbKierowca->setVisible(options.DriverFieldOn);
    cbKierowca->setVisible(options.DriverFieldOn);
    setMinimumSize(kClientWidth, options.DriverFieldOn ? kClientHeight : kClientHeight - kDriverRowHeight);
    UpdateDefault();
}

bool TOperacjeForm::AnyTicked() const
{
    return cxWczytajDaneTowarow->isChecked() || cxWydrukuj->isChecked() || cxUsunStatusBiezacy->isChecked() ||
           cxAkceptuj->isChecked();
}

void TOperacjeForm::UpdateDefault() { btnOK->setDefault(AnyTicked()); }

std::optional<OperationsChoice> TOperacjeForm::TryChoice() const
{
    if (result() != QDialog::Accepted || !okWasDefault_)
        return std::nullopt;
    return OperationsChoice{.TakeGoodsPrices = cxWczytajDaneTowarow->isChecked(),
                            .Print = cxWydrukuj->isChecked(),
                            .RemoveCurrentMark = cxUsunStatusBiezacy->isChecked(),
                            .AcceptIntoCollective = cxAkceptuj->isChecked(),
                            .Driver = cbKierowca->isEnabled() ? FromQString(cbKierowca->currentText())
                                                              : std::string(kAnyDriver)};
}

std::optional<OperationsChoice> OperationsWindowChooser::TryChoose(const std::vector<std::string>& drivers,
                                                                   bool driverFieldOn)
{
    TOperacjeForm window(drivers, {.DriverFieldOn = driverFieldOn}, parent_);
    window.exec();
    return window.TryChoice();
}

void DialogOperationsProgress::Start(const std::string& caption, int count) { dialogs_.ShowProgress(caption, count); }

void DialogOperationsProgress::Show(const std::string& text, int position) { dialogs_.UpdateProgress(text, position); }

bool DialogOperationsProgress::StopRequested() const { return dialogs_.Stopped; }

void DialogOperationsProgress::Finish() { dialogs_.CloseProgress(); }

}  // namespace orv::trade::ui
