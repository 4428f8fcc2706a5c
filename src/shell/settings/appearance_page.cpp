/*
 * Builds the appearance chapter and keeps its lists in step with the rest of the settings window.
 * The constructor makes the controls, Entered fills the lists from host_ and env_, and Save writes
 * the results. Changes travel in different ways: the section order is swapped straight in
 * host_.GoTo(), colours go at once into env_.Colours, and toolbar ticks stay in the list until
 * Save. The colour and shortcut parts are built just when env_ supplies them, so their pointers
 * may be null afterwards.
 */
#include "shell/settings/appearance_page.h"

#include "app/kinds/kind_maps.h"
#include "controls/buttons/fit_button.h"
#include "controls/buttons/my_check_box.h"
#include "controls/drawing/color_theme.h"
#include "controls/fields/my_calc.h"
#include "controls/fields/my_combo_box.h"
#include "controls/labels/desc_rows.h"
#include "controls/text/qt_text.h"
#include "controls/text/text_room.h"
#include "model/document_kinds.h"
#include "shell/settings/option_rows.h"
#include "shell/shortcuts/shortcuts_page.h"
#include "store/company_settings.h"
#include "store/program_settings.h"
#include "util/records/packed_record.h"
#include "util/text/text_helpers.h"

#include <QBoxLayout>
#include <QColorDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>
#include <map>
#include <optional>

using namespace orv::app;

namespace orv::shell {

using namespace orv::literals;
using controls::TDescCheck;
using controls::ToQString;
using model::SectionCode;

AppearancePage::AppearancePage(const ChapterArgs& args) : ChapterPage(args)
{
    auto* label = new QLabel(ToQString("Kol&ejność przycisków na liście „Przejdź do”:"_w), this);
    label->setObjectName("lbKolejnosc");
    controls::KeepTextRoom(label);
    layout_->addWidget(label);
    auto* orderRow = new QWidget(this);
    auto* h = new QHBoxLayout(orderRow);
    h->setContentsMargins(0, 0, 0, 0);
    lxKolejnosc_ = new QListWidget(orderRow);
    lxKolejnosc_->setObjectName("lxKolejnosc");
    lxKolejnosc_->setMinimumHeight(160);
    label->setBuddy(lxKolejnosc_);
    h->addWidget(lxKolejnosc_, 1);
    auto* moves = new QVBoxLayout();
    auto* up = new controls::TFitButton("Na &górę"_w, orderRow);
    up->setObjectName("btnKolejnoscGora");
    auto* down = new controls::TFitButton("Na &dół"_w, orderRow);
    down->setObjectName("btnKolejnoscDol");
    moves->addWidget(up);
    moves->addWidget(down);
    moves->addStretch(1);
    h->addLayout(moves);
    layout_->addWidget(orderRow);
    connect(up, &QPushButton::clicked, this, [this] { MoveSection(-1); });
    connect(down, &QPushButton::clicked, this, [this] { MoveSection(1); });
    rows_.AddNumber(this, layout_,
                    {"edPrzejdzDo", "&Widoczne bez przewijania:", store::FrameSettings::kGoToRows.Section,
                     store::FrameSettings::kGoToRows.Key, 8.5, 2, 12, "0.## przycisków"_w, true});
    rows_.AddChoice(this, layout_,
                    {"cbCompact",
                     "Zagęszczone wyświetlanie pozycji:"_w,
                     store::FrameSettings::kCompact.Section,
                     store::FrameSettings::kCompact.Key,
                     0,
                     {"Włączone na małych ekranach"_w, "Zawsze włączone"_w, "Zawsze wyłączone"_w}});
    // Without colours both cbZmienKolor_ and headline_ stay null. FillColourList tests for that;
    // ShowHeadline and ChangeColour do not, and are reached just through FillColourList and the
    // signals connected here.
    if (env_.Colours) {
        cbZmienKolor_ = new controls::TMyComboBox(this);
        cbZmienKolor_->setObjectName("cbZmienKolor");
        layout_->addWidget(LabelledRow(this, "&Kolor nagłówka:"_w, cbZmienKolor_));
        headline_ = new QPushButton(this);
        headline_->setObjectName("Headline");
        headline_->setFlat(true);
        headline_->setAutoFillBackground(true);
        headline_->setCursor(Qt::PointingHandCursor);
        QFont bold = headline_->font();
        bold.setBold(true);
        headline_->setFont(bold);
        headline_->setMinimumHeight(32);
        layout_->addWidget(headline_);
        connect(cbZmienKolor_, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { ShowHeadline(); });
        connect(headline_, &QPushButton::clicked, this, [this] { ChangeColour(); });
    }
    cxColorize_ = new TDescCheck(this);
    cxColorize_->setObjectName("cxColorize");
    cxColorize_->SetCaptionCheck("Błękitne tło okien"_w);
    cxColorize_->SetChecked(store::ProgramSettings(env_.Common).Look().LightenSwitch(controls::ColorTheme() == 1));
    // When the theme may not be chosen, the switch is shown greyed and Save leaves the stored
    // value alone.
    cxColorize_->setEnabled(env_.ThemeAllowed);
    layout_->addWidget(cxColorize_);
    auto* pasekLabel = new QLabel(ToQString("&Pasek narzędziowy:"_w), this);
    pasekLabel->setObjectName("lbPasek");
    controls::KeepTextRoom(pasekLabel);
    layout_->addWidget(pasekLabel);
    lxPasek_ = new QListWidget(this);
    lxPasek_->setObjectName("lxPasek");
    lxPasek_->setMinimumHeight(120);
    pasekLabel->setBuddy(lxPasek_);
    layout_->addWidget(lxPasek_);
    connect(lxPasek_, &QListWidget::itemChanged, this, [this] { toolbarChanged_ = true; });
    if (env_.Shortcuts) {
        shortcutEditor_ = std::make_unique<ShortcutEditor>(*env_.Shortcuts);
        shortcutsPage_ = new TShortcutsPage(*shortcutEditor_, this);
        shortcutsPage_->setObjectName("ShortcutsPage");
        layout_->addWidget(shortcutsPage_, 1);
        // The printout is made by the output part of the program.
        if (env_.Services.PrintShortcuts)
            shortcutsPage_->SetOnPrint([this] { env_.Services.PrintShortcuts(*shortcutEditor_); });
        else if (auto* print = shortcutsPage_->findChild<QPushButton*>("btnDrukujSkroty"))
            print->setEnabled(false);
    } else {
        // Without shortcuts the print button is still shown, but disabled, and shortcutsPage_
        // stays null, which FillShortcuts tests.
        QWidget* buttons = ButtonRow();
        AddButton(buttons, "btnDrukujSkroty", "Drukuj skrót&y"_w)->setEnabled(false);
    }
    layout_->addStretch(1);
}

// Defined here because the header merely declares ShortcutEditor, and unique_ptr needs the full
// type to delete it.
AppearancePage::~AppearancePage() = default;

void AppearancePage::Entered()
{
    FillOrderList();
    FillColourList();
    FillToolbarList();
    FillShortcuts();
}

// Each value is written under the same condition that made its control usable, so a setting the
// user could not reach keeps its stored value. The section order needs no write here, since
// MoveSection has already changed host_.GoTo().
void AppearancePage::Save()
{
    if (env_.ThemeAllowed)
        store::ProgramSettings(env_.Common).Look().SetLightenSwitch(cxColorize_->GetChecked());
    if (env_.Colours)
        store::Write(env_.Common, store::LookSettings::kColours, env_.Colours->GetAsString());
    if (env_.Shortcuts)
        store::Write(env_.Common, store::LookSettings::kShortcuts, env_.Shortcuts->GetAsString());
    SaveToolbarList();
}

// Lists the headings whose colour can be changed, leaving out functions that are switched off.
// colourIds_ and the combo box's rows are built in the same order, and ShowHeadline and
// ChangeColour rely on that to turn a row into an id.
void AppearancePage::FillColourList()
{
    if (!cbZmienKolor_)
        return;
    colourIds_.clear();
    std::vector<std::string> names;
    auto add = [&](std::int32_t id, std::string name) {
        colourIds_.push_back(id);
        names.push_back(std::move(name));
    };
    auto kindName = [](std::int32_t id) {
        return model::DocumentKindName(model::SectionCodeFromInt(id), model::kSectionHeading);
    };
    for (SectionCode code : host_.GoTo())
        add(model::ToInt(code), kindName(model::ToInt(code)));
    if (Module(2))
        add(120, kindName(120));
    const std::pair<std::int32_t, const char*> switched[] = {{121, "cxZadania"},
                                                             {122, "cxPrzegladarka"},
                                                             {123, "cxSzablony"}};
    for (const auto& [id, name] : switched)
        if (host_.SwitchOn(name))
            add(id, kindName(id));
    add(125, kindName(125));
    if (host_.Shown("btnPodatki"))
        add(124, "Zdarzenia");
    if (host_.SwitchOn("cxTowZalaczniki"))
        add(155, kindName(155));
    // Clearing and adding change the current index, which would run ShowHeadline against a
    // half-filled list. It is called once by hand below instead. The choice goes back to the first
    // row at each refill.
    const QSignalBlocker block(cbZmienKolor_);
    cbZmienKolor_->clear();
    for (const std::string& name : names)
        cbZmienKolor_->AddItem(name);
    cbZmienKolor_->SetItemIndex(colourIds_.empty() ? -1 : 0);
    ShowHeadline();
}

void AppearancePage::ShowHeadline()
{
    const int index = cbZmienKolor_->ItemIndex();
    if (index < 0 || index >= static_cast<int>(colourIds_.size())) {
        headline_->setText({});
        return;
    }
    // The colour has red in its lowest byte and blue in the third: 0xFF8000 gives red 0, green 128
    // and blue 255.
    const std::int32_t bgr = env_.Colours->ColorOf(colourIds_[static_cast<size_t>(index)]);
    QPalette palette = headline_->palette();
    palette.setColor(QPalette::Button, QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF));
    headline_->setPalette(palette);
    headline_->setText(cbZmienKolor_->itemText(index));
}

// Asks for a new colour for the chosen heading, through env_.Services.ChooseColour where it is set
// and Qt's dialog otherwise. If chosen is still empty after that, the method ends before anything
// is stored, the custom colours included.
void AppearancePage::ChangeColour()
{
    const int index = cbZmienKolor_->ItemIndex();
    if (index < 0 || index >= static_cast<int>(colourIds_.size()))
        return;
    const std::int32_t id = colourIds_[static_cast<size_t>(index)];
    const std::int32_t current = env_.Colours->ColorOf(id);
    // The dialog's custom colours, kept between uses.
    std::vector<std::int32_t> custom =
        util::SplitToIntList(store::CompanySettings(env_.Settings).LastUsed().CustomColours(), util::kBullet);
    std::optional<std::int32_t> chosen;
    if (env_.Services.ChooseColour) {
        chosen = env_.Services.ChooseColour(current, custom);
    } else {
        auto toQColor = [](std::int32_t bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); };
        // The reverse of toQColor, without the alpha: red 1, green 2 and blue 3 give 1 + 512 +
        // 196608 = 197121.
        auto toBgr = [](const QColor& colour) { return colour.red() | (colour.green() << 8) | (colour.blue() << 16); };
        const int slotCount = QColorDialog::customCount();
        // Qt keeps these slots for the whole process, so each one is set: spare ones turn white
        // instead of showing what an earlier use left there.
        for (int i = 0; i < slotCount; ++i)
            QColorDialog::setCustomColor(i, i < static_cast<int>(custom.size())
                                                ? toQColor(custom[static_cast<size_t>(i)])
                                                : QColor(Qt::white));
        const QColor colour = QColorDialog::getColor(toQColor(current), this);
        if (colour.isValid()) {
            chosen = toBgr(colour);
            custom.clear();
            for (int i = 0; i < slotCount; ++i)
                custom.push_back(toBgr(QColorDialog::customColor(i)));
        }
    }
    if (!chosen)
        return;
    // Unused slotCount (0 and -1) are not kept, and each colour only once.
    std::vector<std::int32_t> kept;
    // Keeps the order and the first of equal values: 255, 0, 128, 255, -1 becomes 255, 128.
    for (std::int32_t colour : custom)
        if (colour != 0 && colour != -1 && std::find(kept.begin(), kept.end(), colour) == kept.end())
            kept.push_back(colour);
    store::WriteWithDefault(env_.Settings, store::LastUsedSettings::kCustomColours,
                            util::IntListToPackedText(kept, util::kBullet));
    // Kept at once: the window has no cancel.
    env_.Colours->SetColor(id, *chosen);
    ShowHeadline();
}

// Rebuilds the shortcut rows from the sections and switches as they stand in the window now.
// BuildRows fills the editor that shortcutsPage_ was created with, so it has to run before
// ShowRows.
void AppearancePage::FillShortcuts()
{
    if (!shortcutsPage_)
        return;
    KindContext context;
    std::vector<ShortcutSectionSource> sections;
    for (SectionCode code : host_.GoTo())
        sections.push_back({.Section = code,
                            .PluralName = model::DocumentKindName(code, model::kSectionHeading),
                            .CreateCaption = GetSectionActionText(SectionActionText::kCreate, code, context)});
    // Receipts alone are not enough for FiscalReports below: the tax book or the VAT sales
    // register must be on too.
    const bool receipts = SectionOn(SectionCode::kReceipt);
    const ShortcutActionConditions conditions{
        .DeadlinesModule = Module(2),
        .Tasks = host_.SwitchOn("cxZadania"),
        .OwnCompanies = host_.SwitchOn("cxMojeFirmy"),
        .Users = host_.SwitchOn("cxUzytkownicy"),
        .DataExchange = host_.SwitchOn("cxDaneDoZ"),
        .CurrentDocuments = host_.SwitchOn("cxBiezace"),
        .FiscalReports = receipts && (SectionOn(SectionCode::kTaxBook) || SectionOn(SectionCode::kVatSalesRegister)),
        .Browser = host_.SwitchOn("cxPrzegladarka"),
        .Templates = host_.SwitchOn("cxSzablony"),
        .GoodsAttachments = host_.SwitchOn("cxTowZalaczniki"),
        .Composite = host_.SwitchOn("cxZlozone"),
    };
    shortcutEditor_->BuildRows(sections, OrderShortcutActions(env_.ShortcutActions, conditions));
    shortcutsPage_->ShowRows();
}

void AppearancePage::FillToolbarList()
{
    // Changes made earlier in this window are kept across refills.
    std::map<std::string, bool> shown;
    for (const ToolbarActionSource& action : env_.ToolbarActions)
        shown[action.Name] = action.Shown;
    // These ticks override the state from env_: an action given there as shown but unticked here
    // stays unticked. The loop must come before clear(), which deletes the items. On the first
    // call toolbarNames_ is empty and env_ alone counts.
    for (size_t row = 0; row < toolbarNames_.size(); ++row)
        shown[toolbarNames_[row]] = lxPasek_->item(static_cast<int>(row))->checkState() == Qt::Checked;
    // Creating and ticking items emits itemChanged, which would mark the toolbar as changed
    // without the user having touched it.
    const QSignalBlocker block(lxPasek_);
    lxPasek_->clear();
    toolbarNames_.clear();
    for (const ToolbarActionSource& action : env_.ToolbarActions) {
        // Left out of the list, so it cannot be unticked and SaveToolbarList cannot put it among
        // the hidden ones.
        if (action.Name == "aKonfiguracja")
            continue;
        const bool inShortcuts = std::any_of(env_.ShortcutActions.begin(), env_.ShortcutActions.end(),
                                             [&](const ShortcutActionSource& s) { return s.Name == action.Name; });
        if (!inShortcuts)
            continue;
        auto* item = new QListWidgetItem(ToQString(action.Caption), lxPasek_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(shown[action.Name] ? Qt::Checked : Qt::Unchecked);
        toolbarNames_.push_back(action.Name);
    }
}

// Writes the names of the unticked commands, joined with util::kBullet. If the user changed no
// tick, the stored value is left alone. toolbarChanged_ is not cleared, so after a first change
// later saves write again.
void AppearancePage::SaveToolbarList()
{
    if (!toolbarChanged_)
        return;
    std::vector<std::string> hidden;
    for (size_t row = 0; row < toolbarNames_.size(); ++row)
        if (lxPasek_->item(static_cast<int>(row))->checkState() != Qt::Checked)
            hidden.push_back(toolbarNames_[row]);
    store::WriteWithDefault(env_.Settings, store::FrameSettings::kHiddenFunctions,
                            util::JoinWithChar(hidden, util::kBullet));
}

void AppearancePage::FillOrderList()
{
    // Read before clear(), which resets the current row, so that a refill returns to the same
    // place.
    const int row = lxKolejnosc_->currentRow();
    lxKolejnosc_->clear();
    for (SectionCode code : host_.GoTo())
        lxKolejnosc_->addItem(ToQString(model::DocumentKindName(code, model::kSectionHeading)));
    lxKolejnosc_->setCurrentRow(std::clamp(row, 0, static_cast<int>(host_.GoTo().size()) - 1));
}

// Swaps the chosen section with its neighbour in host_.GoTo() and shows the list again. From row 2
// a step of -1 swaps 2 and 1 and leaves row 1 chosen; a step past either end does nothing.
void AppearancePage::MoveSection(int step)
{
    const int row = lxKolejnosc_->currentRow();
    const int target = row + step;
    // row is tested on its own because -1 with a step of 1 gives target 0, which looks valid.
    if (row < 0 || target < 0 || target >= static_cast<int>(host_.GoTo().size()))
        return;
    std::swap(host_.GoTo()[static_cast<size_t>(row)], host_.GoTo()[static_cast<size_t>(target)]);
    FillOrderList();
    // FillOrderList comes back to the old row, so the choice is moved after the section, and
    // pressing the button again moves the same one.
    lxKolejnosc_->setCurrentRow(target);
}

}  // namespace orv::shell
