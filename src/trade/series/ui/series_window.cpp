/*
 * Shows and edits the recipients held by a SeriesRecipients object, which stays the owner of the
 * rows, the edited row and its text. The widgets mirror it: typing goes into the object first and
 * then into the list, while ShowRows and EditRow copy its state back. filling_ is set during those
 * copies so that the widgets' own signals are not taken for the user's actions. Commands that
 * leave the edited row validate it first, and Accept fills chosen_ for the caller only after the
 * last question is answered Yes.
 */
#include "trade/series/ui/series_window.h"

#include "controls/dropdown/pull_memo3.h"
#include "controls/folders/combo_down.h"
#include "controls/folders/tree_combo.h"
#include "controls/forms/my_dialogs.h"
#include "controls/system/form_placement.h"
#include "controls/text/qt_text.h"
#include "controls/text/text_room.h"
#include "platform/win1250.h"
#include "trade/series/series_choices.h"
#include "util/errors.h"
#include "util/text/text_helpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace orv::trade::ui {

using namespace orv::literals;
using controls::FromQString;
using controls::ToQString;

namespace {

// The buddy gives the label's & letter its effect: the shortcut moves the focus to that widget.
QLabel* MakeLabel(const char* name, const std::string& text, QWidget* buddy, QWidget* parent)
{
    auto* label = new QLabel(ToQString(text), parent);
    label->setObjectName(name);
    label->setBuddy(buddy);
    controls::KeepTextRoom(label);
    return label;
}

QPushButton* MakeButton(const char* name, const std::string& text, QWidget* parent)
{
    auto* button = new QPushButton(ToQString(text), parent);
    button->setObjectName(name);
    return button;
}

}  // namespace

void DialogSeriesPrompts::Warn(const std::string& text)
{
    prompts_.Show(text, util::PromptKind::kWarning, util::PromptButtons::kOk);
}

bool DialogSeriesPrompts::Ask(const std::string& text, const std::string& checkCaption, bool& checked)
{
    // checked works both ways: it sets the box's first state and receives its last one, even when
    // the answer is No.
    const util::PromptResult answer = prompts_.Ask(text, util::PromptKind::kQuestion, util::PromptButtons::kYesNo,
                                                   {.CheckCaption = checkCaption, .CheckStartsTicked = checked});
    checked = answer.CheckTicked;
    return answer.Button == util::kPromptYes;
}

std::optional<std::string> DialogSeriesPrompts::TryAskListName(const std::string& current)
{
    const std::optional<std::string> name =
        prompts_.AskValue({.Caption = "Zapisz listę"_w,
                           .Prompt = "Podaj nazwę listy:"_w,
                           .Value = current,
                           .Accepts = [](const std::string& value) { return !value.empty(); },
                           .KeepLetterCase = true});
    if (!name)
        return std::nullopt;
    // Reserved characters are replaced after the dialog closes, so the returned name can differ
    // from what was typed. Callers have to use the returned one.
    return util::ReplaceReservedChars(*name);
}

// Members are initialised in the order the class declares them, so allNames_ has taken over names
// before names_ is copied from it. Swapping the two declarations would leave names_ copied from an
// unfilled vector.
TSeria::TSeria(SeriesRecipients& recipients, SeriesPrompts& prompts, std::vector<std::string> names,
               SeriesWindowOptions options, QWidget* parent)
    : QDialog(parent), recipients_(recipients), prompts_(prompts), allNames_(std::move(names)), names_(allNames_),
      options_(std::move(options))
{
    setObjectName("Seria");
    setWindowTitle("Seria Faktur");
    setMinimumSize(699, 674);
    recipients_.SetModelCounterparty(options_.ModelCounterparty);

    lxOdbiorcy_ = new QListWidget(this);
    lxOdbiorcy_->setObjectName("lxOdbiorcy");
    lxOdbiorcy_->installEventFilter(this);
    cbOdbiorca_ = new QComboBox(this);
    cbOdbiorca_->setObjectName("cbOdbiorca");
    cbOdbiorca_->setEditable(true);
    // Enter in the field must not add the typed text to the offered names; those come from names_
    // alone.
    cbOdbiorca_->setInsertPolicy(QComboBox::NoInsert);
    ShowOfferedNames();

    auto* btnDodaj = MakeButton("btnDodaj", "&Dodaj", this);
    // Enter adds a row and does not close the window. The other buttons lose autoDefault below,
    // since a focused one would otherwise take over Enter.
    btnDodaj->setDefault(true);
    btnDodaj->setAutoDefault(true);
    auto* btnUsun = MakeButton("btnUsun", "&Usuń"_w, this);
    // One button serves both cases: AddAll adds names_, which is the picked folder's companies
    // with a picker and the whole list without one.
    const bool folders = options_.CompanyFolders != nullptr;
    auto* btnDodajFolder = MakeButton("btnDodajFolder", folders ? "Dodaj &folder" : "&Wszyscy", this);
    btnMojaLista_ = MakeButton("btnMojaLista", "&Zapisane listy", this);
    pmMojaLista_ = new QMenu(this);
    pmMojaLista_->setObjectName("pmMojaLista");
    cxPrzelewy_ = new QCheckBox(ToQString("Drukuj również &przelewy"_w), this);
    cxPrzelewy_->setObjectName("cxPrzelewy");
    cxPrzelewy_->setVisible(options_.TransfersOn);
    // A stored setting takes the place of the state passed in the options. With the transfers
    // section off neither counts, and the hidden box stays unticked.
    if (options_.TransfersOn && options_.Settings)
        options_.PrintTransfers = ReadSeriesPrintsTransfers(*options_.Settings);
    cxPrzelewy_->setChecked(options_.TransfersOn && options_.PrintTransfers);
    auto* btnOK = MakeButton("btnOK", "&OK", this);
    auto* btnCancel = MakeButton("btnCancel", "Anuluj", this);
    for (QPushButton* button : {btnUsun, btnDodajFolder, btnMojaLista_, btnOK, btnCancel})
        button->setAutoDefault(false);

    auto* grid = new QGridLayout(this);
    grid->addWidget(MakeLabel("lbCaptionOdbiorcy", "&Lista odbiorców:"_w, lxOdbiorcy_, this), 0, 0, 1, 2);
    grid->addWidget(lxOdbiorcy_, 1, 0, 1, 2);
    auto* side = new QVBoxLayout;
    for (QPushButton* button : {btnDodaj, btnUsun, btnDodajFolder, btnMojaLista_})
        side->addWidget(button);
    side->addStretch(1);
    grid->addLayout(side, 1, 2);
    grid->addWidget(MakeLabel("lbOdbiorca", "Od&biorca:", cbOdbiorca_, this), 2, 0);
    // With company folders the folder picker stands left of the recipient.
    auto* recipientRow = new QHBoxLayout;
    recipientRow->setSpacing(6);
    if (folders) {
        cbCombo_ = new controls::TPullMemo3(this);
        cbCombo_->setObjectName("cbCombo");
        cbCombo_->setMinimumWidth(180);
        if (!options_.FolderPrompts)
            throw util::AssertionFailed();
        fCombo_ = std::make_unique<controls::TTreeCombo>(*options_.FolderPrompts);
        fCombo_->setObjectName("FCombo");
        fCombo_->SetTree(options_.CompanyFolders);
        fCombo_->SetAllText("Wszystkie");
        fCombo_->SetMemo(cbCombo_);
        fCombo_->SetFolder("");
        // The signals are connected after the first SetFolder, so setting up the picker cannot run
        // FolderLeft.
        connect(fCombo_.get(), &controls::TTreeCombo::exited, this, [this] { FolderLeft(); });
        connect(fCombo_.get(), &controls::TTreeCombo::changed, this, [this] { FolderLeft(); });
        recipientRow->addWidget(cbCombo_);
    }
    recipientRow->addWidget(cbOdbiorca_, 1);
    grid->addLayout(recipientRow, 2, 1);
    grid->addWidget(cxPrzelewy_, 3, 0, 1, 2);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(btnOK);
    bottom->addWidget(btnCancel);
    grid->addLayout(bottom, 4, 0, 1, 3);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(1, 1);

    connect(btnDodaj, &QPushButton::clicked, this, &TSeria::Add);
    connect(btnUsun, &QPushButton::clicked, this, &TSeria::Remove);
    connect(btnDodajFolder, &QPushButton::clicked, this, &TSeria::AddAll);
    // The menu is built anew at each opening, so it shows lists saved or used since the last time.
    connect(btnMojaLista_, &QPushButton::clicked, this,
            [this] { RebuildListMenu()->popup(btnMojaLista_->mapToGlobal(QPoint(0, btnMojaLista_->height()))); });
    connect(btnOK, &QPushButton::clicked, this, &TSeria::Accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(lxOdbiorcy_, &QListWidget::currentRowChanged, this, &TSeria::RowClicked);
    // Each keystroke updates the edited row at once, so there is no separate step to commit the
    // text. The list item is written from the stored, trimmed text: typing "Abc " gives the row
    // "Abc". Changes made by the code itself are skipped through filling_.
    connect(cbOdbiorca_, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        if (filling_)
            return;
        recipients_.SetEditedText(util::Trim(FromQString(text)));
        // A negative row means that none is being edited; then only the stored text changes.
        if (recipients_.EditedRow() >= 0)
            if (QListWidgetItem* item = lxOdbiorcy_->item(recipients_.EditedRow()))
                item->setText(ToQString(recipients_.EditedText()));
    });

    // The rows are started last, when the widgets and connections that ShowRows works with exist.
    recipients_.Start();
    ShowRows();
}

// Defined here because the header only forward-declares TTreeCombo, and destroying the unique_ptr
// needs the complete type.
TSeria::~TSeria() = default;

std::string TSeria::PickedFolder() const { return fCombo_ ? fCombo_->GetFolder() : std::string(); }

void TSeria::PickFolder(const std::string& folder)
{
    if (!fCombo_)
        return;
    fCombo_->SetFolder(folder);
    FolderLeft();
}

void TSeria::FolderLeft()
{
    if (!fCombo_)
        return;
    // The typed text is checked before GetFolder is read, so the filter below uses the folder as
    // it stands after the check.
    fCombo_->CheckText(true);
    // The filter starts from allNames_, not from the current names_. Otherwise moving from one
    // folder to another would only ever narrow the list.
    names_ = OfferedRecipients(options_.CompanyFolders, fCombo_->GetFolder(), allNames_);
    ShowOfferedNames();
}

void TSeria::ShowOfferedNames()
{
    // The field's text stays as it was.
    const bool filling = filling_;
    // The former value is put back at the end instead of false, so a caller that has already set
    // filling_ keeps its protection. Clearing and refilling the box changes its text, and
    // unguarded that would overwrite the edited row.
    filling_ = true;
    const QString text = cbOdbiorca_->currentText();
    cbOdbiorca_->clear();
    for (const std::string& name : names_)
        cbOdbiorca_->addItem(ToQString(name));
    cbOdbiorca_->setEditText(text);
    filling_ = filling;
}

bool TSeria::PrintTransfers() const { return options_.TransfersOn && cxPrzelewy_->isChecked(); }

void TSeria::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The size is fitted to the monitor on the first show only; later shows keep the size the
    // window has.
    if (!fitted_) {
        fitted_ = true;
        controls::FitFormToMonitor(this);
    }
    cbOdbiorca_->setFocus();
}

bool TSeria::eventFilter(QObject* watched, QEvent* event)
{
    // Insert and Delete act as the add and remove buttons while the list has the focus. Returning
    // true keeps the key from the list's own handling.
    if (watched == lxOdbiorcy_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Insert) {
            Add();
            return true;
        }
        if (key == Qt::Key_Delete) {
            Remove();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Returns true when the rows object finds no problem. Otherwise the edited row is shown before the
// warning, so the user sees which one is meant, and the focus goes to the field once the warning
// is closed.
bool TSeria::Validate(RecipientCheck check)
{
    const std::optional<std::string> problem = recipients_.FindProblem(check);
    if (!problem)
        return true;
    EditRow(recipients_.EditedRow());
    prompts_.Warn(*problem);
    cbOdbiorca_->setFocus();
    return false;
}

// Clearing and filling the list moves its current row, which would reach RowClicked as if the user
// had clicked; filling_ stops that. EditRow then restores the selection and the field from the
// rows object.
void TSeria::ShowRows()
{
    filling_ = true;
    lxOdbiorcy_->clear();
    for (const std::string& row : recipients_.Rows())
        lxOdbiorcy_->addItem(ToQString(row));
    filling_ = false;
    EditRow(recipients_.EditedRow());
}

void TSeria::EditRow(int row)
{
    // The rows object takes the row first, and both widgets are then set from what it reports, not
    // from the argument.
    recipients_.SetEditedRow(row);
    filling_ = true;
    lxOdbiorcy_->setCurrentRow(recipients_.EditedRow());
    cbOdbiorca_->setEditText(ToQString(recipients_.EditedText()));
    filling_ = false;
}

void TSeria::RowClicked(int row)
{
    // Selections made by the code, a click on the row already edited and the -1 of an empty
    // selection need no action.
    if (filling_ || row == recipients_.EditedRow() || row < 0)
        return;
    // The list has already moved when this runs. If row 2 is being edited, row 5 is clicked and
    // the check fails, the selection goes back to row 2 and its text stays in the field.
    if (!Validate({})) {
        EditRow(recipients_.EditedRow());
        return;
    }
    EditRow(row);
    // The folder picker moves to the folder holding the company.
    if (fCombo_) {
        // FolderLeft is called as well because the offered names have to follow the new folder; it
        // keeps the text of the field.
        fCombo_->SetFolder(FolderOfRecipient(options_.CompanyFolders, recipients_.EditedText()));
        FolderLeft();
    }
}

void TSeria::Add()
{
    // Enter in the picker's open list belongs to the list.
    if (fCombo_ && fCombo_->IsDroppedDown())
        return;
    // The edited row has to pass before another is appended.
    if (!Validate({}))
        return;
    recipients_.AppendEmptyRow();
    ShowRows();
    cbOdbiorca_->setFocus();
}

void TSeria::Remove()
{
    if (!recipients_.CanRemove())
        return;
    bool all = false;
    // The box for removing all is offered only when there is more than one row; an empty caption
    // means no box.
    const std::string check = recipients_.RowCount() > 1 ? "Usuń wszystkich"_w : std::string();
    if (!prompts_.Ask(RemoveRecipientQuestion(recipients_.EditedText()), check, all))
        return;
    // The tick counts only if the box was offered. With a single row check is empty, so all is
    // ignored and just the edited row goes.
    recipients_.RemoveEdited(all && !check.empty());
    ShowRows();
    if (recipients_.RowCount() == 1 && recipients_.EditedText().empty())
        cbOdbiorca_->setFocus();
}

void TSeria::AddAll()
{
    // An empty edited row is let through unchecked, so the command also works in a window where
    // nothing has been entered yet.
    if (!recipients_.EditedText().empty() && !Validate({}))
        return;
    recipients_.AddAll(names_);
    ShowRows();
}

// Clearing the menu deletes the actions it owns, and with them their connections, so each rebuild
// creates and connects them again. The returned menu stays owned by the window.
QMenu* TSeria::RebuildListMenu()
{
    pmMojaLista_->clear();
    const std::vector<std::string> names = recipients_.SavedListNames();
    QAction* miBrak = pmMojaLista_->addAction("(Brak)");
    miBrak->setObjectName("miBrak");
    miBrak->setEnabled(false);
    // The placeholder is seen only when there are no lists, but it is always added because the
    // loop below inserts the first item in front of it.
    miBrak->setVisible(names.empty());
    pmMojaLista_->addSeparator()->setObjectName("miSeparator");
    QAction* miZapisz = pmMojaLista_->addAction("Zapisz");
    miZapisz->setObjectName("miZapisz");
    connect(miZapisz, &QAction::triggered, this, &TSeria::SaveList);
    // The list last in the file (the most recently used) is number 1.
    QAction* top = miBrak;
    // Each item goes above the one before it, so the order of the file is turned round. Names A,
    // B, C become "3. A", "2. B" and "1. C", with C on top.
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string& name = names[i];
        const std::string caption = std::to_string(names.size() - i) + ". " + name;
        auto* item = new QAction(ToQString(caption), pmMojaLista_);
        pmMojaLista_->insertAction(top, item);
        top = item;
        if (name == recipients_.ListName())
            pmMojaLista_->setDefaultAction(item);
        // The name is captured by value: the vector it comes from is gone by the time the item is
        // chosen.
        connect(item, &QAction::triggered, this, [this, name] { ChooseSavedList(name); });
    }
    return pmMojaLista_;
}

void TSeria::ChooseSavedList(const std::string& name)
{
    // When the list is not taken over the widgets are left alone, as there is nothing new to show.
    if (recipients_.ChooseSavedList(name))
        ShowRows();
}

void TSeria::SaveList()
{
    if (!Validate({}))
        return;
    // The rows are sorted before the name is asked for, so they stay sorted even if the question
    // is cancelled.
    recipients_.SortRecipients(true);
    ShowRows();
    const std::optional<std::string> name = prompts_.TryAskListName(recipients_.ListName());
    // The name is tested for emptiness here too, because SeriesPrompts does not promise a filled
    // one.
    if (!name || name->empty())
        return;
    recipients_.SaveAs(*name);
    ShowRows();
}

void TSeria::Accept()
{
    // The comparison with the model's counterparty is asked for only when there is a single row.
    if (!Validate({.TestModelCounterparty = recipients_.RowCount() == 1}))
        return;
    recipients_.SortRecipients(true);
    ShowRows();
    // chosen_ is taken after the sort, so the copies are issued in the order the list shows.
    chosen_ = recipients_.SeriesRecipientsList();
    if (chosen_.empty()) {
        prompts_.Warn("Nie podano identyfikatora odbiorcy. ");
        cbOdbiorca_->setFocus();
        return;
    }
    bool unused = false;
    if (!prompts_.Ask(SeriesQuestion(static_cast<int>(chosen_.size())), {}, unused)) {
        // Recipients() must stay empty unless the window was accepted, so a No takes the choice
        // back and leaves the window open.
        chosen_.clear();
        return;
    }
    // The series is remembered only after the Yes; neither a failed check nor a No gets this far.
    recipients_.RememberSeries();
    // With the transfers section off the box is hidden and unticked, and writing it would
    // overwrite the user's stored choice.
    if (options_.Settings && options_.TransfersOn)
        WriteSeriesPrintsTransfers(*options_.Settings, cxPrzelewy_->isChecked());
    // This is QDialog's accept(), which closes the window with the Accepted result that
    // AskSeriesRecipients looks for.
    accept();
}

}  // namespace orv::trade::ui
