/*
 * Builds the printing chapter and moves its values between the widgets and the settings store. The
 * options added through rows_ are loaded and saved by the window that owns rows_, so Load and Save
 * handle just the viewer switch, the copies and the printer. Margins bypass Save: MarginChanged
 * stores each edit, while marginGuard_ keeps values set by code from being stored again. The logo
 * actions end in RefreshLogo, which brings the preview, the buttons and the print sheet in line
 * with the templates folder.
 */
#include "shell/settings/printing_page.h"

#include "app/settings/logo_sheet.h"
#include "controls/buttons/fit_button.h"
#include "controls/buttons/my_check_box.h"
#include "controls/fields/my_calc.h"
#include "controls/fields/my_combo_box.h"
#include "controls/labels/desc_rows.h"
#include "controls/text/qt_text.h"
#include "output/print/print_options.h"
#include "platform/printers.h"
#include "platform/user_folders.h"
#include "platform/win1250.h"
#include "shell/settings/option_rows.h"
#include "store/company_settings.h"

#include <QBoxLayout>
#include <QFileDialog>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include <algorithm>
#include <filesystem>
#include <optional>

using namespace orv::app;

namespace orv::shell {

using namespace orv::literals;
using controls::FromQString;
using controls::TDescCheck;
using controls::ToQString;
namespace fs = std::filesystem;

// Widgets appear on the page in the order they are added to layout_, so moving a block here moves
// it on the screen.
PrintingPage::PrintingPage(const ChapterArgs& args) : ChapterPage(args)
{
    const CheckRow checks[] = {
        {"cxNumeryStron", "&Numery stron", store::PrintSettings::kPageNumbers},
        {"cxDzielenie", "&Dzielenie na strony", {"drukowanie", "dzielenie", true}},
        {"cxIglowa", "Drukarka &igłowa"_w, store::PrintSettings::kTextPrinting},
        {"cxOriginalCopy", "Or&yginał/Kopia"_w, store::PrintSettings::kOriginalCopy},
    };
    for (const CheckRow& row : checks)
        rows_.AddCheck(this, layout_, row);
    // Kept out of rows_ because the box is the inverse of the stored setting: ticked means that
    // the viewer is off. Load and Save both negate it.
    cxNotViewer_ = new TDescCheck(this);
    cxNotViewer_->setObjectName("cxNotViewer");
    cxNotViewer_->SetCaptionCheck("Drukuj prz&eglądarką"_w);
    layout_->addWidget(cxNotViewer_);
    connect(cxNotViewer_, &TDescCheck::Clicked, this, [this] { ShowMargins(); });
    static const char* const marginNames[] = {"edLewyMargines", "edPrawyMargines", "edGornyMargines",
                                              "edDolnyMargines"};
    static const char* const marginCaptions[] = {"&Lewy margines:", "&Prawy margines:", "&Górny margines:",
                                                 "D&olny margines:"};
    // The index doubles as a MarginSide value in ShowMargins and MarginChanged, so both arrays
    // above must keep the order of that enum.
    for (int side = 0; side < 4; ++side) {
        auto* field = new controls::TMyCalc(this);
        field->setObjectName(marginNames[side]);
        field->SetDecimalPlaces(2);
        field->setMinimumWidth(110);
        margins_[side] = field;
        layout_->addWidget(LabelledRow(this, platform::Utf8ToWin1250(marginCaptions[side]), field));
        // The lambda takes side by value, since the loop variable is gone by the time a field
        // changes.
        connect(field, &controls::TMyCalc::changed, this, [this, side] { MarginChanged(side); });
    }
    cxKopie_ = new TDescCheck(this);
    cxKopie_->setObjectName("cxKopie");
    cxKopie_->SetCaptionCheck("D&rukuj tyle kopii dokumentów:"_w);
    layout_->addWidget(cxKopie_);
    edKopie_ = new controls::TMyCalc(this);
    edKopie_->setObjectName("edKopie");
    edKopie_->SetDecimalPlaces(0);
    edKopie_->SetDisplayFormat("0");
    edKopie_->setMinimumWidth(80);
    layout_->addWidget(LabelledRow(this, "", edKopie_));
    // This follows clicks; Load sets the enabled state itself once it has filled the box.
    connect(cxKopie_, &TDescCheck::Clicked, this, [this] { edKopie_->setEnabled(cxKopie_->GetChecked()); });
    rows_.AddCheck(this, layout_, {"cxOryginaly", "Druku&j oryginały"_w, {"drukowanie", "oryg", true}});
    cbDrukarka_ = new controls::TMyComboBox(this);
    cbDrukarka_->setObjectName("cbDrukarka");
    cbDrukarka_->setMinimumWidth(260);
    layout_->addWidget(LabelledRow(this, "Dr&ukarka:", cbDrukarka_));
    rows_.AddNumber(this, layout_,
                    {"edOkienkoLewa", "Okienko &koperty od lewej:", "drukowanie", "okienko-x", 120, 0, 200, "0.00 mm",
                     true});
    rows_.AddNumber(this, layout_,
                    {"edOkienkoGora", "&Od góry:"_w, "drukowanie", "okienko-y", 55, 0, 200, "0.00 mm", true});
    layout_->addWidget(new controls::TDescSeparator(this));
    // The limits 2 and 50 are repeated in RefreshLogo, where the distance goes into the sheet.
    // Change both together.
    edOdstepLogo_ = rows_.AddNumber(this, layout_,
                                    {"edOdstepLogo", "Ods&tęp pod logo:"_w, "drukowanie", "odstep-logo", 5, 2, 50,
                                     "0.00 mm", true});
    // The row widget holds the caption and the field, so hiding it hides both when there is no
    // logo.
    odstepLogoRow_ = edOdstepLogo_->parentWidget();
    connect(edOdstepLogo_, &controls::TMyCalc::changed, this, [this] { RefreshLogo(true); });
    pnlPodgladLogo_ = new QLabel(this);
    pnlPodgladLogo_->setObjectName("pnlPodgladLogo");
    pnlPodgladLogo_->setMinimumSize(200, 80);
    pnlPodgladLogo_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout_->addWidget(pnlPodgladLogo_);
    QWidget* logoButtons = ButtonRow();
    btnWybierzLogo_ = AddButton(logoButtons, "btnWybierzLogo", "&Wybierz logo firmy");
    btnBezLogo_ = AddButton(logoButtons, "btnBezLogo", "&Bez logo");
    connect(btnWybierzLogo_, &QPushButton::clicked, this, [this] { ChooseLogo(); });
    connect(btnBezLogo_, &QPushButton::clicked, this, [this] { DeleteLogo(); });
    QWidget* buttons = ButtonRow();
    auto* fiscal = AddButton(buttons, "btnDrukarkaFiskalna", "Dr&ukarka fiskalna");
    OfferWhen(fiscal, static_cast<bool>(env_.Services.OpenFiscalPrinter),
              "Kreator instalacji drukarki fiskalnej nie jest jeszcze dostępny."_w);
    // The service is tested again at the click, because calling an empty std::function would
    // throw.
    connect(fiscal, &QPushButton::clicked, this, [this] {
        if (env_.Services.OpenFiscalPrinter)
            env_.Services.OpenFiscalPrinter();
    });
    auto* templates = AddButton(buttons, "btnSzablony", "Sz&ablony wydruków"_w);
    OfferWhen(templates, static_cast<bool>(env_.Services.OpenPrintTemplates),
              "Edytor szablonów wydruków nie jest jeszcze dostępny."_w);
    connect(templates, &QPushButton::clicked, this, [this] {
        if (env_.Services.OpenPrintTemplates)
            env_.Services.OpenPrintTemplates();
    });
    layout_->addStretch(1);
}

void PrintingPage::Load()
{
    // The guard keeps ShowMargins from running should setting the box report a click. The margins
    // are then filled once, by the direct call below.
    marginGuard_ = true;
    cxNotViewer_->SetChecked(!store::CompanySettings(env_.Settings).Printing().Viewer());
    marginGuard_ = false;
    ShowMargins();
    const int copies = store::CompanySettings(env_.Settings).Printing().Copies();
    cxKopie_->SetChecked(copies > 0);
    // Zero copies stands for the option being off. The field then offers 1, so ticking the box
    // starts from a usable number.
    edKopie_->SetValueInt(copies > 0 ? copies : 1);
    // Lists given by the environment take the place of the system's printers. The names are kept
    // in a member because Save turns the chosen index back into a name.
    printerNames_ = env_.Printers ? *env_.Printers : platform::PrinterNames();
    const std::string defaultPrinter = env_.DefaultPrinter ? *env_.DefaultPrinter : platform::DefaultPrinterName();
    cbDrukarka_->clear();
    // Item 0 stands for the default printer, which shifts the named printers by one.
    cbDrukarka_->AddItem(output::DefaultPrinterCaption(defaultPrinter));
    for (const std::string& name : printerNames_)
        cbDrukarka_->AddItem(name);
    const std::string stored = store::CompanySettings(env_.Settings).Printing().Printer();
    const auto found = std::find(printerNames_.begin(), printerNames_.end(), stored);
    // An empty or no longer listed name selects item 0. A name found at position 2 of
    // printerNames_ selects item 3, and Save turns 3 back into position 2.
    cbDrukarka_->SetItemIndex(
        stored.empty() || found == printerNames_.end() ? 0 : static_cast<int>(found - printerNames_.begin()) + 1);
    edKopie_->setEnabled(cxKopie_->GetChecked());
}

void PrintingPage::Save()
{
    store::Write(env_.Settings, store::PrintSettings::kViewer, !cxNotViewer_->GetChecked());
    // An unticked box is stored as 0. A ticked box with 0 in the field gives the same result and
    // comes back unticked at the next Load.
    const int copies = cxKopie_->GetChecked() ? static_cast<int>(ClampedValue(edKopie_, 0, 1000)) : 0;
    store::WriteWithDefault(env_.Settings, store::PrintSettings::kCopies, copies);
    const int printer = cbDrukarka_->ItemIndex();
    // Index 0 is the default printer and a negative index means no choice; both are stored as an
    // empty name. The test also keeps printer - 1 from going below zero.
    store::WriteWithDefault(env_.Settings, store::PrintSettings::kPrinter,
                            printer <= 0 ? std::string() : printerNames_[static_cast<size_t>(printer - 1)]);
}

void PrintingPage::Entered()
{
    // The flag limits this to the first visit. The sheet is not written here, as merely looking at
    // the chapter changes nothing in it.
    if (!entered_) {
        entered_ = true;
        RefreshLogo(false);
    }
}

// Fills the four fields with the margins of the engine now chosen. Nothing has to be saved before
// switching, since each edit was stored under its own engine's key when it was made.
void PrintingPage::ShowMargins()
{
    if (marginGuard_)
        return;
    // Without the guard, SetValue could set off MarginChanged and write back values that were just
    // read.
    marginGuard_ = true;
    const PrintEngine engine = cxNotViewer_->GetChecked() ? PrintEngine::kBrowser : PrintEngine::kViewer;
    for (int side = 0; side < 4; ++side) {
        const MarginOption margin = MarginOf(engine, static_cast<MarginSide>(side));
        // The two engines use different units, millimetres for the browser and centimetres for the
        // viewer, so the format has to change along with the value.
        margins_[side]->SetDisplayFormat(engine == PrintEngine::kBrowser ? "0.00 mm" : "0.00 cm");
        margins_[side]->SetValue(ReadPackedAmount(env_.Settings, "drukowanie", margin.Key, margin.Default));
    }
    marginGuard_ = false;
}

void PrintingPage::MarginChanged(int side)
{
    if (marginGuard_)
        return;
    const PrintEngine engine = cxNotViewer_->GetChecked() ? PrintEngine::kBrowser : PrintEngine::kViewer;
    const MarginOption margin = MarginOf(engine, static_cast<MarginSide>(side));
    // The amount is limited to 0 to 100 in the unit of the current engine. The key and default
    // must come from the same MarginOption that ShowMargins reads.
    WritePackedAmount(env_.Settings, "drukowanie", margin.Key,
                      Currency::FromDouble(ClampedValue(margins_[side], 0, 100)), margin.Default);
}

void PrintingPage::RefreshLogo(bool writeSheet)
{
    const bool logo = HasLogo(env_.TemplatesFolder);
    QPixmap picture;
    // A logo file that exists but cannot be loaded leaves the preview empty. The row and buttons
    // below still follow the file's existence, so such a logo can be removed.
    if (logo && picture.load(controls::ToQString(platform::PathToWin1250(LogoFile(env_.TemplatesFolder))))) {
        // The picture is fitted into 400 by 160 with its proportions kept: 800 by 200 becomes 400
        // by 100, and a small one of 100 by 80 grows to 200 by 160.
        pnlPodgladLogo_->setPixmap(picture.scaled(400, 160, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    } else {
        pnlPodgladLogo_->clear();
    }
    odstepLogoRow_->setVisible(logo);
    // One of the two buttons is shown at a time, so an existing logo has to be removed before
    // another can be chosen.
    btnBezLogo_->setVisible(logo);
    btnWybierzLogo_->setVisible(!logo);
    if (writeSheet)
        WriteLogoSheet(env_.TemplatesFolder, Currency::FromDouble(ClampedValue(edOdstepLogo_, 2, 50)));
}

void PrintingPage::ChooseLogo()
{
    // The pictures folder is the fallback for reading the last folder and the default for writing
    // it, so both calls need the same value.
    const std::string pictures = platform::PathToWin1250(platform::UserFolderPath(platform::UserFolder::Pictures));
    const fs::path start =
        platform::Win1250ToPath(store::CompanySettings(env_.Settings).LastUsed().LogoFolder(pictures));
    std::optional<fs::path> chosen;
    // A chooser supplied by the environment replaces the file dialog. Either way an empty optional
    // means that the user cancelled.
    if (env_.Services.ChooseLogo) {
        chosen = env_.Services.ChooseLogo(start);
    } else {
        const QString file = QFileDialog::getOpenFileName(this, "Logo", ToQString(platform::PathToWin1250(start)),
                                                          "Logo (*.bmp *.jpg *.jpeg *.gif *.png)");
        if (!file.isEmpty())
            chosen = platform::Win1250ToPath(FromQString(file));
    }
    if (!chosen || !fs::is_regular_file(*chosen))
        return;
    // The folder is remembered before the installation, so it is kept even if InstallLogo fails.
    store::WriteWithDefault(env_.Settings, store::LastUsedSettings::kLogoFolder,
                            platform::PathToWin1250(chosen->parent_path()), pictures);
    try {
        InstallLogo(env_.TemplatesFolder, *chosen);
    } catch (const Error& error) {
        env_.Prompts.Show(error.what(), util::PromptKind::kError, util::PromptButtons::kOk);
    }
    // Runs after a failure too, so that the page shows whatever logo the folder holds now.
    RefreshLogo(true);
}

void PrintingPage::DeleteLogo()
{
    // The question is asked when there is a logo to lose. Any answer but yes leaves the file, the
    // page and the sheet untouched; with no logo the page and sheet are simply refreshed.
    if (HasLogo(env_.TemplatesFolder)) {
        if (env_.Prompts.Show("Czy na pewno chcesz usunąć logo?"_w, util::PromptKind::kQuestion,
                              util::PromptButtons::kYesNo) != util::kPromptYes)
            return;
        RemoveLogo(env_.TemplatesFolder);
    }
    RefreshLogo(true);
}

}  // namespace orv::shell
