/*
 * Shows a copy of the entry list in which the user selects rows and starts a batch on them. A
 * button click, or Delete in the list, checks that something is selected, asks for confirmation
 * and ends in Process, which runs RunBatch under a progress reporter and then refills the list.
 * The host, the prompts and the progress factory come in through setup_; a missing host or missing
 * prompts means that no batch runs.
 */
#include "trade/selection/ui/multiple_selection_window.h"

#include "controls/lists/vst_list_box.h"
#include "controls/panels/bottom_line.h"
#include "controls/text/qt_text.h"
#include "controls/text/text_room.h"
#include "model/document_kinds.h"
#include "platform/error.h"
#include "platform/win1250.h"
#include "util/errors.h"
#include "util/lists/string_list.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace orv::trade::ui {

using namespace orv::literals;
using model::SectionCode;

namespace {

constexpr int kStripHeight = 45;
// The strip grows by one row of buttons for "bieżące".
constexpr int kCurrentRowHeight = 33;

}  // namespace

std::string ProgressTitle(const std::string& caption)
{
    std::string title;
    // Button captions serve as progress titles, so the "&" that marks the shortcut key has to go:
    // "&Ponownie zapisz" becomes "Ponownie zapisz".
    for (char c : caption)
        if (c != '&' && c != ':')
            title += c;
    return title;
}

TZaznaczWieleForm::TZaznaczWieleForm(MultipleSelectionSetup setup, QWidget* parent)
    : QDialog(parent), setup_(std::move(setup))
{
    // The widgets must exist first, as FillList writes straight into lxLista_.
    BuildWindow();
    FillList(setup_.SelectAll);
}

void TZaznaczWieleForm::BuildWindow()
{
    const SectionCode kind = setup_.Section;
    setObjectName("ZaznaczWieleForm");
    // The empty text selects FormatKindText's own pattern, "Zaznacz wiele @".
    setWindowTitle(controls::ToQString(FormatKindText("", kind, model::kGenitivePlural)));
    setMinimumSize(794, 572);

    const bool current = OffersMarkCurrent(setup_.CurrentDocumentsOption, kind);
    const int stripHeight = kStripHeight + (current ? kCurrentRowHeight : 0);

    auto* layout = new QVBoxLayout(this);
    // The button strip is not part of this layout, so the bottom margin keeps its room free: 45 +
    // 4 = 49, or 45 + 33 + 4 = 82 with the second row of buttons.
    layout->setContentsMargins(8, 8, 8, stripHeight + 4);
    lbInfo_ = new QLabel(controls::ToQString(FormatKindText(
                             "Zaznacz wiele @ używając klawiszy [Ctrl] lub [Shift] lub [Ctrl+A] albo zaznaczając "
                             "myszą obszar:"_w,
                             kind, model::kGenitivePlural)),
                         this);
    lbInfo_->setObjectName("lbInfo");
    lbInfo_->setWordWrap(true);
    controls::KeepTextRoom(lbInfo_);
    layout->addWidget(lbInfo_);
    lxLista_ = new controls::TVSTListBox(this);
    lxLista_->setObjectName("lxLista");
    lxLista_->SetMultiSelect(true);
    // Key presses in the list pass through eventFilter first, which is how Delete starts a
    // deletion.
    lxLista_->installEventFilter(this);
    lbInfo_->setBuddy(lxLista_);
    layout->addWidget(lxLista_, 1);

    BottomLine1_ = new controls::TBottomLine(this);
    BottomLine1_->setObjectName("BottomLine1");
    BottomLine1_->SetStripHeight(stripHeight);
    auto* buttons = new QGridLayout(BottomLine1_);
    buttons->setContentsMargins(8, 8, 8, 8);
    const auto makeButton = [this](const char* name, const std::string& text) {
        auto* button = new QPushButton(controls::ToQString(text), BottomLine1_);
        button->setObjectName(name);
        // Without this Qt would let Enter press whichever button has the focus, deletion included.
        // As it is, Enter goes to the default button, which only closes the window.
        button->setAutoDefault(false);
        return button;
    };
    btnUsun_ = makeButton("btnUsun", FormatKindText("&Usuń zaznaczone @"_w, kind, model::kAccusativePlural));
    btnOK_ =
        makeButton("btnOK", FormatKindText("&Ponownie zapisz i wydrukuj zaznaczone @", kind, model::kAccusativePlural));
    btnBiezace_ =
        makeButton("btnBiezace", FormatKindText("Oznacz zaznaczone @ jako &bieżące"_w, kind, model::kAccusativePlural));
    btnZamknij_ = makeButton("btnZamknij", "Zamknij");
    btnZamknij_->setDefault(true);
    buttons->addWidget(btnUsun_, 0, 0);
    buttons->addWidget(btnOK_, 0, 1);
    buttons->setColumnStretch(2, 1);
    buttons->addWidget(btnZamknij_, 0, 3);
    buttons->addWidget(btnBiezace_, 1, 0, 1, 2, Qt::AlignLeft);
    // The button is created in any case and merely hidden where marking is not offered, so
    // btnBiezace_ is valid for the connection below.
    btnBiezace_->setVisible(current);

    connect(btnUsun_, &QPushButton::clicked, this, [this] { DeleteClick(); });
    connect(btnOK_, &QPushButton::clicked, this, [this] { SaveClick(); });
    connect(btnBiezace_, &QPushButton::clicked, this, [this] { MarkClick(); });
    connect(btnZamknij_, &QPushButton::clicked, this, &QDialog::reject);
}

void TZaznaczWieleForm::FillList(bool selectAll)
{
    util::TStringList items;
    // Without a host the list is simply left empty.
    if (setup_.Host)
        for (std::string& row : MultipleSelectionRows(setup_.Host->EntryRows(), setup_.Section))
            items.Add(std::move(row));
    lxLista_->SetItems(items);
    // Selection goes by index, so one left from the previous rows would fall on different entries
    // after a refill.
    lxLista_->clearSelection();
    if (selectAll)
        for (int i = 0; i < items.Count(); ++i)
            lxLista_->SetSelected(i, true);
}

std::vector<std::string> TZaznaczWieleForm::SelectedRows() const
{
    std::vector<std::string> rows;
    // Rows are collected from top to bottom, and RunBatch handles them in that order, not in the
    // order they were clicked.
    for (int i = 0; i < lxLista_->Items().Count(); ++i)
        if (lxLista_->IsSelected(i))
            rows.push_back(lxLista_->Items()[i]);
    return rows;
}

bool TZaznaczWieleForm::eventFilter(QObject* watched, QEvent* event)
{
    // Only Delete without modifiers counts; combinations such as Shift+Delete go on to the list as
    // usual.
    if (watched == lxLista_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete &&
        static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
        DeleteClick();
        // Returning true keeps the list from handling the same key press again.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

bool TZaznaczWieleForm::AnySelected()
{
    if (!SelectedRows().empty())
        return true;
    // Without prompts the message is left out, but the result is still false and the caller stops.
    if (setup_.Prompts)
        setup_.Prompts->Show("Niczego nie zaznaczono.", util::PromptKind::kInformation, util::PromptButtons::kOk);
    return false;
}

bool TZaznaczWieleForm::Ask(const BatchQuestion& question, int defaultIndex)
{
    // With nobody to ask, the answer counts as No. Each batch is started only after Ask returned
    // true, so none runs unconfirmed.
    if (!setup_.Prompts)
        return false;
    // Byte 0x95 begins the message's second paragraph.
    const std::string text = question.Detail.empty() ? question.Text : question.Text + "\x95" + question.Detail;
    return setup_.Prompts->Show(text, util::PromptKind::kQuestion, util::PromptButtons::kYesNo,
                                {.DefaultIndex = defaultIndex}) == util::kPromptYes;
}

void TZaznaczWieleForm::DeleteClick()
{
    if (!AnySelected())
        return;
    // Both questions use this one copy, so the rows named in the first and the count in the second
    // agree.
    const std::vector<std::string> rows = SelectedRows();
    if (!Ask(DeleteQuestion(rows, setup_.Section)))
        return;
    // The second question has No as its default answer.
    if (!Ask({DeleteWarning(static_cast<int>(rows.size()), setup_.Section), {}}, 1))
        return;
    Process(BatchMode::kDelete, btnUsun_);
}

void TZaznaczWieleForm::SaveClick()
{
    if (!AnySelected())
        return;
    // The question shows the number of rows selected, not of entries that will be handled: rows
    // that have left the entry list by then are skipped.
    if (Ask(SaveQuestion(static_cast<int>(SelectedRows().size()), setup_.Section)))
        Process(BatchMode::kSave, btnOK_);
}

void TZaznaczWieleForm::MarkClick()
{
    if (!AnySelected())
        return;
    if (Ask(MarkCurrentQuestion(static_cast<int>(SelectedRows().size()), setup_.Section)))
        Process(BatchMode::kMarkCurrent, btnBiezace_);
}

void TZaznaczWieleForm::Process(BatchMode mode, QPushButton* button)
{
    if (!setup_.Host)
        return;
    // The rows are copied out of the list before the run, which works on texts and does not look
    // at the list's selection again.
    const std::vector<std::string> rows = SelectedRows();
    const std::string title = ProgressTitle(controls::FromQString(button->text()));
    // A progress factory is required once a batch is to run. This is raised outside the try below,
    // so it reaches the caller instead of being shown as a message.
    if (!setup_.Progress)
        throw util::AssertionFailed();
    try {
        // The total equals the number of selected rows, and RunBatch reports 0 to total - 1. The
        // reporter lives inside the try block, so it is gone before an error message appears.
        const std::unique_ptr<util::ProgressReporter> progress = setup_.Progress(title, static_cast<int>(rows.size()));
        // Assigned only when the run returns, stopped or complete; after an error lastRun_ still
        // holds the result of the run before.
        lastRun_ = RunBatch(mode, rows, *setup_.Host, *progress);
    } catch (const orv::Error& error) {
        if (setup_.Prompts)
            setup_.Prompts->Show(error.what(), util::PromptKind::kError, util::PromptButtons::kOk);
        // Leaving here skips the refill, so the rows and their selection stay on screen as they
        // were before the run.
        return;
    }
    // Reached after a stopped run as well. Deleted entries drop out of the list, and since nothing
    // is selected any more, a second click cannot repeat the batch on the same rows.
    FillList(false);
    lxLista_->setFocus();
}

}  // namespace orv::trade::ui
