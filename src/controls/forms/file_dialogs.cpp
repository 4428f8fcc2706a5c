/*
 * Turns a "description|masks|..." filter string into the separate entries of a Qt file dialog,
 * rebuilding the bracketed mask list from the masks themselves.
 */
#include "controls/forms/file_dialogs.h"

#include "controls/text/qt_text.h"

namespace orv::controls {

QStringList FileFilterToQt(std::string_view filter)
{
    const QStringList parts = ToQString(filter).split(u'|');
    QStringList entries;
    // A trailing part without a partner is dropped: "A|*.a|B" gives the single entry "A (*.a)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i].trimmed();
        const QString masks = parts[i + 1].split(u';', Qt::SkipEmptyParts).join(u' ').trimmed();
        if (description.endsWith(u')')) {
            const qsizetype open = description.lastIndexOf(u'(');
            if (open >= 0)
                description = description.left(open).trimmed();
        }
        entries.append(description.isEmpty() ? masks : description + " (" + masks + ")");
    }
    return entries;
}

}  // namespace orv::controls
