/*
 * Shows the installed modules as a check list beside a combo of packages and keeps the two in
 * step: choosing a package sets the boxes, and clicking a box looks up the package that matches
 * the boxes now checked. The boxes hold the choice, and the combo's entry is worked out from them.
 * The first show fills the boxes; closing compares them with the set given at construction and
 * writes a difference. ShowModulesWindow runs the window for a session and loads the modules again
 * after a change.
 */
#include "shell/modules/modules_form.h"

#include "app/session/session.h"
#include "controls/buttons/fit_button.h"
#include "controls/buttons/my_check_box.h"
#include "controls/fields/my_combo_box.h"
#include "controls/lists/vst_check_list_box.h"
#include "controls/panels/my_group_box.h"
#include "controls/text/qt_text.h"
#include "controls/text/text_room.h"
#include "platform/win1250.h"
#include "store/program_settings.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

using namespace orv::app;

namespace orv::shell {

using namespace orv::literals;
using controls::ToQString;

namespace {
// The combo's entries: the packages 1 to 3, then the user's own choice (0).
constexpr int kOwnChoiceIndex = 3;
// An index outside the three packages, Qt's -1 for no current entry included, counts as the user's
// own choice: 2 gives package 3, while 3 and -1 give 0.
int PackageNumberAt(int index) { return index >= 0 && index < kOwnChoiceIndex ? index + 1 : 0; }
// The way back: package 1 gives index 0 and 3 gives 2; 0 or an unknown number falls on the
// own-choice entry.
int IndexOfPackage(int number) { return number >= 1 && number <= 3 ? number - 1 : kOwnChoiceIndex; }
}  // namespace

TModulesForm::TModulesForm(ModuleSet installed, const std::filesystem::path& descriptions, QWidget* parent)
    : TMyForm(parent), installed_(installed), descriptions_(descriptions)
{
    setObjectName("ModulesForm");
    setWindowTitle(ToQString("Moduły"_w));

    auto* packageLabel = new QLabel(ToQString("&Pakiet:"), this);
    packageLabel->setObjectName("lbPackage");
    cbPackage_ = new controls::TMyComboBox(this);
    cbPackage_->setObjectName("cbPackage");
    for (int number = 1; number <= 3; ++number)
        cbPackage_->addItem(ToQString(PackageByNumber(number).Caption), number);
    cbPackage_->addItem(ToQString("Własny użytkownika"_w), 0);
    packageLabel->setBuddy(cbPackage_);
    controls::KeepTextRoom(packageLabel);

    auto* modulesLabel = new QLabel(ToQString("&Moduły:"_w), this);
    modulesLabel->setObjectName("lbModules");
    lxModules_ = new controls::TVSTCheckListBox(this);
    lxModules_->setObjectName("lxModules");
    util::TStringList captions;
    // The captions go in by id, so a row's number is its module's id. CheckedSet, SetChecks and
    // UpdateDescription rely on that.
    for (int id = 0; id < kModuleCount; ++id)
        captions.Add(ModuleCaption(id));
    lxModules_->SetItems(captions);
    // Every module in sight, in the font of either look.
    lxModules_->setMinimumSize(220,
                               std::max(260, kModuleCount * lxModules_->RowHeight() + 2 * lxModules_->frameWidth()));
    modulesLabel->setBuddy(lxModules_);
    controls::KeepTextRoom(modulesLabel);

    gbDescription_ = new controls::TMyGroupBox(this);
    gbDescription_->setObjectName("gbDescription");
    lbDescription_ = new QLabel(gbDescription_);
    lbDescription_->setObjectName("lbDescription");
    lbDescription_->setWordWrap(true);
    lbDescription_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lbDescription_->setMinimumWidth(260);
    controls::KeepTextRoom(lbDescription_);
    auto* descriptionLayout = new QVBoxLayout(gbDescription_);
    descriptionLayout->addWidget(lbDescription_);
    descriptionLayout->addStretch();

    cxAskOnStartup_ = new controls::TMyCheckBox(this);
    cxAskOnStartup_->setObjectName("cxAskOnStartup");
    cxAskOnStartup_->setText(ToQString("&Zawsze pytaj przy uruchamianiu"));
    btnOk_ = new controls::TFitButton(this);
    btnOk_->setObjectName("btnOk");
    btnOk_->setText(ToQString("&OK - zapisz i zamknij"));
    btnOk_->setDefault(true);
    connect(btnOk_, &QPushButton::clicked, this, [this] { done(1); });

    auto* left = new QVBoxLayout;
    left->addWidget(packageLabel);
    left->addWidget(cbPackage_);
    left->addWidget(modulesLabel);
    left->addWidget(lxModules_, 1);
    auto* top = new QHBoxLayout;
    top->addLayout(left);
    top->addWidget(gbDescription_, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(cxAskOnStartup_);
    bottom->addStretch();
    bottom->addWidget(btnOk_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(bottom);

    // Qt sends activated for the user's choice but not for setCurrentIndex, so
    // SelectPackageOfChecks can move the combo without PackageChosen overwriting the boxes.
    connect(cbPackage_, &QComboBox::activated, this, &TModulesForm::PackageChosen);
    connect(lxModules_, &controls::TVSTCheckListBox::checkClicked, this, [this] { SelectPackageOfChecks(); });
    connect(lxModules_, &controls::TVSTCheckListBox::rowClicked, this, [this] { UpdateDescription(); });
    cbPackage_->installEventFilter(this);
    lxModules_->installEventFilter(this);
}

TModulesForm::~TModulesForm() = default;

ModuleSet TModulesForm::CheckedSet() const
{
    ModuleSet set;
    for (int id = 0; id < kModuleCount; ++id)
        set.set(static_cast<size_t>(id), lxModules_->GetChecked(id));
    return set;
}

// The flag stays up while the boxes are being filled, so that a check reported meanwhile does not
// look up a package for a half-filled list.
void TModulesForm::SetChecks(const ModuleSet& set)
{
    settingChecks_ = true;
    for (int id = 0; id < kModuleCount; ++id)
        lxModules_->SetChecked(id, set[static_cast<size_t>(id)]);
    settingChecks_ = false;
}

// The boxes are filled here, so CheckedSet() tells the installed modules only after the first
// show. Showing the window again keeps the user's checks, since activated_ ends the method early.
void TModulesForm::showEvent(QShowEvent* event)
{
    TMyForm::showEvent(event);
    if (activated_)
        return;
    activated_ = true;
    SetChecks(installed_);
    cbPackage_->setCurrentIndex(IndexOfPackage(PackageOfSet(CheckedSet())));
    if (cbPackage_->currentIndex() == kOwnChoiceIndex) {
        lxModules_->setFocus();
        lxModules_->SelectFirstWithChecked(true);
    } else {
        cbPackage_->setFocus();
    }
    // Comes after the focus is given, because the text depends on which control has it.
    UpdateDescription();
}

void TModulesForm::PackageChosen(int index)
{
    const int number = PackageNumberAt(index);
    // The own choice starts from an empty list: picking it unchecks all modules, and the user then
    // checks the wanted ones.
    SetChecks(number == 0 ? ModuleSet() : PackageByNumber(number).Modules);
    UpdateDescription();
}

void TModulesForm::SelectPackageOfChecks()
{
    if (settingChecks_)
        return;
    cbPackage_->setCurrentIndex(IndexOfPackage(PackageOfSet(CheckedSet())));
    UpdateDescription();
}

// The combo's focus decides between the package's text and the module's. With the focus anywhere
// else, the list's current row is described, or module 0 when no row is current (-1 is raised to
// 0).
void TModulesForm::UpdateDescription()
{
    std::string title;
    std::string text;
    if (cbPackage_->hasFocus()) {
        const int number = PackageNumberAt(cbPackage_->currentIndex());
        title = "Opis pakietu „"_w + controls::FromQString(cbPackage_->currentText()) + "”"_w;
        text = descriptions_.Package(number);
    } else {
        const int id = std::max(0, lxModules_->ItemIndex());
        title = "Opis modułu „"_w + ModuleCaption(id) + "”"_w;
        text = descriptions_.Module(id);
    }
    // This runs at each focus change and key release, so title and text are set only when they
    // differ, which spares needless layout work.
    if (gbDescription_->title() != ToQString(title))
        gbDescription_->setTitle(ToQString(title));
    if (lbDescription_->text() != ToQString(text)) {
        lbDescription_->setText(ToQString(text));
        controls::KeepTextRoom(lbDescription_);
    }
}

// Key releases are watched rather than presses: by then the control has handled the press and its
// current entry has moved. The events are only observed and go on to the base class.
bool TModulesForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut || event->type() == QEvent::KeyRelease)
        UpdateDescription();
    return TMyForm::eventFilter(watched, event);
}

// The result plays no part in saving: whichever code closes the window, checks that differ from
// the installed set are written before the base class ends it.
void TModulesForm::done(int result)
{
    const ModuleSet checked = CheckedSet();
    if (checked != installed_) {
        WriteSelectedModules(checked);
        changed_ = true;
    }
    TMyForm::done(result);
}

bool ShowModulesWindow(Session& session, QWidget* parent, const std::function<void(TModulesForm&)>& run)
{
    TModulesForm window(session.Modules().Set(), FindProgramFile(session.ProgramFolder(), "moddescr.lst"), parent);
    window.AskOnStartup()->setChecked(store::ProgramSettings(session.Parametry()).Start().AskModules());
    if (run)
        run(window);
    else
        window.exec();
    // Written before the early return below, so the box is kept even when the modules stay as they
    // were.
    store::WriteWithDefault(session.Parametry(), store::StartSettings::kAskModules, window.AskOnStartup()->isChecked());
    if (!window.ModulesChanged())
        return false;
    // Must follow the window's end, since done() is what stores the new choice that is read here.
    session.LoadModules();
    return true;
}

}  // namespace orv::shell
