/*
 * Shows the categories in a tree with buttons and combos that edit the current one, and runs the
 * dialog that adds or renames a category. Most changes go through edits_, after which the tree is
 * rebuilt if rows may have moved, or just repainted if not. UpdateControls then brings the buttons
 * and combos in line with the current row. Categories marked Extra cannot be renamed, deleted,
 * recoloured or given a shortcut here. CheckShortcut settles shortcut conflicts for both this
 * window and the dialog, which is why it takes an optional dialog.
 */
#include "controls/categories/category_all_form.h"

#include "controls/buttons/fit_button.h"
#include "controls/categories/category_add_form.h"
#include "controls/categories/category_tree.h"
#include "controls/dropdown/pull_memo3.h"
#include "controls/fields/my_combo_box.h"
#include "controls/fields/my_combo_box_ex.h"
#include "controls/labels/my_label.h"
#include "controls/text/qt_text.h"
#include "platform/win1250.h"
#include "util/errors.h"
#include "util/text/locale_compare.h"
#include "util/text/text_helpers.h"

#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <memory>

namespace orv::controls {

using namespace orv::literals;
using model::CategoryEdits;
using model::TKategoria;

namespace {

constexpr int kClientWidth = 756;
constexpr int kClientHeight = 674;

}  // namespace

TKategoriaWszForm::TKategoriaWszForm(model::TKategorieLista& list, CategoryQuestion ask, QWidget* parent)
    : TMyForm(parent), Ask(std::move(ask)), edits_(list)
{
    // Renaming, deleting and shortcut conflicts call Ask without testing it, so an empty function
    // is refused here.
    if (!Ask)
        throw util::AssertionFailed();
    setObjectName("KategoriaWszForm");
    setWindowTitle("Kolorowe Kategorie");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    VST_ = new CategoryTree(this);
    VST_->setMinimumWidth(540);
    VST_->SetImages(&images_.Large());
    VST_->AddColumn({.Width = 400, .Caption = "Nazwa", .Clickable = true});
    VST_->AddColumn({.Width = 125, .Caption = "Skrót klawiszowy"_w, .Clickable = true});
    VST_->SetHeaderVisible(true);
    VST_->SetShowSortGlyphs(true);
    VST_->SetSortColumn(0);
    connect(VST_, &CategoryTree::rowClicked, this, [this] { UpdateControls(); });
    connect(VST_, &CategoryTree::toggled, this, [this](int row, bool checked) { Toggled(row, checked); });
    VST_->CanEdit = [this](int row) {
        const TKategoria* category = VST_->CategoryAt(row);
        return category && !category->Extra;
    };
    connect(VST_, &CategoryTree::edited, this, [this](int row, const std::string& text) { Renamed(row, text); });
    connect(VST_, &CategoryTree::headerClicked, this, [this](int column) { HeaderClicked(column); });

    btnNowa_ = new TFitButton("&Nowa", this);
    btnNowa_->setObjectName("btnNowa");
    btnZmien_ = new TFitButton("&Zmień nazwę"_w, this);
    btnZmien_->setObjectName("btnZmien");
    btnUsun_ = new TFitButton("&Usuń"_w, this);
    btnUsun_->setObjectName("btnUsun");
    cbKolor_ = new TMyComboBoxEx(this);
    cbKolor_->setObjectName("cbKolor");
    cbKolor_->setMaxVisibleItems(43);
    FillColorCombo(*cbKolor_, images_.Small());
    cbSkrot_ = new TMyComboBox(this);
    cbSkrot_->setObjectName("cbSkrot");
    cbSkrot_->SetDropDownCount(20);
    FillShortcutCombo(*cbSkrot_);
    // The shortcut combo has no signal connected: a choice is taken over when the combo loses the
    // focus, or on OK.
    cbSkrot_->installEventFilter(this);
    auto* lbKolor = new TMyLabel("&Kolor:", this);
    lbKolor->setObjectName("lbKolor");
    lbKolor->SetFocusControl(cbKolor_);
    auto* lbSkrot = new TMyLabel("&Skrót klawiszowy:"_w, this);
    lbSkrot->setObjectName("lbSkrot");
    lbSkrot->SetFocusControl(cbSkrot_);
    btnOK_ = new TFitButton("OK", this);
    btnOK_->setObjectName("btnOK");
    btnAnuluj_ = new TFitButton("Anuluj", this);
    btnAnuluj_->setObjectName("btnAnuluj");
    for (TFitButton* button : {btnNowa_, btnZmien_, btnUsun_, btnOK_, btnAnuluj_}) {
        button->setMinimumWidth(75);
        button->setAutoDefault(false);
    }
    // Enter presses OK wherever the focus is, unless the focused widget uses the key itself; the
    // loop above keeps a focused button from becoming the default.
    btnOK_->setDefault(true);

    connect(btnNowa_, &QPushButton::clicked, this, [this] { EditCategory(nullptr); });
    connect(btnZmien_, &QPushButton::clicked, this, [this] { VST_->BeginEdit(VST_->ItemIndex()); });
    connect(btnUsun_, &QPushButton::clicked, this, &TKategoriaWszForm::DeleteClicked);
    // activated comes only from a choice by the user, so an index set by UpdateControls does not
    // return as a change of colour.
    connect(cbKolor_, &QComboBox::activated, this, &TKategoriaWszForm::ColorChosen);
    connect(btnOK_, &QPushButton::clicked, this, &TKategoriaWszForm::OkClicked);
    connect(btnAnuluj_, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });

    // Insert adds and Delete removes, unless a field that edits text takes
    // the key for itself.
    auto* insert = new QAction(this);
    insert->setShortcut(Qt::Key_Insert);
    connect(insert, &QAction::triggered, this, [this] {
        if (btnNowa_->isEnabled())
            btnNowa_->click();
    });
    auto* remove = new QAction(this);
    remove->setShortcut(Qt::Key_Delete);
    connect(remove, &QAction::triggered, this, [this] {
        // UpdateControls disables the button when there is no current category or it is Extra, so
        // the Delete key does nothing then either.
        if (btnUsun_->isEnabled())
            btnUsun_->click();
    });
    addAction(insert);
    addAction(remove);

    auto* side = new QVBoxLayout;
    side->setSpacing(8);
    for (QWidget* widget : std::initializer_list<QWidget*>{btnNowa_, btnZmien_, btnUsun_})
        side->addWidget(widget);
    side->addSpacing(12);
    for (QWidget* widget : std::initializer_list<QWidget*>{lbKolor, cbKolor_, lbSkrot, cbSkrot_})
        side->addWidget(widget);
    side->addStretch(1);

    auto* top = new QHBoxLayout;
    top->setSpacing(12);
    top->addWidget(VST_, 1);
    top->addLayout(side);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(btnOK_);
    bottom->addWidget(btnAnuluj_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(12);
    layout->addLayout(top, 1);
    layout->addLayout(bottom);
    resize(kClientWidth, kClientHeight);

    VST_->SetList(&List());
}

TKategoriaWszForm::~TKategoriaWszForm() = default;

TKategoria* TKategoriaWszForm::Current() const { return VST_->Current(); }

void TKategoriaWszForm::FormShow()
{
    // The sort state lives in the list's order, in this form's two members and in the tree's
    // header; all are reset together, so that the first header click toggles from what is shown.
    // The sort comes before GetItem(0), which has to be the first category in the new order.
    edits_.Sort(model::CategorySortColumn::kName, false);
    sortColumn_ = 0;
    descending_ = false;
    VST_->SetSortColumn(0);
    VST_->SetSortDirection(TSortDirection::Ascending);
    VST_->Rebuild(List().Count() > 0 ? List().GetItem(0) : nullptr);
    UpdateControls();
    VST_->setFocus();
}

void TKategoriaWszForm::UpdateControls()
{
    const TKategoria* current = Current();
    const bool editable = current != nullptr && !current->Extra;
    for (QWidget* control : std::initializer_list<QWidget*>{btnZmien_, btnUsun_, cbKolor_, cbSkrot_})
        control->setEnabled(editable);
    if (editable) {
        // Color and Shortcut are used directly as item indexes, so colour 4 selects the fifth
        // entry. The combos must keep that order. -1 leaves nothing selected.
        cbKolor_->SetItemIndex(current->Color);
        cbSkrot_->SetItemIndex(current->Shortcut);
    } else {
        cbKolor_->SetItemIndex(-1);
        cbSkrot_->SetItemIndex(-1);
    }
}

void TKategoriaWszForm::Toggled(int row, bool checked)
{
    // Unlike renaming and deleting, this does not test for Extra.
    if (TKategoria* category = VST_->CategoryAt(row))
        category->SetUsed(checked);
}

void TKategoriaWszForm::Renamed(int row, const std::string& text)
{
    TKategoria* category = VST_->CategoryAt(row);
    if (!category || category->Extra)
        return;
    // The lambda puts the merge question to the user and hands the answer back to Rename.
    const CategoryEdits::RenameResult result =
        edits_.Rename(*category, text, [this](const TKategoria& existing, const TKategoria& current) {
            return Ask(model::MergeQuestion(existing.Name, current.Name));
        });
    // A merge changes the set of rows, so the tree is rebuilt around the renamed category.
    // Otherwise a repaint is enough, also when the name was not taken and the old one has to show
    // again.
    if (result == CategoryEdits::RenameResult::kMerged)
        VST_->Rebuild(category);
    else
        VST_->viewport()->update();
    UpdateControls();
}

void TKategoriaWszForm::DeleteClicked()
{
    const int index = VST_->ItemIndex();
    TKategoria* category = VST_->CategoryAt(index);
    if (!category || category->Extra)
        return;
    if (Ask(model::DeleteQuestion(category->Name))) {
        // The row number is also the position in the list, so the tree must show the list in its
        // own order. After kFreed the category pointer is no longer used; its neighbour becomes
        // current. Deleting row 4 of five leaves a count of 4 and picks row 3, while deleting row
        // 1 picks the category that moved up to row 1.
        if (edits_.Delete(index) == CategoryEdits::DeleteResult::kFreed) {
            const int count = List().Count();
            VST_->Rebuild(count == 0 ? nullptr : List().GetItem(std::min(index, count - 1)));
        } else {
            // The category is still in the list here, so it can stay the current one.
            VST_->Rebuild(category);
        }
    }
    VST_->setFocus();
    UpdateControls();
}

void TKategoriaWszForm::ColorChosen(int index)
{
    if (TKategoria* category = Current(); category && !category->Extra && index >= 0) {
        edits_.SetColor(*category, index);
        VST_->viewport()->update();
    }
}

void TKategoriaWszForm::HeaderClicked(int column)
{
    // A second click on the same header reverses the order; another header starts ascending.
    if (column == sortColumn_) {
        descending_ = !descending_;
    } else {
        sortColumn_ = column;
        descending_ = false;
    }
    // Read before the sort moves the categories, then given to Rebuild so that the same category
    // stays current, not the same row.
    TKategoria* current = Current();
    edits_.Sort(column == 1 ? model::CategorySortColumn::kShortcut : model::CategorySortColumn::kName, descending_);
    VST_->SetSortColumn(column);
    VST_->SetSortDirection(descending_ ? TSortDirection::Descending : TSortDirection::Ascending);
    VST_->Rebuild(current);
    UpdateControls();
}

// Returns true only when the user refuses to take the shortcut from its holder, and OK must then
// leave its window open. False covers both a shortcut that was taken over and nothing to do.
bool TKategoriaWszForm::CheckShortcut(TMyComboBox& combo, TKategoria& category, bool fromOk, TKategoriaDodForm* dialog)
{
    const int shortcut = combo.ItemIndex();
    if (shortcut < 0 || shortcut == category.Shortcut)
        return false;
    // When the focus goes to OK, the click runs this check itself with fromOk set; without this
    // exit the user would be asked twice. Both windows name their button btnOK, so the test serves
    // both.
    if (!fromOk) {
        const QWidget* focused = QApplication::focusWidget();
        if (focused && focused->objectName() == QLatin1String("btnOK"))
            return false;
    }
    TKategoria* holder = edits_.FindShortcutHolder(category, shortcut);
    // In the dialog the holder keeps its shortcut until the dialog is accepted, so a later check
    // finds it again. ShortcutLoser records that the user has already agreed.
    if (holder && !(dialog && dialog->ShortcutLoser == holder)) {
        if (!Ask(model::ShortcutQuestion(holder->Name, category.Name)))
            return true;
        if (dialog)
            dialog->ShortcutLoser = holder;
        else
            edits_.SetShortcut(*holder, TKategoria::kNoShortcut);
    } else if (dialog && !holder) {
        // The new choice is free, so a category picked earlier as the loser keeps its shortcut
        // after all.
        dialog->ShortcutLoser = nullptr;
    }
    edits_.SetShortcut(category, shortcut);
    VST_->viewport()->update();
    return false;
}

void TKategoriaWszForm::OkClicked()
{
    TKategoria* current = Current();
    // A refused shortcut keeps the window open. The check is repeated here because the one on
    // leaving the combo skips the move to OK.
    if (current && !current->Extra && CheckShortcut(*cbSkrot_, *current, true, nullptr))
        return;
    done(QDialog::Accepted);
}

bool TKategoriaWszForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == cbSkrot_ && event->type() == QEvent::FocusOut &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
        if (TKategoria* current = Current(); current && !current->Extra)
            CheckShortcut(*cbSkrot_, *current, false, nullptr);
    }
    return TMyForm::eventFilter(watched, event);
}

// With a category this is the rename dialog, with nullptr it adds a new one. Returns true only if
// the change was taken.
bool TKategoriaWszForm::EditCategory(TKategoria* category)
{
    model::TKategorieLista& list = List();
    std::unique_ptr<TKategoria> fresh;
    TKategoria backup;
    TKategoria* edited = category;
    if (category) {
        // While the dialog runs, typing writes the name and CheckShortcut the shortcut straight
        // into the category. The copy undoes both on cancel.
        backup.Assign(*category);
    } else {
        fresh = std::make_unique<TKategoria>();
        fresh->Color = static_cast<std::uint8_t>(model::FirstFreeCategoryColor(list));
        edited = fresh.get();
    }
    const bool renaming = category != nullptr;

    // This window may be hidden while the dialog is wanted, so its own parent then stands in as
    // the dialog's parent.
    TKategoriaDodForm dialog(isVisible() ? this : parentWidget());
    addForm_ = &dialog;
    dialog.List = &list;
    dialog.Category = edited;
    dialog.cbNazwa()->SetItems(list.GetNames());
    FillColorCombo(*dialog.cbKolor(), images_.Small());
    FillShortcutCombo(*dialog.cbSkrot());
    dialog.cbNazwa()->SetText(edited->Name);
    dialog.cbKolor()->SetItemIndex(edited->Color);
    dialog.cbSkrot()->SetItemIndex(edited->Shortcut);
    dialog.SetHelpContext(list.HelpContextAdd);
    if (renaming)
        dialog.SetRenameMode(edited->Name);

    // The default flag of OK doubles as the mark of a valid name and is read after exec. A name
    // must not be empty once trimmed. When adding it must also be new; when renaming, a name found
    // in the list is accepted, since the category's own name is there too.
    const auto nameChanged = [&] {
        edited->Name = util::Trim(dialog.cbNazwa()->GetText());
        const bool valid = !edited->Name.empty() && (renaming || list.FindByName(edited->Name) == nullptr);
        dialog.btnOK()->setDefault(valid);
    };
    // Run once by hand, because an unchanged field sends no signal: a new category starts with its
    // OK button judged by the name it has.
    nameChanged();
    connect(dialog.cbNazwa(), &TPullMemo3::fieldChanged, &dialog, nameChanged);
    connect(&dialog, &TKategoriaDodForm::shortcutExited, &dialog,
            [&] { CheckShortcut(*dialog.cbSkrot(), *edited, false, &dialog); });
    // The result is turned round: a refusal is true from CheckShortcut, but OnOk needs false to
    // keep the dialog open.
    dialog.OnOk = [&] { return !CheckShortcut(*dialog.cbSkrot(), *edited, true, &dialog); };

    // Pressing OK with an invalid name closes the dialog but counts as a cancel.
    const bool taken = dialog.exec() == QDialog::Accepted && dialog.btnOK()->isDefault();
    addForm_ = nullptr;
    if (!taken) {
        // Only an existing category has to be restored; a new one is freed with fresh.
        if (renaming)
            category->Assign(backup);
        return false;
    }
    // No selected colour reads as -1 and is stored as 0.
    edited->Color = static_cast<std::uint8_t>(std::max(dialog.cbKolor()->ItemIndex(), 0));
    // Done only now, so that cancelling leaves the other category's shortcut untouched.
    if (dialog.ShortcutLoser)
        dialog.ShortcutLoser->Shortcut = TKategoria::kNoShortcut;
    if (!renaming) {
        edited->SetUsed(true);
        // The list takes over ownership and fresh becomes empty; edited still points to the same
        // object and is used for the rebuild.
        list.Add(std::move(fresh));
        VST_->Rebuild(edited);
        VST_->setFocus();
    }
    // Set by hand, because the name and colour above were written directly and not through edits_.
    edits_.Modified = true;
    UpdateControls();
    return true;
}

}  // namespace orv::controls
