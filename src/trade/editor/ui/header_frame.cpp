/*
 * Builds the group box with a document's general fields and arranges it by the layout it is given.
 * The constructor creates every field once and puts none into the grid; Arrange then places and
 * shows those the layout names, and may be called again with another layout. Fields live as long
 * as the frame, while captions are made anew by each Arrange. The fields and their captions lie in
 * two parallel arrays indexed by HeaderControl, which is how Control and Label find them.
 */
#include "trade/editor/ui/header_frame.h"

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

#include <utility>

namespace orv::trade::ui {

using namespace orv::literals;
using controls::ToQString;

namespace {

// The object name comes from HeaderControlName, the same source Arrange takes the caption's name
// from, so the two stay in step.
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

// The list is filled through a TStringList even when no items are given; such a combo starts empty
// and is filled from outside the constructor.
controls::TMyComboBox* Choice(QWidget* parent, HeaderControl control, std::initializer_list<std::string> items = {})
{
    auto* combo = Named<controls::TMyComboBox>(parent, control);
    util::TStringList list;
    for (const std::string& item : items)
        list.Add(item);
    combo->SetItems(list);
    combo->setMinimumWidth(180);
    return combo;
}

// A one-line field that drops down its list.
controls::TPullMemo3* OneLineDropDown(QWidget* parent, const char* name)
{
    auto* field = new controls::TPullMemo3(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->SetWordWrap(false);
    // Least and most lines are both one, so the field does not grow with its text.
    field->SetMinLines(1);
    field->SetMaxLines(1);
    field->setMinimumWidth(180);
    // The height is asked of the inner memo, which draws the text, with the same 23 that
    // OneLineMemo passes, so both sorts of field stand equally high in a row.
    field->setFixedHeight(field->GetMemo()->OneLineHeight(23));
    return field;
}

}  // namespace

// Kept outside the unnamed namespace so that other code can make the same kind of field; LineMemo
// above is this with a header control's name.
controls::TMemo2* OneLineMemo(QWidget* parent, const char* name, std::initializer_list<std::string> items)
{
    auto* memo = new controls::TMemo2(parent);
    memo->setObjectName(QString::fromLatin1(name));
    memo->setMinimumWidth(180);
    memo->setFixedHeight(memo->OneLineHeight(23));
    util::TStringList list;
    for (const std::string& item : items)
        list.Add(item);
    memo->SetItems(list);
    return memo;
}

// The fields are made in the order of controls_ below. Each is a child of the frame, which
// therefore deletes it.
TOgolneFrame::TOgolneFrame(QWidget* parent) : QGroupBox(parent)
{
    setObjectName("gb");
    setTitle(ToQString("Informacje ogólne"_w));
    grid_ = new QGridLayout(this);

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
    // Hidden explicitly, so showing the panel around it does not bring the button up; ShowRrButton
    // does that.
    btnRR_->hide();
    // The number drops down its list: "<Nowa RR>" while RR invoices are on.
    pnlFakturaNr_ = OneLineDropDown(pnlFaktura_, "pnlFakturaNr");
    // cbFaktura_ is the memo inside the drop-down, not a widget of its own. It carries the header
    // control's name, while the panel around it is what Arrange places.
    cbFaktura_ = pnlFakturaNr_->GetMemo();
    cbFaktura_->setObjectName(QString::fromLatin1(HeaderControlName(C::kFaktura)));
    faktura->addWidget(btnRR_);
    faktura->addWidget(pnlFakturaNr_, 1);
    // Focus set on the panel, also through the caption's buddy, lands in the number.
    pnlFaktura_->setFocusProxy(cbFaktura_);
    edDataFaktury_ = DateField(this, C::kDataFaktury);
    cbWystawil_ = LineMemo(this, C::kWystawil);
    cbSADNr_ = LineMemo(this, C::kSADNr);
    edSADData_ = DateField(this, C::kSADData);
    edSADKurs_ = Named<controls::TMyCalc>(this, C::kSADKurs);
    cbZdarzenie_ = Choice(this, C::kZdarzenie);
    // The hour drops down its list of half-hour slots.
    pnlGodzina_ = OneLineDropDown(this, "pnlGodzina");
    pnlGodzina_->SetDropDownCount(12);
    // As with the invoice number, the inner memo bears the control's name and the drop-down around
    // it stands in the grid.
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
    // The order must be that of the HeaderControl values, since Control uses the value as the
    // index; a new field needs its place in both. Two entries are containers, pnlFaktura_ and
    // pnlGodzina_, so that the button or drop-down is shown, hidden and disabled together with its
    // text.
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
    // One empty slot for each field, so Label answers null until a layout shows the field, and the
    // first Arrange has only nulls to delete.
    labels_.assign(controls_.size(), nullptr);

    // Neither check box is in controls_, so Arrange changes only their text and visibility and
    // leaves their place alone.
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
        // The width OneLineDropDown gave the field at first.
        pnlFakturaNr_->setMinimumWidth(180);
    }
}

// The index is not checked. For the invoice number and the hour this gives the container, not the
// memo inside it.
QWidget* TOgolneFrame::Control(HeaderControl control) const { return controls_[static_cast<size_t>(control)]; }

// Null for a field the last layout left out. The pointer is good only until the next Arrange,
// which deletes the captions.
QLabel* TOgolneFrame::Label(HeaderControl control) const { return labels_[static_cast<size_t>(control)]; }

// Clears the grid completely before filling it, so nothing of the former layout remains. Only
// placement, captions and the enabled and visible states change; what the fields hold is not
// touched here.
void TOgolneFrame::Arrange(const EditorLayout& layout)
{
    for (QLabel*& label : labels_) {
        delete label;
        // A field missing from the new layout gets no new caption, so its slot must not keep the
        // deleted one.
        label = nullptr;
    }
    for (QWidget* control : controls_) {
        // Taking the widget out of the grid does not hide it, hence the hide that follows.
        grid_->removeWidget(control);
        control->hide();
    }

    // Two columns of caption and field, filled row by row.
    int index = 0;
    // A layout should name a field once, as there is one caption slot and one grid place for each.
    for (const HeaderPlace& place : layout.Places) {
        QWidget* control = Control(place.Control);
        auto* label = new QLabel(ToQString(place.Caption), this);
        // The first two characters of the field's name give way to "lb", so the name must have at
        // least two.
        label->setObjectName(QStringLiteral("lb") + QString::fromLatin1(HeaderControlName(place.Control) + 2));
        label->setBuddy(control);
        label->setEnabled(place.Enabled);
        controls::KeepTextRoom(label);
        labels_[static_cast<size_t>(place.Control)] = label;
        // Each place takes two grid columns. The fourth, index 3, goes to row 1 with its caption
        // in column 2 and its field in column 3; an odd number of places leaves the right half of
        // the last row empty.
        const int row = index / 2;
        const int column = (index % 2) * 2;
        grid_->addWidget(label, row, column);
        grid_->addWidget(control, row, column + 1);
        control->setEnabled(place.Enabled);
        // Undoes the hide above, for the fields of this layout alone.
        control->show();
        ++index;
    }
    // The check boxes stand in the editor's bottom bar.
    cxAktualizuj_->setText(ToQString(layout.UpdateStockCaption));
    cxAktualizuj_->setVisible(layout.UpdateStockShown);
    cxBiezacy_->setVisible(layout.CurrentShown);
    // Set on every call, because the field is reused and would otherwise keep the month-and-year
    // form of an earlier layout. The long date form that DateField chose is then asked for again.
    edDelyDate_->SetFormat(layout.DeliveryDateMonthYear ? "MMMM     yyyy" : "");
    if (!layout.DeliveryDateMonthYear)
        edDelyDate_->SetDateFormat(controls::TDTDateFormat::dfLong);
}

}  // namespace orv::trade::ui
