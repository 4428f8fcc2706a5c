#pragma once

// Laying out labelled fields, tab order, accelerator letters and small
// services on edits, trees and menus.
//
// A labelled item is a TMyLabel or a TMyCheckBox; its partner is the control
// in its FocusControl.  Tab order: the position of a window control among its
// siblings in the window's focus chain, from 0 (labels and other controls
// that can take no focus, alone or through a child, have none).

#include <QRect>

#include <string>
#include <vector>

class QComboBox;
class QDateEdit;
class QDate;
class QMenu;
class QAction;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class QObject;

namespace orv::controls {

// Tab order.
bool IsWindowControl(const QWidget* widget);
std::vector<QWidget*> TabOrderedChildren(const QWidget* container);
int TabOrder(const QWidget* widget);
void SetTabOrder(QWidget* widget, int order);
int CompareTabOrder(const QWidget* a, const QWidget* b);

// The partner of a labelled item (nullptr when none or not an item).
QWidget* LabelPartner(const QWidget* item);

// Column layout of the container's labelled items; returns the height used.
int ArrangeLabeledControlsInColumns(QWidget* container, int columns, int top, int labelHeight, int controlHeight);
// Row layout of labels with their fields, `perRow` labels a row.
void ArrangeLabeledControlsInRows(const std::vector<QWidget*>& labels, QWidget* parent, int top, int perRow,
                                  int& rowCount);
void MoveToParentWithLabel(QWidget* item, QWidget* parent);
void MoveControlsToParent(const std::vector<QWidget*>& items, QWidget* parent, bool renumber);
void PlaceControlWithLabel(QWidget* item, QWidget* parent, QPoint point);
void PlaceControlWithLabelAt(QWidget* item, QWidget* target);
void MoveLabeledControls(const std::vector<QWidget*>& items, QWidget* parent, QPoint point);
void TabOrderFromLabels(QWidget* container);
// The container's window controls by tab order, every panel and group box
// replaced by its own window controls collected the same way.
std::vector<QWidget*> CollectWinControlsByTabOrder(const QWidget* container);

// Captions.
std::string StripCaptionSymbols(const std::string& caption);
// The controls that AssignAcceleratorKeys gives an accelerator: labels with
// a partner control, check boxes, buttons.
struct AcceleratorTargets {
    bool Labels = false;
    bool CheckBoxes = false;
    bool Buttons = false;
};
void AssignAcceleratorKeys(QWidget* container, AcceleratorTargets targets);
void RemoveLabelAccelerators(QWidget* container);
// Tidies a typed entry: first letter upper case, "[", "]" and "=" replaced
// (edits and combo boxes), with the caret kept.
void NormalizeEntryText(QWidget* control);

// The number the original kept in a control's Tag (0 when unset).
int Tag(const QObject* object);
void SetTag(QObject* object, int tag);

// Controls, trees and menus.
void SafeSetFocus(QWidget* control);
void SetDatePickerDate(QDateEdit* picker, const QDate& date);
void PopupBelowControl(QWidget* control, QMenu* menu);
[[nodiscard]] QTreeWidgetItem* FindTreeNodeByText(QTreeWidget* tree, const std::string& text, bool caseSensitive);
std::string GetTreeNodeText(const QTreeWidgetItem* node, const std::string& defaultText);
QAction* AddMenuItem(QMenu* parent, const std::string& caption, bool checked, int imageIndex);
QAction* AddPopupMenuItem(QMenu* popup, const std::string& caption, bool checked, int imageIndex);
int CountCheckedMenuItems(const QMenu* menu);

// A rectangle from its top-left and bottom-right points (right and bottom
// exclusive).
QRect MakeRectFromPoints(QPoint topLeft, QPoint bottomRight);

}  // namespace orv::controls
