/*
 * Records where controls stand and moves them back there later. TBakPlace does it for single
 * controls and follows a label to its field by calling itself; TBakPlaceParent applies it to the
 * children of a panel. Remember has to run before the controls are moved, since a repeated call
 * overwrites the stored place with the current one.
 */
#include "controls/state/bak_place.h"

#include "controls/labels/my_label.h"

#include <QWidget>

#include <algorithm>

namespace orv::controls {

namespace {

QWidget* FieldOfLabel(const QWidget* control)
{
    auto* label = qobject_cast<const TMyLabel*>(control);
    return label ? label->GetFocusTarget() : nullptr;
}

}  // namespace

int TBakPlace::IndexOf(const QWidget* control) const
{
    // Entries of destroyed controls hold null too, so a null argument would otherwise match one of
    // them.
    if (!control)
        return -1;
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].Control.data() == control)
            return static_cast<int>(i);
    return -1;
}

QWidget* TBakPlace::Control(int index) const
{
    if (index < 0 || index >= Count())
        return nullptr;
    return entries_[static_cast<std::size_t>(index)].Control;
}

void TBakPlace::Remember(QWidget* control)
{
    if (!control)
        return;
    int index = IndexOf(control);
    if (index < 0) {
        entries_.push_back({control, nullptr, {}});
        index = Count() - 1;
    }
    // The reference is taken after the append and not used past the recursive call below, because
    // growing the vector moves its entries.
    Entry& entry = entries_[static_cast<std::size_t>(index)];
    entry.Parent = control->parentWidget();
    entry.Position = control->pos();
    if (QWidget* field = FieldOfLabel(control); field && field != control)
        Remember(field);
}

void TBakPlace::Restore(QWidget* control)
{
    const int index = IndexOf(control);
    if (index < 0)
        return;
    const Entry& entry = entries_[static_cast<std::size_t>(index)];
    // A control whose parent is gone stays where it is rather than become a
    // window of its own.
    if (entry.Parent) {
        if (control->parentWidget() != entry.Parent) {
            // setParent hides a widget, so one that was not explicitly hidden has to be shown
            // again. The move comes afterwards because the position is relative to the new parent.
            const bool hidden = control->isHidden();
            control->setParent(entry.Parent);
            if (!hidden)
                control->show();
        }
        control->move(entry.Position);
    }
    // The comparison with control keeps a label that names itself from recursing without end.
    if (QWidget* field = FieldOfLabel(control); field && field != control)
        Restore(field);
}

void TBakPlaceParent::Remember(QWidget* parent)
{
    if (!parent)
        return;
    TBakPlace* place = PlaceOf(parent);
    if (!place) {
        parents_.push_back({parent, std::make_unique<TBakPlace>()});
        place = parents_.back().Place.get();
    }
    std::vector<QWidget*> children;
    for (QObject* child : parent->children())
        if (auto* w = qobject_cast<QWidget*>(child); w && !w->isWindow())
            children.push_back(w);
    // Children with equal tops keep their child order: tops 40, 10, 10 give the two at 10 first,
    // then 40.
    std::stable_sort(children.begin(), children.end(),
                     [](const QWidget* a, const QWidget* b) { return a->y() < b->y(); });
    for (QWidget* child : children)
        place->Remember(child);
}

void TBakPlaceParent::Restore(QWidget* parent)
{
    TBakPlace* place = PlaceOf(parent);
    if (!place)
        return;
    // Controls are found through the entries, not the parent's present children, so those moved to
    // other panels come back as well.
    for (int i = 0; i < place->Count(); ++i)
        if (QWidget* control = place->Control(i))
            place->Restore(control);
}

const TBakPlace* TBakPlaceParent::FindPlace(const QWidget* parent) const { return PlaceOf(parent); }

TBakPlace* TBakPlaceParent::PlaceOf(const QWidget* parent) const
{
    if (!parent)
        return nullptr;
    const auto it =
        std::find_if(parents_.begin(), parents_.end(), [parent](const Entry& e) { return e.Parent.data() == parent; });
    return it == parents_.end() ? nullptr : it->Place.get();
}

}  // namespace orv::controls
