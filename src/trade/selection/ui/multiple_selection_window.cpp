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
    for (char c : caption)
        if (c != '&' && c != ':')
            title += c;
    return title;
}

TZaznaczWieleForm::TZaznaczWieleForm(MultipleSelectionSetup setup, QWidget* parent)
    : QDialog(parent), setup_(std::move(setup))
{
    BuildWindow();
    FillList(setup_.SelectAll);
}

void TZaznaczWieleForm::BuildWindow()
{
    const SectionCode kind = setup_.Section;
    setObjectName("ZaznaczWieleForm");
    setWindowTitle(controls::ToQString(FormatKindText("", kind, model::kGenitivePlural)));
    setMinimumSize(794, 572);

    const bool current = OffersMarkCurrent(setup_.CurrentDocumentsOption, kind);
    const int stripHeight = kStripHeight + (current ? kCurrentRowHeight : 0);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, stripHeight + 4);
    lbInfo = new QLabel(controls::ToQString(FormatKindText(
                            "Zaznacz wiele @ używając klawiszy [Ctrl] lub [Shift] lub [Ctrl+A] albo zaznaczając "
                            "myszą obszar:"_w,
                            kind, model::kGenitivePlural)),
                        this);
    lbInfo->setObjectName("lbInfo");
    lbInfo->setWordWrap(true);
    controls::KeepTextRoom(lbInfo);
    layout->addWidget(lbInfo);
    lxLista = new controls::TVSTListBox(this);
    lxLista->setObjectName("lxLista");
    lxLista->SetMultiSelect(true);
    lxLista->installEventFilter(this);
    lbInfo->setBuddy(lxLista);
    layout->addWidget(lxLista, 1);

    BottomLine1 = new controls::TBottomLine(this);
    BottomLine1->setObjectName("BottomLine1");
    BottomLine1->SetStripHeight(stripHeight);
    auto* buttons = new QGridLayout(BottomLine1);
    buttons->setContentsMargins(8, 8, 8, 8);
    const auto makeButton = [this](const char* name, const std::string& text) {
        auto* button = new QPushButton(controls::ToQString(text), BottomLine1);
        button->setObjectName(name);
        button->setAutoDefault(false);
        return button;
    };
    btnUsun = makeButton("btnUsun", FormatKindText("&Usuń zaznaczone @"_w, kind, model::kAccusativePlural));
    btnOK =
        makeButton("btnOK", FormatKindText("&Ponownie zapisz i wydrukuj zaznaczone @", kind, model::kAccusativePlural));
    btnBiezace =
        makeButton("btnBiezace", FormatKindText("Oznacz zaznaczone @ jako &bieżące"_w, kind, model::kAccusativePlural));
    btnZamknij = makeButton("btnZamknij", "Zamknij");
    btnZamknij->setDefault(true);
    buttons->addWidget(btnUsun, 0, 0);
    buttons->addWidget(btnOK, 0, 1);
    buttons->setColumnStretch(2, 1);
    buttons->addWidget(btnZamknij, 0, 3);
    buttons->addWidget(btnBiezace, 1, 0, 1, 2, Qt::AlignLeft);
    btnBiezace->setVisible(current);

    connect(btnUsun, &QPushButton::clicked, this, [this] { DeleteClick(); });
    connect(btnOK, &QPushButton::clicked, this, [this] { SaveClick(); });
    connect(btnBiezace, &QPushButton::clicked, this, [this] { MarkClick(); });
    connect(btnZamknij, &QPushButton::clicked, this, &QDialog::reject);
}

void TZaznaczWieleForm::FillList(bool selectAll)
{
    util::TStringList items;
    if (setup_.Host)
        for (std::string& row : MultipleSelectionRows(setup_.Host->EntryRows(), setup_.Section))
            items.Add(std::move(row));
    lxLista->SetItems(items);
    lxLista->clearSelection();
    if (selectAll)
        for (int i = 0; i < items.Count(); ++i)
            lxLista->SetSelected(i, true);
}

std::vector<std::string> TZaznaczWieleForm::SelectedRows() const
{
    std::vector<std::string> rows;
    for (int i = 0; i < lxLista->Items().Count(); ++i)
        if (lxLista->IsSelected(i))
            rows.push_back(lxLista->Items()[i]);
    return rows;
}

bool TZaznaczWieleForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lxLista && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete &&
        static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
        DeleteClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

bool TZaznaczWieleForm::AnySelected()
{
    if (!SelectedRows().empty())
        return true;
    if (setup_.Prompts)
        setup_.Prompts->Show("Niczego nie zaznaczono.", util::PromptKind::kInformation, util::PromptButtons::kOk);
    return false;
}

bool TZaznaczWieleForm::Ask(const BatchQuestion& question, int defaultIndex)
{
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
    const std::vector<std::string> rows = SelectedRows();
    if (!Ask(DeleteQuestion(rows, setup_.Section)))
        return;
    // The second question has No as its default answer.
    if (!Ask({DeleteWarning(static_cast<int>(rows.size()), setup_.Section), {}}, 1))
        return;
    Process(BatchMode::kDelete, btnUsun);
}

void TZaznaczWieleForm::SaveClick()
{
    if (!AnySelected())
        return;
    if (Ask(SaveQuestion(static_cast<int>(SelectedRows().size()), setup_.Section)))
        Process(BatchMode::kSave, btnOK);
}

void TZaznaczWieleForm::MarkClick()
{
    if (!AnySelected())
        return;
    if (Ask(MarkCurrentQuestion(static_cast<int>(SelectedRows().size()), setup_.Section)))
        Process(BatchMode::kMarkCurrent, btnBiezace);
}

void TZaznaczWieleForm::Process(BatchMode mode, QPushButton* button)
{
    if (!setup_.Host)
        return;
    const std::vector<std::string> rows = SelectedRows();
    const std::string title = ProgressTitle(controls::FromQString(button->text()));
    if (!setup_.Progress)
        throw util::AssertionFailed();
    try {
        const std::unique_ptr<util::ProgressReporter> progress = setup_.Progress(title, static_cast<int>(rows.size()));
        lastRun_ = RunBatch(mode, rows, *setup_.Host, *progress);
    } catch (const orv::Error& error) {
        if (setup_.Prompts)
            setup_.Prompts->Show(error.what(), util::PromptKind::kError, util::PromptButtons::kOk);
        return;
    }
    FillList(false);
    lxLista->setFocus();
}

}  // namespace orv::trade::ui
