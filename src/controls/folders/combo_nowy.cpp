/*
 * One dialog serves both creating and renaming a folder; the mode picks the captions and whether a
 * change of place alone is enough. Edits of the name, selections in the tree and new name lists
 * run UpdateOk, which makes OK the default button while the input is acceptable. OK can be clicked
 * regardless, so done() applies the same rule again. The caller fills the tree and the names, runs
 * the dialog and then reads Confirmed(), Name() and Location().
 */
#include "controls/folders/combo_nowy.h"

#include "controls/buttons/fit_button.h"
#include "controls/dropdown/pull_memo3.h"
#include "controls/labels/my_label.h"
#include "controls/lists/folder_tree_view.h"
#include "controls/lists/my_tree_view.h"
#include "controls/text/qt_text.h"
#include "platform/win1250.h"
#include "util/list_routines/string_list_routines.h"
#include "util/text/locale_compare.h"
#include "util/text/text_helpers.h"

#include <QBoxLayout>
#include <QTreeWidget>

namespace orv::controls {

using namespace orv::literals;

TFComboNowy::TFComboNowy(TFolderDialogMode mode, QWidget* parent) : TMyForm(parent), mode_(mode)
{
    setObjectName(QStringLiteral("FComboNowy"));
    setWindowTitle(ToQString(RenameMode() ? "Zmień nazwę"_w : "Nowy folder"));
    nameLabel_ = new TMyLabel(RenameMode() ? "&Podaj nową nazwę folderu:"_w : "&Podaj nazwę nowego folderu:"_w, this);
    nameLabel_->setObjectName(QStringLiteral("lbNazwa"));
    cb_ = new TPullMemo3(this);
    cb_->setObjectName(QStringLiteral("cb"));
    cb_->SetBtnVisible(false);
    cb_->SetWordWrap(false);
    cb_->SetMaxLines(1);
    cb_->setFixedHeight(cb_->height());
    nameLabel_->SetFocusControl(cb_);
    placeLabel_ = new TMyLabel(RenameMode() ? "Możesz &wybrać nowe położenie tego folderu:"_w
                                            : "&Wybierz folder o poziom wyżej od tworzonego folderu:"_w,
                               this);
    placeLabel_->setObjectName(QStringLiteral("lbFolder"));
    tv_ = NewFolderTreeView(this);
    tv_->setObjectName(QStringLiteral("tv"));
    placeLabel_->SetFocusControl(tv_);
    ok_ = new TFitButton("OK", this);
    ok_->setObjectName(QStringLiteral("btnOk"));
    cancel_ = new TFitButton("Anuluj", this);
    cancel_->setObjectName(QStringLiteral("btnAnuluj"));
    for (TFitButton* button : {ok_, cancel_}) {
        button->setMinimumSize(83, 27);
        // Only the name check makes OK the default button.
        button->setAutoDefault(false);
    }

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(nameLabel_);
    layout->addWidget(cb_);
    layout->addSpacing(6);
    layout->addWidget(placeLabel_);
    layout->addWidget(tv_, 1);
    layout->addLayout(buttons);
    setMinimumSize(370, 247);

    connect(ok_, &QPushButton::clicked, this, [this] { done(1); });
    connect(cancel_, &QPushButton::clicked, this, [this] { done(2); });
    connect(cb_->GetMemo(), &QPlainTextEdit::textChanged, this, [this] { UpdateOk(); });
    connect(tv_, &QTreeWidget::currentItemChanged, this, [this] { UpdateOk(); });
    connect(tv_, &QTreeWidget::itemClicked, this, [this] { UpdateOk(); });
    UpdateOk();
}

TFComboNowy::~TFComboNowy()
{
    // The children go after this part of the dialog: their last signals
    // must not reach it.
    disconnect(cb_->GetMemo(), nullptr, this, nullptr);
    disconnect(tv_, nullptr, this, nullptr);
}

void TFComboNowy::SetFolderNames(const util::TStringList& names)
{
    cb_->SetItems(names);
    // The list decides whether the typed name is unused, so the button's state has to be worked
    // out anew.
    UpdateOk();
}

void TFComboNowy::SetFormer(const std::string& name, const util::TTrItem* parent)
{
    // Both former values are set before the text, because changing the text runs UpdateOk, which
    // compares against them.
    formerName_ = name;
    formerParent_ = parent;
    cb_->SetText(name);
    UpdateOk();
}

// Outer blanks do not count, so a name of blanks alone is treated as empty.
std::string TFComboNowy::Name() const { return util::Trim(cb_->GetText()); }

util::TTrItem* TFComboNowy::Location() const { return NodeFolder(tv_->currentItem()); }

bool TFComboNowy::OkIsDefault() const
{
    const std::string name = Name();
    // The top folder is shown under rootCaption_, so another folder of that name could not be told
    // from it.
    if (name.empty() || util::AnsiSameText(name, rootCaption_) || !Location())
        return false;
    const bool unused = util::IndexOfText(name, cb_->GetItems()) < 0;
    // When renaming, the folder's own name is already in the list and would be refused as used.
    // Keeping "A" is therefore accepted if another parent is selected, and refused if nothing
    // changed.
    const bool pureMove = RenameMode() && name == formerName_ && Location() != formerParent_;
    return unused || pureMove;
}

void TFComboNowy::UpdateOk() { ok_->setDefault(OkIsDefault()); }

void TFComboNowy::done(int result)
{
    // Set before the base class ends the dialog, so the answer is ready when exec() returns.
    // Cancel passes 2 and is not confirmed.
    confirmed_ = result == 1 && OkIsDefault();
    TMyForm::done(result);
}

}  // namespace orv::controls
