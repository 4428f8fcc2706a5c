/*
 * Lists a folder through a file-system model and works on the selected entry. Open or OpenFolder
 * sets the folder, and GoHome points the view at it; activating a subfolder moves the view deeper
 * without changing the stored folder. Running an entry by button or in the list ends in the same
 * Activate, while deleting and adding report failures through the prompts.
 */
#include "shell/mydocs/my_documents_frame.h"

#include "app/mydocs/templates_folder.h"
#include "controls/buttons/fit_button.h"
#include "controls/text/qt_text.h"
#include "platform/desktop_shell.h"
#include "platform/error.h"
#include "platform/trash.h"
#include "platform/win1250.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListView>
#include <QVBoxLayout>

using namespace orv::app;

namespace orv::shell {

using namespace orv::literals;
using controls::ToQString;
namespace fs = std::filesystem;

namespace {

QString PathText(const fs::path& path) { return QString::fromStdString(path.string()); }

}  // namespace

TFMojeDokumenty::TFMojeDokumenty(util::UserPrompts& prompts, MyDocumentsOptions options, QWidget* parent)
    : QWidget(parent), prompts_(prompts), options_(std::move(options))
{
    setObjectName("FMojeDokumenty");
    auto* group = new QGroupBox(QStringLiteral("Szablony"), this);
    group->setObjectName("gbSzablony");
    auto* pnlWeb = new QWidget(group);
    pnlWeb->setObjectName("pnlWeb");
    model_ = new QFileSystemModel(this);
    // The view itself cannot rename, move or delete files; changes go through DeleteSelected and
    // AddFile.
    model_->setReadOnly(true);
    web_ = new QListView(pnlWeb);
    web_->setObjectName("Web");
    web_->setModel(model_);
    web_->setViewMode(QListView::ListMode);
    web_->setSelectionMode(QAbstractItemView::SingleSelection);
    web_->setMinimumSize(360, 200);
    auto* webLayout = new QVBoxLayout(pnlWeb);
    webLayout->setContentsMargins(0, 0, 0, 0);
    webLayout->addWidget(web_);

    // Each row ties a button's object name and caption to the method its click calls, so a new
    // button needs only a new row here. The order is that on the screen.
    const struct {
        const char* name;
        std::string caption;
        void (TFMojeDokumenty::*slot)();
    } buttons[] = {
        {"btnPoczatek", "Po&czątek"_w, &TFMojeDokumenty::GoHome},
        {"btnUsun", "U&suń wybrany plik"_w, &TFMojeDokumenty::DeleteSelected},
        {"btnDodaj", "&Dodaj nowy plik", &TFMojeDokumenty::AddFile},
        {"btnUruchom", "Uruchom &wybrany", &TFMojeDokumenty::RunSelected},
    };
    auto* row = new QHBoxLayout;
    for (const auto& b : buttons) {
        auto* button = new controls::TFitButton(b.caption, group);
        button->setObjectName(b.name);
        button->Fit(true, 24);
        connect(button, &QPushButton::clicked, this, b.slot);
        row->addWidget(button);
        if (std::string_view(b.name) == "btnUruchom")
            button->setDefault(true);
    }
    row->addStretch(1);
    auto* close = new controls::TFitButton("&OK - zamknij szablony", group);
    close->setObjectName("btnZamknij");
    QFont bold = close->font();
    bold.setBold(true);
    close->setFont(bold);
    close->Fit(true, 24);
    // The callback is looked up at the click, so SetOnClose may come after construction; without
    // one the button does nothing.
    connect(close, &QPushButton::clicked, this, [this] {
        if (onClose_)
            onClose_();
    });
    row->addWidget(close);

    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(pnlWeb, 1);
    groupLayout->addLayout(row);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);

    connect(web_, &QListView::activated, this, &TFMojeDokumenty::Activate);
}

void TFMojeDokumenty::Open() { OpenFolder(GetMyTemplatesFolder()); }

void TFMojeDokumenty::OpenFolder(const fs::path& folder)
{
    folder_ = folder;
    GoHome();
}

// Does nothing until a folder has been opened. Setting the model's root makes it load and watch
// the folder; the view needs its own root index as well, or it would stay in the subfolder
// Activate entered.
void TFMojeDokumenty::GoHome()
{
    if (folder_.empty())
        return;
    model_->setRootPath(PathText(folder_));
    web_->setRootIndex(model_->index(PathText(folder_)));
}

// The current entry need not be selected, for example after the selection was cleared, so both are
// checked. An empty path means nothing is selected.
fs::path TFMojeDokumenty::SelectedPath() const
{
    const QModelIndex index = web_->currentIndex();
    if (!index.isValid() || !web_->selectionModel()->isSelected(index))
        return {};
    return fs::path(model_->filePath(index).toStdString());
}

// A folder is opened in place, and GoHome leads back. A file goes to the given opener or else to
// the desktop's; neither one's result is looked at, so a failed start shows no message here.
void TFMojeDokumenty::Activate(const QModelIndex& index)
{
    if (model_->isDir(index)) {
        web_->setRootIndex(index);
        return;
    }
    const fs::path path = model_->filePath(index).toStdString();
    if (options_.OpenFile)
        options_.OpenFile(path);
    else
        (void)platform::OpenWithDefaultProgram(path.string());
}

// The click may have moved the focus to the button; giving it back lets the keyboard go on in the
// list. Without a selected entry nothing is run.
void TFMojeDokumenty::RunSelected()
{
    web_->setFocus();
    const QModelIndex index = web_->currentIndex();
    if (index.isValid() && web_->selectionModel()->isSelected(index))
        Activate(index);
}

void TFMojeDokumenty::DeleteSelected()
{
    web_->setFocus();
    // Taken before the question, so the file named in it is the one moved, whatever happens to the
    // selection meanwhile.
    const fs::path path = SelectedPath();
    if (path.empty())
        return;
    const bool confirmed =
        prompts_.Show("Czy przenieść plik \""_w + platform::PathToWin1250(path.filename()) + "\" do kosza?",
                      util::PromptKind::kQuestion, util::PromptButtons::kYesNo) == util::kPromptYes;
    // A declined question ends silently; the warning appears only when a confirmed move fails.
    if (confirmed && !platform::MoveToTrash(path))
        prompts_.Show("Nie można usunąć pliku."_w, util::PromptKind::kWarning, util::PromptButtons::kOk);
}

// The file is added to the opened folder, not to a subfolder the view may be showing. The chooser
// is asked first, and an empty answer or no opened folder ends the method without a message.
void TFMojeDokumenty::AddFile()
{
    const fs::path chosen =
        options_.ChooseFile ? options_.ChooseFile() : fs::path(QFileDialog::getOpenFileName(this).toStdString());
    if (chosen.empty() || folder_.empty())
        return;
    try {
        (void)AddTemplateFile(chosen, folder_);
    } catch (const Error& error) {
        prompts_.Show(error.what(), util::PromptKind::kWarning, util::PromptButtons::kOk);
    }
}

}  // namespace orv::shell
