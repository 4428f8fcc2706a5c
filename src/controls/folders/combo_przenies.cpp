/*
 * Runs the dialog that sends ticked members of one folder to another folder picked in a tree. The
 * caller names the source and adds the members first, shows the form, and reads the ticked
 * members, target and copy choice once it has closed as confirmed. User ticks and changes of the
 * current tree node both lead to UpdateOk, which sets the default mark of OK and opens or closes
 * the copy box. Bulk ticking from the menu or the find window ends in the same call.
 */
#include "controls/folders/combo_przenies.h"

#include "controls/buttons/fit_button.h"
#include "controls/buttons/my_check_box.h"
#include "controls/forms/find_dialog.h"
#include "controls/labels/control_layout.h"
#include "controls/labels/my_label.h"
#include "controls/lists/folder_tree_view.h"
#include "controls/lists/my_tree_view.h"
#include "controls/lists/vst_check_list_box.h"
#include "controls/text/qt_text.h"
#include "platform/win1250.h"
#include "util/folders/folder_tree.h"

#include <QAction>
#include <QBoxLayout>
#include <QMenu>
#include <QTreeWidget>

namespace orv::controls {

using namespace orv::literals;

TFComboPrzenies::TFComboPrzenies(QWidget* parent) : TMyForm(parent)
{
    setObjectName(QStringLiteral("FComboPrzenies"));
    setWindowTitle(ToQString("Przenieś"_w));
    auto* fromLabel = new TMyLabel("&Nadawca:", this);
    fromLabel->setObjectName(QStringLiteral("lbNadawca"));
    cx_ = new TVSTCheckListBox(this);
    cx_->setObjectName(QStringLiteral("cx"));
    fromLabel->SetFocusControl(cx_);
    auto* toLabel = new TMyLabel("&Odbiorca:", this);
    toLabel->setObjectName(QStringLiteral("lbOdbiorca"));
    tv_ = NewFolderTreeView(this);
    tv_->setObjectName(QStringLiteral("tv"));
    toLabel->SetFocusControl(tv_);
    check_ = new TFitButton("&Zaznacz", this);
    check_->setObjectName(QStringLiteral("btnZ"));
    copy_ = new TMyCheckBox("&Kopiuj", this);
    copy_->setObjectName(QStringLiteral("cxCopy"));
    ok_ = new TFitButton("OK", this);
    ok_->setObjectName(QStringLiteral("BtnOk"));
    cancel_ = new TFitButton("Anuluj", this);
    cancel_->setObjectName(QStringLiteral("BtnAnuluj"));
    for (TFitButton* button : {check_, ok_, cancel_}) {
        button->setMinimumSize(83, 27);
        // An auto-default button takes Enter whenever it has the focus. With that off, the mark
        // set by UpdateOk alone decides whether Enter presses OK.
        button->setAutoDefault(false);
    }

    menu_ = new QMenu(this);
    menu_->setObjectName(QStringLiteral("pm"));
    QAction* find = menu_->addAction(ToQString("Znajdź i zaznacz..."_w));
    find->setObjectName(QStringLiteral("miFind"));
    find->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    menu_->addSeparator();
    QAction* all = menu_->addAction(ToQString("Zaznacz wszystko"));
    all->setObjectName(QStringLiteral("miAll"));
    all->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    QAction* none = menu_->addAction(ToQString("Usuń zaznaczenie"_w));
    none->setObjectName(QStringLiteral("miNone"));
    // The shortcuts work anywhere in the dialog.
    addAction(find);
    addAction(all);
    connect(find, &QAction::triggered, this, [this] { FindAndCheck(); });
    connect(all, &QAction::triggered, this, [this] { CheckAll(true); });
    connect(none, &QAction::triggered, this, [this] { CheckAll(false); });

    // The find window only signals a request; the ticking itself is done here in CheckFound, so
    // one find window can serve repeated searches.
    find_ = new TFindDialog(this);
    connect(find_, &TFindDialog::findRequested, this, [this] { CheckFound(); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(check_);
    buttons->addSpacing(8);
    buttons->addWidget(copy_);
    buttons->addStretch(1);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fromLabel);
    layout->addWidget(cx_, 1);
    layout->addSpacing(6);
    layout->addWidget(toLabel);
    layout->addWidget(tv_, 1);
    layout->addLayout(buttons);
    setMinimumSize(452, 674);

    connect(check_, &QPushButton::clicked, this, [this] {
        PopupBelowControl(check_, menu_);
        cx_->setFocus();
    });
    // done() takes 1 as acceptance; any other result, such as the 2 of the cancel button, leaves
    // confirmed_ false.
    connect(ok_, &QPushButton::clicked, this, [this] { done(1); });
    connect(cancel_, &QPushButton::clicked, this, [this] { done(2); });
    connect(cx_, &TVSTCheckListBox::checkClicked, this, [this] { UpdateOk(); });
    connect(tv_, &QTreeWidget::currentItemChanged, this, [this] { UpdateOk(); });
    UpdateOk();
}

TFComboPrzenies::~TFComboPrzenies() = default;

void TFComboPrzenies::AddMember(const std::string& name, bool enabled)
{
    cx_->Items().Add(name);
    // Relies on Add appending: the new member is the last one, so the first member added gets
    // index 0.
    cx_->SetItemEnabled(cx_->GetCount() - 1, enabled);
}

std::vector<std::string> TFComboPrzenies::CheckedMembers() const
{
    std::vector<std::string> members;
    for (int i = 0; i < cx_->GetCount(); ++i)
        if (cx_->GetChecked(i))
            members.push_back(cx_->Items()[i]);
    return members;
}

util::TTrItem* TFComboPrzenies::Target() const { return NodeFolder(tv_->currentItem()); }

// A tick left in a closed box does not count. If the user ticks it and then picks the top folder,
// the box stays ticked but disabled, and the result is a move.
bool TFComboPrzenies::Copy() const { return copy_->isEnabled() && copy_->isChecked(); }

bool TFComboPrzenies::OkIsDefault() const
{
    const util::TTrItem* target = Target();
    // Folders are compared by name. With the source "Praca" and one member ticked, the target
    // "Praca" gives false and "Dom" gives true. The null test has to come first, as the tree may
    // have no current node.
    return target && target->Name() != sourceName_ && cx_->CheckedCount() > 0;
}

void TFComboPrzenies::UpdateOk()
{
    const bool ok = OkIsDefault();
    ok_->setDefault(ok);
    const util::TTrItem* target = Target();
    // An empty source name stands for the top folder, and a target without a parent is the top
    // folder; either one closes the copy box.
    copy_->setEnabled(ok && !sourceName_.empty() && target && target->GetParent());
}

void TFComboPrzenies::CheckAll(bool value)
{
    cx_->CheckAll(value);
    cx_->SelectFirstWithChecked(true);
    // Called directly, so that the state of OK does not depend on checkClicked being emitted for
    // ticks set by code.
    UpdateOk();
}

void TFComboPrzenies::FindAndCheck()
{
    // A text left from an earlier search wins over the default one.
    if (find_->FindText().empty())
        find_->SetFindText(defaultFindText_);
    find_->Execute();
}

void TFComboPrzenies::CheckFound()
{
    // Disabled members are left out of this test. With A and B both ticked, a search matching A
    // first clears both and ends with A alone; with only B ticked, it adds A and keeps B.
    bool allChecked = true;
    for (int i = 0; i < cx_->GetCount(); ++i)
        if (cx_->GetItemEnabled(i) && !cx_->GetChecked(i))
            allChecked = false;
    if (allChecked)
        cx_->CheckAll(false);
    const std::string text = find_->FindText();
    const TFindOptions options = find_->Options();
    for (int i = 0; i < cx_->GetCount(); ++i)
        if (cx_->GetItemEnabled(i) && MatchesFindText(cx_->Items()[i], text, options))
            cx_->SetChecked(i, true);
    cx_->SelectFirstWithChecked(true);
    UpdateOk();
}

void TFComboPrzenies::FormShow() { cx_->SelectFirstWithChecked(true); }

void TFComboPrzenies::done(int result)
{
    // Worked out before the base class closes the form, so that code reacting to the closing
    // already reads the right answer. The condition is evaluated afresh, not taken from the
    // button.
    confirmed_ = result == 1 && OkIsDefault();
    find_->hide();
    TMyForm::done(result);
}

}  // namespace orv::controls
