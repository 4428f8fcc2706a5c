#pragma once

// "Faktura RR": the farmer's identity document and the refund rate of an RR
// invoice.  "OK" with "Faktura RR" checked takes the values; "OK" with it
// unchecked turns the document back into an ordinary order.

#include "trade/documents/document_saver.h"
#include "util/amounts/currency.h"

#include <QDialog>

class QCheckBox;
class QPushButton;

namespace orv::controls {
class TMemo2;
class TMyCalc;
class TMyDateTimePicker;
}  // namespace orv::controls

namespace orv::trade::ui {

struct RrDetails {
    FarmerIdentity Farmer{};
    Currency RefundRate{};
};

class TRRForm : public QDialog {
    Q_OBJECT

public:
    // The result of "OK" with "Faktura RR" unchecked (Accepted: checked;
    // Rejected: "Anuluj").
    static constexpr int kNotRr = 2;

    explicit TRRForm(const RrDetails& details, QWidget* parent = nullptr);

    RrDetails Details() const;

    controls::TMemo2* cbSeriaDowodu() const { return cbSeriaDowodu_; }
    controls::TMemo2* cbNumerDowodu() const { return cbNumerDowodu_; }
    controls::TMyDateTimePicker* edWydanyDnia() const { return edWydanyDnia_; }
    controls::TMemo2* cbWydanyPrzez() const { return cbWydanyPrzez_; }
    controls::TMyCalc* edStawkaZwrotu() const { return edStawkaZwrotu_; }
    QCheckBox* cxFakturaRR() const { return cxFakturaRR_; }
    QPushButton* btnOK() const { return btnOK_; }
    QPushButton* btnCancel() const { return btnCancel_; }

private:
    void btnOKClick();

    controls::TMemo2* cbSeriaDowodu_ = nullptr;
    controls::TMemo2* cbNumerDowodu_ = nullptr;
    controls::TMyDateTimePicker* edWydanyDnia_ = nullptr;
    controls::TMemo2* cbWydanyPrzez_ = nullptr;
    controls::TMyCalc* edStawkaZwrotu_ = nullptr;
    QCheckBox* cxFakturaRR_ = nullptr;
    QPushButton* btnOK_ = nullptr;
    QPushButton* btnCancel_ = nullptr;
};

}  // namespace orv::trade::ui
