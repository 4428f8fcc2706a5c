// The scenes of the control gallery: every control and dialog of the kit,
// built and shown as a user meets them.  The gallery program pictures them;
// the window tests check that no text is cut.

#include "gallery_scenes.h"

#include "controls/buttons/desc_rows.h"
#include "controls/buttons/fit_button.h"
#include "controls/buttons/my_check_box.h"
#include "controls/buttons/speed_buttons.h"
#include "controls/drawing/color_theme.h"
#include "controls/drawing/colorizer.h"
#include "controls/drawing/drawing.h"
#include "controls/fields/pass_edit.h"
#include "controls/forms/main_form.h"
#include "controls/forms/modal_form.h"
#include "controls/forms/my_dialogs.h"
#include "controls/forms/my_form.h"
#include "controls/labels/desc_header.h"
#include "controls/labels/headline.h"
#include "controls/labels/info_label.h"
#include "controls/labels/my_label.h"
#include "controls/labels/progress_labels.h"
#include "controls/panels/bottom_line.h"
#include "controls/panels/my_bevel.h"
#include "controls/panels/my_group_box.h"
#include "controls/panels/my_panel.h"
#include "controls/panels/tag_tab_control.h"
#include "controls/system/control_layout.h"
#include "platform/win1250.h"

#include <QApplication>
#include <QLineEdit>
#include <QPainter>

using namespace orv::controls;
using namespace orv::literals;

namespace {

const orv::gallery::Visit* g_visit = nullptr;

void Present(QWidget* widget, const QString& name)
{
    QApplication::processEvents();
    (*g_visit)(widget, name);
}

// A message dialog shown without a loop of its own, pictured, then closed.
void Message(const QString& name, const std::string& text, int type, TMsgDlgButtons buttons, int defaultIndex = 0,
             const std::string& custom = {}, const std::string& check = {})
{
    MyDlg().Checked = 1;
    MyDlg().MessageDlg(text, type, buttons, defaultIndex, custom, check, 0, false);
    TModalForm* form = MyDlg().MessageForm();
    Present(form, name);
    if (auto* button = form->findChild<TFitButton*>())
        button->click();
}

void Dialogs()
{
    Message("dialog-info", "Dokument został zapisany."_w, mtInformation, mbOK);
    Message("dialog-question", "Czy zapisać zmiany w dokumencie FV 12/2024?"_w, mtConfirmation,
            mbYes | mbNo | mbCancel);
    Message("dialog-warning",
            "Nie wszystkie pozycje mają stawkę VAT.•Pozycje bez stawki nie zostaną ujęte w rejestrze VAT. "
            "Uzupełnij stawki przed wysłaniem pliku JPK."_w,
            mtWarning, mbYes | mbNo, 1, {}, "Nie pytaj mnie ponownie");
    Message("dialog-error", "Nie można zapisać pliku „faktura.pdf”.•Sprawdź, czy dysk nie jest pełny."_w, mtError, 0, 0,
            "Ponów próbę,Zamknij"_w);
    std::string longText;
    for (int i = 0; i < 12; ++i)
        longText += "Kopia zapasowa obejmuje dane firmy, wspólne ustawienia i szablony wydruków. "_w;
    Message("dialog-long", longText, mtCustom, mbOK | mbCancel, 0, "Pokaż folder"_w);
}

void Buttons()
{
    TMyForm form;
    SetMainForm(&form);
    form.resize(520, 190);
    auto* plain = new TFitButton("Zapisz", &form);
    plain->move(12, 12);
    auto* fitted = new TFitButton("Wyślij dokument e-mailem"_w, &form);
    fitted->move(110, 12);
    fitted->Fit(true);
    auto* cut = new TFitButton("Drukuj wszystkie zaznaczone dokumenty"_w, &form);
    cut->setGeometry(330, 12, 170, 27);
    cut->SetAutoCut(true);
    auto* box = new TMyCheckBox("Nie pytaj mnie ponownie", &form);
    box->move(12, 56);
    box->FitWidth();
    box->setChecked(true);
    auto* edit = new QLineEdit(&form);
    edit->setGeometry(220, 52, 150, 22);
    box->SetFocusControl(edit);
    auto* radio = new TMyRadioButton(&form);
    radio->setText("Druk jednostronny");
    radio->move(12, 86);
    radio->FitWidth();
    radio->setChecked(true);
    auto* pass = new TPassEdit(&form);
    pass->setGeometry(220, 84, 150, 22);
    pass->setText("sekret");
    auto* hot = new THotSpeedButton(&form);
    hot->setText("Pomoc");
    hot->move(12, 118);
    auto* arrow = new TrmSpeedButton2(&form);
    arrow->setGeometry(220, 118, arrow->WantedWidth(), 22);
    auto* glyph = new QLabel(&form);
    glyph->setPixmap(QPixmap::fromImage(MarlettGlyph(1, 0x000000, 0, 0, 0)));
    glyph->move(260, 122);
    auto* png = new TFitPngButton(&form);
    png->SetCaption("Dodaj");
    png->SetPng(LoadPngResource("TagTab2"));
    png->setGeometry(330, 118, 120, 27);
    png->SetBold(true);
    form.show();
    TColorizer::ColorizeForm(&form);
    cut->SetAutoCut(true);
    Present(&form, "buttons");
    SetMainForm(nullptr);
}

void SettingsRows()
{
    TMyForm form;
    form.resize(520, 220);
    auto* header = new TDescHeader(&form);
    header->SetCaption("Wygląd programu"_w);
    header->move(10, 8);
    auto* check = new TDescCheck(&form);
    check->SetCaptionCheck("Kolorowy wygląd"_w);
    check->SetCaptionLabel("Jasnoniebieskie tła i ciemnoniebieskie nagłówki okien."_w);
    check->SetChecked(ColorTheme() == 1);
    check->move(10, 33);
    auto* button = new TDescButton(&form);
    button->SetCaption("Kopia zapasowa");
    button->SetCaptionLabel("Zapisz dane wszystkich firm do pliku, który można przenieść na inny komputer."_w);
    button->SetCaptionButton("&Utwórz kopię"_w);
    button->move(10, 71);
    auto* separator = new TDescSeparator(&form);
    separator->move(10, 124);
    auto* row = new TDescPanel(&form);
    row->move(10, 150);
    auto* label = new TMyLabel("Ścieżka kopii:"_w, row);
    label->move(0, 6);
    label->SetAutoSize(true);
    form.show();
    TColorizer::ColorizeForm(&form);
    Present(&form, "settings-rows");
}

void Labels()
{
    TMyForm form;
    form.resize(620, 300);
    auto* headline = new THeadline(&form);
    headline->setGeometry(0, 0, 620, 40);
    headline->SetAnimation(false);
    for (const char* caption : {"Drukuj", "Zapisz"}) {
        auto* b = new THotSpeedButton(headline);
        b->setText(caption);
        b->move(600, 1);
    }
    headline->SetBaseColor(0xD09040);
    headline->SetText("Faktura sprzedaży FV 12/2024:"_w);
    headline->SetModified(true);
    int top = 48;
    for (TInfoColors c : {TInfoColors::icBlue, TInfoColors::icOrange, TInfoColors::icDarkOrange}) {
        auto* info = new TInfoLabel(&form);
        info->setGeometry(10, top, 600, 21);
        info->SetColors(c);
        info->SetCaption("Ceny towarów są podawane <b>brutto</b>.\nZmienisz to w ustawieniach."_w);
        top += info->height() + 6;
    }
    auto* main = new TMainLabel(&form);
    main->setText(QString::fromUtf8("Nagłówek okna dialogowego"));
    main->adjustSize();
    main->move(10, top);
    top += main->height() + 6;
    auto* strip = new QWidget(&form);
    strip->setGeometry(0, 220, 620, 80);
    auto* download = new TPobieranieLabel(strip, "www.nbp.pl", {}, false, true);
    download->SetPosition(40);
    new TBottomLine(&form);
    form.show();
    headline->Changed();
    TColorizer::ColorizeForm(&form);
    Present(&form, "labels");
    download->ShowOffline();
    Present(&form, "labels-offline");
}

void Panels()
{
    TMyForm form;
    form.resize(640, 330);
    // Captions with the Polish capitals whose accents stand highest.
    const char* const boxes[] = {"Źródła", "Łączność", "Ścieżki", "Żądania"};
    for (int i = 0; i < 4; ++i) {
        auto* box = new TMyGroupBox(orv::platform::Utf8ToWin1250(boxes[i]), &form);
        box->SetPaletteIndex(i);
        box->setGeometry(10 + i * 155, 10, 145, 90);
        auto* inner = new TMyLabel("Nazwa:", box);
        inner->move(11, 35);
        inner->SetAutoSize(true);
    }
    int x = 10;
    for (auto shape :
         {TMyBevel::Shape::Box, TMyBevel::Shape::Frame, TMyBevel::Shape::TopLine, TMyBevel::Shape::LeftLine}) {
        auto* bevel = new TMyBevel(&form);
        bevel->SetShape(shape);
        bevel->setGeometry(x, 110, 60, 40);
        x += 70;
    }
    auto* rounded = new TMyPanel(&form);
    rounded->setGeometry(300, 110, 100, 40);
    rounded->OnPaint = [rounded](QPainter& p) {
        p.fillRect(rounded->rect(), Qt::white);
        DrawRoundedFrame(p, rounded->width(), rounded->height());
    };
    auto* swatches = new QLabel(&form);
    QImage strip(220, 20, QImage::Format_ARGB32);
    strip.fill(Qt::transparent);
    {
        QPainter p(&strip);
        p.drawImage(0, 0, CreateColorSwatchBitmap(0x808080, 0xFFE0C0, 0xE0A060, 0x000000, 90, 20, "Pilne"));
        p.drawImage(100, 0, CreateColorSwatchBitmap(clNone, 0xC0FFC0, 0x60C060, 0x000000, 90, 20, "Zrobione"));
        p.drawImage(200, 0, CreateColorSwatchBitmap(0x404040, 0xC0C0FF, 0x6060E0, clNone, 20, 20, ""));
    }
    swatches->setPixmap(QPixmap::fromImage(strip));
    swatches->setGeometry(410, 120, 220, 20);
    auto* tabs = new TTagTabControl(&form);
    tabs->setGeometry(10, 165, 600, 23);
    tabs->OnGetText = [](int tag) {
        return tag == 153 ? std::string("Zadania") : tag == 156 ? std::string("Projekty") : "Środki trwałe"_w;
    };
    tabs->BeginUpdate();
    for (int tag : {153, 156, 152})
        tabs->AddTag(tag);
    tabs->EndUpdate();
    tabs->SetTagMarked(156, true);
    tabs->SetActiveColor(0xB06020);

    // Labelled fields laid out in two columns.
    auto* fields = new QWidget(&form);
    fields->setGeometry(10, 200, 600, 0);
    const char* const captions[] = {"Nazwa:", "NIP:", "Łączna kwota:", "Uwagi:"};
    for (int i = 0; i < 4; ++i) {
        auto* edit = new QLineEdit(fields);
        edit->resize(100, 22);
        auto* label = new TMyLabel(orv::platform::Utf8ToWin1250(captions[i]), fields);
        label->SetFocusControl(edit);
        label->SetWide(i == 3);
    }
    fields->resize(600, ArrangeLabeledControlsInColumns(fields, 2, 0, 15, 22));
    form.resize(640, fields->geometry().bottom() + 11);
    form.show();
    TColorizer::ColorizeForm(&form);
    Present(&form, "panels");
}

}  // namespace

namespace orv::gallery {

void ShowScenes(const Visit& visit)
{
    g_visit = &visit;
    Dialogs();
    Buttons();
    SettingsRows();
    Labels();
    Panels();
    g_visit = nullptr;
}

}  // namespace orv::gallery
