#pragma once

// The general-information frame of the document editor ("Informacje
// ogólne"): every header field of every kind, laid out for the open kind by
// ArrangeEditorForKind (the fields in their places under their captions,
// the others hidden), with the stock and current-document check boxes
// (which the editor lays in its bottom bar).

#include "trade/documents/editor_layout.h"

#include <QGroupBox>

#include <initializer_list>
#include <string>
#include <vector>

class QCheckBox;
class QGridLayout;
class QLabel;
class QPushButton;

namespace orv::controls {
class TMemo2;
class TMyCalc;
class TMyComboBox;
class TMyDateTimePicker;
class TPullMemo3;
}  // namespace orv::controls

namespace orv::trade::ui {

// A one-line remembering memo of the editor, named, with its items.
controls::TMemo2* OneLineMemo(QWidget* parent, const char* name, std::initializer_list<std::string> items = {});

class TOgolneFrame : public QGroupBox {
    Q_OBJECT

public:
    explicit TOgolneFrame(QWidget* parent = nullptr);

    // Places the fields of the layout; hides the others.
    void Arrange(const EditorLayout& layout);
    QWidget* Control(HeaderControl control) const;
    // The caption label of a placed control; null when it is hidden.
    QLabel* Label(HeaderControl control) const;

    // The fields, which the document editor reads and fills.
    controls::TMemo2* cbMiejsceWystawienia() const { return cbMiejsceWystawienia_; }
    controls::TMyDateTimePicker* edDataWystawienia() const { return edDataWystawienia_; }
    controls::TMyDateTimePicker* edDelyDate() const { return edDelyDate_; }
    controls::TMyComboBox* cbWaluta() const { return cbWaluta_; }
    controls::TMemo2* cbPrzyczyna() const { return cbPrzyczyna_; }
    controls::TMemo2* cbSposobZaplaty() const { return cbSposobZaplaty_; }
    controls::TMyDateTimePicker* edTermin() const { return edTermin_; }
    controls::TMemo2* cbTytul() const { return cbTytul_; }
    controls::TMyComboBox* cbPotrzFakt() const { return cbPotrzFakt_; }
    controls::TMemo2* cbSrodekTransportu() const { return cbSrodekTransportu_; }
    controls::TMemo2* cbFaktura() const { return cbFaktura_; }
    controls::TMyDateTimePicker* edDataFaktury() const { return edDataFaktury_; }
    // The "RR" button beside the invoice number, shown exactly while the
    // document is an RR invoice.
    QPushButton* btnRR() const { return btnRR_; }
    void ShowRrButton(bool on);
    controls::TMemo2* cbWystawil() const { return cbWystawil_; }
    controls::TMemo2* cbSADNr() const { return cbSADNr_; }
    controls::TMyDateTimePicker* edSADData() const { return edSADData_; }
    controls::TMyCalc* edSADKurs() const { return edSADKurs_; }
    controls::TMyComboBox* cbZdarzenie() const { return cbZdarzenie_; }
    controls::TMemo2* cbGodzina() const { return cbGodzina_; }
    controls::TMemo2* cbKierowca() const { return cbKierowca_; }
    controls::TMyCalc* edIloscPojemnikow() const { return edIloscPojemnikow_; }
    controls::TMemo2* cbUwagi() const { return cbUwagi_; }
    controls::TMemo2* cbUwagi2() const { return cbUwagi2_; }
    controls::TMemo2* cbMojeUwagi() const { return cbMojeUwagi_; }
    controls::TMyComboBox* cbDrukujCeny() const { return cbDrukujCeny_; }
    QCheckBox* cxAktualizuj() const { return cxAktualizuj_; }
    QCheckBox* cxBiezacy() const { return cxBiezacy_; }

private:
    QGridLayout* grid_ = nullptr;
    std::vector<QWidget*> controls_;
    std::vector<QLabel*> labels_;

    controls::TMemo2* cbMiejsceWystawienia_ = nullptr;
    controls::TMyDateTimePicker* edDataWystawienia_ = nullptr;
    controls::TMyDateTimePicker* edDelyDate_ = nullptr;
    controls::TMyComboBox* cbWaluta_ = nullptr;
    controls::TMemo2* cbPrzyczyna_ = nullptr;
    controls::TMemo2* cbSposobZaplaty_ = nullptr;
    controls::TMyDateTimePicker* edTermin_ = nullptr;
    controls::TMemo2* cbTytul_ = nullptr;
    controls::TMyComboBox* cbPotrzFakt_ = nullptr;
    controls::TMemo2* cbSrodekTransportu_ = nullptr;
    controls::TMemo2* cbFaktura_ = nullptr;
    // The invoice number's drop-down host, beside the "RR" button.
    controls::TPullMemo3* pnlFakturaNr_ = nullptr;
    QWidget* pnlFaktura_ = nullptr;
    QPushButton* btnRR_ = nullptr;
    bool savedWordWrap_ = true;
    controls::TMyDateTimePicker* edDataFaktury_ = nullptr;
    controls::TMemo2* cbWystawil_ = nullptr;
    controls::TMemo2* cbSADNr_ = nullptr;
    controls::TMyDateTimePicker* edSADData_ = nullptr;
    controls::TMyCalc* edSADKurs_ = nullptr;
    controls::TMyComboBox* cbZdarzenie_ = nullptr;
    controls::TMemo2* cbGodzina_ = nullptr;
    controls::TMemo2* cbKierowca_ = nullptr;
    // The hour field's drop-down host.
    controls::TPullMemo3* pnlGodzina_ = nullptr;
    controls::TMyCalc* edIloscPojemnikow_ = nullptr;
    controls::TMemo2* cbUwagi_ = nullptr;
    controls::TMemo2* cbUwagi2_ = nullptr;
    controls::TMemo2* cbMojeUwagi_ = nullptr;
    controls::TMyComboBox* cbDrukujCeny_ = nullptr;
    QCheckBox* cxAktualizuj_ = nullptr;
    QCheckBox* cxBiezacy_ = nullptr;
};

}  // namespace orv::trade::ui
