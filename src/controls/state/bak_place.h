#pragma once

// TBakPlace and TBakPlaceParent: the parent and the position of controls
// that a window moves onto other panels and later puts back.
//
// TBakPlace keeps one entry per control, in the order the controls were
// first remembered.  A TMyLabel brings the field it names along: remembering
// or restoring the label does the same to its field (which may lie under
// another parent).  Entries are never removed; a control destroyed while
// remembered is not restored.
//
// TBakPlaceParent keeps a TBakPlace per parent and remembers and restores a
// parent's children all at once.

#include <QPoint>
#include <QPointer>

#include <memory>
#include <vector>

class QWidget;

namespace orv::controls {

class TBakPlace {
public:
    // The control's entry, or -1.
    int IndexOf(const QWidget* control) const;
    // The control's entry (appended when it has none) takes its current
    // parent, left and top; a TMyLabel's field is remembered the same way.
    void Remember(QWidget* control);
    // The control goes back under its remembered parent, at its remembered
    // left and top (shown or hidden as it is); a TMyLabel's field follows.
    // Nothing for a control without an entry.
    void Restore(QWidget* control);

    int Count() const { return static_cast<int>(entries_.size()); }
    // The remembered control of an entry (nullptr once destroyed).
    QWidget* Control(int index) const;

private:
    struct Entry {
        QPointer<QWidget> Control;
        QPointer<QWidget> Parent;
        QPoint Position;
    };
    std::vector<Entry> entries_;
};

class TBakPlaceParent {
public:
    // The parent's children (all of them) sorted by their top, each
    // remembered with its label's field.  Remembering a parent again brings
    // the entries of its known controls up to date and appends new ones.
    void Remember(QWidget* parent);
    // Every control remembered for the parent goes back, in the order of
    // the entries; nothing for a parent never remembered.
    void Restore(QWidget* parent);

    // The places of the parent's controls; nullptr for a parent never
    // remembered.
    [[nodiscard]] const TBakPlace* FindPlace(const QWidget* parent) const;

private:
    TBakPlace* PlaceOf(const QWidget* parent) const;

    struct Entry {
        QPointer<QWidget> Parent;
        std::unique_ptr<TBakPlace> Place;
    };
    std::vector<Entry> parents_;
};

}  // namespace orv::controls
