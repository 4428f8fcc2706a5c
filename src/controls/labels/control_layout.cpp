#include "controls/labels/control_layout.h"

#include "controls/buttons/fit_button.h"
#include "controls/buttons/my_check_box.h"
#include "controls/buttons/my_popup_menu.h"
#include "controls/labels/my_label.h"
#include "controls/panels/panel.h"
#include "controls/text/qt_text.h"
#include "util/text/locale_compare.h"
#include "util/text/text_helpers.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <algorithm>

namespace orv::controls {

namespace {

std::vector<QWidget*> ChildWidgets(const QWidget* container)
{
    std::vector<QWidget*> out;
    for (QObject* child : container->children())
        if (auto* w = qobject_cast<QWidget*>(child); w && !w->isWindow())
            out.push_back(w);
    return out;
}

// Moves a widget to a new parent, keeping its place and visibility.
void Reparent(QWidget* widget, QWidget* parent)
{
    if (widget->parentWidget() == parent)
        return;
    const bool visible = !widget->isHidden();
    const QRect geometry = widget->geometry();
    widget->setParent(parent);
    widget->setGeometry(geometry);
    widget->setVisible(visible);
}

void SetCaptionOf(QWidget* w, const std::string& caption)
{
    if (auto* b = qobject_cast<TFitButton*>(w))
        b->SetCaption(caption);
    else if (auto* c = qobject_cast<TMyCheckBox*>(w))
        c->SetCaption(caption);
    else if (auto* l = qobject_cast<TMyLabel*>(w))
        l->SetCaption(caption);
}

std::string CaptionOf(const QWidget* w)
{
    if (auto* b = qobject_cast<const TFitButton*>(w))
        return b->Caption();
    if (auto* c = qobject_cast<const TMyCheckBox*>(w))
        return c->Caption();
    if (auto* l = qobject_cast<const TMyLabel*>(w))
        return l->Caption();
    return {};
}

void AssignAcceleratorsIn(QWidget* container, AcceleratorTargets targets, std::string& used)
{
    for (QWidget* w : ChildWidgets(container)) {
        if (w->isHidden())
            continue;
        const bool isButton = qobject_cast<TFitButton*>(w) && !qobject_cast<TFitPngButton*>(w);
        const bool isCheck = qobject_cast<TMyCheckBox*>(w) != nullptr;
        const bool isLabel = qobject_cast<TMyLabel*>(w) && LabelPartner(w);
        if ((isButton && targets.Buttons) || (isCheck && targets.CheckBoxes) || (isLabel && targets.Labels))
            SetCaptionOf(w, util::AssignAccelerator(CaptionOf(w), used));
        else if (!isButton && !isCheck && !qobject_cast<QLabel*>(w))
            AssignAcceleratorsIn(w, targets, used);
    }
}

bool IsPanel(const QWidget* w) { return qobject_cast<const Panel*>(w) || qobject_cast<const QGroupBox*>(w); }

std::string NormalizedText(std::string text, bool upperFirst, bool replaceBrackets, bool& upperChanged, bool& replaced)
{
    upperChanged = false;
    replaced = false;
    if (upperFirst && !text.empty() && util::AnsiUpperChar(text[0]) != text[0]) {
        text[0] = util::AnsiUpperChar(text[0]);
        upperChanged = true;
    }
    if (replaceBrackets && text.find_first_of("[]=") != std::string::npos) {
        for (char& c : text) {
            if (c == '[')
                c = '(';
            else if (c == ']')
                c = ')';
            else if (c == '=')
                c = '-';
        }
        replaced = true;
    }
    return text;
}

// A memo: only the first letter, and the caret after it.
template <typename Memo> void UpperFirstInMemo(Memo* memo)
{
    bool upper = false;
    bool replaced = false;
    const std::string text = NormalizedText(FromQString(memo->toPlainText()), true, false, upper, replaced);
    if (!upper)
        return;
    memo->setPlainText(ToQString(text));
    QTextCursor cursor = memo->textCursor();
    cursor.setPosition(1);
    memo->setTextCursor(cursor);
}

}  // namespace

bool IsWindowControl(const QWidget* widget)
{
    if (!widget || widget->isWindow())
        return false;
    if (widget->focusPolicy() != Qt::NoFocus)
        return true;
    for (QWidget* child : ChildWidgets(widget))
        if (IsWindowControl(child))
            return true;
    return false;
}

std::vector<QWidget*> TabOrderedChildren(const QWidget* container)
{
    std::vector<QWidget*> ordered;
    const std::vector<QWidget*> children = ChildWidgets(container);
    // Walk the window's focus chain once and keep the container's own
    // children in the order met.
    QWidget* start = const_cast<QWidget*>(container);
    QWidget* w = start->nextInFocusChain();
    for (int guard = 0; w && w != start && guard < 100000; ++guard, w = w->nextInFocusChain()) {
        if (w->parentWidget() == container && IsWindowControl(w) &&
            std::find(ordered.begin(), ordered.end(), w) == ordered.end())
            ordered.push_back(w);
    }
    for (QWidget* child : children)
        if (IsWindowControl(child) && std::find(ordered.begin(), ordered.end(), child) == ordered.end())
            ordered.push_back(child);
    return ordered;
}

int TabOrder(const QWidget* widget)
{
    if (!widget || !widget->parentWidget() || !IsWindowControl(widget))
        return -1;
    const auto siblings = TabOrderedChildren(widget->parentWidget());
    const auto it = std::find(siblings.begin(), siblings.end(), widget);
    return it == siblings.end() ? -1 : static_cast<int>(it - siblings.begin());
}

void SetTabOrder(QWidget* widget, int order)
{
    if (!widget || !widget->parentWidget())
        return;
    auto siblings = TabOrderedChildren(widget->parentWidget());
    siblings.erase(std::remove(siblings.begin(), siblings.end(), widget), siblings.end());
    const auto at = static_cast<std::size_t>(std::clamp<int>(order, 0, static_cast<int>(siblings.size())));
    siblings.insert(siblings.begin() + static_cast<long>(at), widget);
    for (std::size_t i = 1; i < siblings.size(); ++i)
        QWidget::setTabOrder(siblings[i - 1], siblings[i]);
}

int CompareTabOrder(const QWidget* a, const QWidget* b) { return TabOrder(a) - TabOrder(b); }

QWidget* LabelPartner(const QWidget* item)
{
    if (auto* label = qobject_cast<const TMyLabel*>(item))
        return label->FocusControl();
    if (auto* box = qobject_cast<const TMyCheckBox*>(item))
        return box->FocusControl();
    return nullptr;
}

int ArrangeLabeledControlsInColumns(QWidget* container, int columns, int top, int labelHeight, int controlHeight)
{
    const bool groupBox = qobject_cast<QGroupBox*>(container) != nullptr;
    const int w = container->width() - (groupBox ? 22 : 0);
    const int room = w - 20 * (columns - 1);
    const int columnWidth = room / columns;
    const int lastColumnWidth = columnWidth + room % columns;

    std::vector<QWidget*> items;
    for (QWidget* child : ChildWidgets(container)) {
        QWidget* partner = LabelPartner(child);
        if (!partner)
            continue;
        partner->setVisible(!child->isHidden());
        if (!child->isHidden())
            items.push_back(child);
    }
    std::stable_sort(items.begin(), items.end(),
                     [](QWidget* a, QWidget* b) { return TabOrder(LabelPartner(a)) < TabOrder(LabelPartner(b)); });

    // The label height given is the least: a label whose letters need more
    // pushes the fields down.
    for (QWidget* item : items)
        if (qobject_cast<TMyLabel*>(item))
            labelHeight = std::max(labelHeight, item->height());

    const int x0 = groupBox ? 11 : 0;
    int x = x0;
    int y = groupBox ? top + 29 : top;
    int k = 0;
    for (QWidget* item : items) {
        QWidget* partner = LabelPartner(item);
        auto* label = qobject_cast<TMyLabel*>(item);
        if (label)
            label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        const bool wide = label && label->Wide();
        if (wide && x != x0) {
            // A wide field takes a row of its own: it never starts in a
            // later column, where it would run past the container.
            x = x0;
            y += labelHeight + 6 + controlHeight + 6;
            k += columns - k % columns;
        }
        item->move(x, y);
        partner->move(x, y + labelHeight + 6);
        if (k % columns == columns - 1 || wide) {
            if (wide) {
                partner->resize(w, partner->height());
                k += columns - 1;
            } else {
                partner->resize(lastColumnWidth, partner->height());
            }
            x = x0;
            y += labelHeight + 6 + controlHeight + 6;
        } else {
            partner->resize(columnWidth, partner->height());
            x += columnWidth + 20;
        }
        ++k;
    }
    int result = y - 6;
    if (x != x0)
        result += labelHeight + 6 + controlHeight + 6;
    if (groupBox)
        result += 12;
    return result;
}

void ArrangeLabeledControlsInRows(const std::vector<QWidget*>& labels, QWidget* parent, int top, int perRow,
                                  int& rowCount)
{
    rowCount = 0;
    int column = 0;
    int columnWidth = 0;
    int remainder = 0;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        QWidget* item = labels[i];
        if (column == 0) {
            const int n = std::min<int>(perRow, static_cast<int>(labels.size() - i));
            columnWidth = parent->width() / n;
            remainder = parent->width() % n;
        }
        MoveToParentWithLabel(item, parent);
        QWidget* partner = LabelPartner(item);
        auto* label = qobject_cast<QLabel*>(item);
        item->move(column * columnWidth, top + 4);
        int start;
        int width;
        if (column == 0) {
            if (label)
                label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            start = item->x() + item->width();
            width = columnWidth;
        } else {
            if (label)
                label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            start = item->x() + item->width() + 9;
            width = columnWidth - 9;
        }
        const int rowTop = top;
        if (column == perRow - 1 || i + 1 == labels.size()) {
            width += remainder;
            column = 0;
            top += 31;
            ++rowCount;
        } else {
            ++column;
        }
        if (partner)
            partner->setGeometry(start, rowTop, width - item->width(), partner->height());
    }
}

void MoveToParentWithLabel(QWidget* item, QWidget* parent)
{
    Reparent(item, parent);
    if (QWidget* partner = LabelPartner(item))
        Reparent(partner, parent);
}

void MoveControlsToParent(const std::vector<QWidget*>& items, QWidget* parent, bool renumber)
{
    int order = 0;
    for (QWidget* item : items) {
        MoveToParentWithLabel(item, parent);
        if (!renumber)
            continue;
        if (qobject_cast<TMyCheckBox*>(item))
            SetTabOrder(item, order++);
        if (QWidget* partner = LabelPartner(item))
            SetTabOrder(partner, order++);
    }
}

void PlaceControlWithLabel(QWidget* item, QWidget* parent, QPoint point)
{
    const QPoint offset = point - item->pos();
    if (QWidget* partner = LabelPartner(item)) {
        const QPoint target = partner->pos() + offset;
        Reparent(partner, parent);
        partner->move(target);
    }
    Reparent(item, parent);
    item->move(point);
}

void PlaceControlWithLabelAt(QWidget* item, QWidget* target)
{
    PlaceControlWithLabel(item, target->parentWidget(), target->pos());
}

void MoveLabeledControls(const std::vector<QWidget*>& items, QWidget* parent, QPoint point)
{
    if (items.empty())
        return;
    const QPoint first = items.front()->pos();
    for (QWidget* item : items)
        PlaceControlWithLabel(item, parent, point + (item->pos() - first));
}

void TabOrderFromLabels(QWidget* container)
{
    std::vector<TMyLabel*> labels;
    for (QWidget* child : ChildWidgets(container))
        if (auto* label = qobject_cast<TMyLabel*>(child); label && label->FocusControl())
            labels.push_back(label);
    std::stable_sort(labels.begin(), labels.end(),
                     [](TMyLabel* a, TMyLabel* b) { return a->y() != b->y() ? a->y() < b->y() : a->x() < b->x(); });
    int order = 0;
    for (TMyLabel* label : labels)
        SetTabOrder(label->FocusControl(), order++);
}

std::vector<QWidget*> CollectWinControlsByTabOrder(const QWidget* container)
{
    std::vector<QWidget*> out;
    for (QWidget* w : TabOrderedChildren(container)) {
        if (IsPanel(w)) {
            const auto inner = CollectWinControlsByTabOrder(w);
            out.insert(out.end(), inner.begin(), inner.end());
        } else {
            out.push_back(w);
        }
    }
    return out;
}

std::string StripCaptionSymbols(const std::string& caption)
{
    std::string out;
    for (char c : caption)
        if (c != '&' && c != ':')
            out.push_back(c);
    return out;
}

void AssignAcceleratorKeys(QWidget* container, AcceleratorTargets targets)
{
    std::string used;
    AssignAcceleratorsIn(container, targets, used);
}

void RemoveLabelAccelerators(QWidget* container)
{
    for (QWidget* w : ChildWidgets(container)) {
        if (auto* label = qobject_cast<QLabel*>(w)) {
            if (label->text().contains(QLatin1Char('&')))
                label->setText(label->text().remove(QLatin1Char('&')));
        } else {
            RemoveLabelAccelerators(w);
        }
    }
}

void NormalizeEntryText(QWidget* control)
{
    bool upper = false;
    bool replaced = false;
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        const int caret = edit->cursorPosition();
        const std::string text = NormalizedText(FromQString(edit->text()), true, true, upper, replaced);
        if (upper || replaced) {
            edit->setText(ToQString(text));
            edit->setCursorPosition(caret);
        }
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        QLineEdit* line = combo->lineEdit();
        const int caret = line ? line->cursorPosition() : 0;
        const std::string text =
            NormalizedText(FromQString(combo->currentText()), Tag(combo) != 13, true, upper, replaced);
        if (upper || replaced) {
            if (line)
                line->setText(ToQString(text));
            else
                combo->setCurrentText(ToQString(text));
            if (line)
                line->setCursorPosition(upper ? 1 : caret);
        }
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(control)) {
        UpperFirstInMemo(memo);
    } else if (auto* rich = qobject_cast<QTextEdit*>(control)) {
        UpperFirstInMemo(rich);
    }
}

int Tag(const QObject* object) { return object->property("orvTag").toInt(); }

void SetTag(QObject* object, int tag) { object->setProperty("orvTag", tag); }

void SafeSetFocus(QWidget* control)
{
    if (control && control->isVisible() && control->isEnabled())
        control->setFocus();
}

void SetDatePickerDate(QDateEdit* picker, const QDate& date)
{
    if (picker && date.isValid() && picker->date() != date)
        picker->setDate(date);
}

void PopupBelowControl(QWidget* control, QMenu* menu)
{
    menu->popup(control->mapToGlobal(QPoint(0, control->height())));
}

QTreeWidgetItem* FindTreeNodeByText(QTreeWidget* tree, const std::string& text, bool caseSensitive)
{
    const std::string wanted = caseSensitive ? text : util::AnsiLowerCase(text);
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        const std::string nodeText = FromQString((*it)->text(0));
        if ((caseSensitive ? nodeText : util::AnsiLowerCase(nodeText)) == wanted)
            return *it;
    }
    return nullptr;
}

std::string GetTreeNodeText(const QTreeWidgetItem* node, const std::string& defaultText)
{
    return node ? FromQString(node->text(0)) : defaultText;
}

QAction* AddMenuItem(QMenu* parent, const std::string& caption, bool checked, int imageIndex)
{
    QAction* action = parent->addAction(ToQString(caption));
    action->setCheckable(checked);
    action->setChecked(checked);
    if (!checked && imageIndex >= 0) {
        for (QObject* o = parent; o; o = o->parent()) {
            if (auto* popup = qobject_cast<TMyPopupMenu*>(o)) {
                if (static_cast<std::size_t>(imageIndex) < popup->Images().size())
                    action->setIcon(popup->Images()[static_cast<std::size_t>(imageIndex)]);
                break;
            }
        }
    }
    return action;
}

QAction* AddPopupMenuItem(QMenu* popup, const std::string& caption, bool checked, int imageIndex)
{
    return AddMenuItem(popup, caption, checked, imageIndex);
}

int CountCheckedMenuItems(const QMenu* menu)
{
    const auto actions = menu->actions();
    return static_cast<int>(std::count_if(actions.begin(), actions.end(), [](QAction* a) { return a->isChecked(); }));
}

QRect MakeRectFromPoints(QPoint topLeft, QPoint bottomRight)
{
    return QRect(topLeft, QSize(bottomRight.x() - topLeft.x(), bottomRight.y() - topLeft.y()));
}

}  // namespace orv::controls
