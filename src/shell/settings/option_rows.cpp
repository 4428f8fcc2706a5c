/*
 * Builds the rows of the settings pages and ties each visible one to its stored option through a
 * pair of closures, one reading into the widget and one writing back. The Add methods create and
 * name the widget, place it, and bind it only when the row's condition holds; Load and Save then
 * walk the bindings in the order the rows were added. The closures hold the OptionRows object and
 * the widgets by pointer, so that object must stay where it is once rows are added, and the
 * widgets must live as long as Load or Save can be called. The remaining functions size pages and
 * windows to the screen.
 */
#include "shell/settings/option_rows.h"

#include "controls/fields/my_calc.h"
#include "controls/fields/my_combo_box.h"
#include "controls/labels/desc_rows.h"
#include "controls/text/qt_text.h"
#include "controls/text/text_room.h"

#include <QBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>

#include <algorithm>

using namespace orv::app;

namespace orv::shell {

using controls::ToQString;

// The field needs its object name before this call, because the label's name is made from it. The
// field becomes a child of the row, so hiding the row hides both.
QWidget* LabelledRow(QWidget* parent, const std::string& caption, QWidget* field, QLabel** label)
{
    auto* row = new QWidget(parent);
    // Room for fields that grow with the colour theme's font.
    row->setMinimumHeight(std::max(26, field->sizeHint().height()));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    if (!caption.empty()) {
        auto* text = new QLabel(ToQString(caption), row);
        // The first two letters of the field's name are swapped for "lb": "edProg" gives a label
        // called "lbProg".
        text->setObjectName(QString("lb") + field->objectName().mid(2));
        text->setBuddy(field);
        // Fields of one page start in one column where their labels allow.
        text->setMinimumWidth(std::max(text->sizeHint().width(), 170));
        controls::KeepTextRoom(text);
        layout->addWidget(text);
        // With an empty caption the caller's pointer is left untouched, so it should be set to
        // null beforehand.
        if (label)
            *label = text;
    }
    field->setParent(row);
    layout->addWidget(field);
    // The stretch takes the spare width, so a wide page does not pull the field out.
    layout->addStretch(1);
    return row;
}

void LeaveInkRoom(QWidget* row)
{
    // Only direct children are searched, so captions of rows nested deeper keep their margins. A
    // row without such a label is left alone.
    if (auto* caption = row->findChild<QLabel*>("lbCaption", Qt::FindDirectChildrenOnly)) {
        QMargins margins = caption->contentsMargins();
        margins.setRight(2);
        caption->setContentsMargins(margins);
    }
}

double ClampedValue(const controls::TMyCalc* field, double min, double max)
{
    // The minimum must not be above the maximum, which std::clamp requires.
    return std::clamp(static_cast<double>(field->FloatValue()), min, max);
}

namespace {

// Puts the field with its label into the layout; false (the row hidden)
// when its condition fails.
bool PlaceRow(QWidget* parent, QBoxLayout* layout, const std::string& caption, QWidget* field, bool condition)
{
    auto* line = LabelledRow(parent, caption, field);
    layout->addWidget(line);
    if (!condition)
        line->hide();
    // The condition is handed back so that the callers can leave before binding a hidden row.
    return condition;
}

controls::TMyComboBox* NewCombo(QWidget* parent, const char* name, const std::vector<std::string>& items)
{
    // Items keep the order of the list, as AddChoice stores the position of the chosen one.
    auto* combo = new controls::TMyComboBox(parent);
    combo->setObjectName(name);
    for (const std::string& item : items)
        combo->AddItem(item);
    return combo;
}

}  // namespace

controls::TDescCheck* OptionRows::AddCheck(QWidget* parent, QBoxLayout* layout, const CheckRow& row)
{
    auto* check = new controls::TDescCheck(parent);
    check->setObjectName(row.Name);
    check->SetCaptionCheck(row.Caption);
    layout->addWidget(check);
    if (!row.Condition) {
        // The widget is still returned, so the page can use the pointer without a null check, but
        // no binding is made and the stored option stays as it was.
        check->hide();
        return check;
    }
    // The option is copied into the closures because the row belongs to the caller and may be gone
    // by the time Load runs.
    const BoolOption option = row.Option;
    bindings_.push_back({[this, check, option] { check->SetChecked(ReadOption(store_, option)); },
                         [this, check, option] { WriteOption(store_, option, check->GetChecked()); }});
    return check;
}

controls::TMyCalc* OptionRows::AddNumber(QWidget* parent, QBoxLayout* layout, const NumberRow& row)
{
    auto* field = new controls::TMyCalc(parent);
    field->setObjectName(row.Name);
    field->SetDisplayFormat(row.Format);
    field->SetDecimalPlaces(row.Packed ? 2 : 0);
    field->setMinimumWidth(110);
    if (!PlaceRow(parent, layout, row.Caption, field, row.Condition))
        return field;
    // The closures keep a copy of the row, but its section and key are views: the text behind them
    // must outlive the bindings, as string literals do.
    bindings_.push_back(
        {[this, field, row] {
             // A stored number outside the range is shown as it is; the limits are applied on
             // saving.
             if (row.Packed)
                 field->SetValue(ReadPackedAmount(store_, row.Section, row.Key, Currency::FromDouble(row.Default)));
             else
                 field->SetValueInt(store_.ReadInteger(row.Section, row.Key, static_cast<int>(row.Default)));
         },
         [this, field, row] {
             // With limits 0 and 30, a typed 45 is stored as 30. The field itself goes on showing
             // 45 until the next Load.
             const double value = ClampedValue(field, row.Min, row.Max);
             if (row.Packed)
                 WritePackedAmount(store_, row.Section, row.Key, Currency::FromDouble(value),
                                   Currency::FromDouble(row.Default));
             else
                 store_.WriteIntegerDefault(row.Section, row.Key, static_cast<int>(value),
                                            static_cast<int>(row.Default));
         }});
    return field;
}

controls::TMyComboBox* OptionRows::AddChoice(QWidget* parent, QBoxLayout* layout, const ChoiceRow& row)
{
    auto* combo = NewCombo(parent, row.Name, row.Items);
    if (!PlaceRow(parent, layout, row.Caption, combo, row.Condition))
        return combo;
    bindings_.push_back(
        {[this, combo, row] {
             const int index = store_.ReadInteger(row.Section, row.Key, row.Default);
             // A position the list does not have is replaced by the default: with four items and a
             // default of 1, a stored 7 selects item 1, and the next Save writes that choice. The
             // default is not checked, so it must be a valid position.
             combo->SetItemIndex(index >= 0 && index < combo->count() ? index : row.Default);
         },
         [this, combo, row] { store_.WriteIntegerDefault(row.Section, row.Key, combo->ItemIndex(), row.Default); }});
    return combo;
}

controls::TMyComboBox* OptionRows::AddText(QWidget* parent, QBoxLayout* layout, const TextRow& row)
{
    auto* combo = NewCombo(parent, row.Name, row.Items);
    // Items are only suggestions here: the text is stored as typed, not as a position, so a value
    // outside the list survives loading and saving.
    combo->setEditable(true);
    combo->setMinimumWidth(240);
    if (!PlaceRow(parent, layout, row.Caption, combo, row.Condition))
        return combo;
    bindings_.push_back(
        {[this, combo, row] { combo->setEditText(ToQString(store_.ReadString(row.Section, row.Key, row.Default))); },
         [this, combo, row] { store_.WriteStringDefault(row.Section, row.Key, combo->Text(), row.Default); }});
    return combo;
}

// Edits not yet saved are overwritten by the stored values.
void OptionRows::Load()
{
    for (auto& binding : bindings_)
        binding.Load();
}

void OptionRows::Save()
{
    for (auto& binding : bindings_)
        binding.Save();
}

void OfferWhen(QWidget* button, bool available, const std::string& missing)
{
    button->setEnabled(available);
    // The tooltip is cleared on enabling, so a button that becomes available does not keep its old
    // reason.
    button->setToolTip(available ? QString() : ToQString(missing));
}

namespace {

// Offers the page's own size up to a height that leaves a settings window
// with its title, list and buttons on a screen 800 pixels high.
class PageScrollArea : public QScrollArea {
public:
    static constexpr int kMostHeight = 600;
    using QScrollArea::QScrollArea;
    QSize sizeHint() const override
    {
        // Before a page is set there is nothing to measure, so the base class answers.
        if (!widget())
            return QScrollArea::sizeHint();
        const QSize page = widget()->sizeHint();
        const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        // With a scroll bar of 16 pixels, a page of 480 by 900 asks for 498 by 600, and one 300
        // high asks for 498 by 300. The bar's width is counted even when the page fits, so the
        // width does not depend on the height.
        return {page.width() + bar + 2, std::min(page.height(), kMostHeight)};
    }
};

}  // namespace

QWidget* ScrollingPage(QWidget* page, QWidget* parent)
{
    auto* scroll = new PageScrollArea(parent);
    // The page should have its name by now, as the scroll area's name is taken from it once:
    // "Ceny" gives "sbCeny".
    scroll->setObjectName(page->objectName().isEmpty() ? QString("sbPage") : "sb" + page->objectName());
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The scroll area takes ownership of the page.
    scroll->setWidget(page);
    // The whole width of the page, and room for the scroll bar beside it.
    const int bar = scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll);
    // With the horizontal bar switched off, anything wider than the view could not be reached, so
    // the minimum width covers the whole page. It is measured once, so the page's contents should
    // be complete before this call.
    scroll->setMinimumWidth(page->minimumSizeHint().width() + bar + 2);
    return scroll;
}

void FitToScreen(QWidget* window)
{
    // The frame and title of the window, and a panel of the desktop.
    constexpr int kFrameRoom = 60;
    const QScreen* screen = window->screen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    // The window is only ever made smaller: with 768 pixels available, a height of 900 becomes
    // 708, while 500 stays. Its size must be set before the call, and a larger minimum size of the
    // window still wins over the result.
    const int height = std::min(window->height(), available.height() - kFrameRoom);
    const int width = std::min(window->width(), available.width());
    if (height != window->height() || width != window->width())
        window->resize(width, height);
}

}  // namespace orv::shell
