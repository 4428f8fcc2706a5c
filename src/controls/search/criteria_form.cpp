/*
 * Runs the dialog that edits a list of criteria with controls borrowed from a TSzukaczUtilsForm.
 * Prepare records where each control came from, moves it to pnl_ and shows the initial criterion;
 * RestoreControls undoes this. While a criterion is shown, current_ points to it and a timer keeps
 * copying the controls into it, so edits reach the criterion without a separate save. Choosing
 * another row, adding and accepting first pass ValidateCurrent, which can hold the user on the
 * present criterion. SyncWithForm is given this form, whose accessors at the end turn control
 * names into widgets.
 */
#include "controls/search/criteria_form.h"

#include "controls/buttons/fit_button.h"
#include "controls/buttons/my_check_box.h"
#include "controls/dropdown/multi_memo.h"
#include "controls/dropdown/pull_memo3.h"
#include "controls/fields/my_calc.h"
#include "controls/fields/my_combo_box.h"
#include "controls/fields/my_date_time_picker.h"
#include "controls/forms/my_dialogs.h"
#include "controls/labels/control_layout.h"
#include "controls/labels/my_label.h"
#include "controls/lists/vst_list_box.h"
#include "controls/memos/mem_utils.h"
#include "controls/search/criteria_controls_form.h"
#include "controls/text/qt_text.h"
#include "platform/win1250.h"

#include <QKeyEvent>
#include <QShowEvent>

#include <algorithm>

namespace orv::controls {

using namespace orv::literals;
using model::TSzukacz;
namespace names = model::criteria_controls;

namespace {

// The sizes fit together: 1004 - 810 - 3 * 8 leaves 170 for the list, and 8 + 442 + 8 + 25 + 8
// gives the height of 491 with buttons 25 pixels high.
constexpr int kClientWidth = 1004;
constexpr int kClientHeight = 491;
constexpr int kPanelWidth = 810;
constexpr int kPanelHeight = 442;
constexpr int kMargin = 8;

// The layout of the borrowed fields: four columns, labels at least 23
// pixels high, fields at least 15.
constexpr int kColumns = 4;
// The label height goes to the layout as it is, while the control height is only a floor that
// Prepare raises for taller fields.
constexpr int kLabelHeight = 23;
constexpr int kControlHeight = 15;

TPullMemo3* NewRepositoryMemo(QWidget* parent, const char* name, const char* memID)
{
    auto* memo = new TPullMemo3(parent);
    memo->setObjectName(name);
    memo->SetBtnVisible(false);
    memo->SetWordWrap(false);
    memo->SetMem(true);
    memo->SetMemID(memID);
    return memo;
}

// The field must already exist, because the label stores it as its focus control.
TMyLabel* NewLabel(QWidget* parent, const char* name, const std::string& caption, QWidget* field)
{
    auto* label = new TMyLabel(caption, parent);
    label->setObjectName(name);
    label->SetFocusControl(field);
    return label;
}

}  // namespace

TSzukaczForm::TSzukaczForm(TSzukaczUtilsForm& host, util::UserPrompts& prompts, QWidget* parent)
    : TMyForm(parent), host_(host), prompts_(prompts), lxSzukacze_(new TVSTListBox(this)),
      btnDodaj_(new TFitButton("Dodaj", this)), btnUsun_(new TFitButton("Usuń"_w, this)),
      btnOK_(new TFitButton("OK", this)), btnCancel_(new TFitButton("Anuluj", this)), pnl_(new QWidget(this)),
      pnlRepozytorium_(new QWidget(this))
{
    setObjectName("SzukaczForm");
    setWindowTitle(ToQString("Edycja kryteriów"_w));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);

    lxSzukacze_->setObjectName("lxSzukacze");
    lxSzukacze_->SetItemHeight(18);
    connect(lxSzukacze_, &TVSTListBox::rowClicked, this, [this] { ListClicked(); });
    // The filter sits on the list alone, so Insert and Delete keep their usual meaning in the text
    // fields.
    lxSzukacze_->installEventFilter(this);
    connect(lxSzukacze_, &QAbstractItemView::doubleClicked, this, [this] { Accept(); });

    btnDodaj_->setObjectName("btnDodaj");
    btnUsun_->setObjectName("btnUsun");
    btnOK_->setObjectName("btnOK");
    btnCancel_->setObjectName("btnCancel");
    // In a dialog Qt makes push buttons auto-default, so a focused button would take over Enter.
    // Turning that off for all four leaves OK as the one button Enter presses.
    btnOK_->setDefault(true);
    btnOK_->setAutoDefault(false);
    for (TFitButton* button : {btnDodaj_, btnUsun_, btnCancel_})
        button->setAutoDefault(false);
    connect(btnDodaj_, &QPushButton::clicked, this, [this] { AddCriterion(); });
    connect(btnUsun_, &QPushButton::clicked, this, [this] { DeleteCriterion(); });
    connect(btnOK_, &QPushButton::clicked, this, [this] { Accept(); });
    // Edits are written into the criteria while the user types, so this only reports mrCancel and
    // rolls nothing back.
    connect(btnCancel_, &QPushButton::clicked, this, [this] { done(mrCancel); });

    pnl_->setObjectName("pnl");
    pnl_->hide();
    // A hidden home for the form's own name and word fields. Prepare borrows them from here just
    // as it borrows the host's controls, and RestoreControls returns them here.
    pnlRepozytorium_->setObjectName("pnlRepozytorium");
    pnlRepozytorium_->hide();
    cbNazwa_ = NewRepositoryMemo(pnlRepozytorium_, "cbNazwa", "sznaz");
    cbSzukaj_ = NewRepositoryMemo(pnlRepozytorium_, "cbSzukaj", "szszu");
    lbNazwa_ = NewLabel(pnlRepozytorium_, "lbNazwa", "Nazwa kryteriów:"_w, cbNazwa_);
    lbSzukaj_ = NewLabel(pnlRepozytorium_, "lbSzukaj", "Ze słowami:"_w, cbSzukaj_);
    for (TPullMemo3* memo : {cbNazwa_, cbSzukaj_})
        memo->resize(180, memo->height());

    // With 10 milliseconds between copies, a criterion's name in the list follows the typing
    // almost at once.
    tmChange_.setInterval(10);
    connect(&tmChange_, &QTimer::timeout, this, [this] { CopyFormToCriterion(); });

    // The least sizes of the layout; buttons grow to their captions.
    int buttonHeight = 25;
    for (TFitButton* button : {btnDodaj_, btnUsun_, btnOK_, btnCancel_})
        buttonHeight = std::max(buttonHeight, button->sizeHint().height());
    const int buttonTop = kMargin + kPanelHeight + kMargin;
    // The window grows when the style needs taller buttons: a button height of 30 gives 458 + 30 +
    // 8 = 496 instead of 491.
    const int clientHeight = std::max(kClientHeight, buttonTop + buttonHeight + kMargin);
    const int listWidth = kClientWidth - kPanelWidth - 3 * kMargin;
    lxSzukacze_->setGeometry(kMargin, kMargin, listWidth, kPanelHeight);
    pnl_->setGeometry(kClientWidth - kMargin - kPanelWidth, kMargin, kPanelWidth, kPanelHeight);
    auto width = [](TFitButton* button) { return std::max(75, button->sizeHint().width()); };
    btnDodaj_->setGeometry(kMargin, buttonTop, width(btnDodaj_), buttonHeight);
    // QRect::right() is the last pixel inside, hence the + 1 before the gap of 6: a button at 8
    // that is 75 wide ends at 82, so the next starts at 89.
    btnUsun_->setGeometry(btnDodaj_->geometry().right() + 1 + 6, buttonTop, width(btnUsun_), buttonHeight);
    // The right-hand pair is placed from the right edge: with both 75 wide, Cancel starts at 921
    // and OK at 840.
    const int cancelLeft = kClientWidth - kMargin - width(btnCancel_);
    btnCancel_->setGeometry(cancelLeft, buttonTop, width(btnCancel_), buttonHeight);
    btnOK_->setGeometry(cancelLeft - 6 - width(btnOK_), buttonTop, width(btnOK_), buttonHeight);
    setFixedSize(kClientWidth, clientHeight);
    setTabOrder(lxSzukacze_, pnl_);
    setTabOrder(pnl_, btnDodaj_);
    setTabOrder(btnDodaj_, btnUsun_);
    setTabOrder(btnUsun_, btnOK_);
    setTabOrder(btnOK_, btnCancel_);
}

// The borrowed controls have to leave pnl_ before the base destructor deletes its children, or the
// host would lose them.
TSzukaczForm::~TSzukaczForm() { RestoreControls(); }

// ---- Preparing and giving back ------------------------------------------------------------

void TSzukaczForm::Prepare(model::TSzukaczeLista& list, TSzukacz* initial)
{
    // Controls still borrowed from an earlier call go home first; otherwise pnl_ would be recorded
    // below as their former parent.
    RestoreControls();
    list_ = &list;
    initial_ = initial;
    SetHelpContext(list.GetHelpContext(false));
    // Empties the category and folder fields, so it runs while current_ is null and before
    // ShowCriterion fills them. No criterion can pick up the empty values.
    host_.PrepareFor(list.GetKindCode());

    std::vector<QWidget*> items;
    // A name that finds no control, or a control without a partner, is left out of the layout.
    for (const std::string& name : list.CreateControlList()) {
        QWidget* item = FindControl(name);
        QWidget* partner = item ? LabelPartner(item) : nullptr;
        if (!item || !partner)
            continue;
        // Recorded before anything is changed: the move below alters parent and position, and the
        // accelerator step works on the captions.
        borrowed_.push_back({.Item = item,
                             .Partner = partner,
                             .FormerParent = item->parentWidget(),
                             .ItemPos = item->pos(),
                             .PartnerPos = partner->pos(),
                             .Caption = ItemCaption(item),
                             .WasHidden = item->isHidden()});
        items.push_back(item);
    }
    MoveControlsToParent(items, pnl_, true);
    int controlHeight = kControlHeight;
    // A field 23 pixels high raises the least height to 17, while fields up to 21 pixels leave it
    // at 15.
    for (QWidget* item : items) {
        // Qt hides a widget when its parent changes, so both need an explicit show. Nothing
        // appears yet, since pnl_ itself stays hidden until ShowCriterion.
        item->show();
        LabelPartner(item)->show();
        // A field stands 6 pixels under its label and the next row 6 pixels
        // under the field's least height: taller fields push the rows apart.
        controlHeight = std::max(controlHeight, LabelPartner(item)->height() - 6);
    }
    ArrangeLabeledControlsInColumns(pnl_, kColumns, 0, kLabelHeight, controlHeight);
    AssignAcceleratorKeys(pnl_, {.Labels = true, .CheckBoxes = true});

    lxSzukacze_->Items() = list.GetCaptions(false);
    lxSzukacze_->RefreshItems();
    // A null initial, or one that is not in the list, gives -1; the dialog then opens with no row
    // selected and the panel hidden.
    const int row = RowOf(initial);
    SelectRow(row);
    ShowCriterion(row >= 0 ? initial : nullptr);
}

void TSzukaczForm::RestoreControls()
{
    // The copying stops and current_ is cleared before any control moves, so no later tick can
    // write half-returned controls into a criterion.
    tmChange_.stop();
    current_ = nullptr;
    pnl_->hide();
    for (auto it = borrowed_.rbegin(); it != borrowed_.rend(); ++it) {
        // A record with a null pointer is skipped as a whole, and the remaining controls still go
        // back.
        if (!it->Item || !it->Partner || !it->FormerParent)
            continue;
        SetItemCaption(it->Item, it->Caption);
        // The order matters: setParent puts the widget at (0, 0) of the new parent and hides it,
        // so position and visibility are restored afterwards.
        it->Item->setParent(it->FormerParent);
        it->Partner->setParent(it->FormerParent);
        it->Item->move(it->ItemPos);
        it->Partner->move(it->PartnerPos);
        it->Item->setHidden(it->WasHidden);
        it->Partner->setHidden(it->WasHidden);
    }
    borrowed_.clear();
    // The rows carry pointers to the criteria, so they are dropped together with list_ and may not
    // outlive the list's use here.
    lxSzukacze_->Items().Clear();
    lxSzukacze_->RefreshItems();
    list_ = nullptr;
    initial_ = nullptr;
}

// A borrowed item that is neither label nor check box gives an empty caption, which SetItemCaption
// later ignores, so the pair stays harmless for other widgets.
std::string TSzukaczForm::ItemCaption(const QWidget* item) const
{
    if (const auto* label = qobject_cast<const TMyLabel*>(item))
        return label->Caption();
    if (const auto* box = qobject_cast<const TMyCheckBox*>(item))
        return box->Caption();
    return {};
}

void TSzukaczForm::SetItemCaption(QWidget* item, const std::string& caption)
{
    if (auto* label = qobject_cast<TMyLabel*>(item))
        label->SetCaption(caption);
    else if (auto* box = qobject_cast<TMyCheckBox*>(item))
        box->SetCaption(caption);
}

// ---- The shown criterion --------------------------------------------------------------------

int TSzukaczForm::RowOf(const TSzukacz* criterion) const
{
    // Without this check a null criterion would match a row that has no object.
    if (!criterion)
        return -1;
    const util::TStringList& items = lxSzukacze_->Items();
    // Rows are matched by pointer, since captions may repeat and a newly added criterion starts
    // with an empty one.
    for (int i = 0; i < items.Count(); ++i)
        if (items.Objects(i) == criterion)
            return i;
    return -1;
}

void TSzukaczForm::SelectRow(int row)
{
    // While the flag is set, ListClicked ignores signals from the list, so moving the selection in
    // code never switches the criterion.
    selecting_ = true;
    lxSzukacze_->SetItemIndex(row);
    selecting_ = false;
}

void TSzukaczForm::ShowCriterion(TSzukacz* criterion)
{
    // The old texts have to be remembered before the sync below overwrites them. DeleteCriterion
    // and RestoreControls clear current_ first, so nothing is remembered for the criterion they
    // drop.
    if (current_) {
        RememberPullMemoText(*cbNazwa_);
        RememberPullMemoText(*cbSzukaj_);
    }
    current_ = criterion;
    if (!criterion) {
        tmChange_.stop();
        pnl_->hide();
        return;
    }
    // The controls are filled before the timer is started, so the first copy returns this
    // criterion's own values and not those of the one shown before.
    criterion->SyncWithForm(*this, model::SyncDirection::kToForm);
    pnl_->show();
    tmChange_.start();
}

void TSzukaczForm::CopyFormToCriterion()
{
    if (!current_)
        return;
    current_->SyncWithForm(*this, model::SyncDirection::kFromForm);
    // This runs on every tick, so the row is changed and repainted only when the name really
    // differs.
    const int row = RowOf(current_);
    if (row >= 0 && lxSzukacze_->Items()[row] != current_->Nazwa) {
        lxSzukacze_->Items().SetStrings(row, current_->Nazwa);
        lxSzukacze_->InvalidateItem(row);
    }
}

bool TSzukaczForm::ValidateCurrent()
{
    // With nothing shown there is nothing to check, and the caller may go on.
    if (!current_ || !list_)
        return true;
    // The last tick may be up to an interval old, so the newest input is copied before the check.
    CopyFormToCriterion();
    const std::string message = list_->ValidationMessage(*current_);
    if (message.empty())
        return true;
    // On a click the list has already moved to the new row. If row 0 is being edited and row 2 is
    // clicked, target is 2, row 0 is selected again during the question, and only Yes brings row 2
    // back.
    const int target = lxSzukacze_->ItemIndex();
    SelectRow(RowOf(current_));
    const int answer = prompts_.Show(message + "\n\nCzy mimo wszystko chcesz kontynuować?"_w,
                                     util::PromptKind::kWarning, util::PromptButtons::kYesNo, {.DefaultIndex = 1});
    if (answer == util::kPromptYes) {
        SelectRow(target);
        return true;
    }
    // Any answer but Yes keeps the current criterion selected and puts the focus in its name
    // field.
    SafeSetFocus(cbNazwa_->GetMemo());
    return false;
}

void TSzukaczForm::ListClicked()
{
    if (selecting_)
        return;
    TSzukacz* chosen = nullptr;
    const int row = lxSzukacze_->ItemIndex();
    if (row >= 0)
        chosen = static_cast<TSzukacz*>(lxSzukacze_->Items().Objects(row));
    // A click on the row already shown must not refill the controls or ask the validation question
    // again.
    if (chosen == current_)
        return;
    // On refusal ValidateCurrent has already put the selection back, so there is nothing to undo
    // here.
    if (!ValidateCurrent())
        return;
    // Has to come before ShowCriterion, which replaces the contents of the fields being saved.
    RememberEntries();
    ShowCriterion(chosen);
}

// ---- Buttons and keys ---------------------------------------------------------------------------

void TSzukaczForm::AddCriterion()
{
    if (!list_ || !ValidateCurrent())
        return;
    RememberEntries();
    TSzukacz* added = list_->AddCriterion();
    // The row starts without a caption; CopyFormToCriterion fills it in as soon as the criterion
    // has a name.
    lxSzukacze_->Items().AddObject(std::string(), added);
    lxSzukacze_->RefreshItems();
    SelectRow(RowOf(added));
    ShowCriterion(added);
    SafeSetFocus(cbNazwa_->GetMemo());
}

// Acts on the selected row and skips validation, since a criterion about to be removed need not be
// complete.
void TSzukaczForm::DeleteCriterion()
{
    const int row = lxSzukacze_->ItemIndex();
    if (!list_ || row < 0)
        return;
    auto* criterion = static_cast<TSzukacz*>(lxSzukacze_->Items().Objects(row));
    const std::string question = "Czy na pewno chcesz usunąć kryteria „"_w + criterion->Nazwa + "”?"_w;
    if (prompts_.Show(question, util::PromptKind::kQuestion, util::PromptButtons::kYesNo) != util::kPromptYes)
        return;
    // Detached before the deletion, because the next tick would otherwise use a criterion that no
    // longer exists.
    if (criterion == current_) {
        tmChange_.stop();
        current_ = nullptr;
        pnl_->hide();
    }
    // The row goes before the criterion itself, so the list never holds a pointer to a deleted
    // object. Afterwards no row is selected.
    lxSzukacze_->Items().Delete(row);
    lxSzukacze_->RefreshItems();
    SelectRow(-1);
    list_->DeleteCriterion(criterion);
}

void TSzukaczForm::Accept()
{
    if (!ValidateCurrent())
        return;
    // The criterion already holds the input, so accepting only has to remember the entries and
    // close with mrOk.
    RememberEntries();
    done(mrOk);
}

void TSzukaczForm::RememberEntries()
{
    // Without a memory object the entries are simply not kept. Saving precedes the reset, and both
    // cover the fields on pnl_.
    if (TMemUtils* memory = MemUtils()) {
        memory->SaveMems(pnl_, TMemoSelection::msChildren);
        memory->ResetMems(pnl_, TMemoSelection::msChildren);
    }
}

bool TSzukaczForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lxSzukacze_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only the bare keys count; with Ctrl or Shift held the event passes on to the list as
        // usual.
        if (key->modifiers() == Qt::NoModifier && key->key() == Qt::Key_Insert) {
            AddCriterion();
            return true;
        }
        if (key->modifiers() == Qt::NoModifier && key->key() == Qt::Key_Delete) {
            DeleteCriterion();
            return true;
        }
    }
    return TMyForm::eventFilter(watched, event);
}

void TSzukaczForm::showEvent(QShowEvent* event)
{
    TMyForm::showEvent(event);
    // The zero timer puts the focus request behind the events of showing the window. The list is
    // the context object, so the call is dropped if the list is gone by then.
    QTimer::singleShot(0, lxSzukacze_, [this] { lxSzukacze_->setFocus(); });
}

// ---- The controls by name --------------------------------------------------------------------

QWidget* TSzukaczForm::FindControl(std::string_view name) const
{
    // The form's own four widgets are tried before the host's. The name is compared with its
    // length, because a string_view need not end in a zero byte.
    for (QWidget* own : {static_cast<QWidget*>(lbNazwa_), static_cast<QWidget*>(cbNazwa_),
                         static_cast<QWidget*>(lbSzukaj_), static_cast<QWidget*>(cbSzukaj_)})
        if (own->objectName().toLatin1() == QByteArray(name.data(), static_cast<qsizetype>(name.size())))
            return own;
    return host_.Control(name);
}

// The accessors from here on share one rule: for an unknown name or a control of another type,
// reading gives an empty, false, -1 or zero value and writing does nothing.
std::string TSzukaczForm::Text(std::string_view control) const
{
    const auto* memo = qobject_cast<TPullMemo3*>(FindControl(control));
    return memo ? memo->GetText() : std::string();
}

void TSzukaczForm::SetText(std::string_view control, std::string_view text)
{
    if (auto* memo = qobject_cast<TPullMemo3*>(FindControl(control)))
        memo->SetText(std::string(text));
}

bool TSzukaczForm::Checked(std::string_view control) const
{
    const auto* box = qobject_cast<QCheckBox*>(FindControl(control));
    return box && box->isChecked();
}

void TSzukaczForm::SetChecked(std::string_view control, bool checked)
{
    if (auto* box = qobject_cast<QCheckBox*>(FindControl(control)))
        box->setChecked(checked);
}

int TSzukaczForm::ItemIndex(std::string_view control) const
{
    const auto* combo = qobject_cast<TMyComboBox*>(FindControl(control));
    return combo ? combo->ItemIndex() : -1;
}

void TSzukaczForm::SetItemIndex(std::string_view control, int index)
{
    // An index outside the items clears the choice: a combo with three items takes 0 to 2, while 3
    // becomes -1.
    if (auto* combo = qobject_cast<TMyComboBox*>(FindControl(control)))
        combo->SetItemIndex(index >= 0 && index < combo->count() ? index : -1);
}

util::TStringList TSzukaczForm::Values(std::string_view control) const
{
    // Goes to the host's MultiMemo, because FindControl would give the TPullMemo2 around the memo,
    // which has no part in the exchange of values here.
    const TMultiMemo* memo = host_.MultiMemo(control);
    return memo ? memo->Values() : util::TStringList();
}

void TSzukaczForm::SetValues(std::string_view control, const util::TStringList& values)
{
    if (TMultiMemo* memo = host_.MultiMemo(control))
        memo->SetValues(values);
}

Currency TSzukaczForm::Amount(std::string_view control) const
{
    // A zero result does not tell an empty amount from a missing control, so callers need the
    // right name.
    const auto* calc = qobject_cast<TMyCalc*>(FindControl(control));
    return calc ? calc->Value() : Currency();
}

void TSzukaczForm::SetAmount(std::string_view control, Currency value)
{
    if (auto* calc = qobject_cast<TMyCalc*>(FindControl(control)))
        calc->SetValue(value);
}

DateTime TSzukaczForm::Date(std::string_view control) const
{
    const auto* picker = qobject_cast<TMyDateTimePicker*>(FindControl(control));
    return picker ? picker->Date() : DateTime(0);
}

void TSzukaczForm::SetDate(std::string_view control, DateTime date)
{
    if (auto* picker = qobject_cast<TMyDateTimePicker*>(FindControl(control)))
        picker->SetDate(date);
}

}  // namespace orv::controls
