/*
 * Runs the acceptance dialog: it offers the target kinds, lays out the number's fields for the
 * chosen kind and decides whether OK may confirm. A change of kind goes through KindChange, which
 * swaps the numbering scheme and its fields and then calls EditChange. An edit of the number or a
 * click on a source comes straight to EditChange, which composes the number, looks for a duplicate
 * and sets the OK button. The constructor already runs this path once, so kind, number and sources
 * can be read from a window that is not shown.
 */
#include "trade/imports/ui/acceptance_window.h"

#include "controls/dropdown/pull_memo3.h"
#include "controls/fields/my_combo_box.h"
#include "controls/fields/numbering_editors.h"
#include "controls/lists/vst_check_list_box.h"
#include "controls/text/qt_text.h"
#include "controls/text/text_room.h"
#include "model/document_kinds.h"
#include "util/lists/string_list.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace orv::trade::ui {

using model::SectionCode;

namespace {

const char* const kSettingsSection = "ostatnie";

}  // namespace

TImportuj::TImportuj(AcceptanceWindowSetup setup, QWidget* parent) : QDialog(parent), setup_(std::move(setup))
{
    BuildWindow();
    kinds_ = ListImportSourceKinds(setup_.GoToList, setup_.Current);
    const int remembered =
        setup_.Settings ? setup_.Settings->ReadInteger(kSettingsSection, AcceptanceChoiceKey(setup_.Current), 0) : 0;
    // Adding the first item moves a combo box from no row to row 0 and signals it; the flag keeps
    // KindChange from running then, before the source list is filled.
    filling_ = true;
    for (SectionCode kind : kinds_)
        ComboBox_->addItem(controls::ToQString(model::DocumentKindName(kind, 0)), static_cast<int>(model::ToInt(kind)));
    ComboBox_->SetItemIndex(AcceptancePreselectedRow(kinds_, remembered, setup_.DirectAcceptance));
    filling_ = false;
    if (!setup_.Sources.empty()) {
        util::TStringList rows;
        for (const std::string& key : setup_.Sources)
            rows.Add(AcceptanceSourceRow(key));
        lxZrodla_->SetItems(rows);
        lxZrodla_->CheckAll(true);
        lxZrodla_->SetItemIndex(0);
        lbZrodla_->show();
        lxZrodla_->show();
    }
    // Called by hand because filling_ silenced the combo box; it comes after the sources are
    // checked, as MayConfirm counts them.
    KindChange();
}

// The scheme comes from setup_.Schemes and can outlive the window, while its callback holds this
// and its fields stand in the window's panel; this body runs before QWidget deletes the child
// widgets.
TImportuj::~TImportuj() { ReleaseScheme(); }

void TImportuj::BuildWindow()
{
    setObjectName("Importuj");
    setWindowTitle(controls::ToQString(AcceptanceCaption(setup_.Current)));
    // The number's fields stand where the window keeps no room for a
    // symbol: it is narrower than the number question of a new document.
    setMinimumSize(345, 101);

    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    LabelPolecenie_ = new QLabel("&Akceptuj na:", this);
    LabelPolecenie_->setObjectName("LabelPolecenie");
    ComboBox_ = new controls::TMyComboBox(this);
    ComboBox_->setObjectName("ComboBox");
    LabelPolecenie_->setBuddy(ComboBox_);
    lbNr_ = new QLabel("&Numer:", this);
    lbNr_->setObjectName("lbNr");
    pnlNr_ = new QWidget(this);
    pnlNr_->setObjectName("pnlNr");
    // The number's fields share the panel's width (the window's less the
    // label's).
    pnlNr_->setMinimumSize(246, 23);
    lbZrodla_ = new QLabel(controls::ToQString(setup_.SourcesLabel + ":"), this);
    lbZrodla_->setObjectName("lbZrodla");
    lxZrodla_ = new controls::TVSTCheckListBox(this);
    lxZrodla_->setObjectName("lxZrodla");
    lbZrodla_->setBuddy(lxZrodla_);
    lbZrodla_->hide();
    lxZrodla_->hide();
    for (QLabel* label : {LabelPolecenie_, lbNr_, lbZrodla_})
        controls::KeepTextRoom(label);
    grid->addWidget(LabelPolecenie_, 0, 0);
    grid->addWidget(ComboBox_, 0, 1);
    grid->addWidget(lbNr_, 1, 0);
    grid->addWidget(pnlNr_, 1, 1);
    grid->addWidget(lbZrodla_, 2, 0, Qt::AlignTop);
    grid->addWidget(lxZrodla_, 2, 1);
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    BtnOk_ = new QPushButton("OK", this);
    BtnOk_->setObjectName("BtnOk");
    BtnAnuluj_ = new QPushButton("Anuluj", this);
    BtnAnuluj_->setObjectName("BtnAnuluj");
    for (QPushButton* button : {BtnOk_, BtnAnuluj_}) {
        // With auto-default off, moving the focus makes neither button the default; EditChange
        // alone sets that mark on OK.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);

    connect(ComboBox_, &QComboBox::currentIndexChanged, this, [this] {
        if (!filling_)
            KindChange();
    });
    connect(lxZrodla_, &controls::TVSTCheckListBox::checkClicked, this, [this] { EditChange(); });
    connect(BtnOk_, &QPushButton::clicked, this, [this] { OkClick(); });
    connect(BtnAnuluj_, &QPushButton::clicked, this, &QDialog::reject);
}

SectionCode TImportuj::GetSelectedKind() const
{
    // A combo box without a current row gives -1, which falls back to the sales invoice. The test
    // for a negative index has to come before the cast to size_t, which would turn -1 into a huge
    // number.
    const int index = ComboBox_->ItemIndex();
    return index >= 0 && static_cast<size_t>(index) < kinds_.size() ? kinds_[static_cast<size_t>(index)]
                                                                    : SectionCode::kSalesInvoice;
}

void TImportuj::ReleaseScheme()
{
    if (!scheme_)
        return;
    // The callback goes before the fields, so clearing them cannot reach EditChange through a
    // half-released scheme.
    scheme_->SetOnChange({});
    scheme_->ClearEditors();
    scheme_ = nullptr;
}

void TImportuj::KindChange()
{
    lbNr_->setText("&Numer:");
    ReleaseScheme();
    if (setup_.Schemes && !kinds_.empty()) {
        scheme_ = &setup_.Schemes->ForKind(GetSelectedKind());
        QWidget* first = controls::LayoutEditors(*scheme_, pnlNr_, 23);
        lbNr_->setBuddy(first);
        const QRect fields = pnlNr_->childrenRect();
        // QRect::right() is the last pixel inside, so the width is one more: fields ending at
        // pixel 299 ask for 300, while fields ending at 180 keep the minimum of 246.
        pnlNr_->setMinimumSize(std::max(246, fields.right() + 1), std::max(23, fields.bottom() + 1));
        const std::string next = setup_.NextNumber ? setup_.NextNumber(GetSelectedKind(), setup_.Date) : "";
        scheme_->FillEditors(next);
        // Set after the fields are filled, so the single EditChange below judges the finished
        // number instead of a half-filled one.
        scheme_->SetOnChange([this](model::TNumeracja&) { EditChange(); });
    }
    EditChange();
}

void TImportuj::EditChange()
{
    numberTaken_ = false;
    number_.clear();
    if (scheme_) {
        const std::string composed = scheme_->ComposeFromEditors();
        std::string found;
        if (store::TBiggerIniFile* headers = setup_.HeaderStore ? setup_.HeaderStore(GetSelectedKind()) : nullptr) {
            util::TStringList keys;
            headers->ReadSections(keys);
            found = scheme_->FindDuplicateNumber(composed, keys, setup_.Date, "", true);
        }
        // A duplicate replaces the composed number with the stored key, so Number() then names an
        // existing document; numberTaken_ tells the two cases apart.
        numberTaken_ = !found.empty();
        number_ = numberTaken_ ? found : composed;
    }
    const bool may = MayConfirm();
    BtnOk_->setEnabled(may);
    BtnOk_->setDefault(may);
}

bool TImportuj::MayConfirm() const
{
    return AcceptanceMayConfirm({.NumberTaken = numberTaken_,
                                 .NumberComplete = scheme_ && scheme_->IsComplete(""),
                                 .SourcesShown = !setup_.Sources.empty(),
                                 .CheckedSources = setup_.Sources.empty() ? 0 : lxZrodla_->CheckedCount()});
}

void TImportuj::OkClick()
{
    if (!MayConfirm())
        return;
    if (!setup_.Sources.empty()) {
        std::vector<std::string> checked;
        // Rows stand in the order of setup_.Sources, so row i is key i; unchecked keys are dropped
        // and Sources() returns the rest.
        for (size_t i = 0; i < setup_.Sources.size(); ++i)
            if (lxZrodla_->GetChecked(static_cast<int>(i)))
                checked.push_back(setup_.Sources[i]);
        setup_.Sources = std::move(checked);
    }
    if (setup_.Settings)
        setup_.Settings->WriteInteger(kSettingsSection, AcceptanceChoiceKey(setup_.Current),
                                      model::ToInt(GetSelectedKind()));
    accept();
}

}  // namespace orv::trade::ui
