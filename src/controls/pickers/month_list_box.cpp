/*
 * Shows the month helper's texts as list rows and gives year headers their own height and font.
 * The rows keep the helper's order, because measuring and painting ask the helper about a row by
 * its index.
 */
#include "controls/pickers/month_list_box.h"

#include "controls/text/text_room.h"

#include <QFontMetrics>

#include <algorithm>

namespace orv::controls {

TMonthListBox::TMonthListBox(QWidget* parent) : TVSTListBox(parent)
{
    setObjectName(QStringLiteral("MonthListBox"));
    SetItemHeight(18);
    SetVariableRowHeights(true);
}

void TMonthListBox::SetMonths(const util::TIntArr& months)
{
    helper_.SetMonths(months);
    Refill();
}

void TMonthListBox::SetShowYears(bool on)
{
    if (on == helper_.ShowYears())
        return;
    helper_.SetShowYears(on);
    Refill();
}

void TMonthListBox::Refill()
{
    const std::vector<std::string> texts = helper_.Refill();
    util::TStringList& items = Items();
    setUpdatesEnabled(false);
    items.BeginUpdate();
    items.Clear();
    for (const std::string& text : texts)
        items.Add(text);
    items.EndUpdate();
    setUpdatesEnabled(true);
}

namespace {

// A year header's look: bold, one point larger.
QFont HeaderLook(QFont f)
{
    f.setBold(true);
    // A font set in pixels reports a point size of -1, so its pixel size grows instead.
    if (f.pointSizeF() > 0)
        f.setPointSizeF(f.pointSizeF() + 1);
    else
        f.setPixelSize(f.pixelSize() + 1);
    return f;
}

}  // namespace

int TMonthListBox::MeasureRow(int row) const
{
    if (!helper_.IsYearRow(row))
        return RowHeight();
    // The header's larger letters keep their room too.
    const QFont f = HeaderLook(font());
    // With 18-pixel rows a header gets at least 20, more if its font needs it.
    return std::max({RowHeight() + 2, QFontMetrics(f).height() + 2, CenteredLineHeight(f)});
}

void TMonthListBox::DoPaintText(const TCellPaint& cell, QFont& font, QColor& color) const
{
    // The base goes first, so the header look builds on the font it leaves.
    TVSTListBox::DoPaintText(cell, font, color);
    if (helper_.IsYearRow(cell.Row))
        font = HeaderLook(font);
}

}  // namespace orv::controls
