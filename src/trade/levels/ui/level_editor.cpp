/*
 * Edits a copy of the price level table through a list and a row of fields, writing each change
 * into the copy at once and its threshold into the caller's list. current_ names the level the
 * fields belong to: VSTClick moves it after checking the level being left, and LoadFields then
 * fills the fields. EditChange carries input the other way and is held off by loading_ while the
 * fields are being filled. Accept sorts the copy and signals the owner, who can read it with
 * Table().
 */
#include "trade/levels/ui/level_editor.h"

#include "controls/fields/my_calc.h"
#include "controls/forms/named_widget.h"
#include "controls/memos/memo2.h"
#include "controls/text/qt_text.h"
#include "platform/win1250.h"
#include "trade/levels/ui/level_choice.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace orv::trade::ui {

using controls::Named;
using controls::ToQString;
using namespace orv::literals;

std::string TooManyLevelsMessage() { return "Maksymalna liczba poziomów to 16."_w; }
std::string OnlyLevelMessage() { return "Jedynego poziomu nie można usunąć."_w; }
std::string DeleteLevelQuestion() { return "Czy na pewno chcesz usunąć wybrany poziom?"_w; }
std::string OwnTableThresholdsHint()
{
    return "Ten dokument ma własną tabelę poziomów cen: progi obrotów zmienia się w dokumencie bez własnej tabeli."_w;
}
std::string RepeatedSurchargeQuestion()
{
    return "Pole dolicz poziomu powtarza się. "_w + "\n\n" + "Czy mimo wszystko chcesz kontynuować?"_w;
}

// BuildFrame has to come first, because LoadFields writes to the widgets it creates.
TPoziomy::TPoziomy(util::UserPrompts& prompts, QWidget* parent) : QGroupBox(parent), prompts_(prompts)
{
    setObjectName("Poziomy");
    setTitle(ToQString("Edycja poziomów cen"_w));
    BuildFrame();
    LoadFields();
}

void TPoziomy::BuildFrame()
{
    auto* layout = new QVBoxLayout(this);
    auto* middle = new QHBoxLayout;
    VST_ = Named<QTreeWidget>(this, "VST");
    VST_->setColumnCount(3);
    VST_->setHeaderLabels({ToQString("Dolicz"), ToQString("Uwagi"), ToQString("Od obrotów"_w)});
    VST_->setRootIsDecorated(false);
    VST_->setSelectionBehavior(QAbstractItemView::SelectRows);
    VST_->setAllColumnsShowFocus(true);
    VST_->header()->setStretchLastSection(false);
    // Room for the captions in either look.
    VST_->header()->setMinimumHeight(VST_->header()->fontMetrics().height() + 8);
    VST_->setColumnWidth(0, 62);
    VST_->setColumnWidth(1, 144);
    VST_->setColumnWidth(2, 92);
    // Shown while turnover thresholds exist.
    VST_->setColumnHidden(2, true);
    VST_->setMinimumSize(220, 110);
    middle->addWidget(VST_, 1);
    auto* buttons = new QVBoxLayout;
    btnDodaj_ = Named<QPushButton>(this, "btnDodaj");
    btnDodaj_->setText(ToQString("Dodaj"));
    // In a QDialog an auto-default button can be pressed by Enter; turned off, Enter in a field
    // does not add a level. The other buttons follow the same rule.
    btnDodaj_->setAutoDefault(false);
    btnUsun_ = Named<QPushButton>(this, "btnUsun");
    btnUsun_->setText(ToQString("Usuń"_w));
    btnUsun_->setAutoDefault(false);
    buttons->addWidget(btnDodaj_);
    buttons->addWidget(btnUsun_);
    buttons->addStretch();
    middle->addLayout(buttons);
    layout->addLayout(middle, 1);

    auto* fields = new QGridLayout;
    edMinus_ = Named<controls::TMyCalc>(this, "edMinus");
    edMinus_->SetDisplayFormat(",0.##%");
    edMinus_->setMinimumWidth(80);
    cbNazwa_ = Named<controls::TMemo2>(this, "cbNazwa");
    cbNazwa_->setMinimumWidth(140);
    cbNazwa_->setFixedHeight(cbNazwa_->OneLineHeight(23));
    cbNazwa_->RememberAs("poziom");
    edOdObrotow_ = Named<controls::TMyCalc>(this, "edOdObrotow");
    auto label = [this](const std::string& text, QWidget* buddy) {
        auto* caption = new QLabel(ToQString(text), this);
        caption->setBuddy(buddy);
        return caption;
    };
    fields->addWidget(label("Dolicz:", edMinus_), 0, 0);
    fields->addWidget(edMinus_, 0, 1);
    fields->addWidget(label("Uwagi:", cbNazwa_), 0, 2);
    fields->addWidget(cbNazwa_, 0, 3);
    lbOdObrotow_ = label("Od obrotów:"_w, edOdObrotow_);
    fields->addWidget(lbOdObrotow_, 1, 0);
    fields->addWidget(edOdObrotow_, 1, 1);
    fields->setColumnStretch(3, 1);
    lbOdObrotow_->hide();
    edOdObrotow_->hide();
    layout->addLayout(fields);

    btnPowrot_ = Named<QPushButton>(this, "btnPowrot");
    btnPowrot_->setText(ToQString("OK - powrót do informacji ogólnych"_w));
    btnPowrot_->setAutoDefault(false);
    layout->addWidget(btnPowrot_);

    connect(btnDodaj_, &QPushButton::clicked, this, [this] { btnDodajClick(); });
    connect(btnUsun_, &QPushButton::clicked, this, [this] { btnUsunClick(); });
    connect(btnPowrot_, &QPushButton::clicked, this, [this] { Accept(); });
    // This signal arrives when the list has already moved to the new row, so VSTClick has to step
    // back before it can check the old level.
    connect(VST_, &QTreeWidget::currentItemChanged, this, [this] { VSTClick(true); });
    connect(VST_, &QTreeWidget::itemDoubleClicked, this, [this] { Accept(); });
    connect(edMinus_, &controls::TMyCalc::changed, this, [this] { EditChange(); });
    connect(cbNazwa_, &QPlainTextEdit::textChanged, this, [this] { EditChange(); });
    // Typing changes the level at once, as a value set from the calculator
    // does.
    connect(edOdObrotow_, &controls::TMyCalc::changed, this, [this] { EditChange(); });
    connect(edMinus_, &QLineEdit::textEdited, this, [this] { EditChange(); });
    connect(edOdObrotow_, &QLineEdit::textEdited, this, [this] { EditChange(); });
}

void TPoziomy::SetThresholds(TPoziomOdObrotowLista* thresholds, bool editable)
{
    // The pointer is kept and never deleted here, so the list must outlive its use by the frame or
    // be replaced by another call. Edits go straight into it, before OK.
    thresholds_ = thresholds;
    thresholdsEditable_ = editable;
    lbOdObrotow_->setVisible(thresholds_ != nullptr);
    edOdObrotow_->setVisible(thresholds_ != nullptr);
    RefreshList();
    LoadFields();
}

void TPoziomy::SetThresholdFormat(const std::string& format) { edOdObrotow_->SetDisplayFormat(format); }

// Called after edits as well as refreshes, since the first threshold entered must reveal the
// column and the loss of the last one must hide it.
void TPoziomy::ShowThresholdColumn() { VST_->setColumnHidden(2, !thresholds_ || thresholds_->Count() == 0); }

void TPoziomy::SetTable(const PriceLevelTable& table)
{
    table_ = table;
    // An index kept from the previous table could point at a different level in this one, so it is
    // dropped before the list and fields are refreshed.
    current_ = -1;
    RefreshList();
    LoadFields();
}

void TPoziomy::FocusList() { VST_->setFocus(); }

void TPoziomy::SelectQuietly(int index)
{
    // Without the blocker the row change would call VSTClick(true), which could ask the user a
    // question or run again inside itself. An index outside the list leaves no current row.
    const QSignalBlocker blocker(VST_);
    VST_->setCurrentItem(index >= 0 && index < VST_->topLevelItemCount() ? VST_->topLevelItem(index) : nullptr);
}

void TPoziomy::RefreshRow(int index)
{
    QTreeWidgetItem* item = VST_->topLevelItem(index);
    if (!item || !table_.Has(index))
        return;
    item->setText(0, ToQString(LevelSurchargeText(table_.Percents[static_cast<size_t>(index)])));
    item->setText(1, ToQString(table_.Names.Strings(index)));
    item->setTextAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
    item->setText(2, thresholds_ ? ToQString(ThresholdText(thresholds_->Threshold(PriceLevelKeyAt(table_, index))))
                                 : QString());
    item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
}

void TPoziomy::RefreshList()
{
    // Clearing and refilling would otherwise report row changes and start a validation halfway
    // through. QSignalBlocker restores the state it found, so the inner one in SelectQuietly does
    // not unblock the list early.
    const QSignalBlocker blocker(VST_);
    VST_->clear();
    for (int i = 0; i < table_.Count(); ++i)
        VST_->addTopLevelItem(new QTreeWidgetItem(VST_));
    for (int i = 0; i < table_.Count(); ++i)
        RefreshRow(i);
    ShowThresholdColumn();
    SelectQuietly(current_);
}

void TPoziomy::ShowLevels(int index)
{
    RefreshList();
    SelectQuietly(index);
    // Reads the row just selected back into current_ and loads the fields, with no check of the
    // level shown before.
    VSTClick(false);
}

void TPoziomy::SelectLevel(int index)
{
    // Signals are left on here, so the change passes through VSTClick(true) as a user's click
    // does. An index outside the list is ignored and does not clear the choice.
    if (index >= 0 && index < VST_->topLevelItemCount())
        VST_->setCurrentItem(VST_->topLevelItem(index));
}

// Makes the list's row the edited level. With level 2 current and row 4 clicked, the list is first
// put back on 2 and ValidateCurrent may ask: on a refusal everything already stands at 2,
// otherwise row 4 is selected again and current_ becomes 4. Callers that have settled the old
// level pass false.
void TPoziomy::VSTClick(bool validate)
{
    const int chosen = VST_->currentItem() ? VST_->indexOfTopLevelItem(VST_->currentItem()) : -1;
    if (validate && chosen != current_) {
        // The level left is checked first; a refusal keeps it chosen.
        SelectQuietly(current_);
        if (!ValidateCurrent())
            return;
        SelectQuietly(chosen);
    }
    current_ = table_.Has(chosen) ? chosen : -1;
    LoadFields();
}

void TPoziomy::LoadFields()
{
    // No level chosen: nothing to edit, and no index outside the table is
    // ever written.
    const bool chosen = table_.Has(current_);
    edMinus_->setEnabled(chosen);
    cbNazwa_->setEnabled(chosen);
    btnUsun_->setEnabled(chosen);
    edOdObrotow_->setEnabled(chosen && thresholdsEditable_);
    // A document with a level table of its own shows the run's thresholds
    // without changing them.
    edOdObrotow_->setToolTip(thresholdsEditable_ ? QString() : ToQString(OwnTableThresholdsHint()));
    // Filling a field can raise its change signal. Without this guard EditChange could store the
    // new level's surcharge together with the remark still displayed from the previous level.
    ++loading_;
    // The table holds the opposite sign of the field: a stored -15 is displayed as 15, and
    // EditChange negates it again on the way back.
    edMinus_->SetValue(chosen ? -table_.Percents[static_cast<size_t>(current_)] : Currency{});
    cbNazwa_->SetWindowText(chosen ? table_.Names.Strings(current_) : std::string());
    edOdObrotow_->SetValue(chosen && thresholds_ ? thresholds_->Threshold(PriceLevelKeyAt(table_, current_))
                                                 : Currency{});
    --loading_;
}

void TPoziomy::EditChange()
{
    if (loading_ > 0 || !table_.Has(current_))
        return;
    // The key is derived from the table's entry, so it must be taken before the two writes below;
    // afterwards the old threshold record could no longer be found.
    const std::string oldKey = PriceLevelKeyAt(table_, current_);
    table_.Percents[static_cast<size_t>(current_)] = -edMinus_->Value();
    table_.Names.SetStrings(current_, cbNazwa_->Text());
    if (thresholds_) {
        // The threshold follows its level to the level's new key.
        const std::string newKey = PriceLevelKeyAt(table_, current_);
        // Rekeying comes before SetThreshold, so the value lands on the moved record and no entry
        // stays under the old key. It also happens when the thresholds are not editable; only the
        // value is then left alone.
        if (newKey != oldKey)
            if (TPoziomOdObrotow* record = thresholds_->Find(oldKey, false))
                record->Key = newKey;
        if (thresholdsEditable_)
            thresholds_->SetThreshold(newKey, edOdObrotow_->Value());
        ShowThresholdColumn();
    }
    // Rewriting one row keeps the selection as it is, which a rebuild of the list on each
    // keystroke would have to restore.
    RefreshRow(current_);
    emit changed();
}

// Compares surcharges only, so two levels at -10 with different remarks still raise the question.
// With no level chosen there is nothing to check and the result is true.
bool TPoziomy::ValidateCurrent()
{
    if (!table_.Has(current_))
        return true;
    const Currency percent = table_.Percents[static_cast<size_t>(current_)];
    bool repeated = false;
    for (int i = 0; i < table_.Count(); ++i)
        repeated = repeated || (i != current_ && table_.Percents[static_cast<size_t>(i)] == percent);
    if (!repeated)
        return true;
    if (prompts_.Show(RepeatedSurchargeQuestion(), util::PromptKind::kWarning, util::PromptButtons::kYesNo) ==
        util::kPromptYes)
        return true;
    edMinus_->setFocus();
    return false;
}

void TPoziomy::btnDodajClick()
{
    // The limit is tested before the validation, so the user is not asked about a repeated
    // surcharge for a level that cannot be added.
    if (table_.Count() >= kMaxPriceLevels) {
        prompts_.Show(TooManyLevelsMessage(), util::PromptKind::kInformation, util::PromptButtons::kOk);
        return;
    }
    if (!ValidateCurrent())
        return;
    // Percents and Names are parallel lists and must grow together, or later indexes would pair a
    // surcharge with the wrong remark. The new level starts at 0; if another level has 0 too, the
    // question comes when this one is left.
    table_.Percents.push_back(Currency{});
    table_.Names.Add("");
    current_ = table_.Count() - 1;
    RefreshList();
    // The level left was validated above, so the new row is loaded without a second check.
    VSTClick(false);
    edMinus_->setFocus();
    emit changed();
}

void TPoziomy::btnUsunClick()
{
    if (table_.Count() <= 1) {
        prompts_.Show(OnlyLevelMessage(), util::PromptKind::kInformation, util::PromptButtons::kOk);
        return;
    }
    if (!table_.Has(current_))
        return;
    if (prompts_.Show(DeleteLevelQuestion(), util::PromptKind::kQuestion, util::PromptButtons::kYesNo) !=
        util::kPromptYes)
        return;
    // The threshold goes first, because its key is computed from the table entry that is erased
    // next.
    if (thresholds_)
        if (TPoziomOdObrotow* record = thresholds_->Find(PriceLevelKeyAt(table_, current_), false))
            thresholds_->DeleteItem(record);
    table_.Percents.erase(table_.Percents.begin() + current_);
    table_.Names.Delete(current_);
    // The following level slides into the freed index and becomes current. After deleting index 3
    // of 4 levels, min(3, 2) selects the new last one.
    current_ = std::min(current_, table_.Count() - 1);
    RefreshList();
    VSTClick(false);
    // The level now chosen is checked as a click on it would.
    ValidateCurrent();
    emit changed();
}

void TPoziomy::Accept()
{
    // A refusal leaves the frame open and the levels unsorted.
    if (!ValidateCurrent())
        return;
    hide();
    // The chosen level stays chosen in its new place.
    const bool chosen = table_.Has(current_);
    // Sorting invalidates current_, so the level is remembered by its content and searched for
    // afterwards. If two levels share both surcharge and remark, the first is taken; their
    // contents are the same.
    const Currency percent = chosen ? table_.Percents[static_cast<size_t>(current_)] : Currency{};
    const std::string name = chosen ? table_.Names.Strings(current_) : std::string();
    SortPriceLevels(table_);
    if (chosen)
        for (int i = 0; i < table_.Count(); ++i)
            if (table_.Percents[static_cast<size_t>(i)] == percent && table_.Names.Strings(i) == name) {
                current_ = i;
                break;
            }
    // Rebuilds the rows in sorted order and selects current_ in its new place. Thresholds need no
    // reordering, since they are looked up by level key and not by position.
    RefreshList();
    emit applied();
    emit closed();
}

}  // namespace orv::trade::ui
