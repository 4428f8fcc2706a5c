#pragma once

// The general-information frame of the document editor ("Informacje
// ogólne"): every header field of every kind, laid out for the open kind by
// ArrangeEditorForKind (the fields in their places under their captions,
// the others hidden), with the stock and current-document check boxes.

#include "trade/documents/editor_layout.h"

#include <QGroupBox>

#include <initializer_list>
#include <string>
#include <vector>

class QCheckBox;
class QGridLayout;
class QLabel;

namespace orv::controls {
class TMemo2;
class TMyCalc;
class TMyComboBox;
class TMyDateTimePicker;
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

    controls::TMemo2* cbMiejsceWystawienia = nullptr;
    controls::TMyDateTimePicker* edDataWystawienia = nullptr;
    controls::TMyDateTimePicker* edDelyDate = nullptr;
    controls::TMyComboBox* cbWaluta = nullptr;
    controls::TMemo2* cbPrzyczyna = nullptr;
    controls::TMemo2* cbSposobZaplaty = nullptr;
    controls::TMyDateTimePicker* edTermin = nullptr;
    controls::TMemo2* cbTytul = nullptr;
    controls::TMyComboBox* cbPotrzFakt = nullptr;
    controls::TMemo2* cbSrodekTransportu = nullptr;
    controls::TMemo2* cbFaktura = nullptr;
    controls::TMyDateTimePicker* edDataFaktury = nullptr;
    controls::TMemo2* cbWystawil = nullptr;
    controls::TMemo2* cbSADNr = nullptr;
    controls::TMyDateTimePicker* edSADData = nullptr;
    controls::TMyCalc* edSADKurs = nullptr;
    controls::TMyComboBox* cbZdarzenie = nullptr;
    controls::TMemo2* cbGodzina = nullptr;
    controls::TMemo2* cbKierowca = nullptr;
    controls::TMyCalc* edIloscPojemnikow = nullptr;
    controls::TMemo2* cbUwagi = nullptr;
    controls::TMemo2* cbUwagi2 = nullptr;
    controls::TMemo2* cbMojeUwagi = nullptr;
    controls::TMyComboBox* cbDrukujCeny = nullptr;
    QCheckBox* cxAktualizuj = nullptr;
    QCheckBox* cxBiezacy = nullptr;

private:
    QGridLayout* grid_ = nullptr;
    std::vector<QWidget*> controls_;
    std::vector<QLabel*> labels_;
};

}  // namespace orv::trade::ui
