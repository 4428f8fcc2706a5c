/*
 * Shows the event list beside the column trees of three books, and below them the fields of the
 * column selected in the active tree. A selection fills the fields through ShowColumn, and an edit
 * writes straight into the column and marks the month as changed. Changes of shape, type or
 * posting also pass through ColumnsChanged, which brings the event's postings, the marks and the
 * fields back into line. The handlers share active_, the frame being edited, and updating_, which
 * keeps them from writing while the fields are being filled. Leaving a column for another tree
 * goes through SwitchTo, whose answer holds for a short time so that one click asks one question.
 */
#include "finance/ledger/ui/event_columns_frame.h"

#include "controls/labels/my_label.h"
#include "controls/text/qt_text.h"
#include "finance/ledger/ledger_columns.h"
#include "finance/ledger/ui/column_frame.h"
#include "finance/ledger/ui/column_tree_model.h"
#include "finance/ledger/ui/event_editor_month.h"
#include "finance/ledger/ui/event_list_frame.h"
#include "finance/ledger/ui/ledger_text.h"
#include "finance/log_category.h"
#include "platform/win1250.h"
#include "util/prompts/user_prompts.h"
#include "util/random_bytes.h"
#include "util/text/text_helpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

namespace orv::finance::ui {

using namespace orv::literals;

namespace {

// The height of the trees' panel in the full layout.
constexpr int kUpperHeight = 440;

// The order matches the first three items of the format list. The position after them, 3, is the
// custom format.
const std::array<const char*, 3> kFormats = {"dd", "dd.mm", "dd.mm.rr"};

// Gathers the leaves a sum can add up, in tree order. Columns without an Id are left out, because
// sums refer to their columns by Id.
void CollectValueLeaves(TKolumna& column, std::vector<TKolumna*>& list)
{
    for (const auto& child : column.Children) {
        if (child->IsLeaf() && !child->Id.empty() &&
            (child->Type == ColumnType::kValue || child->Type == ColumnType::kSum ||
             child->Type == ColumnType::kVatRates))
            list.push_back(child.get());
        CollectValueLeaves(*child, list);
    }
}

// Draws again until the text has two characters and no column of this tree has it. Other books'
// trees are not checked, so an Id identifies a column only within its own tree.
std::string NewColumnId(TKolumna& tree)
{
    while (true) {
        std::string bytes;
        (void)util::GetRandomBytes(2, bytes);
        const std::string id = util::BytesToAlnum(bytes);
        if (id.size() == 2 && !tree.FindById(id))
            return id;
    }
}

// The whole of `from` (its fields and sub-columns) becomes `into`.
void TakeTree(TKolumna& into, TKolumna& from)
{
    // The fields are moved one by one so that the root keeps its address: the frame and its model
    // hold references to it. The old sub-columns are destroyed here, so the frame must reload
    // afterwards.
    into.Id = std::move(from.Id);
    into.Name = std::move(from.Name);
    into.Type = from.Type;
    into.Scope = from.Scope;
    into.DateFormat = std::move(from.DateFormat);
    into.PostingMonth = from.PostingMonth;
    into.KeepEmpty = from.KeepEmpty;
    into.VatRates = std::move(from.VatRates);
    into.SummedColumns = std::move(from.SummedColumns);
    into.JpkField = std::move(from.JpkField);
    into.Children = std::move(from.Children);
}

QLabel* Caption(const std::string& text, QWidget* buddy, QWidget* parent)
{
    auto* label = new controls::TMyLabel(text, parent);
    label->setBuddy(buddy);
    label->SetFocusControl(buddy);
    return label;
}

}  // namespace

TZdarzKolFrame::TZdarzKolFrame(EventEditorMonth& month, util::UserPrompts& prompts, QWidget* parent)
    : QWidget(parent), month_(month), prompts_(prompts)
{
    setObjectName(QStringLiteral("TZdarzKolFrame"));
    // Runs for 50 ms after a switch between the trees was asked for. While it runs, ValidateColumn
    // repeats the stored answer and SwitchTo ignores further requests.
    switchTimer_ = new QTimer(this);
    switchTimer_->setSingleShot(true);
    switchTimer_->setInterval(50);

    upper_ = new QWidget(this);
    upper_->setObjectName(QStringLiteral("pnlKolumny"));
    auto* upper = new QHBoxLayout(upper_);
    upper->setContentsMargins(0, 0, 0, 0);
    events_ = new TZdarzFrame(month_, prompts_, upper_);
    upper->addWidget(events_, 3);
    const std::array<LedgerBook, 3> books = {month_.IncomeBook(), LedgerBook::kVatSales, LedgerBook::kVatPurchases};
    for (std::size_t i = 0; i < books.size(); ++i) {
        auto* frame = new TKolFrame(books[i], month_.Tree(books[i]), prompts_, upper_);
        frames_[i] = frame;
        auto* column = new QVBoxLayout;
        column->addWidget(Caption(BookCaption(books[i]), frame->TreeView(), upper_));
        column->addWidget(frame, 1);
        upper->addLayout(column, 2);
        frame->isActive = [this, frame] { return frame == active_; };
        frame->switchPending = [this] { return switchTimer_->isActive(); };
        // A tree that is not active has no edited column to leave, so its focus moves freely.
        // While a switch is pending the question goes to ValidateColumn, which returns the answer
        // already given.
        frame->validateMove = [this, frame] {
            if (frame != active_ && !switchTimer_->isActive())
                return true;
            return ValidateColumn();
        };
        connect(frame, &TKolFrame::selected, this, [this, frame] {
            if (frame == active_)
                ShowColumn();
        });
        connect(frame, &TKolFrame::changed, this, [this, frame] { ColumnsChanged(*frame); });
        connect(frame, &TKolFrame::entered, this, [this, frame] { SwitchTo(frame); });
        connect(frame, &TKolFrame::addRequested, this, &TZdarzKolFrame::AddColumn);
        connect(frame, &TKolFrame::removeRequested, this, &TZdarzKolFrame::RemoveColumn);
    }
    active_ = frames_[0];

    add_ = new QPushButton(QStringLiteral("Dodaj"), this);
    add_->setObjectName(QStringLiteral("btnDodaj"));
    remove_ = new QPushButton(controls::ToQString("Usuń"_w), this);
    remove_->setObjectName(QStringLiteral("btnUsun"));
    move_ = new QPushButton(controls::ToQString("Prz&enieś"_w), this);
    move_->setObjectName(QStringLiteral("btnPrzenies"));
    original_ = new QPushButton(controls::ToQString("Or&yginalne"), this);
    original_->setObjectName(QStringLiteral("btnOryginalne"));
    ok_ = new QPushButton(controls::ToQString("&OK - zamknij edycję zdarzeń i powróć do edycji dokumentu"_w), this);
    ok_->setObjectName(QStringLiteral("btnOK"));
    ok_->setDefault(true);
    addMenu_ = new QMenu(this);
    addMenu_->setObjectName(QStringLiteral("pmDodaj"));
    moveMenu_ = new QMenu(this);
    moveMenu_->setObjectName(QStringLiteral("pmPrzenies"));

    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {add_, remove_, move_, original_})
        buttons->addWidget(button);
    buttons->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(upper_);
    layout->addLayout(buttons);
    // BuildFields appends its panel to the widget's layout, so the layout must exist by now, and
    // the call's place here puts the panel between the buttons and the OK row.
    BuildFields();
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(ok_);
    layout->addLayout(bottom);
    layout->addStretch(1);
    SetCompact(false);

    connect(add_, &QPushButton::clicked, this, &TZdarzKolFrame::AddColumn);
    connect(remove_, &QPushButton::clicked, this, &TZdarzKolFrame::RemoveColumn);
    connect(move_, &QPushButton::clicked, this, &TZdarzKolFrame::MoveColumnMenu);
    connect(original_, &QPushButton::clicked, this, &TZdarzKolFrame::RestoreOriginal);
    connect(ok_, &QPushButton::clicked, this, [this] { (void)Accept(); });
    connect(events_, &TZdarzFrame::doubleClicked, this, [this] { (void)Accept(); });
    // The trees stay the same when another event is chosen, so only the marks are read again and
    // each frame keeps its nodes.
    connect(events_, &TZdarzFrame::eventSelected, this, [this](TZdarzenie* event) {
        for (TKolFrame* frame : frames_)
            frame->SetEvent(event, false);
    });

    // The trees are loaded before the list is filled, so that an event selected by the list finds
    // their nodes ready. The fields must have been built too, since a selection in the active
    // frame calls ShowColumn.
    for (TKolFrame* frame : frames_)
        frame->SetEvent(nullptr, true);
    events_->FillList();
    ShowColumn();
}

// The child widgets are deleted after this body has run, and a focus or selection change on the
// way would call back into a half-destroyed object. Disconnecting covers the signals only, so the
// function hooks are cleared one by one.
TZdarzKolFrame::~TZdarzKolFrame()
{
    // The frames outlive this part of the editor while its children go.
    events_->disconnect(this);
    for (TKolFrame* frame : frames_) {
        frame->disconnect(this);
        frame->isActive = nullptr;
        frame->switchPending = nullptr;
        frame->validateMove = nullptr;
    }
}

void TZdarzKolFrame::BuildFields()
{
    auto* fields = new QWidget(this);
    fields->setObjectName(QStringLiteral("pnlKolumna"));
    auto* grid = new QGridLayout(fields);
    grid->setContentsMargins(0, 0, 0, 0);

    name_ = new QLineEdit(fields);
    name_->setObjectName(QStringLiteral("edNazwa"));
    type_ = new QComboBox(fields);
    type_->setObjectName(QStringLiteral("cbRodzaj"));
    type_->setMaxVisibleItems(32);
    // An item's position is the numeric value of its type. ShowColumn and TypeChosen cast between
    // the two, so the list must run from 0 without gaps.
    for (int type = 0; type <= static_cast<int>(ColumnType::kRemarks); ++type)
        type_->addItem(controls::ToQString(GetColumnTypeName(static_cast<ColumnType>(type))));
    format_ = new QComboBox(fields);
    format_->setObjectName(QStringLiteral("cbFormat"));
    for (const char* item : {"dzień", "dzień/mies", "dzień/mies/rok", "<własny>"})
        format_->addItem(QString::fromUtf8(item));
    jpk_ = new QLineEdit(fields);
    jpk_->setObjectName(QStringLiteral("edJPK"));
    yearly_ = new QCheckBox(QStringLiteral("&Lp. roczna"), fields);
    yearly_->setObjectName(QStringLiteral("cxLpRoczna"));
    skipEmpty_ = new QCheckBox(controls::ToQString("Po&miń puste"_w), fields);
    skipEmpty_->setObjectName(QStringLiteral("cxPominPuste"));
    postingMonth_ = new QCheckBox(controls::ToQString("Mie&siąc księgowania"_w), fields);
    postingMonth_->setObjectName(QStringLiteral("cxMiesiacKsiegowania"));
    summed_ = new QListWidget(fields);
    summed_->setObjectName(QStringLiteral("lbDodaj"));
    rates_ = new QListWidget(fields);
    rates_->setObjectName(QStringLiteral("lbStawki"));
    // Row 0 has to be the label for the other rates: ShowColumn and RatesChanged treat that row as
    // the one that disables the rest.
    rates_->addItem(controls::ToQString(OtherRatesLabel()));
    for (const std::string& label : month_.VatRateLabels())
        rates_->addItem(controls::ToQString(label));
    for (int i = 0; i < rates_->count(); ++i)
        rates_->item(i)->setFlags(rates_->item(i)->flags() | Qt::ItemIsUserCheckable);
    for (QListWidget* list : {summed_, rates_}) {
        list->setMinimumWidth(200);
        list->setFixedHeight(130);
    }

    grid->addWidget(Caption("&Nazwa:", name_, fields), 0, 0);
    grid->addWidget(name_, 0, 1);
    grid->addWidget(Caption("&Rodzaj:", type_, fields), 1, 0);
    grid->addWidget(type_, 1, 1);
    grid->addWidget(Caption("&Format:", format_, fields), 2, 0);
    grid->addWidget(format_, 2, 1);
    grid->addWidget(Caption("&JPK:", jpk_, fields), 3, 0);
    grid->addWidget(jpk_, 3, 1);
    auto* checks = new QHBoxLayout;
    for (QCheckBox* check : {yearly_, skipEmpty_, postingMonth_})
        checks->addWidget(check);
    checks->addStretch(1);
    grid->addLayout(checks, 4, 0, 1, 2);
    summedLabel_ = Caption("&Dodaj:", summed_, fields);
    ratesLabel_ = Caption("S&tawki VAT:", rates_, fields);
    grid->addWidget(summedLabel_, 0, 2);
    grid->addWidget(summed_, 1, 2, 4, 1, Qt::AlignTop);
    grid->addWidget(ratesLabel_, 0, 3);
    grid->addWidget(rates_, 1, 3, 4, 1, Qt::AlignTop);
    for (QWidget* field : {static_cast<QWidget*>(name_), static_cast<QWidget*>(type_), static_cast<QWidget*>(format_),
                           static_cast<QWidget*>(jpk_)})
        field->setMinimumWidth(320);
    grid->setColumnStretch(4, 1);
    grid->setRowStretch(5, 1);
    layout()->addWidget(fields);

    // Typing repaints the node without going through ColumnsChanged, because ShowColumn would set
    // the text again and move the cursor to its end at each key.
    connect(name_, &QLineEdit::textEdited, this, [this] {
        if (TKolumna* column = Edited(); column && !updating_) {
            column->Name = TypedText(*name_);
            active_->Model().Repaint(column);
            events_->Repaint();
            month_.MarkChanged();
        }
    });
    connect(jpk_, &QLineEdit::textEdited, this, [this] {
        if (TKolumna* column = Edited(); column && !updating_) {
            column->JpkField = TypedText(*jpk_);
            month_.MarkChanged();
        }
    });
    // This signal also fires when ShowColumn sets the index, so TypeChosen has to check updating_.
    // The same holds for the check boxes and lists below.
    connect(type_, &QComboBox::currentIndexChanged, this, &TZdarzKolFrame::TypeChosen);
    // Chosen again, "<własny>" asks again.
    connect(format_, &QComboBox::activated, this, &TZdarzKolFrame::FormatChosen);
    connect(yearly_, &QCheckBox::toggled, this, [this](bool checked) {
        if (TKolumna* column = Edited(); column && !updating_) {
            column->Scope = checked ? NumberingScope::kYearly : NumberingScope::kMonthly;
            month_.MarkChanged();
        }
    });
    // The box says the opposite of the field: checked means that KeepEmpty is false.
    connect(skipEmpty_, &QCheckBox::toggled, this, [this](bool checked) {
        if (TKolumna* column = Edited(); column && !updating_) {
            column->KeepEmpty = !checked;
            month_.MarkChanged();
        }
    });
    // The call on the tree precedes the assignment, so this column ends with the state of the box
    // whatever the call does to the tree's flags. It runs when the box is cleared as well.
    connect(postingMonth_, &QCheckBox::toggled, this, [this](bool checked) {
        if (TKolumna* column = Edited(); column && !updating_) {
            (void)active_->Tree().GetPostingDateType({.Clear = true});
            column->PostingMonth = checked;
            month_.MarkChanged();
        }
    });
    connect(summed_, &QListWidget::itemChanged, this, [this] { SummedChanged(); });
    connect(rates_, &QListWidget::itemChanged, this, &TZdarzKolFrame::RatesChanged);
}

TKolFrame& TZdarzKolFrame::ColumnFrame(LedgerBook book) const
{
    for (TKolFrame* frame : frames_) {
        if (frame->Book() == book)
            return *frame;
    }
    // A book without a frame of its own falls back to the first frame, the one of the month's
    // income book.
    return *frames_[0];
}

bool TZdarzKolFrame::SwitchPending() const { return switchTimer_->isActive(); }

TKolumna* TZdarzKolFrame::Edited() const { return active_->Selected(); }

void TZdarzKolFrame::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    SetCompact(height() < kCompactBelow);
}

// Enter arrives here when the focused child has not used it, and then acts like the OK button.
void TZdarzKolFrame::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        (void)Accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TZdarzKolFrame::SetCompact(bool compact)
{
    compact_ = compact;
    upper_->setFixedHeight(compact ? kUpperHeight - kCompactSaving : kUpperHeight);
}

// active_ is set before the focus moves, so that the entered signal finds the frame already active
// and SwitchTo returns without validating or starting the timer. The fields are therefore filled
// here.
void TZdarzKolFrame::FocusStart(std::optional<LedgerBook> book)
{
    if (!book) {
        events_->findChild<QWidget*>(QStringLiteral("lvZdarzenia"))->setFocus();
        return;
    }
    TKolFrame& frame = ColumnFrame(*book);
    active_ = &frame;
    frame.TreeView()->setFocus();
    ShowColumn();
}

// Fills every field from the edited column and shows those that fit its type. Setting the widgets
// emits their change signals, so updating_ stays true throughout, and an early return added in
// between would leave the handlers dead. Without a column the fields are emptied and the type
// counts as text.
void TZdarzKolFrame::ShowColumn()
{
    TKolumna* column = Edited();
    updating_ = true;
    const bool leaf = column && column->IsLeaf();
    const ColumnType type = column ? column->Type : ColumnType::kText;
    const int number = static_cast<int>(type);
    name_->setText(column ? controls::ToQString(column->Name) : QString());
    name_->setEnabled(column != nullptr);
    type_->setCurrentIndex(number);
    type_->setEnabled(leaf);
    const bool dated = leaf && (type == ColumnType::kIssueDate || type == ColumnType::kDeliveryDate);
    format_->setEnabled(dated);
    // Starts at 3, the custom item, and a matching preset replaces it: "dd.mm" selects position 1,
    // while "mm/dd" matches none and stays at 3.
    int preset = static_cast<int>(kFormats.size());
    for (std::size_t i = 0; i < kFormats.size(); ++i) {
        if (column && column->DateFormat == kFormats[i])
            preset = static_cast<int>(i);
    }
    format_->setCurrentIndex(preset);
    jpk_->setText(column ? controls::ToQString(column->JpkField) : QString());
    jpk_->setEnabled(leaf);
    yearly_->setVisible(leaf && type == ColumnType::kNumber);
    yearly_->setChecked(column && column->Scope == NumberingScope::kYearly);
    skipEmpty_->setVisible(leaf && (number <= 3 || type == ColumnType::kRemarks));
    skipEmpty_->setChecked(column && !column->KeepEmpty);
    postingMonth_->setVisible(dated);
    postingMonth_->setChecked(column && column->PostingMonth);

    const bool sums = leaf && type == ColumnType::kSum;
    summedLabel_->setVisible(sums);
    summed_->setVisible(sums);
    summed_->clear();
    if (sums) {
        std::vector<TKolumna*> values;
        CollectValueLeaves(active_->Tree(), values);
        const auto add = [&](const TKolumna& value, const std::string& text, const std::string& id) {
            auto* item = new QListWidgetItem(controls::ToQString(text), summed_);
            // The visible text is only the name. SummedChanged stores the Id kept here, so two
            // columns with the same name remain distinct.
            item->setData(Qt::UserRole, controls::ToQString(id));
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            const bool checked = std::find(column->SummedColumns.begin(), column->SummedColumns.end(), id) !=
                                 column->SummedColumns.end();
            item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
            (void)value;
        };
        for (const TKolumna* value : values) {
            // A sum is not offered as a part of itself, though other sums are.
            if (value == column)
                continue;
            // A VAT rates column holds two amounts, so it gets two rows: with the Id "A1" the net
            // row stores "A1" and the VAT row "A1*".
            if (value->Type == ColumnType::kVatRates) {
                add(*value, value->Name + " (Wartość netto)"_w, value->Id);
                add(*value, value->Name + " (Wartość VAT)"_w, value->Id + "*");
            } else {
                add(*value, value->Name, value->Id);
            }
        }
    }

    const bool rated = leaf && type == ColumnType::kVatRates;
    ratesLabel_->setVisible(rated);
    rates_->setVisible(rated);
    bool others = false;
    for (int i = 0; i < rates_->count(); ++i) {
        QListWidgetItem* item = rates_->item(i);
        // Rates are compared by their label, the same text that RatesChanged stores.
        const std::string text = controls::FromQString(item->text());
        const bool checked =
            column && std::find(column->VatRates.begin(), column->VatRates.end(), text) != column->VatRates.end();
        item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
        // Row 0 comes first in the loop, so its state is known by the time the other rows are
        // enabled or disabled.
        if (i == 0)
            others = checked;
        else
            item->setFlags(others ? item->flags() & ~Qt::ItemIsEnabled : item->flags() | Qt::ItemIsEnabled);
    }
    updating_ = false;
}

// Stores the type and refreshes everything that depends on it. Fields of the former type, such as
// the summed columns, keep their values while hidden and show up again if the type is chosen
// again.
void TZdarzKolFrame::TypeChosen(int index)
{
    TKolumna* column = Edited();
    if (updating_ || !column || index < 0)
        return;
    // The income book's own column cannot refer to that book's number. The list returns to the
    // present type, with updating_ set so that this does not count as another choice.
    if (index == static_cast<int>(ColumnType::kIncomeBookNumber) && active_->Book() == month_.IncomeBook()) {
        updating_ = true;
        type_->setCurrentIndex(static_cast<int>(column->Type));
        updating_ = false;
        return;
    }
    column->Type = static_cast<ColumnType>(index);
    ShowColumn();
    active_->Model().Repaint(column);
    ColumnsChanged(*active_);
}

void TZdarzKolFrame::FormatChosen(int index)
{
    TKolumna* column = Edited();
    if (updating_ || !column || index < 0)
        return;
    if (index < static_cast<int>(kFormats.size())) {
        column->DateFormat = kFormats[static_cast<std::size_t>(index)];
    } else {
        // The dialog starts with the present format, and cancelling it leaves the format alone.
        const std::optional<std::string> format =
            prompts_.AskValue({.Caption = "Format", .Prompt = "Format:", .Value = column->DateFormat});
        if (format)
            column->DateFormat = util::ReplaceReservedChars(*format);
    }
    // Brings the list in line with what was stored: after a cancel it goes back to the former
    // item, and a custom format typed as "dd" shows as the first preset.
    ShowColumn();
    month_.MarkChanged();
}

// Rebuilds the whole list from the checked rows, so the Ids end up in row order, and an Id that no
// longer has a row is dropped with the first change.
void TZdarzKolFrame::SummedChanged()
{
    TKolumna* column = Edited();
    if (updating_ || !column)
        return;
    column->SummedColumns.clear();
    for (int i = 0; i < summed_->count(); ++i) {
        if (summed_->item(i)->checkState() == Qt::Checked)
            column->SummedColumns.push_back(controls::FromQString(summed_->item(i)->data(Qt::UserRole).toString()));
    }
    month_.MarkChanged();
}

// Stores the labels of the rows that are both checked and enabled. With rows 1 and 2 checked,
// checking row 0 disables them and only its label is stored. The two rows keep their check marks,
// so clearing row 0 stores them again, as long as ShowColumn has not refilled the list in between.
void TZdarzKolFrame::RatesChanged(QListWidgetItem* changed)
{
    TKolumna* column = Edited();
    if (updating_ || !column)
        return;
    // Changing an item's flags emits itemChanged again, and the guard stops that nested call from
    // storing a half-updated list.
    updating_ = true;
    if (changed == rates_->item(0)) {
        const bool others = changed->checkState() == Qt::Checked;
        for (int i = 1; i < rates_->count(); ++i) {
            QListWidgetItem* item = rates_->item(i);
            item->setFlags(others ? item->flags() & ~Qt::ItemIsEnabled : item->flags() | Qt::ItemIsEnabled);
        }
    }
    updating_ = false;
    column->VatRates.clear();
    for (int i = 0; i < rates_->count(); ++i) {
        const QListWidgetItem* item = rates_->item(i);
        if (item->checkState() == Qt::Checked && (item->flags() & Qt::ItemIsEnabled))
            column->VatRates.push_back(controls::FromQString(item->text()));
    }
    month_.MarkChanged();
}

// Collects the problems of the edited column into one question, and answering Yes lets the user go
// on despite them. The result therefore means that the column may be left, not that it is
// complete. An empty tree has nothing to check.
bool TZdarzKolFrame::ValidateColumn()
{
    // The question was already answered for the pending switch, and asking again would show a
    // second dialog for the same click.
    if (switchTimer_->isActive())
        return switchAnswer_;
    const TKolumna* column = Edited();
    if (!column)
        return true;
    std::string problems;
    if (util::Trim(column->Name).empty())
        problems += "Nie podano nazwy elementu. ";
    if (column->IsLeaf() && column->Type == ColumnType::kSum && column->SummedColumns.empty())
        problems += "Nie określono wartości do dodania. "_w;
    if (column->IsLeaf() && column->Type == ColumnType::kVatRates && column->VatRates.empty())
        problems += "Nie określono stawek VAT. "_w;
    if (problems.empty())
        return true;
    return prompts_.Show(problems + "\n\nCzy mimo wszystko chcesz kontynuować?"_w, util::PromptKind::kQuestion,
                         util::PromptButtons::kYesNo) == util::kPromptYes;
}

void TZdarzKolFrame::SwitchTo(TKolFrame* frame)
{
    if (frame == active_ || switchTimer_->isActive())
        return;
    switchAnswer_ = ValidateColumn();
    // Started after the answer, so the time the user spends on the question does not use up the
    // interval.
    switchTimer_->start();
    if (!switchAnswer_) {
        // A refusal sends the focus back to the active tree. Its entered signal ends at once in
        // the first check above, and node changes asked for meanwhile get the stored refusal.
        active_->TreeView()->setFocus();
        return;
    }
    TKolFrame* previous = active_;
    active_ = frame;
    // Repainted only after active_ has changed, because the frame's isActive hook compares against
    // it.
    previous->Repaint();
    ShowColumn();
}

bool TZdarzKolFrame::Accept()
{
    // The event list is asked first, and if it refuses, the column is not validated and no
    // question about it appears.
    if (!events_->Accept() || !ValidateColumn())
        return false;
    emit accepted();
    return true;
}

void TZdarzKolFrame::ColumnsChanged(TKolFrame& frame)
{
    // The order matters: the postings are first written from the marks, then the marks are read
    // back from the postings. The other way round, a mark just set would be overwritten before it
    // reached the event.
    frame.SyncPostings();
    frame.SetEvent(frame.Event(), false);
    events_->Repaint();
    if (&frame == active_)
        ShowColumn();
    month_.MarkChanged();
}

QString TZdarzKolFrame::Shortened(const std::string& name) const
{
    // The limit is 100 pixels in this widget's font, not a number of characters.
    return QFontMetrics(font()).elidedText(controls::ToQString(name), Qt::ElideRight, 100);
}

// An empty tree gets its first column at once. Otherwise a menu asks whether the new column goes
// after the selected one or inside it, and the work is done later, when an entry is chosen.
void TZdarzKolFrame::AddColumn()
{
    TKolumna& tree = active_->Tree();
    TKolumna* selected = Edited();
    const auto make = [this, &tree](TKolumna& parent, int at) {
        auto column = std::make_unique<TKolumna>();
        // The Id is drawn before the column joins the tree, so the search for duplicates sees only
        // the other columns.
        column->Id = NewColumnId(tree);
        // The plain pointer is taken now because the owning one is empty after the insertion.
        TKolumna* made = column.get();
        parent.Children.insert(parent.Children.begin() + at, std::move(column));
        active_->Rebuild(made);
        ColumnsChanged(*active_);
        name_->setFocus();
    };
    if (!selected) {
        make(tree, tree.ChildCount());
        return;
    }
    // Clearing the menu deletes its former actions, along with their connections to columns
    // selected earlier.
    addMenu_->clear();
    const QString name = Shortened(selected->Name);
    connect(addMenu_->addAction(controls::ToQString("Dodaj za „"_w) + name + controls::ToQString("”"_w)),
            &QAction::triggered, this, [&tree, selected, make] {
                TKolumna* parent = tree.FindParent(selected);
                // With the selected column at position 1, the new one is inserted at 2 and the
                // later ones move up.
                make(*parent, PositionIn(*parent, selected) + 1);
            });
    connect(addMenu_->addAction(controls::ToQString("Dodaj wewnątrz „"_w) + name + controls::ToQString("”"_w)),
            &QAction::triggered, this, [selected, make] { make(*selected, selected->ChildCount()); });
    addMenu_->popup(add_->mapToGlobal(QPoint(0, add_->height())));
}

void TZdarzKolFrame::RemoveColumn()
{
    TKolumna& tree = active_->Tree();
    TKolumna* column = Edited();
    TKolumna* parent = column ? tree.FindParent(column) : nullptr;
    // The last top-level column cannot be removed, so a top-level removal leaves a sibling to
    // select and the root is not chosen as the next column.
    if (!parent || (parent == &tree && tree.ChildCount() == 1))
        return;
    const std::string question = "Czy na pewno chcesz usunąć element „"_w + column->Name + "”?"_w;
    if (prompts_.Show(question, util::PromptKind::kQuestion, util::PromptButtons::kYesNo) != util::kPromptYes)
        return;
    const int at = PositionIn(*parent, column);
    // Destroys the column with all its sub-columns, so the pointer must not be used from here on.
    parent->Children.erase(parent->Children.begin() + at);
    TKolumna* next = nullptr;
    // The following sibling takes over the position, otherwise the last one, otherwise the parent.
    // From A, B, C, removing B selects C, removing C selects B, and removing an only sub-column
    // selects its parent.
    if (at < parent->ChildCount())
        next = parent->GetChild(at);
    else if (parent->ChildCount() > 0)
        next = parent->GetChild(parent->ChildCount() - 1);
    else
        next = parent;
    active_->SyncPostings();
    active_->Rebuild(next);
    ColumnsChanged(*active_);
}

// Offers only the column's siblings as targets, so a target cannot lie inside the moved column. A
// column moves deeper one level per use, and the last entry brings it from any depth to the front
// of the top level.
void TZdarzKolFrame::MoveColumnMenu()
{
    TKolumna& tree = active_->Tree();
    TKolumna* column = Edited();
    TKolumna* parent = column ? tree.FindParent(column) : nullptr;
    if (!parent)
        return;
    moveMenu_->clear();
    QMenu* after = moveMenu_->addMenu(controls::ToQString("Przenieś za"_w));
    after->setObjectName(QStringLiteral("pmPrzeniesZa"));
    QMenu* into = moveMenu_->addMenu(controls::ToQString("Przenieś wewnątrz"_w));
    into->setObjectName(QStringLiteral("pmPrzeniesWewnatrz"));
    // The actions keep the frame the menu was built for, so the column and the target belong to
    // that frame's tree even if active_ changes before the choice.
    TKolFrame* frame = active_;
    for (const auto& sibling : parent->Children) {
        if (sibling.get() == column)
            continue;
        const QString caption = controls::ToQString("„"_w) + Shortened(sibling->Name) + controls::ToQString("”"_w);
        TKolumna* target = sibling.get();
        connect(after->addAction(caption), &QAction::triggered, this, [frame, column, target] {
            (void)frame->MoveColumn(*column, {target, MoveMode::kAfter});
        });
        connect(into->addAction(caption), &QAction::triggered, this, [frame, column, target] {
            (void)frame->MoveColumn(*column, {target, MoveMode::kInto});
        });
    }
    connect(moveMenu_->addAction(controls::ToQString("Przenieś na początek"_w)), &QAction::triggered, this,
            [frame, column, &tree] {
                (void)frame->MoveColumn(*column, {tree.GetChild(0), MoveMode::kBefore});
            });
    moveMenu_->popup(move_->mapToGlobal(QPoint(0, move_->height())));
}

void TZdarzKolFrame::RestoreOriginal()
{
    TKolFrame& frame = *active_;
    const LedgerBook book = frame.Book();
    TZdarzenie* event = events_->Edited();
    const std::string question = "Zostaną przywrócone w „"_w + BookName(book) + "” i w „"_w +
                                 (event ? event->Name : std::string()) +
                                 "” ustawienia z poprzedniego miesiąca lub oryginalne.\nCzy chcesz kontynuować?"_w;
    if (prompts_.Show(question, util::PromptKind::kQuestion, util::PromptButtons::kYesNo) != util::kPromptYes)
        return;
    const StoredDefinitions stored = month_.OriginalDefinitions(book);
    // Both definitions are read into temporary objects first, so an error in either text leaves
    // the book's tree and the event as they were.
    TKolumna loaded;
    TZdarzeniaLista events;
    try {
        loaded.LoadFromXmlText(stored.TreeText);
        events.SetAsString(stored.EventsText);
    } catch (const orv::Error& error) {
        qCWarning(orv::finance::Log) << "restoring the definitions:" << platform::Win1250ToUtf8(error.what()).c_str();
        prompts_.Show("Nie można przywrócić ustawień: "_w + error.what(), util::PromptKind::kError,
                      util::PromptButtons::kOk);
        return;
    }
    // Without a stored tree the book keeps its own.
    if (!stored.TreeText.empty())
        TakeTree(frame.Tree(), loaded);
    // Of the events only the edited one is restored, found by its Id, and only in its postings. An
    // event missing from the stored list keeps its own.
    if (event) {
        if (const TZdarzenie* original = events.FindById(event->Id))
            event->Postings.Assign(original->Postings);
    }
    // The postings may concern every book, so all frames read their marks again, but only the
    // frame whose tree was replaced needs new nodes.
    for (TKolFrame* each : frames_)
        each->SetEvent(event, each == &frame);
    events_->Repaint();
    ShowColumn();
    month_.MarkChanged();
}

}  // namespace orv::finance::ui
