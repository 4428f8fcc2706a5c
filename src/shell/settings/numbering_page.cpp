/*
 * Edits numbering schemes that belong to the environment; the page keeps only a pointer to the one
 * on show. SelectKind picks the scheme, ShowFields lists its parts, ShowField copies the selected
 * part into the controls, and FieldEdited carries changes back, saves them and redraws the
 * example. The showing_ flag is raised while code fills controls, so that the signals this causes
 * are not taken for user edits. The month switches take a separate path through SwitchClicked,
 * which can rebuild several schemes. Loaded must run once the switches hold their stored values,
 * since it derives their enabled state and selects the first scheme.
 */
#include "shell/settings/numbering_page.h"

#include "controls/buttons/fit_button.h"
#include "controls/buttons/my_check_box.h"
#include "controls/fields/my_calc.h"
#include "controls/fields/my_combo_box.h"
#include "controls/fields/numbering_editors.h"
#include "controls/labels/desc_rows.h"
#include "controls/text/qt_text.h"
#include "controls/text/text_room.h"
#include "model/document_kinds.h"
#include "platform/win1250.h"
#include "shell/settings/option_rows.h"
#include "store/company_settings.h"
#include "util/lists/string_list.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>

#include <algorithm>

using namespace orv::app;

namespace orv::shell {

using namespace orv::literals;
using controls::ToQString;
using model::NumberingPartKind;
using model::NumberingPeriod;
using model::SectionCode;

namespace {

// The same label serves the kind combo, the list of parts and the question before a deletion. A
// value outside the four kinds gives an empty string.
std::string KindLabel(NumberingPartKind kind)
{
    switch (kind) {
    case NumberingPartKind::kCounter: return "[Licznik]";
    case NumberingPartKind::kDate: return "[Miesiąc lub rok]"_w;
    case NumberingPartKind::kFixedText: return "[Odstęp]"_w;
    case NumberingPartKind::kFreeText: return "[Dowolne]";
    }
    return {};
}

}  // namespace

// The environment and the list of sections are kept as references, so both have to outlive the
// page.
NumberingPage::NumberingPage(SettingsEnvironment& env, const SectionList& goTo, OptionRows& rows, QWidget* parent)
    : QWidget(parent), env_(env), goTo_(goTo)
{
    setObjectName("pnlNumeracja");
    auto* layout = new QVBoxLayout(this);
    cbNumeracjaDokument_ = new controls::TMyComboBox(this);
    cbNumeracjaDokument_->setObjectName("cbNumeracjaDokument");
    cbNumeracjaDokument_->setMinimumWidth(220);
    layout->addWidget(LabelledRow(this, "&Szczegóły numeru dla:"_w, cbNumeracjaDokument_));

    auto* middle = new QHBoxLayout();
    layout->addLayout(middle);
    lxNumeracja_ = new QListWidget(this);
    lxNumeracja_->setObjectName("lxNumeracja");
    lxNumeracja_->setMinimumSize(180, 150);
    middle->addWidget(lxNumeracja_);
    auto* buttons = new QVBoxLayout();
    middle->addLayout(buttons);
    btnDodaj_ = new controls::TFitButton("&Dodaj", this);
    btnDodaj_->setObjectName("btnNumeracjaDodaj");
    btnUsun_ = new controls::TFitButton("&Usuń"_w, this);
    btnUsun_->setObjectName("btnNumeracjaUsun");
    btnOryginalne_ = new controls::TFitButton("Or&yginalne", this);
    btnOryginalne_->setObjectName("btnNumeracjaOryginalne");
    for (QPushButton* b : {btnDodaj_, btnUsun_, btnOryginalne_})
        buttons->addWidget(b);
    buttons->addStretch(1);
    auto* fields = new QVBoxLayout();
    middle->addLayout(fields, 1);
    cbRodzaj_ = new controls::TMyComboBox(this);
    cbRodzaj_->setObjectName("cbRodzaj");
    // The item order is a contract: ShowField uses the kind's numeric value as the index and
    // FieldEdited casts the index back to a kind. A kind inserted in the middle here would
    // silently change the meaning of the others.
    for (auto kind : {NumberingPartKind::kCounter, NumberingPartKind::kDate, NumberingPartKind::kFixedText,
                      NumberingPartKind::kFreeText})
        cbRodzaj_->AddItem(KindLabel(kind));
    fields->addWidget(LabelledRow(this, "&Rodzaj:", cbRodzaj_));
    cbZerujMiesRok_ = new controls::TMyComboBox(this);
    cbZerujMiesRok_->setObjectName("cbZerujMiesRok");
    cbZerujMiesRok_->setMinimumWidth(110);
    // The label is kept because ShowField rewrites it: the same combo sets the restart period of a
    // counter or the content of a date part.
    fields->addWidget(LabelledRow(this, "Pierwszy &co:", cbZerujMiesRok_, &lbZerujMiesRok_));
    auto* lengthRow = new QWidget(this);
    lengthRow->setMinimumHeight(26);
    auto* lengthLayout = new QHBoxLayout(lengthRow);
    lengthLayout->setContentsMargins(0, 0, 0, 0);
    cxDlugosc_ = new QCheckBox(ToQString("Dłu&gość:"_w), lengthRow);
    cxDlugosc_->setObjectName("cxDlugosc");
    edDlugosc_ = new controls::TMyCalc(lengthRow);
    edDlugosc_->setObjectName("edDlugosc");
    edDlugosc_->SetDecimalPlaces(0);
    edDlugosc_->SetDisplayFormat("0 cyfr");
    edDlugosc_->setMinimumWidth(110);
    lengthLayout->addWidget(cxDlugosc_);
    lengthLayout->addWidget(edDlugosc_);
    lengthLayout->addStretch(1);
    fields->addWidget(lengthRow);
    cbOdstep_ = new controls::TMyComboBox(this);
    cbOdstep_->setObjectName("cbOdstep");
    // The four separators are only suggestions; any text can be typed, which is why the page
    // listens for text changes here and not for index changes.
    cbOdstep_->setEditable(true);
    cbOdstep_->setMinimumWidth(100);
    for (const char* text : {"/", "-", ".", " "})
        cbOdstep_->AddItem(text);
    fields->addWidget(LabelledRow(this, "Ods&tęp:"_w, cbOdstep_));
    fields->addStretch(1);

    auto* example = new QLabel(ToQString("Przykładowy numer:"_w), this);
    example->setObjectName("lbPodglad");
    controls::KeepTextRoom(example);
    layout->addWidget(example);
    pnlPodglad_ = new QWidget(this);
    pnlPodglad_->setObjectName("pnlPodglad");
    // The example's fields share the panel's width.
    pnlPodglad_->setFixedWidth(420);
    pnlPodglad_->setMinimumHeight(28);
    layout->addWidget(pnlPodglad_);

    cxMiesiac_ = rows.AddCheck(this, layout, {"cxMiesiac", "&Miesiąc"_w, store::NumberingSettings::kMonthInNumber});
    cxMiesiac_->SetCaptionLabel("Pokaż miesiąc w środku numeru dokumentu."_w);
    cxDwucyfrowy_ = rows.AddCheck(this, layout,
                                  {"cxDwucyfrowy", "M&iesiąc dwucyfrowy"_w, store::NumberingSettings::kTwoDigitMonth});
    cxPierwszyMiesiac_ =
        rows.AddCheck(this, layout,
                      {"cxPierwszyMiesiac", "&Pierwszy co miesiąc"_w, store::NumberingSettings::kNumberingPerMonth});
    // No pointer is kept for this switch, as it has no part in building schemes; the option rows
    // alone handle it.
    rows.AddCheck(this, layout,
                  {"cxSortFromRight", "&Sortując numery zaczynaj od cyfr po prawej stronie"_w,
                   store::NumberingSettings::kSortFromRight});
    layout->addStretch(1);

    // The signals are connected only after the combos are filled. Qt selects the first item added
    // to an empty combo that is not editable, and that would otherwise already count as an edit.
    connect(cbNumeracjaDokument_, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this](int index) { SelectKind(index); });
    connect(lxNumeracja_, &QListWidget::currentRowChanged, this, [this] { ShowField(); });
    connect(cbRodzaj_, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { FieldEdited(); });
    connect(cbZerujMiesRok_, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { FieldEdited(); });
    connect(cxDlugosc_, &QCheckBox::toggled, this, [this] { FieldEdited(); });
    connect(edDlugosc_, &controls::TMyCalc::changed, this, [this] { FieldEdited(); });
    connect(cbOdstep_, &QComboBox::editTextChanged, this, [this] { FieldEdited(); });
    connect(btnDodaj_, &QPushButton::clicked, this, [this] { AddField(); });
    connect(btnUsun_, &QPushButton::clicked, this, [this] { DeleteField(); });
    connect(btnOryginalne_, &QPushButton::clicked, this, [this] { RestoreDefault(); });
    for (auto* check : {cxMiesiac_, cxDwucyfrowy_, cxPierwszyMiesiac_})
        connect(check, &controls::TDescCheck::Clicked, this, [this] { SwitchClicked(); });
}

// This body runs before Qt deletes the child widgets, so the scheme lets go of the example's
// editors while they still exist.
NumberingPage::~NumberingPage() { Leave(); }

void NumberingPage::Leave()
{
    // The pointer itself stays set; only the editors are released, and RebuildExample can lay them
    // out again.
    if (scheme_)
        scheme_->ClearEditors();
}

void NumberingPage::Loaded()
{
    // Needed because UpdateSwitches may clear a check and filling the combo changes its index, and
    // both raise signals.
    showing_ = true;
    UpdateSwitches();
    kinds_.clear();
    for (SectionCode code : goTo_) {
        const int value = model::ToInt(code);
        // Kinds 1 to 13 without 9 are offered: sections 1, 9 and 14 would leave only 1. The
        // correction is added below if it is absent, so the list is never empty and index 0 is
        // valid.
        if (value >= 1 && value <= 13 && value != 9)
            kinds_.push_back(code);
    }
    if (std::find(kinds_.begin(), kinds_.end(), SectionCode::kCorrection) == kinds_.end())
        kinds_.push_back(SectionCode::kCorrection);
    cbNumeracjaDokument_->clear();
    for (SectionCode code : kinds_)
        cbNumeracjaDokument_->AddItem(model::DocumentKindName(code, model::kSectionHeading));
    showing_ = false;
    cbNumeracjaDokument_->SetItemIndex(0);
    // Called outright because filling the combo may already have left it at index 0, and Qt
    // reports no change when the same index is set again.
    SelectKind(0);
}

// Serves both the combo's signal and outside callers. An index beyond kinds_, or a call while the
// page is being filled, is ignored and the current scheme stays.
void NumberingPage::SelectKind(int index)
{
    if (showing_ || index < 0 || index >= static_cast<int>(kinds_.size()))
        return;
    // An outside caller may ask for a kind the combo does not show yet. The signals are blocked so
    // that moving the combo does not enter this method a second time.
    if (cbNumeracjaDokument_->ItemIndex() != index) {
        const QSignalBlocker block(cbNumeracjaDokument_);
        cbNumeracjaDokument_->SetItemIndex(index);
    }
    // Has to come before scheme_ is replaced, since the editors to be released belong to the old
    // scheme.
    Leave();
    scheme_ = &env_.Schemes.ForKind(kinds_[static_cast<size_t>(index)]);
    ShowFields(0);
}

// List rows and scheme parts run in parallel, so the row is also the part's index. Callers must
// expect null, which is returned without a scheme, without a selection or for a row past the last
// part.
model::TNumeracjaPole* NumberingPage::Field() const
{
    const int row = lxNumeracja_->currentRow();
    if (!scheme_ || row < 0 || row >= scheme_->Count())
        return nullptr;
    return scheme_->GetPart(row);
}

void NumberingPage::ShowFields(int select)
{
    // Clearing and filling the list would otherwise raise row changes while rows and parts do not
    // yet match.
    showing_ = true;
    lxNumeracja_->clear();
    for (int i = 0; i < scheme_->Count(); ++i)
        lxNumeracja_->addItem(ToQString(KindLabel(scheme_->GetPart(i)->Kind)));
    showing_ = false;
    // After the last of 4 parts is deleted, select is 3 and Count is 3, so the clamp gives row 2.
    // An empty scheme is treated apart because the upper bound would be -1, below the lower one.
    lxNumeracja_->setCurrentRow(scheme_->Count() == 0 ? -1 : std::clamp(select, 0, scheme_->Count() - 1));
    // Called directly as well, because setting a row that is already current raises no signal, for
    // instance -1 in an empty list.
    ShowField();
    RebuildExample();
}

// Loads the selected part into the controls and enables those its kind uses. Without a part the
// controls are disabled and the kind, length tick and separator are emptied.
void NumberingPage::ShowField()
{
    if (showing_)
        return;
    showing_ = true;
    model::TNumeracjaPole* field = Field();
    const bool counterOrDate =
        field && (field->Kind == NumberingPartKind::kCounter || field->Kind == NumberingPartKind::kDate);
    cbRodzaj_->setEnabled(field != nullptr);
    cbZerujMiesRok_->setEnabled(counterOrDate);
    cxDlugosc_->setEnabled(counterOrDate);
    edDlugosc_->setEnabled(counterOrDate && field->Width > 0);
    cbOdstep_->setEnabled(field && field->Kind == NumberingPartKind::kFixedText);
    // Refilled each time because the choices depend on the kind: a counter can also restart
    // "Wcale", whereas a date part has only month and year.
    cbZerujMiesRok_->clear();
    if (field) {
        cbRodzaj_->SetItemIndex(model::ToInt(field->Kind) <= 3 ? model::ToInt(field->Kind) : 0);
        const bool date = field->Kind == NumberingPartKind::kDate;
        lbZerujMiesRok_->setText(ToQString(date ? "Miesiąc &lub rok:"_w : "Pierwszy &co:"));
        cbZerujMiesRok_->AddItem("Miesiąc"_w);
        cbZerujMiesRok_->AddItem("Rok");
        if (!date)
            cbZerujMiesRok_->AddItem("Wcale");
        // Periods count from 1 and combo rows from 0, so period 2 selects row 1, "Rok". Parts that
        // are neither counter nor date get no selection.
        cbZerujMiesRok_->SetItemIndex(counterOrDate ? model::ToInt(field->Period) - 1 : -1);
        cxDlugosc_->setChecked(field->Width > 0);
        edDlugosc_->SetValueInt(counterOrDate ? field->Width : 0);
        cbOdstep_->setEditText(ToQString(field->Kind == NumberingPartKind::kFixedText ? field->Text : std::string()));
    } else {
        cbRodzaj_->SetItemIndex(-1);
        cxDlugosc_->setChecked(false);
        cbOdstep_->setEditText({});
    }
    showing_ = false;
}

// Writes the controls back into the selected part. All the field signals arrive here, so the
// method takes over the whole state without knowing which control changed.
void NumberingPage::FieldEdited()
{
    model::TNumeracjaPole* field = Field();
    if (showing_ || !field)
        return;
    // A combo without a selection reports -1, which is raised to 0 and so means the counter.
    const auto kind = static_cast<NumberingPartKind>(std::max(0, cbRodzaj_->ItemIndex()));
    const bool kindChanged = kind != field->Kind;
    field->Kind = kind;
    // Right after a change of kind the period and length controls still show values for the old
    // kind, so they are not copied; ShowField below reloads them from the part.
    if (!kindChanged) {
        if (cbZerujMiesRok_->ItemIndex() >= 0)
            field->Period = static_cast<NumberingPeriod>(cbZerujMiesRok_->ItemIndex() + 1);
        // Width 0 means no set length. ShowField shows 0 for such a part, so ticking the box first
        // gives 1, and an entry of 25 is limited to 10.
        field->Width = cxDlugosc_->isChecked() ? static_cast<int>(ClampedValue(edDlugosc_, 1, 10)) : 0;
        if (kind == NumberingPartKind::kFixedText)
            field->Text = cbOdstep_->Text();
    } else if (kind == NumberingPartKind::kFixedText) {
        field->Text = cbOdstep_->Text();
    }
    scheme_->Normalize();
    scheme_->Save();
    // Only the text of the current row is replaced; refilling the list here would disturb the
    // selection during an edit.
    lxNumeracja_->currentItem()->setText(ToQString(KindLabel(field->Kind)));
    ShowField();
    RebuildExample();
}

void NumberingPage::RebuildExample()
{
    if (!scheme_)
        return;
    // The editors have to be laid out before FillEditors can put a number into them. NextNumber
    // gets an empty list, so the example does not build on numbers already issued.
    controls::LayoutEditors(*scheme_, pnlPodglad_, 22);
    scheme_->FillEditors(scheme_->NextNumber(util::TStringList(), 0));
}

// Works on scheme_ without a test, so a kind must have been selected first. The new part is
// expected at the end, and that row is selected for editing at once.
void NumberingPage::AddField()
{
    scheme_->AddNew();
    scheme_->Normalize();
    scheme_->Save();
    ShowFields(scheme_->Count() - 1);
}

void NumberingPage::DeleteField()
{
    model::TNumeracjaPole* field = Field();
    if (!field)
        return;
    if (env_.Prompts.Show("Czy na pewno chcesz usunąć "_w + KindLabel(field->Kind) + "?", util::PromptKind::kQuestion,
                          util::PromptButtons::kYesNo) != util::kPromptYes)
        return;
    // Read before the deletion and reused after it, so the part that moves up into this place
    // becomes selected, or the last one if the end was removed.
    const int row = lxNumeracja_->currentRow();
    scheme_->DeleteAt(row);
    scheme_->Normalize();
    scheme_->Save();
    ShowFields(row);
}

void NumberingPage::RestoreDefault()
{
    if (!scheme_)
        return;
    // Only an explicit yes goes on, because saving the default replaces the user's parts for this
    // kind. Schemes of other kinds are not touched.
    if (env_.Prompts.Show("Czy na pewno chcesz przywrócić oryginalne szczegóły dla "_w +
                              model::DocumentKindName(scheme_->DocKind(), model::kGenitive) + "?",
                          util::PromptKind::kQuestion, util::PromptButtons::kYesNo) != util::kPromptYes)
        return;
    scheme_->SetDefault();
    scheme_->Save();
    ShowFields(0);
}

// Restarting each month makes sense only with the month in the number, so without it that switch
// is cleared as well as disabled. The two-digit switch is only disabled and keeps its tick.
// Callers hold showing_ during this, as clearing the check can raise a signal.
void NumberingPage::UpdateSwitches()
{
    const bool month = cxMiesiac_->GetChecked();
    cxDwucyfrowy_->setEnabled(month);
    if (!month && cxPierwszyMiesiac_->GetChecked())
        cxPierwszyMiesiac_->CheckBox()->setChecked(false);
    cxPierwszyMiesiac_->setEnabled(month);
}

void NumberingPage::SwitchClicked()
{
    if (showing_)
        return;
    showing_ = true;
    UpdateSwitches();
    showing_ = false;
    // The kinds that are on and still have their default scheme follow the
    // new defaults; a scheme the user changed keeps its fields.
    std::vector<model::TNumeracja*> following;
    // The schemes must be collected before the switches are copied below. IsDefault compares with
    // the defaults in force, so after the change an untouched scheme could look like one the user
    // had edited.
    for (SectionCode code : goTo_) {
        const int value = model::ToInt(code);
        if (value < 1 || value > 13)
            continue;
        model::TNumeracja& scheme = env_.Schemes.ForKind(code);
        if (scheme.IsDefault())
            following.push_back(&scheme);
    }
    // These values have to be in place before SetDefault runs, since the default schemes are built
    // from them.
    env_.Numbering.NumerMies = cxMiesiac_->GetChecked();
    env_.Numbering.PelnyNrMies = cxDwucyfrowy_->GetChecked();
    env_.Numbering.PierwCoMies = cxPierwszyMiesiac_->GetChecked();
    for (model::TNumeracja* scheme : following) {
        scheme->SetDefault();
        scheme->Save();
    }
    // The scheme on show may be among those rebuilt, possibly with fewer parts, so list, fields
    // and example are all refreshed; ShowFields brings the old row back into range.
    if (scheme_)
        ShowFields(lxNumeracja_->currentRow());
}

}  // namespace orv::shell
