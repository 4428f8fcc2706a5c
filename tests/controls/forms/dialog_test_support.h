#pragma once

// Driving the modal dialogs of TMyDialogs in window tests: the test's steps
// run on the dialog's form once it is up, inside the dialog's own loop.

#include "controls/buttons/fit_button.h"
#include "controls/forms/modal_form.h"
#include "controls/forms/my_dialogs.h"
#include "controls/text/qt_text.h"
#include "qt_test_support.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace orv::test {

// The dialogs object the tests of TMyDialogs itself drive: one for the test
// program, freed with the application.  Code under test that asks the user
// takes RecordingPrompts (or a DialogPrompts over these dialogs) instead.
inline controls::TMyDialogs& TestDialogs()
{
    static controls::TMyDialogs* dialogs = nullptr;
    if (!dialogs) {
        dialogs = new controls::TMyDialogs;
        qAddPostRoutine([] {
            delete dialogs;
            dialogs = nullptr;
        });
    }
    return *dialogs;
}

// Runs `act` on the form `form()` gives once the dialog is up; a dialog
// still open 3 seconds later is closed so that a failed step cannot hang.
inline void WhenShown(std::function<controls::TModalForm*()> form, std::function<void(controls::TModalForm*)> act)
{
    QTimer::singleShot(0, [form = std::move(form), act = std::move(act)] {
        controls::TModalForm* f = form();
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(QTest::qWaitForWindowActive(f));
        act(f);
        QTimer::singleShot(3000, f, [f] {
            if (f->isVisible())
                f->done(-1);
        });
    });
}

inline controls::TFitButton* Button(QWidget* form, const char* name)
{
    auto* b = form->findChild<controls::TFitButton*>(name);
    EXPECT_NE(b, nullptr) << name;
    return b;
}

// The text of the next message dialog, which is answered with its first
// button ("" when none came up).
class NextMessage {
public:
    NextMessage()
    {
        QTimer::singleShot(0, [this] {
            controls::TModalForm* form = TestDialogs().MessageForm();
            if (!form || !form->isVisible())
                return;
            if (auto* label = form->findChild<QLabel*>("lbText"))
                text_ = controls::FromQString(label->text());
            if (auto* button = form->findChild<controls::TFitButton*>())
                button->click();
        });
    }
    const std::string& Text() const { return text_; }

private:
    std::string text_;
};

}  // namespace orv::test
