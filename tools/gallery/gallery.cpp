// Writes a PNG of every control and dialog of the control kit, in both
// looks, into the folder given as the first argument (default "gallery").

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
#include "controls/system/application_setup.h"
#include "controls/system/control_layout.h"
#include "controls/text/fonts.h"
#include "platform/win1250.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPainter>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <utility>

using namespace orv::controls;
using namespace orv::literals;

namespace {

QString g_folder;
int g_written = 0;

void Save(QWidget* widget, const QString& name)
{
    QApplication::processEvents();
    const QString file = g_folder + "/" + name + (ColorTheme() == 1 ? "-colour" : "-classic") + ".png";
    if (widget->grab().save(file))
        ++g_written;
    else
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
}

// A message dialog shown without a loop of its own, pictured, then closed.
void Message(const QString& name, const std::string& text, MsgDlgType type, TMsgDlgButtons buttons,
             MessageDlgOptions options = {})
{
    MyDlg().Checked = 1;
    options.Modal = false;
    MyDlg().MessageDlg(text, type, buttons, std::move(options));
    TModalForm* form = MyDlg().MessageForm();
    Save(form, name);
    if (auto* button = form->findChild<TFitButton*>())
        button->click();
}

void Dialogs()
{
    Message("dialog-info", "Dokument został zapisany."_w, MsgDlgType::kInformation, mbOK);
    Message("dialog-question", "Czy zapisać zmiany w dokumencie FV 12/2024?"_w, MsgDlgType::kConfirmation,
            mbYes | mbNo | mbCancel);
    Message("dialog-warning",
            "Nie wszystkie pozycje mają stawkę VAT.•Pozycje bez stawki nie zostaną ujęte w rejestrze VAT. "
            "Uzupełnij stawki przed wysłaniem pliku JPK."_w,
            MsgDlgType::kWarning, mbYes | mbNo, {.DefaultIndex = 1, .CheckCaption = "Nie pytaj mnie ponownie"});
    Message("dialog-error", "Nie można zapisać pliku „faktura.pdf”.•Sprawdź, czy dysk nie jest pełny."_w,
            MsgDlgType::kError, 0, {.CustomButtons = "Ponów próbę,Zamknij"_w});
    std::string longText;
    for (int i = 0; i < 12; ++i)
        longText += "Kopia zapasowa obejmuje dane firmy, wspólne ustawienia i szablony wydruków. "_w;
    Message("dialog-long", longText, MsgDlgType::kCustom, mbOK | mbCancel, {.CustomButtons = "Pokaż folder"_w});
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
    Save(&form, "buttons");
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
    auto* label = new TMyLabel("Folder kopii:", row);
    label->move(0, 6);
    label->SetAutoSize(true);
    form.show();
    TColorizer::ColorizeForm(&form);
    Save(&form, "settings-rows");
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
    auto* download = new TPobieranieLabel(strip, "www.nbp.pl", {}, {.ShowNow = true});
    download->SetPosition(40);
    new TBottomLine(&form);
    form.show();
    headline->Changed();
    TColorizer::ColorizeForm(&form);
    Save(&form, "labels");
    download->ShowOffline();
    Save(&form, "labels-offline");
}

void Panels()
{
    TMyForm form;
    form.resize(640, 330);
    for (int i = 0; i < 4; ++i) {
        auto* box = new TMyGroupBox("Paleta " + std::to_string(i), &form);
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
    rounded->setGeometry(300, 110, 150, 40);
    rounded->OnPaint = [rounded](QPainter& p) {
        p.fillRect(rounded->rect(), Qt::white);
        DrawRoundedFrame(p, rounded->width(), rounded->height());
    };
    auto* swatches = new QLabel(&form);
    QImage strip(300, 20, QImage::Format_ARGB32);
    strip.fill(Qt::transparent);
    {
        QPainter p(&strip);
        p.drawImage(0, 0, CreateColorSwatchBitmap(0x808080, 0xFFE0C0, 0xE0A060, 0x000000, 90, 20, "Pilne"));
        p.drawImage(100, 0, CreateColorSwatchBitmap(clNone, 0xC0FFC0, 0x60C060, 0x000000, 90, 20, "Zrobione"));
        p.drawImage(200, 0, CreateColorSwatchBitmap(0x404040, 0xC0C0FF, 0x6060E0, clNone, 20, 20, ""));
    }
    swatches->setPixmap(QPixmap::fromImage(strip));
    swatches->setGeometry(460, 120, 300, 20);
    auto* tabs = new TTagTabControl(&form);
    tabs->setGeometry(10, 165, 600, 23);
    tabs->OnGetText = [](int tag) {
        return std::string(tag == 153 ? "Zadania" : tag == 156 ? "Projekty" : "Pracownicy");
    };
    tabs->BeginUpdate();
    for (int tag : {153, 156, 152})
        tabs->AddTag(tag);
    tabs->EndUpdate();
    tabs->SetTagMarked(156, true);
    tabs->SetActiveColor(0xB06020);

    // Labelled fields laid out in two columns.
    auto* fields = new QWidget(&form);
    fields->setGeometry(10, 200, 600, 120);
    const char* const captions[] = {"Nazwa:", "NIP:", "Miasto:", "Uwagi:"};
    for (int i = 0; i < 4; ++i) {
        auto* edit = new QLineEdit(fields);
        edit->resize(100, 22);
        auto* label = new TMyLabel(captions[i], fields);
        label->SetFocusControl(edit);
        label->SetWide(i == 3);
    }
    ArrangeLabeledControlsInColumns(fields, 2, 0, 15, 22);
    form.show();
    TColorizer::ColorizeForm(&form);
    Save(&form, "panels");
}

}  // namespace

int main(int argc, char* argv[])
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    PrepareApplicationEnvironment();
    QApplication app(argc, argv);
    QApplication::setApplicationName("Orvanta");
    g_folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("gallery");
    QDir().mkpath(g_folder);
    for (unsigned char theme : {0, 1}) {
        SetColorTheme(theme);
        Dialogs();
        Buttons();
        SettingsRows();
        Labels();
        Panels();
    }
    std::printf("%d pictures written to %s\n", g_written, qPrintable(g_folder));
    return g_written == 20 ? 0 : 1;
}
