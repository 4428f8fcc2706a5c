/*
 * Keeps a most-recent-first list in combo boxes by inserting the text at the top and then removing
 * its older duplicate and one surplus entry.
 */
#include "controls/fields/combo_history.h"

#include "controls/text/qt_text.h"
#include "util/text/locale_compare.h"

#include <QComboBox>

namespace orv::controls {

void AddComboHistoryItem(QComboBox* combo, const QString& text, int maxCount)
{
    const QString own = combo->currentText();
    const std::string wanted = FromQString(text);
    int found = -1;
    for (int i = 0; i < combo->count() && found < 0; ++i) {
        const std::string item = FromQString(combo->itemText(i));
        if (wanted.empty() ? item.empty() : util::AnsiSameText(item, wanted))
            found = i;
    }
    combo->insertItem(0, text);
    // The insertion moved the old entry down by one. Adding "b" to A, B, C finds index 1 and
    // removes index 2, leaving b, A, C with the new spelling.
    if (found >= 0)
        combo->removeItem(found + 1);
    // A negative maxCount means no limit.
    if (maxCount >= 0 && combo->count() > maxCount)
        combo->removeItem(maxCount);
    combo->setEditText(own);
}

void AddComboHistory(QComboBox* combo, int maxCount, std::initializer_list<QComboBox*> others, bool allowEmpty)
{
    if (combo->currentText().isEmpty() && !allowEmpty)
        return;
    const QString text = combo->currentText();
    AddComboHistoryItem(combo, text, maxCount);
    for (QComboBox* other : others)
        if (other != nullptr && other != combo)
            AddComboHistoryItem(other, text, maxCount);
}

}  // namespace orv::controls
