#pragma once

// TBakCaption: the captions of controls as they were first met.  A window
// that writes a changing value into a caption ("Faktury za %") asks for the
// original each time, fills its "%" and sets the result, so the placeholder
// is never lost.  One entry per control; an entry stays until Forget (or
// until its control is destroyed).

#include <QPointer>

#include <string>
#include <vector>

class QObject;

namespace orv::controls {

class TBakCaption {
public:
    TBakCaption() = default;
    TBakCaption(const TBakCaption&) = delete;
    TBakCaption& operator=(const TBakCaption&) = delete;

    // The control's caption as first asked for: the first call remembers
    // what the control shows now (ControlCaption), later calls return that
    // text whatever the control shows.
    std::string GetOriginal(QObject* control);
    // Drops the control's entry: the next GetOriginal takes the caption anew.
    void Forget(const QObject* control);

    // Entries of controls still alive.
    int Count() const;

private:
    struct Entry {
        std::string Caption;
        QPointer<QObject> Control;
    };
    std::vector<Entry> entries_;
};

// What a control shows as its caption, in Windows-1250: the caption of an
// information panel, a label, a check box, a button, a panel or a menu item
// (a QAction), the title of a group box or a window, the text of any other
// control (edits, memos, combo boxes, drop-down memos, date and amount
// fields).  Empty for a control that shows no text.
std::string ControlCaption(const QObject* control);

}  // namespace orv::controls
