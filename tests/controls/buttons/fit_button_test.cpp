/*
 * Checks that a button with automatic cutting shows as many leading words as its width allows and
 * restores the rest when widened, while Caption keeps the full text.
 */
#include "controls/buttons/fit_button.h"

#include "controls/main_form.h"
#include "controls/text/text_fitting.h"

#include <gtest/gtest.h>

using namespace orv::controls;

namespace {

TEST(Buttons, AutoCutShowsTheLeadingWordsThatFit)
{
    QWidget main;
    SetMainForm(&main);
    TFitButton button("Drukuj wszystkie zaznaczone dokumenty", nullptr);
    button.resize(ButtonWidthForCaption(" Drukuj wszystkie"), 27);
    button.SetAutoCut(true);
    button.show();
    EXPECT_EQ(button.text(), QStringLiteral("Drukuj wszystkie"));
    button.resize(1000, 27);
    EXPECT_EQ(button.text(), QStringLiteral("Drukuj wszystkie zaznaczone dokumenty"));
    EXPECT_EQ(button.Caption(), "Drukuj wszystkie zaznaczone dokumenty");
    // main is a local widget, so it is unregistered before it is destroyed.
    SetMainForm(nullptr);
}

}  // namespace
