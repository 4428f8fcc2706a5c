/*
 * Checks that TBakCaption hands back the caption a control had when it was first asked about,
 * whatever the control shows later. The first GetOriginal() for a control stores its text, so the
 * tests ask before they change a caption. One test runs the same steps over a table of control
 * kinds, the other destroys a control whose caption is stored.
 */
#include "controls/state/bak_caption.h"

#include "controls/buttons/fit_button.h"
#include "controls/buttons/my_check_box.h"
#include "controls/labels/info_label.h"
#include "controls/labels/my_label.h"
#include "controls/text/qt_text.h"
#include "platform/win1250.h"

#include <QAction>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using namespace orv::controls;
using namespace orv::literals;

namespace {

// A control of one kind: how to make it show a text.
struct CaptionCase {
    const char* kind;
    // Returns a QObject because a menu item is a QAction, not a QWidget. show casts back to the
    // class made here, so the two functions of a row have to change together.
    std::function<QObject*(QWidget* parent)> make;
    std::function<void(QObject* control, const std::string& text)> show;
};

TEST(BakCaption, KeepsTheFirstCaptionOfEveryKindUntilForgotten)
{
    QWidget window;
    // Declared after window so that it is destroyed first and leaves its parent; otherwise window
    // would delete an object on the stack.
    QMenu menu(&window);
    const CaptionCase cases[] = {
        {"label", [](QWidget* p) { return new TMyLabel(p); },
         [](QObject* c, const std::string& t) { static_cast<TMyLabel*>(c)->SetCaption(t); }},
        {"information panel", [](QWidget* p) { return new TInfoLabel(p); },
         [](QObject* c, const std::string& t) { static_cast<TInfoLabel*>(c)->SetCaption(t); }},
        {"menu item", [&menu](QWidget*) { return menu.addAction(QString()); },
         [](QObject* c, const std::string& t) { static_cast<QAction*>(c)->setText(ToQString(t)); }},
        {"edit", [](QWidget* p) { return new QLineEdit(p); },
         [](QObject* c, const std::string& t) { static_cast<QLineEdit*>(c)->setText(ToQString(t)); }},
        {"button", [](QWidget* p) { return new TFitButton(p); },
         [](QObject* c, const std::string& t) { static_cast<TFitButton*>(c)->SetCaption(t); }},
        {"check box", [](QWidget* p) { return new TMyCheckBox(p); },
         [](QObject* c, const std::string& t) { static_cast<TMyCheckBox*>(c)->SetCaption(t); }},
        {"group box", [](QWidget* p) { return new QGroupBox(p); },
         [](QObject* c, const std::string& t) { static_cast<QGroupBox*>(c)->setTitle(ToQString(t)); }},
    };
    TBakCaption bak;
    const std::string original = "Należności za %"_w;
    const std::string filled = "Należności za 2024-03"_w;
    for (const CaptionCase& c : cases) {
        SCOPED_TRACE(c.kind);
        QObject* control = c.make(&window);
        c.show(control, original);
        EXPECT_EQ(bak.GetOriginal(control), original);
        c.show(control, filled);
        EXPECT_EQ(bak.GetOriginal(control), original);
        bak.Forget(control);
        // The control still shows the filled text, so after Forget() this call stores that text as
        // the new original.
        EXPECT_EQ(bak.GetOriginal(control), filled);
    }
    // The last GetOriginal() of each pass stored the control again, and window and menu keep all
    // seven alive.
    EXPECT_EQ(bak.Count(), static_cast<int>(std::size(cases)));
}

TEST(BakCaption, DropsTheEntryOfADestroyedControl)
{
    TBakCaption bak;
    auto kept = std::make_unique<TMyLabel>("Towary w %"_w, nullptr);
    auto gone = std::make_unique<TMyLabel>("Firmy w %", nullptr);
    bak.GetOriginal(kept.get());
    bak.GetOriginal(gone.get());
    gone.reset();
    // Nothing told bak about the deletion; destroying the label is enough to take the count from 2
    // to 1.
    EXPECT_EQ(bak.Count(), 1);
    // A new control asked for later has its own caption.
    TMyLabel other("Zadania", nullptr);
    EXPECT_EQ(bak.GetOriginal(&other), "Zadania");
    EXPECT_EQ(bak.GetOriginal(kept.get()), "Towary w %"_w);
}

}  // namespace
