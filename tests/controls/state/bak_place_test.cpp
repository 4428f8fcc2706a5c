/*
 * Checks that the parent and position of controls can be remembered and put back after they were
 * moved to another panel. TBakPlaceParent keeps a TBakPlace for a remembered parent, and TBakPlace
 * holds the single controls in an indexed list. A label brings its focus control into the list
 * even when that field lies on a different panel. The tests remember first, then move the
 * controls, then restore.
 */
#include "controls/state/bak_place.h"

#include "controls/labels/my_label.h"

#include <QLineEdit>
#include <QWidget>

#include <gtest/gtest.h>

using namespace orv::controls;

namespace {

// A panel with edits at tops 50, 10 and 30 and a label at top 70 whose
// field lies on a panel of its own; a second panel to move them onto.
struct PlaceWindow {
    PlaceWindow()
    {
        low->move(20, 50);
        high->move(40, 10);
        middle->move(60, 30);
        label->move(5, 70);
        field->move(15, 4);
        label->SetFocusControl(field);
        // Hidden explicitly before the window is shown, so window.show() does not bring it up with
        // its siblings.
        middle->hide();
        window.show();
    }

    // Members are initialised in this order: window and the panels have to come before the
    // controls that take them as parents. window owns them all through the Qt parent chain.
    QWidget window;
    QWidget* panel = new QWidget(&window);
    QWidget* fieldPanel = new QWidget(&window);
    QWidget* other = new QWidget(&window);
    QLineEdit* low = new QLineEdit(panel);
    QLineEdit* high = new QLineEdit(panel);
    QLineEdit* middle = new QLineEdit(panel);
    TMyLabel* label = new TMyLabel("Opis:", panel);
    QLineEdit* field = new QLineEdit(fieldPanel);
};

TEST(BakPlace, RestoresAParentsChildrenAndTheFieldsOfItsLabels)
{
    PlaceWindow w;
    TBakPlaceParent bak;
    bak.Remember(w.panel);
    const TBakPlace* place = bak.FindPlace(w.panel);
    ASSERT_NE(place, nullptr);
    // Four children of panel sorted by top (10, 30, 50, 70), though they were created in another
    // order, then the label's field. The field's own top of 4 does not move it forward.
    ASSERT_EQ(place->Count(), 5);
    EXPECT_EQ(place->Control(0), w.high);
    EXPECT_EQ(place->Control(1), w.middle);
    EXPECT_EQ(place->Control(2), w.low);
    EXPECT_EQ(place->Control(3), w.label);
    EXPECT_EQ(place->Control(4), w.field);
    EXPECT_EQ(place->IndexOf(w.other), -1);

    for (QWidget* moved : {static_cast<QWidget*>(w.high), static_cast<QWidget*>(w.middle), static_cast<QWidget*>(w.low),
                           static_cast<QWidget*>(w.label), static_cast<QWidget*>(w.field)}) {
        moved->setParent(w.other);
        moved->move(100, 100);
        // setParent() makes a widget invisible, so each one is shown again before two of them are
        // hidden on purpose.
        moved->show();
    }
    w.middle->hide();
    w.high->hide();
    bak.Restore(w.panel);

    struct Expected {
        QWidget* control;
        QWidget* parent;
        QPoint position;
        bool hidden;
    };
    // Parent and position come from the time of Remember(), but hidden follows the state just
    // before Restore(): high was visible when remembered, was hidden afterwards and stays hidden.
    for (const Expected& e : {Expected{w.low, w.panel, {20, 50}, false}, Expected{w.high, w.panel, {40, 10}, true},
                              Expected{w.middle, w.panel, {60, 30}, true}, Expected{w.label, w.panel, {5, 70}, false},
                              Expected{w.field, w.fieldPanel, {15, 4}, false}}) {
        SCOPED_TRACE(e.control->metaObject()->className());
        EXPECT_EQ(e.control->parentWidget(), e.parent);
        EXPECT_EQ(e.control->pos(), e.position);
        EXPECT_EQ(e.control->isHidden(), e.hidden);
    }
    // A parent never remembered: nothing happens.
    bak.Restore(w.other);
    EXPECT_EQ(w.other->children().size(), 0);
}

TEST(BakPlace, RememberingAgainUpdatesAndAppends)
{
    PlaceWindow w;
    TBakPlaceParent bak;
    bak.Remember(w.panel);
    w.low->move(20, 90);
    auto* added = new QLineEdit(w.panel);
    added->move(0, 0);
    bak.Remember(w.panel);
    const TBakPlace* place = bak.FindPlace(w.panel);
    // Five old entries plus one. The new edit goes to index 5 although its top of 0 would sort it
    // first, so the old indexes hold.
    ASSERT_EQ(place->Count(), 6);
    EXPECT_EQ(place->Control(5), added);
    w.low->setParent(w.other);
    w.low->move(1, 1);
    added->setParent(w.other);
    bak.Restore(w.panel);
    EXPECT_EQ(w.low->parentWidget(), w.panel);
    EXPECT_EQ(w.low->pos(), QPoint(20, 90));
    EXPECT_EQ(added->parentWidget(), w.panel);
}

TEST(BakPlace, LeavesDestroyedControlsAndLabelsWithoutAField)
{
    PlaceWindow w;
    TBakPlace place;
    auto* alone = new TMyLabel("Uwagi:", w.panel);
    alone->move(3, 3);
    place.Remember(alone);
    EXPECT_EQ(place.Count(), 1);
    place.Remember(w.label);
    place.Remember(w.low);
    EXPECT_EQ(place.Count(), 4);  // the label brought its field
    delete w.low;
    alone->setParent(w.other);
    w.label->setParent(w.other);
    w.field->setParent(w.other);
    // low was remembered last, at index 3, and reads as null once deleted, hence the check before
    // Restore().
    for (int i = 0; i < place.Count(); ++i)
        if (QWidget* control = place.Control(i))
            place.Restore(control);
    EXPECT_EQ(place.Control(3), nullptr);
    EXPECT_EQ(alone->parentWidget(), w.panel);
    EXPECT_EQ(w.label->parentWidget(), w.panel);
    EXPECT_EQ(w.field->parentWidget(), w.fieldPanel);
}

}  // namespace
