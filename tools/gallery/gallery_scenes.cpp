// The scenes of the control gallery: every control and dialog of the kit,
// built and shown as a user meets them.  The gallery program pictures them;
// the window tests check that no text is cut.

#include "gallery_scenes.h"

#include "quiet_prompts.h"

#include "sample_company_writer.h"

#include "app/session/session.h"
#include "app/startup/startup_checks.h"
#include "controls/accounts/konto_form.h"
#include "controls/accounts/konto_memo.h"
#include "controls/accounts/nip_memo.h"
#include "controls/buttons/fit_button.h"
#include "controls/buttons/my_check_box.h"
#include "controls/buttons/my_popup_menu.h"
#include "controls/buttons/speed_buttons.h"
#include "controls/categories/category_add_form.h"
#include "controls/categories/category_all_form.h"
#include "controls/categories/category_click_form.h"
#include "controls/categories/category_images.h"
#include "controls/categories/category_panel.h"
#include "controls/categories/multi_memo_category.h"
#include "controls/contacts/address_combo.h"
#include "controls/contacts/contacts_memo.h"
#include "controls/drawing/color_theme.h"
#include "controls/drawing/drawing.h"
#include "controls/dropdown/multi_memo.h"
#include "controls/dropdown/option_memo.h"
#include "controls/dropdown/pull_memo3.h"
#include "controls/dropdown/screen_panel.h"
#include "controls/fields/glyph_combo_box.h"
#include "controls/fields/my_calc.h"
#include "controls/fields/my_combo_box.h"
#include "controls/fields/my_combo_box_ex.h"
#include "controls/fields/my_date_time_picker.h"
#include "controls/fields/numbering_editors.h"
#include "controls/fields/pass_edit.h"
#include "controls/fields/tab_fields.h"
#include "controls/folders/combo_down.h"
#include "controls/folders/combo_nowy.h"
#include "controls/folders/combo_przenies.h"
#include "controls/folders/multi_memo_folder.h"
#include "controls/folders/tree_combo.h"
#include "controls/forms/find_dialog.h"
#include "controls/forms/modal_form.h"
#include "controls/forms/my_dialogs.h"
#include "controls/forms/my_form.h"
#include "controls/grids/alpha_vst.h"
#include "controls/grids/choice_combo.h"
#include "controls/grids/vst_columns.h"
#include "controls/grids/vst_grid.h"
#include "controls/labels/control_layout.h"
#include "controls/labels/desc_header.h"
#include "controls/labels/desc_rows.h"
#include "controls/labels/headline.h"
#include "controls/labels/info_label.h"
#include "controls/labels/my_label.h"
#include "controls/labels/progress_labels.h"
#include "controls/lists/folder_tree_view.h"
#include "controls/lists/my_tree_view.h"
#include "controls/lists/vst_check_list_box.h"
#include "controls/lists/vst_list_box.h"
#include "controls/lists/vst_word_wrap.h"
#include "controls/main_form.h"
#include "controls/memos/memo2.h"
#include "controls/memos/memo_host.h"
#include "controls/panels/bottom_line.h"
#include "controls/panels/colorizer.h"
#include "controls/panels/my_bevel.h"
#include "controls/panels/my_group_box.h"
#include "controls/panels/my_panel.h"
#include "controls/panels/tag_tab_control.h"
#include "controls/pickers/month_combo.h"
#include "controls/pickers/month_list_box.h"
#include "controls/richtext/formatted.h"
#include "controls/richtext/formatted_edit.h"
#include "controls/search/criteria_controls_form.h"
#include "controls/search/criteria_form.h"
#include "controls/search/search_memo.h"
#include "controls/state/bak_caption.h"
#include "controls/system/sys_icons.h"
#include "controls/text/qt_text.h"
#include "controls/text/text_room.h"
#include "model/bank_accounts.h"
#include "model/named_addresses.h"
#include "model/postal_codes.h"
#include "model/search/criteria_register.h"
#include "model/search/task_criteria.h"
#include "model/section_codes.h"
#include "model/services/card_services.h"
#include "platform/win1250.h"
#include "shell/login/login_dialog.h"
#include "shell/main_window/main_window.h"
#include "shell/modules/modules_form.h"
#include "shell/recycle/recycle_bin_frame.h"
#include "store/sqlite_file.h"
#include "store/text_ini_file.h"
#include "util/dates/date_time.h"
#include "util/folders/folder_tree.h"
#include "util/records/packed_record.h"

#include <QApplication>
#include <QEventLoop>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

using namespace orv::controls;
using namespace orv::literals;
using orv::gallery::Present;
using orv::gallery::QuietPrompts;

namespace {

// The visitor of the running ShowScenes call, held by address and not copied, so the caller's
// object has to live until that call ends. Present calls through it without a null check, which
// makes a picture possible only while ShowScenes is at work.
const orv::gallery::Visit* g_visit = nullptr;

// The texts written into a picture, kept with the label that shows it.
class PictureTextList : public QObject {
public:
    // The object name is the one thing TextListOf searches by, and what it finds is cast without a
    // type check. No other direct child of a picture label may carry this name.
    static constexpr const char* kName = "orvPictureTexts";

    // The label becomes the Qt parent, so the list is deleted together with the picture it
    // describes and nobody else has to free it.
    explicit PictureTextList(QWidget* picture) : QObject(picture) { setObjectName(QString::fromLatin1(kName)); }

    // Kept in the order of the AddPictureText calls; a label with several category bands has one
    // entry for each band text.
    std::vector<orv::gallery::PictureText> texts;
};

// Looks up by name as a plain QObject because PictureTextList has no Q_OBJECT macro, so Qt cannot
// search for that type. Direct children only: a label nested deeper keeps its texts to itself.
// Gives null when nothing has been written into the picture.
PictureTextList* TextListOf(const QWidget* picture)
{
    return static_cast<PictureTextList*>(
        picture->findChild<QObject*>(QString::fromLatin1(PictureTextList::kName), Qt::FindDirectChildrenOnly));
}

// Tells which text the picture the label shows holds, and the part of the
// picture the text's letters must stay in.
void AddPictureText(QLabel* picture, const TextPlacement& text, const QRect& room)
{
    PictureTextList* list = TextListOf(picture);
    // The list is made with the first text, so a label without texts has no extra child and
    // PictureTexts returns an empty vector for it.
    if (!list)
        list = new PictureTextList(picture);
    list->texts.push_back({text, room});
}

// A local static is built on the first call. RegisterTopic can therefore run while other source
// files initialise their globals, whatever order the linker gives them.
std::vector<orv::gallery::Topic>& Topics()
{
    static std::vector<orv::gallery::Topic> topics;
    return topics;
}

// A message dialog shown without a loop of its own, pictured, then closed.
void Message(TMyDialogs& dialogs, const QString& name, const std::string& text, MsgDlgType type, TMsgDlgButtons buttons,
             MessageDlgOptions options = {})
{
    // Dialogs() and Startup() show several messages through one object, so the mark is set before
    // each message, whatever the one before left in it.
    dialogs.Checked = 1;
    // With a modal message the call below would wait for an answer and the lines that picture the
    // form would come too late. Since options is a parameter by value, the caller's settings stay
    // as they were.
    options.Modal = false;
    dialogs.MessageDlg(text, type, buttons, std::move(options));
    TModalForm* form = dialogs.MessageForm();
    Present(form, name);
    // Clicks the first fitted button found, so the form closes as it does for a user. Which answer
    // that gives does not matter, because no result is read. A form without such a button is left
    // as it is.
    if (auto* button = form->findChild<TFitButton*>())
        button->click();
}

void Dialogs()
{
    TMyDialogs dialogs;
    Message(dialogs, "dialog-info", "Dokument został zapisany."_w, MsgDlgType::kInformation, mbOK);
    Message(dialogs, "dialog-question", "Czy zapisać zmiany w dokumencie FV 12/2024?"_w, MsgDlgType::kConfirmation,
            mbYes | mbNo | mbCancel);
    Message(dialogs, "dialog-warning",
            "Nie wszystkie pozycje mają stawkę VAT.•Pozycje bez stawki nie zostaną ujęte w rejestrze VAT. "
            "Uzupełnij stawki przed wysłaniem pliku JPK."_w,
            MsgDlgType::kWarning, mbYes | mbNo, {.DefaultIndex = 1, .CheckCaption = "Nie pytaj mnie ponownie"});
    Message(dialogs, "dialog-error", "Nie można zapisać pliku „faktura.pdf”.•Sprawdź, czy dysk nie jest pełny."_w,
            MsgDlgType::kError, 0, {.CustomButtons = "Ponów próbę,Zamknij"_w});
    // One sentence of 76 characters, with its closing blank, twelve times over: 912 characters
    // without a line break, so the dialog has to wrap it by itself.
    std::string longText;
    for (int i = 0; i < 12; ++i)
        longText += "Kopia zapasowa obejmuje dane firmy, wspólne ustawienia i szablony wydruków. "_w;
    Message(dialogs, "dialog-long", longText, MsgDlgType::kCustom, mbOK | mbCancel,
            {.CustomButtons = "Pokaż folder"_w});
}

// An input dialog pictured while it waits for the user, then cancelled.
void Input(TMyDialogs& dialogs, const QString& name, const std::string& caption, const std::string& prompt,
           std::string value, InputDlgOptions options)
{
    // Queued before InputDlg is called, because that call does not return until the dialog is
    // finished. The zero timer fires from the dialog's own event loop, when InputForm() already
    // exists. The name is captured by copy; dialogs by reference is enough, since the caller's
    // object outlives the blocked call.
    QTimer::singleShot(0, [&dialogs, name] {
        TModalForm* form = dialogs.InputForm();
        Present(form, name);
        // Ends the loop in which InputDlg waits. Without it the gallery would stop at this dialog
        // until somebody closed it by hand.
        form->done(mrCancel);
    });
    // The value is this function's own copy, so whatever the dialog writes into it is dropped when
    // the function returns.
    dialogs.InputDlg(caption, prompt, value, std::move(options));
}

void InputDialogs()
{
    TMyDialogs dialogs;
    Input(dialogs, "input-text", "Nowa grupa", "Nazwa nowej grupy towarów:"_w, "Usługi"_w,
          {.Items = orv::util::TStringList{"Materiały budowlane"_w, "Narzędzia"_w, "Usługi"_w},
           .ValueKind = InputValueKind::kTextWithList});
    // InputDlg takes the starting value of each kind as a string, so amounts and dates are packed
    // first. The packing and ValueKind have to agree: CurrToPacked goes with kNumber here and
    // DateToPacked with kDate in the next dialog.
    Input(dialogs, "input-number", "Rabat", "Rabat dla wszystkich pozycji dokumentu (w procentach):"_w,
          orv::util::CurrToPacked(orv::Currency::FromRaw(125000)),
          {.ValueKind = InputValueKind::kNumber, .Format = ",0.00"});
    Input(dialogs, "input-date", "Data sprzedaży"_w, "Data sprzedaży towarów lub wykonania usługi:"_w,
          orv::util::DateToPacked(orv::util::EncodeDate(2024, 9, 30)), {.ValueKind = InputValueKind::kDate});
    Input(dialogs, "input-choice", "Stawka VAT", "Stawka VAT zaznaczonych pozycji:", "8%",
          {.Items = orv::util::TStringList{"23%", "8%", "5%", "0%", "zw."},
           .ValueKind = InputValueKind::kChoice,
           .ButtonKind = InputButtons::kCustom,
           .CustomButtons = "Zmień wszystkie,Zmień zaznaczone,Anuluj"_w});
    Input(dialogs, "input-lines", "Uwagi",
          "Uwagi do zamówienia, które zostaną wydrukowane pod pozycjami dokumentu. Czy zapisać je również "
          "w karcie odbiorcy?"_w,
          "Dostawa do środy, rozładunek przy rampie nr 3"_w,
          {.Lines = 3, .LetterCase = InputLetterCase::kAsTyped, .ButtonKind = InputButtons::kYesNo});

    // The same arrangement as in Input(): the picture is queued first, then EditList blocks until
    // the queued step calls done().
    QTimer::singleShot(0, [&dialogs] {
        TModalForm* form = dialogs.ListForm();
        Present(form, "edit-list");
        form->done(mrCancel);
    });
    orv::util::TStringList units{"szt.", "kg", "mb", "godz.", "opak."};
    dialogs.EditList("Jednostki miary", "Jednostki miary, które można wybrać na pozycjach dokumentów:"_w, units);

    // The progress window needs no timer. ShowProgress and UpdateProgress return at once, so the
    // form can be pictured in the ordinary flow and closed afterwards.
    dialogs.ShowProgress("Eksport dokumentów"_w, 40, {.Place = ProgressPlace::kFixedPlace});
    dialogs.UpdateProgress("Faktura FV 128/2024 — Przedsiębiorstwo Handlowo-Usługowe „Żuraw” sp. z o.o. w Łodzi"_w, 17);
    Present(dialogs.ProgressForm(), "progress");
    dialogs.CloseProgress();
}

// The common plan of the scenes: a form on the stack owns its controls as Qt children, is shown,
// colourised and then handed to Present. Whatever the picture should show has to be set before
// Present, and everything is deleted when the function returns.
void Buttons()
{
    TMyForm form;
    // Registers a form that lives on this function's stack. The matching call with null at the end
    // must stay, and must run before the form is destroyed, or the program would keep a pointer to
    // a dead window.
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
    // The button itself says how wide it wants to be; only the height is fixed here.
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
    // The box shows the theme the gallery is running in: ticked for theme 1, clear for any other
    // number. Pictures taken under different themes therefore differ here as well.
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
    // A moving headline would make the picture depend on the moment it is taken.
    headline->SetAnimation(false);
    // Both buttons start at the same point, (600, 1), because this loop does not space them. Their
    // final places are up to the headline.
    for (const char* caption : {"Drukuj", "Zapisz"}) {
        auto* b = new THotSpeedButton(headline);
        b->setText(caption);
        b->move(600, 1);
    }
    headline->SetBaseColor(0xD09040);
    headline->SetText("Faktura sprzedaży FV 12/2024:"_w);
    headline->SetModified(true);
    // The running top of the next label. The height is read after SetCaption, because the caption
    // has a line break and may need more than the 21 pixels first given. If the height stayed at
    // 21, the tops would be 48, 75 and 102.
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
    // The strip covers the bottom 80 pixels of the form, from 220 to 300, and serves as the parent
    // of the download label.
    auto* strip = new QWidget(&form);
    strip->setGeometry(0, 220, 620, 80);
    auto* download = new TPobieranieLabel(strip, "www.nbp.pl", {}, {.GrowParent = false, .ShowNow = true});
    download->SetPosition(40);
    new TBottomLine(&form);
    form.show();
    headline->Changed();
    TColorizer::ColorizeForm(&form);
    Present(&form, "labels");
    // The second picture reuses the same form with the label switched over, so the picture of the
    // running download has to be taken before this call.
    download->ShowOffline();
    Present(&form, "labels-offline");
}

void Panels()
{
    TMyForm form;
    form.resize(640, 330);
    // Captions with the Polish capitals whose accents stand highest.
    const char* const boxes[] = {"Źródła", "Łączność", "Ścieżki", "Żądania"};
    // Boxes 145 wide at a step of 155 leave gaps of 10: they start at 10, 165, 320 and 475, and
    // the last ends at 620 inside the 640 wide form. Each also takes the palette entry of its own
    // index.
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
    // The handler belongs to the panel whose pointer it captures, so the pointer is valid whenever
    // the handler runs.
    rounded->OnPaint = [rounded](QPainter& p) {
        p.fillRect(rounded->rect(), Qt::white);
        DrawRoundedFrame(p, rounded->width(), rounded->height());
    };
    auto* swatches = new QLabel(&form);
    const QImage urgent = CreateColorSwatchBitmap(0x808080, 0xFFE0C0, 0xE0A060, 0x000000, 90, 20, "Pilne");
    const QImage done = CreateColorSwatchBitmap(clNone, 0xC0FFC0, 0x60C060, 0x000000, 90, 20, "Zrobione");
    // Three swatches side by side: 0 to 90, 100 to 190 and 200 to 220. The height comes from the
    // finished images and not from the 20 asked for, so a swatch that came out taller is not cut
    // off.
    QImage strip(220, std::max(urgent.height(), done.height()), QImage::Format_ARGB32);
    strip.fill(Qt::transparent);
    {
        // The inner block ends the painter before the strip is turned into a pixmap. The image
        // starts with undefined contents, which is why it was filled with transparent first.
        QPainter p(&strip);
        p.drawImage(0, 0, urgent);
        p.drawImage(100, 0, done);
        p.drawImage(200, 0, CreateColorSwatchBitmap(0x404040, 0xC0C0FF, 0x6060E0, clNone, 20, 20, ""));
    }
    swatches->setPixmap(QPixmap::fromImage(strip));
    swatches->setGeometry(410, 120, 220, strip.height());
    // The framed swatch's text stays inside its frame.
    AddPictureText(swatches, ColorSwatchText(90, "Pilne"), urgent.rect().adjusted(1, 1, -1, -1));
    // ColorSwatchText places the text relative to its own swatch, but this swatch is drawn 100
    // pixels into the strip. The text and its room must both move by the same 100, or the check
    // would look at the wrong part of the picture. The room is not shrunk by a pixel, as it is for
    // the framed swatch.
    TextPlacement doneText = ColorSwatchText(90, "Zrobione");
    doneText.rect.translate(100, 0);
    AddPictureText(swatches, doneText, done.rect().translated(100, 0));
    auto* tabs = new TTagTabControl(&form);
    tabs->setGeometry(10, 165, 600, 23);
    // Tabs are added by number and get their captions from here, so the handler is set before the
    // tags. Tag 152 has no test of its own and falls through to the last caption, as any other
    // number would.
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
    // The height is left at zero because it is known only after the labelled fields have been
    // arranged below.
    fields->setGeometry(10, 200, 600, 0);
    const char* const captions[] = {"Nazwa:", "NIP:", "Łączna kwota:", "Uwagi:"};
    for (int i = 0; i < 4; ++i) {
        auto* edit = new QLineEdit(fields);
        edit->resize(100, 22);
        auto* label = new TMyLabel(orv::platform::Utf8ToWin1250(captions[i]), fields);
        label->SetFocusControl(edit);
        label->SetWide(i == 3);
    }
    // The arranging function returns the height its rows need, which becomes the height of the
    // container.
    fields->resize(600, ArrangeLabeledControlsInColumns(fields, 2, 0, 15, 22));
    // QRect::bottom() is the last row inside the rectangle, so 11 leaves a margin of 10. With
    // fields 59 high, bottom() is 200 + 59 - 1 = 258 and the form becomes 269 high, 10 pixels
    // below the end of the fields at 259.
    form.resize(640, fields->geometry().bottom() + 11);
    form.show();
    TColorizer::ColorizeForm(&form);
    Present(&form, "panels");
}

// The drop-down memo's panel reduced to what a fitting memo needs: the memo
// fills it and the memo sizes it.
class MemoHost : public QWidget, public TMemoHost {
public:
    // The memo is a Qt child of the host, so the host deletes it and the member is just a way to
    // reach it. It gives up its own border because the host leaves a one-pixel edge around it.
    explicit MemoHost(QWidget* parent) : QWidget(parent), memo(new TMemo2(this))
    {
        setAutoFillBackground(true);
        memo->SetBorderStyle(TBorderStyle::bsNone);
    }
    TMemMemo* HostedMemo() const override { return memo; }
    TMemo2* memo;

protected:
    // Keeps the memo one pixel inside the host on each side. Code that sizes the host for a given
    // memo height has to add 2, as Memos() does.
    void resizeEvent(QResizeEvent*) override { memo->setGeometry(rect().adjusted(1, 1, -1, -1)); }
};

void Memos()
{
    TMyForm form;
    form.resize(520, 200);
    auto* plain = new TMemo2(&form);
    plain->setGeometry(12, 12, 230, plain->height());
    plain->SetWindowText("Płatne przelewem w ciągu 14 dni"_w);
    auto* wrapped = new TMemo2(&form);
    wrapped->SetWantReturns(true);
    // The height of one line plus two further line steps, which makes room for the three lines of
    // the text set next.
    wrapped->setGeometry(12, 50, 230, wrapped->OneLineHeight(23) + 2 * wrapped->LineStep());
    wrapped->SetWindowText("Uwagi do zamówienia:\r\ndostawa do środy, rozładunek\r\nprzy rampie nr 3"_w);
    // The host sits at y 150 in a panel 200 high, so there are 150 pixels above it into which the
    // field can grow upward.
    auto* panel = new QWidget(&form);
    panel->setGeometry(260, 0, 260, 200);
    auto* host = new MemoHost(panel);
    host->setGeometry(0, 150, 240, host->memo->OneLineHeight(23) + 2);
    auto* completing = new TMemo2(&form);
    completing->setGeometry(12, 150, 230, completing->height());
    completing->SetItems(orv::util::TStringList{"Naprawa żurawia"_w, "Usługi księgowe"_w});
    form.show();
    form.activateWindow();
    // Activation and layout are finished by handling the pending events. The focus calls further
    // down rely on the window being active already.
    QApplication::processEvents();
    TColorizer::ColorizeForm(&form);
    // A field that grew upward while focused: all its lines show.  It keeps
    // counting as focused, so that the next field can show completion.
    host->memo->OnIsFocused = [](bool& focused) { focused = true; };
    host->memo->SetComplete(false);
    host->memo->setFocus();
    // The text is set after the field has taken the focus, because the growing shown here belongs
    // to a focused field.
    host->memo->SetWindowText(
        "Towar odebrany osobiście przez klienta; faktura wysłana pocztą na adres siedziby firmy"_w);
    // Completion: "na" typed, the rest of the entry selected.
    completing->setFocus();
    // Each letter goes in as its own key press, straight to the memo, and sendEvent returns after
    // it has been handled. Of the two entries only "Naprawa żurawia" starts with "na", so there is
    // a single candidate to complete.
    for (QChar c : QStringLiteral("na")) {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(completing, &key);
    }
    Present(&form, "memos");
}

void PullMemos()
{
    TMyForm form;
    form.resize(520, 400);
    // Builds one labelled row and returns its field. The label stands 4 pixels lower than the
    // field so that their texts line up, and it is tied to the field as its focus control.
    auto field = [&](const char* caption, int top) {
        auto* label = new TMyLabel(caption, &form);
        label->move(12, top + 4);
        auto* memo = new TPullMemo3(&form);
        memo->setGeometry(110, top, 220, memo->height());
        label->SetFocusControl(memo);
        return memo;
    };
    auto* search = field("Szukaj:", 12);
    search->SetPrompt("Nazwa, NIP lub miasto");
    // An account number is one line: it never wraps at its blanks, and its
    // field is wide enough for all of it.
    auto* account = field("Konto:", 50);
    account->SetWordWrap(false);
    account->resize(280, account->height());
    account->SetText("PL61 1090 1014 0000 0712 1981 2874");
    // The error look is switched on directly and does not come from a check of the number above.
    account->SetError(true);
    auto* off = field("Waluta:", 88);
    off->SetText("EUR");
    off->SetNd(true);
    auto* plain = field("Numer:", 126);
    plain->SetBtnVisible(false);
    plain->SetText("FV 12/2024");
    auto* city = field("Miasto:", 202);
    city->SetItems(orv::util::TStringList{"Gdańsk"_w, "Gdynia", "Kraków"_w, "Łódź"_w, "Sopot", "Szczecin", "Śrem"_w,
                                          "Żyrardów"_w});
    form.show();
    form.activateWindow();
    QApplication::processEvents();
    TColorizer::ColorizeForm(&form);
    city->setFocus();
    // The letter is put in before F4 opens the list, so the list opens on a field that already has
    // text.
    city->GetMemo()->SetText("Ł"_w);
    QKeyEvent open(QEvent::KeyPress, Qt::Key_F4, Qt::NoModifier);
    QApplication::sendEvent(city->GetMemo(), &open);
    Present(&form, "pull-memos");
    // The list is a widget of its own, so it gets a second picture after the one of the form.
    Present(city->GetMemo()->GetDropDown(), "pull-memos-list");
    // Closed while the city field still exists; the form and its fields go away when the function
    // returns.
    city->GetMemo()->CloseList(true);
}

// The bank-account and tax-number fields of a company card, and the
// account dialog.
void Accounts()
{
    // Declared before the form, so it is destroyed after it. The account fields get a pointer to
    // this list and must not outlive it.
    orv::model::TKontaLista accounts;
    orv::model::TKonto* main = accounts.FindOrAdd("61 1090 1014 0000 0712 1981 2874");
    main->Name = "Rachunek główny"_w;
    main->Bank = "Santander Bank Polska";
    main->SWIFT = "WBKPPLPP";
    orv::model::TKonto* euro = accounts.FindOrAdd("PL 27 1140 2004 0000 3002 0135 5387");
    euro->Name = "Walutowy";
    euro->Currency = "EUR";
    // The pointer main is used again after the sort, so sorting may change the order of the
    // accounts but must not move or recreate them.
    accounts.Sort();
    TMyForm form;
    form.resize(480, 150);
    int top = 12;
    // Rows are stacked in the order of the calls: each moves top on by the field's height plus 10,
    // through the captured reference.
    auto row = [&](const std::string& caption, TPullMemo3* field) {
        auto* label = new TMyLabel(caption, &form);
        label->adjustSize();
        label->move(12, top + 4);
        field->setGeometry(130, top, 330, field->height());
        label->SetFocusControl(field);
        top += field->height() + 10;
    };
    QuietPrompts prompts;
    auto* account = new TKontoMemo(prompts, &form);
    account->SetAccounts(&accounts);
    account->SetAccount(main);
    row("Konto bankowe:", account);
    auto* wrong = new TKontoMemo(prompts, &form);
    wrong->SetAccounts(&accounts);
    // The main account's number with its last digit raised from 4 to 5. A change of one digit
    // breaks the modulo 97 check of account numbers, and the number is not in the list either.
    wrong->SetAccountNumber("61 1090 1014 0000 0712 1981 2875");
    row("Konto (błędne):"_w, wrong);
    auto* nip = new TNipMemo(&form);
    // Both handlers are set before SetText, because the text starts the search for other
    // companies. OnNipFirmy ignores which company is asked about and returns the same number as
    // the field holds, so the named company counts as a duplicate.
    nip->OnListaFirm = [] { return orv::util::TStringList{"Hurtownia Łódzka sp. z o.o."_w}; };
    nip->OnNipFirmy = [](const std::string&) { return std::string("111-222-33-49"); };
    nip->SetText("PL 111-222-33-49");
    row("NIP:", nip);
    auto* badNip = new TNipMemo(&form);
    // The check digit of a NIP is the weighted sum of its first nine digits modulo 11, with
    // weights 6, 5, 7, 2, 3, 4, 5, 6, 7. For 111222334 the sum is 97, and 97 mod 11 is 9. The
    // field above ends in 9 and passes; this one ends in 8 and fails.
    badNip->SetText("111-222-33-48");
    row("NIP (błędny):"_w, badNip);
    form.show();
    form.activateWindow();
    {
        // The tax-number fields look for other companies 10 ms after a change.
        QEventLoop wait;
        // Handling pending events would not do here, because a timer that is not yet due does not
        // fire. The loop runs for 30 ms, three times the delay it waits for.
        QTimer::singleShot(30, &wait, &QEventLoop::quit);
        wait.exec();
    }
    TColorizer::ColorizeForm(&form);
    Present(&form, "accounts");

    TKontoForm dialog;
    dialog.setWindowTitle(ToQString("Edytuj konto"));
    orv::model::TKonto edited;
    // The dialog works on a copy. The changed SWIFT code goes into the copy alone, so main keeps
    // the one it was given above.
    edited.AssignFields(*main, accounts);
    edited.SWIFT = "ALBPPLP1";
    dialog.LoadAccount(edited);
    dialog.show();
    TColorizer::ColorizeForm(&dialog);
    Present(&dialog, "account-dialog");
}

// The formatted-text editor of notes with a short formatted note.
void FormattedEditor()
{
    TMyForm form;
    form.resize(660, 260);
    auto* layout = new QVBoxLayout(&form);
    layout->setContentsMargins(8, 8, 8, 8);
    auto* host = new QWidget(&form);
    layout->addWidget(host);
    TFormattedFonts fonts;
    // Starts as null; ShowFormattedEditor sets it to the editor it builds in host, and the lines
    // below use it.
    TFormatted* editor = nullptr;
    ShowFormattedEditor(editor, host, fonts, {},
                        "<p><strong>Spotkanie</strong> z klientem<br>w środę o 10:00</p>"_w
                        "<p><span style=\"font-family: Arial; font-size: 14pt\">Zabrać umowę i cennik.</span></p>"_w,
                        8800);
    form.show();
    form.activateWindow();
    QApplication::processEvents();
    TColorizer::ColorizeForm(&form);
    editor->Editor()->setFocus();
    // Ends up after the first letter, inside the bold word, so the editor is pictured with its
    // cursor in formatted text.
    editor->Editor()->moveCursor(QTextCursor::Start);
    editor->Editor()->moveCursor(QTextCursor::NextCharacter);
    Present(&form, "formatted-editor");
    // Taken down here, while the host and the fonts it was built with still exist.
    HideFormattedEditor(editor);
}

// The date of a new document, for the number editor.
class GalleryDates : public orv::model::TDocumentServices {
public:
    // A fixed day for any section, so the numbering scheme does not depend on the day the gallery
    // runs. It falls in the month of the number 12/03/2024 that Fields() fills in.
    orv::DateTime GetNewDocumentDate(orv::model::SectionCode) override { return orv::util::EncodeDate(2024, 3, 15); }
};

void Fields()
{
    TMyForm form;
    form.resize(560, 370);
    int top = 12;
    // A field is at least 23 high, or more when its minimum asks for it, and top moves on by the
    // height it really got. A field with a minimum of 20 becomes 23 high, and the next row starts
    // 33 lower.
    auto row = [&](const std::string& caption, QWidget* field, int width = 180) {
        auto* label = new TMyLabel(caption, &form);
        label->adjustSize();
        label->move(12, top + 4);
        field->setGeometry(150, top, width, std::max(23, field->minimumHeight()));
        label->SetFocusControl(field);
        top += field->height() + 10;
    };
    auto* net = new TMyCalc(&form);
    net->SetDisplayFormat(",0.00 zł"_w);
    net->SetValue(orv::Currency::FromRaw(123456700));
    row("Wartość netto:"_w, net);
    auto* small = new TMyCalc(&form);
    small->SetDisplayFormat(",0.00");
    small->SetValue(orv::Currency::FromRaw(-12345000));
    row("Korekta:", small);
    auto* none = new TMyCalc(&form);
    none->SetValue(orv::Currency::FromUnits(5));
    none->SetNd(true);
    row("Rabat:", none);
    auto* issued = new TMyDateTimePicker(&form);
    issued->SetDate(orv::util::EncodeDate(2024, 3, 15));
    row("Data wystawienia:", issued);
    auto* paid = new TMyDateTimePicker(&form);
    paid->SetDateFormat(TDTDateFormat::dfLong);
    paid->SetShowCheckbox(true);
    paid->SetDate(orv::util::EncodeDate(2024, 9, 30));
    row("Termin płatności:"_w, paid, 220);
    auto* payment = new TMyComboBox(&form);
    payment->SetItems(orv::util::TStringList{"przelew", "gotówka"_w, "karta"});
    payment->SetItemIndex(0);
    row("Forma płatności:"_w, payment);
    auto* glyph = new TGlyphComboBox(&form);
    QPixmap swatch(14, 14);
    swatch.fill(QColor(60, 160, 90));
    glyph->SetGlyph(swatch);
    glyph->SetText("Zrealizowane");
    glyph->SetImageAndText(true);
    row("Kategoria:", glyph);
    auto* yes = new TMyComboBoxEx(&form);
    yes->AddItem("Tak", -1);
    yes->AddItem("Nie", -1);
    yes->SetItemIndex(0);
    row("Ślij e-mailem:"_w, yes, 80);
    // The number editor of the sales-invoice numbering.
    orv::store::TTextIniFile settings("");
    orv::model::TNumberingOptions options;
    options.PelnyNrMies = true;
    GalleryDates dates;
    // The scheme is built on the three locals above it, settings, options and dates, which
    // therefore have to stay alive as long as it is used.
    orv::model::TNumeracja scheme({settings, options, dates});
    scheme.SetDocKind(orv::model::SectionCode::kSalesInvoice);
    scheme.SetDefault();
    auto* number = new QWidget(&form);
    row("Numer faktury:", number, 220);
    // The editors are laid out to the height of their container, so row() has to size the
    // container first. FillEditors comes last because it needs editors to fill.
    LayoutEditors(scheme, number, number->height());
    scheme.FillEditors("12/03/2024");
    form.show();
    form.activateWindow();
    QApplication::processEvents();
    TColorizer::ColorizeForm(&form);
    paid->setFocus();
    Present(&form, "fields");
    // The focus moves to the net amount only after the form has been pictured with the payment
    // date focused.
    net->setFocus();
    QKeyEvent open(QEvent::KeyPress, Qt::Key_F4, Qt::NoModifier);
    QApplication::sendEvent(net, &open);
    QApplication::processEvents();
    // If F4 brought up no calculator, its picture is skipped and the scene goes on.
    if (TCalculatorPopup* popup = net->Popup()) {
        // Types +199 one key at a time. No equals key follows, so the calculator is pictured in
        // the middle of a sum.
        for (const char* key : {"+", "1", "9", "9"}) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, key);
            QApplication::sendEvent(popup, &press);
        }
        Present(popup, "fields-calculator");
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(popup, &escape);
    }
}

// The month lists: grouped under years and plain, as a list and a combo.
void MonthPickers()
{
    TMyForm form;
    form.resize(440, 240);
    // Months are stored as the day number of their first day, so the dates chosen below are first
    // days too. The list has two months of 2023, three of 2024 and one of 2025, with a gap from
    // February to September, which gives the grouped list three years to show.
    orv::util::TIntArr months;
    for (const auto& [year, month] : {std::pair{2023, 11}, {2023, 12}, {2024, 1}, {2024, 2}, {2024, 9}, {2025, 1}})
        months.push_back(static_cast<std::int32_t>(orv::util::EncodeDate(year, month, 1)));
    auto* grouped = new TMonthListBox(&form);
    grouped->setGeometry(10, 10, 180, 220);
    grouped->SetShowYears(true);
    grouped->SetMonths(months);
    grouped->SetDate(orv::util::EncodeDate(2024, 2, 1));
    auto* plain = new TMonthListBox(&form);
    plain->setGeometry(200, 10, 230, 130);
    plain->SetMonths(months);
    plain->SetDate(orv::util::EncodeDate(2023, 12, 1));
    auto* combo = new TMonthCombo(&form);
    combo->setGeometry(200, 150, 230, std::max(23, combo->minimumHeight()));
    combo->SetMonths(months);
    combo->SetDate(orv::util::EncodeDate(2024, 9, 1));
    form.show();
    TColorizer::ColorizeForm(&form);
    grouped->setFocus();
    Present(&form, "month-pickers");
}

// The names are UTF-8 in the source while the lists take Windows-1250 text, hence the conversion.
// The same five names go into each of the four lists, so just the way a selection is drawn tells
// them apart.
void FillCompanies(TVSTListBox* list)
{
    for (const char* name : {"Hurtownia Łódzka sp. z o.o.", "Jan Kowalski", "Kowal i Syn s.c.",
                             "Przedsiębiorstwo Handlowo-Usługowe „Żuraw”", "Zakład Ślusarski Nowak"})
        list->Items().Add(orv::platform::Utf8ToWin1250(name));
}

void Lists()
{
    TMyForm form;
    form.resize(760, 430);
    const struct {
        TSelectionDraw draw;
        const char* caption;
    } styles[] = {{TSelectionDraw::sdAlpha, "sdAlpha"},
                  {TSelectionDraw::sdClassic, "sdClassic"},
                  {TSelectionDraw::sdImage, "sdImage"},
                  {TSelectionDraw::sdMenu, "sdMenu"}};
    int x = 10;
    TVSTListBox* focused = nullptr;
    for (const auto& style : styles) {
        auto* label = new TMyLabel(style.caption, &form);
        label->move(x, 6);
        auto* list = new TVSTListBox(&form);
        // Goes through sdClassic first, so each of the other styles is set as a change from it and
        // not as a repeat of what the list already had.
        list->SetSelectionDraw(TSelectionDraw::sdClassic);
        list->SetSelectionDraw(style.draw);
        // All five names fit without scrolling in a list 150 high: they take 130 pixels at the
        // larger row height and 90 at the smaller.
        list->SetItemHeight(style.draw == TSelectionDraw::sdMenu || style.draw == TSelectionDraw::sdImage ? 26 : 18);
        list->setGeometry(x, 24, 178, 150);
        FillCompanies(list);
        list->SetItemIndex(1);
        // Remembers the first list, the sdAlpha one. It gets the focus after the form is shown;
        // the other three are drawn as lists without focus.
        if (!focused)
            focused = list;
        x += 186;
    }
    auto* columns = new TVSTColumns(&form);
    columns->setObjectName("VST");
    columns->setGeometry(10, 184, 400, 110);
    columns->AddColumn(170, "Dokument");
    columns->AddColumn(110, "Data wystawienia");
    columns->AddColumn(100, "Kwota pozostała"_w);
    columns->SetShowSortGlyphs(true);
    // The rows below are written in date order already, so the mark on the second column is true
    // without any sorting.
    columns->SetSortColumn(1);
    const char* const rows[][3] = {{"Faktura FV 12/2024", "2024-03-05", "1 230,00 zł"},
                                   {"Rachunek R 3/2024", "2024-03-07", "86,10 zł"},
                                   {"Faktura zaliczkowa FZ 1/2024", "2024-03-11", "12 000,00 zł"}};
    columns->OnGetText = [&rows](int row, int column, std::string& text) {
        text = orv::platform::Utf8ToWin1250(rows[row][column]);
    };
    // The handler above indexes the table without a check, so this count has to match its three
    // rows.
    columns->SetRootNodeCount(3);
    columns->SetItemIndex(0);

    auto* checks = new TVSTCheckListBox(&form);
    checks->setGeometry(420, 184, 160, 110);
    for (const char* item : {"Faktury", "Paragony", "Zamówienia", "Przelewy"})
        checks->Items().Add(orv::platform::Utf8ToWin1250(item));
    // Together the items show the states a box can have here: ticked, clear and selected,
    // half-ticked, and switched off.
    checks->SetChecked(0, true);
    checks->SetState(2, TCheckState::Mixed);
    checks->SetItemEnabled(3, false);
    checks->SetItemIndex(1);

    auto* wrap = new TVSTWordWrap(&form);
    wrap->setGeometry(590, 184, 160, 236);
    for (const char* item : {"1: Rodzaje dokumentów", "2: Księgowość", "3: Usługi, towary i magazyn",
                             "4: Odbiorcy, dostawcy i organizer", "5: Dodatkowe narzędzia"})
        wrap->Items().Add(orv::platform::Utf8ToWin1250(item));
    wrap->SetItemIndex(2);

    auto* grid = new TVSTGrid(&form);
    grid->setGeometry(10, 304, 570, 116);
    grid->AddColumn(40, "Lp.");
    grid->AddColumn(260, "Nazwa towaru lub usługi"_w);
    grid->AddColumn(60, "Ilość"_w);
    grid->AddColumn(90, "Cena netto");
    // The cells are filled from row 1 on and row 0 gets none here, so three lines of data need a
    // count of four.
    grid->SetRowCount(4);
    const char* const cells[][4] = {{"1", "Śruba M6 ocynkowana", "100", "0,12"},
                                    {"2", "Nakrętka M6", "100", "0,05"},
                                    {"3", "Usługa montażu", "1", "250,00"}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            grid->SetCell(c, r + 1, orv::platform::Utf8ToWin1250(cells[r][c]));
    grid->SetSelection({0, 2, 0, 2});
    form.show();
    TColorizer::ColorizeForm(&form);
    focused->setFocus();
    Present(&form, "lists");
}

// The choice combo of price levels, closed and with its list open.
void ChoiceCombos()
{
    TMyForm form;
    form.resize(460, 124);
    auto* label = new TMyLabel("Poziom cen:", &form);
    label->move(12, 16);
    auto* combo = new TChoiceCombo(&form);
    combo->setGeometry(130, 12, 200, combo->height());
    label->SetFocusControl(combo);
    // The columns describe the open list. Each item brings one text per column, and separately the
    // text for the closed combo.
    TChoiceList* list = combo->List();
    list->AddColumn(48, "Poziom");
    list->AddColumn(130, "Nazwa");
    list->AddColumn(90, "Cena brutto");
    combo->Items().Add({"A", "detaliczna", "120,00 zł"_w}, "Cena A (detaliczna)", 1);
    combo->Items().Add({"B", "hurtowa", "100,00 zł"_w}, "Cena B (hurtowa)", 2);
    // The item stays with the combo; the returned pointer is used just to style it. Framed[2] is
    // the third cell, the price.
    TChoiceItem* special = combo->Items().Add({"C", "Specjalna – Żuraw"_w, "90,00 zł"_w}, "Cena C", 3);
    special->FontStyle = fsBold;
    special->FontColor = 0x0000C0;
    special->Framed[2] = true;
    combo->Items().Add({"D", "ostatnia dostawa", "85,50 zł"_w}, "Cena D", 4);
    combo->SetItemIndex(1);
    // A chosen item in its own style and colour, and a combo switched off
    // (no data: it shows nothing).
    auto* gtuLabel = new TMyLabel("Kod GTU:", &form);
    gtuLabel->move(12, 54);
    auto* gtu = new TChoiceCombo(&form);
    gtu->setGeometry(130, 50, 200, gtu->height());
    gtuLabel->SetFocusControl(gtu);
    TChoiceItem* electronics = gtu->Items().Add({"GTU_06", "Urządzenia elektroniczne"_w}, "GTU_06 – elektronika"_w, 6);
    electronics->FontStyle = fsBold | fsItalic;
    electronics->FontColor = 0x0000C0;
    gtu->SetItemIndex(0);
    auto* off = new TChoiceCombo(&form);
    off->setGeometry(130, 84, 200, off->height());
    off->Items().Add({"GTU_01"}, "GTU_01", 1);
    off->SetItemIndex(0);
    off->SetNd(true);
    form.show();
    form.activateWindow();
    QApplication::processEvents();
    TColorizer::ColorizeForm(&form);
    combo->setFocus();
    Present(&form, "choice-combo");
    // F4 opens the list as a user would. Its panel is a separate widget and is pictured by itself,
    // then closed before the combo goes away with the form.
    QKeyEvent open(QEvent::KeyPress, Qt::Key_F4, Qt::NoModifier);
    QApplication::sendEvent(combo, &open);
    Present(combo->Panel(), "choice-combo-list");
    combo->CloseUp();
}

// Memos of several values and the search field with its option buttons.
void MultiMemos()
{
    TMyForm form;
    form.resize(460, 166);
    auto row = [&form](const char* caption, QWidget* field, int top) {
        auto* label = new TMyLabel(orv::platform::Utf8ToWin1250(caption), &form);
        label->move(12, top + 4);
        field->setGeometry(130, top, 300, field->height());
        label->SetFocusControl(field);
    };
    auto* host = new TPullMemo2(&form);
    // The memo is made without a parent and has to be tied to its host by SetMemo before it can be
    // shown.
    auto* users = new TMultiMemo;
    host->SetMemo(users);
    users->SetItems(orv::util::TStringList{"Anna Żak"_w, "Jan Kowalski", "Łucja Nowak"_w});
    users->SetValues(orv::util::TStringList{"Anna Żak"_w, "Łucja Nowak"_w});
    row("Użytkownicy:", host, 12);
    // This memo gets its items but no values, so the row shows how the field looks when nothing
    // has been picked.
    auto* allHost = new TPullMemo2(&form);
    auto* warehouses = new TMultiMemo;
    allHost->SetMemo(warehouses);
    warehouses->SetItems(orv::util::TStringList{"Magazyn główny"_w, "Sklep"});
    row("Magazyny:", allHost, 48);
    auto* search = new TOptionMemo(&form);
    // The icons are drawn in code, so the scene needs no image files. A new pixmap has undefined
    // contents and must be filled with transparent first, and the painter's block must end before
    // the pixmap is handed on.
    QPixmap lens(12, 12);
    lens.fill(Qt::transparent);
    {
        QPainter p(&lens);
        p.setPen(QPen(QColor(60, 60, 60), 2));
        p.drawEllipse(1, 1, 7, 7);
        p.drawLine(7, 7, 11, 11);
    }
    search->SetPngLeft(lens);
    QPixmap cross(10, 10);
    cross.fill(Qt::transparent);
    {
        QPainter p(&cross);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(60, 60, 60), 1.6));
        p.drawLine(QPointF(1.5, 1.5), QPointF(8.5, 8.5));
        p.drawLine(QPointF(8.5, 1.5), QPointF(1.5, 8.5));
    }
    search->SetPngRight(cross);
    search->SetVisibleLeft(true);
    search->SetVisibleRight(true);
    search->SetText("Kowalski");
    row("Szukaj:", search, 84);
    orv::model::TKategorieLista categories;
    for (const char* name : {"Klient VIP", "Pilne", "Zielona Kategoria"}) {
        auto category = std::make_unique<orv::model::TKategoria>();
        category->Name = name;
        categories.Add(std::move(category));
    }
    auto* categoryHost = new TPullMemo2(&form);
    QuietPrompts categoryPrompts;
    auto* categoryMemo = new TMultiMemoKategoria(categoryPrompts);
    categoryHost->SetMemo(categoryMemo);
    categoryMemo->SetCategories(&categories);
    categoryMemo->SetValues(orv::util::TStringList{"Klient VIP", "Pilne"});
    row("Kategorie:", categoryHost, 120);
    form.show();
    form.activateWindow();
    QApplication::processEvents();
    TColorizer::ColorizeForm(&form);
    Present(&form, "multi-memos");
}

// A folder tree of goods for the folder pickers.
void FillGoodsFolders(orv::util::TTrTree& tree)
{
    // The reference is taken before the pointer is moved. It stays valid, because the move hands
    // over ownership and leaves the folder itself where it was; that lets the caller add values
    // and subfolders to it.
    auto add = [](orv::util::TTrItem& parent, const char* name) -> orv::util::TTrItem& {
        auto folder = std::make_unique<orv::util::TTrItem>();
        folder->SetName(orv::platform::Utf8ToWin1250(name));
        orv::util::TTrItem& ref = *folder;
        parent.Children().Add(std::move(folder));
        return ref;
    };
    // The root holds all the goods and the folders repeat some of them. The lamp and the screw are
    // in no folder, and the lighting folder stays empty, so the pickers meet both cases.
    for (const char* value : {"Biurko narożne", "Krzesło obrotowe", "Lampa stojąca", "Śruba M6", "Wiertarka"})
        tree.Root().Values().Add(orv::platform::Utf8ToWin1250(value));
    orv::util::TTrItem& furniture = add(tree.Root(), "Meble biurowe");
    furniture.Values().Add(orv::platform::Utf8ToWin1250("Biurko narożne"));
    add(furniture, "Krzesła").Values().Add(orv::platform::Utf8ToWin1250("Krzesło obrotowe"));
    add(tree.Root(), "Narzędzia").Values().Add("Wiertarka");
    add(tree.Root(), "Oświetlenie");
}

// The folder field with its drop-down open, and the folder windows.
void FolderPickers()
{
    // Shared by the three scopes below. They hold pointers into it or read from it, so it is
    // declared outside them.
    orv::util::TTrTree tree;
    FillGoodsFolders(tree);
    {
        TMyForm form;
        form.resize(460, 330);
        auto* label = new TMyLabel("Folder:", &form);
        label->move(12, 16);
        auto* field = new TPullMemo3(&form);
        field->setGeometry(130, 12, 250, field->height());
        label->SetFocusControl(field);
        QuietPrompts prompts;
        TTreeCombo combo(prompts);
        combo.SetTree(&tree);
        combo.SetMemo(field);
        // The tree and the memo are set first, since the folder is given by its name alone and
        // that name lies one level down, under the office furniture.
        combo.SetFolder("Krzesła"_w);
        auto* folders = new TMultiMemoFolder;
        auto* host = new TPullMemo2(&form);
        host->SetMemo(folders);
        folders->SetTree(&tree);
        folders->SetItems(*tree.GetNames());
        folders->SetValues(orv::util::TStringList{"Narzędzia"_w, "Oświetlenie"_w});
        host->setGeometry(130, 290, 250, host->height());
        auto* foldersLabel = new TMyLabel("Foldery:", &form);
        foldersLabel->move(12, 294);
        foldersLabel->SetFocusControl(host);
        form.show();
        form.activateWindow();
        QApplication::processEvents();
        TColorizer::ColorizeForm(&form);
        field->GetMemo()->setFocus();
        QKeyEvent open(QEvent::KeyPress, Qt::Key_F4, Qt::NoModifier);
        QApplication::sendEvent(field->GetMemo(), &open);
        // Here the form itself is pictured with the drop-down open, not the drop-down by itself.
        // The second field is placed at y 290 to leave the space between free for it.
        Present(&form, "folder-drop-down");
        if (TFComboDown* down = combo.DropDown())
            down->CloseUp(false);
    }
    {
        TFComboNowy dialog(TFolderDialogMode::NewFolder);
        // The tree has to be filled before a node can be found by its text and made current. The
        // root caption is given again below, to the dialog itself.
        FillTreeNodes(dialog.LocationTree(), tree, "Wszystkie");
        dialog.SetFolderNames(*tree.GetNames());
        dialog.SetRootCaption("Wszystkie");
        dialog.LocationTree()->setCurrentItem(FindTreeNodeByText(dialog.LocationTree(), "Meble biurowe", true));
        dialog.NameMemo()->SetText("Fotele skórzane"_w);
        dialog.show();
        dialog.NameMemo()->GetMemo()->setFocus();
        Present(&dialog, "folder-new");
    }
    {
        TFComboPrzenies dialog;
        dialog.SetSourceName("");
        // Offers the goods held by the root. The second argument is false for the drill and true
        // for the other four.
        for (const orv::util::TStringItem& value : tree.Root().Values())
            dialog.AddMember(value.Str, value.Str != "Wiertarka");
        FillTreeNodes(dialog.TargetTree(), tree, "Wszystkie");
        dialog.TargetTree()->setCurrentItem(FindTreeNodeByText(dialog.TargetTree(), "Oświetlenie"_w, true));
        dialog.Members()->SetChecked(2, true);
        // SetChecked is a change made by code, so the signal of a user's click is sent by hand,
        // and what is connected to it runs as it would after a real click.
        emit dialog.Members()->checkClicked();
        dialog.show();
        Present(&dialog, "folder-move");
        dialog.FindDialog()->SetFindText("Lampa");
        dialog.FindDialog()->Execute();
        Present(dialog.FindDialog(), "find");
        dialog.FindDialog()->hide();
    }
}

// Category pictures: the swatches of the image lists, an entry's bands,
// the colour marks of list rows and calendar event backgrounds.
void Categories()
{
    using namespace orv::model;
    // The standard categories come first and the scene adds four of its own. Names used below are
    // partly from one group and partly from the other; "Spoza listy" is not among the four added.
    TKategorieLista list;
    list.SetDefaults();
    for (const auto& [name, color] : std::vector<std::pair<std::string, int>>{
             {"Klient VIP", 12}, {"Pilne", 16}, {"Do zapłaty"_w, 19}, {"Archiwum", 14}}) {
        auto category = std::make_unique<TKategoria>();
        category->Name = name;
        category->Color = static_cast<std::uint8_t>(color);
        list.Add(std::move(category));
    }
    TMyForm form;
    form.resize(560, 250);
    // Shows an image at its own size and returns the label, so that the caller can attach the
    // texts painted into the image.
    auto picture = [&form](const QImage& image, int x, int y) {
        auto* label = new QLabel(&form);
        label->setPixmap(QPixmap::fromImage(image));
        label->setGeometry(x, y, image.width(), image.height());
        return label;
    };
    // The names on the bands stay inside the bands' frames.
    auto bands = [&picture](const TUzyteKategorie& used, int width, int x, int y) {
        // The image and the list of its texts are worked out separately. Both calls must get the
        // same categories, width and height, or the recorded places would not match what was
        // painted.
        QLabel* label = picture(CreateBandsBitmap(used, width, 21), x, y);
        for (const CategoryBandText& band : BandsTexts(used, width, 21))
            AddPictureText(label, band.Text, band.Band.adjusted(1, 1, -1, -1));
    };
    const CategoryImageLists images;
    // 26 places of 18 pixels take 468; the large picture starts 4 further on, at 472, and ends at
    // 496 of 498. The loop below runs over however many small pictures there are, so more than 26
    // would run into the large one.
    QImage strip(26 * 18 + 30, 24, QImage::Format_ARGB32);
    strip.fill(Qt::transparent);
    {
        QPainter p(&strip);
        for (size_t i = 0; i < images.SmallImages().size(); ++i)
            p.drawPixmap(static_cast<int>(i) * 18, 4, images.SmallImages()[i].pixmap(16, 16));
        p.drawPixmap(26 * 18 + 4, 0, images.LargeImages().back().pixmap(24, 24));
    }
    picture(strip, 10, 10);

    TUzyteKategorie used;
    used.SetCategories(&list);
    // Names are separated by tabs. The one object is filled again for each picture below, so an
    // image has to be made before the next call changes the categories.
    TextToCategories(used, "Czerwona Kategoria\tSpoza listy\tDo zapłaty\tKlient VIP"_w);
    bands(used, 400, 10, 45);
    TextToCategories(used, "Pilne");
    bands(used, 120, 420, 45);

    const char* const rows[][2] = {{"Zielona Kategoria", "FV 12/03/2024"},
                                   {"Pilne", "FV 13/03/2024"},
                                   {"", "FV 14/03/2024"}};
    int y = 78;
    for (int i = 0; i < 3; ++i) {
        TextToCategories(used, rows[i][0]);
        auto* caption = new QLabel(rows[i][1], &form);
        caption->setGeometry(26, y, 150, 18);
        KeepTextRoom(caption);
        // The mark is centred on the caption's real height, read after KeepTextRoom may have
        // changed it: a mark 14 high beside a caption 18 high is moved down by 2. When the image
        // is null, as may happen for the row without a category, the caption stands by itself.
        if (const QImage mark = CreateColorBitmap(used, 10, 14); !mark.isNull())
            picture(mark, 10, y + (caption->height() - mark.height()) / 2);
        // With captions 18 high the step is 20, so y goes 78, 98, 118 and ends at 138. Taller
        // captions push the rows apart instead of overlapping.
        y += std::max(20, caption->height() + 2);
    }

    const char* const events[][2] = {{"Archiwum\tPilne\tZielona Kategoria\tKlient VIP", "Spotkanie z klientem"},
                                     {"Nieznana", "Przegląd auta"},
                                     {"Niebieska Kategoria\tDo zapłaty", "Zapłacić ZUS"}};
    for (int i = 0; i < 3; ++i) {
        TextToCategories(used, orv::platform::Utf8ToWin1250(events[i][0]));
        CategoryBackgroundBitmap background = CreateBackgroundBitmap(used, 170, 60);
        // The event's text with its baseline 16 pixels below the top.
        const QFont font;
        const QFontMetrics fm(font);
        const QString text = QString::fromUtf8(events[i][1]);
        // A baseline at 16 needs the top at 16 minus the ascent: with an ascent of 12 the
        // rectangle starts at 4. The same placement is used for painting and for the record, so
        // the two cannot drift apart. TextDontClip lets a text that is too long show past its
        // rectangle instead of being cut.
        const TextPlacement place{text, font, QRect(6, 16 - fm.ascent(), fm.horizontalAdvance(text), fm.height()),
                                  Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip};
        {
            QPainter p(&background.Image);
            // The background reports whether it came out dark, and the text takes the opposite
            // shade to stay readable.
            p.setPen(background.Dark ? Qt::white : Qt::black);
            p.setFont(place.font);
            p.drawText(place.rect, place.flags, place.text);
        }
        // The pictures start at 10, 190 and 370 and are 170 wide, so the last ends at 540 of 560.
        // They stand at y 160 unless the rows above reached further: with y at 138, y + 6 is 144
        // and 160 holds.
        AddPictureText(picture(background.Image, 10 + 180 * i, std::max(160, y + 6)), place, background.Image.rect());
    }
    form.show();
    TColorizer::ColorizeForm(&form);
    Present(&form, "categories");
}

// The category panel of an entry beside its button, the category menu, the
// all-categories window, the new-category and rename dialogs and the
// click-category chooser.
void CategoryWindows()
{
    using namespace orv::model;
    TKategorieLista list;
    list.SetDefaults();
    for (const auto& [name, color, shortcut] : std::vector<std::tuple<std::string, int, int>>{
             {"Klient VIP", 12, 2}, {"Pilne", 16, 5}, {"Do zapłaty"_w, 19, 0}, {"Archiwum", 14, 12}}) {
        auto category = std::make_unique<TKategoria>();
        category->Name = name;
        category->Color = static_cast<std::uint8_t>(color);
        category->Shortcut = shortcut;
        category->LastUsed = orv::util::EncodeDate(2024, 3, 1);
        list.Add(std::move(category));
    }

    TMyForm form;
    form.resize(420, 90);
    auto* button = new QPushButton("Kategorie", &form);
    button->setObjectName("btnKategorie");
    button->setGeometry(10, 10, 100, 27);
    QuietPrompts prompts;
    auto* panel = new TKategoriaPanel(prompts, &form);
    panel->setGeometry(120, 12, 290, TKategoriaPanel::kHeight);
    panel->SetCategories(&list);
    panel->SetButton(button);
    panel->SetText("Pilne\tŻółta Kategoria\tSpoza listy"_w);
    form.show();
    TColorizer::ColorizeForm(&form);
    Present(&form, "category-panel");

    // Queued before ShowMenu, so it runs when events are handled with the menu open. The menu is
    // not returned to this code and is found as the active popup; closing it lets the scene go on.
    QTimer::singleShot(0, [] {
        QWidget* menu = QApplication::activePopupWidget();
        Present(menu, "category-menu");
        menu->close();
    });
    panel->ShowMenu(button);

    // The window on a working copy, with the entry's names ticked.
    TKategorieLista working;
    // The ticks and the extra name below go into the copy. The panel still points at list, which
    // must not change with them.
    working.Assign(list);
    working.FindByName("Pilne")->Used = true;
    // A name that the entry uses but the list lacks. It is marked both as extra and as used, and
    // stands for this window alone.
    auto extra = std::make_unique<TKategoria>();
    extra->Name = "Spoza listy";
    extra->Extra = true;
    extra->Used = true;
    working.Add(std::move(extra));
    TKategoriaWszForm all(working, CategoryQuestionThrough(prompts));
    all.show();
    Present(&all, "category-all");

    // EditCategory opens a modal dialog, so the picture is queued first and the dialog is found as
    // the active modal widget. Rejecting it ends the wait without adding a category. The cast
    // guards the name field; the dialog would be pictured without a name if it were of another
    // type.
    QTimer::singleShot(0, [] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (auto* add = qobject_cast<TKategoriaDodForm*>(dialog))
            add->cbNazwa()->SetText("Zamówienia hurtowe"_w);
        Present(dialog, "category-add");
        static_cast<QDialog*>(dialog)->done(QDialog::Rejected);
    });
    all.EditCategory(nullptr);
    QTimer::singleShot(0, [] {
        QWidget* dialog = QApplication::activeModalWidget();
        Present(dialog, "category-rename");
        static_cast<QDialog*>(dialog)->done(QDialog::Rejected);
    });
    // A null argument is what opens the new-category dialog above, so this name has to be found
    // for the rename dialog to appear. It is not one of the four added here and has to come from
    // SetDefaults.
    all.EditCategory(working.FindByName("Pomarańczowa Kategoria"_w));
    all.close();

    TKategoriaJedForm click;
    const CategoryImages images;
    click.cbKategorie()->SetImages(&images.Small());
    click.cbKategorie()->AddItem("Zawsze pokazuj listę kategorii po kliknięciu lewym przyciskiem"_w, -1);
    click.cbKategorie()->AddItem("Niebieska Kategoria", 8);
    click.cbKategorie()->SetItemIndex(1);
    click.show();
    Present(&click, "category-click");
}

// Files of a task's attachments with their pictures (a thumbnail for a
// small picture, the desktop's icon for other files and folders), a caption
// filled from its remembered original, and the cell editors of a grid.
void Attachments()
{
    // The folder and its files are deleted when this object goes out of scope, so the attachments
    // exist just for the length of the scene.
    QTemporaryDir folder;
    const std::filesystem::path dir = folder.path().toStdString();
    QImage photo(48, 36, QImage::Format_RGB32);
    photo.fill(QColor(70, 130, 180));
    {
        QPainter p(&photo);
        p.fillRect(0, 24, 48, 12, QColor(60, 150, 70));
        p.setBrush(QColor(250, 210, 60));
        p.setPen(Qt::NoPen);
        p.drawEllipse(30, 4, 12, 12);
    }
    photo.save(QString::fromStdString((dir / "zdjęcie budowy.png").string()));
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // on disk before its icon is looked up.
    std::ofstream(dir / "umowa.txt") << "Umowa\n";
    std::filesystem::create_directory(dir / "Rysunki");
    std::ofstream(dir / "oferta.pdf") << "%PDF-1.4\n";

    TMyForm form;
    form.resize(460, 300);
    auto* info = new TInfoLabel(&form);
    info->setGeometry(10, 10, 440, 21);
    info->SetCaption("Załączniki zadania „%”"_w);
    TBakCaption captions;
    // Takes the remembered caption with its % sign, not the text now on the label, so the same
    // pattern could be filled again with another name.
    std::string caption = captions.GetOriginal(info);
    // The caption must contain a %: without one, find would give npos and replace would throw.
    caption.replace(caption.find('%'), 1, "Przegląd dachu"_w);
    info->SetCaption(caption);

    TSystemImageList systemImages;
    TSysIcons icons(systemImages);
    // Full paths, in the same order as the rows of the list, which show just the file names.
    // OnGetImageIndex depends on that order, since it uses the row as the index here.
    std::vector<std::string> files;
    for (const char* name : {"zdjęcie budowy.png", "umowa.txt", "oferta.pdf", "Rysunki"})
        files.push_back(orv::platform::PathToWin1250(dir / name));
    auto* list = new TVSTListBox(&form);
    // Placed below the real height of the caption and sized for exactly four rows of 38 pixels,
    // with 4 more for the frame.
    list->setGeometry(10, info->geometry().bottom() + 8, 440, 4 * 38 + 4);
    list->SetItemHeight(38);
    for (const std::string& file : files)
        list->Items().Add(orv::platform::PathToWin1250(orv::platform::Win1250ToPath(file).filename()));
    // Hands back the image list along with the index, because an index means something only within
    // its own list. The handler reads files and icons by reference, so both have to exist while
    // the list is painted.
    list->OnGetImageIndex = [&](int row, int, const TImageList*& images, int& index) {
        const TSysImage image = icons.GetImage(files[static_cast<std::size_t>(row)]);
        images = image.Images;
        index = image.Index;
    };
    list->SetItemIndex(0);

    int top = list->geometry().bottom() + 12;
    auto row = [&](const std::string& text, QWidget* field) {
        auto* label = new TMyLabel(text, &form);
        label->adjustSize();
        label->move(10, top + 4);
        field->setGeometry(150, top, 160, std::max(23, field->minimumHeight()));
        label->SetFocusControl(field);
        top += field->height() + 8;
    };
    auto* date = new TTabDateTimePicker(&form);
    date->SetDate(orv::util::EncodeDate(2024, 3, 15));
    row("Data zdarzenia:", date);
    auto* amount = new TTabRxCalcEdit(&form);
    amount->SetDisplayFormat(",0.00");
    amount->SetValue(orv::Currency::FromRaw(12345000));
    row("Kwota:", amount);
    // Grows the form if the rows ran past its end. With a caption 21 high the list starts at 38
    // and the rows at 205; two fields of 23 bring top to 267, and 271 is below 300, so the form
    // keeps its height.
    form.resize(form.width(), std::max(form.height(), top + 4));
    form.show();
    TColorizer::ColorizeForm(&form);
    list->setFocus();
    Present(&form, "attachments");
}

// The address and contact fields of a company card: the recipient's address
// picker over the street, postal-code and city memos, its menu, and the
// contact field with its value.
void Contacts()
{
    QTemporaryDir dir;
    // The path lies in a new temporary folder, so no saved postal-code file is there and the scene
    // leaves none behind.
    orv::model::TKodInfo kodInfo((dir.path() + "/kodinfo.lst").toStdString());
    orv::model::TAdresyLista addresses;
    addresses.SetKodInfo(&kodInfo);
    // The raw pointer is taken before the move. The list owns the address from then on, and the
    // pointer remains good for choosing it later.
    auto add = [&](const char* street, const char* code, const char* city, const char* name) {
        auto adr = std::make_unique<orv::model::TAdres>();
        adr->Street = orv::platform::Utf8ToWin1250(street);
        adr->PostalCode = code;
        adr->City = orv::platform::Utf8ToWin1250(city);
        adr->AddressName = orv::platform::Utf8ToWin1250(name);
        orv::model::TAdres* p = adr.get();
        addresses.Add(std::move(adr));
        return p;
    };
    orv::model::TAdres* main = add("ul. Żeromskiego 12", "90-624", "Łódź", "");
    add("ul. Składowa 3", "95-200", "Pabianice", "Magazyn");
    TMyForm form;
    form.resize(470, 250);
    int top = 12;
    auto row = [&](const std::string& caption, QWidget* field, int width) {
        auto* label = new TMyLabel(caption, &form);
        label->adjustSize();
        label->move(12, top + 4);
        field->setGeometry(110, top, width, std::max(23, field->height()));
        // The label is tied to the field just when it is a TPullMemo3; other kinds of field keep a
        // plain caption.
        if (auto* memo = qobject_cast<TPullMemo3*>(field))
            label->SetFocusControl(memo);
        top += field->height() + 10;
    };
    QuietPrompts prompts;
    auto* combo = new TAdresCombo(prompts, &form);
    combo->setObjectName("cbOdbiorca");
    combo->SetOpcja("Adres dostawy");
    row("Adres:", combo, 340);
    auto memo = [&](const char* name) {
        auto* m = new TPullMemo3(&form);
        m->setObjectName(name);
        return m;
    };
    auto* street = memo("edUlica");
    row("Ulica:", street, 340);
    auto* code = memo("edKod");
    row("Kod:", code, 90);
    auto* city = memo("edMiasto");
    row("Miasto:", city, 340);
    // The order matters: the combo learns its three memos and the addresses, BindEdits connects
    // them, and SetCurrent picks the address last. Nothing here writes into the street, code or
    // city memo, so their texts have to come through the combo.
    combo->SetUlica(street);
    combo->SetKod(code);
    combo->SetMiasto(city);
    combo->SetAddresses(&addresses);
    combo->BindEdits();
    combo->SetCurrent(main);
    auto* contacts = new TKontaktyMemo(&form);
    row("Kontakt:", contacts, 120);
    auto* value = memo("edKontakt");
    // Shares the row of the contact field, so it needs the y that row() has just set. The contact
    // field ends at 230, this one starts at 240 and ends at 450, in line with the wider fields
    // above.
    value->setGeometry(240, contacts->y(), 210, value->height());
    orv::util::TStringList shared{"Telefon", "E-mail", "WWW"};
    contacts->SetEdit(value);
    contacts->SetTypesForNew(&shared);
    contacts->SetShowPrompt(true);
    contacts->SetContacts(orv::util::TStringList{"Telefon=42 636 12 34", "E-mail=biuro@zuraw.com.pl"});
    form.show();
    form.activateWindow();
    QApplication::processEvents();
    TColorizer::ColorizeForm(&form);
    combo->setFocus();
    Present(&form, "contacts");
    // popup() returns at once, unlike exec(), so no timer is needed for this picture. The menu is
    // owned here and is closed before the pointer deletes it.
    std::unique_ptr<TMyPopupMenu> menu = combo->CreateMenu();
    menu->popup(combo->mapToGlobal(QPoint(0, combo->height())));
    Present(menu.get(), "contacts-address-menu");
    menu->close();
}

}  // namespace

namespace {

// The users function switched on, so that the editor shows every field of
// tasks.
class GalleryUsers : public orv::model::TUserSession {
public:
    bool UsersOn() const override { return true; }
    // The function is on but nobody is logged in: there is no employee and the names are empty.
    // Code given this session has to cope with null here.
    const orv::model::TPracownik* LoggedInEmployee() const override { return nullptr; }
    std::string LoggedInEmployeeName() const override { return {}; }
    std::string PersonName() const override { return {}; }
};

// The criteria editor on the saved criteria of tasks, and the search field.
void SearchCriteria()
{
    using namespace orv::model;
    // The criteria point to services and services points to users, so the three are declared in
    // this order and are destroyed in the reverse one.
    GalleryUsers users;
    TCardServices services{.Users = &users};
    TSzukaczeListaLista criteria;
    auto* tasks = criteria.Register(std::make_unique<TSzukaczeListaZadanie>(&services));
    criteria.LoadFromText("");
    // The real date of the run, with the time of day taken off; the other dates given in the
    // gallery's scenes are fixed.
    const orv::DateTime today = orv::util::DateOf(orv::util::Now());
    // The cast is not checked. It holds because the list registered above is the one for tasks.
    auto* urgent = static_cast<TSzukaczZadanie*>(tasks->AddCriterion(today));
    urgent->Nazwa = "Pilne zaległe"_w;
    urgent->Slowa.SetText("umowa");
    urgent->Zalegle = TriState::kYes;
    urgent->OdDniaOn = true;
    urgent->OdDnia = -14;
    urgent->Priorytety = orv::util::TStringList{"Pilne", "Ważne + Pilne"_w};
    urgent->Users = orv::util::TStringList{"Jan Nowak", "Łucja Żak"_w};
    urgent->UsersOn = true;
    urgent->Kategorie = orv::util::TStringList{"Klient VIP", "Pilne"};
    TKategorieLista categories;
    for (const char* name : {"Klient VIP", "Pilne", "Zielona Kategoria"}) {
        auto category = std::make_unique<TKategoria>();
        category->Name = name;
        categories.Add(std::move(category));
    }

    QuietPrompts prompts;
    TSzukaczUtilsForm host(prompts);
    host.SetCategories(&categories);
    TSzukaczForm editor(host, prompts);
    editor.setWindowTitle(QString::fromUtf8("Edycja kryteriów"));
    editor.Prepare(*tasks, urgent);
    editor.show();
    TColorizer::ColorizeForm(&editor);
    Present(&editor, "criteria-editor");
    editor.RestoreControls();
    editor.hide();

    TMyForm form;
    form.resize(360, 80);
    auto* memo = new TSzukaczMemo(prompts, &form);
    memo->setGeometry(12, 12, 330, memo->height());
    memo->SetRegister(&criteria);
    memo->SetKind(SectionCode::kTask);
    // The same text as the name of the criterion saved above, so the field is pictured with a
    // saved criterion's name in it.
    memo->SetText("Pilne zaległe"_w);
    form.show();
    TColorizer::ColorizeForm(&form);
    Present(&form, "search-field");

    // The drop-down with a secondary criterion chosen: the saved criteria
    // and the secondary-criterion item in bold, a recent text plain.
    tasks->RememberSearch("faktura");
    tasks->ChooseSecondary(urgent);
    // The field is emptied again before the list opens, because the earlier picture left the
    // criterion's name in it.
    memo->GetMemo()->setFocus();
    memo->SetText("");
    memo->GetMemo()->DropDown();
    Present(memo->GetMemo()->GetDropDown(), "search-drop-down");
    memo->GetMemo()->CloseList(true);
}

}  // namespace

namespace orv::gallery {

// Returns a copy, so the caller may keep it after the picture is gone. A widget without recorded
// texts gives an empty vector, which lets a visitor ask about any widget.
std::vector<PictureText> PictureTexts(const QWidget* picture)
{
    const PictureTextList* list = TextListOf(picture);
    return list ? list->texts : std::vector<PictureText>{};
}

// The messages of start-up and the main window on a session of a few modules.
void Startup()
{
    TMyDialogs dialogs;
    Message(dialogs, "startup-language", app::WrongLanguageMessage(), MsgDlgType::kInformation, 0,
            {.CustomButtons = "Zobacz jak,Zamknij"});
    Message(dialogs, "startup-newer-data",
            "Dane pochodzą z programu w wersji 5.2.0.1, a aktualnie zainstalowana jest starsza wersja 5.1.9.9. "
            "Teraz zostanie otwarta strona, z której możesz ściągnąć instalator."_w,
            MsgDlgType::kWarning, mbOK);
    Message(dialogs, "update-offer",
            "Jest dostępne uaktualnienie programu. Czy chcesz je pobrać?•Nowa wersja przygotowuje pliki JPK "
            "w najnowszym układzie."_w,
            MsgDlgType::kConfirmation, mbYes | mbNo, {.CustomButtons = "Więcej informacji"_w});
    // The session, the company built on it and the window built on the company are declared in
    // this order, so each is destroyed before the one it relies on.
    app::Session session({.VersionText = "5.2.0.1", .ProgramFolder = {}});
    session.SetModules(app::TModuly(app::ParseModuleSelection("m0,m2,m3,m8,m13")));
    QuietPrompts prompts;
    orv::app::OpenCompany company(session);
    orv::shell::MainWindow window(company, {.Prompts = &prompts});
    window.resize(1024, 700);
    window.show();
    Present(&window, "main-window");

    // The modules window, with descriptions like the shipped ones.
    QTemporaryDir folder;
    const std::filesystem::path descriptions = folder.filePath("moddescr.lst").toStdString();
    // Binary mode keeps the line ends exactly as written, where text mode on Windows would add a
    // second carriage return. The temporary stream closes with the statement, so the modules
    // window below reads a finished file. Just module 2 gets a description.
    std::ofstream(descriptions, std::ios::binary)
        << "[modules]\r\n2="
        << "Należności, spłaty i wezwania do zapłaty z odsetkami, dowody KP i KW.|"
           "Przypomnienia o terminach płatności."_w
        << "\r\n";
    orv::shell::TModulesForm modules(app::ParseModuleSelection("m2,m3,m6,m8"), descriptions);
    modules.show();
    Present(&modules, "modules-window");
}

// The main window on a small sample company, the sales invoices of the
// current month in the entry list.
void SampleCompanyWindow()
{
    // Declared first and therefore deleted last, after the window and the session that use the
    // files in it.
    QTemporaryDir folder;
    const std::filesystem::path data = folder.path().toStdString();
    // One fixed day for both the sample data and the window. The window's current month is then
    // the one the data was written for, whenever the gallery runs.
    const DateTime today = util::EncodeDate(2024, 3, 10);
    {
        // The inner block closes this connection before the session opens the data for itself.
        store::TSqliteFile database(data / "data.db");
        sample::WriteSampleCompany(database, {.DocumentsPerKind = 144, .Today = today, .Goods = 20});
    }
    app::Session session({.VersionText = "5.2.0.1", .ProgramFolder = {}});
    // Both folders have to be set before OpenDatabases, which looks for the data written above.
    // Common and own data share one folder here.
    session.Folders().Common = data;
    session.Folders().Data = data;
    session.SetModules(app::TModuly(app::ParseModuleSelection("m0,m2,m3,m8,m13")));
    session.OpenDatabases();
    QuietPrompts prompts;
    orv::app::OpenCompany company(session);
    orv::shell::MainWindow window(company, {.Prompts = &prompts, .Today = [today] { return today; }});
    window.resize(1024, 700);
    window.show();
    window.GoToSection(model::SectionCode::kSalesInvoice);
    Present(&window, "main-window-sample-company");
    // Releases the database file before the temporary folder is removed; Windows does not delete a
    // file that is still open.
    session.CloseDatabases(true);
}

// The log-in window of a user with a password.
void Login()
{
    // The password check refuses whatever it is given. Nothing here submits a password, so the
    // window is pictured as it first opens.
    orv::shell::LoginDialog login("Żaneta Łęczycka-Ślązak"_w, [](const std::string&) { return false; });
    login.show();
    Present(&login, "login-window");
}

// The recycle bin's page with a deleted invoice, goods item and own company.
void RecycleBin()
{
    QTemporaryDir folder;
    // The bin asks for the time through a reference to this variable, so moving it on gives each
    // item its own time of deletion. Counted in days, 0.4 is 9:36 on 5 March; adding 0.1 makes
    // 12:00, and adding 1.2 more makes 16:48 on 6 March.
    orv::DateTime now = util::EncodeDate(2024, 3, 5) + 0.4;
    app::TKosz bin(folder.path().toStdString(), "", [&] { return now; });
    (void)bin.AddItem(model::SectionCode::kSalesInvoice, "202403FV 12/03/2024");
    now += 0.1;
    (void)bin.AddItem(model::SectionCode::kGoods, "Śruba ocynkowana M8"_w);
    now += 1.2;
    (void)bin.AddItem(model::SectionCode::kCompanies, "Moja firma", "abc");
    QuietPrompts prompts;
    orv::shell::TKoszFrame frame(bin, {}, prompts);
    frame.resize(520, 320);
    frame.show();
    Present(&frame, "recycle-bin");
}

// Pending events are handled first, so layout and painting are finished when the visitor gets the
// widget. The widget stays the caller's, who closes or deletes it afterwards. It also works from a
// queued step inside a dialog's own loop, which is how the blocking dialogs are pictured.
void Present(QWidget* widget, const QString& name)
{
    QApplication::processEvents();
    (*g_visit)(widget, name);
}

// The result is always true, so that a source file can register its topic in the initialiser of a
// global. Topics are copied and not checked for duplicates: one registered twice is shown and
// counted twice.
bool RegisterTopic(const Topic& topic)
{
    Topics().push_back(topic);
    return true;
}

// A sum of declared numbers, not a count of calls to Present. Whoever adds or drops a picture must
// change kKitPictureCount, or the topic's own number, by hand: topics declaring 3 and 5 add 8 to
// the kit's count.
int PictureCount()
{
    int count = kKitPictureCount;
    for (const Topic& topic : Topics())
        count += topic.pictures;
    return count;
}

// Runs the kit's scenes in a fixed order and then the registered topics. The calls are
// synchronous, and each scene removes its windows before the next begins. It must not be called
// again from within a visit, because the inner call would clear the visitor the outer one still
// needs.
void ShowScenes(const Visit& visit)
{
    g_visit = &visit;
    Dialogs();
    InputDialogs();
    Buttons();
    SettingsRows();
    Labels();
    Panels();
    Memos();
    PullMemos();
    Fields();
    Lists();
    ChoiceCombos();
    MultiMemos();
    FolderPickers();
    MonthPickers();
    Contacts();
    Accounts();
    FormattedEditor();
    Categories();
    CategoryWindows();
    Attachments();
    SearchCriteria();
    Startup();
    SampleCompanyWindow();
    Login();
    RecycleBin();
    // Sorts a copy, so the registry keeps its own order. Topics registered from several source
    // files arrive in an order the language does not fix; sorting by name makes the sequence of
    // pictures the same in each build.
    std::vector<Topic> topics = Topics();
    // The names are compared as string views, by their letters; comparing bare character pointers
    // would order them by address.
    std::sort(topics.begin(), topics.end(),
              [](const Topic& a, const Topic& b) { return std::string_view(a.name) < std::string_view(b.name); });
    for (const Topic& topic : topics)
        topic.show();
    // The visitor belongs to the caller and may be gone soon after, so its address is not kept.
    // From here on a call to Present would go through a null pointer.
    g_visit = nullptr;
}

}  // namespace orv::gallery
