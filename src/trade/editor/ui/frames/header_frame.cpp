#include "trade/editor/ui/frames/header_frame.h"

#include "controls/dropdown/pull_memo3.h"
#include "controls/fields/my_calc.h"
#include "controls/fields/my_combo_box.h"
#include "controls/fields/my_date_time_picker.h"
#include "controls/memos/memo2.h"
#include "controls/text/qt_text.h"
#include "controls/text/text_room.h"
#include "platform/win1250.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace orv::trade::ui {

using namespace orv::literals;
using controls::ToQString;

namespace {

// The least width of a field: three columns of them stand beside the
// counterparty block on a 1280-pixel screen with the main window's left
// panel shown (a long date keeps its own, wider least width).
constexpr int kFieldWidth = 100;

// Up to this many places stand in two columns, more in three.
constexpr int kTwoColumnPlaces = 10;

template <typename T> T* Named(QWidget* parent, HeaderControl control)
{
    auto* widget = new T(parent);
    widget->setObjectName(QString::fromLatin1(HeaderControlName(control)));
    return widget;
}

controls::TMemo2* LineMemo(QWidget* parent, HeaderControl control, std::initializer_list<std::string> items = {})
{
    return OneLineMemo(parent, HeaderControlName(control), items);
}

controls::TMyDateTimePicker* DateField(QWidget* parent, HeaderControl control)
{
    auto* date = Named<controls::TMyDateTimePicker>(parent, control);
    date->SetDateFormat(controls::TDTDateFormat::dfLong);
    return date;
}

controls::TMyComboBox* Choice(QWidget* parent, HeaderControl control, std::initializer_list<std::string> items = {})
{
    auto* combo = Named<controls::TMyComboBox>(parent, control);
    util::TStringList list;
    for (const std::string& item : items)
        list.Add(item);
    combo->SetItems(list);
    combo->setMinimumWidth(kFieldWidth);
    return combo;
}

// A one-line field that drops down its list.
controls::TPullMemo3* OneLineDropDown(QWidget* parent, const char* name)
{
    auto* field = new controls::TPullMemo3(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->SetWordWrap(false);
    field->SetMinLines(1);
    field->SetMaxLines(1);
    field->setMinimumWidth(kFieldWidth);
    field->setFixedHeight(field->GetMemo()->OneLineHeight(23));
    return field;
}

}  // namespace

controls::TMemo2* OneLineMemo(QWidget* parent, const char* name, std::initializer_list<std::string> items)
{
    auto* memo = new controls::TMemo2(parent);
    memo->setObjectName(QString::fromLatin1(name));
    memo->setMinimumWidth(kFieldWidth);
    memo->setFixedHeight(memo->OneLineHeight(23));
    util::TStringList list;
    for (const std::string& item : items)
        list.Add(item);
    memo->SetItems(list);
    return memo;
}

TOgolneFrame::TOgolneFrame(QWidget* parent) : QGroupBox(parent)
{
    setObjectName("gb");
    setTitle(ToQString("Informacje ogólne"_w));
    grid_ = new QGridLayout(this);
    grid_->setContentsMargins(6, 2, 6, 6);
    grid_->setHorizontalSpacing(8);
    grid_->setVerticalSpacing(3);

    using C = HeaderControl;
    cbMiejsceWystawienia_ = LineMemo(this, C::kMiejsceWystawienia);
    edDataWystawienia_ = DateField(this, C::kDataWystawienia);
    edDelyDate_ = DateField(this, C::kDelyDate);
    cbWaluta_ = Choice(this, C::kWaluta);
    cbPrzyczyna_ = LineMemo(this, C::kPrzyczyna,
                            {"Zwrot towaru", "Pomyłka"_w, "Zmiana ceny", "Udzielenie rabatu", "Zmiana stawki VAT"});
    cbSposobZaplaty_ = LineMemo(this, C::kSposobZaplaty,
                                {"gotówką"_w, "akredytywą"_w, "czekiem", "kartą kredytową"_w, "kartą płatniczą"_w,
                                 "przelewem", "wekslem"});
    edTermin_ = DateField(this, C::kTermin);
    cbTytul_ = LineMemo(this, C::kTytul, {"Dowód dostawy"_w});
    cbPotrzFakt_ = Choice(this, C::kPotrzFakt, {"Faktura", "Zbiorcza", "Bez"});
    cbSrodekTransportu_ = LineMemo(this, C::kSrodekTransportu, {"własny sprzedawcy"_w, "własny odbiorcy"_w});
    // The invoice number stands beside the "RR" button of an RR invoice.
    pnlFaktura_ = new QWidget(this);
    pnlFaktura_->setObjectName("pnlFaktura");
    auto* faktura = new QHBoxLayout(pnlFaktura_);
    faktura->setContentsMargins(0, 0, 0, 0);
    faktura->setSpacing(6);
    btnRR_ = new QPushButton("RR", pnlFaktura_);
    btnRR_->setObjectName("btnRR");
    btnRR_->setFixedSize(65, 25);
    btnRR_->hide();
    // The number drops down its list: "<Nowa RR>" while RR invoices are on.
    pnlFakturaNr_ = OneLineDropDown(pnlFaktura_, "pnlFakturaNr");
    cbFaktura_ = pnlFakturaNr_->GetMemo();
    cbFaktura_->setObjectName(QString::fromLatin1(HeaderControlName(C::kFaktura)));
    faktura->addWidget(btnRR_);
    faktura->addWidget(pnlFakturaNr_, 1);
    pnlFaktura_->setFocusProxy(cbFaktura_);
    edDataFaktury_ = DateField(this, C::kDataFaktury);
    cbWystawil_ = LineMemo(this, C::kWystawil);
    cbSADNr_ = LineMemo(this, C::kSADNr);
    edSADData_ = DateField(this, C::kSADData);
    // A date stands as tall as the one-line fields beside it, its text
    // whole in every look.
    for (QWidget* date : {edDataWystawienia_, edDelyDate_, edTermin_, edDataFaktury_, edSADData_})
        date->setMinimumHeight(std::max(date->minimumSizeHint().height(), cbMiejsceWystawienia_->maximumHeight()));
    edSADKurs_ = Named<controls::TMyCalc>(this, C::kSADKurs);
    cbZdarzenie_ = Choice(this, C::kZdarzenie);
    // The hour drops down its list of half-hour slots.
    pnlGodzina_ = OneLineDropDown(this, "pnlGodzina");
    pnlGodzina_->SetDropDownCount(12);
    cbGodzina_ = pnlGodzina_->GetMemo();
    cbGodzina_->setObjectName(QString::fromLatin1(HeaderControlName(C::kGodzina)));
    cbKierowca_ = LineMemo(this, C::kKierowca);
    edIloscPojemnikow_ = Named<controls::TMyCalc>(this, C::kIloscPojemnikow);
    cbUwagi_ = LineMemo(this, C::kUwagi, {"Dziękujemy, Zapraszamy!"_w});
    cbUwagi2_ = LineMemo(this, C::kUwagi2, {"Zachęcamy do ponownych zakupów."_w});
    cbMojeUwagi_ = LineMemo(this, C::kMojeUwagi);
    cbDrukujCeny_ = Choice(this, C::kDrukujCeny, {"Drukuj", "Nie drukuj"});
    // Ways of payment and transport are written small.
    cbSposobZaplaty_->SetUpperCaseFirst(false);
    cbSrodekTransportu_->SetUpperCaseFirst(false);
    // The fields that offer what was typed in them before, each under its
    // key of the remembered entries.
    for (const auto& [memo, key] : {std::pair{cbPrzyczyna_, "przyczyna"},
                                    {cbSposobZaplaty_, "sposzapl"},
                                    {cbTytul_, "tytul"},
                                    {cbSrodekTransportu_, "srodtrans"},
                                    {cbUwagi_, "uwagi"},
                                    {cbMojeUwagi_, "muwag"},
                                    {cbUwagi2_, "uwagi2"}})
        memo->RememberAs(key);
    controls_ = {cbMiejsceWystawienia_,
                 edDataWystawienia_,
                 edDelyDate_,
                 cbWaluta_,
                 cbPrzyczyna_,
                 cbSposobZaplaty_,
                 edTermin_,
                 cbTytul_,
                 cbPotrzFakt_,
                 cbSrodekTransportu_,
                 pnlFaktura_,
                 edDataFaktury_,
                 cbWystawil_,
                 cbSADNr_,
                 edSADData_,
                 edSADKurs_,
                 cbZdarzenie_,
                 pnlGodzina_,
                 cbKierowca_,
                 edIloscPojemnikow_,
                 cbUwagi_,
                 cbUwagi2_,
                 cbMojeUwagi_,
                 cbDrukujCeny_};
    labels_.assign(controls_.size(), nullptr);

    cxAktualizuj_ = new QCheckBox(this);
    cxAktualizuj_->setObjectName("cxAktualizuj");
    cxBiezacy_ = new QCheckBox(ToQString("Bieżący"_w), this);
    cxBiezacy_->setObjectName("cxBiezacy");
}

void TOgolneFrame::ShowRrButton(bool on)
{
    if (on == btnRR_->isVisible())
        return;
    btnRR_->setVisible(on);
    // The number gets narrow beside the button and loses its word wrap.
    if (on) {
        savedWordWrap_ = cbFaktura_->WordWrap();
        cbFaktura_->SetWordWrap(false);
        pnlFakturaNr_->setMinimumWidth(68);
    } else {
        cbFaktura_->SetWordWrap(savedWordWrap_);
        pnlFakturaNr_->setMinimumWidth(180);
    }
}

QWidget* TOgolneFrame::Control(HeaderControl control) const { return controls_[static_cast<size_t>(control)]; }

QLabel* TOgolneFrame::Label(HeaderControl control) const { return labels_[static_cast<size_t>(control)]; }

void TOgolneFrame::Arrange(const EditorLayout& layout)
{
    for (QLabel*& label : labels_) {
        delete label;
        label = nullptr;
    }
    // The cells of the last kind go; their fields stay, hidden.
    while (QLayoutItem* item = grid_->takeAt(0)) {
        if (QLayout* cell = item->layout())
            while (QLayoutItem* field = cell->takeAt(0))
                delete field;
        delete item;
    }
    for (QWidget* control : controls_)
        control->hide();

    // The places fill the columns row by row, each caption above its field;
    // the room the frame has beyond them stays below the last row.
    const int columns = static_cast<int>(layout.Places.size()) > kTwoColumnPlaces ? 3 : 2;
    for (int column = 0; column < 3; ++column)
        grid_->setColumnStretch(column, column < columns ? 1 : 0);
    const int rows = (static_cast<int>(layout.Places.size()) + columns - 1) / columns;
    grid_->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), rows, 0);
    int index = 0;
    for (const HeaderPlace& place : layout.Places) {
        QWidget* control = Control(place.Control);
        auto* label = new QLabel(ToQString(place.Caption), this);
        label->setObjectName(QStringLiteral("lb") + QString::fromLatin1(HeaderControlName(place.Control) + 2));
        label->setBuddy(control);
        label->setEnabled(place.Enabled);
        label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        controls::KeepTextRoom(label);
        labels_[static_cast<size_t>(place.Control)] = label;
        auto* cell = new QVBoxLayout;
        cell->setSpacing(1);
        cell->addWidget(label);
        cell->addWidget(control);
        grid_->addLayout(cell, index / columns, index % columns, Qt::AlignTop);
        control->setEnabled(place.Enabled);
        // A disabled place says why; an enabled one has no hint of its own.
        const QString hint = ToQString(place.DisabledHint);
        control->setToolTip(hint);
        label->setToolTip(hint);
        control->show();
        ++index;
    }
    // The check boxes stand in the editor's bottom bar.
    cxAktualizuj_->setText(ToQString(layout.UpdateStockCaption));
    cxAktualizuj_->setVisible(layout.UpdateStockShown);
    cxBiezacy_->setVisible(layout.CurrentShown);
    edDelyDate_->SetFormat(layout.DeliveryDateMonthYear ? "MMMM     yyyy" : "");
    if (!layout.DeliveryDateMonthYear)
        edDelyDate_->SetDateFormat(controls::TDTDateFormat::dfLong);
}

}  // namespace orv::trade::ui
