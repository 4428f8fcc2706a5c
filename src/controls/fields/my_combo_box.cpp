/*
 * Adapts Qt's combo box to the program's own strings and string lists, converting the text at each
 * reading and writing of items. User choices and, in an editable box, text changes both end in the
 * one signal changed(). Just before the list opens, showPopup fits the number of rows to the
 * screen.
 */
#include "controls/fields/my_combo_box.h"

#include "controls/fields/theme_font.h"
#include "controls/labels/my_accessible.h"
#include "controls/system/form_placement.h"
#include "controls/text/qt_text.h"
#include "controls/text/text_height.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QScrollBar>

namespace orv::controls {

TMyComboBox::TMyComboBox(QWidget* parent) : QComboBox(parent)
{
    setObjectName(QStringLiteral("MyComboBox"));
    InstallAccessibleFactory();
    setMinimumHeight(PolishTextHeight(font()) + 6);
    // activated comes only from a choice by the user, so SetItemIndex on a box that is not
    // editable emits no changed().
    connect(this, &QComboBox::activated, this, [this] { emit changed(); });
    connect(this, &QComboBox::editTextChanged, this, [this] {
        if (isEditable())
            emit changed();
    });
}

void TMyComboBox::SetStyle(TComboBoxStyle style)
{
    style_ = style;
    setEditable(style == TComboBoxStyle::csDropDown || style == TComboBoxStyle::csSimple);
}

util::TStringList TMyComboBox::Items() const
{
    util::TStringList items;
    for (int i = 0; i < count(); ++i)
        items.Add(FromQString(itemText(i)));
    return items;
}

void TMyComboBox::SetItems(const util::TStringList& items)
{
    // Clearing drops the current choice along with the items; a caller that wants to keep it must
    // set the index again.
    clear();
    for (int i = 0; i < items.Count(); ++i)
        addItem(ToQString(items[i]));
}

void TMyComboBox::AddItem(const std::string& text) { addItem(ToQString(text)); }

std::string TMyComboBox::Text() const { return FromQString(currentText()); }

void TMyComboBox::ApplyThemeFont() { ApplyFieldThemeFont(this); }

void TMyComboBox::showPopup()
{
    // The row count has to be set before the base class opens the list, and it replaces any count
    // set by hand. An empty list has no row to measure, so the font height serves instead.
    if (autoDropCount_) {
        const int rowHeight = count() > 0 ? std::max(1, view()->sizeHintForRow(0)) : fontMetrics().height();
        SetDropDownCount(DropDownRowsForScreen(this, rowHeight));
    }
    QComboBox::showPopup();
    // The open list starts at its first column: bringing the current item
    // into view may scroll a list of several columns sideways.
    view()->horizontalScrollBar()->setValue(0);
}

}  // namespace orv::controls
