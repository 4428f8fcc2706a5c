/*
 * Lists the month's events with the book columns each one posts to, and lets the user choose,
 * rename, add and remove them directly in the month. shown_ holds the events in row order, so one
 * index serves both it and the list widget, and the two must grow and shrink together. Every
 * change of the edited event ends in SelectRow; a row the user chooses gets there through
 * RowChanged, once Accept has passed the event being left. updating_ mutes RowChanged while the
 * code itself moves or rebuilds rows. The constructor leaves the list empty until FillList is
 * called.
 */
#include "finance/ledger/ui/event_list_frame.h"

#include "controls/labels/my_label.h"
#include "controls/text/qt_text.h"
#include "controls/text/text_room.h"
#include "finance/ledger/ui/event_editor_month.h"
#include "finance/ledger/ui/ledger_text.h"
#include "model/document_kinds.h"
#include "platform/win1250.h"
#include "util/prompts/user_prompts.h"
#include "util/text/locale_compare.h"
#include "util/text/text_helpers.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace orv::finance::ui {

using namespace orv::literals;

TZdarzFrame::TZdarzFrame(EventEditorMonth& month, util::UserPrompts& prompts, QWidget* parent)
    : QWidget(parent), month_(month), prompts_(prompts)
{
    setObjectName(QStringLiteral("frZdarz"));
    list_ = new QTreeWidget(this);
    list_->setObjectName(QStringLiteral("lvZdarzenia"));
    list_->setRootIsDecorated(false);
    list_->setColumnCount(4);
    QStringList headings = {QStringLiteral("Opis zdarzenia")};
    // The order of the books must match the one in Repaint, which writes book b into column b + 1.
    for (LedgerBook book : {month_.IncomeBook(), LedgerBook::kVatSales, LedgerBook::kVatPurchases})
        headings << controls::ToQString(BookName(book));
    list_->setHeaderLabels(headings);
    // Room for the accents of the headings' capitals.
    list_->header()->setMinimumHeight(controls::CenteredLineHeight(list_->header()->font()) +
                                      2 * list_->style()->pixelMetric(QStyle::PM_HeaderMargin) + 2);
    list_->header()->setStretchLastSection(false);
    list_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    // At the minimum width of 330 the three book columns take 240 pixels, which leaves under 90
    // for the stretched name column.
    list_->setColumnWidth(1, 80);
    list_->setColumnWidth(2, 80);
    list_->setColumnWidth(3, 80);
    list_->setMinimumWidth(330);
    list_->installEventFilter(this);

    auto* label = new controls::TMyLabel("Op&is zdarzenia:", this);
    name_ = new QLineEdit(this);
    name_->setObjectName(QStringLiteral("edOpisZdarzenia"));
    label->setBuddy(name_);
    label->SetFocusControl(name_);
    add_ = new QPushButton(QStringLiteral("Dodaj"), this);
    add_->setObjectName(QStringLiteral("btnDodajZdarzenie"));
    remove_ = new QPushButton(controls::ToQString("Usuń"_w), this);
    remove_->setObjectName(QStringLiteral("btnUsunZdarzenie"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(list_, 1);
    layout->addWidget(label);
    auto* row = new QHBoxLayout;
    row->addWidget(name_, 1);
    row->addWidget(add_);
    row->addWidget(remove_);
    layout->addLayout(row);

    connect(list_, &QTreeWidget::currentItemChanged, this, &TZdarzFrame::RowChanged);
    connect(list_, &QTreeWidget::itemDoubleClicked, this, [this] { emit doubleClicked(); });
    // textEdited comes from the user's typing alone, so the setText in SelectRow does not count as
    // a rename or mark the month changed.
    connect(name_, &QLineEdit::textEdited, this, &TZdarzFrame::NameEdited);
    connect(add_, &QPushButton::clicked, this, &TZdarzFrame::AddEvent);
    connect(remove_, &QPushButton::clicked, this, &TZdarzFrame::RemoveEvent);
}

bool TZdarzFrame::eventFilter(QObject* watched, QEvent* event)
{
    // The keys act only while the list has the focus; in the name field Delete still deletes text.
    // Returning true keeps the tree widget from handling the key as well.
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Insert) {
            AddEvent();
            return true;
        }
        if (key == Qt::Key_Delete) {
            RemoveEvent();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Compares addresses, not ids, so the caller must pass the month's own object. -1 means that the
// event has no row.
int TZdarzFrame::RowOf(const TZdarzenie* event) const
{
    for (std::size_t i = 0; i < shown_.size(); ++i) {
        if (shown_[i] == event)
            return static_cast<int>(i);
    }
    return -1;
}

std::string TZdarzFrame::PostedColumns(const TZdarzenie& event, LedgerBook book) const
{
    TKolumna& tree = month_.Tree(book);
    std::string names;
    for (int i = 0; i < event.Postings.Count(); ++i) {
        const TZdarzenieKolumna* posting = event.Postings.GetItem(i);
        if (posting->Book != book)
            continue;
        // A posting whose column is not in the tree is left out. Postings to columns "A" and "B"
        // of the book give "A, B".
        if (const TKolumna* column = tree.FindById(posting->Column))
            names += (names.empty() ? "" : ", ") + column->Name;
    }
    return util::Trim(names);
}

void TZdarzFrame::Repaint()
{
    const std::array<LedgerBook, 3> books = {month_.IncomeBook(), LedgerBook::kVatSales, LedgerBook::kVatPurchases};
    // Needs one list row for each entry of shown_, so a new row has to be added to both before
    // this runs.
    for (std::size_t i = 0; i < shown_.size(); ++i) {
        QTreeWidgetItem* item = list_->topLevelItem(static_cast<int>(i));
        item->setText(0, controls::ToQString(shown_[i]->GetDisplayName(month_.Date())));
        for (std::size_t b = 0; b < books.size(); ++b) {
            // A narrow column shortens the names: the hint shows them all.
            const QString posted = controls::ToQString(PostedColumns(*shown_[i], books[b]));
            item->setText(static_cast<int>(b + 1), posted);
            item->setToolTip(static_cast<int>(b + 1), posted);
        }
    }
}

void TZdarzFrame::FillList()
{
    // Clearing and refilling can change the widget's current row while shown_ does not match it
    // yet, so RowChanged must stay out until both are complete.
    updating_ = true;
    list_->clear();
    shown_.clear();
    for (const EventName& name : month_.Events().CreateNameList(month_.IncomeBook(), month_.Date())) {
        shown_.push_back(name.Event);
        list_->addTopLevelItem(new QTreeWidgetItem);
    }
    Repaint();
    updating_ = false;
    const std::string preferred = month_.PreferredEventId();
    // The preferred event can exist in the month and still have no row here; the first row is
    // taken then, and -1 remains only for an empty list.
    int row = preferred.empty() ? -1 : RowOf(month_.Events().FindById(preferred));
    if (row < 0 && !shown_.empty())
        row = 0;
    edited_ = nullptr;
    SelectRow(row);
}

// Makes the row's event the edited one without asking anything, so a caller that leaves an event
// which must pass its checks runs Accept first. The row is -1 for none, or an index into shown_.
void TZdarzFrame::SelectRow(int row)
{
    updating_ = true;
    list_->setCurrentItem(row >= 0 ? list_->topLevelItem(row) : nullptr);
    updating_ = false;
    edited_ = row >= 0 ? shown_[static_cast<std::size_t>(row)] : nullptr;
    // The field gets the stored Name, while the row shows the display name for the month's date:
    // NameEdited writes the field back into Name.
    name_->setText(edited_ ? controls::ToQString(edited_->Name) : QString());
    emit eventSelected(edited_);
}

void TZdarzFrame::RowChanged(QTreeWidgetItem* current, QTreeWidgetItem*)
{
    if (updating_)
        return;
    const int row = current ? list_->indexOfTopLevelItem(current) : -1;
    if (row < 0 || shown_[static_cast<std::size_t>(row)] == edited_)
        return;
    // When Accept had to ask, it has already moved the current row back to the old event. After
    // Yes SelectRow moves it to the chosen row again; after No it stays where it is.
    if (Accept())
        SelectRow(row);
}

// Gathers every problem into a single question, so the user answers once. Without an edited event
// there is nothing to check and it passes.
bool TZdarzFrame::Accept()
{
    if (!edited_)
        return true;
    std::string problems;
    const std::string name = util::Trim(edited_->Name);
    if (name.empty()) {
        problems += "Nie podano nazwy zdarzenia. ";
    } else {
        const TZdarzeniaLista& events = month_.Events();
        for (int i = 0; i < events.Count(); ++i) {
            // Both names are trimmed before the comparison, so "Zakup " and "zakup" count as the
            // same. The first match ends the loop, which keeps the sentence from appearing twice.
            if (events.GetItem(i) != edited_ && util::AnsiSameText(util::Trim(events.GetItem(i)->Name), name)) {
                problems += "Nazwa zdarzenia powtarza się. "_w;
                break;
            }
        }
    }
    if (edited_->Postings.Count() == 0)
        problems += "Wartości nie zostaną wpisane. "_w;
    if (problems.empty())
        return true;
    // The edited event becomes the current row again before the question, so that the answer No
    // leaves the user on the event it is about.
    updating_ = true;
    list_->setCurrentItem(list_->topLevelItem(RowOf(edited_)));
    updating_ = false;
    return prompts_.Show(problems + "\n\nCzy mimo wszystko chcesz kontynuować?"_w, util::PromptKind::kQuestion,
                         util::PromptButtons::kYesNo) == util::kPromptYes;
}

void TZdarzFrame::NameEdited()
{
    if (!edited_)
        return;
    // Only the stored name is trimmed; the field keeps a trailing space, so a second word can
    // still be typed. Each edit goes straight into the month's event.
    edited_->Name = util::Trim(TypedText(*name_));
    Repaint();
    month_.MarkChanged();
}

void TZdarzFrame::AddEvent()
{
    std::vector<std::string> names = {"Brak zdarzenia"};
    for (const EventName& name : month_.Events().CreateNameList(month_.IncomeBook(), month_.Date()))
        names.push_back(name.Name);
    if (!Accept())
        return;
    const std::optional<std::string> picked =
        prompts_.AskValue({.Caption = "Nowe zdarzenie",
                           .Prompt = "Wybierz zdarzenie najbardziej podobne do nowego:",
                           .Kind = util::ValueKind::kChoice,
                           .Items = names,
                           .HelpContext = 11700,
                           .FormName = "dlgNoweZdarzenie"});
    // Cancelling leaves the month untouched and the old event edited.
    if (!picked)
        return;
    TZdarzeniaLista& events = month_.Events();
    auto made = std::make_unique<TZdarzenie>();
    // When no event matches the choice, the new one starts out empty.
    if (const TZdarzenie* like = events.FindByNamePart(*picked)) {
        made->SetAsString(like->GetAsString());
        // The suffix makes the copy's name differ from its model's, as in "Zakup - Nowe", which
        // Accept would otherwise report as repeated.
        made->Name += " - Nowe";
    }
    // Set after the copy, so that nothing SetAsString read from the model's text can replace the
    // new id.
    made->Id = events.NewId();
    // The plain pointer is taken first because made is empty once the list owns the event.
    TZdarzenie* event = made.get();
    events.Add(std::move(made));
    // The new event goes to the end whatever order CreateNameList would give it; the next FillList
    // puts it in its place.
    shown_.push_back(event);
    list_->addTopLevelItem(new QTreeWidgetItem);
    Repaint();
    SelectRow(static_cast<int>(shown_.size()) - 1);
    name_->setFocus();
    month_.MarkChanged();
}

void TZdarzFrame::RemoveEvent()
{
    if (!edited_)
        return;
    TZdarzeniaLista& events = month_.Events();
    if (events.Count() < 2) {
        prompts_.Show("Jedynego zdarzenia nie można usunąć."_w, util::PromptKind::kInformation,
                      util::PromptButtons::kOk);
        return;
    }
    const std::string question =
        "Czy na pewno chcesz usunąć zdarzenie „"_w + controls::FromQString(name_->text()) + "”?"_w;
    if (prompts_.Show(question, util::PromptKind::kQuestion, util::PromptButtons::kYesNo) != util::kPromptYes)
        return;
    // The row is looked up while edited_ still points to the event.
    const int row = RowOf(edited_);
    // Extract hands the ownership to removed, so the event is out of the month but still alive
    // while EventRemoved reads it.
    std::unique_ptr<util::TStrClass> removed = events.Extract(events.IndexOf(edited_));
    month_.EventRemoved(*edited_);
    edited_ = nullptr;
    if (row >= 0) {
        shown_.erase(shown_.begin() + row);
        // Deleting the current row makes the widget pick another one, which would otherwise enter
        // RowChanged in the middle of the removal.
        updating_ = true;
        delete list_->takeTopLevelItem(row);
        updating_ = false;
    }
    removed.reset();
    // The next event moves up into the same row; after the last one is removed, the one before it
    // is taken. With five rows, removing row 4 leaves four, and min(4, 3) selects row 3.
    SelectRow(shown_.empty() ? -1 : std::min(row, static_cast<int>(shown_.size()) - 1));
    month_.MarkChanged();
}

}  // namespace orv::finance::ui
