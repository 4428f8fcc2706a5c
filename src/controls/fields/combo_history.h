#pragma once

// Remembered entries of history combo boxes: the edit text moves to the top
// of the drop-down list, at most MaxCount entries are kept.

#include <initializer_list>

class QComboBox;
class QString;

namespace orv::controls {

// Takes the combo's edit text; does nothing when it is empty and allowEmpty
// is not set; otherwise runs AddComboHistoryItem on the combo and on each
// further combo box given (other than the combo itself).
void AddComboHistory(QComboBox* combo, int maxCount, std::initializer_list<QComboBox*> others = {},
                     bool allowEmpty = false);
// The text inserted at index 0, an earlier equal entry (ignoring case; for an
// empty text the first empty entry) removed, the combo's own edit text kept,
// the entry at index MaxCount dropped when there are more.
void AddComboHistoryItem(QComboBox* combo, const QString& text, int maxCount);

}  // namespace orv::controls
