/*
 * Keeps three things in step: a card's contact lines, the type shown in this memo and the value
 * shown in a second field. A new type loads its value, a typed value is written back to the lines,
 * and an outside change to the lines resets the type. Three flags, each raised for one scope, stop
 * these updates from setting each other off. Gaining focus rebuilds the list of types, from which
 * the menu is then made.
 */
#include "controls/contacts/contacts_memo.h"

#include "controls/buttons/my_popup_menu.h"
#include "controls/text/qt_text.h"
#include "model/contact_lines.h"
#include "platform/desktop_shell.h"
#include "platform/win1250.h"
#include "util/list_routines/string_list_routines.h"
#include "util/system/shell.h"
#include "util/text/locale_compare.h"
#include "util/text/text_helpers.h"

#include <QApplication>
#include <QScopedValueRollback>

namespace orv::controls {

using namespace orv::literals;

namespace {

// Qt menus read a single & as the mark of a shortcut key, so "A & B" becomes "A && B". The
// handlers get the raw text, not this caption.
QString MenuCaption(const std::string& text) { return ToQString(text).replace(QLatin1Char('&'), QStringLiteral("&&")); }

}  // namespace

TKontaktyMemo::TKontaktyMemo(QWidget* parent) : TPullDownMemo3(parent)
{
    setObjectName(QStringLiteral("edKontakty"));
    connect(this, &TPullMemo3::fieldChanged, this, [this] { TypeChange(); });
    contacts_.SetOnChange([this] { ContactsChanged(); });
    SetOnValidateText([](TMemo2*, std::string& text) { text = model::CleanContactType(text); });
}

void TKontaktyMemo::SetEdit(TPullMemo3* edit)
{
    edit_ = edit;
    if (edit_) {
        edit_->SetUpperCaseFirst(false);
        edit_->SetBtnVisible(false);
        connect(edit_, &TPullMemo3::fieldChanged, this, [this] { ValueChange(); });
    }
    UpdatePrompt();
}

void TKontaktyMemo::SetShowPrompt(bool on)
{
    if (on == showPrompt_)
        return;
    showPrompt_ = on;
    UpdatePrompt();
}

void TKontaktyMemo::SetContacts(const util::TStringList& lines)
{
    {
        // One refresh after the copy, also when nothing changed.
        const QScopedValueRollback<bool> hold(valueUpdating_, true);
        contacts_.Assign(lines);
    }
    // Must come after the scope above has put valueUpdating_ back, since this call returns at once
    // while the flag is set.
    ContactsChanged();
}

// Stays out while ValueChange or MoveTypeToFront edits the lines; otherwise the shown type would
// be reset in the middle of typing.
void TKontaktyMemo::ContactsChanged()
{
    if (valueUpdating_)
        return;
    {
        const QScopedValueRollback<bool> hold(contactsUpdating_, true);
        if (!contacts_.Empty())
            SetText(contacts_.Names(0));
        else if (typesForNew_ && !typesForNew_->Empty())
            SetText((*typesForNew_)[0]);
        else
            SetText({});
    }
    // TypeChange returns early while contactsUpdating_ is set, so the value is loaded here, once
    // the flag is down.
    TypeChange();
}

void TKontaktyMemo::TypeChange()
{
    if (contactsUpdating_)
        return;
    if (edit_) {
        // Loading a stored value must not count as typing: ValueChange returns while this flag is
        // set, so nothing is written back.
        const QScopedValueRollback<bool> hold(editUpdating_, true);
        edit_->SetText(contacts_.Values(CurrentType()));
    }
    if (IsMemoFocused())
        UpdatePrompt();
    emit changed();
}

void TKontaktyMemo::ValueChange()
{
    if (editUpdating_ || !edit_)
        return;
    {
        const QScopedValueRollback<bool> hold(valueUpdating_, true);
        const std::string value = edit_->GetText();
        model::SetContactValue(contacts_, CurrentType(), value);
        if (!value.empty())
            MoveTypeToFront();
    }
    emit changed();
}

// Puts the current type first in the card's lines and in the shared list. ContactsChanged takes
// entry 0, so this order decides which type is shown first.
void TKontaktyMemo::MoveTypeToFront()
{
    const std::string type = CurrentType();
    {
        const QScopedValueRollback<bool> hold(valueUpdating_, true);
        model::MoveContactToFront(contacts_, type);
    }
    if (typesForNew_) {
        const int index = model::FindExactString(*typesForNew_, type);
        // Index 0 is already in front and a negative one means the type is not shared; it is not
        // added here.
        if (index > 0)
            typesForNew_->Move(index, 0);
    }
}

void TKontaktyMemo::SetFocusedLook(bool focused)
{
    TPullDownMemo3::SetFocusedLook(focused);
    if (focused) {
        // The card's own types go in first, in the order of its lines, and the shared ones are
        // merged in after them.
        util::TStringList& items = GetItems();
        items.BeginUpdate();
        items.Clear();
        for (int i = 0; i < contacts_.Count(); ++i)
            items.Add(contacts_.Names(i));
        if (typesForNew_)
            util::MergeStrings(*typesForNew_, items);
        items.EndUpdate();
    } else {
        MoveTypeToFront();
    }
}

void TKontaktyMemo::UpdatePrompt()
{
    if (!edit_)
        return;
    if (!showPrompt_) {
        edit_->SetPrompt({});
        return;
    }
    // Part of the lower-cased type is enough, so "E-mail" matches "mail". The www test comes
    // second and wins when both match; with neither, the telephone example is used.
    const std::string type = util::AnsiLowerCase(CurrentType());
    std::string prompt;
    if (type.find("mail") != std::string::npos)
        prompt = "np. jan.kowalski@firma.pl";
    if (type.find("www") != std::string::npos)
        prompt = "np. www.firma.pl";
    if (prompt.empty())
        prompt = "np. 601-234-567";
    if (edit_->Prompt() != prompt) {
        const std::string text = edit_->GetText();
        // The text is read before the prompt is cleared and put back before the new one is set;
        // the flag keeps ValueChange from taking this for typing.
        const QScopedValueRollback<bool> hold(editUpdating_, true);
        edit_->SetPrompt({});
        edit_->SetText(text);
        edit_->SetPrompt(prompt);
    }
}

// ---- Menu ---------------------------------------------------------------------------------

std::unique_ptr<TMyPopupMenu> TKontaktyMemo::CreateMenu()
{
    auto menu = std::make_unique<TMyPopupMenu>(this);
    menu->setObjectName(QStringLiteral("ContactMenu"));
    const util::TStringList types = GetItems();
    for (int i = 0; i < types.Count(); ++i) {
        const std::string type = types[i];
        QAction* typeItem = menu->addAction(MenuCaption(type));
        typeItem->setObjectName(QStringLiteral("miTyp%1").arg(i));
        // The type is captured by value because the handler runs after this loop has ended.
        connect(typeItem, &QAction::triggered, this, [this, type] { SetText(type); });
        const std::string value = contacts_.Values(type);
        if (util::Trim(value).empty())
            continue;
        QAction* valueItem = menu->addAction(QStringLiteral("\t") + MenuCaption(value));
        // The number is that of the type, so miWartosc2 belongs to miTyp2 even when earlier types
        // have no value.
        valueItem->setObjectName(QStringLiteral("miWartosc%1").arg(i));
        connect(valueItem, &QAction::triggered, this, [this, type, value] { OpenContact(type, value); });
    }
    const std::string type = CurrentType();
    if (!util::Trim(type).empty()) {
        menu->addSeparator();
        QAction* shared = menu->addAction(MenuCaption("Pokaż ten typ w nowych firmach"_w));
        shared->setObjectName(QStringLiteral("miNoweFirmy"));
        shared->setCheckable(true);
        // Qt flips a checkable action before it emits triggered, so the state from before the
        // click is kept for ToggleTypeForNew.
        const bool checked = typesForNew_ && model::FindExactString(*typesForNew_, type) >= 0;
        shared->setChecked(checked);
        connect(shared, &QAction::triggered, this, [this, checked] { ToggleTypeForNew(checked); });
    }
    return menu;
}

void TKontaktyMemo::FillList()
{
    std::unique_ptr<TMyPopupMenu> menu = CreateMenu();
    QAction* chosen = ExecMenu(*menu, mapToGlobal(QPoint(0, height())));
    // Runs the handler connected in CreateMenu, which ignores the argument. The menu has to live
    // until this returns.
    if (chosen)
        emit chosen->triggered(chosen->isChecked());
}

void TKontaktyMemo::ToggleTypeForNew(bool wasChecked)
{
    if (!typesForNew_)
        return;
    const std::string type = CurrentType();
    // At the front, the type becomes the one ContactsChanged shows for a card without contacts.
    if (!wasChecked)
        typesForNew_->Insert(0, type);
    else
        util::DeleteStringFromList(*typesForNew_, type, false);
}

void TKontaktyMemo::OpenContact(const std::string& /*type*/, const std::string& value)
{
    // A tel: or mailto: address has no place for the party's name, so
    // OnOdbiorca is not asked here.
    const model::ContactTarget target = model::FindContactTarget(value);
    switch (target.action) {
    case model::ContactAction::kNone: break;
    case model::ContactAction::kCall: util::ShellOpen(model::TelephoneUrl(target.address), {}, true); break;
    case model::ContactAction::kMail: {
        platform::TMailDraft draft;
        draft.to.push_back(platform::Win1250ToUtf8(target.address));
        platform::ComposeMail(draft);
        break;
    }
    case model::ContactAction::kBrowse: util::ShellOpen(target.address, {}, true); break;
    }
}

}  // namespace orv::controls
