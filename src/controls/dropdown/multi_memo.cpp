/*
 * Keeps a set of chosen suggestions and the memo's text in step. Typing and leaving the field go
 * through SetValuesFromText, as do the ticks of the menu that FillList runs; ShowValues writes the
 * other way. The flag updating_ breaks the circle between the two: while it is set, ShowValues
 * does nothing and Change does not read the text back.
 */
#include "controls/dropdown/multi_memo.h"

#include "controls/buttons/my_popup_menu.h"
#include "controls/drawing/image_list.h"
#include "controls/dropdown/pull_memo2.h"
#include "controls/text/qt_text.h"
#include "platform/win1250.h"
#include "util/list_routines/string_list_routines.h"
#include "util/records/packed_record.h"
#include "util/text/locale_compare.h"
#include "util/text/text_helpers.h"

#include <QAction>
#include <QCoreApplication>
#include <QPointer>
#include <QScopedValueRollback>

namespace orv::controls {

using namespace orv::literals;

namespace {

// A caption as a menu shows it: "&" stands for itself, not for an
// accelerator.
QString MenuCaption(const std::string& text) { return ToQString(text).replace(QLatin1Char('&'), QStringLiteral("&&")); }

}  // namespace

TMultiMemo::TMultiMemo(QWidget* parent) : TPullDownMemo(parent), allCaption_("Wszystkie")
{
    setObjectName(QStringLiteral("MultiMemo"));
    // Any change of the list rewrites the text through this callback, unless updating_ is set.
    values_.SetOnChange([this] { ShowValues(); });
    connect(this, &TPullMemo::exited, this, [this] { SetValuesFromText(true); });
    ShowValues();
}

void TMultiMemo::SetAllCaption(const std::string& caption)
{
    allCaption_ = caption;
    ShowValues();
}

void TMultiMemo::SetValues(const util::TStringList& values)
{
    values_.Assign(values);
    ShowValues();
}

void TMultiMemo::ShowValues()
{
    if (updating_)
        return;
    const std::string separator{separator_, ' '};
    std::string text;
    for (int i = 0; i < values_.Count(); ++i)
        text += (i ? separator : std::string()) + values_[i];
    if (values_.Empty())
        text = allCaption_;
    const QScopedValueRollback updating(updating_, true);
    SetText(text);
}

void TMultiMemo::SetValuesFromText(bool notify, const util::TStringList* list)
{
    util::TStringList parts;
    if (list) {
        parts.Assign(*list);
    } else {
        parts = util::SplitToList(Text(), separator_);
        for (int i = 0; i < parts.Count(); ++i)
            parts.SetStrings(i, util::Trim(parts[i]));
    }
    util::TStringList result;
    result.SetSorted(true);
    for (const util::TStringItem& part : parts) {
        const int index = util::IndexOfText(part.Str, Items());
        // With the suggestions "A" and "B", the text "b, x, a" gives "A" and "B": the suggestion
        // itself is stored, not the typed part, and "x" matches nothing.
        if (index >= 0)
            result.Add(Items()[index]);
    }
    // Runs before the comparison, so what the handler leaves in result decides whether anything
    // changed. It is called even when the set is the same.
    DoChanging(values_, result);
    const std::string before = values_.Text();
    const std::string after = result.Text();
    if (after != before) {
        {
            // With notify the flag is off and Assign rewrites the text through the change
            // callback; without it the flag is on and the typed text stays.
            const QScopedValueRollback updating(updating_, !notify);
            values_.Assign(result);
        }
        if (!util::AnsiSameText(after, before))
            DoMultiChanged();
    } else if (notify) {
        // The values are the same but the text may not be: "A, zzz" goes back to "A".
        ShowValues();
    }
}

void TMultiMemo::SetItemImage(QAction& item, int index) const
{
    if (images_ && index >= 0 && index < images_->Count())
        item.setIcon(QIcon(images_->Image(index)));
}

void TMultiMemo::DoChanging(const util::TStringList& oldValues, util::TStringList& newValues)
{
    if (OnChanging)
        OnChanging(oldValues, newValues);
}

void TMultiMemo::DoUpdateItem(QAction& item)
{
    if (OnUpdateItem)
        OnUpdateItem(item);
}

void TMultiMemo::DoMultiChanged() { emit multiChanged(); }

void TMultiMemo::FillList()
{
    QPointer<TMultiMemo> self(this);
    // On the heap: the memo may go while the menu runs its loop.
    QPointer<TMyPopupMenu> menu = new TMyPopupMenu(this);
    menu->setObjectName(QStringLiteral("MultiMemoMenu"));
    std::vector<QAction*> items;
    if (!clearCaption_.empty()) {
        QAction* clear = menu->addAction(MenuCaption(clearCaption_));
        clear->setObjectName(QStringLiteral("ClearAll"));
        clear->setEnabled(!values_.Empty());
        // The lambda holds items by reference, which works because the menu runs inside exec below
        // and is deleted before this function's locals go.
        connect(clear, &QAction::triggered, menu, [&items] {
            for (QAction* item : items)
                item->setChecked(false);
        });
        menu->addSeparator();
    }
    for (const util::TStringItem& entry : Items()) {
        QAction* item = menu->addAction(MenuCaption(entry.Str));
        item->setCheckable(true);
        item->setChecked(util::IndexOfText(entry.Str, values_) >= 0);
        // The action's own text has its ampersands doubled, so the plain caption is kept here for
        // reading the ticks back.
        item->setData(ToQString(entry.Str));
        DoUpdateItem(*item);
        // Done after DoUpdateItem, because that hook may set an icon; a ticked item ends up
        // without one.
        if (item->isChecked())
            item->setIcon(QIcon());
        items.push_back(item);
    }
    QWidget* anchor = Host() ? static_cast<QWidget*>(Host()) : this;
    menu->exec(anchor->mapToGlobal(QPoint(0, anchor->height())));
    QCoreApplication::processEvents();
    // Must come before items is read: the actions belong to the menu and die with it, and the menu
    // belongs to the memo.
    if (!self || !menu)
        return;
    util::TStringList ticked;
    for (QAction* item : items)
        if (item->isChecked())
            ticked.Add(FromQString(item->data().toString()));
    delete menu;
    SetValuesFromText(true, &ticked);
}

void TMultiMemo::Change()
{
    TPullDownMemo::Change();
    if (!updating_ && !WritingText())
        SetValuesFromText(false);
}

}  // namespace orv::controls
